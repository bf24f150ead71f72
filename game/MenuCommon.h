// Pieces every menu screen and dialog shares: the dimmed veil and framed
// panel of the dialogs.
#pragma once

#include <memory>

#include "platform/types.h"
#include "util/TPlayArea.h"

// The whole screen in grey at a quarter alpha, so the screen beneath shows
// through darkened. Leaves alpha 0.25 and grey as the drawing state.
void DrawMenuVeil(const TPlayArea& screen);

// The veil, then a black 496 x 296 panel in the middle of the screen with a
// white frame and a blue shadow to its lower right, and the message picture
// centred message_dy pixels below the screen's centre (negative: above).
// Leaves white at full alpha as the drawing state.
void DrawDialogPanel(const TPlayArea& screen, const platform::TImage& message, int message_dy);

// Pieces every menu screen and dialog shares: the background star field of
// the full screens, the dimmed veil and the framed panel of the overlays.
#pragma once

#include <memory>

#include "game/TMouseControlledStarField.h"
#include "platform/types.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"

// The drifting stars behind every full menu screen: the eight star pictures,
// 3 layers of 50 stars from depth 0.6, pushed by the mouse up to 4 pixels a
// frame with friction 0.97. Each screen makes its own.
std::shared_ptr<TMouseControlledStarField> CreateMenuStarField(
    const TResources& r, const std::shared_ptr<TPlayArea>& pa);

// The whole screen in grey at a quarter alpha, so the screen beneath shows
// through darkened. Leaves alpha 0.25 and grey as the drawing state.
void DrawMenuVeil(const TPlayArea& screen);

// The veil, then a black 496 x 296 panel in the middle of the screen with a
// white frame and a blue shadow to its lower right, and the message picture
// centred message_dy pixels below the screen's centre (negative: above).
// Leaves white at full alpha as the drawing state.
void DrawDialogPanel(const TPlayArea& screen, const platform::TImage& message, int message_dy);

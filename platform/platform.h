// The runtime layer the game is written against. Game code includes these
// headers only, never SDL.
#pragma once

#include "platform/audio.h"
#include "platform/collections.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/net.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/types.h"

// The 2D game layer the game is written against.
#pragma once

#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/list.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/types.h"

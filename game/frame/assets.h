// Every image handle, loaded once at start-up and never replaced.
#pragma once

#include "platform/platform.h"

#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) extern TImage handle;
#include "assets/images.inc"
#undef IMAGE

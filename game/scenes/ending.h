// The end of the game: the companion walks home down her street, two goodbye pages
// over the comic picture, and the riders in the quarry.
#pragma once

#include "platform/platform.h"

// Blocks through the whole ending: the street (the companion walks off, the end
// tune starts, the street fades out), the first and the second page, each waiting
// for Enter once it has faded in, then the closing scene. Leaves GameOver 2, Screen
// 98, the fade level and alpha at 1, alpha blending and the end tune stopped.
Int TheEnd();

// The first page's text, in orange, at the alpha in force.
Int GoodbyeText1();
// The comic picture at the fade level, then the second page's text over it.
Int GoodbyeText2();

// The closing scene: two riders cross the quarry, each with a remark, between a
// fade in and a fade out.
Int Extro();

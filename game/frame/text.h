// Bitmap text from the glyph sheets, placed in character cells.
#pragma once

#include "platform/platform.h"

// Position of a character here is its frame in every font sheet.
extern const String GlyphOrder;

Int WriteFont(const String& text, Float x, Float y, Int spacing, Byte font);
Int WriteFontWhite(const String& text, Float x, Float y, Int spacing);
Int CenterWhiteText(const String& text, Int row);

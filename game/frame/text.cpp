/*
 * Draws text one glyph image per character. A character's position in GlyphOrder picks the frame,
 * and a column and row in character cells give the pixel position. The loops count in the shared
 * scratch globals, so a caller must not keep its own values in b, or in a across WriteFont.
 */
#include "game/frame/text.h"

#include "game/frame/assets.h"
#include "game/frame/state.h"

// Separate literals keep the hex escapes from swallowing the digits after them.
const String GlyphOrder = String(" ") + "\x01\x02\x03\x04\x05\x06\x07\x08" "\t" "0123456789" +
                          "ABCDEFGHIJKLMNOPQRSTUVWXYZ" "abcdefghijklmnopqrstuvwxyz" +
                          "?!-,.:;'()<>/+@" "{}" " ";

namespace {

constexpr Int kUnknownGlyph = 72;  // "?"

// The first match counts, so a space gives frame 0 and the second space at the end of GlyphOrder
// is not reached; "A" gives 20.
Int GlyphFrame(char c) {
  const auto pos = GlyphOrder.find(c);
  return pos == String::npos ? kUnknownGlyph : Int(pos);
}

const TImage* SpeakerSheet(Byte font) {
  switch (font) {
    case 0: return &Font0;
    case 1: return &Font1;
    case 2: return &Font2;
    case 3: return &Font3;
    case 4: return &Font4;
    case 5: return &Font5;
    case 6: return &Font6;
    case 7: return &Font7;
    case 8: return &Font8;
    case 9: return &Font9;
    case 10: return &Font10;
    default: return nullptr;
  }
}

// The left edge truncates toward zero (column -0.3 at 16 starts at -4, not -5).
Int LeftEdge(Float x, Int spacing) { return FloatToInt(double(x * Float(spacing))); }

double CellX(Int left, Int index, Int spacing) {
  return double(WrapAdd(left, WrapMul(index, spacing)));
}

double CellY(Float y) { return double(y * 20.0f); }

}  // namespace

Int WriteFont(const String& text, Float x, Float y, Int spacing, Byte font) {
  const Int left = LeftEdge(x, spacing);
  const TImage* sheet = SpeakerSheet(font);
  const Int len = Int(text.size());
  // The loop counter and the last frame stay behind in the shared scratch globals.
  for (b = 1; b <= len; WrapInc(b)) {
    a = GlyphFrame(text[std::size_t(b - 1)]);
    // A font number without a sheet draws nothing, yet a and b move on just as for drawn text.
    if (sheet) DrawImage(*sheet, CellX(left, b - 1, spacing), CellY(y), a);
  }
  return 0;
}

Int WriteFontWhite(const String& text, Float x, Float y, Int spacing) {
  const Int left = LeftEdge(x, spacing);
  const Int len = Int(text.size());
  // b ends at the length plus one here too, but the frame is a local, so a keeps its value.
  for (b = 1; b <= len; WrapInc(b)) {
    const Int frame = GlyphFrame(text[std::size_t(b - 1)]);
    DrawImage(FontGFXwhite, CellX(left, b - 1, spacing), CellY(y), frame);
  }
  return 0;
}

Int CenterWhiteText(const String& text, Int row) {
  // Half the length comes off column 32, the middle of a 1024 pixel screen in 16 pixel columns:
  // ten characters start at column 27, pixel 432.
  e = WrapSub(32, Int(text.size()) / 2);
  WriteFontWhite(text, Float(e), Float(row), 16);
  return 0;
}

// The twelve bitmap-font sheets: 90 cells of 16 x 20 in the game's glyph order.
// Cells 1-9 are the speech-bubble box pieces, drawn pixel by pixel so that edges and
// fill repeat every 16 px across and 20 px down without a seam.
#include <array>
#include <string>

#include "assets/art/ui_kit.h"

namespace {

using uiart::Mask;
using uiart::Pixels;
using uiart::Px;

constexpr int kCellW = 16, kCellH = 20;

struct FontColours {
  Px letters, fill, outline;
  bool rimmed;  // a dark rim around each letter, for text drawn on any background
};

// The box as one 3 x 3 arrangement of cells (48 x 60): corners in the corner cells,
// straight edges and fill in the middle ones, so the middle column and row repeat.
constexpr int kBoxW = 3 * kCellW, kBoxH = 3 * kCellH;
constexpr int kLeft = 6, kTop = 8, kRight = kBoxW - 1 - 6, kBottom = kBoxH - 1 - 8;
constexpr double kRadius = 6.0;
constexpr int kShadow = 3;  // the drop shadow falls this far left and down

bool InBox(int x, int y) {
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) return false;
  double px = x + 0.5, py = y + 0.5;
  double cx = std::clamp(px, kLeft + kRadius, kRight + 1 - kRadius);
  double cy = std::clamp(py, kTop + kRadius, kBottom + 1 - kRadius);
  double dx = px - cx, dy = py - cy;
  return dx * dx + dy * dy <= kRadius * kRadius + 0.25;
}

// 0 nothing, 1 fill, 2 outline, 3 shadow dot.
int BoxPixel(int x, int y) {
  if (InBox(x, y)) {
    bool edge = !InBox(x - 1, y) || !InBox(x + 1, y) || !InBox(x, y - 1) || !InBox(x, y + 1);
    return edge ? 2 : 1;
  }
  if (InBox(x + kShadow, y - kShadow) && ((x + y) & 1) == 0) return 3;
  return 0;
}

// Tiny lettering for the key-cap glyphs, 5 rows high.
const char* TinyLetter(char c) {
  switch (c) {
    case 'D':
      return "XX.|X.X|X.X|X.X|XX.";
    case 'E':
      return "XXX|X..|XX.|X..|XXX";
    case 'L':
      return "X..|X..|X..|X..|XXX";
    case 'N':
      return "X..X|XX.X|X.XX|X..X|X..X";
  }
  return "";
}

void KeyCap(Pixels& px, int cx, int cy, const std::string& label, Px cap, Px ink, Px edge) {
  // Cap body x 0..15, y 3..18; the lower two rows are the key's darker side.
  Px side{Px{std::uint8_t(cap.r * 0.62), std::uint8_t(cap.g * 0.62), std::uint8_t(cap.b * 0.62)}};
  for (int y = 3; y <= 18; ++y)
    for (int x = 0; x <= 15; ++x) {
      bool corner = (x == 0 || x == 15) && (y == 3 || y == 18);
      if (corner) continue;
      bool border = x == 0 || x == 15 || y == 3 || y == 18;
      px.Set(cx + x, cy + y, border ? edge : (y >= 16 ? side : cap));
    }
  int width = 0;
  for (char c : label) {
    std::string rows = TinyLetter(c);
    width += int(rows.find('|')) + 1;
  }
  width -= 1;
  int x0 = cx + (16 - width) / 2, y0 = cy + 8;
  for (char c : label) {
    std::string rows = TinyLetter(c);
    int w = int(rows.find('|'));
    for (int r = 0; r < 5; ++r)
      for (int i = 0; i < w; ++i)
        if (rows[r * (w + 1) + i] == 'X') px.Set(x0 + i, y0 + r, ink);
    x0 += w + 1;
  }
}

// The characters of cells 10..86 in order.
const std::string kPrintable =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz?!-,.:;'()<>/+@";

// DejaVu Sans Bold, as large as the cell allows; wide letters are squeezed so every
// glyph keeps a gap of at least two pixels to the next cell.
Mask GlyphFor(char c) {
  const char* family = "DejaVu Sans";
  std::string s(1, c);
  double size = 19.5;
  if (c >= 'a' && c <= 'z') {
    // The faces have no lower-case forms: slightly smaller capitals on the same baseline.
    s[0] = char(c - 'a' + 'A');
    size = 16.5;
  }
  Mask m = uiart::TextMask(s, kCellW, kCellH, family, size, true, 17);
  int x0 = kCellW, x1 = -1;
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x)
      if (m.At(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
  const int maxInk = 13;
  if (x1 - x0 + 1 > maxInk || x0 == 0 || x1 == kCellW - 1) {
    // Measure at a wide canvas, then squeeze to fit.
    Mask wide = uiart::TextMask(s, 40, kCellH, family, size, true, 17);
    int a = 40, b = -1;
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < 40; ++x)
        if (wide.At(x, y)) a = std::min(a, x), b = std::max(b, x);
    double scale = double(maxInk) / double(b - a + 1);
    m = uiart::TextMask(s, kCellW, kCellH, family, size, true, 17, std::min(1.0, scale));
  }
  return m;
}

void PaintFont(cairo_t* cr, const studio::ImageSpec& entry, const FontColours& col) {
  Pixels px(cr);
  auto cellX = [&](int i) { return int(entry.CellX(i)); };
  auto cellY = [&](int i) { return int(entry.CellY(i)); };

  // Frames 1..9: the box pieces, cut from the 3 x 3 arrangement.
  for (int piece = 1; piece <= 9; ++piece) {
    int bx = ((piece - 1) % 3) * kCellW, by = ((piece - 1) / 3) * kCellH;
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x) {
        int k = BoxPixel(bx + x, by + y);
        if (k == 1) px.Set(cellX(piece) + x, cellY(piece) + y, col.fill);
        if (k >= 2) px.Set(cellX(piece) + x, cellY(piece) + y, col.outline);
      }
  }

  // Frames 10..86: digits, letters, punctuation.
  for (std::size_t n = 0; n < kPrintable.size(); ++n) {
    int frame = 10 + int(n);
    Mask m = GlyphFor(kPrintable[n]);
    Mask rim = m.Rim();
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x) {
        if (m.At(x, y))
          px.Set(cellX(frame) + x, cellY(frame) + y, col.letters);
        else if (col.rimmed && rim.At(x, y))
          px.Set(cellX(frame) + x, cellY(frame) + y, Px{0, 0, 0});
      }
  }

  // 87 and 88: key caps lettered DEL and END.
  Px cap = col.letters, ink = col.rimmed ? Px{0, 0, 0} : col.fill;
  Px edge = col.rimmed ? Px{0, 0, 0} : col.outline;
  if (!col.rimmed && edge.r == cap.r && edge.g == cap.g && edge.b == cap.b) edge = col.fill;
  KeyCap(px, cellX(87), cellY(87), "DEL", cap, ink, edge);
  KeyCap(px, cellX(88), cellY(88), "END", cap, ink, edge);

  // 89: a dark blue block (never drawn by the game).
  for (int y = 0; y < kCellH; ++y)
    for (int x = 0; x < kCellW; ++x) px.Set(cellX(89) + x, cellY(89) + y, Px{18, 26, 112});
}

constexpr Px kBlack{0, 0, 0}, kWhite{255, 255, 255}, kNear{8, 8, 8};

}  // namespace

PAINT("gfx\\font_white.png") { PaintFont(cr, entry, {kWhite, kWhite, kBlack, true}); }
PAINT("gfx\\font0.png") { PaintFont(cr, entry, {kBlack, kWhite, kBlack, false}); }
PAINT("gfx\\font1.png") { PaintFont(cr, entry, {kBlack, {251, 175, 202}, kBlack, false}); }
PAINT("gfx\\font2.png") { PaintFont(cr, entry, {kWhite, {1, 23, 229}, kBlack, false}); }
PAINT("gfx\\font3.png") { PaintFont(cr, entry, {kBlack, {175, 175, 175}, kBlack, false}); }
PAINT("gfx\\font4.png") { PaintFont(cr, entry, {kWhite, {235, 25, 30}, kBlack, false}); }
PAINT("gfx\\font5.png") { PaintFont(cr, entry, {{64, 64, 64}, {192, 192, 192}, kBlack, false}); }
PAINT("gfx\\font6.png") { PaintFont(cr, entry, {{255, 255, 0}, kBlack, {128, 128, 128}, false}); }
PAINT("gfx\\font7.png") { PaintFont(cr, entry, {kNear, {175, 175, 175}, kBlack, false}); }
PAINT("gfx\\font8.png") { PaintFont(cr, entry, {kWhite, {112, 26, 39}, kBlack, false}); }
PAINT("gfx\\font9.png") { PaintFont(cr, entry, {kNear, {224, 200, 112}, kNear, false}); }
PAINT("gfx\\font10.png") { PaintFont(cr, entry, {kNear, {149, 145, 212}, kBlack, false}); }

// The cryo tomb's two typed pages with the real pictures on offscreen GL, as the
// player sees them: white lines that stand out from the dimmed tomb and from the
// cyborgs' picture, each one column further right, on the rows of its page. Set
// QUORVANE_SHOTS to a folder to keep the screenshots.
#include <algorithm>
#include <cstdlib>

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"
#include "game/scenes/intermission.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Green;
using assetkit::Red;

bool White(ARGB p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }

// A line's band of the screen: its cells' row, from the left edge.
struct Band {
  int whitePixels = 0;
  int leftmostWhite = -1;
  int brightestGround = 0;  // of the pixels that are not white text
};

Band BandAt(const std::vector<ARGB>& screen, int row) {
  Band band;
  for (int y = row * 20; y < row * 20 + 20; ++y)
    for (int x = 0; x < 1024; ++x) {
      const ARGB p = screen[std::size_t(y * 1024 + x)];
      if (!White(p)) {
        band.brightestGround = std::max(band.brightestGround, Brightness(p));
        continue;
      }
      ++band.whitePixels;
      if (band.leftmostWhite < 0 || x < band.leftmostWhite) band.leftmostWhite = x;
    }
  return band;
}

// Where the first glyph that is not a blank begins.
int FirstInk(const String& line) {
  const auto at = line.find_first_not_of(' ');
  return at == String::npos ? -1 : int(at);
}

class IntermissionLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(Room15a && Room15c && FontGFXwhite && CryoConsoleFlash);
  }
};

TEST_F(IntermissionLooks, BothPagesAsTheyAreTyped) {
  // Room 11 as its branch has drawn it when the armed console is used.
  Screen = 11;
  CurrentWorld = 1;
  Xpos = 60;
  Examining = 35;
  MetraxCryoTombThaw = 1;

  std::vector<ARGB> page1, page2, halfway;
  int waits = 0, flips = 0;
  onCall = [&](const String& name) {
    // The pass of page 1's fifth step, just before it is shown.
    if (name == "FlipScreen" && ++flips == 31 + 5) {
      Shot("intermission_page1_step5");
      halfway = ReadPixels(0, 0, 1024, 768);
    }
    if (name != "PressEnterToContinue") return;
    if (++waits == 1) {
      Shot("intermission_page1");
      page1 = ReadPixels(0, 0, 1024, 768);
    } else {
      Shot("intermission_page2");
      page2 = ReadPixels(0, 0, 1024, 768);
    }
    PressEnterSoon();
  };
  Cls();
  DrawRoomBackground(Room15a);
  DrawImage(CryoConsoleFlash, 80, 372, 0);
  MetraxIntermission();
  ASSERT_EQ(waits, 2);
  ASSERT_EQ(page1.size(), 1024u * 768u);
  ASSERT_EQ(page2.size(), 1024u * 768u);
  ASSERT_EQ(halfway.size(), 1024u * 768u);

  std::vector<String> lines1, lines2;
  RestoreData(DataBlock::MetraxIntermissionPage1Data);
  for (int i = 0; i < 9; ++i) lines1.push_back(ReadDataLine());
  RestoreData(DataBlock::MetraxIntermissionPage2Data);
  for (int i = 0; i < 8; ++i) lines2.push_back(ReadDataLine());

  // Page 1 over the tomb dimmed to 0.4: line j on row 5 + 2j from column j, the
  // rows between them empty; nothing of the dimmed room is as bright as the text.
  for (int j = 1; j <= 9; ++j) {
    SCOPED_TRACE(j);
    const String& line = lines1[std::size_t(j - 1)];
    const Band band = BandAt(page1, 5 + 2 * j);
    const Band gap = BandAt(page1, 6 + 2 * j);
    EXPECT_EQ(gap.whitePixels, 0) << "the line stays on its row";
    // The room at 0.4 never comes near the white of the glyphs.
    EXPECT_LE(gap.brightestGround, 3 * 110);
    if (FirstInk(line) < 0) {
      EXPECT_EQ(band.whitePixels, 0) << "a blank line";
      continue;
    }
    EXPECT_GT(band.whitePixels, int(line.size() - FirstInk(line)) * 10) << "bright, solid glyphs";
    EXPECT_GE(band.leftmostWhite, 16 * (j + FirstInk(line)));
    EXPECT_LT(band.leftmostWhite, 16 * (j + FirstInk(line)) + 16);
    // After step 5 only the first five lines stand.
    EXPECT_EQ(BandAt(halfway, 5 + 2 * j).whitePixels > 0, j <= 5);
  }
  EXPECT_EQ(BandAt(page1, 3).whitePixels, 0) << "nothing above the first line";

  // Page 2 over the cyborgs at full alpha: line j on row 28 + j from column 2 + j.
  // The text shows as white where the picture is darker: compare with the picture.
  const std::vector<ARGB> picture = FramePixels(Room15c, 0);
  ASSERT_EQ(picture.size(), 1024u * 768u);
  for (int j = 1; j <= 8; ++j) {
    SCOPED_TRACE(j);
    const String& line = lines2[std::size_t(j - 1)];
    const int row = 28 + j;
    int changed = 0, leftmost = -1;
    long textBrightness = 0, groundBrightness = 0;
    for (int y = row * 20; y < row * 20 + 20; ++y)
      for (int x = 0; x < 1024; ++x) {
        const std::size_t i = std::size_t(y * 1024 + x);
        if (Brightness(page2[i]) - Brightness(picture[i] | 0xFF000000u) < 60) continue;
        ++changed;
        textBrightness += Brightness(page2[i]);
        groundBrightness += Brightness(picture[i]);
        if (leftmost < 0 || x < leftmost) leftmost = x;
      }
    if (FirstInk(line) < 0) {
      EXPECT_EQ(changed, 0) << "a blank line";
      continue;
    }
    EXPECT_GT(changed, int(line.size() - FirstInk(line)) * 10);
    EXPECT_GE(leftmost, 16 * (2 + j + FirstInk(line)));
    EXPECT_LT(leftmost, 16 * (2 + j + FirstInk(line)) + 16);
    EXPECT_GT(double(textBrightness - groundBrightness) / changed, 200)
        << "the glyphs stand out clearly from the picture under them";
  }
}

}  // namespace

// The figures with the real pictures on offscreen GL: where their feet meet their
// shadows, and a walk through the ship's rooms, out of the door into the first
// world and back in. Set QUORVANE_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "assets/embedded.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

class PlayerLookTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The window and its textures live for the whole process: load once.
    static bool loaded = false;
    if (!loaded) {
      RegisterEmbeddedFiles();
      FillNameTablesAndSequences();
      LoadAssets();
      loaded = true;
    }
    SetAndResetNeededVars();
    IntroSettingsOnly();
    SpeechBubbles_list.Clear();
    SoundON = 0;
    MusicONOFF = 0;
  }
  void TearDown() override {
    ReleaseAllKeys();
    FlushKeys();
    OffscreenTest::TearDown();
  }

  // One play frame with the layers that show the figure.
  void PlayFrame(const String& shot = "") {
    Cls();
    DrawScreen(Screen);
    ShowPanel();
    Controls();
    ShowItems();
    ShowPlayer(0, OverrideFrame);
    ShowDialogBubbles();
    if (!shot.empty()) {
      const String path = SandboxHome() + "/" + shot + ".png";
      EXPECT_TRUE(SaveScreenshot(path));
      shots.push_back(path);
    }
    // As FlipScreen ends a frame, without waiting for the display.
    SetColor(255, 255, 255);
    SetAlpha(1.0);
    Flip(0);
    // The wardrobe's own branch keeps the strip's right end at 7.
    if (Screen == 7) RightmostScreen = 7;
  }
  // Frames with a key held until `until` holds; the last one, still held, is `shot`.
  template <class Pred>
  void Walk(Int key, Pred until, const String& shot = "") {
    KeyPressEvent(key);
    for (int k = 0; k < 3000 && !until(); ++k) PlayFrame();
    EXPECT_TRUE(until()) << "the walk never got there";
    PlayFrame(shot);
    KeyReleaseEvent(key);
  }
  void Keep() {
    const char* keep = std::getenv("QUORVANE_SCREENSHOT_DIR");
    if (!keep) return;
    for (const String& s : shots)
      fs::copy_file(s, fs::path(keep) / fs::path(s).filename(),
                    fs::copy_options::overwrite_existing);
  }

  std::vector<String> shots;
};

// The lowest row of a frame with a visible pixel, -1 for an empty frame.
Int LowestRow(const TImage& img, Int frame) {
  const std::vector<ARGB> px = FramePixels(img, frame);
  const Int w = ImageWidth(img);
  for (Int y = ImageHeight(img) - 1; y >= 0; --y)
    for (Int x = 0; x < w; ++x)
      if ((px[std::size_t(y * w + x)] >> 24) > 128) return y;
  return -1;
}

// Every frame the figures walk, stand, idle, work and examine in has its feet on
// the shadow drawn under it: the lowest visible row, placed as the game draws the
// sheet, lies inside the shadow's band (Ypos + 278 and the shadow's height).
TEST_F(PlayerLookTest, TheFiguresFeetRestOnTheirShadows) {
  struct Sheet {
    const char* what;
    const TImage* image;
    Int drawnAt;  // pixels below Ypos
    const TImage* shadow;
    std::vector<Int> frames;
  } sheets[] = {
      {"hero", &PlayerGFX, 0, &ShadowPlayer,
       {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27,
        28, 29}},
      {"hero idling", &PlayerIdleGFX, 0, &ShadowPlayer, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"companion", &PelkaFrames, 0, &ShadowPlayer,
       {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 22, 23, 24, 25, 26, 27, 28, 29, 37, 38, 39, 40, 41,
        42, 43, 44}},
      {"casing", &ZorvakBlueGFX, 54, &ShadowZorvak, {0, 1, 2, 6, 7, 8, 9, 10, 11, 30, 31}},
  };
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(*s.image);
    ASSERT_TRUE(*s.shadow);
    const Int shadowTop = 278, shadowBottom = 278 + ImageHeight(*s.shadow) - 1;
    for (Int f : s.frames) {
      const Int feet = s.drawnAt + LowestRow(*s.image, f);
      EXPECT_GE(feet, shadowTop) << "frame " << f << " floats above its shadow";
      EXPECT_LE(feet, shadowBottom) << "frame " << f << " stands below its shadow";
    }
  }
}

// Standing still facing left is the standing-right pose mirrored, not a step: the
// outlines of the two frames match once one is flipped.
TEST_F(PlayerLookTest, TheStandingFramesAreMirrorsOfEachOther) {
  struct Pair {
    const char* what;
    const TImage* image;
    Int right, left;
  } pairs[] = {{"hero", &PlayerGFX, 7, 19}, {"companion", &PelkaFrames, 7, 22}};
  for (const Pair& s : pairs) {
    SCOPED_TRACE(s.what);
    ASSERT_TRUE(*s.image);
    const std::vector<ARGB> right = FramePixels(*s.image, s.right);
    const std::vector<ARGB> left = FramePixels(*s.image, s.left);
    const Int w = ImageWidth(*s.image);
    int figure = 0, apart = 0;
    for (std::size_t i = 0; i < right.size(); ++i) {
      const std::size_t x = i % std::size_t(w), mirrored = i - x + (std::size_t(w) - 1 - x);
      const bool r = (right[i] >> 24) != 0, l = (left[mirrored] >> 24) != 0;
      figure += r;
      apart += r != l;
    }
    EXPECT_GT(figure, 5000);
    EXPECT_LT(apart, figure / 100) << "the outlines differ";
  }
}

TEST_F(PlayerLookTest, WalkTheShipAndStepOutIntoTheFirstWorld) {
  Xpos = 300.0f;
  PlayFrame("01_console_room_standing_left");
  Walk(rightkey, [] { return Xpos >= 600.0f; }, "02_console_room_walking_right");
  PlayFrame("03_console_room_standing_right");
  Walk(rightkey, [] { return Screen == 6 && Xpos >= 400.0f; }, "04_library_walking_right");
  Walk(rightkey, [] { return Screen == 7 && Xpos >= 949.0f; });
  for (int k = 0; k < 30; ++k) PlayFrame();
  EXPECT_EQ(Screen, 7) << "held at the wardrobe's wall";
  PlayFrame("05_wardrobe_at_the_end");
  Walk(leftkey, [] { return Screen == 6 && Xpos <= 500.0f; }, "06_library_walking_left");
  for (int k = 0; k < 260; ++k) PlayFrame();
  PlayFrame("07_library_idle");
  // Out through the console room's door: world 1's ship room.
  Walk(leftkey, [] { return Screen == 16; }, "08_world1_landed");
  Walk(leftkey, [] { return Screen == 15 && Xpos <= 500.0f; }, "09_world1_next_room");
  Walk(rightkey, [] { return Screen == 16 && Xpos >= 800.0f; });
  KeyPressEvent(upkey);
  KeyReleaseEvent(upkey);
  PlayFrame();
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(Xpos, 2.0f);
  PlayFrame("10_back_in_the_ship");
  Keep();
}

TEST_F(PlayerLookTest, TheCompanionAndTheCasingWalkTheLibrary) {
  Screen = 6;
  Xpos = 300.0f;
  for (Byte who : {Byte(1), Byte(4)}) {
    WhoPlays = who;
    const String name = who == 1 ? "companion" : "casing";
    Retning = 0;
    Walk(rightkey, [] { return Xpos >= 400.0f; }, "11_" + name + "_walking_right");
    PlayFrame("12_" + name + "_standing_right");
    Walk(leftkey, [] { return Xpos <= 300.0f; }, "13_" + name + "_walking_left");
    PlayFrame("14_" + name + "_standing_left");
  }
  Keep();
}

}  // namespace

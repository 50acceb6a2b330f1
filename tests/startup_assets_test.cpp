// Start-up with the real embedded assets: the order of the loads around the one
// loading screen, the handles and sounds they leave, the settings and the menu in
// order; and, on offscreen GL, what the loading screen and the first play frame show.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "assets/embedded.h"
#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "platform/gfx_internal.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

// The catalogue, read from the tables the loader walks.
enum Loading { Single, Anim };
// Mid puts a picture's handle at half its frame size in both directions; the handle test
// recomputes that point and expects it for Mid pictures alone.
enum HandlePos { TopLeft, Mid };
enum ImageRun { Startup, Images1, Images2 };
enum Where { Embedded, Disk };
// Music loads before the loading screen; after it come Effects1, Images1, Effects2, Images2 and
// Ambience, so sounds and pictures take turns.
enum SoundRun { Music, Effects1, Effects2, Ambience };

struct ImageEntry {
  // Points at the game's global handle instead of copying it: the table is built before anything
  // is loaded, and the tests look through the pointer afterwards.
  TImage* handle;
  const char* name;
  Int frameWidth, frameHeight, frames;
  HandlePos pos;
  ImageRun run;
};
// Each IMAGE row of the included table becomes one entry, in row order, which is also the expected
// load order within a run. The macro keeps fw and fh as the frame size and drops the columns that
// no test here uses.
const ImageEntry kImages[] = {
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) \
  {&handle, name, fw, fh, frames, pos, run},
#include "assets/images.inc"
#undef IMAGE
};

struct SoundEntry {
  const char* name;
  Where where;
  SoundRun run;
};
const SoundEntry kSounds[] = {
#define SOUND(name, rate, channels, where, run) {name, where, run},
#include "assets/sounds.inc"
#undef SOUND
};

std::vector<String> SoundLoads(SoundRun run) {
  std::vector<String> out;
  for (const SoundEntry& s : kSounds)
    if (s.run == run) out.push_back(String("LoadSound ") + s.name);
  return out;
}
std::vector<String> ImageLoads(ImageRun run) {
  std::vector<String> out;
  // GlowingDot is left out because it loads ahead of the runs, before the mask colour is set; the
  // order test puts it at the front by hand.
  for (const ImageEntry& i : kImages)
    if (i.run == run && i.handle != &GlowingDot) out.push_back(String("LoadImage ") + i.name);
  return out;
}

// Start-up runs with the trace on; each flip adds "flip N" with the clock.
class StartupTest : public ScriptedTest {
 protected:
  void Begin(PlatformMode mode) {
    // The offscreen test has already started its mode to find out whether a GL context can be
    // made, so only the headless case starts one here.
    if (mode == PlatformMode::Headless) StartMode(mode);
    // The static local makes the registration run once per process, however many tests call Begin.
    static const int registered = RegisterEmbeddedFiles();
    ASSERT_GT(registered, 300);
    SetCallTrace([this](const String& name) {
      calls.push_back(name);
      // Holds the clock at the latest call of that name; an earlier time is overwritten.
      times[name] = MilliSecs();
      if (onCall) onCall(name);
    });
    OnFrame([this](long frame) {
      // A frame number is noted once even if the hook runs again for it. Frame 0 equals the start
      // value of lastFrame, so it gets no entry.
      if (frame != lastFrame) {
        lastFrame = frame;
        calls.push_back("flip " + std::to_string(frame));
      }
    });
  }
  void TearDown() override {
    // The trace holds a pointer to this fixture, so it is removed before the fixture goes away.
    SetCallTrace(nullptr);
    ScriptedTest::TearDown();
  }
  long IndexOf(const String& name) const {
    // Finds the first call of that name; -1 means there was none.
    auto it = std::find(calls.begin(), calls.end(), name);
    return it == calls.end() ? -1 : long(it - calls.begin());
  }

  std::vector<String> calls;
  std::map<String, Int> times;
  std::function<void(const String&)> onCall;
  long lastFrame = 0;
};

TEST_F(StartupTest, LoadsInCatalogueOrderBehindOneLoadingScreen) {
  Begin(PlatformMode::Headless);
  TapKeyAt(2, KEY_ESCAPE);  // the menu's first pass: leave at once
  StopAt(100);
  // Stays -1 if the run is stopped before StartUpAndRun returns.
  Int status = -1;
  RunUntilStopped([&] { status = StartUpAndRun(); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(FrameCount(), 2) << "the loading screen, then one pass of the menu";

  ASSERT_EQ(kImages[0].handle, &GlowingDot) << "the dot heads the catalogue";
  // The loads and the flips, in order.
  std::vector<String> want = {String("LoadImage ") + kImages[0].name};
  auto add = [&](const std::vector<String>& v) { want.insert(want.end(), v.begin(), v.end()); };
  add(SoundLoads(Music));
  want.push_back("SetMaskColor");
  add(ImageLoads(Startup));
  want.push_back("LoadingScreen");
  want.push_back("flip 1");
  add(SoundLoads(Effects1));
  add(ImageLoads(Images1));
  add(SoundLoads(Effects2));
  add(ImageLoads(Images2));
  add(SoundLoads(Ambience));
  std::vector<String> got;
  // The prefix Load also lets LoadSettings through, and flip 2 passes as well, so got runs on past
  // want. Only its first 327 entries are compared: 221 pictures, 103 sounds, the mask, the loading
  // screen and flip 1.
  for (const String& c : calls)
    if (c.rfind("Load", 0) == 0 || c == "SetMaskColor" || c.rfind("flip", 0) == 0) got.push_back(c);
  // Guards the iterator range below, which would run off the end of a shorter list.
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(std::vector<String>(got.begin(), got.begin() + long(want.size())), want);
  EXPECT_EQ(std::count_if(want.begin(), want.end(),
                          [](const String& c) { return c.rfind("LoadImage", 0) == 0; }),
            221);
  EXPECT_EQ(std::count_if(want.begin(), want.end(),
                          [](const String& c) { return c.rfind("LoadSound", 0) == 0; }),
            103);
  EXPECT_EQ(SoundLoads(Music).size(), 10u);

  // Then the settings, the menu, the settings write and the last wait.
  const long menu = IndexOf("MainMenu");
  EXPECT_LT(IndexOf("LoadSettings"), menu);
  EXPECT_LT(IndexOf(String("LoadSound ") + kSounds[102].name), IndexOf("LoadSettings"));
  EXPECT_LT(menu, IndexOf("flip 2"));
  EXPECT_LT(IndexOf("flip 2"), IndexOf("SaveSettings"));
  EXPECT_EQ(calls.back(), "SaveSettings");
  EXPECT_EQ(MilliSecs() - times["SaveSettings"], 500) << "250 ms after writing, then 250 more";
  EXPECT_EQ(GameStarts, 1) << "the start counter went up";
  EXPECT_EQ(HomeFolder, SandboxHome());
  ASSERT_NE(Bufferscreen, nullptr);
  EXPECT_EQ(ImageWidth(Bufferscreen), 1024);
  EXPECT_EQ(ImageHeight(Bufferscreen), 768);
  EXPECT_TRUE(TobbleWaitHere >= 100 && TobbleWaitHere <= 800);
  EXPECT_EQ(RoomDescriptions[5], "The Console Room") << "the tables are filled";

  // The loading screen: the logo and the one line, nothing else, before flip 1.
  std::vector<DrawCall> screen;
  for (const DrawCall& c : DrawTrace())
    if (c.flip == 0 && c.kind != DrawKind::Flip) screen.push_back(c);
  ASSERT_GE(screen.size(), 2u);
  EXPECT_EQ(screen[0].kind, DrawKind::Cls);
  EXPECT_EQ(screen[1].image, LogoGFX.get());
  EXPECT_EQ(screen[1].x, 383);
  EXPECT_EQ(screen[1].y, 112);
  // Start values beyond any screen coordinate, so the first glyph replaces both. With cells 16
  // pixels wide, cell 22 starts at 22 * 16 = 352 and the 20th glyph at 352 + 304 = 656.
  double firstX = 1e9, lastX = -1e9;
  for (std::size_t i = 2; i < screen.size(); ++i) {
    EXPECT_EQ(screen[i].kind, DrawKind::Image);
    EXPECT_EQ(screen[i].image, FontGFXwhite.get()) << "only the white font";
    EXPECT_EQ(screen[i].y, 400);
    firstX = std::min(firstX, screen[i].x);
    lastX = std::max(lastX, screen[i].x);
  }
  EXPECT_EQ(firstX, 352) << "\"Loading resources...\" starts at cell 22";
  EXPECT_EQ(lastX, 352 + 19 * 16) << "and its 20th glyph ends at x 671";
}

TEST_F(StartupTest, EveryHandleAndSoundIsLoadedAsTheCatalogueSays) {
  Begin(PlatformMode::Headless);
  TapKeyAt(2, KEY_ESCAPE);
  StopAt(100);
  // The counter is static and keeps its value between tests in one process, so only its growth
  // during this run is compared.
  const Int loadsBefore = Sound::Counter;
  RunUntilStopped([] { StartUpAndRun(); });

  int mid = 0;
  for (const ImageEntry& e : kImages) {
    SCOPED_TRACE(e.name);
    const TImage& img = *e.handle;
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(ImageWidth(img), e.frameWidth);
    EXPECT_EQ(ImageHeight(img), e.frameHeight);
    EXPECT_EQ(ImageFrameCount(img), e.frames);
    const bool centred =
        img->handleX == e.frameWidth / 2.0f && img->handleY == e.frameHeight / 2.0f;
    EXPECT_EQ(centred, e.pos == Mid);
    EXPECT_EQ(img->filtered, e.handle == &GlowingDot) << "only the dot is filtered";
    if (e.pos == Mid) ++mid;
  }
  EXPECT_EQ(mid, 13);
  EXPECT_NE(OmbrelAnims, VortexOmbrel) << "one file, two independent handles";

  // Magenta is transparent in the pictures loaded after the mask was set.
  for (const TImage* img : {&ItemsGFX, &PlayerGFX, &FontGFXwhite}) {
    // Both counts are needed: a picture that never had magenta would also show none, while fully
    // clear pixels prove that transparency is present.
    int magenta = 0, clear = 0;
    for (Int f = 0; f < ImageFrameCount(*img); ++f)
      for (ARGB p : FramePixels(*img, f)) {
        if (p == PackARGB(255, 255, 0, 255)) ++magenta;
        if ((p >> 24) == 0) ++clear;
      }
    EXPECT_EQ(magenta, 0);
    EXPECT_GT(clear, 0);
  }

  // The 97 embedded sounds are registered under their keys; the six disk tunes
  // are not beside the test, and stay silent.
  std::vector<String> keys;
  for (Sound* s : Sound::List) keys.push_back(s->FX);
  int embedded = 0;
  for (const SoundEntry& s : kSounds) {
    // The list is searched by a lower-case key made from the catalogue name. Disk sounds are
    // looked up too, but only embedded ones have to be found.
    const String key = Lower(StripAll(s.name));
    const bool found = std::find(keys.begin(), keys.end(), key) != keys.end();
    if (s.where == Embedded) {
      ++embedded;
      EXPECT_TRUE(found) << key;
    }
  }
  EXPECT_EQ(embedded, 97);
  EXPECT_GE(keys.size(), 97u);
  EXPECT_EQ(Sound::Counter - loadsBefore, 103) << "every load was made, the failed ones too";
}

// What a player sees: the loading screen and the first play frame, on real GL.
// Set QUORVANE_SCREENSHOT_DIR to keep the pictures.
TEST_F(StartupTest, TheLoadingScreenAndTheFirstPlayFrameShowTheirPictures) {
  StartMode(PlatformMode::Offscreen);
  if (Graphics(1024, 768, 0, 60, 0) != 1) GTEST_SKIP() << "no OpenGL context can be made here";
  Begin(PlatformMode::Offscreen);
  const String loading = SandboxHome() + "/loading.png";
  const String play = SandboxHome() + "/play.png";
  bool inPlay = false, shot = false;
  // Zero is black, so a pixel that is never read fails the checks that expect a picture.
  ARGB logo = 0, text = 0, room = 0, panel = 0, below = 0;
  onCall = [&](const String& name) {
    if (name == "LoadingScreen") {
      EXPECT_TRUE(SaveScreenshot(loading));
      // A point 128 pixels in from the logo's corner at (383, 112), which is (511, 240).
      logo = ReadPixel(383 + 128, 112 + 128);
      // Searches the 20 glyph cells column by column and stops after the first column with a lit
      // pixel, so the test needs no knowledge of glyph shapes.
      for (Int x = 352; x < 672 && !text; ++x)
        for (Int y = 400; y < 420; ++y)
          if (ReadPixel(x, y) & 0xFFFFFF) text = ReadPixel(x, y);
      below = ReadPixel(512, 600);
    }
    if (name == "MainMenu") {
      // Straight into play: the introduction's 2739 paced frames are not this test's.
      Ask4Intro = 2;
      TapKeyAt(FrameCount() + 1, KEY_ENTER);
    }
    if (name == "Instructions") TapKeyAt(FrameCount() + 1, KEY_ENTER);  // the page before a game
    // ShowMisc marks that a play frame is under way, so the next FlipScreen belongs to the first
    // one; shot keeps later frames from replacing the picture.
    if (name == "ShowMisc") inPlay = true;
    if (name == "FlipScreen" && inPlay && !shot) {
      shot = true;
      EXPECT_TRUE(SaveScreenshot(play));
      room = ReadPixel(300, 200);
      panel = ReadPixel(512, 700);
      KeyPressEvent(KEY_ESCAPE);  // into the pause menu after this frame
      ReleaseKeyAt(FrameCount() + 1, KEY_ESCAPE);
    }
    if (name == "PauseMenu") {
      // The two keys go down on separate flips, so the quit is handled before Escape reaches the
      // menu, and StartUpAndRun can then return 0.
      TapKeyAt(FrameCount() + 1, KEY_Y);       // quit to the menu
      TapKeyAt(FrameCount() + 2, KEY_ESCAPE);  // and leave it
    }
  };
  // Fewer than the introduction's 2739 frames, so the run reaches its own end only with the
  // introduction skipped.
  StopAt(2000);
  Int status = -1;
  RunUntilStopped([&] { status = StartUpAndRun(); });
  EXPECT_EQ(status, 0) << "left through the menu";

  // Ends the test if no play picture was taken, since file_size throws for a missing file.
  ASSERT_TRUE(shot);
  EXPECT_NE(logo & 0xFFFFFF, 0u) << "the logo is on the loading screen";
  EXPECT_NE(text & 0xFFFFFF, 0u) << "so is the line of text";
  EXPECT_EQ(below & 0xFFFFFF, 0u) << "and nothing else";
  EXPECT_NE(room & 0xFFFFFF, 0u) << "the console room's background";
  EXPECT_NE(panel & 0xFFFFFF, 0u) << "the panel";
  EXPECT_GT(fs::file_size(loading), 1000u);
  EXPECT_GT(fs::file_size(play), 1000u);
  if (const char* keep = std::getenv("QUORVANE_SCREENSHOT_DIR")) {
    fs::copy_file(loading, fs::path(keep) / "loading.png", fs::copy_options::overwrite_existing);
    fs::copy_file(play, fs::path(keep) / "play.png", fs::copy_options::overwrite_existing);
  }
}

}  // namespace

// What a player sees of the menus, on real GL with the real pictures: the main menu,
// the settings screen, the key list, the instructions page and the pause menu.
// Set QUORVANE_SCREENSHOT_DIR to keep the pictures.
#include <cstdlib>
#include <filesystem>

#include "assets/embedded.h"
#include "game/frame/instructions.h"
#include "game/frame/keys_screen.h"
#include "game/frame/mainloop.h"
#include "game/frame/menu.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/settings.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "tests/assets_kit.h"

namespace {

namespace fs = std::filesystem;

class MenuScreensTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    assetkit::LoadGameAssetsOnce();
    if (HasFatalFailure()) return;
    HomeFolder = SandboxHome();
    FillNameTablesAndSequences();
    SoundON = 0;
    MusicONOFF = 0;
    SetAndResetNeededVars();
  }

  // Keeps the picture the pass `pass` of the screen run by `body` showed, then
  // presses `leave` to end it. Answers whether the picture was written.
  bool Shoot(const String& name, long pass, Int leave, const std::function<void()>& body,
             const std::function<void()>& check = nullptr) {
    const String path = SandboxHome() + "/" + name + ".png";
    const long first = FrameCount() + 1;
    bool shot = false;
    At(first + pass - 1, [&] {
      // After the flip the picture stays in the offscreen buffer until the next pass.
      shot = SaveScreenshot(path);
      if (check) check();
      KeyPressEvent(leave);
    });
    ReleaseKeyAt(first + pass, leave);
    body();
    if (const char* keep = std::getenv("QUORVANE_SCREENSHOT_DIR"))
      fs::copy_file(path, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
    return shot && fs::file_size(path) > 1000;
  }

  // Lit (not black) pixels in a rectangle.
  static int Lit(Int x, Int y, Int w, Int h) {
    int n = 0;
    for (ARGB p : ReadPixels(x, y, w, h)) n += (p & 0xFFFFFF) != 0;
    return n;
  }
};

TEST_F(MenuScreensTest, TheMenusAsAPlayerSeesThem) {
  SetAndResetNeededVars();
  IntroSettingsOnly();
  ContinueSave();  // so that the continue button carries its label

  int buttons = 0, picture = 0, tip = 0;
  EXPECT_TRUE(Shoot("main_menu", 30, KEY_ESCAPE, [] { MainMenu(); }, [&] {
    buttons = Lit(64 + 180, 710, 170, 50);
    picture = Lit(128, 16, 630, 670);
    tip = Lit(700, 480, 260, 190);
  }));
  EXPECT_GT(buttons, 1000) << "the continue button";
  EXPECT_GT(picture, 10000) << "the new game's picture";
  EXPECT_GT(tip, 1000) << "the tip";

  int line = 0;
  EXPECT_TRUE(Shoot("settings", 3, KEY_ESCAPE, [] { Settings(); },
                    [&] { line = Lit(288, 440, 29 * 16, 20); }));
  EXPECT_GT(line, 200) << "the sound switch line";

  int names = 0;
  EXPECT_TRUE(Shoot("key_list", 3, KEY_ESCAPE, [] { RedefineKeys(); },
                    [&] { names = Lit(496, 220, 13 * 16, 20); }));
  EXPECT_GT(names, 200) << "the name of the left key";

  int page = 0;
  EXPECT_TRUE(Shoot("instructions", 3, KEY_ENTER, [] { Instructions(); },
                    [&] { page = Lit(36, 220, 49 * 18, 20); }));
  EXPECT_GT(page, 200) << "the welcome line";

  int credits = 0;
  EXPECT_TRUE(Shoot("credits", 3, KEY_ESCAPE, [] { Credits(); },
                    [&] { credits = Lit(0, 280, 1024, 20); }));
  EXPECT_GT(credits, 200) << "the programmer's line";

  int status = 0;
  TapKeyAt(FrameCount() + 1, KEY_S);  // save first, so the status line shows
  EXPECT_TRUE(Shoot("pause_menu", 3, KEY_N, [] { PauseMenu(); },
                    [&] { status = Lit(288, 700, 28 * 16, 20); }));
  EXPECT_GT(status, 200) << "Last action: Game was saved.";
}

}  // namespace

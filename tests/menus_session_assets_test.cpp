// A whole run of the program on the headless platform with the real assets: a new
// game saved from the pause menu and quit, continued from the main menu, the
// switches changed on the settings screen, and the program left with Escape. The
// three player files are in the Documents folder afterwards.
#include <filesystem>
#include <map>

#include "assets/embedded.h"
#include "game/frame/paths.h"
#include "game/frame/calltrace.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"
#include "tests/menus_support.h"

namespace {

using namespace menus_support;
namespace fs = std::filesystem;

class SessionTest : public HeadlessTest {
 protected:
  void TearDown() override {
    SetCallTrace(nullptr);
    HeadlessTest::TearDown();
  }
};

TEST_F(SessionTest, SaveQuitContinueAndTheThreeFiles) {
  static const int registered = RegisterEmbeddedFiles();
  ASSERT_GT(registered, 300);
  std::map<String, int> seen;
  bool paused = false;
  SetCallTrace([&](const String& name) {
    const int n = ++seen[name];
    const long now = FrameCount();
    if (name == "MainMenu") TapKeyAt(now + 1, KEY_ENTER);  // a new game
    if (name == "Instructions") TapKeyAt(now + 1, KEY_ENTER);
    if (name == "ShowMisc" && !paused) {
      // Escape in the first play frame: the pause menu opens after it.
      paused = true;
      KeyPressEvent(KEY_ESCAPE);
      ReleaseKeyAt(now + 1, KEY_ESCAPE);
    }
    if (name == "PauseMenu" && n == 1) {
      TapKeyAt(now + 1, KEY_S);      // save
      TapKeyAt(now + 2, KEY_Y);      // and quit to the menu
      TapKeyAt(now + 3, KEY_RIGHT);  // to the continue button
      TapKeyAt(now + 5, KEY_ENTER);
    }
    if (name == "CheckResultOfLoad") TapKeyAt(now + 1, KEY_ESCAPE);
    if (name == "PauseMenu" && n == 2) {
      TapKeyAt(now + 1, KEY_Y);
      // The menu is back on new game: two steps to the settings.
      TapKeyAt(now + 2, KEY_RIGHT);
      TapKeyAt(now + 4, KEY_RIGHT);
      TapKeyAt(now + 6, KEY_ENTER);
      TapKeyAt(now + 7, KEY_F1);  // sound off
      TapKeyAt(now + 8, KEY_F2);  // music off
      TapKeyAt(now + 10, KEY_ESCAPE);
      TapKeyAt(now + 12, KEY_ESCAPE);  // and out of the program
    }
  });
  StopAt(5000);  // fail rather than hang
  Int status = -1;
  RunUntilStopped([&] { status = StartUpAndRun(); });
  SetCallTrace(nullptr);
  ASSERT_EQ(status, 0) << "left through Escape in the menu";
  EXPECT_EQ(seen["MainGame"], 2);
  EXPECT_EQ(seen["ContinueSave"], 1);
  EXPECT_EQ(seen["ContinueLoad"], 1);
  EXPECT_EQ(ResultOfLoad, 0) << "the saved game was continued";
  EXPECT_EQ(seen["Settings"], 1);

  const String save = ReadWholeFile(DocumentsPath(kSaveGameFile));
  const std::vector<String> lines = SplitCrLf(save);
  ASSERT_GT(lines.size(), 432u);
  EXPECT_EQ(lines[0], "1");
  const String settings = ReadWholeFile(DocumentsPath(kSettingsFile));
  ASSERT_EQ(settings.size(), 54u);
  EXPECT_EQ(settings.substr(36, 4), String("\0\0\0\0", 4)) << "sound off";
  EXPECT_EQ(settings.substr(48, 4), String("\1\0\0\0", 4)) << "the first start";
  EXPECT_EQ(settings[52], '\1') << "the next game asks about the introduction";
  EXPECT_EQ(settings[53], '\0') << "music off";
  const String log = ReadWholeFile(DocumentsPath(kSpeechLogFile));
  EXPECT_NE(log.find("Continuing from saved game!\r\n"), String::npos) << log;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(SandboxHome() + "/Documents")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 3) << "the save, the settings and the speech log, nothing else";
}

}  // namespace

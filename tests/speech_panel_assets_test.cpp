// What a player sees, on real GL with the game's own pictures: a bubble of every
// speaker, the panel with three items and its messages, and the speech-log viewer.
// Set QUORVANE_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "assets/embedded.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/speechlog.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "tests/assets_kit.h"

namespace {

namespace fs = std::filesystem;

// Draws the bubbles, the panel and the log viewer through the game's own calls on offscreen GL,
// saves each picture in the sandbox and checks pixels as proof that something was drawn. The
// fixture loads the real pictures and empties the game's global lists before and after each test,
// because they outlive a single test. Screenshots and pixels come from the back buffer, so a
// capture has to be made before the flip that ends its frame.
class SpeechPanelPicturesTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it is tested
    // again here; otherwise the loads below could run without a GL context.
    if (IsSkipped() || HasFatalFailure()) return;
    assetkit::LoadGameAssetsOnce();
    if (HasFatalFailure()) return;
    FillNameTablesAndSequences();
    HomeFolder = SandboxHome();
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    Messages_list.Clear();
    ItemsCarried_list.Clear();
    Items_list.Clear();
    NewFade = 1.0f;
    Health = 0;
    GameOver = 0;
    ResetDrawState();
  }
  void TearDown() override {
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    Messages_list.Clear();
    ItemsCarried_list.Clear();
    Items_list.Clear();
    OffscreenTest::TearDown();
  }

  // The wardrobe, as a room draws its background.
  static void DrawRoom() {
    Cls();
    // The picture is drawn at twice its size. The scale is global, so it goes back to 1 before
    // anything else is drawn.
    SetScale(2, 2);
    DrawImage(WardrobeRoom, 0, 0, 0);
    SetScale(1, 1);
  }

  void Keep(const String& path) {
    EXPECT_GT(fs::file_size(path), 1000u);
    // Copies only when the variable is set. copy_file makes no folders, so the named one must
    // exist already or the call throws.
    if (const char* keep = std::getenv("QUORVANE_SCREENSHOT_DIR"))
      fs::copy_file(path, fs::path(keep) / fs::path(path).filename(),
                    fs::copy_options::overwrite_existing);
  }

  static bool Differs(ARGB p, ARGB q) { return (p & 0xFFFFFF) != (q & 0xFFFFFF); }
};

TEST_F(SpeechPanelPicturesTest, ABubbleOfEverySpeaker) {
  const char* lines[11] = {"0 Hero: Pelka?",           "1 Companion: Over here!",
                           "2 Robot dog: Hello Master!", "3 Reptiles: Welcome.",
                           "4 Robots: Stay where you are", "5 Council: We have decided.",
                           "6 Computer: Savefile found!", "7 Cyborgs: Stay there human!",
                           "8 Creature: Grrr... who?",  "9 Stranger: Lovely day!",
                           "10 Crystals: We are many."};
  DrawRoom();
  std::vector<ARGB> background;
  for (Int who = 0; who <= 10; ++who) {
    // Speakers 0 to 5 take the left column and 6 to 10 the right, five rows apart. Speaker 7 gets
    // column 33, row 7, so its sample pixel is (536, 130). It is read before ShowDialogBubbles
    // draws, while the room is still bare there.
    const Int column = who < 6 ? 2 : 33, row = 2 + 5 * (who % 6);
    background.push_back(ReadPixel(16 * column + 8, 20 * row - 10));
    AddDelayedDialogBubble(column, row, 2, lines[who], "(second line)", 0, Byte(who));
  }
  ShowDialogBubbles();
  const String path = SandboxHome() + "/bubbles.png";
  ASSERT_TRUE(SaveScreenshot(path));
  // Every box covers the room behind its top edge.
  for (Int who = 0; who <= 10; ++who) {
    // Has to stay the same formula as in the first loop, or the two reads compare different
    // places.
    const Int column = who < 6 ? 2 : 33, row = 2 + 5 * (who % 6);
    EXPECT_TRUE(Differs(ReadPixel(16 * column + 8, 20 * row - 10), background[std::size_t(who)]))
        << "speaker " << who;
  }
  Flip(0);
  Keep(path);
}

TEST_F(SpeechPanelPicturesTest, ThePanelWithThreeItemsAndItsMessages) {
  Screen = 7;
  Health = 2;
  for (Int kind : {1, 14, 27}) AddToInventory(kind);
  ItemSelected = 1;
  ItemPulse = 89;  // the selected item at its largest
  AddMessage("Use S to show dialogue-log.", 0);
  AddMessage("Picked up the Cricket Ball.", 0);
  AddMessage("Picked up the Potted plant.", 0);
  AddMessage("Dropped the Magnetic Tape.", 0);
  AddMessage("Picked up the Magnetic Tape.", 0);
  AddMessage("Already carrying all you can.", 0);
  AddMessage("You can't drop the Whirlspanner", 0);
  AddItemToScreen(620, 526, 13, 7, 0, 1);
  DrawRoom();
  ShowItems();
  ShowPanel();
  const String path = SandboxHome() + "/panel.png";
  ASSERT_TRUE(SaveScreenshot(path));
  EXPECT_NE(ReadPixel(512, 700) & 0xFFFFFF, 0u) << "the panel";
  Flip(0);
  Keep(path);
}

TEST_F(SpeechPanelPicturesTest, TheSpeechLogViewer) {
  AddDelayedDialogBubble(22, 6, 1, "Pelka?", "", 5, 0);
  AddDelayedDialogBubble(22, 8, 1, "Now where did she go?", "", 60, 0);
  AddDelayedDialogBubble(34, 10, 1, "Now what?", "", 120, 0);
  AddDelayedDialogBubble(20, 6, 2, "Hello Master!", "Everything is in order.", 20, 2);
  AddDelayedDialogBubble(20, 6, 2, "I think there's something", "in here.", 5, 0);
  AddDelayedDialogBubble3Lines(18, 2, 3, " ", "Continuing from saved game!", " ", 1, 6);
  // The earlier bubbles log at least eight lines; with these fourteen the log passes the seventeen
  // that fit without a header, so the picture shows the header and the scrolling hint too.
  for (int i = 1; i <= 14; ++i)
    AddDelayedDialogBubble(5, 5, 1, "Filler remark number " + std::to_string(i) + ".", " ", 1,
                           Byte(i % 3));
  const String path = SandboxHome() + "/speechlog.png";
  ARGB panel = 0;
  bool shot = false;
  // The pass is still in the back buffer when the flip's hook runs.
  At(1, [&] {
    shot = SaveScreenshot(path);
    panel = ReadPixel(20, 20);
  });
  // Enter arrives one flip after the capture, so the viewer closes only once its picture is taken.
  TapKeyAt(2, KEY_ENTER);
  StopAt(100);
  RunUntilStopped([] { ShowSpeechLog(); });
  ASSERT_TRUE(shot);
  EXPECT_NE(panel & 0xFFFFFF, 0u) << "the framed panel";
  Keep(path);
}

}  // namespace

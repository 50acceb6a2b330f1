// The robot base's destruction, headless: the loops in order, the doll's burst and
// inflation, the robots' shouts and lasers, the white-out and page, the state the
// scene leaves, and the scene as room 70 starts it.
#include "game/scenes/base_destruction.h"

#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

// Runs the whole scene synchronously: each test calls ZorvaksGetsDestroyed, or reaches it through
// DrawScreen(70), and checks the globals, lists, sounds and draw trace once the call has returned.
// What happens in the middle is caught either by the onCall hook, which sees each FlipScreen, or
// by splitting the draw trace into frames afterwards. The scene works on shared globals, so SetUp
// puts them back through Fresh before every test.
class DestructionTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal assertion returns only from the function it stands in, so a failed base SetUp has to
    // be noticed here before more is built on it.
    if (HasFatalFailure()) return;
    for (const char* s : {"VethraShiftgate", "VethraShiftgateItem", "VethraDollPop",
                          "VethraZorvakLaser", "VethraExplosion"}) {
      kit::LoadSound(s);
      if (HasFatalFailure()) return;
    }
    Fresh();
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }
  // The hero in room 70 with the doll selected, the base's three things laid.
  static void Fresh() {
    SetAndResetNeededVars();
    Items_list.Clear();
    Particles2_list.Clear();
    SoundON = 1;
    MusicONOFF = 0;
    NewFade = 1.0f;
    CurrentWorld = 5;
    Screen = 70;
    Ypos = 260;
    Xpos = 560;
    WhoPlays = 0;
    Retning = 0;
    Screen83RightItemFound = 1;
    ReadyForDollTransport = 1;
    ItemsCarried_list.Clear();
    AddToInventory(22);
    ItemSelected = 1;
    ItemCarried = 22;
    FlushKeys();
    // Reading the played sounds also empties the record, so a test's first read holds only what
    // its own scene played.
    kit::PlayedSounds();
  }
};

TEST_F(DestructionTest, TheDollDestroysTheBaseAndTheHeroIsBackInRoom70) {
  AddItemToScreen(300, 526, 29, 94, 0, 0);
  AddItemToScreen(400, 526, 31, 96, 0, 0);
  AddItemToScreen(500, 526, 29, 67, 0, 0);  // outside the base: stays
  AddItemToScreen(600, 526, 5, 95, 0, 0);   // another kind: stays
  std::vector<SpeechBubbles> shouts;
  // Copies the three shouts by value at the first flip that finds them all queued. The live
  // bubbles go on counting down and are gone from the list when the scene returns.
  onCall = [&](const String& name) {
    if (name == "FlipScreen" && shouts.empty() && SpeechBubbles_list.Count() == 3)
      for (SpeechBubbles* b : SpeechBubbles_list) shouts.push_back(*b);
  };
  ZorvaksGetsDestroyed();
  // The hook holds references to this test's locals, so it must not outlive them.
  onCall = nullptr;

  ASSERT_EQ(shouts.size(), 3u);
  EXPECT_EQ(shouts[0].txt1, "HALT!!!!");
  EXPECT_EQ(shouts[0].txt2, "Arch enemy detected!!!");
  EXPECT_EQ(shouts[0].DelayBeforeDisplay, 59) << "counted once in the pass that queues them";
  EXPECT_EQ(shouts[1].txt1, "You will be unmade!");
  EXPECT_EQ(shouts[1].Lines, 1);
  // Delays of 90 and 150 less the same single count give 89 and 149, so the shouts start 30 and 60
  // passes apart.
  EXPECT_EQ(shouts[1].DelayBeforeDisplay, 89);
  EXPECT_EQ(shouts[2].txt1, "Unmake!!");
  EXPECT_EQ(shouts[2].txt2, "Unmake!!");
  EXPECT_EQ(shouts[2].DelayBeforeDisplay, 149);
  for (const auto& b : shouts) EXPECT_EQ(b.who, 4);

  EXPECT_EQ(Screen, 70);
  EXPECT_GT(Xpos, 700.0f);
  EXPECT_LE(Xpos, 702.0f);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(NewFade, 1.0f);
  EXPECT_EQ(IdleCounter, 245);
  EXPECT_EQ(ZorvakBaseDestroyed, 1);
  EXPECT_EQ(LeaveInOmbrelBlocked, 1);
  EXPECT_EQ(FinalDraskanPart, 1);
  EXPECT_TRUE(ItemsCarried_list.IsEmpty()) << "the doll left the inventory";
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "The lights on the shiftgate turned off.");
  EXPECT_EQ(SpeechBubbles_list.First()->txt2, "I wonder if my little idea worked?");
  EXPECT_EQ(SpeechBubbles_list.First()->DelayBeforeDisplay, 5);
  EXPECT_EQ(SpeechBubbles_list.First()->who, 0);

  std::vector<std::pair<Int, Int>> where;
  bool doll = false;
  for (items* it : Items_list) {
    if (it->whichtype == 22) {
      doll = true;
      EXPECT_EQ(it->screen, 95);
      EXPECT_EQ(it->x, 510);
      EXPECT_EQ(it->DenyPickup, 1);
      continue;
    }
    where.emplace_back(it->whichtype, it->screen);
  }
  EXPECT_TRUE(doll);
  // Compared in list order: 29 has gone from room 94 to 82 and 31 from 96 to 66, while the last
  // two keep their rooms.
  EXPECT_EQ(where, (std::vector<std::pair<Int, Int>>{{29, 82}, {31, 66}, {29, 67}, {5, 95}}));

  // Kept in a local because a second read would come back empty; all the counts below work on this
  // copy.
  const auto played = kit::PlayedSounds();
  auto count = [&](const char* s) { return std::count(played.begin(), played.end(), String(s)); };
  EXPECT_EQ(count("vethrashiftgate"), 1);
  EXPECT_EQ(count("vethrashiftgateitem"), 2) << "departure and arrival";
  EXPECT_EQ(count("vethradollpop"), 1);
  EXPECT_EQ(count("vethraexplosion"), 1);
  EXPECT_GE(count("vethrazorvaklaser"), 1);
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), "vethrashiftgate");
}

// The doll inflates one frame every 25 passes while it sways; the lasers wait for
// fewer than three bubbles and the white-out for none.
TEST_F(DestructionTest, TheLasersAndTheWhiteOutWaitOnTheShouts) {
  // Frame numbers below count from the scene's start, so earlier draws must be gone.
  ClearDrawTrace();
  ZorvaksGetsDestroyed();
  const auto frames = roomkit::Frames();
  long loopStart = -1, firstBeam = -1, firstWhite = -1;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    bool beam = false, white = false;
    for (const DrawCall& c : frames[f]) {
      beam |= c.kind == DrawKind::GLLine;
      white |= c.kind == DrawKind::Rect && c.x2 == 1024 && c.y2 == 768;
    }
    if (loopStart < 0 && !ImagesOf(frames[f], DollGFX).empty()) loopStart = long(f);
    if (beam && firstBeam < 0) firstBeam = long(f);
    if (white && firstWhite < 0) firstWhite = long(f);
  }
  // Stops the test if the doll was never drawn: loopStart would still be -1 and is used as an
  // index below.
  ASSERT_GT(loopStart, 0);
  // The inflating doll: frame 0 to 4, one every 25 passes, full on the 100th.
  const long inflation = loopStart + 99;
  const auto dollFirst = ImagesOf(frames[std::size_t(loopStart)], DollGFX);
  EXPECT_EQ(dollFirst[0].frame, 0);
  EXPECT_EQ(dollFirst[0].alpha, 0.75);
  // The step comes after the drawing: pass 100, at loopStart + 99, still draws frame 3, and frame
  // 4 shows one pass later.
  EXPECT_EQ(ImagesOf(frames[std::size_t(inflation)], DollGFX)[0].frame, 3);
  EXPECT_EQ(ImagesOf(frames[std::size_t(inflation + 1)], DollGFX)[0].frame, 4);
  // The first shout, with delay 60, is first drawn at inflation + 59 and stays for 240 draws, so
  // its last is at 59 + 239 = 298.
  EXPECT_GT(firstBeam, inflation + 298) << "after the first shout has gone";
  // The third shout, with delay 150, has its last draw at 149 + 239 = 388. The white starts in
  // that same pass, as the list is empty once the bubble has been drawn for the last time.
  EXPECT_EQ(firstWhite, inflation + 388) << "after the last has gone";
  // The explosion page with its prompt.
  bool page = false;
  // Picture and prompt must share one frame; text row 37 lies at pixel 740, with rows 20 pixels
  // high.
  for (const auto& f : frames)
    if (!ImagesOf(f, VethraExplodeGFX).empty() &&
        roomkit::TextOnRow(f, FontGFXwhite, 37 * 20) == "Press enter to continue")
      page = true;
  EXPECT_TRUE(page);
}

TEST_F(DestructionTest, WithTheSoundOffNothingPlays) {
  // Overrides the SoundON = 1 that Fresh set; the scene must still run to its end and leave its
  // state.
  SoundON = 0;
  ZorvaksGetsDestroyed();
  EXPECT_TRUE(kit::PlayedSounds().empty());
  EXPECT_EQ(ZorvakBaseDestroyed, 1);
}

TEST_F(DestructionTest, Room70SendsTheDollOnceTheBaseIsReady) {
  Screen70LastMsg = 1;
  Examining = 0;
  ItemsCarried_list.Clear();
  AddToInventory(1);
  AddToInventory(22);
  ItemSelected = 1;
  // Two things are carried here, so the active one is asked of the inventory instead of being set
  // by hand as in Fresh.
  ItemCarried = WhatItemIsActive();
  // Pressed before the drawing, because the single DrawScreen call below is the only pass that can
  // see it.
  KeyPressEvent(usekey);
  calls.clear();
  DrawScreen(70);
  ReleaseAllKeys();
  EXPECT_EQ(Called("ZorvaksGetsDestroyed"), 1);
  // Moves on from the 1 set by Fresh. The scene runs to its end inside that one DrawScreen call,
  // so its results can be checked at once.
  EXPECT_EQ(ReadyForDollTransport, 2);
  EXPECT_EQ(ZorvakBaseDestroyed, 1);
  EXPECT_EQ(Screen, 70);
}

}  // namespace

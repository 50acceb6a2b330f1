// The reptile council, headless: the passes of its eight loops, the page and the
// caption, the council's twelve bubbles, the wait for the last one, and what the
// scene leaves in room 66, also as the room starts it.
#include "game/scenes/council.h"

#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/reset.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"

namespace {

using roomkit::ImagesOf;

class CouncilTest : public roomkit::RoomTest {
 protected:
  // The base SetUp can stop on a failed ASSERT, which leaves that function but not this one, so
  // the check for a fatal failure keeps Fresh from running on a half-built room.
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    Fresh();
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }
  // The reset comes first so that the values below it stand. Screen82LastPuzzle starts at 2 and
  // LeaveInOmbrelBlocked at 1, while ExpectBackInRoom66 wants 3 and 0, so a scene that did nothing
  // would not pass.
  static void Fresh() {
    SetAndResetNeededVars();
    Items_list.Clear();
    SoundON = 1;
    MusicONOFF = 0;
    NewFade = 1.0f;
    CurrentWorld = 5;
    Screen = 66;
    Ypos = 260;
    Xpos = 340;
    WhoPlays = 0;
    Screen82LastPuzzle = 2;
    LeaveInOmbrelBlocked = 1;
    LeftmostScreen = 64;
    RightmostScreen = 69;
    FlushKeys();
  }
};

struct Line {
  Int x, y, delay;
  const char* text;
  Int who;
};
// In list order, which is also the order of rising delay; the index ties each row to the bubble
// queued in that place.
const Line kCouncil[] = {
    {1, 4, 1, "Oh scaly one, have you seen the temperature", 3},
    {2, 6, 90, "readings?  We must abandon the plan of invasion", 3},
    {3, 8, 170, "lest we surrender our species to agonizing death", 3},
    {4, 10, 280, "awaiting at the surface of the planet...", 3},
    {10, 1, 500, "Yes, my old skin have perceived the sudden change", 5},
    {11, 3, 600, "in temperature, I shiver just to think about it.", 5},
    {12, 5, 700, "The plan must be abandoned now, we will have to", 5},
    {13, 7, 800, "wait for another 60.000 years before attempting", 5},
    {14, 9, 900, "to take over what is rightfully ours...", 5},
    {2, 6, 1100, "Then it is back To hibernation for us, I shall", 3},
    {3, 8, 1200, "see that the base is evacuated immediately.", 3},
    {40, 11, 1350, "<SIGH> Yes..yes...", 5},
};

// The single bubble must still hold its full delay of 10. Each call of the bubble layer takes one
// off a waiting delay, so this also shows that no such call came after it was queued. The count is
// an ASSERT because First() is read right after it.
void ExpectBackInRoom66() {
  EXPECT_EQ(Screen, 66);
  EXPECT_EQ(NewFade, 1.0f);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(Screen82LastPuzzle, 3);
  EXPECT_EQ(LeaveInOmbrelBlocked, 0);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 1);
  EXPECT_EQ(PelkaX, 600);
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  const SpeechBubbles* b = SpeechBubbles_list.First();
  EXPECT_EQ(b->txt1, "Time to go back to the Ombrel");
  EXPECT_EQ(b->txt2, "and send Pelka home.");
  EXPECT_EQ(b->Lines, 2);
  EXPECT_EQ(b->DelayBeforeDisplay, 10);
  EXPECT_EQ(b->who, 0);
}

TEST_F(CouncilTest, TheCouncilSpeaksItsTwelveLinesAndWaitsForTheLastOne) {
  // Copies, not pointers: the bubbles count down and leave the list while the scene runs, long
  // before the checks below.
  std::vector<SpeechBubbles> queued;
  long queuedAt = -1, councilEnd = -1;
  std::size_t countAtEnd = 0;
  String lastShowing;
  const long start = FrameCount();
  onCall = [&](const String& name) {
    if (name != "FlipScreen") return;
    // Taken on the first flip with all twelve listed. Counting from zero, the 307th pass gives
    // 306.
    if (queuedAt < 0 && SpeechBubbles_list.Count() == 12) {
      queuedAt = FrameCount() - start;
      for (SpeechBubbles* b : SpeechBubbles_list) queued.push_back(*b);
    }
    // Waits for queuedAt because the list is also empty during the fades, which would pass for the
    // end of the talk.
    if (queuedAt >= 0 && councilEnd < 0 && SpeechBubbles_list.Count() <= 1) {
      councilEnd = FrameCount() - start;
      countAtEnd = std::size_t(SpeechBubbles_list.Count());
      if (countAtEnd == 1) lastShowing = SpeechBubbles_list.First()->txt1;
    }
  };
  ClearDrawTrace();
  DraskanDialogue();
  // The hook refers to this test's locals, so it is dropped once the scene returns.
  onCall = nullptr;
  ASSERT_EQ(queued.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(queued[i].txt1, kCouncil[i].text);
    EXPECT_EQ(queued[i].txt2, "");
    EXPECT_EQ(queued[i].Lines, 1);
    EXPECT_EQ(queued[i].x, kCouncil[i].x);
    EXPECT_EQ(queued[i].y, kCouncil[i].y);
    EXPECT_EQ(queued[i].DelayBeforeDisplay, kCouncil[i].delay);
    EXPECT_EQ(queued[i].who, kCouncil[i].who);
  }
  // Five fades of 51 passes, then the council room's 52nd pass queues the bubbles.
  EXPECT_EQ(queuedAt, 5 * 51 + 52 - 1);
  // The eleventh line has delay 1200 and goes 239 calls later, on call 1439; the twelfth shows
  // from 1350 to 1589. One bubble is therefore left, and it is on show.
  EXPECT_EQ(countAtEnd, 1u);
  EXPECT_EQ(lastShowing, "<SIGH> Yes..yes...");
  ExpectBackInRoom66();

  // With five fades of 51 passes, frame 60 lies in the second (51 to 101), 160 in the fourth (153
  // to 203) and 300 in the council room, before the bubbles are queued at 306.
  const auto frames = roomkit::Frames();
  // The page with its prompt, the caption, the council room at 83's place.
  EXPECT_EQ(ImagesOf(frames[60], DraskanComic2).size(), 1u);
  EXPECT_EQ(roomkit::TextOnRow(frames[60], FontGFXwhite, 37 * 20), "Press enter to continue");
  EXPECT_EQ(roomkit::TextOnRow(frames[160], FontGFXwhite, 15 * 20), "moments ago ...");
  const auto reptiles = ImagesOf(frames[300], DraskansGFX);
  ASSERT_EQ(reptiles.size(), 2u);
  EXPECT_EQ(reptiles[0].x, 400);
  EXPECT_EQ(reptiles[1].x, 650);
}

// The council fades while the first reptile walks off left; room 66 then fades in
// with the list cleared.
TEST_F(CouncilTest, TheFirstReptileWalksOffAsTheCouncilFades) {
  std::vector<double> walker;
  std::vector<Int> screens;
  ClearDrawTrace();
  DraskanDialogue();
  const auto frames = roomkit::Frames();
  // Zero stands for "not found", which the ASSERT below turns into a failure.
  std::size_t firstWalk = 0;
  for (std::size_t f = 0; f < frames.size() && firstWalk == 0; ++f)
    for (const DrawCall& c : ImagesOf(frames[f], DraskansGFX))
      if (c.frame >= 11 && c.frame <= 17) firstWalk = f;
  ASSERT_GT(firstWalk, 0u);
  // Three pixels to the left per pass, from 400 on the first to 250 on the 51st, while the second
  // reptile keeps frame 35.
  for (std::size_t p = 0; p < 51; ++p) {
    const auto r = ImagesOf(frames[firstWalk + p], DraskansGFX);
    ASSERT_EQ(r.size(), 2u) << p;
    EXPECT_EQ(r[0].x, 400.0 - 3.0 * double(p));
    EXPECT_EQ(r[1].frame, 35);
  }
  EXPECT_TRUE(ImagesOf(frames[firstWalk + 51], DraskansGFX).empty());
  EXPECT_EQ(ImagesOf(frames[firstWalk + 51], Screen66).size(), 1u);
}

// Bubbles queued in room 66 just before wait through the fades and then count
// towards the council's total.
TEST_F(CouncilTest, ABubbleFromTheRoomShowsOverTheCouncilAndStillEnds) {
  // If this bubble outlived the scene, ExpectBackInRoom66 would count two instead of one.
  AddDelayedDialogBubble(1, 1, 1, "from the room", "", 0, 0);
  DraskanDialogue();
  ExpectBackInRoom66();
}

TEST_F(CouncilTest, ACloseRequestEndsTheCouncilsWait) {
  // Twelve are listed from the queuing until the first bubble goes, so the request comes on the
  // very flip that first sees them all.
  onCall = [](const String& name) {
    if (name == "FlipScreen" && SpeechBubbles_list.Count() == 12) RequestClose();
  };
  const long start = FrameCount();
  DraskanDialogue();
  onCall = nullptr;
  // The bubbles are queued at about pass 306 and the full wait takes some 1439 more, so staying
  // under 600 means it was cut short.
  EXPECT_LT(FrameCount() - start, 600);
  AppTerminate();
}

TEST_F(CouncilTest, Room66CallsTheCouncilPastX330) {
  Screen83RightItemFound = 1;
  Screen66BombCooledOff = 1;
  // The first whole position past 330. The test leaves Xpos alone between the two draws, so the
  // second one checks that the council does not start again from the state it left.
  Xpos = 331;
  calls.clear();
  DrawScreen(66);
  EXPECT_EQ(Called("DraskanDialogue"), 1);
  ExpectBackInRoom66();
  calls.clear();
  DrawScreen(66);
  EXPECT_EQ(Called("DraskanDialogue"), 0) << "once";
}

}  // namespace

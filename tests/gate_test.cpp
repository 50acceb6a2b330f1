// The interaction gate: its strict bounds and held key, opening with and without a
// match, several gates in one frame, the robot casing's gun, and the kneel.
#include <gtest/gtest.h>

#include <vector>

#include "game/frame/gate.h"
#include "game/frame/inventory.h"
#include "game/frame/state.h"
#include "tests/speech_items_kit.h"

namespace {

class GateTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    FillNameTablesAndSequences();
    kit::LoadSound("S_Blip");
    ItemsCarried_list.Clear();
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    Particles2_list.Clear();
    ItemSelected = 0;
    ItemCarried = 0;
    Examining = 0;
    ALoop = 0;
    KnealDelay = 0;
    OverrideFrame = 0;
    WhoPlays = 0;
    Retning = 0;
    OnlyFireMgsOnceEachScreen = 0;
    ThisPuzzleIsSolved = 0;
    Xpos = 300;  // centre 375
    Ypos = 260;
    SoundON = 1;
    FlushKeys();
    ClearSoundTrace();
  }
  void TearDown() override {
    FlushKeys();
    ItemsCarried_list.Clear();
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    Particles2_list.Clear();
    HeadlessTest::TearDown();
  }
  static void HoldUse() { KeyPressEvent(usekey); }
  static void Carry(std::vector<Int> kinds, Int selected) {
    ItemsCarried_list.Clear();
    for (Int k : kinds) AddToInventory(k);
    ItemSelected = selected;
  }
  // The texts of the queued bubbles, each as "txt1|txt2".
  static std::vector<String> Remarks() {
    std::vector<String> out;
    for (SpeechBubbles* b : SpeechBubbles_list) out.push_back(b->txt1 + "|" + b->txt2);
    return out;
  }
};

TEST_F(GateTest, ItOpensOnlyWithTheCentreStrictlyInsideAndTheKeyHeld) {
  struct Row {
    Int x1, x2;
    bool held, hitOnly;
    Int examining;
    Int result;
  };
  const Row rows[] = {
      {300, 450, true, false, 0, 1},   {374, 376, true, false, 0, 1},
      {375, 450, true, false, 0, 0},   {300, 375, true, false, 0, 0},   // on a bound
      {450, 300, true, false, 0, 0},   {375, 375, true, false, 0, 0},   // empty stretches
      {300, 450, false, false, 0, 0},  {300, 450, false, true, 0, 0},   // a hit is not enough
      {300, 450, true, false, 12, 0},  {300, 450, true, false, -1, 0},  // a pose is running
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x1 << ".." << r.x2 << " held " << r.held);
    FlushKeys();
    Examining = r.examining;
    if (r.held) HoldUse();
    if (r.hitOnly) {
      HoldUse();
      KeyReleaseEvent(usekey);
    }
    EXPECT_EQ(UseRange(r.x1, r.x2, 0, "S_Blip", 1, 20), r.result);
    if (r.result == 0) {
      EXPECT_EQ(Examining, r.examining) << "a shut gate changes nothing";
    }
  }
}

TEST_F(GateTest, AnOpeningWithoutAMatchStartsThePoseAndKeepsTheKey) {
  Carry({1, 17}, 0);  // the fuse is carried, but the tool is selected
  ItemCarried = 99;
  IdleCounter = 40;
  FrameDelay = 3;
  WorkFrame = 7;
  HoldUse();
  EXPECT_EQ(UseRange(300, 450, 17, "S_Blip", 0, 20), 0);
  EXPECT_EQ(ItemCarried, 1) << "refreshed from the selected slot";
  EXPECT_EQ(Examining, 20);
  EXPECT_EQ(IdleCounter, 0);
  EXPECT_EQ(FrameDelay, 0);
  EXPECT_EQ(WorkFrame, 0);
  EXPECT_TRUE(kit::PlayedSounds().empty());
  EXPECT_TRUE(Remarks().empty()) << "the rooms remark on wrong items themselves";
  EXPECT_EQ(KeyDown(usekey), 1) << "not flushed";
  EXPECT_EQ(UseRange(300, 450, 17, "S_Blip", 0, 20), 0) << "the pose shuts it";
  // Once the pose has ended, the held key opens it again.
  Examining = 0;
  ItemSelected = 1;
  EXPECT_EQ(UseRange(300, 450, 17, "S_Blip", 0, 20), 1);
}

TEST_F(GateTest, AMatchPlaysRemarksUnlessQuietAndFlushesTheKeys) {
  struct Row {
    std::vector<Int> carried;
    Int selected, needed, silent;
    bool remark;
  };
  const Row rows[] = {
      {{1, 17}, 1, 17, 0, true},   // the record player's kind of hotspot
      {{1, 17}, 1, 17, 1, false},  // every other hotspot is quiet
      {{}, 2, 0, 0, true},         // needing nothing matches even with empty hands
      {{1}, 2, 0, 1, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "needs " << r.needed << " silent " << r.silent);
    SpeechBubbles_list.Clear();
    Examining = 0;
    Carry(r.carried, r.selected);
    HoldUse();
    EXPECT_EQ(UseRange(300, 450, r.needed, "S_Blip", r.silent, 0), 1);
    EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_blip"});
    EXPECT_EQ(KeyDown(usekey), 0) << "the key must be pressed again";
    if (r.remark) {
      ASSERT_EQ(Remarks(), std::vector<String>{"AHA...that did something!|"});
      const SpeechBubbles& bubble = *SpeechBubbles_list.First();
      EXPECT_EQ(bubble.x, 23);  // Int(300 / 16 + 5)
      EXPECT_EQ(bubble.y, 10);
      EXPECT_EQ(bubble.Lines, 1);
      EXPECT_EQ(bubble.DelayBeforeDisplay, 5);
      EXPECT_EQ(bubble.who, 0);
    } else {
      EXPECT_TRUE(Remarks().empty());
    }
  }
  // With the sound switched off the hotspot still works, silently.
  SoundON = 0;
  HoldUse();
  EXPECT_EQ(UseRange(300, 450, 0, "S_Blip", 1, 0), 1);
  EXPECT_TRUE(kit::PlayedSounds().empty());
  // An empty inventory leaves ItemCarried as it was.
  ItemsCarried_list.Clear();
  ItemCarried = 13;
  HoldUse();
  EXPECT_EQ(UseRange(300, 450, 13, "S_Blip", 1, 0), 0);
  EXPECT_EQ(ItemCarried, 13);
}

TEST_F(GateTest, TheRemarkStandsBesideTheFigure) {
  struct Row {
    Float xpos;
    Int column;
  };
  const Row rows[] = {{511, 36}, {512, 22}, {0, 5}, {-75, 0}, {949, 49}, {600.5f, 28}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.xpos);
    Examining = 0;
    Xpos = r.xpos;
    HoldUse();
    UseRange(-1000, 2000, 0, "Blank", 1, 20);
    EXPECT_EQ(x, r.column);
  }
}

TEST_F(GateTest, SeveralGatesInOneFrame) {
  Carry({1, 17, 9}, 1);
  // With a pose, the first opening shuts every later gate of the frame.
  HoldUse();
  EXPECT_EQ(UseRange(300, 450, 9, "S_Blip", 1, 20), 0);
  EXPECT_EQ(UseRange(300, 450, 17, "S_Blip", 1, 20), 0);
  EXPECT_EQ(Examining, 20);

  // Without a pose a failed opening leaves the gate open for the next call...
  Examining = 0;
  EXPECT_EQ(UseRange(300, 450, 9, "S_Blip", 1, 0), 0);
  EXPECT_EQ(UseRange(300, 450, 17, "S_Blip", 1, 0), 1);
  // ...and a success releases the key, shutting the rest.
  EXPECT_EQ(UseRange(300, 450, 17, "S_Blip", 1, 0), 0);
  EXPECT_EQ(UseRange(300, 450, 0, "S_Blip", 1, 0), 0);
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_blip"});
}

TEST_F(GateTest, TheCasingsGunSpitsOneBurstAndARemarkPerRoomVisit) {
  for (Int facing : {0, 1}) {
    SCOPED_TRACE(facing);
    WhoPlays = 4;
    Retning = facing;
    Xpos = 400;
    OnlyFireMgsOnceEachScreen = 0;
    SpeechBubbles_list.Clear();
    Particles2_list.Clear();
    Carry({23}, 0);
    HoldUse();
    // Held for a while, even at a hotspot that needs the gun.
    for (int frame = 0; frame < 10; ++frame)
      EXPECT_EQ(UseRange(300, 600, 23, "S_Blip", 0, 20), 0);
    EXPECT_EQ(Examining, 0) << "no pose";
    EXPECT_EQ(KeyDown(usekey), 1) << "no flush";
    EXPECT_TRUE(kit::PlayedSounds().empty());
    ASSERT_EQ(Remarks(), std::vector<String>{"The gun doesn't work.|"});
    const SpeechBubbles& bubble = *SpeechBubbles_list.First();
    EXPECT_EQ(bubble.x, 25);
    EXPECT_GE(bubble.y, 8);
    EXPECT_LE(bubble.y, 12);
    EXPECT_EQ(bubble.DelayBeforeDisplay, 5);
    EXPECT_EQ(tempi, 17);
    // About half of the 16 tries leave a white spark on the side it faces.
    EXPECT_GT(Particles2_list.Count(), 0);
    EXPECT_LE(Particles2_list.Count(), 16);
    for (Particles2* p : Particles2_list) {
      EXPECT_EQ(p->r + p->g + p->b, 3 * 255);
      const Float low = facing == 0 ? 574 : 408, high = facing == 0 ? 578 : 412;
      EXPECT_GE(p->x, low);
      EXPECT_LE(p->x, high);
      EXPECT_GE(p->y, 410);
      EXPECT_LE(p->y, 414);
    }
    // The next room entered on foot clears the flag: once more.
    OnlyFireMgsOnceEachScreen = 0;
    UseRange(300, 600, 0, "S_Blip", 0, 20);
    EXPECT_EQ(SpeechBubbles_list.Count(), 2);
  }
  // On foot, or with another item, the gun case does not apply.
  WhoPlays = 0;
  Carry({23}, 0);
  EXPECT_EQ(UseRange(300, 600, 23, "S_Blip", 1, 20), 1);
}

TEST_F(GateTest, AKneelingUseKneelsWhetherItWorksOrNot) {
  // Success: no remark even when not quiet.
  HoldUse();
  KnealPatch = 1;
  EXPECT_EQ(UseRangeKneal(300, 450, 0, "S_Blip", 0, 20), 1);
  EXPECT_EQ(ALoop, 25);
  EXPECT_EQ(ThisPuzzleIsSolved, 1);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(KnealPatch, 0);
  EXPECT_EQ(KeyDown(usekey), 0);
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_blip"});
  EXPECT_TRUE(Remarks().empty());

  // Shut while the kneel runs.
  HoldUse();
  EXPECT_EQ(UseRangeKneal(300, 450, 0, "S_Blip", 0, 20), 0);
  EXPECT_EQ(KnealPatch, 0);

  // Failure: the remark unless quiet, the kneel all the same.
  ALoop = 0;
  ThisPuzzleIsSolved = 0;
  Carry({1}, 0);
  EXPECT_EQ(UseRangeKneal(300, 450, 13, "S_Blip", 0, 20), 0);
  EXPECT_EQ(ALoop, 25);
  EXPECT_EQ(KnealPatch, 1);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(ThisPuzzleIsSolved, 0);
  EXPECT_EQ(KeyDown(usekey), 1);
  EXPECT_TRUE(kit::PlayedSounds().empty());
  ASSERT_EQ(Remarks(), std::vector<String>{"Hmm, Nothing|is happening."});
  EXPECT_EQ(SpeechBubbles_list.First()->Lines, 2);
  ALoop = 0;
  SpeechBubbles_list.Clear();
  EXPECT_EQ(UseRangeKneal(300, 450, 13, "S_Blip", 1, 20), 0);
  EXPECT_TRUE(Remarks().empty());

  // The bounds are strict here too, and there is no gun case.
  ALoop = 0;
  EXPECT_EQ(UseRangeKneal(375, 450, 0, "S_Blip", 1, 20), 0);
  EXPECT_EQ(ALoop, 0);
}

TEST_F(GateTest, TheKneelShowsEachStepForFiveFramesBothWays) {
  for (Int facing : {0, 1}) {
    SCOPED_TRACE(facing);
    Retning = facing;
    ALoop = 25;
    KnealDelay = 0;
    const auto& sequence = facing == 0 ? KnealRightFrameSequence : KnealLeftFrameSequence;
    std::vector<Int> shown, want;
    for (int call = 1; call <= 125; ++call) {
      GetKnealFrame();
      shown.push_back(OverrideFrame);
      want.push_back(call == 125 ? 0 : sequence[std::size_t((call - 1) / 5)]);
    }
    EXPECT_EQ(shown, want);
    EXPECT_EQ(ALoop, 0);
    for (Int f : shown) {
      if (f != 0) {
        EXPECT_EQ(f >= 45, facing == 1) << "never a frame facing the other way";
      }
    }
  }
  EXPECT_EQ(KnealLeftFrameSequence[7], 45);

  // A kneel count beyond the sequence (from a damaged file) shows no frame until it
  // is back inside.
  Retning = 0;
  ALoop = 27;
  KnealDelay = 0;
  std::vector<Int> shown;
  for (int call = 0; call < 15; ++call) {
    GetKnealFrame();
    shown.push_back(OverrideFrame);
  }
  EXPECT_EQ(shown, (std::vector<Int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 40, 40, 40, 40, 40}));
}

}  // namespace

// The short talks of the worlds: what each queues from its block, the locks it sets
// and everything else it leaves alone, and how long a room that waits for it waits,
// run as the frame loop runs it.
#include "game/scenes/short_conversations.h"

#include <map>

#include "game/frame/bubbles.h"
#include "game/frame/datatable.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/scenes/scene.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"

namespace {

struct TalkCase {
  const char* name;
  Int (*start)();
  DataBlock block;
  int count;
  Int lastDelay;
  const char* firstText;
  const char* lastText;
  bool locksMovement;  // sets DisableMovement
  bool locksDialog;    // sets DialogInProgress
  bool facesRight;     // turns the hero to face right
};

const TalkCase kTalks[] = {
    {"AuvrelitesConversation0", AuvrelitesConversation0, DataBlock::AuvrelitesConversation0Data,
     9, 898, "Space Station Halcyne?", "You too.", true, true, false},
    {"AuvrelitesConversation1", AuvrelitesConversation1, DataBlock::AuvrelitesConversation1Data,
     17, 1780, "Auvrelite representative speaking", "the marching steel coming your way!", true,
     true, false},
    {"AuvrelitesConversation2", AuvrelitesConversation2, DataBlock::AuvrelitesConversation2Data,
     6, 590, "Proof enough for you?", "Y-yes, yes..right away...", true, true, false},
    {"PelkaSavedConversation", PelkaSavedConversation, DataBlock::PelkaSavedConversationData, 6,
     420, "Well, that took you long", "I'm going back to the Ombrel", true, true, false},
    {"MetraxLeaderConversation", MetraxLeaderConversation,
     DataBlock::MetraxLeaderConversationData, 4, 310, "Ahh, Ostrel...we meet again.",
     "In a few moments you will be caught", true, true, true},
    {"PelkaSavedFromQuassids", PelkaSavedFromQuassids, DataBlock::PelkaSavedFromQuassidsData, 22,
     2100, "Finally, I was sure that everything", "Hah, we're safe then, let's go...", false,
     false, false},
    {"LondonTobbleConversation1", LondonTobbleConversation1,
     DataBlock::LondonTobbleConversation1Data, 7, 760, "What a strange, slimy device.",
     "Better see if I", false, true, false},
};

// Every saved scalar, by name, as a number.
std::map<String, double> SavedScalars() {
  std::map<String, double> out;
  for (int i = 0; i < kSavedScalarCount; ++i) {
    const SavedScalar& v = kSavedScalars[i];
    switch (v.kind) {
      case ScalarKind::Byte: out[v.name] = *static_cast<Byte*>(v.ptr); break;
      case ScalarKind::Int: out[v.name] = *static_cast<Int*>(v.ptr); break;
      case ScalarKind::Float: out[v.name] = *static_cast<Float*>(v.ptr); break;
    }
  }
  return out;
}

std::vector<Int> CarriedKinds() {
  std::vector<Int> out;
  for (const ItemsCarried* c : ItemsCarried_list) out.push_back(c->whichtype);
  return out;
}

// The records of a block up to its terminator.
std::vector<ConversationRecord> Records(DataBlock block) {
  std::vector<ConversationRecord> out;
  RestoreData(block);
  for (;;) {
    const ConversationRecord r = ReadConversationRecord();
    if (String(r.txt1) == "#") break;
    out.push_back(r);
  }
  return out;
}

class ShortConversationsTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
    Sound::List.Clear();
    bubbleSound = shiptest::LoadSilentSound(SandboxHome(), "S_Bubble");
  }

  // Frames as the frame loop runs them while a room waits on a talk: the room's
  // branch first (it starts the talk on the first frame and from then on looks at the
  // bubble list), the bubble layer and the film-strip marker later, then the flip.
  // Answers how many frames it took, the one that starts the talk and the one on
  // which the room finds at most `left` bubbles included. `during` runs at the room's
  // place on every frame with the frame's index.
  int FramesUntilTheRoomGoesOn(const TalkCase& talk, Int left,
                               const std::function<void(int)>& during = {}) {
    for (int frame = 0;; ++frame) {
      Cls();
      if (frame == 0) {
        talk.start();
      } else if (BubblesAtMost(left)) {
        return frame + 1;
      }
      if (during) during(frame);
      ShowDialogBubbles();
      if (DisableMovement == 1) ShowCinematic();
      FlipScreen();
      if (frame > 5000) {
        ADD_FAILURE() << "the room waits for good";
        return -1;
      }
    }
  }

  String bubbleSound;
};

TEST_F(ShortConversationsTest, EachTalkQueuesItsWholeBlockInOneGoAndPlaysNothing) {
  for (const TalkCase& talk : kTalks) {
    SCOPED_TRACE(talk.name);
    SpeechBubbles_list.Clear();
    SpeechLog_list.Clear();
    ClearSoundTrace();
    const long frames = FrameCount();
    talk.start();
    EXPECT_EQ(FrameCount(), frames) << "it returns in the frame it was called";
    EXPECT_TRUE(SoundTrace().empty());

    const std::vector<ConversationRecord> records = Records(talk.block);
    ASSERT_EQ(int(records.size()), talk.count);
    ASSERT_EQ(SpeechBubbles_list.Count(), talk.count);
    int logged = 0;
    int i = 0;
    for (const SpeechBubbles* b : SpeechBubbles_list) {
      SCOPED_TRACE(i);
      const ConversationRecord& r = records[std::size_t(i++)];
      EXPECT_EQ(b->x, r.x);
      EXPECT_EQ(b->y, r.y);
      EXPECT_EQ(b->Lines, r.lines);
      EXPECT_EQ(b->txt1, r.txt1);
      EXPECT_EQ(b->txt2, r.txt2);
      EXPECT_EQ(b->DelayBeforeDisplay, r.delay);
      EXPECT_EQ(Int(b->who), r.who);
      EXPECT_EQ(b->Time, 240);
      logged += 1 + (String(r.txt2).size() > 2 ? 1 : 0);
    }
    EXPECT_EQ(SpeechBubbles_list.First()->txt1, talk.firstText);
    EXPECT_EQ(SpeechBubbles_list.Last()->txt1, talk.lastText);
    EXPECT_EQ(SpeechBubbles_list.Last()->DelayBeforeDisplay, talk.lastDelay)
        << "the last record starts last";
    EXPECT_EQ(SpeechLog_list.Count(), logged) << "every line is in the speech log at once";
  }
}

TEST_F(ShortConversationsTest, EachSetsItsLocksAndLeavesEverythingElseAlone) {
  for (const TalkCase& talk : kTalks) {
    for (Byte before : {Byte(0), Byte(1)}) {
      SCOPED_TRACE(talk.name);
      SCOPED_TRACE(int(before));
      SetAndResetNeededVars();
      DisableMovement = before;
      DialogInProgress = before;
      Retning = 1;
      // The monitor's last call is made with the cyborg's head selected: it stays.
      AddToInventory(3);
      AddItemToScreen(300, 526, 5, Screen, 0, 1);
      AddEnemies(475, 250, 1, 11, 0);
      const std::vector<Int> carried = CarriedKinds();
      const int lying = Items_list.Count();
      std::map<String, double> want = SavedScalars();
      if (talk.locksMovement) want["DisableMovement"] = 1;
      if (talk.locksDialog) want["DialogInProgress"] = 1;
      if (talk.facesRight) want["Retning"] = 0;

      talk.start();
      std::map<String, double> got = SavedScalars();
      // The scratch `a` takes each bubble's log id.
      want.erase("a");
      got.erase("a");
      EXPECT_EQ(got, want);
      EXPECT_EQ(CarriedKinds(), carried);
      EXPECT_EQ(carried.back(), 3);
      EXPECT_EQ(Items_list.Count(), lying);
      EXPECT_EQ(Enemies_list.Count(), 1);
    }
  }
}

TEST_F(ShortConversationsTest, ACallQueuesTheBlockAnewEveryTime) {
  for (const TalkCase& talk : kTalks) {
    SCOPED_TRACE(talk.name);
    SpeechBubbles_list.Clear();
    talk.start();
    talk.start();
    ASSERT_EQ(SpeechBubbles_list.Count(), 2 * talk.count);
    EXPECT_EQ(SpeechBubbles_list.At(talk.count)->txt1, talk.firstText);
    EXPECT_EQ(SpeechBubbles_list.Last()->txt1, talk.lastText);
  }
}

TEST_F(ShortConversationsTest, ARoomWaitingForTheEmptyListGoesOnTwoHundredAndFortyFramesAfterTheLastStart) {
  for (const TalkCase& talk : kTalks) {
    for (Int sound : {1, 0}) {
      SCOPED_TRACE(talk.name);
      SCOPED_TRACE(sound);
      SetAndResetNeededVars();
      NewFade = 1.0f;
      SoundON = sound;
      ClearSoundTrace();
      // The rooms that start the unlocked talks lock movement themselves.
      DisableMovement = 1;
      int lastBubbleLeft = -1;
      const int frames = FramesUntilTheRoomGoesOn(talk, 0, [&](int frame) {
        if (SpeechBubbles_list.Count() == 1 && lastBubbleLeft < 0) lastBubbleLeft = frame;
      });
      EXPECT_EQ(frames, talk.lastDelay + 240);
      EXPECT_EQ(SpeechBubbles_list.Count(), 0);
      EXPECT_GE(lastBubbleLeft, 0);
      EXPECT_LT(lastBubbleLeft, frames - 1) << "the list empties one bubble at a time";
      EXPECT_EQ(shiptest::PlaysOf(bubbleSound), sound == 1 ? talk.count : 0)
          << "each bubble pops up once, with the sound switch";
    }
  }
}

TEST_F(ShortConversationsTest, WhileTheRoomWaitsTheFrameLoopDrawsTheFilmStripMarker) {
  const TalkCase& leader = kTalks[4];
  ASSERT_STREQ(leader.name, "MetraxLeaderConversation");
  ClearDrawTrace();
  const int frames = FramesUntilTheRoomGoesOn(leader, 0);
  // The room gives the player back on the frame it finds the list empty.
  DisableMovement = 0;
  DialogInProgress = 0;
  const auto drawn = roomkit::Frames();
  ASSERT_EQ(int(drawn.size()), frames);
  for (int i = 0; i + 1 < frames; ++i)
    ASSERT_EQ(roomkit::ImagesOf(drawn[std::size_t(i)], CinematicGFX).size(), 1u) << i;
}

TEST_F(ShortConversationsTest, BubblesQueuedBeforeOrDuringTheTalkCountForTheWait) {
  const TalkCase& leader = kTalks[4];
  // A remark from another hotspot at frame 500, shown 600 frames later, holds the
  // room until it has run out: 500 + 600 + 240 frames, not 310 + 240.
  int frames = FramesUntilTheRoomGoesOn(leader, 0, [](int frame) {
    if (frame == 500) AddDelayedDialogBubble(10, 10, 1, "A late remark.", "", 600, 0);
  });
  EXPECT_EQ(frames, 500 + 600 + 240);

  // An older bubble that outlives the talk holds it too.
  SpeechBubbles_list.Clear();
  AddDelayedDialogBubble(10, 10, 1, "An older remark.", "", 1000, 0);
  frames = FramesUntilTheRoomGoesOn(leader, 0);
  EXPECT_EQ(frames, 1000 + 240);
}

TEST_F(ShortConversationsTest, RoomSeventyOneGoesOnWithOneBubbleLeftFortyFramesBeforeItShows) {
  const TalkCase& computer = kTalks[6];
  ASSERT_STREQ(computer.name, "LondonTobbleConversation1");
  // What the room queues and locks just before the call.
  AddDelayedDialogBubble(20, 4, 1, "Aha, electronics?", "", 1, 1);
  AddDelayedDialogBubble(21, 6, 1, "R Tape loading error, 0:1", "", 60, 6);
  DisableMovement = 1;
  const int frames = FramesUntilTheRoomGoesOn(computer, 1);
  // The block's second last bubble starts at 480 and runs out at frame 480 + 239.
  EXPECT_EQ(frames, 480 + 240);
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  SpeechBubbles* last = SpeechBubbles_list.First();
  EXPECT_EQ(last->txt1, "Better see if I");

  // The room's own frame goes on; the companion's line shows 40 frames later.
  int shownAfter = 0;
  for (; last->DelayBeforeDisplay > 0; ++shownAfter) {
    ShowDialogBubbles();
    FlipScreen();
  }
  // The release frame's own bubble layer, then 40 frames more.
  EXPECT_EQ(shownAfter, 1 + 40);
  EXPECT_EQ(last->Time, 239) << "and drawn in that same call";
}

}  // namespace

// The space station's rooms 20 to 30, headless: every hotspot with what it says,
// sets, plays, lays and takes; the slime and the stun gun; the crawling trail; the
// enemy rows and their push-backs; the council's calls, the gold's beam-in, the air
// unit and the gold counter; the visitor; the ducts between rooms 24 and 28; the
// autoguard's beam, the cricket ball and the shoe; the fuse box and the crewman; the
// wall laser; the solar stacks' frying; and the faints of rooms 21, 25, 29 and 30.
#include "game/rooms/station.h"

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/world_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;
using roomkit::Line;
using roomkit::Said;

// The sounds of these rooms; the monitor's hiss and the laser's hum are left out
// (they sound on every frame of their rooms) except where a test loads them.
const char* const kStationSounds[] = {
    "Blank",      "whirlspanner", "stungun", "21splash", "11Console", "S_Bubble",
    "Teleporter", "24GoldAppear", "fan",     "11Throw",  "25ballhit", "25smack",
    "26Power",    "S_Clank",      "S_Lever", "frycocoons", "S_fuse"};

// Looks the kind up among the carried items and says nothing about which one is selected. The
// cases that put a carried item beside another selected one need that difference, such as the
// wires with the tool in hand.
bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

// Both the kind and the room must match, since an item can land in a room other than the one where
// it was set free: mending the panel in room 20 lays kind 13 in room 23. The first match is
// returned, or nullptr when there is none, and the pointer still belongs to Items_list.
const items* ItemOf(Int kind, Int room) {
  for (items* i : Items_list)
    if (i->whichtype == kind && i->screen == room) return i;
  return nullptr;
}

// The bubbles without their delays, for lists that frames of play have counted down.
std::vector<Line> Undelayed(std::vector<Line> lines) {
  // The lines come in by value, so zeroing the delays here leaves the caller's list alone. The
  // expected lists must go through the same function, or their written delays would differ from
  // these zeros.
  for (Line& l : lines) l.delay = 0;
  return lines;
}
// Meant for checks made after Play has run, when the delays of the waiting bubbles have already
// counted down by a number of frames the check does not care about.
std::vector<Line> SaidUndelayed() { return Undelayed(Said()); }

// Copies the texts in the list's own order, so a comparison with a whole vector checks the order
// of the messages as well as their words.
std::vector<String> PanelMessages() {
  std::vector<String> out;
  for (Messages* m : Messages_list) out.push_back(m->txt);
  return out;
}

// Gives each test a freshly reset game in which the once-only remarks count as said and the sound
// record is empty. A test that wants a remark sets its flag back itself. Tests that loop over
// cases repeat the reset followed by Quiet for each case, because SetUp runs once per test and not
// once per case.
class StationTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal assertion in a called function leaves that function alone, so SetUp has to look for
    // the failure itself. Without this it would go on to load sounds and reset the game on a
    // broken base.
    if (HasFatalFailure()) return;
    for (const char* name : kStationSounds) {
      kit::LoadSound(name);
      if (HasFatalFailure()) return;
    }
    // The reset comes before Quiet because it arms the once-only remarks again. The seated
    // crewman's test relies on that: it resets without Quiet and hears his two lines a second
    // time. In the opposite order the remarks would leak into the cases.
    SetAndResetNeededVars();
    Quiet();
    NewFade = 1.0f;
    SoundON = 1;
    MusicONOFF = 0;
    Ypos = 260;
    FlushKeys();
    // Reading the record also empties it, so this call throws away whatever was played during the
    // setup. Tests use the same bare call in their middle to start listening from that point.
    kit::PlayedSounds();
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }

  // The once-only remarks said, so that a case hears only its own.
  static void Quiet() {
    // This flag runs the other way round from those below: 1 means the slime remark is still to
    // come and 0 that it has been made. Setting it to 1 like the others would bring the remark
    // back.
    Room21Message = 0;
    CircuitboardMsg = 1;
    Room25Msg1 = 1;
    Room26DazedMsg = 1;
    Room27Msg = 1;
    Room29Msg = 1;
    // Room 25 keeps its laser hum to one playing with this flag, whatever room its name suggests.
    // With 1 the hum counts as played; the hum's own test sets it back to 0.
    Screen71ScanSoundOnlyOnce = 1;
  }

  // One press of the use key in a frame of play.
  void PressUse(Int room) {
    // The key is held for exactly one frame and then released, so that later frames do not see a
    // second press. That frame already runs the room once, which is why several callers start
    // their frame count at 1 and not at 0.
    HoldUse();
    Play(room);
    ReleaseAllKeys();
  }
};

// ---- Every hotspot, by its data ----

using HotspotCase = roomkit::HotspotPress;

// The table behind the hotspot test. The last kind in a case's carried list is the selected one:
// {1, 19} mends the panel because the wires are in hand, while {19, 1} holds the tool and gets the
// remark about broken wires. The sounds are compared in lower case, and the closing lambda checks
// the state the press leaves behind.
std::vector<HotspotCase> HotspotCases() {
  auto none = [] {};
  auto yes = [] { return true; };
  const Line brokenPanel{18, 8, 2, "Hang on, this open panel?", "The wires are broken...", 60, 0};
  const Line slimeReplyStart{13, 3, 2, "I might be able to use something to get past here", "", 30, 0};
  // Builds the slime's answer from the shared start by replacing the second text. The name is put
  // in literally, so an empty hand, passed as a single space, gives three spaces between "the" and
  // "doesn't".
  auto slimeReply = [slimeReplyStart](const char* name) {
    Line l = slimeReplyStart;
    l.txt2 = String("...but not the ") + name + " doesn't work.";
    return l;
  };
  return {
      // Room 20: the open panel.
      {"room 20: the wires mend the panel and shake the tape loose", 20, none, 100, {1, 19},
       {{18, 8, 2, "Ahh, that worked.", "That fixed the panel.", 60, 0},
        {20, 11, 1, "Perhaps that fixed the Air Supply", "", 90, 0}},
       {"whirlspanner"}, 35,
       [] {
         // The press happens in room 20 but the tape must appear in room 23, able to be picked up
         // and bobbing. The pointer is tested before its fields are read, so a missing tape fails
         // the case instead of crashing the run.
         const items* tape = ItemOf(13, 23);
         return Room20WireFix == 1 && !Carries(19) && tape && tape->x == 860 && tape->y == 510 &&
                tape->Bouncing == 1 && tape->DenyPickup == 0 &&
                PanelMessages().front() == "Used the Wires.";
       }},
      {"room 20: the wires carried but the tool selected", 20, none, 100, {19, 1}, {brokenPanel},
       {"whirlspanner"}, 35, [] { return Room20WireFix == 0 && Carries(19); }},
      {"room 20: an empty hand at the panel", 20, none, 100, {}, {brokenPanel}, {"whirlspanner"},
       35, [] { return Room20WireFix == 0; }},
      {"room 20: the mended panel answers nothing", 20, [] { Room20WireFix = 1; }, 100, {19}, {},
       {}, 0, [] { return Carries(19); }},
      {"room 20: left of the panel", 20, none, 25, {19}, {}, {}, 0,
       [] { return Room20WireFix == 0; }},
      // Room 21: the stun gun and the slime.
      {"room 21: the gun fired to the left", 21, [] { Retning = 1; }, 500, {12}, {},
       {"blank", "stungun"}, 0,
       [] { return GunFiring == 100 && OverrideFrame == 31 && Carries(12); }},
      {"room 21: the gun fired to the right", 21, [] { Retning = 0; }, 500, {12},
       {{30, 6, 2, "No, if I shoot that way", "I could hit an innocent.", 5, 0}}, {"blank"}, 0,
       [] { return GunFiring == 60 && OverrideFrame == 30 && Carries(12); }},
      {"room 21: a press during a shot", 21,
       [] {
         // A shot is put 40 frames before its end with the key pressed again. The counter must go
         // on to 39; a press that started a new shot would leave it at 100.
         Retning = 1;
         GunFiring = 40;
         OverrideFrame = 31;
       },
       500, {12}, {}, {"blank"}, 0, [] { return GunFiring == 39 && OverrideFrame == 31; }},
      {"room 21: the gun at the west end does nothing", 21, [] { Retning = 1; }, 225, {12}, {}, {},
       0, [] { return GunFiring == 0 && OverrideFrame == 0; }},
      {"room 21: another item at the slime", 21, none, 500, {1}, {slimeReply("Whirlspanner")},
       {"blank"}, 0, yes},
      {"room 21: an empty hand at the slime", 21, none, 500, {}, {slimeReply(" ")}, {"blank"}, 0,
       yes},
      {"room 21: with the slime gone another item says nothing", 21, [] { Room21Meanie = 0; },
       500, {1}, {}, {}, 0, yes},
      // Room 23: the air-supply console.
      {"room 23: the console while the air is broken", 23, none, 800, {},
       {{20, 10, 2, "I need to fix the air supply, but it seems",
         "to be controlled from somewhere else...", 5, 0}},
       {"11console"}, 30, yes},
      {"room 23: the console once the air works", 23, [] { Room20WireFix = 1; }, 800, {},
       {{20, 11, 1, "Already fixed. Good job.", "", 5, 0}}, {"11console"}, 30, yes},
      // Room 24: the monitor.
      {"room 24: after the gold the council is not called again", 24,
       [] {
         MetraxmenReleased = 1;
         GoldDustTeleported = 1;
       },
       100, {3}, {{5, 10, 2, "No, I'd better not.", "I got what I had a use for.", 5, 0}},
       {"blank"}, 35, [] { return DisableMovement == 0; }},
      {"room 24: after the defeat the monitor is dead", 24,
       [] {
         // The same state as the case before plus the defeat, and now the press brings neither
         // remark nor sound. The defeat therefore has to win over the gold, although both flags
         // are set.
         MetraxmenReleased = 1;
         GoldDustTeleported = 1;
         MetraxmenDefeated = 1;
       },
       100, {}, {}, {}, 0, [] { return DisableMovement == 0; }},
      // Room 24: the air-supply unit.
      {"room 24: the gold while the air is broken", 24, none, 760, {18},
       {{20, 5, 2, "It has no effect.", "The air supply unit isn't working.", 5, 0}}, {"blank"},
       35,
       [] {
         // While the air is broken the dust must stay in the hero's hands and the counter at 0.
         // Were the dust used up here, it could no longer be put into the working unit later.
         return Carries(18) && Room24GoldCounter == 0 &&
                PanelMessages().front() == "You tried to use the gold dust.";
       }},
      {"room 24: the gold into the working air unit", 24, [] { Room20WireFix = 1; }, 760, {18},
       {{20, 5, 2, "Hah, just what I expected to happen.", "The gold was sucked into the air unit.",
         5, 0},
        {23, 8, 2, "If there's something Metraxmen ", "don't like then it's gold.", 30, 0}},
       {"blank", "fan"}, 35,
       [] {
         // After the frame of the press the counter stands at 2. The gold test counts on from this
         // value: 149 frames later it reaches 151 and the gold is in the air.
         return !Carries(18) && Room24GoldCounter == 2 && DisableMovement == 1 &&
                PanelMessages() == std::vector<String>{"You used all the gold dust.",
                                                       "Used the Gold Dust."};
       }},
      {"room 24: the air unit, broken", 24, none, 760, {1},
       {{20, 5, 2, "It's an air supply unit.", "...doesn't seem to work though.", 5, 0},
        {23, 8, 1, "Perhaps it can be fixed?", "", 30, 0}},
       {"blank"}, 35,
       [] { return PanelMessages().front() == "You examined the air supply unit."; }},
      {"room 24: the air unit, working", 24, [] { Room20WireFix = 1; }, 760, {},
       {{20, 5, 2, "Aha, the air flow is working now", "It's sucking in air.", 5, 0},
        {23, 8, 1, "Perhaps that could be useful?", "", 30, 0}},
       {"blank"}, 35,
       [] { return PanelMessages().front() == "You examined the air supply unit."; }},
      {"room 24: the air unit with the gold in the air", 24,
       [] {
         // A counter of 700 lies well past 300, where the cyborgs fall, so the frame played by
         // this case cannot set off the defeat and its cutscenes.
         Room20WireFix = 1;
         GoldReleasedIntoAircon = 1;
         Room24GoldCounter = 700;
       },
       760, {}, {}, {"blank"}, 35,
       [] { return PanelMessages().front() == "You examined the air supply unit."; }},
      // Room 25: the button and the throw.
      {"room 25: the button before the ball has moved the beam", 25, none, 300, {21}, {}, {}, 0,
       [] { return Room25Autoguard == 1 && Carries(21); }},
      {"room 25: the shoe on the button", 25, [] { CricketballActive = 4; }, 300, {21},
       {{17, 6, 2, "Aha, clever - placing the shoe there keeps",
         "the button pressed and the laser disabled.", 10, 0}},
       {"blank", "s_bubble"}, 35,
       [] {
         // Unlike the tape and the fuse, the shoe is laid down without a bob and with pickup
         // denied. It has to stay on the button, since taking it away again would contradict the
         // switched-off defence.
         const items* shoe = ItemOf(21, 25);
         return Room25Autoguard == 0 && !Carries(21) && shoe && shoe->x == 378 &&
                shoe->y == 344 && shoe->DenyPickup == 1 && shoe->Bouncing == 0;
       }},
      {"room 25: the button with something else", 25, [] { CricketballActive = 4; }, 300, {14},
       {{17, 6, 2, "Hmm, this button seems to control the laser.",
         "Perhaps if I placed something heavy on it?", 10, 0}},
       {"blank"}, 35, [] { return Screen25ShoeMsg == 1 && Room25Autoguard == 1; }},
      {"room 25: the button a second time", 25,
       [] {
         // The hint about something heavy has been given already, so a second press still plays
         // its sound but adds no bubble.
         CricketballActive = 4;
         Screen25ShoeMsg = 1;
       },
       300, {}, {}, {"blank"}, 35, yes},
      {"room 25: the ball thrown to the right", 25, [] { Retning = 0; }, 600, {14},
       {{30, 3, 2, "No, silly - why would", "I throw it that way?", 5, 0}}, {"blank"}, 0,
       [] {
         // GunFiring counts the throws of room 25 as well as the shots of room 21, and the pose
         // tells them apart: 30 and 31 for a shot to the right and to the left, 32 for the refused
         // throw, 36 for the real one.
         return GunFiring == 29 && OverrideFrame == 32 && Carries(14) && CricketballActive == 0;
       }},
      {"room 25: the ball thrown to the left winds up", 25, [] { Retning = 1; }, 600, {14},
       {{13, 7, 2, "Hmm, let's see what happens", "if I do this...", 5, 0}},
       {"blank", "11throw"}, 0,
       [] {
         // During the wind-up the ball is still carried. It leaves the inventory at the launch, on
         // the 20th frame counted from the press, so a check for it right after the press must
         // still find it.
         return GunFiring == 49 && OverrideFrame == 36 && DisableMovement == 1 && Carries(14);
       }},
      // Room 26: the fuse box.
      {"room 26: the fuse box opened", 26, none, 600, {1},
       {{30, 6, 2, "Hmm, the fuse box opened", "and there's a fuse in there.", 5, 0}}, {"blank"},
       35, [] { return FuseboxRoom26 == 1 && !ItemOf(17, 26); }},
      {"room 26: the fuse taken out", 26, [] { FuseboxRoom26 = 1; }, 600, {1},
       {{28, 10, 2, "That fuse may be of use somewhere", "...but now there are no lights!", 5, 0},
        {22, 18, 1, "Huh?", "", 20, 9}},
       {"blank", "26power"}, 35,
       [] {
         // Opening the box and taking the fuse are two separate presses, told apart by
         // FuseboxRoom26: 0 is closed, 1 open with the fuse in it, 2 empty and dark. The fuse is
         // laid on the second press.
         const items* fuse = ItemOf(17, 26);
         return FuseboxRoom26 == 2 && fuse && fuse->x == 760 && fuse->y == 510 &&
                fuse->Bouncing == 1 && fuse->DenyPickup == 0;
       }},
      {"room 26: the empty fuse box", 26, [] { FuseboxRoom26 = 2; }, 600, {1},
       {{26, 6, 1, "I've done all I can do here.", "", 5, 0}}, {"blank"}, 35,
       [] { return FuseboxRoom26 == 2; }},
      {"room 26: the fuse box without the tool", 26, none, 600, {17}, {}, {}, 35,
       [] { return FuseboxRoom26 == 0; }},
      // Room 30: the fuse slot and the lever.
      {"room 30: the fuse into the slot", 30, none, 300, {17},
       {{15, 6, 2, "Yes, that seems like a perfect", "fit for the fuse...", 5, 0}},
       {"blank", "s_clank"}, 35,
       [] {
         return FuseRoom30value == 1 && !Carries(17) &&
                PanelMessages() == std::vector<String>{"Used the Fuse.", "You used the Fuse"};
       }},
      {"room 30: the empty slot without the fuse", 30, none, 300, {1}, {}, {}, 35,
       [] { return FuseRoom30value == 0; }},
      {"room 30: the lever pulled with anything", 30, [] { FuseRoom30value = 1; }, 300, {1},
       {{17, 9, 1, "Great, now we have power.", " ", 120, 0}},
       {"blank", "s_lever", "frycocoons"}, 35,
       [] { return FuseRoom30value == 2 && FriedCocoons == 179 && DisableMovement == 1; }},
      {"room 30: the pulled lever does nothing more", 30,
       [] {
         // FriedCocoons is -1 once the frying is over. The case checks that another pull leaves it
         // there instead of starting a new countdown.
         FuseRoom30value = 2;
         FriedCocoons = -1;
       },
       300, {}, {}, {}, 35, [] { return FuseRoom30value == 2 && FriedCocoons == -1; }},
  };
}

// Runs the table with a full reset before each row, so a row cannot depend on the one before it.
// None of the presses may end the game either, which the last check guards.
TEST_F(StationTest, EveryHotspotSaysSetsAndPlaysWhatItShould) {
  for (const HotspotCase& c : HotspotCases()) {
    SCOPED_TRACE(c.what);
    SetAndResetNeededVars();
    Quiet();
    PlayHotspotCase(c);
    EXPECT_EQ(GameOver, 0);
  }
}

// ---- Room 20 ----

TEST_F(StationTest, TheControlDeckShowsThePanelsWiresAndAfterTheDefeatTheFallen) {
  // The picture's frame number is the value of the flag itself: frame 0 shows the broken wires and
  // frame 1 the mended ones. No fallen may be drawn yet in either state.
  for (Int fixed : {0, 1}) {
    Room20WireFix = fixed;
    ClearDrawTrace();
    Branch(20);
    const auto wires = ImagesOf(DrawTrace(), Ss2Wires);
    ASSERT_EQ(wires.size(), 1u);
    EXPECT_EQ(wires[0].frame, fixed);
    EXPECT_EQ(wires[0].x, 180);
    EXPECT_EQ(wires[0].y, 452);
    EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxCTRdead).empty());
  }
  MetraxmenDefeated = 1;
  ClearDrawTrace();
  Branch(20);
  const auto fallen = ImagesOf(DrawTrace(), MetraxCTRdead);
  const auto shadows = ImagesOf(DrawTrace(), ShadowPlayer);
  ASSERT_EQ(fallen.size(), 5u);
  ASSERT_EQ(shadows.size(), 5u);
  // The fallen are drawn from right to left, and their shadows lie further apart than the bodies.
  // For i = 0 the body is at 150 + 400 = 550 and its shadow at 150 + 520 = 670; for i = 4 both are
  // at 150.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fallen[std::size_t(i)].x, 150 + 100 * (4 - i));
    EXPECT_EQ(fallen[std::size_t(i)].frame, 22);
    EXPECT_EQ(shadows[std::size_t(i)].x, 150 + 130 * (4 - i));
    EXPECT_EQ(shadows[std::size_t(i)].y, 518);
    EXPECT_EQ(shadows[std::size_t(i)].alpha, 0.3);
  }
}

// ---- Room 21 ----

TEST_F(StationTest, TheSlimeRemarkComesOnceLeftOfX700WhileTheSlimeIsThere) {
  const Line remark{18, 8, 2, "I don't think I can get past that one.",
                    "...perhaps I can find a way to remove it?", 5, 0};
  // The limit is strict: 700 is silent and 699 speaks. The third case stands far inside the zone
  // with the slime gone, so that position alone cannot bring the remark.
  struct Case {
    Float x;
    Int meanie;
    bool said;
  } cases[] = {{700, 1, false}, {699, 1, true}, {400, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SpeechBubbles_list.Clear();
    Room21Message = 1;
    Room21Meanie = c.meanie;
    Xpos = c.x;
    Branch(21);
    EXPECT_EQ(Said(), c.said ? std::vector<Line>{remark} : std::vector<Line>{});
    EXPECT_EQ(Room21Message, c.said ? 0 : 1);
    // The list is emptied before the second call, so a repeated remark would show up as a new
    // entry and not hide behind the first one.
    SpeechBubbles_list.Clear();
    Branch(21);
    EXPECT_TRUE(Said().empty()) << "once";
  }
}

// The press frame leaves GunFiring at 100 without counting down, so the shot then takes exactly
// 100 more frames. Through the first 99 the slime lives and the hero is held in his pose at x 500;
// on the last one the slime dies, the gun is used up and the pose is released.
TEST_F(StationTest, TheStunGunShotToTheLeftKillsTheSlimeAfterOneHundredFrames) {
  Carry({12}, 0);
  Messages_list.Clear();
  Xpos = 500;
  Retning = 1;
  HoldUse();
  Play(21);
  ReleaseAllKeys();
  ASSERT_EQ(GunFiring, 100);
  int rays = 0;
  for (int f = 1; f <= 100; ++f) {
    ClearDrawTrace();
    Play(21);
    // A ray may be made of several lines, so a flag per frame is counted instead of the lines. The
    // sum of 100 then means that no frame of the shot went without a ray.
    bool ray = false;
    for (const DrawCall& d : DrawTrace())
      if (d.kind == DrawKind::GLLine && d.frame == 0) {
        ray = true;
        EXPECT_EQ(d.blend, LIGHTBLEND);
      }
    rays += ray;
    if (f < 100) {
      EXPECT_EQ(Room21Meanie, 1) << f;
      EXPECT_EQ(OverrideFrame, 31) << "the keys stay dead during the shot";
      EXPECT_EQ(Xpos, 500.0f);
    }
  }
  EXPECT_EQ(rays, 100) << "the ray shows on every frame of the shot";
  EXPECT_EQ(Room21Meanie, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_FALSE(Carries(12));
  EXPECT_EQ(PanelMessages(),
            (std::vector<String>{"The gun overloaded and exploded.", "Used the Stun Gun."}));
  ASSERT_EQ(Said().size(), 2u);
  EXPECT_EQ(Said()[0].txt2, "... the Skeeth is gone.");
  EXPECT_EQ(Said()[1].txt1, "But the gun overloaded.");
  // The record gives the names in lower case, however they were written when loaded. The splash
  // comes last because the slime dies at the end of the shot, not at the press.
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"blank", "stungun", "21splash"}));
  EXPECT_GT(Particles2_list.Count(), 50) << "19 bursts";
  // Colours are looked for over the whole particle list, since their order is of no interest: (64,
  // 255, 32) is the green and (246, 173, 33) the orange. Both must occur, so a burst in one colour
  // would fail.
  bool green = false, orange = false;
  for (Particles2* p : Particles2_list) {
    green |= p->r == 64 && p->g == 255 && p->b == 32;
    orange |= p->r == 246 && p->g == 173 && p->b == 33;
  }
  EXPECT_TRUE(green);
  EXPECT_TRUE(orange);
  // With the slime dead its picture may not be drawn any more. Ss2SlimeTrailV is the slime of room
  // 21 itself; the trail of room 22 is drawn from Ss2SlimeTrailH.
  ClearDrawTrace();
  Branch(21);
  EXPECT_TRUE(ImagesOf(DrawTrace(), Ss2SlimeTrailV).empty());
}

TEST_F(StationTest, TheShotToTheRightEndsAfterSixtyFramesAndKeepsTheGun) {
  Carry({12}, 0);
  Xpos = 500;
  Retning = 0;
  HoldUse();
  Play(21);
  ReleaseAllKeys();
  // The press sets the counter to 60. After 59 more frames the pose must still hold, and the next
  // one ends it, so the shot is neither a frame short nor a frame long.
  Play(21, 59);
  EXPECT_EQ(OverrideFrame, 30);
  Play(21);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(GunFiring, 0);
  EXPECT_EQ(Room21Meanie, 1);
  EXPECT_TRUE(Carries(12));
}

TEST_F(StationTest, TheSlimeIsAHazardAndThePlayerGetsUpAtX700) {
  Xpos = 250;
  // LoseEnergy is the request for a faint, which the room's branch answers. It fades, puts the
  // hero at the safe x 700, shows him getting up and takes the request back.
  LoseEnergy = 1;
  calls.clear();
  Branch(21);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 1);
  EXPECT_EQ(Called("ShowPlayerGettingUp"), 1);
  EXPECT_EQ(Xpos, 700.0f);
  // Health counts the faints upwards rather than the strength left. It is 1 after the first, and a
  // value of 4 before a faint makes that one the fifth and last.
  EXPECT_EQ(Health, 1);
  EXPECT_EQ(LoseEnergy, 0);
  // Once the slime is gone a request is not this room's to answer.
  Room21Meanie = 0;
  LoseEnergy = 1;
  calls.clear();
  Branch(21);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 0);
}

// ---- Room 22 ----

TEST_F(StationTest, TheTrailCrawlsLeftThreePixelsAFrameAndNeverComesBack) {
  // The trail is drawn before it moves, so the first frame still shows it at 240 and the next ones
  // at 237, 234 and 231.
  ASSERT_EQ(Room22Mover, 240);
  for (int f = 0; f < 4; ++f) {
    ClearDrawTrace();
    Branch(22);
    const auto trail = ImagesOf(DrawTrace(), Ss2SlimeTrailH);
    ASSERT_EQ(trail.size(), 1u);
    EXPECT_EQ(trail[0].x, 240 - 3 * f);
    EXPECT_EQ(trail[0].y, 485);
  }
  // Five frames of three pixels would take 15 from a value only 4 above the smallest Int. The room
  // has to stop the movement before that, or the number could overflow and bring the trail back
  // from the other side.
  Room22Mover = std::numeric_limits<Int>::min() + 4;
  for (int f = 0; f < 5; ++f) Branch(22);
  EXPECT_LT(Room22Mover, -1000) << "it stays far off screen, it does not wrap";
}

// ---- Room 23 ----

TEST_F(StationTest, TheStasisRoomsLightBlinksUntilTheAirWorksAndTheTapeIsRemarkedOnce) {
  // The frames are collected first and searched afterwards, because the test does not fix when the
  // light changes. It asks only that both pictures turn up within 60 frames.
  std::vector<Int> seen;
  for (int f = 0; f < 60; ++f) {
    ClearDrawTrace();
    Branch(23);
    const auto light = ImagesOf(DrawTrace(), Ss2AirWarning);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].x, 866);
    EXPECT_EQ(light[0].y, 368);
    seen.push_back(light[0].frame);
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), 0), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), 1), seen.end());
  Room20WireFix = 1;
  CircuitboardMsg = 0;
  Xpos = 400;
  ClearDrawTrace();
  Branch(23);
  EXPECT_EQ(ImagesOf(DrawTrace(), Ss2AirWarning)[0].frame, 2);
  EXPECT_TRUE(Said().empty()) << "not at x 400";
  // Empties the record so that the comparison below sees the remark's own sound and nothing from
  // the frames before it.
  kit::PlayedSounds();
  Xpos = 401;
  // Two calls in a row at x 401: if the remark did not mark itself as made, the list would hold
  // four lines and the record two sounds.
  Branch(23);
  Branch(23);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {15, 6, 2, "Hmm, fixing the airsupply seems to",
                         "have loosened a Magnetic Tape.", 5, 0},
                        {17, 9, 1, "Perhaps that could come in handy somewhere?", "", 30, 0}}));
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_bubble"});
}

// A push lasts 30 frames of two pixels, and in this room a frame that still finds the hero left of
// 540 starts it anew. From 535 he is pushed to 537, 539 and 541, which gives three bubbles; 29
// more steps from 541 end at 599. From 539 one bubble and 30 steps also end at 599.
TEST_F(StationTest, TheEnemyRowThrowsBackWhoeverStepsLeftOfX540) {
  struct Case {
    Float start;
    int bubbles;
    Float end;
  } cases[] = {{535, 3, 599}, {536, 2, 598}, {537, 2, 599}, {539, 2 - 1, 599},
               {539.9f, 1, 599.9f}, {540, 0, 540}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SetAndResetNeededVars();
    Quiet();
    MetraxmenReleased = 1;
    Room25OverrunMSG = 1;
    SpeechBubbles_list.Clear();
    Xpos = c.start;
    Retning = 1;
    // The longest case, from 535, needs 32 frames, so 40 are enough for each push to run out
    // before the final position, pose and counter are read.
    for (int f = 0; f < 40; ++f) Play(23);
    EXPECT_EQ(Said().size(), std::size_t(c.bubbles));
    for (const Line& l : Said()) {
      EXPECT_EQ(l.txt1, "Stay there puny human!");
      EXPECT_EQ(l.txt2, "You will be deleted!!");
      EXPECT_EQ(l.who, 7);
      EXPECT_GE(l.x, 21);
      EXPECT_LE(l.x, 35);
      EXPECT_GE(l.y, 4);
      EXPECT_LE(l.y, 10);
    }
    EXPECT_FLOAT_EQ(Xpos, c.end);
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(encounter, 0);
  }
}

TEST_F(StationTest, DuringAPushBackTheNearestCyborgPushesAndTheHeroStaggers) {
  MetraxmenReleased = 1;
  Room25OverrunMSG = 1;
  Xpos = 539;
  std::vector<Int> poses;
  // The 30 frames cover one whole push. From 539 the first step already leads past 540, so the
  // push is not started again and the poses can be compared one by one.
  for (int f = 0; f < 30; ++f) {
    ClearDrawTrace();
    Branch(23);
    poses.push_back(OverrideFrame);
    const auto row = ImagesOf(DrawTrace(), MetraxmanFrames);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[0].x, 450);
    EXPECT_EQ(row[0].frame, 48);
    // Behind the pushing cyborg at 450 the others stand 100 apart, at 350, 250, 150 and 50, and
    // keep to their waiting frames 46 and 47. Only the nearest one may show the pushing frame 48.
    for (std::size_t i = 1; i < 5; ++i) {
      EXPECT_EQ(row[i].x, 450 - 100 * double(i));
      EXPECT_TRUE(row[i].frame == 46 || row[i].frame == 47);
    }
  }
  // The expected poses follow from the frames left after each call. With 29 to 25 left it is 51,
  // with 24 to 17 it is 50, with 16 to 9 it is 51 again, with 8 to 1 it is 50, and at 0 the pose
  // is released.
  std::vector<Int> expected;
  for (Int left = 29; left >= 0; --left)
    expected.push_back(left >= 25 ? 51 : left >= 17 ? 50 : left >= 9 ? 51 : left >= 1 ? 50 : 0);
  EXPECT_EQ(poses, expected);
}

TEST_F(StationTest, TheInvasionRemarkIsMadeOnceForRooms23And26Together) {
  const Line invasion{20, 8, 2, "Just as I feared...", "Metraxmen have invaded the station already.",
                      5, 0};
  for (Int first : {23, 26}) {
    SCOPED_TRACE(first);
    // Quiet leaves Room25OverrunMSG alone, so after the reset this remark is still to come. Tests
    // that release the cyborgs but do not want to hear it set that flag to 1 themselves.
    SetAndResetNeededVars();
    Quiet();
    MetraxmenReleased = 1;
    SpeechBubbles_list.Clear();
    // At x 800, entered from the right, the hero is clear of the push lines of both rooms. A
    // pushing cyborg would otherwise add its own bubble to the list.
    Xpos = 800;
    RoomEnteredFrom = 2;
    Branch(first);
    EXPECT_EQ(Said(), std::vector<Line>{invasion});
    EXPECT_EQ(SpeechBubbles_list.First()->Time, 120);
    SpeechBubbles_list.Clear();
    // The other room is entered with the same state, so its silence shows that the two rooms share
    // one flag instead of keeping one each.
    Branch(first == 23 ? 26 : 23);
    EXPECT_TRUE(Said().empty());
  }
}

TEST_F(StationTest, TheStasisRoomHasNoRowBeforeTheReleaseAndTheFallenAfterTheDefeat) {
  Xpos = 100;
  ClearDrawTrace();
  Branch(23);
  EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxmanFrames).empty());
  EXPECT_EQ(encounter, 0) << "nobody pushes";
  MetraxmenReleased = 1;
  MetraxmenDefeated = 1;
  ClearDrawTrace();
  Branch(23);
  EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxmanFrames).empty());
  EXPECT_EQ(ImagesOf(DrawTrace(), MetraxCTRdead).size(), 5u);
  const auto shadows = ImagesOf(DrawTrace(), ShadowPlayer);
  // One shadow more than there are fallen in the row: the sixth is drawn last, at x 730.
  ASSERT_EQ(shadows.size(), 6u);
  EXPECT_EQ(shadows[5].x, 730);
  EXPECT_EQ(encounter, 0);
}

// ---- Room 24: the council, the gold and the air unit ----

TEST_F(StationTest, TheMonitorCallsTheTalkTheStoryIsAtAndTheHeroStepsBackToIt) {
  struct Case {
    const char* what;
    Int released;
    std::vector<Int> carried;
    const char* talk;
    int bubbles;
    Int pose;  // once he stands at 265
  } cases[] = {
      {"before the release: small talk", 0, {3}, "AuvrelitesConversation0", 9, 19},
      {"after it: the warning", 1, {1}, "AuvrelitesConversation1", 17, 19},
      {"the head carried, not selected", 1, {3, 1}, "AuvrelitesConversation1", 17, 19},
      {"the head selected: the proof", 1, {3}, "AuvrelitesConversation2", 6, 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetAndResetNeededVars();
    Quiet();
    MetraxmenReleased = c.released;
    // The last kind of the list is selected. That is what separates {3, 1}, which only carries the
    // head and gets the warning, from {3}, which shows it and gets the proof.
    Carry(c.carried, Int(c.carried.size()) - 1);
    Xpos = 249;  // from the zone's right end, too
    calls.clear();
    PressUse(24);
    EXPECT_EQ(Called(c.talk), 1);
    EXPECT_EQ(SpeechBubbles_list.Count(), c.bubbles);
    EXPECT_EQ(DisableMovement, 1);
    // The pose of the gate runs first; then the walk, three pixels a frame.
    for (int f = 0; f < 35 && Examining > 0; ++f) Play(24);
    // The hero may not have moved while the pose of the press was running. The walk begins only
    // after it, so the steps below can be counted from 249.
    EXPECT_EQ(Xpos, 249.0f);
    for (int f = 0; f < 10 && Xpos < 265.0f; ++f) {
      Play(24);
      if (Xpos < 265.0f) {
        EXPECT_EQ(OverrideFrame, Frame);
      }
      EXPECT_EQ(Retning, 1);
    }
    // He walks in steps of three and stops at the first place that is not left of 265: from 249
    // over 252, 255, 258, 261 and 264 to 267. The pose he is held in afterwards depends on the
    // talk, 52 for the proof and 19 for the others.
    EXPECT_EQ(Xpos, 267.0f);
    EXPECT_EQ(OverrideFrame, c.pose);
    ClearDrawTrace();
    Play(24);
    ASSERT_FALSE(ImagesOf(DrawTrace(), Ss2Monitor).empty());
    EXPECT_EQ(ImagesOf(DrawTrace(), Ss2Monitor)[0].frame, 3) << "the council member's face";
  }
}

TEST_F(StationTest, TheHeroIsFreeOnTheFrameTheTalkHasPlayedAndTheProofBringsTheGold) {
  struct Case {
    Int released;
    std::vector<Int> carried;
    int frames;  // from the call to the empty list
    bool gold;
  } cases[] = {{0, {1}, 1138, false}, {1, {1}, 2020, false}, {1, {3}, 830, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    SetAndResetNeededVars();
    Quiet();
    MetraxmenReleased = c.released;
    Carry(c.carried, 0);
    Xpos = 200;
    kit::PlayedSounds();
    PressUse(24);
    int frames = 1, emptyAfter = 0;
    // The talk runs by itself, frame after frame, until the hero is free. The limit lies well
    // above the longest talk of 2020 frames, so a talk that never ends fails the checks instead of
    // hanging the run.
    while (DisableMovement == 1 && frames < 3000) {
      // Notes the first frame count at which the list was found empty. The release has to come
      // exactly one frame later, since the room notices the end of the talk when it next runs.
      if (SpeechBubbles_list.IsEmpty() && emptyAfter == 0) emptyAfter = frames;
      Play(24);
      ++frames;
    }
    EXPECT_NEAR(frames, c.frames, 1);
    EXPECT_EQ(frames, emptyAfter + 1) << "released on the first frame that finds the list empty";
    EXPECT_EQ(DialogInProgress, 0);
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(GoldDustTeleported, c.gold ? 1 : 0);
    // The beam-in is started in the same frame that releases the hero and has already counted
    // once, so it stands at 2 here. After the other talks it must still be 0.
    EXPECT_EQ(MaintainTeleporterEffect, c.gold ? 2 : 0);
    const auto sounds = kit::PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "teleporter"), c.gold ? 1 : 0);
    EXPECT_TRUE(Carries(c.carried[0])) << "the head stays";
  }
}

TEST_F(StationTest, TheGoldBeamsInOverOneHundredAndTwentyFramesWhereverTheHeroGoesMeanwhile) {
  GoldDustTeleported = 1;
  // Starting from 1, the count equals f at the beginning of frame f. That makes the marks easy to
  // read: the gold is laid at 60, and after frame 120 the count is back at 0.
  MaintainTeleporterEffect = 1;
  Xpos = 700;
  int noise = 0;
  for (int f = 1; f <= 120; ++f) {
    if (f == 40) {
      // Three frames in another room may not move the count, which belongs to room 24 alone. It
      // has to be still 40 when the hero comes back.
      Play(25, 3);  // away for a while: the count waits
      EXPECT_EQ(MaintainTeleporterEffect, 40);
    }
    ClearDrawTrace();
    Play(24);
    bool plotted = false;
    for (const DrawCall& d : DrawTrace()) plotted |= d.kind == DrawKind::Plot;
    noise += plotted;
    const items* gold = ItemOf(18, 24);
    if (f < 60) {
      // Up to frame 59 there may be no gold on the floor. An item laid too early could be picked
      // up while the beam is still running.
      EXPECT_EQ(gold, nullptr) << f;
    }
    if (f == 60) {
      ASSERT_NE(gold, nullptr);
      EXPECT_EQ(gold->x, 528);
      EXPECT_EQ(gold->y, 476);
      EXPECT_EQ(gold->Bouncing, 1);
      EXPECT_EQ(Retning, 0);
    }
    if (f < 120) {
      EXPECT_TRUE(Said().empty()) << f;
    }
  }
  EXPECT_EQ(noise, 120);
  EXPECT_EQ(MaintainTeleporterEffect, 0);
  ASSERT_EQ(Said().size(), 2u);
  // The texts are compared without delays because some of the time has already run off. Both
  // bubbles lose the same amount, so the gap between them is checked on its own: 90 - 5 = 85.
  EXPECT_EQ(SaidUndelayed(),
            Undelayed({{5, 6, 1, "Gold dust! The best substance for defeating Metraxmen.", "", 5, 0},
                       {6, 8, 1, "But how do I use it on all metraxman at the same time?", "", 90,
                        0}}));
  EXPECT_EQ(Said()[1].delay - Said()[0].delay, 85);
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"24goldappear"});
}

TEST_F(StationTest, TheGoldIsInTheAirAt151AndTheCyborgsFallAt300AndNeverAgain) {
  Room20WireFix = 1;
  Carry({18}, 0);
  Xpos = 760;
  PressUse(24);
  ASSERT_EQ(Room24GoldCounter, 2);
  int frames = 0;
  while (GoldReleasedIntoAircon == 0 && frames < 400) {
    Play(24);
    ++frames;
  }
  // The counter was 2 after the press, and 2 + 149 = 151. The second mark fits the same count: 2 +
  // 298 = 300, when the cyborgs fall.
  EXPECT_EQ(frames, 149);
  EXPECT_EQ(Room24GoldCounter, 151);
  Play(23, 5);  // the count waits outside
  EXPECT_EQ(Room24GoldCounter, 151);
  calls.clear();
  while (Called("ShowMetraxdeathCutscenes") == 0 && frames < 400) {
    Play(24);
    ++frames;
  }
  EXPECT_EQ(frames, 298);
  EXPECT_EQ(MetraxmenDefeated, 1);
  EXPECT_EQ(InitiateOmbrelConversation, 4);
  // At the defeat the counter jumps from 300 to 600. Staying in the room therefore cannot pass the
  // mark a second time and play the cutscenes again.
  EXPECT_EQ(Room24GoldCounter, 600);
  EXPECT_EQ(DisableMovement, 0);
  // A long stay: the counter stops at the top instead of coming round to 300.
  Room24GoldCounter = std::numeric_limits<Int>::max() - 2;
  calls.clear();
  Play(24, 5);
  // From two below the top, five frames would run over. The counter has to stand still at the
  // largest Int, because a wrapped one would turn negative and climb towards 300 once more.
  EXPECT_EQ(Room24GoldCounter, std::numeric_limits<Int>::max());
  EXPECT_EQ(Called("ShowMetraxdeathCutscenes"), 0);
}

TEST_F(StationTest, TheMonitorHissesWhileNoTalkRunsAndShowsTheCouncilWhileOneDoes) {
  // The fixture leaves this sound out so that it does not fill the record of the other tests. It
  // has to be loaded here for the hiss to be heard at all.
  kit::LoadSound("24Static");
  Xpos = 600;
  kit::PlayedSounds();
  ClearDrawTrace();
  Branch(24);
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"24static"});
  EXPECT_LE(ImagesOf(DrawTrace(), Ss2Monitor)[0].frame, 2) << "noise";
  DialogInProgress = 1;
  ClearDrawTrace();
  Branch(24);
  EXPECT_TRUE(kit::PlayedSounds().empty()) << "silent while the council speaks";
  EXPECT_EQ(ImagesOf(DrawTrace(), Ss2Monitor)[0].frame, 3);
  SoundON = 0;
  DialogInProgress = 0;
  Branch(24);
  EXPECT_TRUE(kit::PlayedSounds().empty());
}

// ---- Room 24: the visitor ----

TEST_F(StationTest, TheVisitorBeamsInOnceSpeaksAndBeamsOut) {
  for (Byte gold : {Byte(0), Byte(1)}) {
    SCOPED_TRACE(int(gold));
    SetAndResetNeededVars();
    Quiet();
    GoldReleasedIntoAircon = gold;
    // The counter is put past the defeat's mark of 300, so the second round hears the other
    // conversation without setting off the cutscenes during the visit.
    if (gold) Room24GoldCounter = 700;
    Xpos = 450;
    ClearDrawTrace();
    kit::PlayedSounds();
    HoldUse();
    // The whole visit runs inside this one call: the walk, the beam-in, the talk and the beam-out.
    // Its many passes are therefore read from the recorded drawing and not by playing frames.
    Branch(24);
    ReleaseAllKeys();
    std::vector<double> alphas;
    const auto passes = roomkit::Frames();
    const int pass = int(passes.size()) - 1;
    for (const auto& frame : passes) {
      const auto visitor = ImagesOf(frame, BrudakGFX);
      if (!visitor.empty()) alphas.push_back(visitor[0].alpha);
    }
    EXPECT_EQ(Room24TeleportGag, 1);
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(IdleCounter, 245);
    EXPECT_EQ(Retning, 0) << "facing the teleporter";
    // The accepted range is one step of three pixels wide. From 450 the hero walks left to the
    // first place not right of 310, which is 450 - 47 * 3 = 309.
    EXPECT_LE(Xpos, 310.0f);
    EXPECT_GT(Xpos, 307.0f);
    // The visit's passes: the walk, then about 400 of the beam.
    EXPECT_GT(pass, 400);
    EXPECT_LT(pass, 500);
    ASSERT_FALSE(alphas.empty());
    // The visitor's opacity shows the course of the beam: nearly 0 in the first and the last
    // picture, and fully 1 somewhere between. Two teleporter sounds go with it, one for coming and
    // one for leaving.
    EXPECT_NEAR(*std::max_element(alphas.begin(), alphas.end()), 1.0, 1e-6);
    EXPECT_LT(alphas.front(), 0.05);
    EXPECT_LT(alphas.back(), 0.05);
    const auto sounds = kit::PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "teleporter"), 2);
    const std::vector<Line> lines =
        gold == 0 ? std::vector<Line>{{30, 6, 1, "Oh, there you are, my boy!", "", 2, 7},
                                      {5, 9, 1, "No, not you, not here and not now!", "", 2, 0},
                                      {36, 12, 1, "Very well, my boy!", "", 2, 7}}
                  : std::vector<Line>{{25, 6, 1, "Oh my, you're quite formidable Ostrel.", "", 2, 7},
                                      {5, 8, 1, "Yes, I don't recommend messing with me.", "", 2, 0},
                                      {30, 10, 1, "Very well then, off I go again.", "", 2, 7}};
    std::vector<String> logged, expected;
    // The log is turned round by inserting each entry at the front, so that its last three entries
    // can be compared with the conversation in the order it was spoken.
    for (SpeechLog* l : SpeechLog_list) logged.insert(logged.begin(), l->txt);
    for (const Line& l : lines) expected.push_back(l.txt1);
    // Takes at most three entries from the end. The minimum keeps the start inside the vector when
    // fewer were logged, and the comparison then fails in the ordinary way.
    std::vector<String> tail(logged.end() - std::min<std::ptrdiff_t>(3, logged.size()), logged.end());
    EXPECT_EQ(tail, expected);
    // Never again: the teleporter only gives the examine pose.
    calls.clear();
    // The hero is put back where the first visit began and the old pose is cleared, so the 30 read
    // below can only come from this press.
    Xpos = 450;
    Examining = 0;
    ClearDrawTrace();
    HoldUse();
    Branch(24);
    ReleaseAllKeys();
    EXPECT_EQ(Examining, 30);
    EXPECT_TRUE(ImagesOf(DrawTrace(), BrudakGFX).empty());
  }
}

TEST_F(StationTest, TheVisitorDoesNotComeWhileTheHeroKneels) {
  Xpos = 450;
  // ALoop above 0 means that the kneeling at the duct is under way. The visit may not start on top
  // of it, since both take over the hero's pose.
  ALoop = 12;
  HoldUse();
  Branch(24);
  ReleaseAllKeys();
  EXPECT_EQ(Room24TeleportGag, 0);
}

// ---- The ducts between rooms 24 and 28 ----

TEST_F(StationTest, WithTheDefenceOnTheDuctOnlyWarnsOnceAndTheHeroKneelsEachTime) {
  struct Case {
    Int room;
    Float x;
    Line warning;
  } cases[] = {{24, 600, {15, 8, 2, "Hmm, that duct could be a shortcut...",
                          "...but that laser defence looks deadly!", 10, 0}},
               {28, 280, {15, 10, 2, "Hmm, that duct could be a shortcut...",
                          "...but that laser defence looks deadly!", 10, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    SetAndResetNeededVars();
    Quiet();
    // The first use brings the warning and the second does not, but the hero goes down and up
    // again both times. With the defence on he must also still be in the same room afterwards.
    for (int use = 0; use < 2; ++use) {
      SpeechBubbles_list.Clear();
      Xpos = c.x;
      kit::PlayedSounds();
      PressUse(c.room);
      EXPECT_EQ(SaidUndelayed(),
                use == 0 ? Undelayed({c.warning}) : std::vector<Line>{});
      int frames = 0, whirs = 0;
      // Plays until the kneeling has run out. The frame limit ends the loop if ALoop never comes
      // back to 0, and the pose check below then tells whether he got up.
      while (ALoop > 0 && frames < 200) {
        Play(c.room);
        ++frames;
      }
      for (const String& snd : kit::PlayedSounds()) whirs += snd == "whirlspanner";
      EXPECT_EQ(whirs, 5);
      EXPECT_EQ(Screen, c.room);
      EXPECT_EQ(OverrideFrame, 0) << "up again";
      EXPECT_GT(frames, 100);
    }
  }
}

TEST_F(StationTest, WithTheDefenceOffTheHeroCrawlsFrom24To28AndGetsUpThere) {
  Room25Autoguard = 0;
  Xpos = 600;
  Carry({1, 14}, 0);
  PressUse(24);
  EXPECT_EQ(SaidUndelayed(), Undelayed({{20, 10, 1, "I can go in there...", "", 5, 0}}));
  // BLoop holds the room the crawl leads to while the hero kneels. It is back at 0 after the
  // arrival, so that a later kneeling does not take him through the duct by itself.
  EXPECT_EQ(BLoop, 28);
  int frames = 0;
  long before = 0;
  for (; Screen == 24 && frames < 200; ++frames) {
    // Taken anew before each frame, so after the loop it holds the count before the frame that
    // changed rooms. Both fades run inside that single call: two times 51 passes make 102.
    before = FrameCount();
    Play(24);
  }
  EXPECT_EQ(Screen, 28);
  EXPECT_EQ(Xpos, 300.0f);
  // The hero arrives in the middle of the kneeling count, not at its start, and only the getting
  // up is left to play in the new room.
  EXPECT_EQ(ALoop, 11);
  EXPECT_EQ(BLoop, 0);
  EXPECT_GE(FrameCount() - before, 100) << "two fades of 51 passes";
  EXPECT_EQ(SaidUndelayed(),
            Undelayed({{20, 10, 2, "Phew, that was a tight fit", "...but at least I got through.",
                        5, 0}}))
      << "the bubbles before the crawl are gone";
  for (int f = 0; f < 80 && ALoop > 0; ++f) Play(28);
  EXPECT_EQ(ALoop, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(Screen, 28);
  // Back again: no remark, the flags are shared.
  SpeechBubbles_list.Clear();
  // On the way back the arrival is at x 630 instead of 300, and neither the hint nor the remark on
  // the tight fit comes again. Having crossed once in either direction is enough to silence both
  // rooms.
  Xpos = 280;
  PressUse(28);
  EXPECT_TRUE(Said().empty());
  for (int f = 0; f < 200 && Screen == 28; ++f) Play(28);
  EXPECT_EQ(Screen, 24);
  EXPECT_EQ(Xpos, 630.0f);
  EXPECT_EQ(ALoop, 11);
  EXPECT_TRUE(Said().empty());
  for (int f = 0; f < 80 && ALoop > 0; ++f) Play(24);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(Examining, 0);
}

TEST_F(StationTest, TheCrawlFrom28StartsAtKneelStep16AndShowsRoom24OnArrival) {
  Room25Autoguard = 0;
  // The warning counts as given. The first bubble must then be the one about going in, and the
  // flags of both later remarks are expected to be set on arrival.
  StationDuctMsg1 = 1;
  Xpos = 280;
  Retning = 1;
  PressUse(28);
  EXPECT_EQ(SaidUndelayed(), Undelayed({{20, 10, 1, "I can go in there...", " ", 5, 0}}));
  int frames = 1;
  while (Screen == 28 && frames < 200) {
    // The trace is emptied before each frame, so at the end it holds just the frame of the
    // crossing. The checks on it show that the arrival is drawn with room 24's picture and not
    // with the room being left.
    if (Screen == 28) ClearDrawTrace();
    Play(28);
    ++frames;
  }
  EXPECT_GE(frames, 45) << "nine kneel steps of five frames";
  EXPECT_LE(frames, 47);
  EXPECT_EQ(Screen, 24);
  const auto monitor = ImagesOf(DrawTrace(), Ss2Monitor);
  ASSERT_FALSE(monitor.empty()) << "the arrival picture is room 24's";
  EXPECT_FALSE(ImagesOf(DrawTrace(), Room24).empty());
  EXPECT_EQ(ImagesOf(DrawTrace(), PlayerGFX).front().frame, 45) << "crawling, facing left";
  EXPECT_EQ(Xpos, 630.0f);
  EXPECT_EQ(StationDuctMsg2, 1);
  EXPECT_EQ(StationDuctMsg3, 1);
  EXPECT_EQ(SaidUndelayed(),
            Undelayed({{20, 10, 2, "Phew, that was a tight fit", "...but at least I got through.",
                        5, 0}}));
}

TEST_F(StationTest, TheDuctLasersScrollBehindBothOpeningsWhileTheDefenceIsOn) {
  struct Case {
    Int room;
    double x1, x2;
  } cases[] = {{24, 630, 784}, {28, 280, 434}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    Room25Autoguard = 1;
    // Chosen so that one frame takes the scroll over its end: 15.9 + 0.25 = 16.15, which comes
    // round to 0.15. A scroll without the wrap would fail here at once.
    Rolling = 15.9f;
    Xpos = 900;
    ClearDrawTrace();
    Branch(c.room);
    std::vector<double> ys;
    const DrawCall* background = nullptr;
    bool linesBeforeBackground = true;
    for (const DrawCall& d : DrawTrace()) {
      // Room 28 is drawn with the picture Room26, so the test looks for that one there. The
      // pointer stays null until the background turns up, which tells the lines drawn before it
      // from those after it.
      if (d.kind == DrawKind::Image && d.image == (c.room == 24 ? Room24.get() : Room26.get()))
        background = &d;
      if (d.kind == DrawKind::GLLine && d.frame == 0) {
        // The beams show through holes in the background picture, so they must be drawn first.
        // Drawn after it, they would lie over the wall instead of inside the duct.
        linesBeforeBackground &= background == nullptr;
        EXPECT_EQ(d.blend, LIGHTBLEND);
      }
    }
    EXPECT_TRUE(linesBeforeBackground);
    EXPECT_NEAR(Rolling, std::fmod(15.9f + 0.25f, 16.0f), 1e-4);
    Room25Autoguard = 0;
    ClearDrawTrace();
    Branch(c.room);
    for (const DrawCall& d : DrawTrace()) EXPECT_NE(d.kind, DrawKind::GLLine);
  }
}

// ---- Room 25 ----

TEST_F(StationTest, TheBeamFellsAPlayerWhoseBodyCrossesItOnEveryFrameDrawnOrNot) {
  struct Case {
    Float x;
    bool hit;
  } cases[] = {{100, false}, {154, false}, {155, true}, {200, true}, {229, true}, {230, false},
               {300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Four frames in a row, because the beam must hurt whether or not it happens to be drawn. A
    // faint moves the hero and raises Health, so both are set back each time; otherwise he would
    // stand elsewhere or the fainting would end the game.
    for (int f = 0; f < 4; ++f) {
      Xpos = c.x;
      LoseEnergy = 0;
      calls.clear();
      Branch(25);
      EXPECT_EQ(Called("FadeAtEnergyLoss"), c.hit ? 1 : 0);
      Health = 0;
    }
  }
  // The ball at rest at the foot of the wall: the beam ends on it, near (290, 530).
  const Case bent[] = {{113, false}, {114, true}, {143, true}, {144, false}, {200, false}};
  for (const Case& c : bent) {
    SCOPED_TRACE(testing::Message() << "bent, " << c.x);
    // With the ball at rest the beam points elsewhere, and the dangerous strip moves with it. It
    // was 155 to 229 and becomes 114 to 143, so x 200, deadly before, is free now.
    CricketballActive = 4;
    CricketballXpos = 358;
    CricketballYpos = 590;
    Xpos = c.x;
    LoseEnergy = 0;
    calls.clear();
    Branch(25);
    EXPECT_EQ(Called("FadeAtEnergyLoss"), c.hit ? 1 : 0);
    Health = 0;
  }
  Room25Autoguard = 0;
  Xpos = 130;
  calls.clear();
  Branch(25);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 0) << "the defence is off";
}

TEST_F(StationTest, AFaintInRoom25GetsThePlayerUpOnTheSideHeCameFrom) {
  for (Byte from : {Byte(1), Byte(2)}) {
    SCOPED_TRACE(int(from));
    SetAndResetNeededVars();
    Quiet();
    RoomEnteredFrom = from;
    Xpos = 200;
    Branch(25);
    // The safe place lies on the side he came from, 70 on the left and 680 on the right, so a
    // faint cannot carry him past the beam.
    EXPECT_EQ(Xpos, from == 1 ? 70.0f : 680.0f);
    EXPECT_EQ(Health, 1);
    EXPECT_EQ(LoseEnergy, 0);
  }
}

TEST_F(StationTest, TheBallFliesDropsRollsToTheWallAndDrawsTheBeamOntoItself) {
  Carry({14}, 0);
  Xpos = 700;
  Retning = 1;
  PressUse(25);
  ASSERT_EQ(GunFiring, 49);
  int frames = 1;
  bool landed = false;
  while (CricketballActive != 4 && frames < 400) {
    // The hero is held from the press until the ball has finished. This is checked before each
    // frame, so a single frame of freedom in the middle of the throw is noticed.
    EXPECT_EQ(DisableMovement, 1);
    Play(25);
    ++frames;
    if (frames == 20) {
      EXPECT_EQ(CricketballActive, 1) << "launched on the 20th frame";
      // The ball starts 50 pixels to the left of the hero, at 700 - 50 = 650, and in the same
      // frame it leaves the inventory.
      EXPECT_FLOAT_EQ(CricketballXpos, 650.0f);
      EXPECT_FALSE(Carries(14));
    }
    if (CricketballActive == 3 && !landed) {
      landed = true;  // and the first step of the roll in the same frame
      EXPECT_FLOAT_EQ(CricketballXpos, 586.0f);
      EXPECT_FLOAT_EQ(CricketballYpos, 590.0f);
    }
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(DisableMovement, 0);
  // The ball's true place is CricketballXpos plus the travelled part in fx. CricketballXpos alone
  // is not where the roll ended, so the sum is what has to be compared with the wall.
  EXPECT_NEAR(CricketballXpos + fx, 296.7f, 0.05);
  EXPECT_EQ(AutoguardAngle, 69);
  const auto sounds = kit::PlayedSounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "25ballhit"), 1);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "25smack"), 1);
  ASSERT_FALSE(Said().empty());
  EXPECT_EQ(Said().back().txt1, "It worked - it moved the laser's focus.");
  bool brown = false;
  for (Particles2* p : Particles2_list) brown |= p->r == 151 && p->g == 75 && p->b == 57;
  EXPECT_TRUE(brown);
  // The beam now ends on the ball; the player at the button stands clear of it.
  Xpos = 300;
  LoseEnergy = 0;
  calls.clear();
  for (int f = 0; f < 20; ++f) {
    ClearDrawTrace();
    Branch(25);
    EXPECT_TRUE(ImagesOf(DrawTrace(), ItemsGFX).empty()) << "the ball is gone";
  }
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 0);
}

TEST_F(StationTest, ABallThatLandsAtTheWallDoesNotRollAndStillBurstsAtX300) {
  Carry({14}, 0);
  Xpos = 450;
  Retning = 1;
  PressUse(25);
  int frames = 0;
  // Stops at the first state from 3 upwards, to see which one follows the landing. A ball with
  // room to roll goes to 3; this one, thrown from x 450, comes down at the wall and must go
  // straight to 6.
  for (; CricketballActive < 3 && frames < 300; ++frames) Play(25);
  EXPECT_EQ(CricketballActive, 6) << "straight from the landing to lying still";
  // Emptied after the landing, so the particles measured below come from the burst. Their leftmost
  // place shows that it happens at about x 300 and not behind the wall.
  Particles2_list.Clear();
  for (int f = 0; f < 100 && CricketballActive != 4; ++f) Play(25);
  ASSERT_EQ(CricketballActive, 4);
  double minX = 1e9;
  for (Particles2* p : Particles2_list)
    if (p->r == 151) minX = std::min(minX, double(p->x));
  EXPECT_GE(minX, 299.0);
  EXPECT_LT(minX, 330.0);
}

TEST_F(StationTest, TheRefusedThrowShowsItsPoseTwentyEightFrames) {
  Carry({14}, 0);
  Xpos = 600;
  Retning = 0;
  PressUse(25);
  int pose = 1;
  while (OverrideFrame == 32 && pose < 100) {
    Play(25);
    ++pose;
  }
  // The count starts at 1 for the press frame, and the loop also counts the frame in which the
  // pose ends. One is taken off for that last frame, which no longer shows pose 32.
  EXPECT_EQ(pose - 1, 28) << "frames drawn in pose 32, the press frame included";
  EXPECT_EQ(GunFiring, 0);
  EXPECT_TRUE(Carries(14));
  EXPECT_EQ(CricketballActive, 0);
}

TEST_F(StationTest, TheShoeSwitchesOffTheWholeDefence) {
  CricketballActive = 4;
  Carry({21}, 0);
  Xpos = 300;
  PressUse(25);
  ASSERT_EQ(Room25Autoguard, 0);
  ClearDrawTrace();
  Branch(25);
  EXPECT_EQ(ImagesOf(DrawTrace(), Ss2AutoguardSign)[0].frame, 0);
  for (Int room : {24, 25, 28, 29}) {
    ClearDrawTrace();
    // In room 29 x 800 is beyond 590, where the wall laser would fell him at once with the defence
    // on. Standing there unharmed shows that the button in room 25 governs this room too.
    Xpos = room == 29 ? 800 : 100;
    LoseEnergy = 0;
    calls.clear();
    Branch(room);
    for (const DrawCall& d : DrawTrace()) EXPECT_NE(d.kind, DrawKind::GLLine) << room;
    EXPECT_EQ(Called("FadeAtEnergyLoss"), 0) << room;
  }
}

TEST_F(StationTest, TheLaserHumPlaysOnceOnEntryEvenWithTheDefenceOff) {
  kit::LoadSound("2529Laser");
  Screen71ScanSoundOnlyOnce = 0;
  Room25Autoguard = 0;
  Xpos = 800;
  Branch(25);
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"2529laser"});
  EXPECT_EQ(Screen71ScanSoundOnlyOnce, 1);
  Branch(25);
  EXPECT_TRUE(kit::PlayedSounds().empty());
  SoundON = 0;
  Screen71ScanSoundOnlyOnce = 0;
  Branch(25);
  // With the sound off the hum was not heard, so it may not count as played. The flag stays at 0
  // and the hum is still due once the sound is on again.
  EXPECT_EQ(Screen71ScanSoundOnlyOnce, 0) << "switched off, the flag stays";
}

TEST_F(StationTest, TheGunLiesAlongTheBeam) {
  Xpos = 800;
  ClearDrawTrace();
  Branch(25);
  auto gun = ImagesOf(DrawTrace(), Ss2AutoguardGun);
  ASSERT_EQ(gun.size(), 1u);
  EXPECT_EQ(gun[0].x, 171);
  EXPECT_EQ(gun[0].y, 199);
  EXPECT_EQ(gun[0].rotation, 229);
  // The rotation is global drawing state. It has to be back at 0 after the gun, or whatever is
  // drawn next would be turned along with it.
  EXPECT_EQ(GetRotation(), 0);
}

// ---- Room 26 ----

TEST_F(StationTest, TheDarkHallwayAndTheSeatedCrewmansTalk) {
  ClearDrawTrace();
  Room26DazedMsg = 0;
  Xpos = 91;
  Branch(26);
  // Room 26 uses the pictures Room27a with the lights on and Room27b once the fuse is out, so the
  // names of the pictures are not the numbers of the rooms.
  EXPECT_FALSE(ImagesOf(DrawTrace(), Room27a).empty());
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {17, 6, 2, "Huh, have you seen my colleague?", "...he was right behind me.",
                         5, 9},
                        {22, 9, 2, "We were on our way to fix", "the failing air supply...", 80, 9}}));
  const auto dude = ImagesOf(DrawTrace(), DazedDudeGFX);
  ASSERT_EQ(dude.size(), 1u);
  EXPECT_EQ(dude[0].x, 430);
  EXPECT_EQ(dude[0].y, 260);
  FuseboxRoom26 = 2;
  ClearDrawTrace();
  Branch(26);
  EXPECT_FALSE(ImagesOf(DrawTrace(), Room27b).empty());
  EXPECT_TRUE(ImagesOf(DrawTrace(), Room27a).empty());
  // The remark needs only the crewman not to have gone, even with him dead.
  SetAndResetNeededVars();
  // The release of the cyborgs changes the scene: the seated crewman is gone and DeadDudeGFX is
  // drawn instead. The reset without Quiet has armed his two lines again, and they are still
  // expected.
  MetraxmenReleased = 1;
  Room25OverrunMSG = 1;
  RoomEnteredFrom = 1;
  Xpos = 91;
  SpeechBubbles_list.Clear();
  ClearDrawTrace();
  Branch(26);
  EXPECT_EQ(Said().size(), 2u);
  EXPECT_TRUE(ImagesOf(DrawTrace(), DazedDudeGFX).empty());
  EXPECT_EQ(ImagesOf(DrawTrace(), DeadDudeGFX).size(), 1u);
}

TEST_F(StationTest, TheAwakeCrewmanBlocksFromTheSideThePlayerCameFrom) {
  struct Case {
    Byte from;
    Float x;
    bool pushed;
    Float after;  // one frame later
  } cases[] = {{1, 250, false, 250},    {1, 250.1f, true, 248.1f}, {2, 415, false, 415},
               {2, 414.9f, true, 416.9f}, {2, 416, false, 416},   {0, 249, true, 247},
               {0, 300, false, 300},   {0, 416, false, 416}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.from) << " at " << c.x);
    SetAndResetNeededVars();
    Quiet();
    Room26Metraxmen = 1;
    Room26Msg = 2;
    Room26DazedMsg = 2;
    enx = 325;
    eny = 250;
    RoomEnteredFrom = c.from;
    Xpos = c.x;
    if (c.from == 0 && c.x == 249) Xpos = 251;  // stepping in from the left after the side is known
    ClearDrawTrace();
    // This case needs two frames. At 249 the hero's side is not known yet and gets recorded as 1;
    // at 251 he is then past the line at 250 and is pushed back by two to 249. It is checked here
    // by its own values, and the rest of the loop body is skipped.
    if (c.from == 0 && c.x == 249) {
      Xpos = 249;
      Branch(26);
      EXPECT_EQ(RoomEnteredFrom, 1);
      Xpos = 251;
      ClearDrawTrace();
      Branch(26);
      EXPECT_EQ(encounter, 29);
      EXPECT_FLOAT_EQ(Xpos, 249);
      continue;
    }
    Branch(26);
    EXPECT_EQ(encounter > 0, c.pushed);
    // One frame of a push moves him two pixels towards the side he came from: 250.1 becomes 248.1
    // and 414.9 becomes 416.9. Exactly on the line, at 250 or 415, nothing happens.
    EXPECT_FLOAT_EQ(Xpos, c.after);
    const auto dude = ImagesOf(DrawTrace(), DazedDudeGFX);
    // With no side recorded and the hero between the two lines, the room cannot tell which way to
    // push. The crewman is then left out altogether, so that he does not throw him out to the
    // wrong side.
    if (c.from == 0 && c.x == 300) {
      EXPECT_TRUE(dude.empty()) << "neither drawn nor blocking";
      continue;
    }
    ASSERT_EQ(dude.size(), 1u);
    EXPECT_EQ(dude[0].y, 250);
    if (c.pushed) {
      EXPECT_EQ(dude[0].frame, RoomEnteredFrom == 1 ? 10 : 9);
      // While pushing, the crewman is drawn 12 pixels nearer to the hero than his place at 325:
      // 313 when the hero is on the left and 337 when he is on the right.
      EXPECT_EQ(dude[0].x, RoomEnteredFrom == 1 ? 313 : 337);
      EXPECT_EQ(OverrideFrame, RoomEnteredFrom == 1 ? 39 : 51);
      ASSERT_EQ(Said().size(), 1u);
      EXPECT_EQ(Said()[0], RoomEnteredFrom == 1
                               ? (Line{24, 4, 1, "Stay there intruder!", "", 10, 9})
                               : (Line{3, 12, 1, "Stay there intruder!", "", 10, 9}));
    } else {
      EXPECT_EQ(dude[0].x, 325);
      EXPECT_TRUE(Said().empty());
    }
  }
}

TEST_F(StationTest, TheWakingRemarkComesOnceRightOfX800Not) {
  Room26Msg = 1;
  Room26Metraxmen = 1;
  RoomEnteredFrom = 2;
  enx = 325;
  eny = 250;
  Xpos = 800;
  Branch(26);
  EXPECT_TRUE(Said().empty());
  Xpos = 799;
  Branch(26);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {20, 6, 1, "That guy from before is fully awake now.", "", 10, 0},
                        {22, 8, 2, "He is blocking my way though!",
                         "...and he doesn't look too happy.", 80, 0}}));
  EXPECT_EQ(Room26Msg, 2);
}

TEST_F(StationTest, TheCyborgRowOfRoom26PushesBackOnlyBetweenItsPushes) {
  struct Case {
    Byte from;
    Float x;
    bool pushed;
  } cases[] = {{1, 280, false}, {1, 280.1f, true}, {2, 570, false}, {2, 569.9f, true},
               {0, 100, false}, {0, 800, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.from) << " at " << c.x);
    SetAndResetNeededVars();
    Quiet();
    MetraxmenReleased = 1;
    Room25OverrunMSG = 1;
    RoomEnteredFrom = c.from;
    Xpos = c.x;
    ClearDrawTrace();
    Branch(26);
    EXPECT_EQ(encounter > 0, c.pushed);
    const auto row = ImagesOf(DrawTrace(), MetraxmanFrames);
    if (c.from == 0) {
      EXPECT_TRUE(row.empty());
      continue;
    }
    // The row has three cyborgs here, and its front depends on the side the hero came from: the
    // first stands at 350 when he came from the left and at 500 from the right.
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].x, c.from == 1 ? 350 : 500);
    if (c.pushed) {
      EXPECT_EQ(row[0].frame, c.from == 1 ? 18 : 48);
      EXPECT_EQ(Said().size(), 1u);
      // Still past the line on the next frame: no second push while one runs.
      Xpos = c.from == 1 ? 290 : 560;
      SpeechBubbles_list.Clear();
      // The hero is put past the line again while the push runs. It must go on from 29 to 28
      // without a new bubble, whereas in room 23 such a frame would start the push afresh.
      Branch(26);
      EXPECT_TRUE(Said().empty());
      EXPECT_EQ(encounter, 28);
    } else {
      EXPECT_TRUE(row[0].frame == (c.from == 1 ? 5 : 46) || row[0].frame == (c.from == 1 ? 6 : 47));
    }
  }
}

TEST_F(StationTest, AfterTheDefeatRoom26ShowsTheFallenRowAndBlocksNobody) {
  MetraxmenReleased = 1;
  MetraxmenDefeated = 1;
  Room26Metraxmen = 1;
  RoomEnteredFrom = 1;
  // At x 500, entered from the left, both the awake crewman and the row would push him back if
  // they were there. The defeat has to remove the two of them, even with Room26Metraxmen still
  // set.
  Xpos = 500;
  ClearDrawTrace();
  Branch(26);
  EXPECT_EQ(encounter, 0);
  EXPECT_TRUE(ImagesOf(DrawTrace(), MetraxmanFrames).empty());
  EXPECT_TRUE(ImagesOf(DrawTrace(), DazedDudeGFX).empty());
  const auto fallen = ImagesOf(DrawTrace(), MetraxCTRdead);
  ASSERT_EQ(fallen.size(), 3u);
  EXPECT_EQ(fallen[2].x, 450);
  EXPECT_EQ(fallen[0].frame, 21);
  const auto chap = ImagesOf(DrawTrace(), Ss2Chap);
  ASSERT_EQ(chap.size(), 1u);
  EXPECT_EQ(chap[0].x, 512);
  // Three shadows for the fallen row and one more. The dead crewman's figure is still drawn once,
  // at x 512.
  EXPECT_EQ(ImagesOf(DrawTrace(), ShadowPlayer).size(), 4u);
}

// ---- Room 27 ----

TEST_F(StationTest, TheDeadCrewmansRoomRemarksOncePastX40) {
  Room27Msg = 0;
  Xpos = 40;
  ClearDrawTrace();
  Branch(27);
  EXPECT_TRUE(Said().empty());
  const auto chap = ImagesOf(DrawTrace(), Ss2Chap);
  ASSERT_EQ(chap.size(), 1u);
  EXPECT_EQ(chap[0].x, 470);
  EXPECT_EQ(chap[0].y, 454);
  Xpos = 41;
  Branch(27);
  Branch(27);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {8, 7, 2, "Oh, there he is, poor fella.", "Looks like he suffocated.", 30, 0},
                        {11, 10, 1, "Humans aren't ready for life in space yet", "", 120, 0},
                        {14, 12, 1, "He's dropped a few useful things though", "", 180, 0}}));
}

// ---- Room 29 ----

TEST_F(StationTest, TheWallLaserFellsAnyonePastX590WhileTheDefenceIsOn) {
  Room29Msg = 0;
  Xpos = 180;
  Branch(29);
  EXPECT_TRUE(Said().empty());
  Xpos = 181;
  Branch(29);
  EXPECT_EQ(Said(), (std::vector<Line>{{8, 7, 2, "That looks too dangerous to pass...",
                                        "Maybe the defences are interconnected?", 30, 0}}));
  Xpos = 590;
  calls.clear();
  Branch(29);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 0);
  // The limit is strict: at 590 he is free and just beyond it he faints. He gets up at 150, which
  // lies left of the place where the remark is made, so walking on could repeat it if it were not
  // marked as said.
  Xpos = 590.1f;
  Branch(29);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 1);
  EXPECT_EQ(Xpos, 150.0f);
  EXPECT_EQ(Health, 1);
  SpeechBubbles_list.Clear();
  Branch(29);
  EXPECT_TRUE(Said().empty()) << "the remark is not repeated";
  // The beam comes and goes at random, so the number of frames showing it is only held between
  // wide limits. The danger does not flicker with it, as the single frame at 590.1 shows above.
  int beams = 0;
  for (int f = 0; f < 200; ++f) {
    ClearDrawTrace();
    Branch(29);
    bool beam = false;
    for (const DrawCall& d : DrawTrace()) beam |= d.kind == DrawKind::GLLine;
    beams += beam;
  }
  EXPECT_GT(beams, 60);
  EXPECT_LT(beams, 140) << "the beam flickers";
  Room25Autoguard = 0;
  Xpos = 800;
  calls.clear();
  Branch(29);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 0);
}

// ---- Room 30 ----

TEST_F(StationTest, TheCocoonsFryForOneHundredAndEightyFramesAndTheLeverBreaksOff) {
  FuseRoom30value = 1;
  Xpos = 300;
  PressUse(30);
  ASSERT_EQ(FriedCocoons, 179);
  // The press was frame 1, so the frames noted with the remarks count from the pull of the lever.
  int frame = 1;
  std::vector<std::pair<int, String>> said;
  int flashes = 0;
  while (FriedCocoons != -1 && frame < 400) {
    EXPECT_EQ(DisableMovement, 1) << frame;
    ++frame;
    // The list is emptied before each frame, so what is found after it was said in that very
    // frame. Without this a bubble would be noted again for as long as it stays in the list.
    SpeechBubbles_list.Clear();
    ClearDrawTrace();
    Play(30);
    for (const Line& l : Said()) said.push_back({frame, l.txt1});
    const auto cocoons = ImagesOf(DrawTrace(), Ss2Cocoons);
    ASSERT_EQ(cocoons.size(), 3u);
    // The arcs are taken as the sign of a flash. On such a frame the lit background Room28b and
    // the cocoons' flash pictures 1 and 2 must go with them.
    const bool flash = !ImagesOf(DrawTrace(), Ss2Electric).empty();
    flashes += flash;
    if (flash) {
      EXPECT_FALSE(ImagesOf(DrawTrace(), Room28b).empty());
      for (const DrawCall& d : cocoons) EXPECT_TRUE(d.frame == 1 || d.frame == 2);
    }
  }
  EXPECT_EQ(frame, 179);
  EXPECT_EQ(said, (std::vector<std::pair<int, String>>{{31, "Heh, that works nicely!"},
                                                        {151, "Yes, that did it"},
                                                        {179, "Oops, the lever broke off."}}));
  EXPECT_GT(flashes, 40);
  EXPECT_EQ(DisableMovement, 0);
  const items* lever = ItemOf(20, 30);
  ASSERT_NE(lever, nullptr);
  EXPECT_EQ(lever->x, 420);
  // The end of the frying is what wakes the crewman in room 26. It sets his flags and his place at
  // (325, 250), the same values that the tests of the awake crewman put in by hand.
  EXPECT_EQ(Room26Metraxmen, 1);
  EXPECT_EQ(Room26Msg, 1);
  EXPECT_EQ(Room26DazedMsg, 2);
  EXPECT_EQ(enx, 325);
  EXPECT_EQ(eny, 250);
  ClearDrawTrace();
  Play(30);
  EXPECT_EQ(ImagesOf(DrawTrace(), Ss2StackFuse)[0].frame, 3);
  for (const DrawCall& d : ImagesOf(DrawTrace(), Ss2Cocoons)) {
    EXPECT_EQ(d.frame, 3);
    EXPECT_EQ(d.sx, 1);
  }
}

TEST_F(StationTest, ACocoonTouchFaintsAndPutsThePlayerAtX200UntilTheyAreFried) {
  Xpos = 600;
  LoseEnergy = 1;
  calls.clear();
  Branch(30);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 1);
  EXPECT_EQ(Xpos, 200.0f);
}

// ---- The faints of the hazardous rooms ----

TEST_F(StationTest, TheFifthFaintInAHazardousRoomEndsTheGameWithoutGettingUp) {
  struct Case {
    Int room;
    // Rooms 21 and 30 take the faint as a request, while in 25 and 29 the hero's position must
    // bring it about. The cases therefore differ in what they set.
    std::function<void()> hit;
    Float safeX;
  } cases[] = {{21, [] { LoseEnergy = 1; }, 700},
               {25, [] { Xpos = 200; }, 680},
               {29, [] { Xpos = 700; }, 150},
               {30, [] { LoseEnergy = 1; }, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    SetAndResetNeededVars();
    Quiet();
    // Four faints are already counted, so the next one is the fifth. The fade still plays, but
    // nobody gets up, and the request stays at 1 where a survived faint would clear it.
    Health = 4;
    Xpos = 500;
    RoomEnteredFrom = 1;
    c.hit();
    calls.clear();
    Branch(c.room);
    EXPECT_EQ(Called("FadeAtEnergyLoss"), 1);
    EXPECT_EQ(Called("ShowPlayerGettingUp"), 0);
    EXPECT_EQ(GameOver, 1);
    // Room 25 puts him at 680 here although he came from the left, where an earlier faint would
    // have put him at 70. The choice of side belongs to getting up, which is left out at the
    // fifth.
    EXPECT_EQ(Xpos, c.safeX) << "no getting up left of the beam at the fifth";
    EXPECT_EQ(LoseEnergy, 1);
  }
}

// ---- Every branch leaves the drawing state as it found it ----

TEST_F(StationTest, EveryBranchLeavesScaleRotationAndBlendAsTheyWere) {
  const std::function<void()> states[] = {
      [] {},
      [] {
        MetraxmenReleased = 1;
        RoomEnteredFrom = 1;
        Xpos = 300;
      },
      [] {
        MetraxmenDefeated = 1;
        Room26Metraxmen = 1;
        FuseboxRoom26 = 2;
      },
      [] {
        // Effects of several rooms are stopped in the middle at once: the rolling ball, the
        // frying, the beam-in and the shot. Each room takes up those it knows, so one state serves
        // the whole range from 20 to 30.
        CricketballActive = 3;
        CricketballXpos = 500;
        CricketballYpos = 590;
        FriedCocoons = 90;
        MaintainTeleporterEffect = 30;
        GunFiring = 20;
        Retning = 1;
        Room25Autoguard = 1;
      },
  };
  for (const auto& state : states) {
    for (Int room = 20; room <= 30; ++room) {
      SCOPED_TRACE(room);
      SetAndResetNeededVars();
      Quiet();
      Xpos = 800;
      // Runs after the reset and the common x of 800, so a state can replace that position, as the
      // second one does with 300 to stand among the cyborgs.
      state();
      for (int f = 0; f < 3; ++f) {
        Branch(room);
        Screen = room;
        double sx, sy;
        GetScale(&sx, &sy);
        // Scale, rotation and blend are shared by everything that draws. A branch that left one of
        // them changed would spoil the pictures of whatever is drawn after it, and three frames in
        // a row would show it.
        EXPECT_EQ(sx, 1);
        EXPECT_EQ(sy, 1);
        EXPECT_EQ(GetRotation(), 0);
        EXPECT_EQ(GetBlend(), ALPHABLEND);
      }
    }
  }
}

// Values no game reaches, as a damaged save could hold them: no frame of another
// picture is drawn.
TEST_F(StationTest, DamagedValuesDrawNoStrayFrames) {
  struct Case {
    Int room;
    std::function<void()> damage;
    const TImage* sheet;
    Int frames;
  } cases[] = {
      {20, [] { Room20WireFix = 5; }, &Ss2Wires, 2},
      {22, [] { OmbrelFrame = -4; }, &Ss2SlimeTrailH, 3},
      {24, [] { OmbrelLightFrame = -2; }, &Ss2Monitor, 4},
      {25, [] { Room25Autoguard = 7; }, &Ss2AutoguardSign, 2},
      {26, [] { FuseboxRoom26 = 9; }, &Ss2Fuse, 3},
      {26, [] { DazedFrame = 40; }, &DazedDudeGFX, 3},
      {23, [] {
         MetraxmenReleased = 1;
         EnemyRowFrames[2] = 9;
       },
       &MetraxmanFrames, 49},
      {30, [] { FuseRoom30value = 8; }, &Ss2StackFuse, 4},
  };
  for (const Case& c : cases) {
    SetAndResetNeededVars();
    Quiet();
    Xpos = 800;
    c.damage();
    ClearDrawTrace();
    Branch(c.room);
    for (const DrawCall& d : ImagesOf(DrawTrace(), *c.sheet)) {
      // The frame drawn must lie within the sheet, from 0 up to but not including the number given
      // in the case. A damaged value has to be brought into that range before it picks a picture.
      EXPECT_GE(d.frame, 0) << c.room;
      EXPECT_LT(d.frame, c.frames) << c.room;
      if (c.sheet == &DazedDudeGFX) {
        EXPECT_LE(d.frame, 2);
      }
    }
  }
}

// ---- The world's story chain ----

class StationChainTest : public StationTest {
 protected:
  static bool WalkTo(Int room, Float x) { return worldkit::WalkTo(room, x); }
  static void Select(Int kind) { worldkit::Select(kind); }
  // The 70 frames let an ordinary pose run out after the press. Longer events pass their own
  // number, such as 120 for the shot of 100 frames, and 1 is used where the test goes on to wait
  // by itself.
  static void Press(Int key, int frames = 70) { worldkit::Press(key, frames); }
  static void TakeAt(Int room, Int itemX) { worldkit::TakeAt(room, itemX); }
  // The limit lies above the longest talk, which takes about 2020 frames. Callers have to check
  // afterwards that the hero is free or that the expected result has come.
  static void WaitForFreedom(int limit = 3000) { worldkit::WaitForFreedom(limit); }
};

// From the landing in room 25 to the landing in the quarry of world 3, by walking,
// taking and using: the ball and the shoe, the council's first call and the
// visitor, the hallway items, the slime and the wires; then, with the companion
// rescued in world 1 and the cyborg's head carried (the other world's part), the
// warning, the proof, the gold dust, the air unit, the defeat and the flight on.
TEST_F(StationChainTest, TheStationPlaysFromTheLandingToTheCrystalWorld) {
  // The opposite of Quiet: these remarks are armed again, because the walk through the rooms is to
  // bring them up as in a real game. Two of the flags are checked later on.
  Room21Message = 1;
  Room25Msg1 = 0;
  Room26DazedMsg = 0;
  Room27Msg = 0;
  CurrentWorld = 2;
  WorldsOpen[1] = "1";
  SetupInNewLocation();
  RoomEnteredFrom = 2;  // out of the ship's door
  ASSERT_EQ(Screen, 25);
  // The second argument is the index of the selected item, so the ball, kind 14, is in hand and
  // the first press can throw it.
  Carry({1, 14}, 1);
  Play(25);

  // The ball draws the beam to the wall; the shoe on the button switches it off.
  Press(usekey, 1);
  for (int f = 0; f < 400 && CricketballActive != 4; ++f) Play(25);
  ASSERT_EQ(CricketballActive, 4);
  // Health is still 0, so he has not fainted so far. The same check returns along the way, since a
  // faint would move him and the rest of the route would rest on luck.
  EXPECT_EQ(Health, 0);
  // The shoe lies in room 28, so the way leads through 26 and 27, which is where the two remarks
  // checked below are made.
  TakeAt(28, 841);
  ASSERT_TRUE(Carries(21));
  EXPECT_EQ(Room26DazedMsg, 1) << "the crewman talked on the way";
  EXPECT_EQ(Room27Msg, 1);
  ASSERT_TRUE(WalkTo(25, 320));
  Select(21);
  Press(usekey);
  ASSERT_EQ(Room25Autoguard, 0);
  EXPECT_EQ(Health, 0);

  // The council is busy; the visitor comes and goes.
  ASSERT_TRUE(WalkTo(24, 200));
  calls.clear();
  Press(usekey, 1);
  EXPECT_EQ(Called("AuvrelitesConversation0"), 1);
  WaitForFreedom();
  ASSERT_EQ(DisableMovement, 0);
  ASSERT_TRUE(WalkTo(24, 450));
  Press(usekey, 1);
  EXPECT_EQ(Room24TeleportGag, 1);

  // The hallway's things, the slime and the wires.
  TakeAt(27, 420);
  TakeAt(27, 560);
  ASSERT_TRUE(Carries(12));
  ASSERT_TRUE(Carries(19));
  ASSERT_TRUE(WalkTo(21, 500));
  // The walk must leave him facing left, because only a shot to the left kills the slime. One to
  // the right would be refused and the gun kept.
  EXPECT_EQ(Retning, 1);
  Select(12);
  Press(usekey, 120);
  EXPECT_EQ(Room21Meanie, 0);
  EXPECT_FALSE(Carries(12));
  ASSERT_TRUE(WalkTo(20, 100));
  Select(19);
  Press(usekey);
  EXPECT_EQ(Room20WireFix, 1);
  const items* tape = ItemOf(13, 23);
  ASSERT_NE(tape, nullptr);
  EXPECT_EQ(tape->x, 860);
  EXPECT_EQ(Health, 0);

  // World 1 is played meanwhile: the companion is free, the cyborg's head carried.
  MetraxmenReleased = 1;
  AddToInventory(3);
  // The location is set up a second time, as if he landed again after the part in world 1. What
  // was done in the station before must still hold, which the later steps depend on.
  SetupInNewLocation();
  RoomEnteredFrom = 2;
  Play(25);

  // The warning, then the proof: the gold beams in.
  ASSERT_TRUE(WalkTo(24, 200));
  // The head is carried but not selected, so the council gives its warning. The same press with
  // kind 3 selected brings the proof.
  Select(1);
  calls.clear();
  Press(usekey, 1);
  EXPECT_EQ(Called("AuvrelitesConversation1"), 1);
  WaitForFreedom();
  ASSERT_TRUE(WalkTo(24, 200));
  Select(3);
  calls.clear();
  Press(usekey, 1);
  EXPECT_EQ(Called("AuvrelitesConversation2"), 1);
  WaitForFreedom();
  EXPECT_EQ(GoldDustTeleported, 1);
  // The beam-in takes 120 frames and lays the gold halfway through, so after 130 the item is there
  // and the hero's remarks have been made.
  Play(24, 130);
  ASSERT_NE(ItemOf(18, 24), nullptr);
  TakeAt(24, 528);
  ASSERT_TRUE(Carries(18));

  // The gold into the air unit: the cyborgs fall.
  ASSERT_TRUE(WalkTo(24, 760));
  Select(18);
  calls.clear();
  // The defeat comes 298 frames after the press, so 320 are enough for it to happen within this
  // call.
  Press(usekey, 320);
  EXPECT_EQ(Called("ShowMetraxdeathCutscenes"), 1);
  EXPECT_EQ(MetraxmenDefeated, 1);
  EXPECT_EQ(GoldReleasedIntoAircon, 1);
  // The index is one less than the number of the world: entry 1 was opened for world 2 at the
  // start, and entry 2 opens world 3.
  EXPECT_EQ(WorldsOpen[2], "1");
  EXPECT_EQ(InitiateOmbrelConversation, 4);
  WaitForFreedom();

  // Into the ship: the talk that follows the victory is the flight to world 3.
  ASSERT_TRUE(WalkTo(25, 750));
  calls.clear();
  // The key is pressed by hand for a single frame, since that frame already takes him into the
  // ship at room 5. The loop below then plays whatever room Screen names until the flight has
  // changed it.
  KeyPressEvent(usekey);
  Play(25);
  ReleaseAllKeys();
  ASSERT_EQ(Screen, 5);
  for (int f = 0; f < 5 && Screen == 5; ++f) Play(Screen);
  EXPECT_EQ(Called("RunMetraxmenLevelDoneCinematic"), 1);
  EXPECT_EQ(Screen, 43);
  EXPECT_EQ(CurrentWorld, 3);
  EXPECT_EQ(LeftmostScreen, 40);
  EXPECT_EQ(RightmostScreen, 43);
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_EQ(Health, 0);
  EXPECT_EQ(GameOver, 0);
}

}  // namespace

// The tomb world's rooms 10 to 16, headless: every hotspot with what it says, sets,
// plays, lays and takes; the remarks made once; the thaw and the leader's threats;
// the smoke grenade's throw; the glass pane, the cannon's end and the coffin; the
// levers and the steel door; the tomb door and the outdoor rooms; the faints of
// rooms 10, 11 and 12; and saved values a damaged save could hold.
#include "game/rooms/tomb.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/world_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

// A queued bubble as the tests compare it.
using roomkit::Line;
using roomkit::Said;

// The sounds these rooms play (the cannon's and the tunes are left out: they would
// sound in every frame of room 12 and of the tail).
const char* const kTombSounds[] = {"Blank",        "10Laser",   "S_keyboard",    "11Console",
                                   "11Glass",      "11Throw",   "11Smoke",       "S_Lever",
                                   "S_CoffinOpen", "S_glass01", "S_Boom",        "12Crackle",
                                   "whirlspanner", "S_CannonShift", "S_Clank",   "S_DoorClose",
                                   "10MetraxstompLoud"};

// Looks the kind up in the carried list itself, so it tells whether the hero still has an item
// whichever one is selected. The use-up tests rely on it going false, the refusal tests on it
// staying true.
bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

// Room 12 past its first visit and its warnings, the cannon turned aside.
void QuietRoom12() {
  // Marks the first visit as made, so room 12 does not set the world-opening and dog's-report
  // flags in the middle of a case.
  Conversation1Initiated = 1;
  // 3 is the last step of the warnings: the danger remark makes it 1, room 13's lever turns 1 into
  // 2, and the harmless-now remark turns 2 into 3. From here room 12 adds no remark of its own to
  // the expected lines.
  Screen12LaserWarning = 3;
  // With the aim at 0 a hero left of 680 faints and is put at 800, so the cases at the coffin's
  // lock (x -50) could not stand there.
  Screen12LaserPos = 1;
}

// Fixture for the room tests. Each test starts from the reset game variables with the rooms'
// sounds loaded, and usually sets a few globals, calls Branch for the room alone or Play for the
// whole frame, then reads the draw trace, the bubbles, the sounds and the recorded calls.
class TombTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal assertion inside a called function only leaves that function, so the set-up has to
    // look for it here and after each sound, or it would go on with a half-made world.
    if (HasFatalFailure()) return;
    for (const char* name : kTombSounds) {
      kit::LoadSound(name);
      if (HasFatalFailure()) return;
    }
    SetAndResetNeededVars();
    NewFade = 1.0f;
    SoundON = 1;
    // Room 16 touches the playing sounds only while music is on, so the test of the library's tune
    // switches it on for itself.
    MusicONOFF = 0;
    Ypos = 260;
    FlushKeys();
    // Reading the list of played sounds also empties it. This call throws away whatever the set-up
    // made sound, so that a test sees only its own.
    kit::PlayedSounds();
  }
  void TearDown() override {
    // Tests leave keys held down when they end. They are let go here so that the next test does
    // not begin with the hero using something or walking.
    ReleaseAllKeys();
    RoomTest::TearDown();
  }


  static const items* LastItem() { return Items_list.Last(); }
};

// ---- Every hotspot, by its data ----

using HotspotCase = roomkit::HotspotPress;

// The table of key presses. Each row gives the room, the state set before the press, the hero's x,
// the carried items, the bubbles and sounds expected, and a last check on the globals. In a
// bubble's row the third value is how many of its two texts are filled and the sixth is its delay
// in frames. The rows with no bubbles and no sounds matter as much: they pin down that a hotspot
// stays silent.
std::vector<HotspotCase> HotspotCases() {
  // For rows that need nothing beyond the reset state.
  auto none = [] {};
  // For rows whose bubbles and sounds already say everything.
  auto yes = [] { return true; };
  return {
      // Room 10: the laser button.
      {"room 10: the button fires the laser", 10, none, 50, {},
       {{3, 8, 2, "Hmm, a high-powered laser?", "Just what I need right now.", 5, 0}},
       {"blank", "10laser"}, 20, [] { return Room10LaserDuration == 149; }},
      {"room 10: pressed while the beam runs, no remark and no restart", 10,
       [] { Room10LaserDuration = 80; }, 50, {}, {}, {"blank"}, 20,
       [] { return Room10LaserDuration == 79; }},
      {"room 10: once the leader is dead, not even the pose", 10,
       [] { MetraxcontrollerActive = 3; }, 50, {}, {}, {}, 0,
       [] { return Room10LaserDuration == 0; }},
      // Room 11: the cryo console, the window and the grenade.
      {"room 11: the dead console", 11, [] { Retning = 1; }, 30, {},
       {{5, 7, 2, "Hmm, the console is inactive.", "I wonder if it can be activated?", 80, 0}},
       {"s_keyboard"}, 60, [] { return Retning == 0 && MetraxCryoTombThaw == 0; }},
      {"room 11: with the handle only fitted the console says nothing", 11,
       [] { MetraxLever11b = 1; }, 30, {}, {}, {}, 0,
       [] { return ImagesOf(DrawTrace(), CryoConsoleFlash).empty(); }},
      {"room 11: the tomb window", 11, none, 500, {},
       {{20, 5, 2, "Hmm, it appears that someone...", "or something is in there...", 5, 0}},
       {"11glass"}, 30, yes},
      {"room 11: the window once the tomb is awake", 11,
       [] {
         // The window's remark belongs to the frozen tomb, so this row differs from the one above
         // by the thaw and expects neither line nor sound.
         MetraxCryoTombThaw = 1;
         MetraxcontrollerActive = 1;
         MetraxcontrollerScr = 10;  // away, so he touches nobody here
       },
       500, {}, {}, {}, 0, yes},
      // The grenade is thrown in the thawed tomb: the dead console shares its zone.
      {"room 11: the grenade thrown to the left is kept", 11,
       [] {
         MetraxCryoTombThaw = 1;
         // 1 is facing left, 0 facing right. The facing alone decides between the refusal here and
         // the real throw in the next row.
         Retning = 1;
       },
       100, {2},
       {{15, 5, 2, "No, not that way...", "...I could lose it?", 5, 0}}, {"blank", "blank"}, 0,
       [] {
         // The refusal leaves the hero free to move and starts its counter at 29, the throw locks
         // him and starts it at 49. These fit the 28 and the 19 + 29 = 48 frames of pose counted
         // in the frame-by-frame tests below.
         return OverrideFrame == 37 && Screen11GrenadeCount == 29 && DisableMovement == 0 &&
                Carries(2) && Screen11GrenadeThrow == 0;
       }},
      {"room 11: the grenade thrown to the right winds up", 11,
       [] {
         MetraxCryoTombThaw = 1;
         Retning = 0;
       },
       100, {2},
       {{13, 8, 2, "Hmm, let's see what happens", "if I do this...", 5, 0}},
       {"blank", "11throw"}, 0,
       [] {
         // The grenade is still carried at this point, because it leaves the hand only when the
         // wind-up ends, 19 frames after the press.
         return OverrideFrame == 33 && Screen11GrenadeCount == 49 && DisableMovement == 1 &&
                Carries(2);
       }},
      {"room 11: the grenade zone with another item", 11, [] { MetraxCryoTombThaw = 1; }, 100,
       {1}, {}, {}, 0,
       [] { return Screen11GrenadeCount == 0 && OverrideFrame == 0; }},
      // Room 12: the coffin's lock and front.
      {"room 12: the passkey before the glass is kept", 12, QuietRoom12, -50, {15},
       {{5, 5, 2, "Probably not a good idea to open it", "while the cannon is firing at it!", 5, 0},
        {7, 8, 1, "...just in case Pelka is inside.", "", 90, 0}},
       {"s_lever"}, 35, [] { return Carries(15) && Room12Passkey == 0 && PelkaActive == 0; }},
      {"room 12: the lock with another item", 12, QuietRoom12, -50, {1}, {}, {}, 35,
       [] { return Room12Passkey == 0; }},
      {"room 12: the passkey once the glass is placed opens the coffin", 12,
       [] {
         QuietRoom12();
         // The one difference from the refused passkey above. Without the glass the same press at
         // the same place keeps the key and only gives the two warning lines.
         Room12GlassPlaced = 1;
         // He starts facing left so that the check for facing 0 proves he was turned by the press.
         Retning = 1;
       },
       -50, {15}, {}, {"s_lever", "s_coffinopen"}, 35,
       [] {
         // 100 is a waiting value for the companion: she is not out yet. Only after the doors have
         // run through their 54 frames does it become 1, as the coffin test below shows.
         return !Carries(15) && Room12Passkey == 1 && Room12LaserDisabled == 1 &&
                PelkaActive == 100 && Retning == 0 && Conversation2Initiated == 1 &&
                InitiateOmbrelConversation == 2 && MetraxmenReleased == 1 &&
                Messages_list.First()->txt == "Used the Passkey.";
       }},
      {"room 12: the coffin front, the cannon on the corridor", 12,
       [] {
         QuietRoom12();
         // Turns the cannon back after the helper set it aside. At x 800 the hero is right of 680,
         // so he does not faint, and the line about the cannon firing at the coffin must stay
         // away.
         Screen12LaserPos = 0;
       },
       800, {1},
       {{20, 2, 2, "Hmm, it appears that someone...", "or something is in there...", 5, 0},
        {21, 5, 2, "Perhaps Pelka locked", "herself in...again?", 60, 0}},
       {"blank"}, 35, [] { return Room12GlassCounter == 0; }},
      {"room 12: the coffin front, the cannon on the coffin", 12, QuietRoom12, 800, {},
       {{20, 2, 2, "Hmm, it appears that someone...", "or something is in there...", 5, 0},
        {21, 5, 2, "Perhaps Pelka locked", "herself in...again?", 60, 0},
        {22, 8, 2, "But probably not a good idea to open", "it while the cannon is firing at it!",
         120, 0}},
       {"blank"}, 35, yes},
      {"room 12: the glass pane set before the coffin", 12, QuietRoom12, 800, {8},
       {{26, 4, 2, "Let's see if placing the", "glass here does something?", 20, 0}},
       {"blank", "s_glass01"}, 0,
       [] {
         // The scene starts in the same frame: one step of it has run.
         return !Carries(8) && Room12GlassCounter == 2 && DisableMovement == 1 &&
                Xpos == 797.0f && Retning == 0;
       }},
      {"room 12: the coffin front once the glass stands there", 12,
       [] {
         QuietRoom12();
         // The placed glass replaces the whole set of guesses about who is inside with one line
         // pointing to the lock elsewhere.
         Room12GlassPlaced = 1;
       },
       800, {}, {{28, 4, 1, "Looks like it is opened elsewhere.", "", 5, 0}}, {"blank"}, 35, yes},
      {"room 12: the open coffin answers nothing", 12,
       [] {
         QuietRoom12();
         Room12GlassPlaced = 1;
         Room12Passkey = 1;
         // 2 is the value left once the companion has walked off, so this is the coffin after the
         // whole scene has ended.
         Room12LaserDisabled = 2;
       },
       800, {}, {}, {}, 0, yes},
      // Room 13: the levers.
      {"room 13: lever 1 without its circuit", 13, none, 200, {1},
       {{12, 7, 2, "This lever won't budge. Looks like something",
         "is needed below the console to activate it?...", 40, 0}},
       {"whirlspanner"}, 35, [] { return Room13L1fixed == 0; }},
      {"room 13: lever 1 without its circuit, an empty hand", 13, none, 200, {},
       {{12, 7, 2, "This lever won't budge. Looks like something",
         "is needed below the console to activate it?...", 40, 0}},
       {"whirlspanner"}, 35, [] { return Room13L1fixed == 0; }},
      {"room 13: the circuit board fitted below lever 1", 13, none, 200, {7},
       {{12, 9, 1, "Excellent! The circuit board slotted right in.", "", 40, 0}},
       {"whirlspanner"}, 35,
       [] {
         // The aim must still be 0: the press that fits the board may not also pull the lever in
         // the same frame.
         return Room13L1fixed == 1 && !Carries(7) &&
                Messages_list.First()->txt == "Used the Circuitboard." && Screen12LaserPos == 0;
       }},
      {"room 13: lever 1 shifts the cannon", 13,
       [] {
         Room13L1fixed = 1;
         // 1 means the hero has already said the cannon looks dangerous. The shift moves it to 2,
         // which is what makes room 12 say the harmless-now line at the next visit.
         Screen12LaserWarning = 1;
       },
       250, {},
       {{10, 11, 2, "Hmm, I wonder what it did?", "Sounds like something shifted nearby.", 30, 0}},
       {"s_lever", "s_cannonshift"}, 35,
       [] { return Screen12LaserPos == 1 && Screen12LaserWarning == 2; }},
      {"room 13: the shift after the harmless-now remark keeps it said", 13,
       [] {
         Room13L1fixed = 1;
         // At 3 that line has been said. If the shift set 2 here as well, room 12 would say it a
         // second time.
         Screen12LaserWarning = 3;
       },
       250, {},
       {{10, 11, 2, "Hmm, I wonder what it did?", "Sounds like something shifted nearby.", 30, 0}},
       {"s_lever", "s_cannonshift"}, 35, [] { return Screen12LaserWarning == 3; }},
      {"room 13: lever 1 pulled again", 13,
       [] {
         Room13L1fixed = 1;
         // The aim is already 1, so the pull can only answer that it is broken. Nothing turns the
         // cannon back onto the corridor.
         Screen12LaserPos = 1;
       },
       250, {}, {{10, 6, 1, "Oops, I think I broke it.", "", 30, 0}}, {"s_lever"}, 35,
       [] { return Screen12LaserPos == 1; }},
      {"room 13: lever 1 after the cannon broke on the corridor", 13,
       [] {
         Room13L1fixed = 1;
         // A broken cannon silences the lever even though the aim is still 0 and the circuit is
         // fitted: no sound, no line, no shift.
         CannonDestroyed = 1;
       },
       250, {}, {}, {}, 0, [] { return Screen12LaserPos == 0; }},
      {"room 13: lever 3 turns the dial the other way", 13, none, 630, {},
       {{25, 4, 2, "Aha, that did something.", "...not a lot, though.", 20, 0}}, {"s_lever"}, 35,
       [] { return MetraxLever11c == 1; }},
      {"room 13: and back", 13, [] { MetraxLever11c = 1; }, 630, {},
       {{25, 4, 2, "Aha, that did something.", "...not a lot, though.", 20, 0}}, {"s_lever"}, 35,
       [] { return MetraxLever11c == 0; }},
      {"room 13: the new handle on lever 2", 13, none, 465, {20},
       {{13, 5, 2, "Aha, that's a perfect fit.", "The handle is now replaced.", 30, 0}},
       {"s_lever", "s_clank"}, 30,
       [] { return MetraxLever11b == 1 && !Carries(20); }},
      {"room 13: lever 2 without a handle", 13, none, 465, {1},
       {{13, 10, 2, "Hmm, the handle seems to have broken off.",
         "Perhaps it controls something important?", 10, 0}},
       {"blank"}, 30, [] { return MetraxLever11b == 0; }},
      {"room 13: lever 2 pulled arms the console", 13, [] { MetraxLever11b = 1; }, 465, {},
       {{17, 5, 2, "Well, that seemed to do something.", "...I wonder what though?", 30, 0}},
       {"s_lever"}, 30, [] { return MetraxLever11b == 2; }},
      {"room 13: lever 2 pulled once more", 13, [] { MetraxLever11b = 2; }, 465, {},
       {{22, 8, 2, "The damn thing is stuck now?", "I think it worked though.", 30, 0}},
       {"blank"}, 30, [] { return MetraxLever11b == 2; }},
      // Room 14: the tomb door.
      {"room 14: the whirlspanner opens the door", 14, [] { Room14Msg = 1; }, 0, {1},
       {{10, 9, 2, "Wow, this door was really heavy...",
         "...it did move with a bit of effort though.", 30, 0}},
       {"s_doorclose"}, 30, [] { return MetraxTombDoorClosed == 0 && LeftmostScreen == 11; }},
      {"room 14: and shuts it again", 14,
       [] {
         // The hero stands at x 0, below the 400 where the door remark comes. With the flag unset
         // that remark would turn up among the expected lines.
         Room14Msg = 1;
         MetraxTombDoorClosed = 0;
       },
       0, {1},
       {{10, 9, 2, "Wow, this door was really heavy...",
         "...it did move with a bit of effort though.", 30, 0}},
       {"s_doorclose"}, 30, [] { return MetraxTombDoorClosed == 1 && LeftmostScreen == 14; }},
      {"room 14: the door without the whirlspanner", 14, [] { Room14Msg = 1; }, 0, {2}, {}, {},
       30, [] { return MetraxTombDoorClosed == 1 && LeftmostScreen == 14; }},
  };
}

TEST_F(TombTest, EveryHotspotSaysSetsAndPlaysWhatItShould) {
  for (const HotspotCase& c : HotspotCases()) {
    SCOPED_TRACE(c.what);
    // The rows change globals freely, so each begins from the reset state and does not depend on
    // the order of the table.
    SetAndResetNeededVars();
    PlayHotspotCase(c);
    EXPECT_EQ(GameOver, 0);
  }
}

// ---- Room 10 ----

TEST_F(TombTest, TheTestLaserBurnsForOneHundredAndFiftyFramesInTheLightBlend) {
  Xpos = 50;
  // The key stays down for all 160 passes while the sounds are expected once: a held key must not
  // fire the laser again when the beam has run out.
  HoldUse();
  int frames = 0;
  for (int i = 0; i < 160; ++i) {
    ClearDrawTrace();
    Branch(10);
    const auto buttons = ImagesOf(DrawTrace(), Room09button);
    const auto glows = ImagesOf(DrawTrace(), MetraxBullet1);
    // The lit button tells whether the beam is on. When it is not drawn the glow must be gone too,
    // and the frame is not counted.
    if (buttons.empty()) {
      EXPECT_TRUE(glows.empty());
      continue;
    }
    ++frames;
    EXPECT_EQ(buttons[0].x, 50);
    EXPECT_EQ(buttons[0].y, 332);
    ASSERT_EQ(glows.size(), 2u) << "drawn twice for brightness";
    for (const DrawCall& g : glows) {
      EXPECT_EQ(g.x, 480);
      EXPECT_EQ(g.y, 349);
      EXPECT_EQ(g.sx, 6);
      EXPECT_EQ(g.sy, 0.75);
      EXPECT_EQ(g.blend, LIGHTBLEND);
      EXPECT_EQ(g.r, 255);
      EXPECT_EQ(g.g + g.b, 0);
      EXPECT_GE(g.alpha, 0.5);
      EXPECT_LT(g.alpha, 0.7);
    }
    // The brightness may vary between frames within the range above, but the two draws of one
    // frame have to share one value.
    EXPECT_EQ(glows[0].alpha, glows[1].alpha);
    // The beam is drawn stretched and in another blend. Both must be back to normal afterwards, or
    // whatever is drawn next would come out stretched or glowing.
    double sx, sy;
    GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
  }
  EXPECT_EQ(frames, 150);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"blank", "10laser"}));
}

TEST_F(TombTest, Room10RunsTheLeaderOnlyOnceHeIsAwake) {
  for (Int state : {0, 1, 2, 3}) {
    SCOPED_TRACE(state);
    MetraxcontrollerActive = state;
    // He is in the other room on purpose. Room 10 makes the call for every state above 0, even
    // dying and dead, without asking where he is.
    MetraxcontrollerScr = 11;
    calls.clear();
    Branch(10);
    EXPECT_EQ(Called("MoveMetraxcontroller"), state > 0 ? 1 : 0);
  }
}

// A touch of the leader in rooms 10 and 11, a step into the beams of room 12: the
// faint, and the player back on his feet at the room's safe place.
TEST_F(TombTest, TheHazardsOfRooms10To12EndInTheSharedFaint) {
  struct Case {
    Int room;
    std::function<void()> hit;
    Float safeX;
    Int leaderX;
  } cases[] = {
      {10, [] { LoseEnergy = 1; }, 100, 1024},
      {11, [] {
         MetraxCryoTombThaw = 1;
         LoseEnergy = 1;
       },
       100, 400},
      {12, [] { Xpos = 679.9f; }, 800, 333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    SetAndResetNeededVars();
    // Keeps room 12's first visit and remarks out of the way. The reset leaves the cannon on the
    // corridor, which the third case needs.
    Conversation1Initiated = 1;
    Screen12LaserWarning = 3;
    // 333 is a marker no room writes. Rooms 10 and 11 must replace it with the leader's own
    // starting place, and room 12, which has no leader, must leave it as it is.
    MetraxcontrollerX = 333;
    Xpos = 500;
    c.hit();
    calls.clear();
    Branch(c.room);
    EXPECT_EQ(Called("FadeAtEnergyLoss"), 1);
    EXPECT_EQ(Called("ShowPlayerGettingUp"), 1);
    EXPECT_EQ(Health, 1);
    EXPECT_EQ(Xpos, c.safeX);
    EXPECT_EQ(MetraxcontrollerX, c.leaderX);
    EXPECT_EQ(LoseEnergy, 0);
    EXPECT_EQ(GameOver, 0);
    // A second pass proves the faint cleared its own cause: the hit flag is 0 again, and in room
    // 12 the hero stands at 800, outside the beams that begin left of 680.
    calls.clear();
    Branch(c.room);
    EXPECT_EQ(Called("FadeAtEnergyLoss"), 0) << "one faint per hit";
  }
}

// ---- Room 11 ----

TEST_F(TombTest, TheArmedConsoleFlashesAndThawsTheTomb) {
  MetraxLever11b = 2;
  OmbrelLightFrame = 2;
  Xpos = 50;  // centre 125
  // The second argument is the place in the list of the item in hand. The grenade is carried but
  // not selected, because the console and the grenade share this stretch of floor.
  Carry({1, 2}, 0);
  ClearDrawTrace();
  Branch(11);
  const auto flash = ImagesOf(DrawTrace(), CryoConsoleFlash);
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_EQ(flash[0].x, 80);
  EXPECT_EQ(flash[0].y, 372);
  EXPECT_EQ(flash[0].frame, 2);
  EXPECT_EQ(MetraxCryoTombThaw, 0) << "not used yet";

  HoldUse();
  calls.clear();
  // One single pass does everything from the key press to the queued threats, so all the checks
  // that follow look at the state after the same frame.
  Branch(11);
  EXPECT_EQ(MetraxCryoTombThaw, 1);
  EXPECT_EQ(Called("MetraxIntermission"), 1);
  EXPECT_EQ(Called("MetraxLeaderConversation"), 1);
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"s_keyboard", "11console"}));
  EXPECT_EQ(LeftmostScreen, 10);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(Count1, 0);
  EXPECT_EQ(Retning, 0) << "he faces the leader";
  EXPECT_EQ(MetraxcontrollerActive, 1);
  // The five soldiers exist only from the thaw on; they are created during this call, not at the
  // reset.
  EXPECT_EQ(Enemies_list.Count(), 5);
  ASSERT_EQ(SpeechBubbles_list.Count(), 4) << "the leader's threats";
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Ahh, Ostrel...we meet again.");

  // The thawed tomb answers no more at the console.
  ClearDrawTrace();
  HoldUse();
  // Ends the pose of the first press. While it ran, the second press might go unanswered for that
  // reason and the checks would prove nothing about the thawed console.
  Examining = 0;
  calls.clear();
  Branch(11);
  EXPECT_EQ(Called("MetraxIntermission"), 0);
  EXPECT_TRUE(ImagesOf(DrawTrace(), CryoConsoleFlash).empty());
  EXPECT_TRUE(ImagesOf(DrawTrace(), Room15a).empty());
  EXPECT_EQ(ImagesOf(DrawTrace(), Room15b).size(), 1u);
}

// The state the tomb's scene and the leader's threats leave behind.
void Thawed() {
  // Builds by hand what the console's press leaves, so the talk can be tested without playing the
  // scene.
  MetraxCryoTombThaw = 1;
  LeftmostScreen = 10;
  MetraxcontrollerActive = 1;
  MetraxcontrollerX = 400;
  MetraxcontrollerScr = 11;
  for (Int i = 1; i <= 5; ++i) AddEnemies(400 + 75 * i, 250, 1, 11, 0);
  DisableMovement = 1;
  DialogInProgress = 1;
  Count1 = 0;
  // The delays are 2, 102, 202 and 302, so some bubble is waiting or showing from the first frame
  // to the last and the list never empties early. An early gap would release the hero and start
  // the stalk.
  for (int i = 0; i < 4; ++i) AddDelayedDialogBubble(5, 3, 1, "threat", "", 2 + 100 * i, 7);
}

TEST_F(TombTest, TheLeaderTalksUntilHisThreatsAreOverAndThenStalks) {
  Thawed();
  Xpos = 100;
  std::vector<Int> frames;
  int talking = 0;
  // The limit of 700 only keeps a talk that never ends from hanging the test; the end that is
  // wanted is the empty bubble list.
  for (int i = 0; i < 700 && !SpeechBubbles_list.IsEmpty(); ++i) {
    ClearDrawTrace();
    calls.clear();
    Play(11);
    const auto leader = ImagesOf(DrawTrace(), MetraxmanFrames);
    // The five soldiers are drawn by the frame; the leader by the room, first.
    ASSERT_GE(leader.size(), 6u);
    // He may not move while he talks, so every frame expects the x he started with.
    EXPECT_EQ(leader[0].x, 400);
    EXPECT_EQ(leader[0].y, 250);
    EXPECT_TRUE(leader[0].frame == 25 || leader[0].frame == 26);
    frames.push_back(leader[0].frame);
    const auto shadows = ImagesOf(DrawTrace(), ShadowPlayer);
    ASSERT_FALSE(shadows.empty());
    // The shadow lies 18 pixels right of his x, under his feet and not at the picture's corner.
    EXPECT_EQ(shadows[0].x, 418);
    EXPECT_EQ(shadows[0].y, 528);
    EXPECT_EQ(shadows[0].alpha, 0.3);
    EXPECT_EQ(Called("MoveMetraxcontroller"), 0);
    ++talking;
  }
  EXPECT_GT(talking, 500) << "until the last threat has gone";
  EXPECT_NE(std::count(frames.begin(), frames.end(), 26), 0) << "his mouth moves";
  EXPECT_NE(std::count(frames.begin(), frames.end(), 25), 0);
  calls.clear();
  Play(11);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(Called("MoveMetraxcontroller"), 1) << "the stalk, from the frame of the release";
  // From 400 to 398: the frame that gives the hero back already contains the first step of the
  // stalk, towards the hero at x 100.
  EXPECT_EQ(MetraxcontrollerX, 398) << "2 pixels a frame in room 11";
}

TEST_F(TombTest, TheSpeechLogDuringTheThreatsLeavesTheLeaderHisTwoFrames) {
  Thawed();
  // The counter behind the mouth's movement is shared with the speech log. Whatever value is left
  // in it, the leader may only show frames 25 and 26, and not wander into other frames of his
  // sheet.
  Count1 = 57;  // the speech log counted its lines in it
  for (int i = 0; i < 300; ++i) {
    ClearDrawTrace();
    Branch(11);
    const auto leader = ImagesOf(DrawTrace(), MetraxmanFrames);
    // Only the room is run here and not the whole frame, so the five soldiers are not drawn and he
    // is the sole picture from this sheet.
    ASSERT_EQ(leader.size(), 1u);
    EXPECT_TRUE(leader[0].frame == 25 || leader[0].frame == 26) << leader[0].frame;
  }
}

// One state of room 11. The setup runs after the common state in which he does walk, so each row
// needs to name only the one thing that stops him.
struct LeaderWalkCase {
  const char* what;
  std::function<void()> setup;
  bool walks;
};

TEST_F(TombTest, Room11LetsTheLeaderWalkOnlyWhenNothingElseRuns) {
  const LeaderWalkCase cases[] = {
      {"free", [] {}, true},
      {"locked while bubbles remain", [] {
         // The lock alone would not hold him back: with no bubble left the room lifts it in the
         // same pass. The bubble is what keeps it.
         DisableMovement = 1;
         AddDelayedDialogBubble(1, 1, 1, "x", "", 0, 0);
       },
       false},
      {"a grenade in the hand", [] { Screen11GrenadeCount = 40; }, false},
      {"a grenade in the air", [] { Screen11GrenadeThrow = 33; }, false},
      {"dead", [] { MetraxcontrollerActive = 3; }, false},
      {"dying", [] { MetraxcontrollerActive = 2; }, false},
      {"the tomb not thawed", [] { MetraxCryoTombThaw = 0; }, false},
  };
  for (const LeaderWalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetAndResetNeededVars();
    MetraxCryoTombThaw = 1;
    MetraxcontrollerActive = 1;
    // He stands in the other room and the call is still expected: room 11 asks about the thaw, his
    // state, the lock and the grenade, but not where he is.
    MetraxcontrollerScr = 10;
    Xpos = 100;
    c.setup();
    calls.clear();
    Branch(11);
    EXPECT_EQ(Called("MoveMetraxcontroller"), c.walks ? 1 : 0);
  }
}

TEST_F(TombTest, Room11GivesThePlayerBackWheneverTheBubblesAreGone) {
  // The lock is set with no bubble in the list, and one pass lifts both flags. The second half
  // adds a single waiting bubble, and then the lock has to stay.
  DisableMovement = 1;
  DialogInProgress = 1;
  Branch(11);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  DisableMovement = 1;
  AddDelayedDialogBubble(1, 1, 1, "x", "", 0, 0);
  Branch(11);
  EXPECT_EQ(DisableMovement, 1);
}

// The throw, frame by frame through the frame loop: 19 frames winding up, 29
// releasing, the grenade 44 frames in the air and down on the 63rd frame after the
// press, where its gas rises.
TEST_F(TombTest, TheGrenadeFliesAQuarterCircleAndGassesTheTomb) {
  // Throws from three places show that the arc moves with the hero. Its centre is 130 pixels right
  // of his x, so from 100 it is at 230 and the grenade comes down near 380.
  for (Float start : {0.0f, 100.0f, 424.0f}) {
    SCOPED_TRACE(start);
    SetAndResetNeededVars();
    // The reset puts items on the floor of other rooms. They must go, since the flight is told
    // from the landing by this list being empty and the spent grenade is expected alone in it.
    Items_list.Clear();
    Particles_list.Clear();
    MetraxCryoTombThaw = 1;  // the console answers no more
    Carry({1, 2}, 1);
    Xpos = start;
    Ypos = 260;
    Retning = 0;
    FlushKeys();
    // The key is never let go during the 80 frames, which also shows that one press makes one
    // throw.
    HoldUse();
    std::vector<Int> poses;
    std::vector<DrawCall> flight;
    int landedAt = -1;
    Line boast{};
    for (int f = 0; f < 80; ++f) {
      ClearDrawTrace();
      Play(11);
      poses.push_back(OverrideFrame);
      // In the air: above the panel (whose slots show the carried grenade) and
      // before it lies on the floor.
      for (const DrawCall& g : ImagesOf(DrawTrace(), Items48GFX))
        if (g.frame == 2 && g.y < 566 && Items_list.Count() == 0) flight.push_back(g);
      // The first frame of the releasing pose is also the one in which the grenade is taken from
      // the carried list and the message appears.
      if (f == 19) {
        EXPECT_FALSE(Carries(2)) << "it leaves the hand";
        EXPECT_EQ(Messages_list.First()->txt, "Used the Smoke Grenade.");
      }
      // The boast must be copied in the very frame it is queued: its delay is counted down every
      // frame, so a later look would find a smaller number.
      if (landedAt < 0 && MetraxSmokeEnabled == 1) {
        landedAt = f;
        boast = Said().back();
      }
    }
    ASSERT_EQ(poses.size(), 80u);
    EXPECT_EQ(std::count(poses.begin(), poses.begin() + 19, 33), 19) << "winding up";
    EXPECT_EQ(std::count(poses.begin() + 19, poses.begin() + 48, 34), 29) << "releasing";
    EXPECT_EQ(poses[48], 0);
    EXPECT_EQ(landedAt, 63);
    // The angle runs from 3 to 89 degrees in steps of 2, which makes (89 - 3) / 2 + 1 = 44
    // pictures. Released in frame 19, it is down in frame 19 + 44 = 63.
    ASSERT_EQ(flight.size(), 44u);
    const Int cx = FloatToInt(start + 130.0f);
    EXPECT_EQ(flight.front().x, FloatToInt(cx + 150 * std::sin(3 * M_PI / 180)));
    // The circle has its centre at y 514 and a radius of 150. At 3 degrees the grenade is almost
    // straight above it, near y 364; at 89 degrees it is beside it, at y 511.
    EXPECT_EQ(flight.front().y, FloatToInt(514 - 150 * std::cos(3 * M_PI / 180)));
    const Int landX = FloatToInt(cx + 150 * std::sin(89 * M_PI / 180));
    EXPECT_EQ(flight.back().x, landX);
    EXPECT_EQ(flight.back().y, 511);
    // The smoke takes its place from the point of landing, so it rises where this throw ended and
    // not at a fixed x.
    EXPECT_EQ(ParticlesX, landX);
    ASSERT_EQ(Items_list.Count(), 1);
    const items* spent = LastItem();
    EXPECT_EQ(spent->x, landX);
    EXPECT_EQ(spent->y, 501);
    EXPECT_EQ(spent->whichtype, 2);
    EXPECT_EQ(spent->screen, 11);
    EXPECT_EQ(spent->DenyPickup, 1);
    EXPECT_EQ(spent->Bouncing, 1);
    Int gas = 0;
    for (Particles* p : Particles_list)
      if (p->WhichType == 11 && p->Screen == 11) ++gas;
    EXPECT_EQ(gas, 12);
    // Queued with a delay of 20; the frame's bubble layer has counted one frame off.
    EXPECT_EQ(boast, (Line{16, 8, 2, "Haha, those mightly robotic warriors",
                           "...defeated by technology. ", 19, 0}));
    EXPECT_EQ(DisableMovement, 0);
    EXPECT_EQ(Screen11GrenadeThrow, 0);
    EXPECT_EQ(Screen11GrenadeCount, 0);
    ReleaseAllKeys();
  }
}

TEST_F(TombTest, TheGrenadePlaysItsWhooshAndHiss) {
  MetraxCryoTombThaw = 1;
  Carry({1, 2}, 1);
  Xpos = 100;
  HoldUse();
  // 70 frames reach past the landing in frame 63, so the hiss is included. A shorter run would end
  // with the whoosh.
  Play(11, 70);
  std::vector<String> played = kit::PlayedSounds();
  EXPECT_EQ(played, (std::vector<String>{"blank", "11throw", "11smoke"}));
}

TEST_F(TombTest, TheRefusalPoseLastsTwentyEightFramesAndKeepsTheGrenade) {
  MetraxCryoTombThaw = 1;
  Carry({1, 2}, 1);
  Xpos = 100;
  // The same start as a real throw except for the facing.
  Retning = 1;
  HoldUse();
  std::vector<Int> poses;
  for (int f = 0; f < 40; ++f) {
    Play(11);
    poses.push_back(OverrideFrame);
  }
  // Exactly 28 out of 40 frames, with the key held throughout: the pose neither lasts longer nor
  // starts again.
  EXPECT_EQ(std::count(poses.begin(), poses.end(), 37), 28);
  EXPECT_EQ(poses[28], 0);
  EXPECT_TRUE(Carries(2));
  EXPECT_EQ(Screen11GrenadeThrow, 0);
  EXPECT_EQ(MetraxSmokeEnabled, 0);
}

TEST_F(TombTest, AfterTheDefeatNoGrenadeFliesAndTheFallenLieInARow) {
  MetraxmenDefeated = 1;
  Screen11fix = 1;
  MetraxCryoTombThaw = 1;
  MetraxcontrollerActive = 3;
  // A grenade halfway through its flight when the defeat is already recorded. The number has to
  // stand still at 31 and no grenade may be drawn.
  Screen11GrenadeThrow = 31;
  LeftmostScreen = 11;
  ClearDrawTrace();
  Branch(11);
  EXPECT_EQ(Screen11GrenadeThrow, 31);
  EXPECT_TRUE(ImagesOf(DrawTrace(), Items48GFX).empty());
  const auto fallen = ImagesOf(DrawTrace(), MetraxCTRdead);
  ASSERT_EQ(fallen.size(), 4u);
  const Int frames[] = {21, 21, 22, 22};
  for (int i = 0; i < 4; ++i) {
    // They lie at 250, 380, 510 and 640, the first two fallen one way and the last two the other.
    EXPECT_EQ(fallen[std::size_t(i)].x, 250 + 130 * i);
    EXPECT_EQ(fallen[std::size_t(i)].y, 250);
    EXPECT_EQ(fallen[std::size_t(i)].frame, frames[i]);
  }
  EXPECT_EQ(LeftmostScreen, 10) << "written every frame";
}

// ---- Room 12 ----

TEST_F(TombTest, TheFirstVisitOpensTheSecondWorldAndAsksForTheDogsReport) {
  // Right of 850, where no cannon remark comes, so the pass shows the first visit alone.
  Xpos = 900;
  Screen12LaserPos = 1;
  Branch(12);
  EXPECT_EQ(Conversation1Initiated, 1);
  EXPECT_EQ(InitiateOmbrelConversation, 1);
  EXPECT_EQ(WorldsOpen[1], "1");
  // Cleared by hand so that a second setting would show. Only the first-visit flag keeps the room
  // from asking again.
  InitiateOmbrelConversation = 0;  // the ship has played it
  WorldsOpen[1].assign(1, '1');
  Branch(12);
  EXPECT_EQ(InitiateOmbrelConversation, 0) << "a later visit changes nothing";
}

TEST_F(TombTest, TheCannonRemarksComeOnceEachBelowX850) {
  Conversation1Initiated = 1;
  Screen12LaserPos = 1;
  Xpos = 850;
  Branch(12);
  EXPECT_TRUE(Said().empty()) << "the test is strict";
  Xpos = 849.5f;
  Branch(12);
  EXPECT_EQ(Said(), (std::vector<Line>{{25, 8, 2, "That looks mighty dangerous!",
                                        "I'd better find a way past it.", 5, 0}}));
  EXPECT_EQ(Screen12LaserWarning, 1);
  Branch(12);
  EXPECT_EQ(Said().size(), 1u);
  // The first remark is taken away so that the next comparison can name the whole list.
  SpeechBubbles_list.Clear();
  Screen12LaserWarning = 2;  // room 13 shifted the cannon
  Branch(12);
  EXPECT_EQ(Said(), (std::vector<Line>{{28, 2, 2, "The laser seems harmless now.",
                                        "...points to the side. Phew!", 5, 0}}));
  EXPECT_EQ(Screen12LaserWarning, 3);
  Branch(12);
  EXPECT_EQ(Said().size(), 1u);
}

// 680 itself is safe and 679.9 is not. With the cannon aside the whole corridor is free, down to x
// 0.
TEST_F(TombTest, TheCorridorIsDeadlyLeftOfX680OnlyWhileTheCannonAimsAlongIt) {
  struct Case {
    Byte aim;
    Float x;
    bool faint;
  } cases[] = {{0, 680, false}, {0, 679.9f, true}, {0, 100, true}, {1, 679, false}, {1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "aim " << int(c.aim) << " x " << c.x);
    SetAndResetNeededVars();
    Conversation1Initiated = 1;
    Screen12LaserWarning = 3;
    Screen12LaserPos = c.aim;
    Xpos = c.x;
    calls.clear();
    Branch(12);
    EXPECT_EQ(Called("FadeAtEnergyLoss"), c.faint ? 1 : 0);
    EXPECT_EQ(Xpos, c.faint ? 800.0f : c.x);
  }
}

TEST_F(TombTest, TheCannonPictureFollowsItsAim) {
  for (Byte aim : {Byte(0), Byte(1)}) {
    SetAndResetNeededVars();
    calls.clear();
    QuietRoom12();
    // Written after the helper, which sets the aim to 1 itself. The other way round both passes
    // would test the same picture.
    Screen12LaserPos = aim;
    Xpos = 800;
    ClearDrawTrace();
    Branch(12);
    const auto cannon = ImagesOf(DrawTrace(), Room10cannon);
    ASSERT_EQ(cannon.size(), 1u);
    EXPECT_EQ(cannon[0].frame, aim == 0 ? 1 : 0);
    EXPECT_EQ(cannon[0].x, aim == 0 ? 82 : 234);
    EXPECT_EQ(cannon[0].y, aim == 0 ? 138 : 127);
    EXPECT_EQ(cannon[0].sx, 2) << "drawn with the room";
    EXPECT_EQ(Called("Room12Cannon"), 1);
  }
}

// The glass pane before the coffin: the hero backs to x 700, the cannon burns its
// reflection for 150 frames and breaks.
TEST_F(TombTest, TheGlassPaneBreaksTheCannonAfter150Frames) {
  QuietRoom12();
  Carry({1, 8}, 1);
  Xpos = 800;
  HoldUse();
  Branch(12);
  ASSERT_EQ(Room12GlassCounter, 2);
  ReleaseAllKeys();
  // Drops the two sounds of the press, so that the list at the end holds only those of the
  // cannon's end.
  kit::PlayedSounds();
  std::vector<Float> xs;
  // Starts at 1 because the press above already ran the first step of the scene, as the counter of
  // 2 shows.
  int frames = 1;
  while (Room12GlassCounter > 0 && frames < 400) {
    ClearDrawTrace();
    Branch(12);
    ++frames;
    xs.push_back(Xpos);
    // The frame that brings the counter back to 0 also frees the hero and ends the pose, so the
    // checks of the running scene leave it out.
    if (Room12GlassCounter > 0) {
      EXPECT_EQ(DisableMovement, 1);
      EXPECT_EQ(Retning, 0);
      const auto coffin = ImagesOf(DrawTrace(), MetraxCoffinGFX);
      ASSERT_EQ(coffin.size(), 1u);
      EXPECT_EQ(coffin[0].frame, 4) << "the doors behind the glass";
      // He steps while he is still beyond 700: 800, 797 in the frame of the press, 794, and so on
      // to 701. That is still more than 700, so one more step takes him to 698, where he stands in
      // frame 7.
      if (Xpos > 700) {
        EXPECT_EQ(OverrideFrame, Frame) << "backing away";
      } else {
        EXPECT_EQ(OverrideFrame, 7);
      }
    }
  }
  EXPECT_EQ(frames, 150);
  EXPECT_EQ(xs.front(), 794.0f);
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 698.0f) << "3 pixels a frame to 700";
  EXPECT_EQ(Room12GlassPlaced, 1);
  EXPECT_EQ(CannonDestroyed, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(Said().back(),
            (Line{28, 7, 2, "Aha! The glass reflected the", "beam and broke the cannon.", 40, 0}));
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"s_boom", "12crackle"}));
  // The white flash was shown, and the cannon smokes and scatters debris.
  bool flash = false;
  // The trace is cleared before each pass, so the full-screen white rectangle, three colours of
  // 255 making 765, has to be in the very last frame of the scene.
  for (const DrawCall& c : DrawTrace())
    flash |= c.kind == DrawKind::Rect && c.x2 == 1024 && c.y2 == 768 && c.r + c.g + c.b == 765;
  EXPECT_TRUE(flash);
  Int smoke = 0;
  for (Particles* p : Particles_list) {
    if (p->WhichType != 12) continue;
    ++smoke;
    EXPECT_EQ(p->Screen, 12);
    EXPECT_GE(p->x, 400);
    EXPECT_LE(p->x, 490);
    EXPECT_GE(p->y, 50);
    EXPECT_LE(p->y, 230);
  }
  EXPECT_EQ(smoke, 16);
  EXPECT_FALSE(Particles2_list.IsEmpty());
  // The cannon is silent from now on.
  ClearDrawTrace();
  Branch(12);
  // Beyond the picture of the broken cannon, not one GL line may be drawn any more.
  for (const DrawCall& c : DrawTrace()) EXPECT_NE(c.kind, DrawKind::GLLine);
}

// The passkey in, the doors open in 18-frame steps, the companion steps out and talks,
// then walks off to the right and gives the hero back.
TEST_F(TombTest, TheCoffinOpensAndTheCompanionTalksAndWalksOff) {
  QuietRoom12();
  Room12GlassPlaced = 1;
  // Starts with the doors as they look behind the glass, so that the first 18 frames have a known
  // picture.
  MetraxCoffinFrame = 4;
  Carry({1, 15}, 1);
  Xpos = -50;
  HoldUse();
  std::vector<Int> doors;
  int talks = 0;
  // Counts the calls over the whole scene. The talk must be queued once, although the room runs
  // again every frame while the doors open and afterwards.
  onCall = [&](const String& name) {
    if (name == "PelkaSavedConversation") ++talks;
  };
  for (int f = 0; f < 54; ++f) {
    ClearDrawTrace();
    Branch(12);
    const auto coffin = ImagesOf(DrawTrace(), MetraxCoffinGFX);
    ASSERT_EQ(coffin.size(), 1u);
    doors.push_back(coffin[0].frame);
    if (f == 0) {
      ASSERT_EQ(Room12Passkey, 1);
      EXPECT_EQ(ImagesOf(DrawTrace(), Room10KeyInserted).size(), 1u);
      EXPECT_EQ(ImagesOf(DrawTrace(), Room10KeyInserted)[0].y, 307);
    }
  }
  // Three steps of 18 frames fill the 54 passes above. The doors go 4, 1, 2 and show 3, fully
  // open, from the next pass on.
  const std::vector<Int> fours(18, 4), ones(18, 1), twos(18, 2);
  EXPECT_EQ(std::vector<Int>(doors.begin(), doors.begin() + 18), fours);
  EXPECT_EQ(std::vector<Int>(doors.begin() + 18, doors.begin() + 36), ones);
  EXPECT_EQ(std::vector<Int>(doors.begin() + 36, doors.end()), twos);
  EXPECT_EQ(talks, 1);
  EXPECT_EQ(PelkaActive, 1);
  EXPECT_EQ(PelkaRetning, 1);
  EXPECT_EQ(PelkaX, 800);
  EXPECT_EQ(WhoPlays, 5);
  EXPECT_EQ(CantLeaveWithoutResucingPelkaPatch, 1);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(SpeechBubbles_list.Count(), 6);
  ClearDrawTrace();
  Branch(12);
  EXPECT_EQ(ImagesOf(DrawTrace(), MetraxCoffinGFX)[0].frame, 3) << "open";
  EXPECT_EQ(talks, 1) << "the talk is queued once";

  // The talk over, she walks 4 pixels a frame and is gone 57 frames later.
  SpeechBubbles_list.Clear();
  int walk = 0;
  std::vector<Int> xs;
  // The hero is locked until she has left, so his release is what ends the walk. The limit of 100
  // only guards against a walk that never ends.
  while (DisableMovement == 1 && walk < 100) {
    ClearDrawTrace();
    Branch(12);
    ++walk;
    const auto her = ImagesOf(DrawTrace(), PelkaFrames);
    ASSERT_EQ(her.size(), 1u);
    xs.push_back(Int(her[0].x));
    EXPECT_EQ(her[0].y, 252);
    if (walk == 1) {
      EXPECT_EQ(her[0].frame, 2);
    }
    // She is still on the screen although the companion is already switched off: during the walk
    // the room itself draws her.
    EXPECT_EQ(WhoPlays, 0);
    EXPECT_EQ(PelkaActive, 0);
  }
  // From 800 to 1024 at 4 pixels a frame is 224 / 4 = 56 steps, and with the starting place that
  // makes 57 pictures.
  EXPECT_EQ(walk, 57);
  EXPECT_EQ(xs.front(), 800);
  EXPECT_EQ(xs.back(), 1024);
  // 2 closes the scene. From then on she is not drawn and the coffin no longer answers.
  EXPECT_EQ(Room12LaserDisabled, 2);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(IdleCounter, 245);
  ClearDrawTrace();
  Branch(12);
  EXPECT_TRUE(ImagesOf(DrawTrace(), PelkaFrames).empty());
}

// ---- Room 13 ----

TEST_F(TombTest, TheControlRoomDrawsItsLeversLightsAndDialFromTheState) {
  // Each row sets all five inputs, so no reset is needed between them. Lever 1 shows frame 0 or 3,
  // lever 3 frame 2 or 5, and lever 2 frame 1 or 4, or nothing while its handle is gone.
  struct Case {
    Byte aim, lever3, circuit, lever2;
    Int scr;
    Int lever1Frame, lever3Frame, lever2Frame;  // -1: not drawn
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 2, -1},
      {1, 1, 1, 1, 1, 3, 5, 1},
      {1, 0, 1, 2, 0, 3, 2, 4},
  };
  for (const Case& c : cases) {
    Screen12LaserPos = c.aim;
    MetraxLever11c = c.lever3;
    Room13L1fixed = c.circuit;
    MetraxLever11b = c.lever2;
    scr11b = c.scr;
    Xpos = 900;
    ClearDrawTrace();
    Branch(13);
    const auto levers = ImagesOf(DrawTrace(), MetraxLevers1GFX);
    // The levers come in the order 1, 3, 2. The last is there only with its handle, so the first
    // two keep their places in the list either way.
    ASSERT_EQ(levers.size(), c.lever2Frame < 0 ? 2u : 3u);
    EXPECT_EQ(levers[0].frame, c.lever1Frame);
    EXPECT_EQ(levers[0].x, 296);
    EXPECT_EQ(levers[1].frame, c.lever3Frame);
    EXPECT_EQ(levers[1].x, 684);
    if (c.lever2Frame >= 0) {
      EXPECT_EQ(levers[2].frame, c.lever2Frame);
      EXPECT_EQ(levers[2].x, 492);
      EXPECT_EQ(levers[2].y, 340);
    }
    EXPECT_EQ(ImagesOf(DrawTrace(), MetraxDialHighlightsGFX).size(), c.lever2 > 0 ? 1u : 0u);
    const auto circuit = ImagesOf(DrawTrace(), MetraxCircuitGFX);
    ASSERT_EQ(circuit.size(), 1u);
    EXPECT_EQ(circuit[0].frame, c.circuit);
    const auto lights = ImagesOf(DrawTrace(), TombFlashingLights1GFX);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].frame, c.scr);
    // The two lamps use one toggle: the second takes the frame 2 further on, so they change
    // together.
    EXPECT_EQ(lights[1].frame, c.scr + 2);
    EXPECT_EQ(lights[1].x, 746);
  }
}

TEST_F(TombTest, LeverOneIsAnsweredOncePerPressEvenInTheFrameOfTheShift) {
  Room13L1fixed = 1;
  Xpos = 250;
  HoldUse();
  Branch(13);
  ASSERT_EQ(Screen12LaserPos, 1);
  EXPECT_EQ(Said().size(), 1u) << "no 'Oops' in the frame of the shift";
  // The pose ends, the key is pressed again: now it is broken.
  Examining = 0;
  // The same place and the same state as the first press, except that the aim is now 1. That alone
  // turns the answer into the other line.
  HoldUse();
  Branch(13);
  EXPECT_EQ(Said().back().txt1, "Oops, I think I broke it.");
}

TEST_F(TombTest, TheDialArrowTurnsByLeverThreeAndIsRotatedWithinOneTurn) {
  arrowrotate = 358;
  Xpos = 900;
  std::vector<double> angles;
  for (int i = 0; i < 4; ++i) {
    ClearDrawTrace();
    Branch(13);
    const auto arrow = ImagesOf(DrawTrace(), Tomb_panel_arrow);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_EQ(arrow[0].x, 579);
    EXPECT_EQ(arrow[0].y, 179);
    angles.push_back(arrow[0].rotation);
    EXPECT_EQ(GetRotation(), 0);
  }
  // From 358 the angle goes to 359, 360, 361 and 362, and each is drawn less whole turns: 359, 0,
  // 1, 2.
  EXPECT_EQ(angles, (std::vector<double>{359, 0, 1, 2}));
  EXPECT_EQ(arrowrotate, 362) << "the angle itself runs on";
  MetraxLever11c = 1;
  Branch(13);
  EXPECT_EQ(arrowrotate, 361);
  arrowrotate = 2147483647;  // never wraps into a fault
  // With the lever at 0 the angle counts up, so this is the direction in which the largest number
  // is put to the test.
  MetraxLever11c = 0;
  Branch(13);
  EXPECT_EQ(GetRotation(), 0);
}

// The steel door after the leader's death: held at x 940 with four lines that come
// again every 40 frames until the companion is found.
TEST_F(TombTest, TheSteelDoorHoldsTheHeroUntilTheCompanionIsFree) {
  MetraxcontrollerActive = 3;
  Xpos = 930;
  LeftmostScreen = 10;
  // The strip reaches to room 16, so it is the shut door that holds the hero and not the end of
  // the strip.
  RightmostScreen = 16;
  KeyPressEvent(rightkey);
  std::vector<int> refusals;
  for (int f = 0; f < 100; ++f) {
    // The lines of one refusal are queued in one pass, so a grown list marks the frame of a
    // refusal.
    const int before = SpeechBubbles_list.Count();
    Branch(13);
    EXPECT_LE(Xpos, 940.0f);
    if (SpeechBubbles_list.Count() > before) refusals.push_back(f);
    Controls();
    EXPECT_EQ(Screen, 13);
  }
  ASSERT_FALSE(refusals.empty());
  const int first = refusals.front();
  // The first refusal depends on how long he walks from 930 to the door, so only the gaps are
  // fixed. Three refusals of four lines give the 12 bubbles.
  EXPECT_EQ(refusals, (std::vector<int>{first, first + 40, first + 80}));
  ASSERT_EQ(Said().size(), 12u);
  EXPECT_EQ(Said()[0], (Line{20, 6, 1, "The steel door has shut", "", 5, 0}));
  EXPECT_EQ(Said()[1], (Line{22, 8, 1, "Ho hum, doesn't matter anyway.", "", 30, 0}));
  EXPECT_EQ(Said()[2], (Line{24, 10, 1, "I really shouldn't leave", "", 60, 0}));
  EXPECT_EQ(Said()[3], (Line{26, 12, 1, "before I've found Pelka.", "", 90, 0}));

  // Rescued, he walks through; with the leader alive the door never shut.
  for (auto setup : std::vector<std::function<void()>>{
           [] { CantLeaveWithoutResucingPelkaPatch = 1; },
           [] {
             CantLeaveWithoutResucingPelkaPatch = 0;
             MetraxcontrollerActive = 1;
             MetraxcontrollerScr = 10;
           }}) {
    // The right key is still held from the first part. He is put back before the door, and 10
    // frames are enough to get through when nothing stops him.
    Screen = 13;
    Xpos = 930;
    setup();
    for (int f = 0; f < 10 && Screen == 13; ++f) {
      Branch(13);
      Controls();
    }
    EXPECT_EQ(Screen, 14);
  }
}

// ---- Rooms 14 to 16 ----

// After the thaw the open door keeps room 10 in the strip: what the leader left there
// (his head, the passkey) must stay within reach once the hero has walked back out.
TEST_F(TombTest, TheTombDoorIsDrawnAsItStandsAndSetsTheStripsEndEveryFrame) {
  Xpos = 600;
  for (Byte thawed : {Byte(0), Byte(1)}) {
    for (Byte closed : {Byte(1), Byte(0)}) {
      SCOPED_TRACE(testing::Message() << "thawed " << int(thawed) << " closed " << int(closed));
      MetraxCryoTombThaw = thawed;
      MetraxTombDoorClosed = closed;
      // A value that is right in none of the four cases, so the room has to write the end of the
      // strip in each pass.
      LeftmostScreen = 12;
      ClearDrawTrace();
      Branch(14);
      const auto door = ImagesOf(DrawTrace(), MetraxtombDoorGFX);
      ASSERT_EQ(door.size(), 1u);
      EXPECT_EQ(door[0].frame, closed ? 0 : 4);
      EXPECT_EQ(door[0].x, 0);
      EXPECT_EQ(door[0].y, 154);
      EXPECT_EQ(door[0].sx, 1);
      // A shut door ends the strip at room 14 whether or not the tomb is thawed. An open one lets
      // it reach 11, or 10 after the thaw.
      EXPECT_EQ(LeftmostScreen, closed ? 14 : thawed ? 10 : 11);
    }
  }
}

TEST_F(TombTest, TheOutdoorRemarksComeOnceEvenAfterALoad) {
  struct Case {
    Int room;
    Float limit;
    Line line;
    Byte* flag;
  } cases[] = {
      {14, 400, {5, 6, 2, "Solid steel door...", "...is it keeping people out or something in?", 30, 0},
       &Room14Msg},
      {15, 600, {26, 8, 1, "Brrr...", "", 30, 0}, &Room15Msg},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    SetAndResetNeededVars();
    // Exactly on the limit nothing is said; half a pixel to the left it is.
    Xpos = c.limit;
    Branch(c.room);
    EXPECT_TRUE(Said().empty()) << "the test is strict";
    Xpos = c.limit - 0.5f;
    Branch(c.room);
    EXPECT_EQ(Said(), std::vector<Line>{c.line});
    EXPECT_EQ(*c.flag, 1);
    ContinueSave();
    // The reset between saving and loading wipes the flag in memory, so only a flag really written
    // to the save can keep the remark from coming back.
    SetAndResetNeededVars();
    ContinueLoad();
    ASSERT_EQ(ResultOfLoad, 0);
    SpeechBubbles_list.Clear();
    Xpos = -75;  // arriving from the left edge
    Branch(c.room);
    EXPECT_TRUE(Said().empty());
  }
}

TEST_F(TombTest, TheWastelandShowsTheShipAndEndsTheLibrarysTune) {
  Sound::List.Clear();
  kit::LoadSound("tune_library");
  MusicONOFF = 1;
  Sound::Play("tune_library");
  ASSERT_EQ(Sound::IsPlaying("tune_library"), 1);
  calls.clear();
  ClearDrawTrace();
  Branch(16);
  EXPECT_EQ(Sound::IsPlaying("tune_library"), 0);
  EXPECT_EQ(ImagesOf(DrawTrace(), Room14).size(), 1u);
  EXPECT_FALSE(ImagesOf(DrawTrace(), OmbrelAnims).empty()) << "the ship";
  // With the music switched off the room leaves the sounds alone.
  Sound::Play("tune_library");
  // The same call as before with a tune playing, but now the room must not stop it.
  MusicONOFF = 0;
  Branch(16);
  EXPECT_EQ(Sound::IsPlaying("tune_library"), 1);
}

TEST_F(TombTest, SnowFallsOverTheOutdoorRoomsAndTheFrozenTombOnly) {
  struct Case {
    Int room;
    Byte thaw;
    bool snow;
  } cases[] = {{11, 0, true}, {11, 1, false}, {12, 0, false}, {13, 0, false},
               {14, 0, true}, {15, 0, true},  {16, 0, true},  {10, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.room << " thaw " << int(c.thaw));
    MetraxCryoTombThaw = c.thaw;
    Screen12LaserPos = 1;
    Xpos = 900;
    ClearDrawTrace();
    Branch(c.room);
    int flakes = 0;
    // The flakes are drawn as rectangles. The test asks for at least 100 and not for an exact
    // number, so a few other rectangles in a room do not count as snow.
    for (const DrawCall& d : DrawTrace()) flakes += d.kind == DrawKind::Rect;
    EXPECT_EQ(flakes >= 100, c.snow) << flakes;
  }
}

// ---- The world's puzzle chain ----

class TombChainTest : public TombTest {
 protected:
  // Short names for the shared walking and using steps, so that the chain below reads as a list of
  // what the player does.
  static bool WalkTo(Int room, Float x) { return worldkit::WalkTo(room, x); }
  static void Select(Int kind) { worldkit::Select(kind); }
  static void Press(Int key, int frames = 70) { worldkit::Press(key, frames); }
  static void TakeAt(Int room, Int itemX) { worldkit::TakeAt(room, itemX); }
  static void WaitForFreedom(int limit = 3000) { worldkit::WaitForFreedom(limit); }
};

// From the landing in room 16 to the companion's rescue, by walking, taking and
// using, with the items of the other worlds (the circuit board and the lever's
// handle) carried from the start.
TEST_F(TombChainTest, TheTombWorldPlaysFromTheLandingToTheRescue) {
  CurrentWorld = 1;
  SetupInNewLocation();
  ASSERT_EQ(Screen, 16);
  // The first of the three is in hand at the start. The second and third come from other worlds,
  // and without them the circuit and lever 2 could not be mended.
  Carry({1, 7, 20}, 0);
  Play(16);

  // The tomb door.
  ASSERT_TRUE(WalkTo(14, 0));
  EXPECT_EQ(Room15Msg, 1);
  EXPECT_EQ(Room14Msg, 1);
  EXPECT_EQ(LeftmostScreen, 14);
  Select(1);
  Press(usekey);
  EXPECT_EQ(MetraxTombDoorClosed, 0);
  EXPECT_EQ(LeftmostScreen, 11);

  // The control room: the circuit, the cannon's shift, the new handle.
  ASSERT_TRUE(WalkTo(13, 200));
  Select(7);
  Press(usekey);
  EXPECT_EQ(Room13L1fixed, 1);
  ASSERT_TRUE(WalkTo(13, 250));
  // The second press at the same lever: the first only fitted the board, this one shifts the
  // cannon.
  Press(usekey);
  EXPECT_EQ(Screen12LaserPos, 1);
  ASSERT_TRUE(WalkTo(13, 465));
  Select(20);
  Press(usekey);
  EXPECT_EQ(MetraxLever11b, 1);
  Press(usekey);
  EXPECT_EQ(MetraxLever11b, 2);

  // Through the shooting range (safe now) into the tomb, and the thaw.
  ASSERT_TRUE(WalkTo(12, 300));
  // Health counts faints upwards, 1 after the first, so 0 here means the corridor did not hit him.
  EXPECT_EQ(Health, 0) << "the cannon points aside";
  EXPECT_EQ(WorldsOpen[1], "1");
  EXPECT_EQ(InitiateOmbrelConversation, 1);
  ASSERT_TRUE(WalkTo(11, 50));
  // One frame only, so that the soldiers and the end of the strip are checked before the threats
  // have run.
  Press(usekey, 1);
  EXPECT_EQ(MetraxCryoTombThaw, 1);
  EXPECT_EQ(Enemies_list.Count(), 5);
  EXPECT_EQ(LeftmostScreen, 10);
  WaitForFreedom();
  ASSERT_EQ(DisableMovement, 0);

  // Fled into room 10, the laser fired: the leader walks into it.
  ASSERT_TRUE(WalkTo(10, 50));
  // Again a single frame, since the beam burns for 150 and the leader has to walk into it in that
  // time.
  Press(usekey, 1);
  EXPECT_GT(Room10LaserDuration, 0);
  for (int f = 0; f < 400 && MetraxcontrollerActive != 3; ++f) Play(Screen);
  ASSERT_EQ(MetraxcontrollerActive, 3);
  EXPECT_EQ(Health, 0) << "he never reached the hero";
  // An x where nothing lies. If the leader dropped no passkey, the check for carrying it fails
  // below.
  Int passkeyX = -1000;
  for (items* i : Items_list)
    if (i->screen == 10 && i->whichtype == 15) passkeyX = i->x;
  TakeAt(10, passkeyX);
  TakeAt(10, 400);  // the grenade lying there from the start
  EXPECT_TRUE(Carries(15));
  EXPECT_TRUE(Carries(2));

  // The soldiers bar the way; the grenade's gas fells them.
  ASSERT_TRUE(WalkTo(11, 300));
  Select(2);
  // 90 frames cover the 63 until the grenade is down and the smoke has begun.
  Press(usekey, 90);
  EXPECT_EQ(MetraxSmokeEnabled, 1);
  TakeAt(11, 380);  // the glass pane
  EXPECT_TRUE(Carries(8));
  ASSERT_TRUE(WalkTo(11, 700)) << "past the reeling soldiers";

  // The glass breaks the cannon, the passkey opens the coffin.
  ASSERT_TRUE(WalkTo(12, 800));
  Select(8);
  // 200 frames cover the 150 of the reflection, so the cannon is broken when the press returns.
  Press(usekey, 200);
  EXPECT_EQ(Room12GlassPlaced, 1);
  EXPECT_EQ(CannonDestroyed, 1);
  ASSERT_TRUE(WalkTo(12, -50));
  Select(15);
  // 60 frames cover the 54 of the doors, so the companion is already out but still talking.
  Press(usekey, 60);
  EXPECT_EQ(Room12Passkey, 1);
  EXPECT_EQ(PelkaActive, 1);
  EXPECT_EQ(MetraxmenReleased, 1);
  EXPECT_EQ(InitiateOmbrelConversation, 2);
  WaitForFreedom();
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(PelkaActive, 0);
  EXPECT_EQ(CantLeaveWithoutResucingPelkaPatch, 1);

  // Back to the ship, through the steel door.
  ASSERT_TRUE(WalkTo(16, 700));
  // Checked at the very end, so it holds for the whole way: no faint anywhere between the landing
  // and the ship.
  EXPECT_EQ(Health, 0);
  EXPECT_EQ(GameOver, 0);
}

// ---- A damaged save ----

// Values no game reaches, as a damaged save could hold them: the rooms draw no
// frame of another picture, and nothing breaks.
TEST_F(TombTest, ValuesNoGameReachesDrawNoStrayFramesAndBreakNothing) {
  // One damaged value each, with the picture sheet it selects from. An empty list of frames means
  // that nothing from the sheet may be drawn at all.
  struct Case {
    const char* what;
    Int room;
    std::function<void()> damage;
    const TImage* sheet;
    std::vector<Int> allowedFrames;
  } cases[] = {
      {"cannon aim", 12, [] { Screen12LaserPos = 7; }, &Room10cannon, {}},
      {"coffin doors", 12, [] { MetraxCoffinFrame = 9; }, &MetraxCoffinGFX, {}},
      {"coffin doors below", 12, [] { MetraxCoffinFrame = -3; }, &MetraxCoffinGFX, {}},
      {"lamp toggle", 13, [] { scr11b = 2; }, &TombFlashingLights1GFX, {}},
      {"lever 3", 13, [] { MetraxLever11c = 4; }, &MetraxLevers1GFX, {0}},  // lever 1 only
      {"lever 1 aim", 13, [] { Screen12LaserPos = 2; }, &MetraxLevers1GFX, {2}},
      {"circuit", 13, [] { Room13L1fixed = 5; }, &MetraxCircuitGFX, {}},
      {"console lamps", 11, [] {
         // The lamps flash only on an armed console. Without this the bad frame number would not
         // be used and the row would prove nothing.
         MetraxLever11b = 2;
         OmbrelLightFrame = 40;
       },
       &CryoConsoleFlash, {0, 1, 2}},
      {"leader's talk", 11, [] {
         MetraxCryoTombThaw = 1;
         // He talks only while the hero is locked and a bubble waits, so both are needed before
         // the negative counter comes into play.
         DisableMovement = 1;
         AddDelayedDialogBubble(1, 1, 1, "x", "", 0, 0);
         Count1 = -7;
       },
       &MetraxmanFrames, {25, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetAndResetNeededVars();
    Conversation1Initiated = 1;
    Screen12LaserWarning = 3;
    Xpos = 900;
    c.damage();
    // Several passes, because a room may carry a bad value on into the next frame.
    for (int f = 0; f < 3; ++f) {
      ClearDrawTrace();
      Branch(c.room);
      for (const DrawCall& d : ImagesOf(DrawTrace(), *c.sheet)) {
        // A picture left undrawn passes too: the rule is only that no frame outside the list
        // appears.
        EXPECT_NE(std::find(c.allowedFrames.begin(), c.allowedFrames.end(), d.frame),
                  c.allowedFrames.end())
            << "frame " << d.frame;
      }
    }
  }
}

}  // namespace

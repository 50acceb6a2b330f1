// The city's street rooms 64 to 69, headless: every hotspot with what it says, sets,
// plays, lays and takes; the remarks made once; the hero's capture on the beach from
// the first step back to the companion in the ship; the lift down; the wrench at the
// warehouse doors and the way in to the computer room.
#include "game/rooms/city.h"

#include <functional>
#include <ostream>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/overlays.h"
#include "game/rooms/services.h"
#include "game/rooms/effects.h"
#include "game/rooms/patterns.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"
#include "tests/city_kit.h"

namespace {

using roomkit::ImagesOf;

using namespace citykit;

// Adds nothing to CityTest; it gives these tests their suite name. Each test starts from the
// fixture's new game with the city's sounds loaded. Tests then set the room's flags by hand and
// run either Branch, for one room's pass, or Play, for whole frames.
class StreetTest : public CityTest {};

// ---- Every hotspot, by its data ----

struct HotspotCase {
  const char* what;
  // Handed straight to Branch, so the case runs a single pass of this room and not a whole frame.
  Int room;
  std::function<void()> setup;
  // Left of the figure's centre by 75, the offset the zone test uses: 400 puts the centre at 475,
  // inside room 64's door zone of 400 to 550.
  Float xpos;
  std::vector<Int> carried;  // the last one is selected; none: an empty slot
  // Compared whole and in list order, with delay, speaker and time. A line that gives no time
  // expects 240; those in room 68 give 180.
  std::vector<Line> said;
  // The whole list in order, in lower case although the fixture loads some of the names in mixed
  // case. An extra or missing sound fails the case.
  std::vector<String> sounds;
  Int pose;  // Examining after the press
  // Runs after the pass while the use key is still held, and covers the state that the lines,
  // sounds and pose don't show.
  std::function<bool()> check;
};

// Builds the table anew on each call. Setups that use the local lambdas capture them by value,
// because the std::function objects outlive this function and a reference to a local would dangle.
std::vector<HotspotCase> HotspotCases() {
  // For cases where the lines, the sounds and the pose already say everything.
  auto yes = [] { return true; };
  auto companion = [] { WhoPlays = 1; };
  // Marks room 64's two one-time remarks as made. Without it the companion at 400 would also find
  // the pockets' contents, and the expected lines would no longer be the hotspot's alone.
  auto quiet64 = [] {
    Screen64msg1 = 1;
    Screen64DroppedItemsMsg = 1;
  };
  return {
      // Room 64: the door.
      {"64: the companion knocks the first time", 64,
       [=] {
         quiet64();
         companion();
       },
       400, {1},
       {{18, 4, 2, "A door? ...but it's locked.", "Perhaps The Ostrel in there?", 10, 1},
        {20, 7, 1, "I should find another way in.", "", 80, 1}},
       {"metaldoorknock"}, 50, [] { return Screen64PelkaMsg1 == 1 && RunScreen66cinematic1 == 0; }},
      {"64: later she gets not even the pose", 64,
       [=] {
         quiet64();
         companion();
         Screen64PelkaMsg1 = 1;
       },
       400, {1}, {}, {}, 0, yes},
      {"64: the hero with another item only looks", 64, quiet64, 400, {1, 10}, {}, {}, 30,
       [] { return RunScreen66cinematic1 == 0 && DisableMovement == 0; }},
      {"64: the hero's tool on the door starts the capture", 64, quiet64, 400, {1},
       {}, {"metaldoorknock"}, 0,
       [] {
         // The capture's first step falls in the same pass as the press: 400 + 3 gives 403. The
         // pose is back at 0 because the figure is already walking, not examining.
         return RunScreen66cinematic1 == 1 && DisableMovement == 1 && DialogInProgress == 1 &&
                Xpos == 403.0f && Retning == 0 && OverrideFrame == Frame + 10 && Idle == 0;
       }},
      {"64: the lift down once the device is charged", 64,
       [=] {
         quiet64();
         // This flag turns the same door from the capture's trigger into the lift. The case
         // selects item 10, so the lift doesn't depend on the hero's tool.
         Screen83RightItemFound = 1;
       },
       400, {10}, {}, {}, 0,
       [] {
         return Screen == 81 && LeftmostScreen == 81 && RightmostScreen == 83 && Xpos == 230.0f &&
                NewFade == 1.0f && RunScreen66cinematic1 == 0;
       }},
      {"64: the lift still runs at the puzzle's first stage", 64,
       [=] {
         quiet64();
         Screen83RightItemFound = 1;
         // Stage 1 must still let the lift run, and with the selected slot empty. The next case
         // shows that stage 2 shuts it.
         Screen82LastPuzzle = 1;
       },
       400, {}, {}, {}, 0, [] { return Screen == 81; }},
      {"64: the lift is shut at the puzzle's second stage", 64,
       [=] {
         quiet64();
         Screen83RightItemFound = 1;
         Screen82LastPuzzle = 2;
         // Set open beforehand so that the check proves the branch shuts it. The tool is selected
         // too, which shows that the capture doesn't start in place of the lift.
         Screen64DoorOpen = 1;
       },
       400, {1}, {}, {}, 0,
       [] { return Screen == 64 && Screen64DoorOpen == 0 && RunScreen66cinematic1 == 0; }},
      // Room 65: the bike and the alley.
      {"65: the gas tank comes loose with any item", 65, [] { Screen65msg1 = 1; }, 360, {10},
       {{24, 5, 2, "Oops, the gas tank came loose.", "...it's full?", 30, 0},
        {26, 8, 2, "I hope the owner", "isn't going anywhere.", 90, 0}},
       {}, 30,
       [] {
         // The centre is 360 + 75 = 435, inside both the tank's zone (380 to 480) and the search's
         // (240 to 575). One press must serve the tank alone, so the search counter has to stay at
         // 1.
         return Screen65GasTankMounted == 0 &&
                ItemsLying() == std::vector<Laid>{{500, 510, 24, 65, 0, 1}} &&
                Screen65msg1 == 1;  // the search shares the zone and waits for the pose
       }},
      {"65: the first search finds two items", 65,
       [] {
         // This counter carries the room's progress: 1 is the bike remark made, 2 the first search
         // done, 3 the second. It stays at 3 after that, so the two items are laid a single time.
         Screen65msg1 = 1;
         Screen65GasTankMounted = 0;
       },
       300, {},
       {{30, 11, 2, "hey...a few lose items?", "they may come in handy..", 30, 0}}, {"blank"}, 30,
       [] {
         return Screen65msg1 == 2 && ItemsLying() == std::vector<Laid>{{300, 510, 22, 65, 0, 1},
                                                                        {400, 510, 10, 65, 0, 1}};
       }},
      {"65: the second search finds nothing", 65,
       [] {
         Screen65msg1 = 2;
         Screen65GasTankMounted = 0;
       },
       300, {}, {{22, 14, 1, "hmm, nothing else to be found here.", "", 30, 0}}, {"blank"}, 30,
       [] { return Screen65msg1 == 3 && Items_list.IsEmpty(); }},
      {"65: a third search is only a look", 65,
       [] {
         Screen65msg1 = 3;
         Screen65GasTankMounted = 0;
       },
       300, {}, {}, {"blank"}, 30, [] { return Screen65msg1 == 3; }},
      // Room 66: the bomb.
      {"66: the hero examines the bomb", 66, [] { BombMsg = 1; }, 400, {},
       {{30, 8, 2, "Looks like a doomsday device?", "What is that doing in London", 30, 0},
        {34, 11, 2, "...and who placed it here?", "......and why?", 90, 0}},
       {"66bombsound"}, 40, [] { return BombMsg == 2; }},
      {"66: examined again it only hums", 66, [] { BombMsg = 2; }, 400, {}, {}, {"66bombsound"},
       40, yes},
      {"66: the companion's first use gives her own remark", 66,
       [=] {
         companion();
         // At 1 the first look is over and the doomsday lines are still due. Her own remark must
         // leave it at 1, or her next use would have nothing left to say.
         BombMsg = 1;
       },
       400, {},
       {{20, 7, 1, "I don't like the look of that greenish glow...", "", 5, 1}}, {"66bombsound"},
       40, [] { return Screen66PelkaGlowMsg == 1 && BombMsg == 1; }},
      {"66: her next use gives the doomsday lines", 66,
       [=] {
         companion();
         BombMsg = 1;
         // With her own remark marked as made, she falls through to the same lines as the hero,
         // and the counter moves on to 2.
         Screen66PelkaGlowMsg = 1;
       },
       400, {},
       {{30, 8, 2, "Looks like a doomsday device?", "What is that doing in London", 30, 0},
        {34, 11, 2, "...and who placed it here?", "......and why?", 90, 0}},
       {"66bombsound"}, 40, [] { return BombMsg == 2; }},
      {"66: late, the wrong item on the bomb", 66,
       [] {
         // The late flag replaces the doomsday lines with the detonator ones. The selected item,
         // 28, is one of the two that cooling lays down, so the check also proves that nothing is
         // laid for a wrong item.
         Screen83RightItemFound = 1;
         BombMsg = 2;
       },
       400, {1, 28},
       {{20, 4, 2, "That detonator might be useful.", "Alas, it's too hot to touch.", 30, 0}},
       {"65usecoolant"}, 40, [] { return Screen66BombCooledOff == 0 && Items_list.IsEmpty(); }},
      {"66: late, an empty hand on the bomb", 66,
       [] {
         Screen83RightItemFound = 1;
         BombMsg = 2;
       },
       400, {},
       {{20, 4, 2, "That detonator might be useful.", "Alas, it's too hot to touch.", 30, 0}},
       {"65usecoolant"}, 40, yes},
      {"66: the cooling liquid cools the bomb", 66, [] { Screen83RightItemFound = 1; }, 400,
       {1, 30},
       {{12, 2, 2, "Aha, the cooling liquid cooled the bomb down.",
         "and the detonator popped right off.", 5, 0},
        {13, 5, 1, "And it only took half of the cooling liquid.", "", 30, 0},
        {14, 7, 2, "The bomb still seems active though.",
         "Now, is there anything I might need to blow up?", 120, 0}},
       {"65usecoolant"}, 40,
       [] {
         // Success has to do four things in one pass: mark the bomb cooled, take item 30 from the
         // inventory, report its use, and lay items 28 and 31. A bomb marked as cooled without the
         // items laid would leave the player stuck, since it answers nothing afterwards.
         return Screen66BombCooledOff == 1 && !Carries(30) &&
                Messages_list.First()->txt == "Used the Cooling Liquid." &&
                ItemsLying() ==
                    std::vector<Laid>{{370, 510, 28, 66, 0, 1}, {480, 510, 31, 66, 0, 1}};
       }},
      {"66: the cooled bomb answers nothing", 66,
       [] {
         Screen83RightItemFound = 1;
         // Once cooled, the bomb gives no sound and no pose even with item 30 selected, so the
         // liquid can't be spent on it again.
         Screen66BombCooledOff = 1;
       },
       400, {30}, {}, {}, 0, yes},
      // Room 68: the warehouse doors.
      {"68: the hero's first knock", 68, [] { Screen68msg2 = 1; }, 600, {},
       {{20, 6, 1, "I think there's something in here.", "", 5, 0, 180}},
       {"blank", "68doorknock"}, 30, [] { return Screen68msg1 == 1; }},
      {"68: the second", 68,
       [] {
         // The other flag, Screen68msg2, is the room's "desolate" remark, which is silenced in
         // these cases. This one counts the hero's knocks from 0 to 3 and picks the line.
         Screen68msg2 = 1;
         Screen68msg1 = 1;
       },
       600, {}, {{22, 8, 1, "...but how do I open the door?", "", 5, 0, 180}},
       {"blank", "68doorknock"}, 30, [] { return Screen68msg1 == 2; }},
      {"68: the third", 68,
       [] {
         Screen68msg2 = 1;
         Screen68msg1 = 2;
       },
       600, {}, {{24, 10, 2, "Perhaps I need the right tool", "...or touch?", 5, 0, 180}},
       {"blank", "68doorknock"}, 30, [] { return Screen68msg1 == 3; }},
      {"68: after three knocks only a look", 68,
       [] {
         Screen68msg2 = 1;
         // At 3 the door knock is gone as well as the line; the look's own sound and pose remain.
         Screen68msg1 = 3;
       },
       600, {10}, {}, {"blank"}, 30, [] { return Screen68DoorOpening == 0; }},
      {"68: the companion without the wrench", 68,
       [=] {
         companion();
         Screen68msg2 = 1;
       },
       600, {1}, {{28, 9, 2, "I don't think I have the", "right tool for this job.", 5, 1, 180}},
       {"blank", "68doorknock"}, 60, [] { return Screen68DoorOpening == 0; }},
      {"68: the companion with the wrench", 68,
       [=] {
         companion();
         Screen68msg2 = 1;
         // Any value other than 0 would do; it lets the check see that starting the work resets
         // the counter.
         DummyVar = 7;
       },
       600, {1, 10}, {{28, 9, 2, "It works!", "...it's opening.", 90, 1}},
       {"s_creak", "68opendoor"}, 0,
       [] {
         // The walk to the doors starts in the same frame.
         return Screen68DoorOpening == 1 && DummyVar == 0 && DisableMovement == 1 &&
                Xpos == 597.0f && Retning == 0 && Carries(10);
       }},
  };
}

// Runs the cases one by one from a new game each. The order matters: the reset comes first because
// it would undo the setup, and the key goes down last, just before the single pass under test.
TEST_F(StreetTest, EveryHotspotSaysSetsAndPlaysWhatItShould) {
  for (const HotspotCase& c : HotspotCases()) {
    SCOPED_TRACE(c.what);
    NewGameInTheCity();
    // Said reads the whole bubble list and one check reads the first message, so both lists must
    // hold nothing from before the press.
    SpeechBubbles_list.Clear();
    Messages_list.Clear();
    if (!c.carried.empty()) {
      Carry(c.carried, Int(c.carried.size()) - 1);
    } else {
      // Item 1 is in slot 0 while slot 1 is selected. The inventory isn't empty, so a branch that
      // looked at what is carried and not at what is selected would fail these cases.
      Carry({1}, 1);  // the selected slot is empty
    }
    c.setup();
    Xpos = c.xpos;
    Examining = 0;
    FlushKeys();
    // Called for its side effect: it takes away what has been played so far, so the comparison
    // below sees the sounds of this press alone.
    kit::PlayedSounds();
    HoldUse();
    Branch(c.room);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(kit::PlayedSounds(), c.sounds);
    EXPECT_EQ(Examining, c.pose);
    // Must come before the keys are released and before the next new game, which resets the flags
    // it reads.
    EXPECT_TRUE(c.check());
    ReleaseAllKeys();
  }
}

// Each hotspot's zone holds the figure's centre strictly inside its bounds.
TEST_F(StreetTest, HotspotsAnswerStrictlyInsideTheirBounds) {
  struct Zone {
    Int room;
    // Both bounds are themselves outside: in room 64 a centre of 401 or 549 answers, 400 or 550
    // does not.
    Int x1, x2;
    std::function<void()> setup;
    // Reads the flag that the zone's hotspot changes when it takes the press.
    std::function<bool()> answered;
  } zones[] = {
      {64, 400, 550, [] { Screen64msg1 = 1; }, [] { return RunScreen66cinematic1 == 1; }},
      {65, 380, 480, [] { Screen65msg1 = 1; }, [] { return Screen65GasTankMounted == 0; }},
      {65, 240, 575,
       [] {
         Screen65msg1 = 1;
         // With the tank still on the bike, a press in the middle of this zone would go to the
         // tank.
         Screen65GasTankMounted = 0;
       },
       [] { return Screen65msg1 == 2; }},
      {66, 400, 575, [] { BombMsg = 1; }, [] { return BombMsg == 2; }},
      {68, 650, 775, [] { Screen68msg2 = 1; }, [] { return Screen68msg1 == 1; }},
  };
  for (const Zone& z : zones) {
    // Two centres just inside and two on the bounds, so that a change from "less than" to "at
    // most" on either side is caught.
    for (Int centre : {z.x1, z.x1 + 1, z.x2 - 1, z.x2}) {
      SCOPED_TRACE(testing::Message() << "room " << z.room << " centre " << centre);
      NewGameInTheCity();
      // Item 1 selected is what room 64 needs to start the capture. The other zones here answer
      // whatever is in hand.
      Carry({1}, 0);
      z.setup();
      // Turns the centre back into a position: 400 becomes 325 and 549 becomes 474.
      Xpos = Float(centre - 75);
      HoldUse();
      Branch(z.room);
      const bool inside = centre != z.x1 && centre != z.x2;
      EXPECT_EQ(z.answered(), inside);
      ReleaseAllKeys();
    }
  }
}

// ---- The one-time remarks ----

struct RemarkCase {
  const char* what;
  Int room;
  // Sets the flags of the room's other remarks or the game's progress, so that what is said comes
  // from the one remark named.
  std::function<void()> setup;
  // Mostly the last place where the remark is still made, such as 249 in room 64 or 831 in room
  // 69. The second table takes the neighbour, 250 or 830, where nothing may be said.
  Float xpos;
  std::vector<Line> said;
};

// No key is held: standing there is enough. Each case runs its room twice, and the second pass
// must be silent, which also holds for the cases that expect nothing the first time.
TEST_F(StreetTest, RemarksComeOnceWhereThePlayerFirstStands) {
  const RemarkCase cases[] = {
      {"64: the sea breeze, for anyone", 64, [] { WhoPlays = 1; Screen64DroppedItemsMsg = 1; }, 249,
       {{4, 1, 2, "ahh...the fresh seabreeze.", "...such a lovely place, this earth.", 10, 0}}},
      {"64: the companion finds the pockets' contents", 64, [] { WhoPlays = 1; Screen64msg1 = 1; },
       799,
       {{24, 4, 2, "Well, the Ostrel has been here", "There's the contents of his pockets.", 10, 1},
        {26, 7, 1, "I wonder what happened to him?", "", 80, 1}}},
      {"64: the hero does not", 64, [] { Screen64msg1 = 1; }, 700, {}},
      {"65: the bike", 65, [] { Screen65GasTankMounted = 0; }, 799,
       {{34, 2, 2, "Hang on...", "Nice bike!", 10, 0},
        {20, 5, 1, "...not so sure about the colour though...", "", 50, 0}}},
      {"66: the first look", 66, [] {}, 699,
       {{28, 1, 2, "Hmm...", "...interesting device", 5, 0},
        {30, 4, 2, "It's very hot too.", "Almost too hot to touch.", 30, 0}}},
      {"66: no first look late in the game", 66, [] { Screen83RightItemFound = 1; }, 600, {}},
      {"67: the city", 67, [] {}, 599,
       {{18, 7, 2, "very industrial area this", "that might be why there's no people around.",
         10, 0},
        {20, 10, 1, "There's lights in those windows though...", "", 40, 0}}},
      {"67: the wreck, which silences the city remark for good", 67,
       [] { Screen70ZorvakDead = 1; }, 500,
       {{18, 7, 2, "Zorvaks...", "Evil creatures.", 10, 1},
        {20, 10, 1, "Still, not a way to go.", "", 40, 1},
        {22, 12, 1, "...what's that on the ground?", "", 120, 1}}},
      {"68: desolate", 68, [] {}, 799,
       {{28, 2, 1, "It's very desolate here...", "", 10, 0},
        {29, 4, 1, "...I wonder where people are?", "", 40, 0}}},
      {"69: fresh air", 69, [] {}, 449, {{18, 8, 1, "ahh ... fresh air.", "", 10, 0}}},
      {"69: the bridge and the architect", 69, [] {}, 831,
       {{26, 2, 2, "ahh...Tower Bridge.", "Marvelous sight.", 10, 0},
        {28, 5, 2, "I remember giving the architect", "advice on it back in 1886.", 100, 0}}},
      {"69: the companion sees the bridge only", 69, [] { WhoPlays = 1; }, 831,
       {{26, 2, 2, "ahh...Tower Bridge.", "Marvelous sight.", 10, 0}}},
      {"69: nothing late in the game", 69, [] { Screen83RightItemFound = 1; }, 831, {}},
  };
  for (const RemarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    NewGameInTheCity();
    SpeechBubbles_list.Clear();
    c.setup();
    Xpos = c.xpos;
    Branch(c.room);
    EXPECT_EQ(Said(), c.said);
    // Bubbles from the first pass would otherwise still be in the list and hide whether the second
    // pass added any.
    SpeechBubbles_list.Clear();
    Branch(c.room);
    EXPECT_TRUE(Said().empty()) << "never twice";
  }
  // Just short of the places nothing is said.
  const RemarkCase shortOf[] = {
      {"64", 64, [] { Screen64DroppedItemsMsg = 1; }, 250, {}},
      {"65", 65, [] {}, 800, {}},
      {"66", 66, [] {}, 700, {}},
      {"67", 67, [] {}, 600, {}},
      {"68", 68, [] {}, 800, {}},
      {"69", 69, [] {}, 450, {}},
      {"69 right", 69, [] {}, 830, {}},
  };
  for (const RemarkCase& c : shortOf) {
    SCOPED_TRACE(c.what);
    NewGameInTheCity();
    SpeechBubbles_list.Clear();
    c.setup();
    Xpos = c.xpos;
    Branch(c.room);
    EXPECT_TRUE(Said().empty());
  }
  // The wreck remark made, the city remark never follows.
  NewGameInTheCity();
  // The robot isn't marked as dead here, so this flag by itself has to silence the city remark. At
  // 300 that remark would be due, since it is made up to 599.
  Screen67DDmsg = 1;
  Xpos = 300;
  Branch(67);
  EXPECT_EQ(Screen67msg1, 0);
}

// ---- Room 64: the capture ----

// The capture from the use of the tool to the companion in the ship, with 0, 1 and 3
// carried items: the hero backs away, the guard walks out, the talk under the stun
// beam, the beach fading out, the comic page, the pockets and the hand-over.
TEST_F(StreetTest, TheCaptureEndsWithTheCompanionInTheShipAndThePocketsOnTheBeach) {
  struct Case {
    std::vector<Int> carried;
    std::vector<Int> denied;  // DenyPickup by slot
    // Slot n lands at 400 + 64 * n, so three items lie at 400, 464 and 528. Each keeps its own
    // pickup denial, which is why the middle one expects 1.
    std::vector<Laid> laid;
  } cases[] = {
      {{}, {}, {}},
      {{1}, {0}, {{400, 510, 1, 64, 0, 1}}},
      {{1, 10, 22}, {0, 1, 0},
       {{400, 510, 1, 64, 0, 1}, {464, 510, 10, 64, 1, 1}, {528, 510, 22, 64, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carried.size());
    NewGameInTheCity();
    calls.clear();
    Screen64msg1 = 1;
    // A frame other than 0, so that the console room's fade-in can be shown to draw the column at
    // its present frame.
    ConsoleRoomColumnFrame = 3;
    AddItemToScreen(300, 526, 13, 24, 0, 1);  // the station's tape
    Carry(c.carried, 0);
    for (std::size_t i = 0; i < c.denied.size(); ++i)
      ItemsCarried_list.At(int(i))->DenyPickup = c.denied[i];
    Screen = 64;
    Xpos = 400;
    // The tool is the trigger; an empty inventory is handed it by the gate's test.
    if (c.carried.empty()) {
      RunScreen66cinematic1 = 1;
      // Does by hand what the press would have done, so the case without items enters stage 1 in
      // the same state as the others.
      LockPlayer();
    } else {
      HoldUse();
    }
    // This frame already takes the first step back, and the count below adds it: 652 - 400 is 252,
    // or 84 steps of 3, of which 83 are left for PlayUntil.
    Play();
    ReleaseAllKeys();
    ASSERT_EQ(RunScreen66cinematic1, 1);

    // Backing away, 3 pixels a frame to 652, facing the door.
    const int back = PlayUntil([] { return RunScreen66cinematic1 != 1; });
    EXPECT_EQ(back + 1, 84) << "84 frames, the press's included";
    EXPECT_EQ(Xpos, 652.0f);
    EXPECT_EQ(Screen64DoorOpen, 1);
    EXPECT_EQ(Retning, 1);
    EXPECT_EQ(OverrideFrame, 19);
    EXPECT_EQ(DraskanXpos, 402) << "the guard's first step comes in the same frame";

    // The guard's walk: 60 frames to 520, then the talk.
    const int walk = PlayUntil([] { return RunScreen66cinematic1 != 2; });
    // The guard already stands at 402 and walks 2 pixels a frame: (520 - 402) / 2 = 59 more
    // frames, 60 with the one before.
    EXPECT_EQ(walk, 59);
    EXPECT_EQ(DraskanXpos, 520);
    ASSERT_EQ(SpeechBubbles_list.Count(), 8);
    EXPECT_EQ(SpeechBubbles_list.First()->txt1, "HALT!");
    EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "Hahaha...you will see...");
    // The whole talk is queued at once with growing delays, and the frame that queues it also
    // counts them down by one.
    EXPECT_EQ(SpeechBubbles_list.Last()->DelayBeforeDisplay, 760 - 1);

    // The beam while the talk runs: its far end bobs between 290 and 320.
    int lowest = 1000, highest = 0, beams = 0;
    while (Screen == 64) {
      const long before = FrameCount();
      // Cleared on each turn, so that after the loop the trace holds just the last Play, the one
      // with the fades that is examined below.
      ClearDrawTrace();
      Play();
      if (Screen != 64) {
        // Both fade-outs and both fade-ins run inside one Play, which therefore shows 4 * 51 + 1 =
        // 205 frames and not one.
        EXPECT_EQ(FrameCount() - before, 51 + 51 + 51 + 51 + 1) << "four fades of 51 passes";
        break;
      }
      ++beams;
      EXPECT_EQ(DraskanFrame, 8);
      lowest = std::min(lowest, Int(y));
      highest = std::max(highest, Int(y));
      // Ends the test if the talk never finishes; the loop has no other limit.
      ASSERT_LT(beams, 1100);
    }
    EXPECT_GE(beams, 995);
    // The height is 305 - 15 * cos(angle). Angle 0 gives 290. The steps of 8 miss 180, and 176
    // gives 319.96, which is cut to 319.
    EXPECT_EQ(lowest, 290);
    EXPECT_EQ(highest, 319) << "steps of 8 degrees pass 180 at 176 and 184";

    // The hand-over.
    EXPECT_EQ(Screen, 5);
    EXPECT_EQ(WhoPlays, 1);
    EXPECT_EQ(Retning, 1);
    EXPECT_EQ(IdleCounter, 248);
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(RunScreen66cinematic1, 0);
    EXPECT_EQ(DisableMovement, 1) << "held for her monologue in the ship";
    EXPECT_EQ(DialogInProgress, 1);
    EXPECT_EQ(Screen5Dialogue1, 1);
    EXPECT_EQ(NewFade, 1.0f);
    EXPECT_EQ(Screen64DoorOpen, 0);
    EXPECT_EQ(CurrentWorld, 5);
    EXPECT_EQ(LeftmostScreen, 64);
    EXPECT_EQ(RightmostScreen, 69);
    // The hand-over leaves the position where the hero was caught. The world and its room limits
    // also stay the city's, although the companion is now in room 5.
    EXPECT_EQ(Xpos, 652.0f);
    EXPECT_TRUE(ItemsCarried_list.IsEmpty());
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
    std::vector<Laid> laid = ItemsLying();
    ASSERT_FALSE(laid.empty());
    // The tape was laid before the pockets were emptied, so it comes first. It is removed after
    // its check so that the rest can be compared with the pockets alone.
    EXPECT_EQ(laid.front().kind, 13);
    EXPECT_EQ(laid.front().screen, 7) << "the tape is moved where the companion can reach it";
    laid.erase(laid.begin());
    EXPECT_EQ(laid, c.laid);
    EXPECT_EQ(Called("PressEnterToContinue"), 1);
    // The last pass of the console room's fade-in: the room, its planet and column.
    const auto last = roomkit::Frames();
    // Counted from the end because the Play's own frame comes after the 204 fade passes.
    const std::vector<DrawCall>& fadeIn = last[last.size() - 3];
    ASSERT_EQ(ImagesOf(fadeIn, ConsoleRoom).size(), 1u);
    ASSERT_EQ(ImagesOf(fadeIn, ConsoleRoomColumn).size(), 1u);
    EXPECT_EQ(ImagesOf(fadeIn, ConsoleRoomColumn)[0].frame, CentralColumnFrames[3]);
    EXPECT_EQ(ImagesOf(fadeIn, ConsolePlanetsGFX)[0].frame, 5);
  }
}

TEST_F(StreetTest, TheBeamStartsAt290AndTheBeachFadesUnderAStillBeam) {
  Screen64msg1 = 1;
  Screen = 64;
  RunScreen66cinematic1 = 3;
  DraskanXpos = 520;
  // Starting 8 short of a full turn and, further down, at 172 puts the angle on exactly 0 and 180.
  // The beam then reaches both ends, 290 and 320, which the steps in play miss at the top value.
  CannonSIN = 352;  // 0 after this frame's step
  Xpos = 652;
  // A bubble in the list keeps the talk going. When the list runs empty, stage 3 ends and the
  // fades begin, which the Clear further down uses.
  AddDelayedDialogBubble(1, 1, 1, "x", "", 0, 3);
  Branch(64);
  EXPECT_EQ(CannonSIN, 0);
  EXPECT_EQ(y, 290);
  CannonSIN = 172;
  Branch(64);
  EXPECT_EQ(y, 320);
  // The last beam frame leaves y where the fade-out draws it: the GL line's end
  // vertices lie on the same points in every pass.
  SpeechBubbles_list.Clear();
  ClearDrawTrace();
  Branch(64);
  // The angle goes from 180 to 188 in this last pass: 305 + 14.85 is 319.85, cut to an integer.
  // The fade must keep this height instead of moving the beam on.
  EXPECT_EQ(y, FloatToInt(305.0 - 15.0 * Cos(188)));
  // The branch's own beam and the fade's first pass share the first frame.
  const auto frames = roomkit::Frames();
  std::vector<std::vector<std::pair<double, double>>> lines;
  // Passes 0 to 50 are the beach's fade-out, each of which must draw the beam.
  for (std::size_t f = 0; f <= 50; ++f) {
    std::vector<std::pair<double, double>> v;
    for (const DrawCall& c : frames[f])
      if (c.kind == DrawKind::GLLine) v.emplace_back(c.x, c.y);
    ASSERT_FALSE(v.empty()) << "pass " << f;
    lines.push_back(v);
  }
  // Compared with pass 1 because pass 0 holds the beam twice: once from the branch and once from
  // the fade.
  for (std::size_t f = 2; f < lines.size(); ++f) EXPECT_EQ(lines[f], lines[1]);
  std::vector<std::pair<double, double>> twice = lines[1];
  twice.insert(twice.end(), lines[1].begin(), lines[1].end());
  EXPECT_EQ(lines[0], twice);
  // From pass 51 on the beach is gone, so no later fade may draw the beam.
  for (std::size_t f = 51; f < frames.size(); ++f)
    for (const DrawCall& c : frames[f]) EXPECT_NE(c.kind, DrawKind::GLLine) << "pass " << f;
}

TEST_F(StreetTest, TheGuardComesOutOfTheOpenDoorInTheGuardSheet) {
  Screen64msg1 = 1;
  Screen = 64;
  RunScreen66cinematic1 = 2;
  Screen64DoorOpen = 1;
  // One pass adds the guard's step of 2, hence 402 in the check.
  DraskanXpos = 400;
  DraskanFrame = 3;
  ClearDrawTrace();
  Branch(64);
  EXPECT_TRUE(ImagesOf(DrawTrace(), Screen64Door).empty()) << "the door stands open";
  const auto guard = ImagesOf(DrawTrace(), DraskansGFX);
  ASSERT_EQ(guard.size(), 1u);
  EXPECT_EQ(guard[0].x, 402);
  EXPECT_EQ(guard[0].y, 260);
  const auto shadow = ImagesOf(DrawTrace(), ShadowPlayer);
  ASSERT_EQ(shadow.size(), 1u);
  EXPECT_EQ(shadow[0].y, 538);
  EXPECT_DOUBLE_EQ(shadow[0].alpha, 0.3);
  // Shut, the door is drawn where its hotspot is.
  RunScreen66cinematic1 = 0;
  Screen64DoorOpen = 0;
  ClearDrawTrace();
  Branch(64);
  const auto door = ImagesOf(DrawTrace(), Screen64Door);
  ASSERT_EQ(door.size(), 1u);
  EXPECT_EQ(door[0].x, 400);
  EXPECT_EQ(door[0].y, 282);
}

TEST_F(StreetTest, TheBeachHoldsEveryFigureRightOfItsWall) {
  Screen64msg1 = 1;
  for (Byte who : {Byte(0), Byte(1)}) {
    WhoPlays = who;
    // Ten pixels beyond the wall; a single pass must put the figure back at exactly 160, whoever
    // is played.
    Xpos = 150;
    Branch(64);
    EXPECT_EQ(Xpos, 160.0f);
  }
}

TEST_F(StreetTest, TheSeagullsCryOnTheBeachAndFallSilentInTheAlley) {
  // The fixture's list doesn't include this sound, so the test loads it itself.
  kit::LoadSound("64seagulls");
  Screen64msg1 = 1;
  Xpos = 600;
  int plays = 0;
  // The cry comes by chance, so the test waits for it. At 9 in 100 a frame, 200 silent frames in a
  // row have a chance of about 6 in a billion.
  for (int i = 0; i < 200 && plays == 0; ++i) {
    Branch(64);
    for (const String& s : kit::PlayedSounds()) plays += s == "64seagulls";
  }
  EXPECT_EQ(plays, 1) << "about 9 frames in 100 once silent";
  Branch(64);
  EXPECT_TRUE(kit::PlayedSounds().empty()) << "not again while it plays";
  ClearSoundTrace();
  Branch(65);
  int stops = 0;
  for (const SoundEvent& e : SoundTrace())
    stops += e.kind == SoundEventKind::Stop && Lower(StripAll(e.url)) == "64seagulls";
  EXPECT_EQ(stops, 1);
  SoundON = 0;
  // Room 65 has stopped the cry, so each pass could start it again. 300 silent passes therefore
  // show the effect of the sound switch and not of chance.
  for (int i = 0; i < 300; ++i) Branch(64);
  EXPECT_TRUE(kit::PlayedSounds().empty());
}

// ---- Room 66: the council ----

TEST_F(StreetTest, TheCouncilMeetsOnceTheCommanderIsPersuaded) {
  Screen83RightItemFound = 1;
  Screen66BombCooledOff = 1;
  // Stages before and after 2 are tried at 600, where the position would allow the meeting, so the
  // stage alone holds it back.
  for (Byte stage : {Byte(0), Byte(1), Byte(3)}) {
    Screen82LastPuzzle = stage;
    Xpos = 600;
    calls.clear();
    Branch(66);
    EXPECT_EQ(Called("DraskanDialogue"), 0) << int(stage);
  }
  Screen82LastPuzzle = 2;
  // The meeting needs a position beyond 330: here it stays away, one pixel further it starts.
  Xpos = 330;
  calls.clear();
  Branch(66);
  EXPECT_EQ(Called("DraskanDialogue"), 0);
  Xpos = 331;
  Branch(66);
  EXPECT_EQ(Called("DraskanDialogue"), 1);
  // Moving the stage on to 3 is what keeps the meeting from starting again on the next pass. The
  // call log isn't cleared in between, so the count must stay at 1.
  EXPECT_EQ(Screen82LastPuzzle, 3);
  Branch(66);
  EXPECT_EQ(Called("DraskanDialogue"), 1) << "once";
}

TEST_F(StreetTest, TheBombGlowsUntilItIsCooledAndTheWreckShowsOnceTheRobotFell) {
  BombMsg = 2;
  Xpos = 800;
  ClearDrawTrace();
  // Passes 1 to 26 show frame 0 and the 27th shows frame 1, with one picture of the bomb per pass.
  for (int i = 0; i < 27; ++i) Branch(66);
  std::vector<Int> frames;
  for (const DrawCall& c : ImagesOf(DrawTrace(), DraskanBombGFX)) {
    EXPECT_EQ(c.x, 412);
    EXPECT_EQ(c.y, 366);
    frames.push_back(c.frame);
  }
  ASSERT_EQ(frames.size(), 27u);
  EXPECT_EQ(frames.front(), 0);
  EXPECT_EQ(frames.back(), 1) << "one step every 26 frames";
  Screen66BombCooledOff = 1;
  ClearDrawTrace();
  Branch(66);
  EXPECT_TRUE(ImagesOf(DrawTrace(), DraskanBombGFX).empty());

  // Right of 600, where room 67 makes no remark.
  Xpos = 950;
  ClearDrawTrace();
  Branch(67);
  EXPECT_TRUE(ImagesOf(DrawTrace(), Screen67zorvak).empty());
  Screen70ZorvakDead = 1;
  ClearDrawTrace();
  Branch(67);
  ASSERT_EQ(ImagesOf(DrawTrace(), Screen67zorvak).size(), 1u);
  EXPECT_EQ(ImagesOf(DrawTrace(), Screen67zorvak)[0].x, 541);
  EXPECT_EQ(ImagesOf(DrawTrace(), Screen67window)[0].x, 820);
  EXPECT_EQ(ImagesOf(DrawTrace(), Screen67window)[0].y, 0);
}

// ---- Room 68: the warehouse doors ----

TEST_F(StreetTest, OneKnockPerUseAndTheHeroNeverOpensTheDoors) {
  Screen68msg2 = 1;
  Xpos = 600;
  // The hero has the wrench selected and still gets the knocks, so the doors depend on who is
  // played as well as on the item.
  Carry({1, 10}, 1);
  for (int press = 1; press <= 4; ++press) {
    SCOPED_TRACE(press);
    SpeechBubbles_list.Clear();
    // The pose from the last press would still be on, and a hotspot waits for it to end before it
    // answers again.
    Examining = 0;
    HoldUse();
    Branch(68);
    ReleaseAllKeys();
    // Presses 1 to 4 give 1, 2, 3 and 3; the fourth also adds no bubble.
    EXPECT_EQ(Screen68msg1, std::min(press, 3));
    EXPECT_EQ(SpeechBubbles_list.Count(), press <= 3 ? 1 : 0);
  }
  EXPECT_EQ(Screen68DoorOpening, 0);
  EXPECT_EQ(Screen68DoorOpen, 0);
}

// She walks to x 580 from either side, works the wrench in poses 53 to 55 (the
// first a frame short: the counter steps before the pose is set), shows 56 as the
// work ends, and the doors swing open in three steps of 31 frames; she is held
// meanwhile and free on every frame after.
TEST_F(StreetTest, TheWrenchOpensTheDoorsInFrames) {
  // Near both ends of the doors' zone: 577 + 75 is 652 and 698 + 75 is 773, within 650 to 775.
  for (Float from : {577.0f, 698.0f}) {
    SCOPED_TRACE(from);
    NewGameInTheCity();
    WhoPlays = 1;
    Screen68msg2 = 1;
    Carry({1, 10}, 1);
    Xpos = from;
    Screen = 68;
    HoldUse();
    Play();
    ReleaseAllKeys();
    ASSERT_EQ(Screen68DoorOpening, 1);
    std::vector<std::pair<Int, int>> poses;  // pose, frames shown
    std::vector<std::pair<Int, int>> doors;  // door frame, frames shown
    int frames = 0;
    while (Screen68DoorOpen == 0 && frames < 600) {
      // Leaves out the walk, whose poses would otherwise come before the work's. Once she stands
      // at 580, each run of equal poses or door frames becomes one entry with its length.
      if (Xpos == 580.0f || Screen68DoorOpening == 2) {
        if (poses.empty() || poses.back().first != OverrideFrame) poses.push_back({OverrideFrame, 0});
        ++poses.back().second;
        if (doors.empty() || doors.back().first != Int(London68doorFrame))
          doors.push_back({Int(London68doorFrame), 0});
        ++doors.back().second;
      }
      EXPECT_EQ(DisableMovement, 1);
      Play();
      ++frames;
    }
    EXPECT_EQ(Xpos, 580.0f);
    EXPECT_EQ(Retning, 0);
    EXPECT_EQ(Screen68DoorOpening, 3);
    EXPECT_EQ(London68doorFrame, 3);
    // The entries are read by index below, so the test must stop here if there are too few.
    ASSERT_GE(poses.size(), 5u);
    EXPECT_EQ(poses[0], std::make_pair(Int(53), 30));
    EXPECT_EQ(poses[1], std::make_pair(Int(54), 31));
    EXPECT_EQ(poses[2], std::make_pair(Int(55), 31));
    EXPECT_EQ(poses[3], std::make_pair(Int(56), 1)) << "the last step ends the work";
    EXPECT_EQ(poses[4].first, 0);
    // Frames 0, 1 and 2. Frame 3 isn't recorded, because the doors count as open as soon as it is
    // reached and the loop ends.
    ASSERT_EQ(doors.size(), 3u);
    EXPECT_EQ(doors[1], std::make_pair(Int(1), 31));
    EXPECT_EQ(doors[2], std::make_pair(Int(2), 31));
    // She is still held on the frame that opens the doors; the next one lets her go.
    Play();
    EXPECT_EQ(DisableMovement, 0);
    EXPECT_EQ(IdleCounter, 246);
  }
}

TEST_F(StreetTest, TheOpenDoorsLeadEveryFigureIntoTheComputerRoom) {
  struct Case {
    Byte who;
    Int pose;  // frame shown while room 71 fades in
  } cases[] = {{0, 67}, {1, 57}, {4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.who));
    NewGameInTheCity();
    WhoPlays = c.who;
    Screen68msg2 = 1;
    Screen68DoorOpen = 1;
    Screen68DoorOpening = 3;
    // This and the two flags above are the state in which the wrench test ends.
    London68doorFrame = 3;
    // Puts the dog where room 71's fade-in has to show it.
    TobbleXposFloat = 500;
    // A bubble with no special role, to prove that changing rooms empties the list.
    AddDelayedDialogBubble(1, 1, 1, "kept?", "", 0, 0);
    Carry({1}, 0);
    Xpos = 600;
    HoldUse();
    const long before = FrameCount();
    ClearDrawTrace();
    Branch(68);
    EXPECT_EQ(FrameCount() - before, 51 + 51);
    EXPECT_EQ(Screen, 71);
    EXPECT_EQ(Xpos, 440.0f);
    EXPECT_EQ(LeftmostScreen, 70);
    EXPECT_EQ(RightmostScreen, 71);
    // The pose expected in the fade-in below lasts for the fade only; by the time the branch
    // returns it must be back at 0, or the figure would stay frozen in it.
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(IdleCounter, 0);
    EXPECT_EQ(Examining, 0);
    EXPECT_EQ(NewFade, 1.0f);
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
    const auto frames = roomkit::Frames();
    // The passes show room 68 without its doors, the last room 71 with the dog.
    EXPECT_EQ(ImagesOf(frames[1], Screen68).size(), 1u);
    EXPECT_TRUE(ImagesOf(frames[1], London68doors).empty());
    // The 102 passes are numbered from 0: 0 to 50 show room 68 and 51 to 101 show room 71, so this
    // is the last one.
    EXPECT_EQ(ImagesOf(frames[101], Screen71).size(), 1u);
    EXPECT_EQ(ImagesOf(frames[101], TobbleGFX).size(), 1u);
    // Each figure has its own sheet, and finding one image in it proves that the right figure
    // enters.
    const TImage& sheet = c.who == 0 ? PlayerGFX : c.who == 1 ? PelkaFrames : ZorvakBlueGFX;
    const auto figure = ImagesOf(frames[101], sheet);
    ASSERT_EQ(figure.size(), 1u);
    EXPECT_EQ(figure[0].frame, c.pose);
    ReleaseAllKeys();
  }
}

TEST_F(StreetTest, TheShipStandsAtThePierAndTheGasTankOnTheBike) {
  Xpos = 500;
  Screen69msg1 = 1;
  ClearDrawTrace();
  Branch(69);
  const auto ship = ImagesOf(DrawTrace(), OmbrelAnims);
  ASSERT_FALSE(ship.empty());
  // The ship's left edge is the OmbrelAtX1 that the new game sets, together with room 69 as its
  // place.
  EXPECT_EQ(ship[0].x, 620);
  ClearDrawTrace();
  Branch(65);
  const auto tank = ImagesOf(DrawTrace(), Screen65GasTank);
  ASSERT_EQ(tank.size(), 1u);
  EXPECT_EQ(tank[0].x, 382);
  EXPECT_EQ(tank[0].y, 342);
  EXPECT_EQ(GrendakFrame, 0);
  // The same flag that the hotspot clears also decides the drawing, so the tank on the bike and
  // the one on the ground aren't shown together.
  Screen65GasTankMounted = 0;
  ClearDrawTrace();
  Branch(65);
  EXPECT_TRUE(ImagesOf(DrawTrace(), Screen65GasTank).empty());
}

}  // namespace

#include "game/rooms/console_room.h"

#include <cstddef>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/gate.h"
#include "game/frame/inventory.h"
#include "game/frame/location.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"
#include "game/rooms/patterns.h"
#include "game/rooms/reach.h"
#include "game/rooms/storm.h"
#include "game/scenes/ending.h"
#include "game/scenes/ship_conversations.h"
#include "game/scenes/vortex.h"

namespace {

constexpr Int kPlant = 27;  // "Potted plant", waiting in the wardrobe

// The steps of the farewell in InitiateLastPelkaPuzzle.
constexpr Byte kBackInTheShip = 1, kTheWayHome = 2, kArrived = 3, kFindThePlant = 4,
               kPlantGiven = 5, kGoodbye = 6, kLastWords = 7, kSheWalksOut = 8;

// A bubble of the room's own talks; three-line bubbles carry a third text.
struct Line {
  Int x, y, lines;
  const char* txt1;
  const char* txt2;
  const char* txt3;
  Int delay;
  Byte who;
};

void Queue(const Line& l) {
  if (l.lines == 3) {
    AddDelayedDialogBubble3Lines(l.x, l.y, l.lines, l.txt1, l.txt2, l.txt3, l.delay, l.who);
  } else {
    AddDelayedDialogBubble(l.x, l.y, l.lines, l.txt1, l.txt2, l.delay, l.who);
  }
}

template <std::size_t N>
void Queue(const Line (&lines)[N]) {
  for (const Line& l : lines) Queue(l);
}

// What the hero says at the window, by the world outside.
constexpr Line kWindowRemarks[] = {
    {40, 9, 2, "Nice view...if you", "like closed windows.", "", 5, 0},
    {31, 9, 2, "Nice view.", "Looks like it's snowing.", "", 5, 0},
    {31, 9, 2, "A space station?", "I'll bring my scarf anyway.", "", 5, 0},
    {28, 9, 2, "Looks deserted?", "I wonder if anyone is out there?", "", 5, 0},
    {35, 7, 3, "Looks gloomy", "Perhaps an umbrella", "would be in order?", 5, 0},
    {35, 7, 3, "Earth...", "...Finally!", "Good weather too.", 5, 0},
    {43, 7, 3, "South Brindle!", "We're here", "...Finally!", 5, 0},
};

// The companion alone in the ship after the hero's capture.
constexpr Line kMonologue[] = {
    {16, 4, 1, "Where is my taxi?", "", "", 10, 1},
    {18, 6, 2, "...and where's the Ostrel?", "He's been gone a long time.", "", 100, 1},
    {20, 9, 2, "Perhaps he has gotten himself into trouble", "...again!", "", 200, 1},
    {22, 12, 1, "I should go and look for him.", "", "", 300, 1},
};

constexpr Line kTakeMeHome[] = {
    {25, 2, 3, "Ostrel!", "There you are", "I was getting worried.", 5, 1},
    {26, 6, 1, "Could you please bring me home now?", "", "", 60, 1},
    {27, 8, 2, "... or does the galaxy", "still need some saving?", "", 140, 1},
    {2, 4, 2, "The galaxy always needs to be saved, my girl,",
     "But I think it'll be okay for a little while.", "", 360, 0},
    {3, 7, 2, "South Brindle, was it?", "Let me see what I can do.", "", 480, 0},
};

constexpr Line kArrival[] = {
    {8, 2, 2, "Here we are, the last stop in the universe.", "...South Brindle.", "", 5, 0},
    {30, 5, 3, "Are you sure, Ostrel?", "It's not Callowmere again", "... like last time?", 100,
     1},
    {2, 9, 3, "Oh, no..I'm sure, the smell of vinegar and",
     "finely trimmed bushes indicates the presence", "of your Aunts delicate front lawn...", 200,
     0},
    {15, 6, 2, "Good. While we're at horticulture, can you look",
     "around for my plant, I can't find it anywhere...", "", 460, 1},
    {10, 9, 2, "Never fear, Jossam is always safe in Ombrel,", "I'll go look for him...", "", 550,
     0},
};

constexpr Line kHeresThePlant[] = {
    {6, 3, 3, "Here's Jossam, now off you go and", "tell your aunt that I'll stop",
     "later for some tea and crumpets...", 5, 0},
    {18, 7, 1, "I'll make sure the kettle is ready, Ostrel.", "", "", 150, 1},
};

constexpr Line kNotMine = {35, 10, 2, "No, Ostrel.", "... that's not mine.", "", 90, 1};

constexpr Line kTimeToGo[] = {
    {6, 1, 2, "Excellent, well now, I have To be off To Himalayas,",
     "seemingly hulvarok might be afoot again ..", "", 1, 0},
    {12, 4, 2, "Was that a pun?", "Anyway, I'm glad to skip on that hairy business.", "", 100, 1},
    {20, 7, 2, "Well, it's been fun, Ostrel.", "A real adventure, one could say.", "", 250, 1},
    {22, 10, 2, "But it's time to get back to", "the real world and my real job.", "", 350, 1},
};

constexpr Line kGoodbyes[] = {
    {33, 9, 2, "I'll be off, then.", "Don't forget me.", "", 150, 1},
    {8, 8, 2, "Oh Pelka ...", "Don't you forget me.", "", 350, 0},
    {40, 11, 1, "Bye Ostrel.", "", "", 480, 1},
    {9, 12, 1, "'til we meet again Pelka.", "", "", 600, 0},
};

// The view is drawn before the room so that it shows through the window only.
void WindowView() {
  if (CurrentWorld == 4) {
    GrendakScreenAndLightning();  // the storm sky and its bolts behind the view
  } else {
    DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
  }
  if (CurrentWorld == 1) ShowSnow();
}

void TheRoom() {
  DrawRoomBackground(ConsoleRoom);
  DrawImage(ConsoleRoomColumn, 478, 246, TableAt(CentralColumnFrames, ConsoleRoomColumnFrame));
  // No destination chosen yet: the door stays shut.
  if (CurrentWorld == 0) DrawImage(ConsoleRoomDoorGFX, 0, 174, 0);
  AnimateConsoleRoomColumnFrame();
}

void WindowRemark() {
  if (UseRange(820, 970, 1, "Blank", 1, 0) != 1) return;
  if (CurrentWorld < 0 || CurrentWorld > 6) return;  // no view, nothing to say
  Queue(kWindowRemarks[CurrentWorld]);
}

// She is steered from the moment her last line shows alone.
void Monologue() {
  if (Screen5Dialogue1 == 1) {
    Queue(kMonologue);
    Screen5Dialogue1 = 2;
  }
  if (Screen5Dialogue1 == 2 && BubblesAtMost(1)) {
    Screen5Dialogue1 = 3;
    DisableMovement = 0;
    DialogInProgress = 0;
  }
}

// The hero at the console until the ship leaves for her home town. The pose the
// work sets marks it as begun (and is saved with the game): from its first frame on
// it runs every frame up to the vortex, whatever bubbles come meanwhile, so that
// no bubble can stop the hero half-way through.
void TheWayHome() {
  const bool begun = OverrideFrame != 0;
  if (!begun && !BubblesAtMost(1)) return;
  AnimateWorkFrames();
  OverrideFrame = TableAt(WorkingFrameSequence, WorkFrame) + 25;
  if (WorkFrame == 2 && FrameDelay == 0) PlayEffect("S_keyboard");
  if (WorkFrame == 8 && FrameDelay == 0) {
    Vortex();
    SpeechBubbles_list.Clear();
    CurrentWorld = 6;
    SetupInNewLocation();  // for when he steps out: her street
    Screen = 5;
    Xpos = 450;
    Retning = 0;
    DisableMovement = 0;
    DialogInProgress = 0;
    OverrideFrame = 0;
    Idle = 0;
    IdleCounter = 0;
    InitiateLastPelkaPuzzle = kArrived;
    KeepWhatIsNeededInReach(StoryPoint::HomeTown);
  }
}

void FindThePlant() {
  switch (ItemSwitch(400, 700, kPlant, "Blank", 0)) {
    case ItemUse::Right:
      Queue(kHeresThePlant);
      RemoveFromInventory(kPlant);
      InitiateLastPelkaPuzzle = kPlantGiven;
      LockPlayer();
      break;
    case ItemUse::Wrong:
      // An empty hand names item 0, a blank.
      AddDelayedDialogBubble(25, 8, 1, "The " + TableAt(ItemDescriptions, numreturn) + "?", "",
                             5, 0);
      Queue(kNotMine);
      break;
    case ItemUse::None: break;
  }
}

// She walks out of the ship, and he follows her to the door.
void SheWalksOut() {
  AnimatePelkaBackwardsLowV2();
  DrawImage(PelkaFrames, PelkaX, Ypos, PelkaFrame + 70);
  PelkaX = PelkaX - 3;
  if (Float(PelkaX) < Xpos) Retning = 1;
  if (PelkaX < 250) {
    AnimateBackwards(0);
    OverrideFrame = Frame + 10;
    Xpos = Xpos - 3.0f;
  }
}

// Each step's test runs in this order, so a step can hand over to the next in the
// same pass.
void Farewell() {
  Byte& step = InitiateLastPelkaPuzzle;
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, PelkaX - 10, double(Ypos) + 278, 0);
  SetAlpha(1.0);
  if (step < kSheWalksOut) {
    AnimateIdlePelka();
    const bool sayingGoodbye = step == kGoodbye || step == kLastWords;
    DrawImage(PelkaFrames, PelkaX, Ypos, sayingGoodbye ? 76 : PelkaFrame + 34);
  }
  if (step == kSheWalksOut) SheWalksOut();
  if (step == kBackInTheShip && Xpos > 450.0f) {
    LockPlayer();
    WorkFrame = 0;
    FrameDelay = 0;
    step = kTheWayHome;
    Queue(kTakeMeHome);
  }
  if (step == kTheWayHome) TheWayHome();
  if (step == kArrived) {
    Queue(kArrival);
    step = kFindThePlant;
  }
  if (step == kFindThePlant) FindThePlant();
  if (step == kPlantGiven && BubblesAtMost(0)) {
    Queue(kTimeToGo);
    step = kGoodbye;
  }
  if (step == kGoodbye && BubblesAtMost(1)) {
    Queue(kGoodbyes);
    step = kLastWords;
  }
  if (step == kLastWords && BubblesAtMost(0)) step = kSheWalksOut;
  if (step == kSheWalksOut && PelkaX < -130) {
    TheEnd();
    Screen = 98;
    GameOver = 99;  // over without the game-over screen
    DisableMovement = 0;
    DialogInProgress = 0;
  }
}

}  // namespace

void Branch5() {
  // The talk blocks until it is over and clears the number itself.
  if (InitiateOmbrelConversation > 0) DoOmbrelConversation(InitiateOmbrelConversation);
  if (SkipMostOfScreen05 == 0) {
    WindowView();
    TheRoom();
    WindowRemark();
    Monologue();
    if (InitiateLastPelkaPuzzle > 0) Farewell();
  }
  SkipMostOfScreen05 = 0;
}

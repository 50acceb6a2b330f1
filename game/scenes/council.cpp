/*
 * Plays the reptile council as one run of fades: room 66 out, a text page, a caption, the
 * council's talk, and room 66 back in. DraskanDialogue drives it, handing small drawing functions
 * to the fade helpers and writing out the loops where figures move or bubbles are awaited. NewFade
 * is the level that the drawing functions read, so each stage must leave it where the next one
 * starts. The closing assignments unlock the hero and move the story on.
 */
#include "game/scenes/council.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/energy.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/overlays.h"
#include "game/rooms/reach.h"
#include "game/scenes/scene.h"

namespace {

struct PageLine {
  Int column;
  Int row;
  const char* text;
};
constexpr PageLine kPage[] = {
    {3, 25, "As The Ostrel passes the doomsday bomb he sees that it is "},
    {3, 26, "seemingly cold and inactive. The Draskans must have"},
    {3, 27, "disabled it remotely which has caused the explosives in it"},
    {3, 28, "to become inert and now it's basically just scrap metal."},
    {3, 30, "So, the plan worked after all. No Zorvaks left, the Metrax-"},
    {3, 31, "-men are gone and the draskans are no longer a threat."},
    {3, 33, "Now that things have quieted down it might be a good idea"},
    {3, 34, "to check up on Pelka and see about getting her back home."},
    {19, 37, "Press enter to continue"},
};

struct CouncilLine {
  Int column;
  Int row;
  // Counted from the moment the whole table is queued, not from the line before: the second line
  // comes at 90 and the third at 170.
  Int delay;
  const char* text;
  Int who;
};
constexpr CouncilLine kCouncil[] = {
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

void Room66() {
  SetAlpha(NewFade);
  SetScale(2, 2);
  DrawImage(Screen66, 0, 0);
  SetScale(1, 1);
  ShowFadingItems();
  ShowPlayer(0, OverrideFrame);
  ShowMisc();
  ShowPanel();
  Controls();
  SetAlpha(1.0);
}

void PagePass() {
  DraskanScreen();
  Controls();
}

void Caption() {
  SetAlpha(NewFade);
  WriteFontWhite("moments ago ...", 26, 15, 16);
  Controls();
}

// The council room: its background, displays and items, and the reptiles' shadows.
void CouncilRoom() {
  SetAlpha(NewFade);
  SetScale(2, 2);
  DrawImage(DraskanBase3, 0, 0);
  SetScale(1, 1);
  DrawImage(Screen83tempgfx, 302, 188, 1);
  DrawImage(Screen83compgfx, 844, 384, 2);
  ShowFadingItems();
  // The shadows keep 0.3 at every fade level. The alpha must return to NewFade afterwards, because
  // the callers draw the reptiles straight after this without setting it.
  SetAlpha(0.3);
  // The reptiles stand at the hero's own Ypos, so their shadows are placed from it too.
  DrawImage(ShadowPlayer, 330, Ypos + 278.0f, 0);
  DrawImage(ShadowPlayer, 740, Ypos + 278.0f, 0);
  SetAlpha(NewFade);
}

void CouncilTail() {
  ShowPanel();
  ShowDialogBubbles();
  ShowMisc();
  Controls();
}

}  // namespace

Int DraskanScreen() {
  SetAlpha(NewFade);
  DrawImage(DraskanComic2, 0, 0);
  for (const PageLine& line : kPage) WriteFontWhite(line.text, line.column, line.row, 16);
  return 0;
}

Int DraskanDialogue() {
  TraceCall("DraskanDialogue");
  LockPlayer();
  Byte step = 0;
  Int walkerX = 400;

  FadeLevelOut(NewFade, 0.02f, Room66);
  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, PagePass);
  // Drops keys pressed during the fades, so that an earlier Enter does not dismiss the page at
  // once.
  FlushKeys();
  PressEnterToContinue();
  FadeLevelOut(NewFade, 0.02f, PagePass);

  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, Caption);
  ScenePause(1500);
  FadeLevelOut(NewFade, 0.02f, Caption);

  NewFade = 0.0f;
  Screen = 83;
  OmbrelFrame = 0;
  // The wait is for the last line still showing, not for an empty list.
  do {
    Cls();
    if (step > 0) NewFade = 1.0f;
    CouncilRoom();
    Animate4FramesSlower();
    DrawImage(DraskansGFX, 400, Ypos, WrapAdd(OmbrelFrame, 7));
    DrawImage(DraskansGFX, 650, Ypos, WrapAdd(OmbrelFrame, 35));
    CouncilTail();
    // Step 0 is the fade-in, 1 queues the talk on a single pass and 2 waits for it to end. The
    // loop's exit asks for step 2, since the bubble list may also be short before anything is
    // queued.
    if (step == 1) {
      for (const CouncilLine& b : kCouncil)
        AddDelayedDialogBubble(b.column, b.row, 1, b.text, "", b.delay, b.who);
      step = 2;
    }
    FlipScreen();
    if (NewFade < 1.0f) {
      NewFade = NewFade + 0.02f;
      // Passing 1 ends the fade-in; the next pass then pins the level at exactly 1 and queues the
      // lines.
      if (NewFade > 1.0f && step == 0) step = 1;
    }
  } while (!(step == 2 && BubblesAtMost(1)) && ClosePending() == 0);

  // The first reptile walks off while the council fades.
  NewFade = 1.0f;
  DraskanFrame = 0;
  do {
    Cls();
    CouncilRoom();
    AnimateDraskan2();
    DrawImage(DraskansGFX, walkerX, Ypos, WrapAdd(DraskanFrame, 11));
    DrawImage(DraskansGFX, 650, Ypos, 35);
    CouncilTail();
    FlipScreen();
    // The fade lasts about 50 passes, so at 3 pixels each the walker gets from 400 to about 250
    // before the room is dark.
    walkerX = WrapSub(walkerX, 3);
    NewFade = NewFade - 0.02f;
  } while (NewFade > 0.0f);

  Screen = 66;
  // The talk ended with up to one bubble still in the list; it must not show over room 66.
  SpeechBubbles_list.Clear();
  do {
    Cls();
    Room66();
    FlipScreen();
    // The level starts from where the walk-off left it, at or just below 0, so it needs no reset
    // before this loop.
    NewFade = NewFade + 0.02f;
  } while (NewFade < 1.0f);

  NewFade = 1.0f;
  DisableMovement = 0;
  DialogInProgress = 0;
  AddDelayedDialogBubble(20, 6, 2, "Time to go back to the Ombrel", "and send Pelka home.", 10, 0);
  Screen82LastPuzzle = 3;
  // Lifts the block that ZorvaksGetsDestroyed set.
  LeaveInOmbrelBlocked = 0;
  InitiateLastPelkaPuzzle = 1;
  PelkaX = 600;
  // What was dropped in the council room stays there for good otherwise.
  KeepWhatIsNeededInReach(StoryPoint::CouncilOver);
  return 0;
}

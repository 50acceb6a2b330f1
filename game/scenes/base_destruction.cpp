/*
 * Plays the destruction of the robot base as a fixed chain of scenes, each a loop that clears,
 * draws, polls the controls and flips once a pass. ZorvaksGetsDestroyed locks the hero, runs the
 * scenes in order and then sets the story flags. One Run carries the sound step, the laser and the
 * white-out between them, while the fade level, the screen number and the animation frames are
 * globals shared with normal play. The order matters, as the later sounds wait for the step before
 * them.
 */
#include "game/scenes/base_destruction.h"

#include <cmath>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/energy.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/rooms/reach.h"

namespace {

constexpr Int kDollKind = 22;
constexpr Int kDollX = 558;
constexpr Int kDollY = 487;

struct PageLine {
  Int column;
  Int row;
  const char* text;
};
constexpr PageLine kExplosionPage[] = {
    {1, 30, "As The Ostrel teleports the inflatable doll into the Shiftgate"},
    {1, 31, "control room, a single Zorvak has appeared and is so startled"},
    {1, 32, "by the appearance, that it does not notice the bomb or the fuel"},
    {1, 33, "on the control panel, before firing in panic at its enemy."},
    {1, 34, "Unfortunately - for the Zorvaks - that results in the complete"},
    {1, 35, "destruction of the base as the fire rapidly spreads through it."},
    {19, 37, "Press enter to continue"},
};

// Scene-local state, gone when the scene returns.
struct Run {
  // 0 until the doll leaves, then 1, 2 once its arrival has sounded and 3 once the explosion has.
  // The last two steps are taken only with the sound on.
  Byte soundStep = 0;
  Byte laser = 0;
  // 0 means not armed. DollInflates sets 0.01 when the doll is full and raises it once the talk is
  // over; PageAndBack runs it down from 1.
  Float white = 0.0f;
};

void Room70() {
  SetScale(2, 2);
  DrawImage(Screen70, 0, 0);
  SetScale(1, 1);
}

void Room95() {
  SetScale(2, 2);
  DrawImage(Screen95, 0, 0);
  SetScale(1, 1);
}

void Doll70() { DrawImage(Items48GFX, kDollX, kDollY, kDollKind); }

// The robot, its shadow and the three things laid on the panel.
void TableauFigures(Float alpha) {
  // The shadow stays at 0.3 during a fade; the alpha set after it also serves the lights that
  // Tableau draws next.
  SetAlpha(0.3);
  DrawImage(ShadowZorvak, 430, 534, 0);
  SetAlpha(alpha);
  // The counter is shared, so a value above 2 is reset before it picks a picture. Lasers reads it
  // later in the same pass to match the beam to the pose.
  if (GrendakFrame > 2) GrendakFrame = 0;
  Animate3GrendakFrames();
  DrawImage(ZorvakBlueGFX, 100, 314, GrendakFrame);
  DrawImage(ItemsGFX, 560, 362, 28);
  DrawImage(ItemsGFX, 410, 337, 24);
  DrawImage(ItemsGFX, 510, 530, 25);
}

void TableauLights() {
  Animate4FramesSlow();
  DrawImage(Screen95panel, 600, 364, OmbrelFrame);
  DrawImage(Screen95screen, 394, 218, OmbrelFrame);
}

void Tableau(Float alpha) {
  SetAlpha(alpha);
  Room95();
  TableauFigures(alpha);
  TableauLights();
}

void Sparks(Int atX, Int atY) {
  AddSingleParticles(WrapAdd(atX, Rand(1, 40)), WrapAdd(atY, Rand(1, 40)), 255, 192, 192);
}

void ExplosionPage(Float level) {
  SetAlpha(level);
  DrawImage(VethraExplodeGFX, 0, 0);
  for (const PageLine& line : kExplosionPage) WriteFontWhite(line.text, line.column, line.row, 16);
}

// Moves the hero right 2 pixels a pass until Xpos exceeds 700: from 600 that takes 51 passes. The
// test comes last, so one pass runs even from beyond 700.
void BackAway() {
  do {
    Cls();
    Room70();
    ShowItems();
    ShowMisc();
    ShowPanel();
    Xpos = Xpos + 2.0f;
    Retning = 1;
    Animate(0);
    Doll70();
    OverrideFrame = WrapAdd(Frame, 10);
    ShowPlayer(0, OverrideFrame);
    OverrideFrame = 0;
    Controls();
    FlipScreen();
  } while (Xpos <= 700.0f);
}

void DollLeaves(Run& run) {
  PlayEffect("VethraShiftgate");
  OverrideFrame = 0;
  Float departure = 1.0f;
  bool more = true;
  do {
    Cls();
    Room70();
    SetAlpha(departure);
    Doll70();
    SetAlpha(1.0);
    ShowMisc();
    ShowPanel();
    ShowPlayer(0, 0);
    departure = departure - 0.01f;
    SetAlpha(0.5);
    DrawImage(Scr70ShiftgateGFX, 448, 370, ShiftgateFrame);
    SetAlpha(1.0);
    DrawImage(Screen70ShiftgateLights, 422, 370, 0);
    DrawImage(Screen70ShiftgateLights, 692, 370, 0);
    ShiftgateFrameDelay = Byte(ShiftgateFrameDelay + 1);
    if (ShiftgateFrameDelay > 16) {
      ShiftgateFrameDelay = 0;
      ShiftgateFrame = Byte(ShiftgateFrame + 1);
      if (ShiftgateFrame > 2) ShiftgateFrame = 0;
    }
    // A range, since steps of 0.01 in a float need not hit an exact value. It holds for several
    // passes, each adding 25 sparks, while soundStep limits the sound to the first.
    if (departure > 0.15f && departure < 0.2f) {
      if (SoundON == 1 && run.soundStep == 0) Sound::Play("VethraShiftgateItem");
      // The offsets of 1 to 40 put the sparks at x 539 to 578 and y 468 to 507, around the doll's
      // drawing position of 558, 487.
      for (x = 1; x <= 5; x = WrapAdd(x, 1))
        for (y = 1; y <= 5; y = WrapAdd(y, 1)) Sparks(538, 467);
      run.soundStep = 1;
    }
    ShowParticles();
    Controls();
    FlipScreen();
    // The doll has faded after about 100 passes, but the scene goes on until Particles2_list is
    // empty too.
    more = !(departure < 0.0f && Particles2_list.IsEmpty());
  } while (more);
}

void HeroFadesOut() {
  NewFade = 1.0f;
  do {
    Cls();
    Room70();
    ShowFadingItems();
    SetAlpha(1.0);
    ShowMisc();
    ShowPanel();
    ShowPlayer(0, 0);
    Controls();
    FlipScreen();
    NewFade = NewFade - 0.01f;
  } while (NewFade >= 0.0f);
}

void Room95FadesIn() {
  Screen = 95;
  NewFade = 0.0f;
  do {
    Cls();
    Tableau(NewFade);
    SetAlpha(1.0);
    ShowMisc();
    ShowPanel();
    Controls();
    FlipScreen();
    NewFade = NewFade + 0.01f;
  } while (NewFade < 1.0f);
  NewFade = 1.0f;
  SetAlpha(1.0);
}

void DollArrives(Run& run) {
  Float arrival = 0.0f;
  for (y = 1; y <= 64; y = WrapAdd(y, 1)) Sparks(490, 439);
  // From here the doll is an item lying in room 95; since leaving the inventory it was only drawn.
  AddItemToScreen(510, 526, kDollKind, 95, 1, 1);
  do {
    Cls();
    Tableau(1.0f);
    ShowMisc();
    ShowPanel();
    Controls();
    ShowParticles();
    FlipScreen();
    arrival = arrival + 0.01f;
    if (SoundON == 1 && run.soundStep == 1 && arrival > 0.1f) {
      Sound::Play("VethraShiftgateItem");
      run.soundStep = 2;
    }
  } while (arrival < 1.0f);
}

// The robots' lasers: a shot lasts two passes, the beam on the robot's firing
// frames only.
void Lasers(Run& run) {
  // A new shot sets 2 and drops to 1 in the same pass, which plays the sound. The next pass drops
  // it to 0 and may still draw the beam, so each shot sounds once.
  if (run.laser == 0 && Rand(1, 100) < 40) run.laser = 2;
  if (run.laser > 0) {
    run.laser = Byte(run.laser - 1);
    if (run.laser == 1) PlayEffect("VethraZorvakLaser");
    const ARGB pink = PackARGB(255, 255, 192, 255);
    if (GrendakFrame == 0) GlowLine(280, 412, pink, 800, 410, pink, 48);
    if (GrendakFrame == 2) GlowLine(280, 412, pink, 800, 330, pink, 48);
  }
  EndAlphaGlow();
}

void DollInflates(Run& run) {
  PlayEffect("VethraDollPop");
  DollFrame = 0;
  DollFrameDelay = 0;
  DollCount = 0;
  bool inflated = false;
  do {
    Cls();
    Room95();
    DriveExtraZorvakIn();
    TableauFigures(1.0f);
    ShowItemsScr95();
    TableauLights();

    DollCount = WrapAdd(DollCount, 1);
    // The count is an angle in degrees, and the sine is 0 at both 180 and -180, so the wrap causes
    // no jump. At 90, fx is 100: the doll is drawn at x 618, turned by about 6.7 degrees.
    if (DollCount > 180) DollCount = -180;
    fx = Float(100.0 * std::sin(double(DollCount) * 3.14159265358979 / 180.0));
    SetAlpha(0.75);
    SetRotation(fx / 15.0f - 360.0f);
    DrawImage(DollGFX, 518.0f + fx, 348, DollFrame);
    SetRotation(0);
    SetAlpha(1.0);

    if (!inflated) {
      DollFrameDelay = Byte(DollFrameDelay + 1);
      // Each picture lasts 25 passes, so going from 0 to 4 takes 100, by which time the second
      // robot has moved from -400 to -300.
      if (DollFrameDelay > 24) {
        DollFrameDelay = 0;
        if (DollFrame < 4) DollFrame = WrapAdd(DollFrame, 1);
      }
      if (DollFrame == 4) {
        inflated = true;
        run.white = 0.01f;
        AddDelayedDialogBubble(10, 3, 2, "HALT!!!!", "Arch enemy detected!!!", 60, 4);
        AddDelayedDialogBubble(11, 6, 1, "You will be unmade!", "", 90, 4);
        AddDelayedDialogBubble(6, 9, 2, "Unmake!!", "Unmake!!", 150, 4);
      }
    }
    if (inflated && BubblesAtMost(2)) Lasers(run);
    ShowMisc();
    ShowPanel();
    ShowDialogBubbles();
    ShowParticles();
    // The white waits until the last bubble is gone, then gains 0.01 a pass and ends the loop on
    // reaching 1.
    if (run.white > 0.0f && BubblesAtMost(0)) {
      if (SoundON == 1 && run.soundStep == 2) {
        Sound::Play("VethraExplosion");
        run.soundStep = 3;
      }
      SetColor(255, 255, 255);
      SetAlpha(run.white);
      DrawRect(0, 0, 1024, 768);
      SetAlpha(1.0);
      run.white = run.white + 0.01f;
    }
    Controls();
    FlipScreen();
  } while (run.white < 1.0f && ClosePending() == 0);
}

void PageAndBack(Run& run) {
  FlushKeys();
  // The last scene ended in white, so this starts from full white and lets it sink to black before
  // the page appears.
  run.white = 1.0f;
  SetColor(255, 255, 255);
  do {
    Cls();
    SetAlpha(run.white);
    DrawRect(0, 0, 1024, 768);
    run.white = run.white - 0.02f;
    Controls();
    FlipScreen();
  } while (run.white > 0.0f);

  Float level = 0.0f;
  do {
    Cls();
    ExplosionPage(level);
    level = level + 0.02f;
    Controls();
    FlipScreen();
  } while (level < 1.0f);
  PressEnterToContinue();
  level = 1.0f;
  do {
    Cls();
    ExplosionPage(level);
    level = level - 0.01f;
    Controls();
    FlipScreen();
  } while (level > 0.0f);

  SetAlpha(1.0);
  Screen = 70;
  DisableMovement = 0;
  DialogInProgress = 0;
  ZorvakBaseDestroyed = 1;
  NewFade = 0.0f;
  do {
    Cls();
    SetAlpha(NewFade);
    Room70();
    OverrideFrame = Retning == 1 ? WrapAdd(Frame, 10) : Frame;
    ShowPlayer(0, OverrideFrame);
    OverrideFrame = 0;
    ShowFadingItems();
    ShowMisc();
    SetAlpha(NewFade);
    ShowPanel();
    Controls();
    FlipScreen();
    NewFade = NewFade + 0.01f;
  } while (NewFade < 1.0f);
}

}  // namespace

Int DriveExtraZorvakIn() {
  AnimateShiftgate();
  // The robot borrows the shiftgate's frame counter: frames 0 to 2 give pictures 18 to 20.
  DrawImage(ZorvakBlueGFX, Zorvak2X, 314, WrapAdd(ShiftgateFrame, 18));
  Zorvak2X = WrapAdd(Zorvak2X, 1);
  return 0;
}

Int ZorvaksGetsDestroyed() {
  TraceCall("ZorvaksGetsDestroyed");
  Zorvak2X = -400;
  // Both locks hold through all the scenes; PageAndBack releases them just before room 70 fades
  // in.
  DisableMovement = 1;
  DialogInProgress = 1;
  RemoveFromInventory(kDollKind);
  Run run;

  BackAway();
  DollLeaves(run);
  HeroFadesOut();
  Room95FadesIn();
  DollArrives(run);
  DollInflates(run);
  PageAndBack(run);

  NewFade = 1.0f;
  SetAlpha(1.0);
  IdleCounter = 245;
  AddDelayedDialogBubble(18, 2, 2, "The lights on the shiftgate turned off.",
                         "I wonder if my little idea worked?", 5, 0);
  // DraskanDialogue sets this back to 0 after the council.
  LeaveInOmbrelBlocked = 1;
  FinalDraskanPart = 1;
  // Two things the reptile base still needs leave the ruins.
  for (items* it : Items_list) {
    a = it->screen;
    // An item 29 lying in room 95 goes to 82, while one in room 92 or 97 stays where it is.
    if (a < 93 || a > 96) continue;
    if (it->whichtype == 29) it->screen = 82;
    if (it->whichtype == 31) it->screen = 66;
  }
  KeepWhatIsNeededInReach(StoryPoint::RobotBaseDestroyed);
  return 0;
}

#include "game/scenes/defeat.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/scenes/scene.h"

namespace {

constexpr Int kTomb = 11;
constexpr Int kSmokeGrenade = 2;

// Each room's loop counts the shared counter from here to the end; the falls come
// once it passes kFallsFrom.
constexpr Int kLoopStart = 350, kFallsFrom = 420, kLoopEnd = 600;
constexpr Int kStandingY = 260, kFallenY = 250, kShadowY = 528;
constexpr Int kRowLength = 5;  // the collapse delays counted down, whatever the room

// A row of evenly spaced things: count, first x, spacing.
struct Row {
  Int count, x0, dx;
  Int X(Int i) const { return x0 + dx * i; }
};

struct CollapseRoom {
  bool stars;  // the star field behind the windows of the dark hallway
  const TImage* background;
  const TImage* prop;
  Int propFrame;  // -1: the control panel as its wires stand
  Int propX, propY;
  Row figures;  // in the loop
  bool drawnDownwards;
  Row loopShadows;
  Int standingBase;   // MetraxmanFrames + stand frame
  Int collapseStart;  // the collapse frame at the fall
  Int collapseStep;   // towards 0 or towards 10
  Int fallenBase;     // MetraxCTRdead + collapse frame
  Row debris;
  Row stillShadows;
  Row stillFigures;
  bool controlsInFadeOut;
};

// The stasis room, the hallway with its lights out and the control deck.
const CollapseRoom kRooms[] = {
    {false, &Room23, &Ss2AirWarning, 2, 866, 368, {5, 50, 100}, true, {5, 50, 100}, 40, 10, -1, 22,
     {5, 120, 100}, {5, 50, 100}, {5, 50, 100}, true},
    {true, &Room27b, &DeadDudeGFX, 0, 400, 470, {3, 200, 130}, false, {5, 50, 100}, 10, 0, 1, 11,
     {3, 200, 130}, {3, 50, 100}, {3, 200, 150}, true},
    {false, &Room20, &Ss2Wires, -1, 180, 452, {5, 150, 130}, true, {6, 130, 100}, 40, 10, -1, 22,
     {5, 350, 130}, {6, 130, 100}, {5, 150, 130}, false},
};

enum Room { kStasis, kHallway, kControlDeck };

void DrawRoom(const CollapseRoom& room) {
  if (room.stars) {
    ShowSnowAsStarsGoingRight();
    Animate3FramesSlow();
  }
  DrawRoomBackground(*room.background);
  const Int frame = room.propFrame < 0 ? Room20WireFix : room.propFrame;
  DrawImage(*room.prop, room.propX, room.propY, frame);
  ShowPanel();
}

void DrawShadows(const Row& shadows) {
  SetAlpha(0.3);
  for (Int i = 0; i < shadows.count; ++i) DrawImage(ShadowPlayer, shadows.X(i), kShadowY, 0);
  SetAlpha(1.0);
}

// The figure indices in the room's drawing order; the scratch `a` walks them.
template <class Body>
void ForEachDrawn(const CollapseRoom& room, Body body) {
  if (room.drawnDownwards) {
    for (a = room.figures.count - 1; a >= 0; a = a - 1) body();
  } else {
    for (a = 0; a < room.figures.count; a = a + 1) body();
  }
}

// The still a room fades in from: the soldiers stand as the player last saw them.
Int StillFrame(Room which, Int i) {
  switch (which) {
    case kStasis: return 46 + TableAt(EnemyRowFrames, i);  // their blink bits
    case kHallway: return i == 0 ? 46 : 4;
    case kControlDeck: return 44;
  }
  return 46;
}

void DrawStill(Room which) {
  const CollapseRoom& room = kRooms[which];
  Cls();
  DrawRoom(room);
  DrawShadows(room.stillShadows);
  ForEachDrawn(room, [&] {
    DrawImage(MetraxmanFrames, room.stillFigures.X(a), kStandingY, StillFrame(which, a));
  });
  ShowMisc();
}

// A grab fade in f1 with the film-strip marker at the grab's alpha: in from 0 while
// below 1, or out from 1 while above 0.
void FadeGrab(bool in, bool controls) {
  const PassDraw pass = [controls] {
    SetAlpha(f1);
    DrawImage(Bufferscreen, 0, 0, 0);
    if (controls) Controls();
    ShowCinematic();
  };
  if (in) {
    RunFade(f1, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, pass);
  } else {
    RunFade(f1, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, pass);
  }
  SetAlpha(1.0);
}

bool Stands(Int counter, Int delay) { return counter < delay + kFallsFrom; }

bool StandsNow(Int i) { return Stands(Room24GoldCounter, TableAt(EnemyCollapseDelays, i)); }

// Whether the figure still stands on the next pass, when the counter has moved on
// and its delay, once the falls have begun, has come down by one more.
bool StandsNext(Int i) {
  const Int next = Room24GoldCounter + 1;
  Int delay = TableAt(EnemyCollapseDelays, i);
  if (next > kFallsFrom - 1 && delay > 0) delay = delay - 1;
  return Stands(next, delay);
}

void CollapsePass(const CollapseRoom& room) {
  DrawRoom(room);
  if (Room24GoldCounter > kFallsFrom - 1) {
    for (Int i = 0; i < kRowLength; ++i)
      if (EnemyCollapseDelays[std::size_t(i)] > 0) EnemyCollapseDelays[std::size_t(i)] -= 1;
  }
  DrawShadows(room.loopShadows);
  ForEachDrawn(room, [&] {
    const Int frame = EnemyRowFrames[std::size_t(a)];
    if (StandsNow(a)) {
      DrawImage(MetraxmanFrames, room.figures.X(a), kStandingY, room.standingBase + frame);
    } else {
      DrawImage(MetraxCTRdead, room.figures.X(a), kFallenY, room.fallenBase + frame);
    }
  });
  for (a = 0; a < room.figures.count; a = a + 1) {
    if (!StandsNow(a)) continue;
    Int& frame = EnemyRowFrames[std::size_t(a)];
    Int& tick = EnemyRowFrameDelays[std::size_t(a)];
    tick = tick + 1;
    if (tick > 12) {
      tick = 0;
      frame = frame + 1;
      if (frame > 5) frame = 0;
    }
    if (!StandsNext(a)) {
      AddParticleCluster(room.debris.X(a), kStandingY, 4, 16, 248, 183, 8);
      PlayEffect("Boom");
      frame = room.collapseStart;
      tick = Rand(1, 10);
    }
  }
  const Int collapseEnd = room.collapseStart == 0 ? 10 : 0;
  for (a = 0; a < room.figures.count; a = a + 1) {
    if (StandsNow(a)) continue;
    Int& frame = EnemyRowFrames[std::size_t(a)];
    Int& tick = EnemyRowFrameDelays[std::size_t(a)];
    tick = tick + 1;
    if (tick > 8) {
      tick = 0;
      if (frame != collapseEnd) frame = frame + room.collapseStep;
    }
  }
  ShowParticles();
  ShowMisc();
  Room24GoldCounter = Room24GoldCounter + 1;
  // The fade-out starts from this pass as it stands, without the marker.
  if (Room24GoldCounter == kLoopEnd) GrabScreen();
  ScenePause(1);
  ShowCinematic();
}

void OneRoom(Room which) {
  const CollapseRoom& room = kRooms[which];
  DrawStill(which);
  GrabScreen();
  Cls();
  FadeGrab(true, true);
  for (Int i = 0; i < room.figures.count; ++i) {
    EnemyRowFrames[std::size_t(i)] = Rand(1, 4);
    EnemyRowFrameDelays[std::size_t(i)] = Rand(1, 10);
    EnemyCollapseDelays[std::size_t(i)] = Rand(1, 60);
  }
  Room24GoldCounter = kLoopStart;
  RunPasses([] { return Room24GoldCounter < kLoopEnd; }, [&room] { CollapsePass(room); });
  FadeGrab(false, room.controlsInFadeOut);
  Cls();
}

// Back in the teleport room, the hero at the air unit as the player left him.
void VictoryFrame() {
  Idle = 0;
  DrawRoomBackground(Room24);
  DrawImage(Ss2Monitor, 186, 266, 0);
  ShowPanel();
  ShowItems();
  ShowPlayer(0, OverrideFrame);
  ShowMisc();
  GrabScreen();
  FadeGrab(true, false);
}

// Room 11 of the tomb world once the gold has done its work there too.
void ClearTheTomb() {
  for (Enemies* e : Enemies_list)
    if (e->screen == kTomb) Enemies_list.Remove(e);
  for (Particles* p : Particles_list)
    if (p->Screen == kTomb) Particles_list.Remove(p);
  for (items* it : Items_list)
    if (it->screen == kTomb && it->whichtype == kSmokeGrenade) Items_list.Remove(it);
}

}  // namespace

Int ShowSingleCutscene(Int number) {
  TraceCall("ShowSingleCutscene");
  (void)number;
  OneRoom(kStasis);
  OneRoom(kHallway);
  OneRoom(kControlDeck);
  VictoryFrame();
  AddDialogBubbleTime(18, 5, 2, "Yes, the Space Station is saved", "...the Metraxmen are no more.",
                      10, 300, 0);
  AddDialogBubbleTime(21, 8, 2, "Perhaps it's finally time to send", "Pelka off to South Brindle.",
                      40, 300, 0);
  DisableMovement = 0;
  MetraxmenDefeated = 1;
  IdleCounter = 240;
  WorldsOpen[2].assign(1, '1');
  MetraxSmokeEnabled = 0;
  Screen11fix = 1;
  ClearTheTomb();
  return 0;
}

Int ShowMetraxdeathCutscenes() {
  TraceCall("ShowMetraxdeathCutscenes");
  ShowSingleCutscene(23);
  return 0;
}

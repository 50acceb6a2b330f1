#include "game/rooms/controller.h"

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"

namespace {

constexpr Int kFloorTop = 250;     // the figures' top on the tomb floor
constexpr Int kShadowY = 528;      // their shadow
constexpr Int kIdleStart = 251;    // the player shows the idle sheet from here
constexpr Int kLyingFrame = 10;    // the end of the collapse

bool WalkFrame(Int f) { return f >= 0 && f <= 4; }
bool CollapseFrame(Int f) { return f >= 0 && f <= kLyingFrame; }

void Shadow(Int x, double sx) {
  SetAlpha(0.3);
  SetScale(sx, 1);
  DrawImage(ShadowPlayer, x, kShadowY, 0);
  SetScale(1, 1);
  SetAlpha(1.0);
}

void Walk() {
  if (Screen == 10) MetraxcontrollerX = WrapSub(MetraxcontrollerX, 3);
  if (Screen == 11) MetraxcontrollerX = WrapSub(MetraxcontrollerX, 2);
  // He comes through the doorway once the hero is well into room 10.
  if (MetraxcontrollerScr == 11 && Screen == 10 && Xpos < 600.0f) {
    MetraxcontrollerX = 1000;
    MetraxcontrollerScr = 10;
  }
}

// The player's frame against the leader's walking outline, the player placed 37
// pixels left of where he is drawn.
void ContactTest() {
  a = 0;
  const TImage* sheet = &PlayerGFX;
  if (IdleCounter >= kIdleStart) {
    if (CurrentFrame > 7) CurrentFrame = 0;
    sheet = &PlayerIdleGFX;
  }
  a = ImagesCollide2(*sheet, FloatToInt(Xpos - 37.0f), FloatToInt(Ypos), CurrentFrame, 0, 1, 1,
                     MetraxmanFrames, MetraxcontrollerX, kFloorTop, MetraxcontrollerFrame, 0, 1,
                     1);
  if (a == 1) LoseEnergy = 1;
}

void DrawWalking() {
  Shadow(WrapAdd(MetraxcontrollerX, 18), 1);
  if (WalkFrame(MetraxcontrollerFrame))
    DrawImage(MetraxmanFrames, MetraxcontrollerX, kFloorTop, WrapAdd(MetraxcontrollerFrame, 20));
  MetraxcontrollerFrameDelay = WrapAdd(MetraxcontrollerFrameDelay, 1);
  if (MetraxcontrollerFrameDelay > 18) {
    MetraxcontrollerFrameDelay = 0;
    MetraxcontrollerFrame = WrapAdd(MetraxcontrollerFrame, 1);
    if (MetraxcontrollerFrame > 4) MetraxcontrollerFrame = 0;
  }
  ContactTest();
}

void DropItems() {
  const Int x = MetraxcontrollerX;
  AddItemToScreen(WrapSub(x, 60), 526, 3, 10, 0, 1);  // the leader's head
  AddItemToScreen(WrapAdd(x, 40), 526, 15, 10, 0, 1);  // the passkey
  AddParticleCluster(WrapSub(x, 30), 502, 4, 16, 248, 183, 8);
  MetraxcontrollerActive = 3;
  AddDelayedDialogBubble(30, 14, 2, "He dropped something?", "...could be important!", 10, 0);
  PlayEffect("10MetraxstompLoud");
}

// Nine frames for each step of the fall; the remark comes late in it and the items
// drop as he lands.
void DrawDying() {
  const Int x = WrapSub(MetraxcontrollerX, 75);
  Shadow(x, 2);
  if (CollapseFrame(MetraxcontrollerFrame))
    DrawImage(MetraxCTRdead, x, kFloorTop, MetraxcontrollerFrame);
  if (MetraxcontrollerFrame < kLyingFrame) {
    MetraxcontrollerFrameDelay = WrapAdd(MetraxcontrollerFrameDelay, 1);
    if (MetraxcontrollerFrameDelay > 8) {
      MetraxcontrollerFrameDelay = 0;
      MetraxcontrollerFrame = MetraxcontrollerFrame + 1;
    }
  }
  if (MetraxcontrollerFrame == 8 && MetraxcontrollerFrameDelay == 5)
    AddDelayedDialogBubble(11, 11, 2, "Phew, that was the Metraxleader taken care of.",
                           "Now, what to do about the rest of them...", 10, 0);
  if (MetraxcontrollerFrame == kLyingFrame && MetraxcontrollerFrameDelay == 0) DropItems();
}

void DrawDead() {
  Shadow(MetraxcontrollerX, 2);
  if (CollapseFrame(MetraxcontrollerFrame))
    DrawImage(MetraxCTRdead, MetraxcontrollerX, kFloorTop, MetraxcontrollerFrame);
}

// The test laser's reach across room 10 (x 158 to 588 while it fires).
void BeamTest() {
  if (MetraxcontrollerScr != 10 || Screen != 10 || MetraxcontrollerActive >= 2) return;
  if (RectsOverlap(MetraxcontrollerX, 250, 150, 285, 308, 340, 280, 20) == 0) return;
  if (Room10LaserDuration <= 0) return;
  MetraxcontrollerActive = 2;
  MetraxcontrollerFrame = 0;
  MetraxcontrollerFrameDelay = 0;
}

}  // namespace

Int MoveMetraxcontroller() {
  TraceCall("MoveMetraxcontroller");
  if (DisableMovement == 0 && MetraxcontrollerActive < 2) Walk();
  if (MetraxcontrollerActive == 3) {
    DrawDead();
  } else if (MetraxcontrollerActive == 2) {
    DrawDying();
  } else if ((MetraxcontrollerActive == 0 || MetraxcontrollerActive == 1) &&
             MetraxcontrollerScr == Screen) {
    DrawWalking();
  }
  BeamTest();
  return 0;
}

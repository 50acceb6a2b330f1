#include "game/frame/gate.h"

#include "game/frame/animate.h"
#include "game/frame/bubbles.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/rooms/services.h"

namespace {

constexpr Int kGun = 23;
constexpr Int kKneelSteps = 25;

// Refreshes ItemCarried from the selected slot (when one stands there) and tells
// whether the hotspot's need is met. The walk counter is the shared `Index`.
bool SelectedMatches(Int itemNeeded) {
  bool match = false;
  Index = 0;
  for (ItemsCarried* entry : ItemsCarried_list) {
    if (Index == ItemSelected) {
      ItemCarried = entry->whichtype;
      if (entry->whichtype == itemNeeded) match = true;
    }
    WrapInc(Index);
  }
  return match || itemNeeded == 0;
}

bool CentreStrictlyInside(Int x1, Int x2) {
  const Float centre = Xpos + 75.0f;
  return Float(x1) < centre && centre < Float(x2);
}

// Column of a remark: left of the figure on the right half, right of it otherwise.
Int RemarkColumn() {
  if (Xpos > 511.0f) return FloatToInt(double((Xpos - 150.0f) / 16.0f));
  return FloatToInt(double(Xpos / 16.0f + 5.0f));
}

// The casing's gun is broken: one remark and a white burst per room visit.
void FireBrokenGun() {
  if (OnlyFireMgsOnceEachScreen != 0) return;
  const Int column = FloatToInt(double(Xpos / 16.0f));
  const Int row = Rand(8, 12);
  AddDelayedDialogBubble(column, row, 1, "The gun doesn't work.", "", 5, 0);
  OnlyFireMgsOnceEachScreen = 1;
  for (tempi = 1; tempi <= 16; WrapInc(tempi)) {
    const Int y = FloatToInt(double(Ypos + Float(Rand(150, 154))));
    const Int x = Retning == 0 ? FloatToInt(double(Xpos + Float(Rand(174, 178))))
                               : FloatToInt(double(Xpos + Float(Rand(178, 182)) - 170.0f));
    AddSingleParticles(x, y, 255, 255, 255);
  }
}

}  // namespace

Int UseRange(Int x1, Int x2, Int itemNeeded, const String& soundName, Int silent,
             Int examineCode) {
  TraceCall("UseRange");
  const bool match = SelectedMatches(itemNeeded);
  if (!CentreStrictlyInside(x1, x2) || Examining != 0 || !KeyDown(usekey)) return 0;

  if (WhoPlays == 4 && ItemCarried == kGun) {
    FireBrokenGun();
    return 0;
  }

  Examining = examineCode;
  IdleCounter = 0;
  FrameDelay = 0;
  WorkFrame = 0;
  x = RemarkColumn();
  if (!match) return 0;  // the pose runs all the same; the room says what is wrong
  PlayEffect(soundName);
  if (silent == 0) AddDelayedDialogBubble(x, 10, 1, "AHA...that did something!", "", 5, 0);
  // The held use key must be pressed again for the next use.
  FlushKeys();
  return 1;
}

Int UseRangeKneal(Int x1, Int x2, Int itemNeeded, const String& soundName, Int silent,
                  Int examineCode) {
  KnealPatch = 0;
  const bool match = SelectedMatches(itemNeeded);
  if (!CentreStrictlyInside(x1, x2) || Examining != 0 || ALoop != 0 || !KeyDown(usekey))
    return 0;

  Examining = examineCode;
  IdleCounter = 0;
  x = RemarkColumn();
  // The hero kneels either way; a kneel never leaves an examine pose running.
  ALoop = kKneelSteps;
  Examining = 0;
  if (match) {
    PlayEffect(soundName);
    ThisPuzzleIsSolved = 1;
    FlushKeys();
    return 1;
  }
  if (silent == 0) AddDelayedDialogBubble(x, 10, 2, "Hmm, Nothing", "is happening.", 5, 0);
  KnealPatch = 1;
  return 0;
}

Int GetKnealFrame() {
  AnimateKneal();
  const Int step = WrapSub(kKneelSteps, ALoop);
  OverrideFrame = Retning == 0 ? TableAt(KnealRightFrameSequence, step)
                               : TableAt(KnealLeftFrameSequence, step);
  if (KnealDelay == 0) ALoop = WrapSub(ALoop, 1);
  if (ALoop == 0 && KnealDelay == 0) OverrideFrame = 0;
  return 0;
}

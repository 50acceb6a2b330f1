#include "game/scenes/intermission.h"

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/energy.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/services.h"

namespace {

// The narration stands on every other row, one column further right each line.
const TypedPageLayout kThawPage{DataBlock::MetraxIntermissionPage1Data, 9, 1.0f, 5.0f, 2};
// The leader's threat, low on the picture, on consecutive rows.
const TypedPageLayout kThreatPage{DataBlock::MetraxIntermissionPage2Data, 8, 3.0f, 28.0f, 1};

constexpr Float kDimmed = 0.4f;
constexpr Int kStepPause = 800;  // ms between typed lines

constexpr Int kSmokeGrenade = 2;
constexpr Int kGlassPane = 8;
constexpr Int kTomb = 11;

void DimmedRoom() {
  SetAlpha(kDimmed);
  DrawImage(Bufferscreen, 0, 0, 0);
  SetAlpha(1.0);
}

void AwakenedCyborgs() {
  SetAlpha(1.0);
  DrawImage(Room15c, 0, 0, 0);
}

// A fade pass over a still picture; Controls is asked every pass as elsewhere in
// scenes (the console's examine pose keeps it from acting).
PassDraw StillAt(const TImage& picture) {
  return [&picture] {
    SetAlpha(f1);
    DrawImage(picture, 0, 0, 0);
    Controls();
  };
}

}  // namespace

void DrawTypedLines(const TypedPageLayout& page, Int count) {
  f1 = page.firstColumn;
  f2 = page.rowBase;
  RestoreData(page.block);
  for (Int j = 1; j <= count; ++j) {
    s = ReadDataLine();
    WriteFontWhite(s, f1, Float(page.rowStep * j) + f2, 16);
    f1 = f1 + 1.0f;
  }
}

Int TypedTextPage(const TypedPageLayout& page, const String& tick, const PassDraw& background) {
  TraceCall("TypedTextPage");
  for (Int k = 1; k <= page.lines; ++k) {
    Cls();
    background();
    DrawTypedLines(page, k);
    Controls();
    FlipScreen();
    if (s != " ") PlayEffect(tick);
    ScenePause(kStepPause);
  }
  return 0;
}

Int MetraxIntermission() {
  TraceCall("MetraxIntermission");
  // The room's branch has drawn the tomb and its console; the hero at work and the
  // panel complete the picture the page dims.
  f1 = 1.0f;
  ShowPlayer(1, 0);
  ShowPanel();
  GrabScreen();
  RunFade(f1, 1.0f, -0.02f, FadeWhile::AtLeast, kDimmed, std::nullopt, StillAt(Bufferscreen));

  TypedTextPage(kThawPage, "S_ChangeScreen", DimmedRoom);
  PressEnterToContinue();

  // The back buffer need not survive the flips: the finished page is drawn again
  // for the grab, and the fade starts from it.
  Cls();
  DimmedRoom();
  DrawTypedLines(kThawPage, kThawPage.lines);
  f1 = kDimmed;
  GrabScreen();
  RunFade(f1, kDimmed, -0.02f, FadeWhile::AtLeast, 0.0f, std::nullopt, StillAt(Bufferscreen));
  RunFade(f1, 0.0f, 0.02f, FadeWhile::AtMost, 1.0f, std::nullopt, StillAt(Room15c));
  SetAlpha(1.0);

  TypedTextPage(kThreatPage, "S_Metraxstomp", AwakenedCyborgs);
  IdleCounter = 0;
  WorkFrame = 0;
  Retning = 0;
  PressEnterToContinue();

  for (a = 1; a <= 5; a = a + 1) {
    d = Rand(0, 1);
    AddEnemies(400 + 75 * a, 250, 1, kTomb, d);
  }
  MetraxcontrollerActive = 1;
  AddItemToScreen(380, 526, kGlassPane, kTomb, 0, 1);
  for (ItemsCarried* carried : ItemsCarried_list)
    if (carried->whichtype == kSmokeGrenade) carried->DenyPickup = 1;
  return 0;
}

#include "game/frame/reset.h"

#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/rooms/services.h"

namespace {

// The reset column of the saved scalars: a value, or Keep for the globals a new
// game leaves as the last game (or program start) left them.
struct KeepTag {};
constexpr KeepTag Keep{};

template <class T, class V>
void ResetTo(T& global, V value) {
  global = static_cast<T>(value);
}
template <class T>
void ResetTo(T&, KeepTag) {}

}  // namespace

Int SetAndResetNeededVars() {
  TraceCall("SetAndResetNeededVars");
  ClearAllLists();

  AddQuassids(135, 0, 2);
  AddQuassids(300, 0, 1);
  // The scratch `a` is the loop counter, as the saved state expects.
  for (a = 1; a <= 200; a = a + 1) AddSnowflake2(Rand(1, 500));
  ItemsCarried_list.NewLast()->whichtype = 1;  // the hero's tool

#define SAVED(kind, name, start, reset) ResetTo(name, reset);
#include "game/frame/saved_scalars.inc"
#undef SAVED
  // Not in the save file: a continued game takes these from here.
  DisableMusicDuringIntro = 0;
  LibraryTuneOnlyOnce = 1;
  PlaySoundOnNextScreenOnlyOnce = 0;
  Screen71ScanSoundOnlyOnce = 0;
  EnemyRowFrames = {};
  EnemyRowFrameDelays = {};
  EnemyCollapseDelays = {};

  static const String kOpen = "1", kClosed = "0";
  WorldsOpen[0] = kOpen;
  for (int w = 1; w <= 4; ++w) WorldsOpen[w] = kClosed;

  // The start items, in the order the save file and the drawing keep.
  AddItemToScreen(330, 440, 14, 7, 0, 0);
  AddItemToScreen(650, 500, 27, 7, 0, 0);
  AddItemToScreen(696, 374, 16, 28, 0, 0);
  AddItemToScreen(480, 358, 4, 51, 0, 0);
  AddItemToScreen(841, 325, 21, 28, 0, 0);
  AddItemToScreen(400, 526, 2, 10, 0, 1);
  AddItemToScreen(420, 526, 12, 27, 0, 1);
  AddItemToScreen(560, 526, 19, 27, 0, 1);
  AddItemToScreen(960, 526, 7, 30, 0, 1);
  AddItemToScreen(100, 526, 26, 93, 0, 1);

  AddMessage("Use S to show dialogue-log.", 0);
  return 0;
}

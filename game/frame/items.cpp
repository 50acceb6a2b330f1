#include "game/frame/items.h"

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

constexpr Int kFloorPassed = 526;  // what callers pass for an item on the floor
constexpr Int kFloorDrawn = 510;   // where floor items are drawn
constexpr Int kItemFrames = 33;    // frames of both item sheets: kinds 0..32
constexpr Int kPottedPlant = 27;
constexpr Int kDecoy = 22;

// Kinds without a frame draw nothing, not even their shadow.
bool HasFrame(Int kind) { return kind >= 0 && kind < kItemFrames; }

// The bottle and the hat are drawn from the large sheet, a little up and right.
bool LargeSheetKind(Int kind) { return kind == 4 || kind == 6; }

void StepBobbing() {
  for (items* it : Items_list)
    if (it->Bouncing == 1) it->bounce = WrapMod(WrapAdd(it->bounce, 6), 360);
}

// In single precision, as the game's Floats are: sin 210 is then exactly -0.5.
Float Bob(const items& it) { return 8.0f * Float(Sin(double(it.bounce))); }

void DrawShadow(const items& it, Float o) {
  SetAlpha(0.3);
  // 4 at the top of the bob, 0 at the bottom, 2 at rest.
  DrawImage(ItemsShadow, it.x, double(it.y) + 32, FloatToInt(double((8.0f + o) / 4.0f)));
  SetAlpha(1.0);
}

void DrawRoomItems(bool shadows) {
  for (items* it : Items_list) {
    if (it->screen != Screen || !HasFrame(it->whichtype)) continue;
    const Float o = Bob(*it);
    if (LargeSheetKind(it->whichtype)) {
      DrawImage(ItemsGFX, double(it->x) + 8, double(Float(it->y) - 8.0f - o), it->whichtype);
    } else {
      if (shadows) DrawShadow(*it, o);
      DrawImage(Items48GFX, it->x, double(Float(it->y) - o), it->whichtype);
    }
    a = it->whichtype;
  }
}

}  // namespace

Int AddItemToScreen(Int x, Int y, Int kind, Int screen, Int denyPickup, Int bouncing) {
  items* it = Items_list.NewLast();
  it->x = x;
  it->y = y == kFloorPassed ? kFloorDrawn : y;
  it->whichtype = kind;
  it->screen = screen;
  it->DenyPickup = denyPickup;
  it->Bouncing = bouncing;
  it->bounce = bouncing != 0 ? Rand(1, 180) : 0;
  // The plant always sits near the bottom of its bob.
  if (kind == kPottedPlant) it->bounce = 250;
  a = it->bounce;
  return 0;
}

Int ShowItems() {
  TraceCall("ShowItems");
  // Room 50 draws its items itself, behind its figures.
  if (Screen == 50) return 0;
  StepBobbing();
  DrawRoomItems(true);
  return 0;
}

Int ShowFadingItems() {
  if (Screen == 50) return 0;
  StepBobbing();
  DrawRoomItems(false);
  return 0;
}

Int ShowItemsBehind() {
  StepBobbing();
  for (items* it : Items_list) {
    if (it->screen != Screen || !HasFrame(it->whichtype)) continue;
    DrawImage(Items48GFX, it->x, double(Float(it->y) - Bob(*it)), it->whichtype);
  }
  return 0;
}

Int ShowItemsScr95() {
  StepBobbing();
  for (items* it : Items_list) {
    if (it->whichtype != kDecoy) continue;
    const Float o = Bob(*it);
    DrawShadow(*it, o);
    DrawImage(Items48GFX, it->x, double(Float(it->y) - o), kDecoy);
  }
  return 0;
}

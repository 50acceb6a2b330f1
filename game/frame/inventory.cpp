#include "game/frame/inventory.h"

#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

constexpr Int kSlots = 3;
constexpr Int kTool = 1;   // the Whirlspanner
constexpr Int kDecoy = 22;

String ItemName(Int kind) { return TableAt(ItemDescriptions, kind); }

// The entry at slot ItemSelected, or nullptr when none stands there. The walk
// counter is the shared `a`.
ItemsCarried* SelectedEntry() {
  ItemsCarried* found = nullptr;
  a = 0;
  for (ItemsCarried* entry : ItemsCarried_list) {
    if (a == ItemSelected) found = entry;
    WrapInc(a);
  }
  return found;
}

// Strictly inside, with the item's centre between Xpos + 38 and Xpos + 113.
bool InReach(const items& it) {
  const Float x = Float(it.x);
  return x - 38.0f > Xpos && x + 37.0f < Xpos + 150.0f;
}

// Rooms test ItemCarried before their hotspot refreshes it: when the entries under
// the selection change, it must name what the panel shows selected. An empty slot
// leaves the last one.
void RefreshItemCarried() {
  Int slot = 0;
  for (ItemsCarried* entry : ItemsCarried_list) {
    if (slot == ItemSelected) ItemCarried = entry->whichtype;
    ++slot;
  }
}

}  // namespace

Int PickUpItem() {
  TraceCall("PickUpItem");
  if (ItemsCarried_list.Count() >= kSlots) {
    AddMessage("Already carrying all you can.", 0);
    return 0;
  }
  bool taken = false;
  // Items laid earlier win; one that may not be taken does not block the next.
  for (items* it : Items_list) {
    if (taken || it->screen != Screen || it->DenyPickup != 0 || !InReach(*it)) continue;
    taken = true;
    PlayEffect("S_Blip");
    ItemsCarried_list.NewLast()->whichtype = it->whichtype;
    if (it->whichtype == kDecoy) DollActive = 0;
    AddMessage("Picked up the " + ItemName(it->whichtype) + ".", 0);
    Items_list.Remove(it);
  }
  return 0;
}

Int DropItem() {
  TraceCall("DropItem");
  ItemsCarried* entry = SelectedEntry();
  if (!entry) return 0;
  if (entry->whichtype == kTool) {
    AddMessage("You can't drop the Whirlspanner", 0);
    PlayEffect("S_ChangeScreen");
    return 0;
  }
  PlayEffect("dropinv_item");
  AddItemToScreen(FloatToInt(double(Xpos + 75.0f)), 526, entry->whichtype, Screen,
                  entry->DenyPickup, 1);
  AddMessage("Dropped the " + ItemName(entry->whichtype) + ".", 0);
  ItemsCarried_list.Remove(entry);
  FixWhatsSelectedWhenSomethingIsDroppedOrRemoved();
  return 0;
}

Int SelectNextItemInInventory() {
  TraceCall("SelectNextItemInInventory");
  a = WrapAdd(ItemSelected, 1);
  if (a > 2) a = 0;
  b = ItemsCarried_list.Count();
  // Only slots that hold an entry can be reached.
  if (b == 3) {
  } else if (b == 2) {
    if (a == 2) a = 0;
  } else {
    a = 0;
  }
  ItemSelected = a;
  return 0;
}

Byte WhatItemIsActive() {
  TraceCall("WhatItemIsActive");
  const ItemsCarried* entry = SelectedEntry();
  numreturn = entry ? entry->whichtype : 0;
  return ToByte(numreturn);
}

Int AddToInventory(Int kind) {
  if (ItemsCarried_list.Count() >= kSlots) {
    // Full hands: the item lands at the figure's feet instead of a fourth slot
    // that no reader expects. Callers keep `a` across this call.
    const Int keptA = a;
    AddItemToScreen(WrapAdd(Int(Xpos), 75), 526, kind, Screen, 0, 1);
    a = keptA;
    return 0;
  }
  ItemsCarried_list.NewLast()->whichtype = kind;
  RefreshItemCarried();
  return 0;
}

Int RemoveFromInventory(Int kind) {
  for (ItemsCarried* entry : ItemsCarried_list) {
    if (entry->whichtype != kind) continue;
    if (kind != kTool) AddMessage("Used the " + ItemName(kind) + ".", 0);
    ItemsCarried_list.Remove(entry);
    FixWhatsSelectedWhenSomethingIsDroppedOrRemoved();
  }
  return 0;
}

Int RemoveItemFromScreen(Int kind) {
  a = 0;
  for (items* it : Items_list) {
    WrapInc(a);
    if (it->whichtype == kind && it->screen == Screen) {
      Items_list.Remove(it);
      break;
    }
  }
  return 0;
}

Int FixWhatsSelectedWhenSomethingIsDroppedOrRemoved() {
  a = ItemsCarried_list.Count();
  if (a == 1) ItemSelected = 0;
  if (a == 2 && ItemSelected == 2) ItemSelected = 1;
  RefreshItemCarried();
  return 0;
}

void MoveToFloorOf(items& it, Int room) {
  it.screen = room;
  it.x = Rand(200, 800);
  it.y = 510;  // the floor, as AddItemToScreen stores it
}

Int RelocateItems(Byte kind, Byte fromScreen, Byte toScreen, Byte newScreen) {
  for (items* it : Items_list) {
    for (a = fromScreen; a <= toScreen; WrapInc(a)) {
      if (it->screen == a && it->whichtype == kind) MoveToFloorOf(*it, newScreen);
    }
  }
  return 0;
}

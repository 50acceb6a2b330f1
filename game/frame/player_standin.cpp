/*
 * Reports each call by name and leaves the game's lists alone; only the active-item lookup reads
 * state, walking the carried list.
 */
#include "game/frame/player_standin.h"

#include "game/frame/standins.h"
#include "game/frame/state.h"

Int PickUpItem() {
  TraceCall("PickUpItem");
  return 0;
}

Int DropItem() {
  TraceCall("DropItem");
  return 0;
}

Int SelectNextItemInInventory() {
  TraceCall("SelectNextItemInInventory");
  return 0;
}

Byte WhatItemIsActive() {
  TraceCall("WhatItemIsActive");
  Int kind = 0;
  Int slot = 0;
  for (ItemsCarried* it : ItemsCarried_list) {
    // Slots count from 0 in list order, so ItemSelected 1 picks the second entry.
    if (slot == ItemSelected) kind = it->whichtype;
    ++slot;
  }
  // Stored before narrowing: kind 256 stays 256 here but returns 0.
  numreturn = kind;
  return ToByte(kind);
}

Int UseRange(Int x1, Int x2, Int itemNeeded, const String& soundName, Int silent,
             Int examineCode) {
  TraceCall("UseRange");
  return 0;
}

Int ShowSpeechLog() {
  TraceCall("ShowSpeechLog");
  return 0;
}

void WorldSelector() { TraceCall("WorldSelector"); }

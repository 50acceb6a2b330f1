/*
 * Moves the game straight to room 43 of world 3; positions are written after SetupInNewLocation,
 * so they stand whatever that call sets.
 */
#include "game/scenes/standins.h"

#include "game/frame/calltrace.h"
#include "game/frame/location.h"
#include "game/frame/state.h"

// Stand-in: no pictures; the state the landing leaves.
Int RunMetraxmenLevelDoneCinematic() {
  TraceCall("RunMetraxmenLevelDoneCinematic");
  CurrentWorld = 3;
  SetupInNewLocation();
  Screen = 43;
  Xpos = 448;
  Retning = 0;
  Frame = 7;
  PelkaX = -76;
  PelkaRetning = 0;
  TobbleXpos = 850;
  TobbleScreen = 8;
  InitiateOmbrelConversation = 0;
  SkipMostOfScreen05 = 1;
  return 0;
}

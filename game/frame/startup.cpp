#include "game/frame/startup.h"

#include "game/frame/datatable.h"
#include "game/frame/menu.h"
#include "game/frame/paths.h"
#include "game/frame/settings.h"
#include "game/frame/soundwrapper2.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

Int StartUpAndRun() {
  TraceCall("StartUp");
  // The decoding starts at once, beside the window's start; the loads below still
  // take effect in the catalogue's order.
  PrefetchAssets();
  RestoreData(DataBlock::KeyNameTable);
  soundwrapper2();
  SetAppTitle("Quorvane - The Graphical Adventure - v" + Version);
  HomeFolder = HomeFolderFromEnvironment();
  SeedRnd(MilliSecs());  // a fresh random sequence every run
  // Without a window there is nothing to play in.
  if (Graphics(1024, 768, 0, 60, 0) != 1) return 1;
  Bufferscreen = CreateImage(1024, 768, 1, 9);

  ClearAllLists();
  TobbleWaitHere = Rand(100, 800);
  FillNameTablesAndSequences();

  LoadAssets();
  HideMouse();
  LoadSettings();
  MainMenu();
  SaveSettings();  // waits 250 ms after writing
  Delay(250);
  return 0;
}

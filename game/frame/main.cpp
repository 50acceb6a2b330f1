// Start-up: register the embedded files, open the window, run until Escape.
#include "assets/embedded.h"
#include "platform/platform.h"

int main() {
  RegisterEmbeddedFiles();
  PlatformStart();
  SetAppTitle("Quorvane - The Graphical Adventure - v1.0");
  SeedRnd(MilliSecs());
  if (!Graphics(1024, 768, 0, 60, 0)) return 1;
  HideMouse();
  SetMaskColor(255, 0, 255);
  TImage logo = LoadImage("IncBin::gfx\\logo.png", 9);
  while (!KeyHit(KEY_ESCAPE) && !AppTerminate()) {
    Cls();
    DrawImage(logo, 383, 112);
    DrawText("Quorvane - press Escape to leave", 384, 420);
    Flip(1);
  }
  PlatformShutdown();
  return 0;
}

// The program: the platform's own start, the embedded files, then the game.
#include "assets/embedded.h"
#include "game/frame/startup.h"
#include "platform/platform.h"

int main() {
  PlatformStart();  // the folder that holds the program becomes the working directory
  RegisterEmbeddedFiles();
  const Int status = StartUpAndRun();
  PlatformShutdown();
  return status;
}

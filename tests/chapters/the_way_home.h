// The last errand by keys: from the ship's console room after the reptiles'
// council, the flight to her home town, the potted plant from the wardrobe, the
// goodbyes, the ending, the speech log and the main menu again.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/frame/paths.h"
#include "tests/story_kit.h"

namespace chapters {

inline String ReadSpeechLog() {
  std::ifstream in(PlayerFilePath(kSpeechLogFile));
  return String(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<storykit::Step> TheWayHome() {
  using namespace storykit;
  constexpr Int kPlant = 27;
  return {
      WaitForQuiet(),
      Check("back in the ship for her last errand",
            [] { return Screen == 5 && InitiateLastPelkaPuzzle == 1 && LeaveInOmbrelBlocked == 0; }),
      HoldUntil(rightkey, "to the console: she asks to go home",
                [] { return InitiateLastPelkaPuzzle >= 2; }),
      WaitUntil("the ship arrives in her home town",
                [] { return InitiateLastPelkaPuzzle == 4 && DisableMovement == 0; }, 4000),
      Check("world 6, the hero by the console",
            [] { return CurrentWorld == 6 && Screen == 5 && Xpos == 450.0f; }),
      WaitForQuiet(),
      Milestone("her home town"),
      FreeAHand(),
      WalkToItem(7, kPlant),
      Tap(pickupkey, "take the potted plant"),
      Check("the plant is carried", [] { return Carries(kPlant); }),
      WalkTo(5, 400),
      Select(kPlant),
      Use("give her the plant"),
      Check("she has her plant", [] { return InitiateLastPelkaPuzzle >= 5 && !Carries(kPlant); }),
      WaitUntil("the goodbyes, her walk out and the ending", [] { return GameOver == 99; }, 8000),
      Check("the game ends without the game-over screen", [] { return Screen == 98; }),
      WaitUntil("back at the main menu, the speech log written",
                [] { return ReadSpeechLog().find("Bye Ostrel.") != String::npos; }, 600),
      PressAndLeave(KEY_ESCAPE, "leave the main menu"),
  };
}

}  // namespace chapters

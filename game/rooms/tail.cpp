// The common tail of the room routine: drawing state back to plain, and the world
// music kept going by room range.
#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/tpoly.h"

namespace {

struct WorldTune {
  Int first, last;
  const char* tune;
};

// In the order the ranges are tested.
constexpr WorldTune kWorldTunes[] = {
    {10, 16, "tune_umbrith"},     {20, 30, "tune_spacestation"}, {40, 43, "tune_pheln"},
    {50, 54, "tune_ystra"},       {81, 83, "tune_draskanbase"},  {93, 96, "tune_vethra"},
};

// What the console room stops, in this order.
constexpr const char* kConsoleRoomStops[] = {"tune_umbrith", "tune_spacestation",
                                             "tune_pheln",   "tune_ystra",
                                             "tune_london",  "tune_draskanbase",
                                             "tune_vethra"};

constexpr const char* kCityAmbience[] = {"industry1", "industry2", "industry3", "industry4"};

// A tune is loaded without looping: playing it again whenever it has stopped
// repeats it.
void KeepPlaying(const char* tune) {
  if (Sound::IsPlaying(tune) == 0) Sound::Play(tune);
}

}  // namespace

void StopWorldMusic() {
  for (const char* tune : kConsoleRoomStops)
    if (Sound::IsPlaying(tune) == 1) Sound::Stop(tune);
  for (const char* clip : kCityAmbience)
    if (Sound::IsPlaying(clip) == 1) Sound::Stop(clip);
}

void DrawScreenTail() {
  BringLayerInStep();
  if (MusicONOFF != 1 || DisableMusicDuringIntro != 0) return;

  if (Screen == 5) {
    for (const char* tune : kConsoleRoomStops)
      if (Sound::IsPlaying(tune) == 1) Sound::Stop(tune);
    return;
  }
  if (Screen >= 64 && Screen <= 71) {
    KeepPlaying("tune_london");
    a = Rand(1, 4);
    // Two chances in 500 a frame to start a clip, never over one still playing.
    if (Rand(1, 500) < 3) {
      for (const char* clip : kCityAmbience)
        if (Sound::IsPlaying(clip) == 1) a = 0;
      if (a >= 1 && a <= 4) Sound::Play(kCityAmbience[a - 1]);
    }
    return;
  }
  for (const WorldTune& w : kWorldTunes) {
    if (Screen >= w.first && Screen <= w.last) {
      KeepPlaying(w.tune);
      return;
    }
  }
}

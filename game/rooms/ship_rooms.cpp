#include "game/rooms/ship_rooms.h"

#include <cmath>

#include "game/frame/assets.h"
#include "game/frame/gate.h"
#include "game/frame/ship.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

namespace {

// The stars behind the library's window grow and turn for 60 frames, then start
// small again: the angle runs 11..70 once it is in its cycle.
void LibraryStarSwirl() {
  Sinus += 1.0f;
  if (Sinus > 70.0f) Sinus -= 60.0f;
  f1 = Float(std::fmod(10.0 * Sin(double(Sinus)), 180.0));
  SetRotation(32.0 * double(f1));
  SetScale(f1, f1);
  DrawImage(LibraryStars, 76, 140, 0);
  SetScale(1, 1);
  SetRotation(0);
}

}  // namespace

void Branch6() {
  // Once after every new game or load; the introduction shows the library silently.
  if (SoundON == 1 && DisableMusicDuringIntro == 0 && LibraryTuneOnlyOnce == 1) {
    Sound::Play("tune_library");
    LibraryTuneOnlyOnce = 0;
  }
  LibraryStarSwirl();  // before the room, so it shows through the window only
  DrawRoomBackground(LibraryRoom);
  // The record plays to its end before it can be put on again.
  if (Sound::IsPlaying("S_Recordplayer") == 0) UseRange(200, 350, 0, "S_Recordplayer", 0, 35);
}

// The wardrobe ends the ship's strip: a walk to the right stays in it.
void Branch7() {
  DrawRoomBackground(WardrobeRoom);
  RightmostScreen = 7;
}

void Branch98() { Cls(); }  // the empty screen after the end

void Branch99() {
  DrawRoomBackground(BrindleGFX);
  // A second shadow under the one the ship draws itself: it stands darker here.
  SetAlpha(0.25);
  DrawImage(ShadowOmbrel, 750, 475, 0);
  SetAlpha(1.0);
  DrawOmbrelAT(770);
  OneShotRemark(Screen99Msg1, Xpos < 450.0f,
                {{27, 8, 2, "Ahh, such fresh air.", "Pelka will be happy.", 10, 0}});
}

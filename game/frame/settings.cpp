#include "game/frame/settings.h"

#include "game/frame/assets.h"
#include "game/frame/datatable.h"
#include "game/frame/keys_screen.h"
#include "game/frame/paths.h"
#include "game/frame/savefile.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

namespace {

// The file's integer fields, in file order; Ask4Intro and MusicONOFF follow as bytes.
// The nine keys come first.
Int* const kIntFields[] = {&leftkey, &rightkey, &upkey,        &downkey, &usekey,
                           &selectkey, &pickupkey, &dropkey, &SpeechLogKey, &SoundON,
                           &Hours,   &Minutes,  &GameStarts};
constexpr int kKeyFields = 9;
constexpr Int kDefaultKeys[kKeyFields] = {37, 39, 38, 40, 13, 32, 160, 162, 83};

void SetDefaults() {
  for (int k = 0; k < kKeyFields; ++k) *kIntFields[k] = kDefaultKeys[k];
  SoundON = 1;
  MusicONOFF = 1;
  Ask4Intro = 0;
}

}  // namespace

bool AnyKeyGives(Int code) {
  if (KeyboardReports(code) == 1) return true;
  for (const KeyNameEntry& entry : KeyNameTable)
    if (entry.code == code && entry.code != kKeyNameEnd) return true;
  return false;
}

Int LoadSettings() {
  TraceCall("LoadSettings");
  filein = ReadPlayerFile(kSettingsFile);
  // A short file is taken as missing: none of its values is used.
  if (!filein || StreamSize(filein) < kSettingsFileSize) {
    SetDefaults();
  } else {
    for (Int* field : kIntFields) *field = ReadInt(filein);
    // A key no key gives would leave its action unplayable, and the next write would
    // keep the damage.
    for (int k = 0; k < kKeyFields; ++k)
      if (!AnyKeyGives(*kIntFields[k])) *kIntFields[k] = kDefaultKeys[k];
    Ask4Intro = ToByte(ReadByte(filein));
    MusicONOFF = ToByte(ReadByte(filein));
  }
  if (filein) CloseStream(filein);
  GameStarts = WrapAdd(GameStarts, 1);
  return 0;
}

Int SaveSettings() {
  TraceCall("SaveSettings");
  fileout = WritePlayerFileAtomic(kSettingsFile);
  if (fileout) {
    for (Int* field : kIntFields) WriteInt(fileout, *field);
    WriteByte(fileout, Ask4Intro);
    WriteByte(fileout, MusicONOFF);
    // A failed write or close leaves the old file in place; nothing is reported.
    CloseStream(fileout);
  }
  Delay(250);
  return 0;
}

Int Settings() {
  TraceCall("Settings");
  for (;;) {
    DrawImage(SettingsPanel, 0, 0, 0);
    DrawImage(SettingsText, 194, 62, 0);
    WriteFontWhite("Press TAB to set keys", 18, 20, 16);
    WriteFontWhite("Press ESC to return", 18, 30, 16);
    // A switch holding anything but 0 or 1 (from the settings file) shows no line.
    if (SoundON == 0) WriteFontWhite("Press F1 to toggle sound (off)", 18, 22, 16);
    if (SoundON == 1) WriteFontWhite("Press F1 to toggle sound (on)", 18, 22, 16);
    if (MusicONOFF == 0) WriteFontWhite("Press F2 to toggle music (off)", 18, 24, 16);
    if (MusicONOFF == 1) WriteFontWhite("Press F2 to toggle music (on)", 18, 24, 16);

    if (KeyHit(KEY_F2)) {
      MusicONOFF = ToByte(MusicONOFF ^ 1);
      if (MusicONOFF == 0 && Sound::IsPlaying("Theme") == 1) Sound::Stop("Theme");
      if (MusicONOFF == 1) Sound::Play("Theme");
    }
    if (KeyHit(KEY_TAB)) RedefineKeys();
    if (KeyHit(KEY_F1)) SoundON ^= 1;
    if (KeyDown(KEY_I) && KeyDown(KEY_N) && KeyDown(KEY_F) && KeyDown(KEY_O)) ShowInfo = 1;
    if (ShowInfo == 1) DrawText("Times game was started: " + IntToString(GameStarts), 50, 300);
    Flip(-1);
    if (KeyHit(KEY_ESCAPE)) break;
  }
  ShowInfo = 0;
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  return 0;
}

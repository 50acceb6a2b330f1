// The game state: scalar globals, texts, tables, the ten record types and their lists.
#pragma once

#include <array>

#include "platform/platform.h"

// ---- The saved scalars (one line each in the save file) ----
#define SAVED(kind, name, start, reset) extern kind name;
#include "game/frame/saved_scalars.inc"
#undef SAVED

enum class ScalarKind { Byte, Int, Float };
struct SavedScalar {
  const char* name;
  ScalarKind kind;
  void* ptr;
};
// In save-file order.
extern const SavedScalar kSavedScalars[];
extern const int kSavedScalarCount;

// ---- Keys and settings (settings file only) ----
extern Int leftkey, rightkey, upkey, downkey, usekey, selectkey, pickupkey, dropkey, SpeechLogKey;
extern Int SoundON, Hours, Minutes, GameStarts;

// ---- Run control ----
extern Byte LoadSavedGame, CanWeLoad;
extern Int ResultOfLoad, Checksum, CountChecksum;
extern String QuitMsg, ReadAString, HomeFolder, Version, TempS;
extern TStream filein, fileout, fileintxt, fileouttxt;

// ---- Sound flags the save file does not carry ----
extern Byte DisableMusicDuringIntro, LibraryTuneOnlyOnce, PlaySoundOnNextScreenOnlyOnce,
    Screen71ScanSoundOnlyOnce;

// ---- Scratch texts (saved as text lines) ----
extern String s, s1, s2;

// ---- Tables ----
extern std::array<String, 8> WorldsOpen;
extern std::array<String, 40> ItemDescriptions;
extern std::array<String, 101> RoomDescriptions;
extern std::array<Int, 15> CentralColumnFrames;
extern std::array<Int, 9> IdleFrameSequence;
extern std::array<Int, 8> IdleFrameSequencePelka;
extern std::array<Int, 20> WorkingFrameSequence;
extern std::array<Int, 20> WorkingFrameSequencePelka;
extern std::array<Int, 23> WorkingFrameSequenceZorvak;
extern std::array<Int, 40> PelkaShotByZorvakLeft;
extern std::array<Int, 21> Scr83Computer;
extern std::array<Int, 26> KnealRightFrameSequence;
extern std::array<Int, 26> KnealLeftFrameSequence;
extern std::array<Int, 6> EnemyRowFrames, EnemyRowFrameDelays, EnemyCollapseDelays;

// Checked table reads: outside the table they answer the empty text or 0.
template <class T, std::size_t N>
T TableAt(const std::array<T, N>& table, Int index) {
  if (index < 0 || std::size_t(index) >= N) return T{};
  return table[std::size_t(index)];
}

// ---- Object globals ----
extern TImage Bufferscreen;

// ---- Records ----
struct Snow {
  Float x = 0, y = 0, xspeed = 0, yspeed = 0, alpha = 0, scalex = 0, scaley = 0;
  Int size = 0;
};
struct Quassids {
  Int x = 0, xtarget = 0, mode = 0, frame = 0, framedelay = 0, dir = 0, counter = 0;
  Byte id = 0;
};
struct Enemies {
  Int x = 0, y = 0, whichtype = 0, frame = 0, framedelay = 0, screen = 0, dir = 0, counter = 0;
};
struct Messages {
  String txt;
  Int ttype = 0, x = 0;
};
struct SpeechLog {
  String txt;
  Int id = 0;
};
struct SpeechBubbles {
  Int x = 0, y = 0;
  Float Alpha = 0;
  Int Time = 0, Lines = 0;
  String txt1, txt2, txt3;
  Int DelayBeforeDisplay = 0, ID = 0;
  Byte who = 0;
};
struct ItemsCarried {
  Int whichtype = 0, slot = 0, DenyPickup = 0;
};
struct items {
  Int x = 0, y = 0, whichtype = 0, timerdelay = 0, bounce = 0, screen = 0, DenyPickup = 0,
      Bouncing = 0;
};
struct Particles {
  Int x = 0, y = 0, WhichType = 0, atx = 0, Screen = 0;
  Float Scale = 0;
};
struct Particles2 {
  Float x = 0, y = 0, xadd = 0, yadd = 0, alpha = 0;
  Int segment = 0, pause = 0, r = 0, g = 0, b = 0;
};

extern TList<items> Items_list;
extern TList<ItemsCarried> ItemsCarried_list;
extern TList<Messages> Messages_list;
extern TList<Enemies> Enemies_list;
extern TList<SpeechBubbles> SpeechBubbles_list;
extern TList<SpeechLog> SpeechLog_list;
extern TList<Quassids> Quassids_list;
extern TList<Particles> Particles_list;
extern TList<Particles2> Particles2_list;
extern TList<Snow> Snow_list;

// Empties the ten lists, in the order start-up creates them.
void ClearAllLists();

// Fills the name tables and frame sequences, as start-up does once.
void FillNameTablesAndSequences();

/*
 * Owns the storage behind state.h: the scalars, texts, tables and record lists that rooms and
 * frame services share as plain globals. The saved scalars come from one list file, read twice
 * here under a different SAVED macro, first to define the variables and then to build a table of
 * name, kind and address. Start-up empties the lists, then fills the name tables and frame
 * sequences before the assets load; until then the tables hold empty texts and zeros.
 */
#include "game/frame/state.h"

// The kind in each entry has to be both a type and a ScalarKind member, because the table below
// pastes the same word after ScalarKind::. The reset value is not used by either expansion here.
#define SAVED(kind, name, start, reset) kind name = start;
#include "game/frame/saved_scalars.inc"
#undef SAVED

// Built from the same list as the definitions, so a scalar added there gains its row without
// further work. Row order is save-file order, so moving an entry changes which line of a save
// belongs to which variable.
const SavedScalar kSavedScalars[] = {
#define SAVED(kind, name, start, reset) {#name, ScalarKind::kind, &name},
#include "game/frame/saved_scalars.inc"
#undef SAVED
};
const int kSavedScalarCount = int(sizeof(kSavedScalars) / sizeof(kSavedScalars[0]));

Int leftkey = 37, rightkey = 39, upkey = 38, downkey = 40, usekey = 13, selectkey = 32,
    pickupkey = 160, dropkey = 162, SpeechLogKey = 83;
Int SoundON = 1, Hours = 0, Minutes = 0, GameStarts = 0;

Byte LoadSavedGame = 0, CanWeLoad = 0;
Int ResultOfLoad = 0, Checksum = 0, CountChecksum = 0;
String QuitMsg, ReadAString, HomeFolder, Version = "1.0", TempS;
TStream filein, fileout, fileintxt, fileouttxt;

Byte DisableMusicDuringIntro = 0, LibraryTuneOnlyOnce = 0, PlaySoundOnNextScreenOnlyOnce = 0,
     Screen71ScanSoundOnlyOnce = 0;

String s, s1, s2;

std::array<String, 8> WorldsOpen;
std::array<String, 40> ItemDescriptions;
std::array<String, 101> RoomDescriptions;
std::array<Int, 15> CentralColumnFrames;
std::array<Int, 9> IdleFrameSequence;
std::array<Int, 8> IdleFrameSequencePelka;
std::array<Int, 20> WorkingFrameSequence;
std::array<Int, 20> WorkingFrameSequencePelka;
std::array<Int, 23> WorkingFrameSequenceZorvak;
std::array<Int, 40> PelkaShotByZorvakLeft;
std::array<Int, 21> Scr83Computer;
std::array<Int, 26> KnealRightFrameSequence;
std::array<Int, 26> KnealLeftFrameSequence;
std::array<Int, 6> EnemyRowFrames, EnemyRowFrameDelays, EnemyCollapseDelays;

TImage Bufferscreen;

TList<items> Items_list;
TList<ItemsCarried> ItemsCarried_list;
TList<Messages> Messages_list;
TList<Enemies> Enemies_list;
TList<SpeechBubbles> SpeechBubbles_list;
TList<SpeechLog> SpeechLog_list;
TList<Quassids> Quassids_list;
TList<Particles> Particles_list;
TList<Particles2> Particles2_list;
TList<Snow> Snow_list;

void ClearAllLists() {
  Items_list.Clear();
  ItemsCarried_list.Clear();
  Messages_list.Clear();
  Enemies_list.Clear();
  SpeechBubbles_list.Clear();
  SpeechLog_list.Clear();
  Quassids_list.Clear();
  Particles_list.Clear();
  Particles2_list.Clear();
  Snow_list.Clear();
}

namespace {

template <std::size_t N>
void Fill(std::array<Int, N>& a, std::initializer_list<std::pair<Int, int>> runs) {
  // Lays the runs end to end, so {40, 2}, {41, 2} gives 40, 40, 41, 41. Writing stops at N if the
  // counts add up to more; if they add up to less, the remaining cells keep what they held.
  std::size_t i = 0;
  for (auto [value, times] : runs)
    for (int k = 0; k < times && i < N; ++k) a[i++] = value;
}

}  // namespace

void FillNameTablesAndSequences() {
  WorldsOpen.fill("");
  ItemDescriptions.fill("");
  const char* itemNames[33] = {
      " ", "Whirlspanner", "Smoke Grenade", "Metraxman head", "Bottle of wine", "Hook of Drusk",
      "Dounce hat", "Circuitboard", "Large Glass Pane", "Ystra Key", "Wrench", "Torture Device",
      "Stun Gun", "Magnetic Tape", "Cricket Ball", "Passkey", "Goldfish Bowl", "Fuse", "Gold Dust",
      "Wires", "Lever", "Shoe", "Inflatable ostrel", "Zorvak gun", "Gas tank", "Teleport device",
      "Teleport device", "Potted plant", "Draskan Bomb", "Neutitron", "Cooling Liquid",
      "Cooling Liquid Rest", "Questionmark"};
  // The position in the list is the item kind: 1 reads Whirlspanner, 10 Wrench. Kinds 33 to 39
  // keep the empty text from the fill above.
  for (int k = 0; k < 33; ++k) ItemDescriptions[k] = itemNames[k];

  RoomDescriptions.fill("");
  const std::pair<int, const char*> rooms[] = {
      {5, "The Console Room"}, {6, "The Cozy Library"}, {7, "The wardrobe"},
      {8, "It's dark in here"}, {10, "Weapons Testing"}, {11, "The Cryo Tomb"},
      {12, "Shooting Range"}, {13, "Control Room"}, {14, "Entrance to Tomb"},
      {15, "Near a structure"}, {16, "Frozen Wasteland"}, {20, "The Control Deck"},
      {21, "Hallway"}, {22, "Hallway"}, {23, "Stasis Room"}, {24, "Teleport Room"},
      {25, "Microfilm Room"}, {26, "Hallway"}, {27, "Hallway"}, {28, "Crew Chambers"},
      {29, "Hallway"}, {30, "The Solar Stacks"}, {40, "Quassid's Chamber"}, {41, "Learning Hall"},
      {42, "Village"}, {43, "Quarry"}, {50, "Mebrin's Lab"}, {51, "Dining Room"},
      {52, "Entrance to House"}, {53, "Spaceshp Graveyard"}, {54, "Wilderness"},
      {64, "The beach"}, {65, "Back alley"}, {66, "Backyard"}, {67, "Docklands"},
      {68, "Shad Thames"}, {69, "Butlers Wharf Pier"}, {70, "Shiftgate room"},
      {71, "Computer room"}, {81, "Lift room"}, {82, "Jail cells"}, {83, "Draskan command"},
      {93, "Zorvak Factory"}, {94, "Zorvak Airlock"}, {95, "Shiftgate Controls"},
      {96, "Shiftgate Room"}, {99, "South Brindle"}};
  // The room number is used directly as the index, so it must stay within 0 to 100. Rooms not
  // listed, such as 9, keep the empty text.
  for (auto [room, name] : rooms) RoomDescriptions[room] = name;

  CentralColumnFrames = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1};
  IdleFrameSequence = {0, 1, 2, 3, 2, 1, 0, 0, 0};
  IdleFrameSequencePelka = {10, 11, 12, 12, 11, 11, 12, 12};
  WorkingFrameSequence = {0, 0, 0, 1, 2, 3, 3, 4, 4, 3, 3, 4, 4, 5, 6, 7, 8, 9, 0, 0};
  WorkingFrameSequencePelka = {40, 40, 40, 41, 41, 42, 42, 42, 43, 43,
                               43, 44, 44, 44, 41, 41, 40, 40, 41, 41};
  WorkingFrameSequenceZorvak = {9,  9,  9,  9,  10, 10, 10, 10, 11, 11, 11, 11,
                                9,  9,  9,  30, 30, 30, 30, 31, 31, 31, 9};
  // The counts have to add up to the array's length: four tens for 40 cells here, and 3 + 3 + 9 +
  // 3 + 3 = 21 for Scr83Computer.
  Fill(PelkaShotByZorvakLeft, {{63, 10}, {62, 10}, {61, 10}, {60, 10}});
  Fill(Scr83Computer, {{0, 3}, {1, 3}, {2, 9}, {1, 3}, {0, 3}});
  Fill(KnealRightFrameSequence,
       {{40, 2}, {41, 2}, {42, 3}, {44, 10}, {42, 3}, {41, 2}, {40, 4}});
  Fill(KnealLeftFrameSequence, {{49, 2}, {48, 2}, {47, 3}, {45, 10}, {47, 3}, {48, 2}, {49, 4}});
  EnemyRowFrames.fill(0);
  EnemyRowFrameDelays.fill(0);
  EnemyCollapseDelays.fill(0);
}

// The game state: value kinds, start values, the name tables and frame sequences.
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "game/frame/state.h"
#include "game/rooms/services.h"
#include "tests/harness/harness.h"

namespace {

// Pins down the values the game relies on: how Byte, Int and Float wrap and convert, what the
// saved globals hold at the start, and the exact contents of the name tables and frame sequences.
// Saved globals are reached through kSavedScalars: FindScalar looks up an entry and ValueOf reads
// it by its kind. The start-value checks need state that nothing has changed yet, whereas the
// table checks first call FillNameTablesAndSequences and can run at any time.
constexpr Int kMax = std::numeric_limits<Int>::max();
constexpr Int kMin = std::numeric_limits<Int>::min();

// Each case: what was computed, what the value kind says it must be.
struct KindCase {
  const char* what;
  Int got;
  Int want;
};

TEST(ValueKindTest, ByteIntAndFloatBehaveAsTheGameStateSays) {
  // Some cases by hand: 65536 * 65536 is 2 to the power 32, whose low 32 bits are 0. -7 / 2 gives
  // -3 with remainder -1, since -3 * 2 - 1 = -7. Int min / -1 would be one more than Int max, so
  // it wraps back to Int min. Floats too large for an Int stop at the nearest limit instead of
  // wrapping, and NaN gives 0.
  const KindCase cases[] = {
      // A Byte store keeps the low 8 bits.
      {"Byte store of 256", ToByte(256), 0},
      {"Byte store of -1", ToByte(-1), 255},
      {"Byte store of 511", ToByte(511), 255},
      {"Byte store of 255", ToByte(255), 255},
      // Int wraps as two's complement; division truncates toward zero and the
      // remainder takes the dividend's sign.
      {"Int max + 1", WrapAdd(kMax, 1), kMin},
      {"Int min - 1", WrapSub(kMin, 1), kMax},
      {"65536 * 65536", WrapMul(65536, 65536), 0},
      {"-Int min", WrapNeg(kMin), kMin},
      {"-7 / 2", WrapDiv(-7, 2), -3},
      {"7 / -2", WrapDiv(7, -2), -3},
      {"-7 mod 2", WrapMod(-7, 2), -1},
      {"7 mod -2", WrapMod(7, -2), 1},
      {"Int min / -1", WrapDiv(kMin, -1), kMin},
      // A Float becomes an Int by truncation toward zero.
      {"1.9 to Int", FloatToInt(1.9f), 1},
      {"-1.9 to Int", FloatToInt(-1.9f), -1},
      {"-0.5 to Int", FloatToInt(-0.5f), 0},
      {"0.99999 to Int", FloatToInt(0.99999f), 0},
      {"1e20 to Int", FloatToInt(1e20f), kMax},
      {"-1e20 to Int", FloatToInt(-1e20f), kMin},
      {"NaN to Int", FloatToInt(std::nanf("")), 0},
      {"inf to Int", FloatToInt(std::numeric_limits<float>::infinity()), kMax},
  };
  // EXPECT lets the loop go on, so one wrong case does not hide the others.
  for (const KindCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(ValueKindTest, AByteCounterOfTheGameWrapsPast255) {
  // The film-strip marker's delay is a Byte: one step past 255 is 0 (and 0 is not
  // above 10, so the strip's frame stays).
  SetPlatformMode(PlatformMode::Headless);
  CinematicDelay = 255;
  Cinematic = 3;
  ShowCinematic();
  EXPECT_EQ(CinematicDelay, 0);
  EXPECT_EQ(Cinematic, 3);
  // Here the delay reaches 0 by another route: it steps to 11, which is above 10, so it is reset
  // and the strip advances. Frame 5 + 1 = 6 is above 5 and becomes 0.
  CinematicDelay = 10;
  Cinematic = 5;
  ShowCinematic();
  EXPECT_EQ(CinematicDelay, 0);
  EXPECT_EQ(Cinematic, 0) << "the strip wraps from above 5 to 0";
}

// Walks the table in order and returns the first entry whose name matches exactly, case included,
// or null if there is none. The result points into the table itself, so callers must not free it.
const SavedScalar* FindScalar(const char* name) {
  for (int i = 0; i < kSavedScalarCount; ++i)
    if (std::strcmp(kSavedScalars[i].name, name) == 0) return &kSavedScalars[i];
  return nullptr;
}

// ptr carries no type, so kind decides how many bytes are read and how; an entry with the wrong
// kind would give a meaningless number. A double holds each Byte, Int and Float value exactly, so
// one return type can serve exact comparisons.
double ValueOf(const SavedScalar& s) {
  switch (s.kind) {
    case ScalarKind::Byte: return *static_cast<Byte*>(s.ptr);
    case ScalarKind::Int: return *static_cast<Int*>(s.ptr);
    case ScalarKind::Float: return *static_cast<Float*>(s.ptr);
  }
  // Reached only if kind is none of the three values handled above.
  return 0;
}

// Runs in a fresh process under ctest, so nothing has touched the state yet.
TEST(StartValueTest, EverythingStartsAtZeroExceptTheListedValues) {
  // A saved global missing from this map is expected to be 0, so a new one with another start
  // value needs an entry here.
  const std::map<String, double> listed = {
      {"MusicONOFF", 1}, {"Xpos", 512},      {"Ypos", 260},        {"Screen", 14},
      {"ItemPulse", 144}, {"Rotation", 20},  {"NewFade", 1},       {"TobbleScreen", 5},
      {"TobbleXpos", 800}, {"TobbleFrame", 1},
  };
  // A name that is not in the saved table would never come up in the loop below, so it is caught
  // here. Stopping on a null also makes the lookups of MusicONOFF and Xpos further down valid to
  // dereference.
  for (const auto& [name, value] : listed) ASSERT_NE(FindScalar(name.c_str()), nullptr) << name;
  for (int i = 0; i < kSavedScalarCount; ++i) {
    const SavedScalar& sc = kSavedScalars[i];
    auto it = listed.find(sc.name);
    EXPECT_EQ(ValueOf(sc), it == listed.end() ? 0.0 : it->second) << sc.name;
  }
  EXPECT_EQ(FindScalar("MusicONOFF")->kind, ScalarKind::Byte);
  EXPECT_EQ(FindScalar("Xpos")->kind, ScalarKind::Float);

  const Int keys[] = {leftkey, rightkey, upkey, downkey, usekey, selectkey, pickupkey, dropkey,
                      SpeechLogKey};
  // Paired with the keys above by position: leftkey is 37, and SpeechLogKey is 83, the code of the
  // letter S. Reordering one list means reordering the other.
  const Int wantKeys[] = {37, 39, 38, 40, 13, 32, 160, 162, 83};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(keys[k], wantKeys[k]) << "key " << k;
  EXPECT_EQ(SoundON, 1);
  EXPECT_EQ(Version, "1.0");
  EXPECT_EQ(LibraryTuneOnlyOnce, 0);
  EXPECT_TRUE(HomeFolder.empty());
  EXPECT_TRUE(s.empty() && s1.empty() && s2.empty() && QuitMsg.empty());
  for (const String& w : WorldsOpen) EXPECT_TRUE(w.empty());
  EXPECT_EQ(Bufferscreen, nullptr);
}

TEST(StartValueTest, TheSavedScalarsHoldTheirKinds) {
  // 207 Byte, 176 Int and 27 Float lines in the save file.
  int counts[3] = {0, 0, 0};
  // Uses kind as an index, which relies on the three kinds being numbered 0 to 2. As 207 + 176 +
  // 27 = 410, adding a global to the table changes the total and one of the counts together.
  for (int i = 0; i < kSavedScalarCount; ++i) ++counts[int(kSavedScalars[i].kind)];
  EXPECT_EQ(kSavedScalarCount, 410);
  EXPECT_EQ(counts[int(ScalarKind::Byte)], 207);
  EXPECT_EQ(counts[int(ScalarKind::Int)], 176);
  EXPECT_EQ(counts[int(ScalarKind::Float)], 27);
  // The pointer of every entry is the global of that name.
  EXPECT_EQ(FindScalar("WhoPlays")->ptr, static_cast<void*>(&WhoPlays));
  EXPECT_EQ(FindScalar("a")->ptr, static_cast<void*>(&a));
  EXPECT_EQ(FindScalar("SpeechBubbleMsg")->ptr, static_cast<void*>(&SpeechBubbleMsg));
}

// A sequence written as runs of (value, times), as the tables give them.
std::vector<Int> Runs(std::initializer_list<std::pair<Int, int>> runs) {
  std::vector<Int> out;
  // A pair gives the value first and the count second, while insert takes the count first. {{0,
  // 3}, {1, 3}} becomes 0, 0, 0, 1, 1, 1.
  for (auto [v, n] : runs) out.insert(out.end(), std::size_t(n), v);
  return out;
}

template <std::size_t N>
std::vector<Int> AsVector(const std::array<Int, N>& a) {
  // N is deduced from the argument, so arrays of different lengths fit into one table of cases,
  // and comparing vectors checks the length as well as the values.
  return std::vector<Int>(a.begin(), a.end());
}

TEST(NameTableTest, ItemAndRoomNamesAreExact) {
  // Both table tests make this call themselves, so either can run alone or in any order.
  FillNameTablesAndSequences();
  // The position is the item number, so 13 is the Magnetic Tape. Slot 0 holds a single space,
  // which is not the same as an empty name.
  const char* items[] = {" ",
                         "Whirlspanner",
                         "Smoke Grenade",
                         "Metraxman head",
                         "Bottle of wine",
                         "Hook of Drusk",
                         "Dounce hat",
                         "Circuitboard",
                         "Large Glass Pane",
                         "Ystra Key",
                         "Wrench",
                         "Torture Device",
                         "Stun Gun",
                         "Magnetic Tape",
                         "Cricket Ball",
                         "Passkey",
                         "Goldfish Bowl",
                         "Fuse",
                         "Gold Dust",
                         "Wires",
                         "Lever",
                         "Shoe",
                         "Inflatable ostrel",
                         "Zorvak gun",
                         "Gas tank",
                         "Teleport device",
                         "Teleport device",
                         "Potted plant",
                         "Draskan Bomb",
                         "Neutitron",
                         "Cooling Liquid",
                         "Cooling Liquid Rest",
                         "Questionmark"};
  ASSERT_EQ(ItemDescriptions.size(), 40u);
  // The list above has 33 names, 0 to 32. The condition keeps items[k] inside it, and slots 33 to
  // 39 have to be empty.
  for (int k = 0; k < 40; ++k) EXPECT_EQ(ItemDescriptions[k], k < 33 ? items[k] : "") << k;

  const std::map<int, String> rooms = {
      {5, "The Console Room"},   {6, "The Cozy Library"},   {7, "The wardrobe"},
      {8, "It's dark in here"},  {10, "Weapons Testing"},   {11, "The Cryo Tomb"},
      {12, "Shooting Range"},    {13, "Control Room"},      {14, "Entrance to Tomb"},
      {15, "Near a structure"},  {16, "Frozen Wasteland"},  {20, "The Control Deck"},
      {21, "Hallway"},           {22, "Hallway"},           {23, "Stasis Room"},
      {24, "Teleport Room"},     {25, "Microfilm Room"},    {26, "Hallway"},
      {27, "Hallway"},           {28, "Crew Chambers"},     {29, "Hallway"},
      {30, "The Solar Stacks"},  {40, "Quassid's Chamber"}, {41, "Learning Hall"},
      {42, "Village"},           {43, "Quarry"},            {50, "Mebrin's Lab"},
      {51, "Dining Room"},       {52, "Entrance to House"}, {53, "Spaceshp Graveyard"},
      {54, "Wilderness"},        {64, "The beach"},         {65, "Back alley"},
      {66, "Backyard"},          {67, "Docklands"},         {68, "Shad Thames"},
      {69, "Butlers Wharf Pier"}, {70, "Shiftgate room"},   {71, "Computer room"},
      {81, "Lift room"},         {82, "Jail cells"},        {83, "Draskan command"},
      {93, "Zorvak Factory"},    {94, "Zorvak Airlock"},    {95, "Shiftgate Controls"},
      {96, "Shiftgate Room"},    {99, "South Brindle"}};
  // A map drops a repeated key, so this count also catches a room number written twice.
  ASSERT_EQ(rooms.size(), 47u);
  // Rooms 0 to 100 make 101 slots; a shorter table stops the test before the loop indexes past its
  // end.
  ASSERT_EQ(RoomDescriptions.size(), 101u);
  for (int r = 0; r <= 100; ++r) {
    // Numbers absent from the map are checked as well: room 9, for example, must have an empty
    // name.
    auto it = rooms.find(r);
    EXPECT_EQ(RoomDescriptions[r], it == rooms.end() ? String() : it->second) << "room " << r;
  }
  ASSERT_EQ(WorldsOpen.size(), 8u);
  for (const String& w : WorldsOpen) EXPECT_EQ(w, "");
  // Checked reads outside a table answer empty.
  EXPECT_EQ(TableAt(RoomDescriptions, 101), "");
  // One step before the start, as 101 above is one step past the end.
  EXPECT_EQ(TableAt(ItemDescriptions, -1), "");
}

TEST(NameTableTest, FrameSequencesAreExact) {
  FillNameTablesAndSequences();
  struct Sequence {
    const char* name;
    std::vector<Int> got, want;
  };
  // The run lengths fix the table lengths too. Each kneel adds up to 2 + 2 + 3 + 10 + 3 + 2 + 4 =
  // 26, the bound of the mirror loop below, and Scr83Computer to 3 + 3 + 9 + 3 + 3 = 21.
  const Sequence sequences[] = {
      {"CentralColumnFrames", AsVector(CentralColumnFrames),
       {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1}},
      {"IdleFrameSequence", AsVector(IdleFrameSequence), {0, 1, 2, 3, 2, 1, 0, 0, 0}},
      {"IdleFrameSequencePelka", AsVector(IdleFrameSequencePelka),
       {10, 11, 12, 12, 11, 11, 12, 12}},
      {"WorkingFrameSequence", AsVector(WorkingFrameSequence),
       {0, 0, 0, 1, 2, 3, 3, 4, 4, 3, 3, 4, 4, 5, 6, 7, 8, 9, 0, 0}},
      {"WorkingFrameSequencePelka", AsVector(WorkingFrameSequencePelka),
       {40, 40, 40, 41, 41, 42, 42, 42, 43, 43, 43, 44, 44, 44, 41, 41, 40, 40, 41, 41}},
      {"WorkingFrameSequenceZorvak", AsVector(WorkingFrameSequenceZorvak),
       {9, 9, 9, 9, 10, 10, 10, 10, 11, 11, 11, 11, 9, 9, 9, 30, 30, 30, 30, 31, 31, 31, 9}},
      {"PelkaShotByZorvakLeft", AsVector(PelkaShotByZorvakLeft),
       Runs({{63, 10}, {62, 10}, {61, 10}, {60, 10}})},
      {"Scr83Computer", AsVector(Scr83Computer), Runs({{0, 3}, {1, 3}, {2, 9}, {1, 3}, {0, 3}})},
      {"KnealRightFrameSequence", AsVector(KnealRightFrameSequence),
       Runs({{40, 2}, {41, 2}, {42, 3}, {44, 10}, {42, 3}, {41, 2}, {40, 4}})},
      {"KnealLeftFrameSequence", AsVector(KnealLeftFrameSequence),
       Runs({{49, 2}, {48, 2}, {47, 3}, {45, 10}, {47, 3}, {48, 2}, {49, 4}})},
      {"EnemyRowFrames", AsVector(EnemyRowFrames), Runs({{0, 6}})},
      {"EnemyRowFrameDelays", AsVector(EnemyRowFrameDelays), Runs({{0, 6}})},
      {"EnemyCollapseDelays", AsVector(EnemyCollapseDelays), Runs({{0, 6}})},
  };
  // A sequence that differs is reported by name and the rest are still compared. The mirror rule
  // after this loop pairs 40 with 49 and 44 with 45, so changing a frame in one kneel needs the
  // matching change in the other.
  for (const Sequence& q : sequences) EXPECT_EQ(q.got, q.want) << q.name;
  // The two kneels mirror each other: right frame r is left frame 89 - r.
  for (int i = 0; i < 26; ++i)
    EXPECT_EQ(KnealLeftFrameSequence[i], 89 - KnealRightFrameSequence[i]) << i;
}

}  // namespace

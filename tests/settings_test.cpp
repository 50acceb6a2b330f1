// The settings file byte for byte, the defaults for a missing or short file, and the
// settings screen's switches, hidden line and key list.
#include <climits>
#include <filesystem>
#include <memory>
#include <random>

#include "game/frame/datatable.h"
#include "game/frame/paths.h"
#include "game/frame/settings.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"
#include "tests/menus_support.h"

namespace {

using namespace menus_support;
namespace fs = std::filesystem;

// Takes each Int apart from the lowest byte up, then adds every entry of `bytes` as one single
// byte. So 123456789, which is 0x075BCD15, comes out as 15 CD 5B 07. The cast to an unsigned
// 32-bit value keeps the shifts plain for negative numbers: -7 comes out as F9 FF FF FF.
String LittleEndian(const std::vector<Int>& ints, std::initializer_list<int> bytes) {
  String out;
  for (Int v : ints)
    for (int shift = 0; shift < 32; shift += 8) out += char((std::uint32_t(v) >> shift) & 255);
  for (int b : bytes) out += char(b);
  return out;
}

// The settings are globals that outlive a test, so SetUp gives each one a known value first. The
// nine keys get nine different codes, none of them the default for its place, so a key that was
// skipped or swapped shows up in a comparison.
class SettingsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The path of the settings file is built from the home folder, so this has to point into the
    // sandbox before any test loads or saves.
    HomeFolder = SandboxHome();
    images_ = std::make_unique<StandInImages>();
    UseSounds({"Theme", "S_ChangeScreen"});
    SetKeys({1, 2, 3, 4, 5, 6, 7, 8, 9});
    SoundON = 1;
    MusicONOFF = 1;
    Ask4Intro = 0;
    ShowInfo = 0;
    Hours = 0;
    Minutes = 0;
    GameStarts = 0;
  }
  void TearDown() override {
    images_.reset();
    HeadlessTest::TearDown();
  }
  // Fills the keys in the order they have in the file. The list may hold at most nine codes,
  // because `k` indexes a nine-entry array; with a shorter list the remaining keys keep their
  // values.
  static void SetKeys(std::initializer_list<Int> codes) {
    Int* keys[] = {&leftkey, &rightkey, &upkey, &downkey, &usekey,
                   &selectkey, &pickupkey, &dropkey, &SpeechLogKey};
    int k = 0;
    for (Int c : codes) *keys[k++] = c;
  }
  // Same order as SetKeys and as the file, so the result can be compared directly with a list of
  // stored codes.
  static std::vector<Int> Keys() {
    return {leftkey, rightkey, upkey, downkey, usekey, selectkey, pickupkey, dropkey, SpeechLogKey};
  }
  String SettingsPath() const { return DocumentsPath(kSettingsFile); }

  // Runs the settings screen: `script` schedules keys from the first pass on (frame
  // `first`), and Escape leaves at frame `leaveAt`.
  void RunScreen(long leaveAt) {
    // `leaveAt` counts from `first_`, which the test must set beforehand. The Escape has to be
    // scheduled before the call, since Settings() runs its own passes and returns when the screen
    // is left.
    TapKeyAt(first_ + leaveAt, KEY_ESCAPE);
    Settings();
  }
  // Number of the frame that ends the screen's first pass. Tests set it to FrameCount() + 1 just
  // before opening the screen; a key tapped at this frame is seen in the second pass.
  long first_ = 0;

 private:
  std::unique_ptr<StandInImages> images_;
};

TEST_F(SettingsTest, TheFileHoldsTheFifteenFieldsInOrder) {
  SetKeys({37, 39, 38, 40, 13, 32, 160, 162, 83});
  SoundON = 1;
  Hours = -7;
  Minutes = 59;
  GameStarts = 123456789;
  Ask4Intro = 1;
  MusicONOFF = 0;
  SaveSettings();
  // Thirteen four-byte numbers and two single bytes: 13 * 4 + 2 = 54, the size asserted next.
  // Hours is negative here to show that the sign survives the round trip.
  const String want = LittleEndian({37, 39, 38, 40, 13, 32, 160, 162, 83, 1, -7, 59, 123456789},
                                   {1, 0});
  ASSERT_EQ(want.size(), 54u);
  EXPECT_EQ(ReadWholeFile(SettingsPath()), want);
  EXPECT_EQ(MilliSecs() >= 250, true) << "the write is followed by a 250 ms wait";

  // Read back into other values, with this start counted.
  SetKeys({0, 0, 0, 0, 0, 0, 0, 0, 0});
  SoundON = 0;
  Hours = Minutes = GameStarts = 0;
  Ask4Intro = 0;
  MusicONOFF = 1;
  LoadSettings();
  EXPECT_EQ(Keys(), (std::vector<Int>{37, 39, 38, 40, 13, 32, 160, 162, 83}));
  EXPECT_EQ(SoundON, 1);
  EXPECT_EQ(Hours, -7);
  EXPECT_EQ(Minutes, 59);
  // Loading counts the start itself, so the stored 123456789 is one higher in memory while the
  // other fields come back unchanged.
  EXPECT_EQ(GameStarts, 123456790);
  EXPECT_EQ(Ask4Intro, 1);
  EXPECT_EQ(MusicONOFF, 0);
  EXPECT_FALSE(filein) << "the file is closed again";
}

TEST_F(SettingsTest, AMissingOrShortFileGivesTheDefaultsAndALongOneItsStart) {
  // The fields after the keys hold sound 2, hours 3, minutes 4, starts 41, intro 2 and music 3,
  // all away from their defaults, so a row that fell back to the defaults cannot pass for one that
  // was read.
  const String stored = LittleEndian({65, 68, 87, 83, 32, 13, 70, 71, 76, 2, 3, 4, 41}, {2, 3});
  struct Row {
    const char* name;
    bool present;
    String bytes;
    std::vector<Int> keys;
    Int sound, starts;
    Byte ask, music;
  };
  const std::vector<Int> defaults = {37, 39, 38, 40, 13, 32, 160, 162, 83};
  const std::vector<Int> storedKeys = {65, 68, 87, 83, 32, 13, 70, 71, 76};
  const Row rows[] = {
      {"missing", false, "", defaults, 1, 1, 0, 1},
      {"empty", true, "", defaults, 1, 1, 0, 1},
      {"53 bytes", true, stored.substr(0, 53), defaults, 1, 1, 0, 1},
      {"54 bytes", true, stored, storedKeys, 2, 42, 2, 3},
      {"60 bytes", true, stored + "extra!", storedKeys, 2, 42, 2, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DeleteFile(SettingsPath());
    if (row.present) WriteWholeFile(SettingsPath(), row.bytes);
    // Neither the defaults nor the stored codes, so a load that leaves a key alone fails the row.
    // The 9s below do the same for the switches.
    SetKeys({1, 2, 3, 4, 5, 6, 7, 8, 9});
    SoundON = 9;
    Ask4Intro = 9;
    MusicONOFF = 9;
    Hours = Minutes = GameStarts = 0;
    LoadSettings();
    EXPECT_EQ(Keys(), row.keys);
    EXPECT_EQ(SoundON, row.sound);
    EXPECT_EQ(Ask4Intro, row.ask);
    EXPECT_EQ(MusicONOFF, row.music);
    EXPECT_EQ(GameStarts, row.starts);
    // A file of 53 bytes contains the hours in full, yet 0 is expected: a short file is turned
    // down as a whole and not read as far as it goes.
    EXPECT_EQ(Hours, row.present && row.bytes.size() >= 54 ? 3 : 0);
  }
  // The extra bytes of the long file are gone after the next write.
  SaveSettings();
  // The first 48 bytes are the twelve numbers before the start count. The count was 41 in the file
  // and 42 after loading, and the two single bytes follow it.
  EXPECT_EQ(ReadWholeFile(SettingsPath()), stored.substr(0, 48) + LittleEndian({42}, {2, 3}));
}

const std::vector<Int> kDefaultKeys = {37, 39, 38, 40, 13, 32, 160, 162, 83};

TEST_F(SettingsTest, AKeyCodeNoKeyGivesTakesItsDefaultAndTheRestOfTheFileIsKept) {
  const std::vector<Int> stored = {65, 68, 87, 83, 32, 13, 70, 71, 76};
  struct Row {
    const char* what;
    int field;  // 0..8, the keys in file order
    Int code;
  };
  const Row rows[] = {
      {"negative", 0, -1},
      {"the most negative", 4, INT_MIN},
      {"huge", 1, 1 << 30},
      {"the largest", 8, INT_MAX},
      {"just past a byte", 2, 256},
      {"zero", 3, 0},
      {"the name table's end marker", 6, 255},
      {"between the digits and the letters", 5, 58},
      {"a gap among the keypad's codes", 7, 108},
      {"a media key's code, which this keyboard never reports", 8, 173},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<Int> ints = stored;
    // One key is damaged per row and the other eight stay good, which tells a repair of the single
    // field from a fall back to all the defaults. In the row "huge", field 1 holds 1 << 30 and
    // must come back as 39 while field 0 stays 65.
    ints[std::size_t(row.field)] = row.code;
    ints.insert(ints.end(), {2, -7, 59, 41});
    WriteWholeFile(SettingsPath(), LittleEndian(ints, {1, 7}));
    SetKeys({1, 2, 3, 4, 5, 6, 7, 8, 9});
    LoadSettings();
    std::vector<Int> want = stored;
    want[std::size_t(row.field)] = kDefaultKeys[std::size_t(row.field)];
    EXPECT_EQ(Keys(), want);
    EXPECT_EQ(SoundON, 2) << "the switches keep what the file says";
    EXPECT_EQ(Hours, -7);
    EXPECT_EQ(Minutes, 59);
    EXPECT_EQ(GameStarts, 42);
    EXPECT_EQ(Ask4Intro, 1);
    EXPECT_EQ(MusicONOFF, 7);
    // Leaving the menu writes the repaired key, not the damage.
    SaveSettings();
    // The start count is 42 and not the stored 41, because the load above has already counted one
    // start.
    want.insert(want.end(), {2, -7, 59, 42});
    EXPECT_EQ(ReadWholeFile(SettingsPath()), LittleEndian(want, {1, 7}));
  }
}

TEST_F(SettingsTest, EveryCodeAKeyGivesReadsBackAsStored) {
  std::vector<Int> codes;
  // The table's end marker is an entry too but stands for no key; as a stored code it would be
  // replaced by a default, so it is left out here.
  for (const KeyNameEntry& e : KeyNameTable)
    if (e.code != kKeyNameEnd) codes.push_back(e.code);
  codes.push_back(KEY_BACKSLASH);  // the platform's US backslash key, not in the table
  for (Int code : codes) {
    SCOPED_TRACE(code);
    // The same code goes into all nine fields, which tries it in each position at once and also
    // shows that a load accepts one code shared by several keys.
    std::vector<Int> ints(9, code);
    ints.insert(ints.end(), {0, 1, 2, 3});
    WriteWholeFile(SettingsPath(), LittleEndian(ints, {0, 1}));
    SetKeys({1, 2, 3, 4, 5, 6, 7, 8, 9});
    LoadSettings();
    EXPECT_EQ(Keys(), std::vector<Int>(9, code));
    EXPECT_EQ(SoundON, 0);
    EXPECT_EQ(GameStarts, 4);
  }
}

TEST_F(SettingsTest, RandomBytesLeaveTheDefaultKeysAndTheirOtherFields) {
  // The fixed seed gives the same bytes on every run. The test relies on that: none of the first
  // nine numbers may happen to be a code that a key gives, or that key would not take its default.
  std::mt19937 random(128);
  String bytes;
  for (int i = 0; i < 128; ++i) bytes += char(random() & 255);
  WriteWholeFile(SettingsPath(), bytes);
  LoadSettings();
  EXPECT_EQ(Keys(), kDefaultKeys);
  SaveSettings();
  const String file = ReadWholeFile(SettingsPath());
  ASSERT_EQ(file.size(), 54u);
  // Nine keys of four bytes fill the first 36 bytes. The next twelve are sound, hours and minutes,
  // the start count sits at 48 to 51, and the two single bytes begin at 52.
  EXPECT_EQ(file.substr(0, 36), LittleEndian(kDefaultKeys, {}));
  EXPECT_EQ(file.substr(36, 12), bytes.substr(36, 12)) << "sound switch, hours, minutes";
  EXPECT_EQ(file.substr(52), bytes.substr(52, 2)) << "intro flag and music switch";
  // The start count went up by one.
  EXPECT_EQ(file.substr(48, 4), LittleEndian({GameStarts}, {}));
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndStillWaits) {
  const String old = LittleEndian({65, 68, 87, 83, 32, 13, 70, 71, 76, 1, 0, 0, 5}, {1, 1});
  WriteWholeFile(SettingsPath(), old);
  SetWriteFailureAfter(20);
  // Taken once for both saves, so the second check below expects 500: two waits of 250 ms,
  // although neither save wrote anything.
  const Int before = MilliSecs();
  SaveSettings();
  SetWriteFailureAfter(-1);
  EXPECT_EQ(ReadWholeFile(SettingsPath()), old);
  EXPECT_EQ(MilliSecs() - before, 250);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(SandboxHome() + "/Documents")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
  // Without a usable home nothing is written, and the wait still happens.
  HomeFolder = "relative/home";
  SaveSettings();
  EXPECT_EQ(MilliSecs() - before, 500);
  EXPECT_EQ(ReadWholeFile(SettingsPath()), old);
}

TEST_F(SettingsTest, TheSwitchesToggleAndShowOnTheNextPass) {
  struct Row {
    const char* name;
    Int sound;
    Byte music;
    bool themePlaying;
    Int keyF1, keyF2;  // hits in the second pass
    Int soundAfter;
    Byte musicAfter;
    int themeStops, themePlays;
    const char* soundLine;  // in the third pass; nullptr: no line
    const char* musicLine;
  };
  // The last row starts from 2, a value that is neither on nor off. A toggle turns it into 3, just
  // as it turns 0 into 1 and 1 into 0; for such values no switch line is drawn and the theme is
  // neither stopped nor started.
  const Row rows[] = {
      {"both off", 1, 1, true, 1, 1, 0, 0, 1, 0, "Press F1 to toggle sound (off)",
       "Press F2 to toggle music (off)"},
      {"music off while the theme is silent", 1, 1, false, 0, 1, 1, 0, 0, 0,
       "Press F1 to toggle sound (on)", "Press F2 to toggle music (off)"},
      {"both on", 0, 0, false, 1, 1, 1, 1, 0, 1, "Press F1 to toggle sound (on)",
       "Press F2 to toggle music (on)"},
      {"other values", 2, 2, true, 1, 1, 3, 3, 0, 0, nullptr, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SoundON = row.sound;
    MusicONOFF = row.music;
    // Started before the traces are cleared, so this play is not counted among the ones the screen
    // itself causes.
    if (row.themePlaying) Sound::Play("Theme");
    ClearSoundTrace();
    ClearDrawTrace();
    first_ = FrameCount() + 1;
    if (row.keyF1) TapKeyAt(first_, KEY_F1);
    if (row.keyF2) TapKeyAt(first_, KEY_F2);
    RunScreen(2);
    EXPECT_EQ(SoundON, row.soundAfter);
    EXPECT_EQ(MusicONOFF, row.musicAfter);
    EXPECT_EQ(SoundEvents("Theme", SoundEventKind::Stop), row.themeStops);
    EXPECT_EQ(SoundEvents("Theme"), row.themePlays);
    EXPECT_EQ(SoundEvents("S_ChangeScreen"), row.soundAfter == 1 ? 1 : 0) << "on leaving";
    // Drawn before the keys are read: the second pass still shows the old state.
    const std::vector<TextRun> third = TextsOfFrame(first_ + 2);
    for (const char* line : {"Press TAB to set keys", "Press ESC to return"})
      EXPECT_TRUE(HasText(third, line)) << line;
    // Counts whatever begins with "Press F", so a line that should not be there is caught as well.
    // In the last row both pointers are null and the count must be 0.
    int switchLines = 0;
    for (const TextRun& t : third)
      if (t.text.rfind("Press F", 0) == 0) ++switchLines;
    EXPECT_EQ(switchLines, (row.soundLine ? 1 : 0) + (row.musicLine ? 1 : 0));
    if (row.soundLine) {
      const TextRun* t = FindText(third, row.soundLine);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->x, 288);
      EXPECT_EQ(t->y, 440);
    }
    if (row.musicLine) {
      const TextRun* t = FindText(third, row.musicLine);
      ASSERT_TRUE(t);
      EXPECT_EQ(t->y, 480);
    }
    // Ends the theme that turning the music on may have started, so that the next row begins with
    // the state its own `themePlaying` asks for.
    Sound::Stop("all");
  }
}

TEST_F(SettingsTest, HoldingINFOShowsTheStartCountUntilTheScreenIsLeft) {
  GameStarts = 17;
  first_ = FrameCount() + 1;
  for (Int k : {KEY_I, KEY_N, KEY_F}) PressKeyAt(first_, k);
  // The O follows two frames after the other three, so the third pass sees three keys held and the
  // fourth is the first to see all four. They are let go at the end of that fourth pass.
  PressKeyAt(first_ + 2, KEY_O);
  for (Int k : {KEY_I, KEY_N, KEY_F, KEY_O}) ReleaseKeyAt(first_ + 3, k);
  RunScreen(6);
  // Gathers the calls of kind Text alone. The menu's lines, which the other tests find with
  // HasText, do not turn up among them, so an empty list means that the hidden line was not drawn.
  auto lines = [](long flip) {
    std::vector<String> out;
    for (const DrawCall& c : CallsOfFrame(flip))
      if (c.kind == DrawKind::Text) out.push_back(c.text);
    return out;
  };
  EXPECT_TRUE(lines(first_ + 2).empty()) << "three of the four keys show nothing";
  // The four keys are held during the fourth pass: the line shows in that very pass.
  const std::vector<String> want = {"Times game was started: 17"};
  EXPECT_EQ(lines(first_ + 3), want);
  EXPECT_EQ(lines(first_ + 6), want) << "and stays after the keys are let go";
  for (const DrawCall& c : CallsOfFrame(first_ + 3))
    if (c.kind == DrawKind::Text) {
      EXPECT_EQ(c.x, 50);
      EXPECT_EQ(c.y, 300);
    }
  EXPECT_EQ(ShowInfo, 0) << "leaving turns it off";
}

TEST_F(SettingsTest, TabOpensTheKeyListWithoutAskingAtOnce) {
  SetKeys({37, 39, 38, 40, 13, 32, 160, 162, 83});
  first_ = FrameCount() + 1;
  // The second pass sees this Tab and opens the list, and the third pass shows its prompt. The
  // same hit must not also count as the Tab that begins redefining the keys.
  TapKeyAt(first_, KEY_TAB);
  TapKeyAt(first_ + 3, KEY_ESCAPE);  // leaves the key list
  TapKeyAt(first_ + 6, KEY_ESCAPE);  // leaves the settings
  // Emptied first, so the message checked below can only come from leaving the key list during
  // this run.
  QuitMsg = "";
  Settings();
  EXPECT_EQ(QuitMsg, "Last action: Redefine keys was cancelled");
  EXPECT_EQ(Keys(), (std::vector<Int>{37, 39, 38, 40, 13, 32, 160, 162, 83}));
  EXPECT_TRUE(HasText(TextsOfFrame(first_ + 2), "Use TAB to redefine keys or ESC to exit this menu."));
  EXPECT_TRUE(HasText(TextsOfFrame(first_ + 6), "Press TAB to set keys"));
}

}  // namespace

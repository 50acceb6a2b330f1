// The save file: its bytes for a fixed state, the round trip of everything it holds,
// the text forms of its numbers, the results of loading damaged or foreign files,
// and the guards that keep a failed save or a rejected file from doing harm.
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "game/frame/mainloop.h"
#include "game/frame/paths.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/settings.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"
#include "tests/menus_support.h"

namespace {

using namespace menus_support;
namespace fs = std::filesystem;

// Copies the bit pattern, so comparisons tell -0.0 from 0.0 and catch a difference in the last
// digit. Going through memcpy avoids reading a Float through a pointer of another type, which the
// language does not allow.
std::uint32_t Bits(Float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// A linear search by name, so that tests name a variable and not its position. An unknown name
// fails the test but still returns 0, a valid index, so that the caller can go on without reading
// outside the table.
int ScalarIndex(const String& name) {
  for (int k = 0; k < kSavedScalarCount; ++k)
    if (name == kSavedScalars[k].name) return k;
  ADD_FAILURE() << "no saved scalar " << name;
  return 0;
}
// The file line (from 1) of a saved scalar.
int LineOf(const String& name) { return 3 + ScalarIndex(name); }

// These ten lists are the ones that Snapshot::Take describes and RandomState::Fill builds. A list
// added to the save has to be added in all three places, or the round trip would not notice its
// loss.
void ClearLists() {
  Items_list.Clear();
  ItemsCarried_list.Clear();
  Snow_list.Clear();
  Particles_list.Clear();
  Particles2_list.Clear();
  Enemies_list.Clear();
  Quassids_list.Clear();
  SpeechBubbles_list.Clear();
  Messages_list.Clear();
  SpeechLog_list.Clear();
}

// ---- A whole picture of what the save file holds, for comparisons ----

String Describe(const items& r) {
  // The Describe overloads turn one element into a line of text, so that whole lists compare as
  // strings and a mismatch prints readably. Fields left out here are not compared by any test that
  // uses Snapshot.
  std::ostringstream o;
  o << r.x << ' ' << r.y << ' ' << r.whichtype << ' ' << r.timerdelay << ' ' << r.bounce << ' '
    << r.screen << ' ' << r.DenyPickup << ' ' << r.Bouncing;
  return o.str();
}
String Describe(const ItemsCarried& r) {
  std::ostringstream o;
  o << r.whichtype << ' ' << r.slot << ' ' << r.DenyPickup;
  return o.str();
}
String Describe(const Snow& r) {
  std::ostringstream o;
  // Floats are written as their bits. Printed as decimals with the stream's default six digits,
  // two different values could look alike.
  o << Bits(r.x) << ' ' << Bits(r.y) << ' ' << Bits(r.xspeed) << ' ' << Bits(r.yspeed) << ' '
    << Bits(r.alpha) << ' ' << Bits(r.scalex) << ' ' << Bits(r.scaley) << ' ' << r.size;
  return o.str();
}
String Describe(const Particles& r) {
  std::ostringstream o;
  o << r.x << ' ' << r.y << ' ' << r.WhichType << ' ' << r.atx << ' ' << r.Screen << ' '
    << Bits(r.Scale);
  return o.str();
}
String Describe(const Particles2& r) {
  std::ostringstream o;
  o << Bits(r.x) << ' ' << Bits(r.y) << ' ' << Bits(r.xadd) << ' ' << Bits(r.yadd) << ' '
    << Bits(r.alpha) << ' ' << r.segment << ' ' << r.pause << ' ' << r.r << ' ' << r.g << ' '
    << r.b;
  return o.str();
}
String Describe(const Enemies& r) {
  std::ostringstream o;
  o << r.x << ' ' << r.y << ' ' << r.whichtype << ' ' << r.frame << ' ' << r.framedelay << ' '
    << r.screen << ' ' << r.dir << ' ' << r.counter;
  return o.str();
}
String Describe(const Quassids& r) {
  std::ostringstream o;
  // The cast makes the Byte print as a number; a stream would otherwise write it as a single raw
  // character.
  o << r.x << ' ' << r.xtarget << ' ' << r.mode << ' ' << r.frame << ' ' << r.framedelay << ' '
    << r.dir << ' ' << r.counter << ' ' << int(r.id);
  return o.str();
}
String Describe(const SpeechBubbles& r) {
  std::ostringstream o;
  // Brackets mark where each text begins and ends, so an empty text, a blank and text that slipped
  // into the neighbouring field look different.
  o << r.x << ' ' << r.y << ' ' << Bits(r.Alpha) << ' ' << r.Time << ' ' << r.Lines << " ["
    << r.txt1 << "] [" << r.txt2 << "] [" << r.txt3 << "] " << r.DelayBeforeDisplay << ' '
    << r.ID << ' ' << int(r.who);
  return o.str();
}
String Describe(const Messages& r) {
  std::ostringstream o;
  o << '[' << r.txt << "] " << r.ttype << ' ' << r.x;
  return o.str();
}
String Describe(const SpeechLog& r) {
  std::ostringstream o;
  o << '[' << r.txt << "] " << r.id;
  return o.str();
}

template <class R>
std::vector<String> DescribeList(TList<R>& list) {
  // The elements keep their list order, so a list that comes back with the right elements in the
  // wrong order is a mismatch too.
  std::vector<String> out;
  for (R* r : list) out.push_back(Describe(*r));
  return out;
}

// A copy by value of the globals a save carries, taken at one moment. It stays as it was while the
// globals are overwritten and loaded, and ExpectSame compares two of them.
struct Snapshot {
  std::vector<std::uint32_t> scalars;
  std::array<String, 8> worlds;
  String s, s1, s2;
  std::vector<std::vector<String>> lists;

  static Snapshot Take() {
    Snapshot p;
    for (int k = 0; k < kSavedScalarCount; ++k) {
      const SavedScalar& v = kSavedScalars[k];
      // The table holds untyped pointers, so the kind decides how many bytes are read and as what.
      // A wrong kind in the table would read beyond a Byte or cut an Int short.
      switch (v.kind) {
        case ScalarKind::Byte: p.scalars.push_back(*static_cast<Byte*>(v.ptr)); break;
        case ScalarKind::Int:
          p.scalars.push_back(std::uint32_t(*static_cast<Int*>(v.ptr)));
          break;
        case ScalarKind::Float: p.scalars.push_back(Bits(*static_cast<Float*>(v.ptr))); break;
      }
    }
    p.worlds = WorldsOpen;
    // The leading colons are needed: inside the struct a plain s would name the member of the same
    // name and not the game's global.
    p.s = ::s;
    p.s1 = ::s1;
    p.s2 = ::s2;
    // The order is that of the sections in the file. The round-trip test depends on it when it
    // looks for the last list that has elements.
    p.lists = {DescribeList(Items_list),     DescribeList(ItemsCarried_list),
               DescribeList(Snow_list),      DescribeList(Particles_list),
               DescribeList(Particles2_list), DescribeList(Enemies_list),
               DescribeList(Quassids_list),  DescribeList(SpeechBubbles_list),
               DescribeList(Messages_list),  DescribeList(SpeechLog_list)};
    return p;
  }
};

void ExpectSame(const Snapshot& want, const Snapshot& got, const String& what) {
  // These checks are not fatal, so a broken round trip names all the scalars that differ and not
  // just the first.
  for (int k = 0; k < kSavedScalarCount; ++k)
    EXPECT_EQ(want.scalars[std::size_t(k)], got.scalars[std::size_t(k)])
        << what << ": " << kSavedScalars[k].name;
  EXPECT_EQ(want.worlds, got.worlds) << what;
  EXPECT_EQ(want.s, got.s) << what;
  EXPECT_EQ(want.s1, got.s1) << what;
  EXPECT_EQ(want.s2, got.s2) << what;
  EXPECT_EQ(want.lists, got.lists) << what;
}

// ---- Random valid values ----

class RandomState {
 public:
  // A fixed seed gives the same state in each run, so a failure can be repeated from the seed
  // shown in its message.
  explicit RandomState(unsigned seed) : gen_(seed) {}

  // The generator yields 32 random bits, and reading them as a signed Int covers the whole range,
  // both ends and negative values included.
  Int AnyInt() { return Int(std::uint32_t(gen_())); }
  Int Between(Int lo, Int hi) { return std::uniform_int_distribution<Int>(lo, hi)(gen_); }
  Byte AnyByte() { return Byte(gen_() & 255); }
  Float AnyFloat() {
    // Four kinds of value with equal chances: sixteenths between -125 and 125, which are exact in
    // binary; ordinary fractions up to a million; the two zeros, which differ only in their sign
    // bit; and arbitrary bit patterns.
    switch (Between(0, 3)) {
      case 0: return Float(Between(-2000, 2000)) / 16.0f;
      case 1: return Float(std::uniform_real_distribution<double>(-1e6, 1e6)(gen_));
      case 2: return Between(0, 1) ? 0.0f : -0.0f;
      default:
        for (;;) {  // any finite value, the tiny and the huge ones included
          const std::uint32_t u = std::uint32_t(gen_());
          Float f;
          std::memcpy(&f, &u, sizeof f);
          // Infinities and NaNs are drawn again, since the loader turns them into 0 and they could
          // not come back. They are 1 in 256 of all patterns, so the loop ends quickly.
          if (std::isfinite(f)) return f;
        }
    }
  }
  // Texts of one line: no CR, LF or zero byte, which the line reader cannot bring back.
  String AnyText(int maxLen = 40) {
    static const String alphabet =
        String("ABCXYZabcxyz0123456789 ?!-,.:;'()<>/+@{}\"#%&*=") + "\x01\x02\x05\x08\t" +
        "\x7f\x80\xe9\xff";
    String t;
    // Length 0 is possible on purpose. The writer puts a blank in an empty s, which is why the
    // round-trip test takes its snapshot after saving.
    const Int n = Between(0, maxLen);
    for (Int i = 0; i < n; ++i) t += alphabet[std::size_t(Between(0, Int(alphabet.size()) - 1))];
    return t;
  }

  // Fills everything Snapshot compares with values a file can bring back unchanged. Running it
  // with another seed also serves to spoil the state before a load.
  void Fill() {
    for (int k = 0; k < kSavedScalarCount; ++k) {
      const SavedScalar& v = kSavedScalars[k];
      switch (v.kind) {
        case ScalarKind::Byte: *static_cast<Byte*>(v.ptr) = AnyByte(); break;
        case ScalarKind::Int: *static_cast<Int*>(v.ptr) = AnyInt(); break;
        case ScalarKind::Float: *static_cast<Float*>(v.ptr) = AnyFloat(); break;
      }
    }
    // The file carries the first five worlds only. Entries 5 to 7 are left alone, so they are
    // equal before and after and do not upset the comparison.
    for (int w = 0; w < 5; ++w) WorldsOpen[std::size_t(w)] = Between(0, 1) ? "1" : "0";
    s = AnyText();
    s1 = AnyText();
    s2 = AnyText();
    ClearLists();
    Repeat([&] {
      items* r = Items_list.NewLast();
      // The comma operator works strictly from left to right, so the draws happen in a fixed order
      // and a seed means the same state wherever it runs with the same library.
      r->x = AnyInt(), r->y = AnyInt(), r->whichtype = AnyInt(), r->timerdelay = AnyInt();
      r->bounce = AnyInt(), r->screen = AnyInt(), r->DenyPickup = AnyInt(), r->Bouncing = AnyInt();
    });
    Repeat([&] {
      ItemsCarried* r = ItemsCarried_list.NewLast();
      r->whichtype = AnyInt(), r->slot = AnyInt(), r->DenyPickup = AnyInt();
    });
    Repeat([&] {
      Snow* r = Snow_list.NewLast();
      r->x = AnyFloat(), r->y = AnyFloat(), r->xspeed = AnyFloat(), r->yspeed = AnyFloat();
      r->alpha = AnyFloat(), r->scalex = AnyFloat(), r->scaley = AnyFloat(), r->size = AnyInt();
    });
    Repeat([&] {
      Particles* r = Particles_list.NewLast();
      r->x = AnyInt(), r->y = AnyInt(), r->WhichType = AnyInt(), r->atx = AnyInt();
      r->Screen = AnyInt(), r->Scale = AnyFloat();
    });
    Repeat([&] {
      Particles2* r = Particles2_list.NewLast();
      r->x = AnyFloat(), r->y = AnyFloat(), r->xadd = AnyFloat(), r->yadd = AnyFloat();
      r->alpha = AnyFloat(), r->segment = AnyInt(), r->pause = AnyInt(), r->r = AnyInt();
      r->g = AnyInt(), r->b = AnyInt();
    });
    Repeat([&] {
      Enemies* r = Enemies_list.NewLast();
      r->x = AnyInt(), r->y = AnyInt(), r->whichtype = AnyInt(), r->frame = AnyInt();
      r->framedelay = AnyInt(), r->screen = AnyInt(), r->dir = AnyInt(), r->counter = AnyInt();
    });
    Repeat([&] {
      Quassids* r = Quassids_list.NewLast();
      r->x = AnyInt(), r->xtarget = AnyInt(), r->mode = AnyInt(), r->frame = AnyInt();
      r->framedelay = AnyInt(), r->dir = AnyInt(), r->counter = AnyInt(), r->id = AnyByte();
    });
    Repeat([&] {
      SpeechBubbles* r = SpeechBubbles_list.NewLast();
      r->x = AnyInt(), r->y = AnyInt(), r->Alpha = AnyFloat(), r->Lines = AnyInt();
      // A Time below 1 or a negative delay would make the loader drop the bubble, and the lists
      // would then differ in length.
      r->Time = Between(1, 2147483647);  // a valid bubble runs out some day
      r->DelayBeforeDisplay = Between(0, 2147483647);
      r->txt1 = AnyText(), r->txt2 = AnyText(), r->txt3 = AnyText();
      r->ID = AnyInt(), r->who = AnyByte();
    });
    Repeat([&] {
      Messages* r = Messages_list.NewLast();
      r->txt = AnyText(), r->ttype = AnyInt(), r->x = AnyInt();
    });
    Repeat([&] {
      SpeechLog* r = SpeechLog_list.NewLast();
      r->txt = AnyText(200), r->id = AnyInt();
    });
  }

 private:
  // One call in four adds nothing; the others add one to six elements.
  template <class Fn>
  void Repeat(Fn fn) {
    // Some lists stay empty, so that empty sections come between full ones.
    const Int n = Between(0, 3) == 0 ? 0 : Between(1, 6);
    for (Int i = 0; i < n; ++i) fn();
  }
  std::mt19937 gen_;
};

// ---- The fixed state of the golden file ----

void FillFixedState() {
  // These nine values go into the first nine float scalars and cover the forms of number text:
  // plain fractions, large and tiny values, exponents and both zeros. The golden file was made
  // from the state built here, so any change to it changes the expected bytes.
  const Float specials[] = {1.0f, 0.3f, -300.0f, 123456789.0f, 1e9f, 0.0f, -0.02f, 1e-5f, -0.0f};
  int floats = 0;
  for (int k = 0; k < kSavedScalarCount; ++k) {
    const SavedScalar& v = kSavedScalars[k];
    switch (v.kind) {
      // Spreads the values over the whole Byte range: index 0 would give 11 and index 10 gives 381
      // - 256 = 125.
      case ScalarKind::Byte: *static_cast<Byte*>(v.ptr) = Byte((k * 37 + 11) % 256); break;
      case ScalarKind::Int: {
        // Gives values of both signs between -50025 and 50025. For index 2: 15838 - 10005 = 5833,
        // times 3 is 17499.
        Int value = ((k * 7919) % 20011 - 10005) * (k % 5 + 1);
        // Indexes 3, 100, 197 and so on get the smallest Int, and the one after each the largest,
        // wherever that scalar is an Int. The subtraction is there because 2147483648 does not fit
        // an int literal.
        if (k % 97 == 3) value = -2147483647 - 1;
        if (k % 97 == 4) value = 2147483647;
        *static_cast<Int*>(v.ptr) = value;
        break;
      }
      case ScalarKind::Float:
        *static_cast<Float*>(v.ptr) =
            floats < 9 ? specials[floats] : Float(double(floats - 13) * 0.37);
        // Counts the floats alone. From the tenth on the value follows a formula: with a count of
        // 9 it is (9 - 13) x 0.37 = -1.48.
        ++floats;
        break;
    }
  }
  WorldsOpen = {"1", "1", "0", "1", "0", "1", "1", "1"};  // 5 to 7 are not saved
  s = "";
  s1 = "Hello, world";
  // Control characters and a tab inside the text show that the writer passes bytes through as they
  // are.
  s2 = "\x01\x02 tab\there 9";
  ClearLists();
  *Items_list.NewLast() = {330, 510, 14, 0, 45, 7, 0, 1};
  *Items_list.NewLast() = {-5, 526, 26, 3, 250, 93, 1, 0};
  *ItemsCarried_list.NewLast() = {1, 0, 0};
  *Snow_list.NewLast() = {16.5f, 499.75f, 1.5f, 3.999999f, 1.0f, 0.0f, 0.0f, 3};
  *Particles2_list.NewLast() = {512.0f, 260.25f, -1.0f, -4.0f, 0.5f, 7, 40, 255, 128, 0};
  *Quassids_list.NewLast() = {135, 135, 0, 2, 15, 0, 200, 2};
  *Quassids_list.NewLast() = {300, 310, 1, 0, 1, 1, 60, 1};
  // This local pointer hides the game's global b, which is one of the saved scalars and has
  // already been filled by the loop above.
  SpeechBubbles* b = SpeechBubbles_list.NewLast();
  b->x = 18, b->y = 2, b->Time = 240, b->Lines = 3, b->DelayBeforeDisplay = 1, b->ID = 0;
  b->who = 6, b->Alpha = 1.0f, b->txt1 = " ", b->txt2 = "Continuing from saved game!";
  b->txt3 = " ";
  b = SpeechBubbles_list.NewLast();
  b->x = 22, b->y = 6, b->Time = 17, b->Lines = 1, b->DelayBeforeDisplay = 0, b->ID = 0;
  b->who = 0, b->Alpha = 1.0f, b->txt1 = "Pelka?";
  *Messages_list.NewLast() = {"Use S to show dialogue-log.", 0, 0};
  *Messages_list.NewLast() = {"The Cricket Ball is selected.", 0, 0};
  *SpeechLog_list.NewLast() = {" ", 57};
  *SpeechLog_list.NewLast() = {"Continuing from saved game!", 57};
  *SpeechLog_list.NewLast() = {"Now what?", 3};
}

// ---- The fixture ----

class SaveFileTest : public HeadlessTest {
 protected:
  // HomeFolder points into the sandbox before any save can happen, so the tests never write to the
  // real home folder. Sound is on so that both the playing and the silence of the save sound can
  // be tested.
  void SetUp() override {
    HeadlessTest::SetUp();
    HomeFolder = SandboxHome();
    FillNameTablesAndSequences();
    UseSounds({"saved", "S_ChangeScreen", "S_Bubble"});
    SoundON = 1;
    MusicONOFF = 1;
    SetAndResetNeededVars();
    QuitMsg = "";
    ResultOfLoad = 0;
  }
  void TearDown() override {
    // The write limit outlives a test. It is lifted here as well, so that a test which stopped
    // half way does not make the next one's files fail.
    SetWriteFailureAfter(-1);
    HeadlessTest::TearDown();
  }

  String SavePath() const { return DocumentsPath(kSaveGameFile); }
  // The vector counts from 0, so file line n stands at index n - 1.
  std::vector<String> SavedLines() const { return SplitCrLf(ReadWholeFile(SavePath())); }
  void WriteSave(const std::vector<String>& lines) const {
    WriteWholeFile(SavePath(), JoinCrLf(lines));
  }
  // The sum of the Byte and Int lines 3 to 412, as a loader makes it.
  static Int SumOf(const std::vector<String>& lines) {
    Int sum = 0;
    for (int k = 0; k < kSavedScalarCount; ++k)
      if (kSavedScalars[k].kind != ScalarKind::Float)
        sum = WrapAdd(sum, StringToInt(lines[std::size_t(2 + k)]));
    return sum;
  }
  static void FixChecksum(std::vector<String>& lines) { lines.back() = IntToString(SumOf(lines)); }

  // A save of a fresh game with a few marks of its own.
  void SaveMarkedGame() {
    // The reset comes first because it would wipe the marks. The marked values are unlike those of
    // a fresh start (room 5, Health 0, passkey 0), so a test can tell a loaded game from a new
    // one.
    SetAndResetNeededVars();
    IntroSettingsOnly();
    Screen = 28;
    Health = 3;
    Xpos = 123.5f;
    Room12Passkey = -77;
    ContinueSave();
    ASSERT_EQ(QuitMsg, "Last action: Game was saved.");
  }
};

TEST_F(SaveFileTest, TheScalarTableHasTheLinesOfTheFile) {
  // A few anchors of the line table: the first and last scalar lines, and the two
  // switches that the settings share.
  ASSERT_EQ(kSavedScalarCount, 410);
  EXPECT_EQ(LineOf("Cinematic"), 3);
  EXPECT_EQ(LineOf("Ask4Intro"), 6);
  EXPECT_EQ(LineOf("MusicONOFF"), 7);
  EXPECT_EQ(LineOf("TobbleXposFloat"), 17);
  EXPECT_EQ(LineOf("a"), 322);
  EXPECT_EQ(LineOf("Xpos"), 342);
  EXPECT_EQ(LineOf("SpeechBubbleMsg"), 412);
  // The kinds decide which lines enter the checksum and how each is written. The three counts must
  // add up to 410: 207 + 176 + 27.
  int bytes = 0, ints = 0, floats = 0;
  for (int k = 0; k < kSavedScalarCount; ++k) {
    switch (kSavedScalars[k].kind) {
      case ScalarKind::Byte: ++bytes; break;
      case ScalarKind::Int: ++ints; break;
      case ScalarKind::Float: ++floats; break;
    }
  }
  EXPECT_EQ(bytes, 207);
  EXPECT_EQ(ints, 176);
  EXPECT_EQ(floats, 27);
}

TEST_F(SaveFileTest, AFixedStateGivesTheGoldenFileByteForByte) {
  FillFixedState();
  ContinueSave();
  EXPECT_EQ(QuitMsg, "Last action: Game was saved.");
  // The golden file lives in the source tree, so the test needs this variable set by whatever
  // starts it and fails without it.
  const char* source = std::getenv("QUORVANE_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const String golden = ReadWholeFile(String(source) + "/tests/data/savefile_golden.sav");
  ASSERT_FALSE(golden.empty());
  const String written = ReadWholeFile(SavePath());
  EXPECT_EQ(written.size(), golden.size());
  const std::vector<String> want = SplitCrLf(golden), got = SplitCrLf(written);
  // Empty lists give 2 + 410 + 5 worlds + 3 texts + 10 counts + 2 closing lines = 432. The
  // elements add 16 for items, 3 carried, 8 snow, 10 particles, 16 quassids, 22 bubbles, 6
  // messages and 6 log lines, which is 87, so 519.
  ASSERT_EQ(got.size(), 519u);  // 432 for empty lists, plus the element lines
  // Bounded by both sizes, so a golden file of another length still shows which lines differ.
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i)
    EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(written.substr(written.size() - 2), "\r\n") << "the last line ends in CR LF too";
  EXPECT_EQ(s, " ") << "an empty s is saved as a blank, and keeps it";
  // The checksum is the wrapping sum of the Byte and Int scalar lines alone.
  EXPECT_EQ(got.back(), IntToString(SumOf(got)));
  // The identifier is stored doubled in the last line but one, and the checksum follows it as the
  // last.
  EXPECT_EQ(got[got.size() - 2], IntToString(2 * kSaveFileIdentifier));
}

TEST_F(SaveFileTest, NumbersTakeTheirTextForms) {
  struct FloatRow {
    Float value;
    const char* text;
  };
  // The texts carry nine significant digits, which is enough for a 32-bit float to come back
  // exactly. So 0.3 appears as 0.300000012, and 123456789, which a float cannot hold, as the
  // nearest value 123456792.
  const FloatRow floats[] = {
      {1.0f, "1.00000000"},        {0.3f, "0.300000012"},       {-300.0f, "-300.000000"},
      {123456789.0f, "123456792."}, {1e9f, "1.00000000e+09"},   {0.0f, "0.00000000"},
      {-0.02f, "-0.0199999996"},   {1e-5f, "9.99999975e-06"},  {-0.0f, "-0.00000000"},
  };
  for (const FloatRow& row : floats) {
    Xpos = row.value;
    Health = -5;
    Screen = -2147483647 - 1;
    Ask4Intro = 255;
    ContinueSave();
    const std::vector<String> lines = SavedLines();
    EXPECT_EQ(lines[std::size_t(LineOf("Xpos") - 1)], row.text);
    EXPECT_EQ(lines[std::size_t(LineOf("Health") - 1)], "-5");
    EXPECT_EQ(lines[std::size_t(LineOf("Screen") - 1)], "-2147483648");
    EXPECT_EQ(lines[std::size_t(LineOf("Ask4Intro") - 1)], "255");
    // Every float comes back to the same bits.
    Xpos = 42.0f;
    // Xpos has been overwritten with 42, so finding the row's value again proves that the load
    // brought it and that it was not simply left over.
    ContinueLoad();
    EXPECT_EQ(ResultOfLoad, 0) << row.text;
    // Compared by bits because 0.0 and -0.0 are equal as numbers, and the lost sign would go
    // unseen.
    EXPECT_EQ(Bits(Xpos), Bits(row.value)) << row.text;
  }
}

TEST_F(SaveFileTest, TheLineReadersConvertLikeTheFormatSays) {
  struct IntRow {
    const char* line;
    Int value;
  };
  // Blanks in front are skipped, and reading stops at the first character that does not fit, so
  // 12abc is 12 and a sign followed by a blank is 0. A dollar sign starts hexadecimal and a
  // percent sign binary. Values too large wrap at 32 bits: 4294967296 gives 0 and 2147483648 the
  // smallest Int.
  const IntRow ints[] = {
      {"  -5", -5},      {"+7", 7},           {"12abc", 12},  {"", 0},
      {"abc", 0},        {"$1F", 31},         {"%101", 5},    {"4294967296", 0},
      {"-2147483648", -2147483647 - 1},       {"2147483648", -2147483647 - 1},
      {"\t 42 ", 42},    {"- 3", 0},
  };
  struct FloatRow {
    const char* line;
    Float value;
  };
  // Texts that are not finite numbers, or too large for a float, become 0 and not infinity; what
  // follows a valid number is ignored.
  const FloatRow floats[] = {
      {"0.300000012", 0.3f}, {"-1e-5", -1e-5f}, {"  2.5x", 2.5f}, {"", 0.0f}, {"nan", 0.0f},
      {"inf", 0.0f},        {"1e39", 0.0f},    {"-1e39", 0.0f},  {"12", 12.0f},
  };
  // The readers take one line after another from the stream, so the calls below must follow this
  // order exactly: twelve integers, the two Byte lines, nine floats.
  String file;
  for (const IntRow& r : ints) file += String(r.line) + "\r\n";
  file += "256\r\n255\r\n";
  for (const FloatRow& r : floats) file += String(r.line) + "\r\n";
  const String path = SandboxHome() + "/lines.txt";
  WriteWholeFile(path, file);
  // The readers work on the global stream fileintxt, not on a parameter, so the test has to open
  // it under that name and close it at the end.
  fileintxt = ReadFile(path);
  ASSERT_TRUE(fileintxt);

  CountChecksum = 0;
  Checksum = 0;
  for (const IntRow& r : ints) {
    EXPECT_EQ(GetStringAndConvertToInt(), r.value) << "\"" << r.line << "\"";
    EXPECT_EQ(ReadAString, r.line);
  }
  EXPECT_EQ(Checksum, 0) << "nothing is summed outside the scalar section";
  CountChecksum = 1;
  // 256 is 1 followed by eight zero bits, so the Byte is 0 while Checksum goes up by 256. The next
  // line adds 255, giving 511.
  EXPECT_EQ(GetStringAndConvertToByte(), 0) << "a Byte keeps the low 8 bits";
  EXPECT_EQ(Checksum, 256) << "but the whole value is summed";
  EXPECT_EQ(GetStringAndConvertToByte(), 255);
  EXPECT_EQ(Checksum, 511);
  for (const FloatRow& r : floats) {
    EXPECT_EQ(Bits(GetStringAndConvertToFloat()), Bits(r.value)) << "\"" << r.line << "\"";
  }
  EXPECT_EQ(Checksum, 511) << "floats are never summed";
  // Reading beyond the end is not an error, so a shortened file shows up as zeros and a wrong
  // checksum and not as a failed read.
  EXPECT_EQ(GetStringAndConvertToInt(), 0) << "past the end every line is empty";
  CountChecksum = 0;
  CloseStream(fileintxt);
}

TEST_F(SaveFileTest, EverythingTheFileHoldsComesBackOverTwentySeeds) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    RandomState random(seed);
    random.Fill();
    ContinueSave();
    ASSERT_EQ(QuitMsg, "Last action: Game was saved.") << seed;
    // The blanks the writer put into empty scratch texts are part of what comes back.
    Snapshot want = Snapshot::Take();
    // The list loop counts in `a`: one more than the count of the last section with
    // elements, or the saved value when every list is empty.
    for (const auto& list : want.lists)
      if (!list.empty())
        want.scalars[std::size_t(ScalarIndex("a"))] = std::uint32_t(list.size() + 1);

    // The state is overwritten with other random values before the load. A variable the loader
    // forgot would keep one of these and be named by ExpectSame.
    RandomState other(seed + 1000);
    other.Fill();
    ContinueLoad();
    ASSERT_EQ(ResultOfLoad, 0) << seed;
    ExpectSame(want, Snapshot::Take(), "seed " + IntToString(Int(seed)));
  }
}

TEST_F(SaveFileTest, ACheckSumThatWrapsIsWrittenAsTheNegativeSum) {
  // With all other summed scalars at 0, the checksum consists of the two Ints set below.
  for (int k = 0; k < kSavedScalarCount; ++k) {
    const SavedScalar& v = kSavedScalars[k];
    if (v.kind == ScalarKind::Byte) *static_cast<Byte*>(v.ptr) = 0;
    if (v.kind == ScalarKind::Int) *static_cast<Int*>(v.ptr) = 0;
  }
  Health = 2147483647;
  Screen = 2147483647;
  ContinueSave();
  // 2147483647 twice is 4294967294, which is -2 in 32 bits. Writer and loader have to wrap in the
  // same way, or a valid file would be refused.
  EXPECT_EQ(SavedLines().back(), "-2");
  ContinueLoad();
  EXPECT_EQ(ResultOfLoad, 0);
}

// ---- Load results ----

struct LoadCase {
  const char* name;
  // A plain function pointer is enough, because the lambdas in the table capture nothing.
  void (*damage)(std::vector<String>& lines);  // nullptr: no file at all
  Int result;
};

TEST_F(SaveFileTest, LoadResultsTheirMessagesAndTheFreshStart) {
  // Both tables are indexed by ResultOfLoad: 0 loaded, 1 wrong identifier, 2 wrong version, 3
  // wrong checksum, 4 no file. For 0 the second one holds the text set before the load, because a
  // load that works leaves QuitMsg alone.
  static const char* const kBubble[] = {"Continuing from saved game!", "Savegame ID incorrect!",
                                        "Saveformat version too old!", "Savegame checksum failed!",
                                        "Savefile not found!"};
  static const char* const kQuitMsg[] = {"before", "Error loading game!",
                                         "Saveformat version too old!", "Wrong savegame checksum!",
                                         "Game can't be loaded!"};
  // The order of the results shows here. A wrong checksum outranks a wrong version, and that
  // outranks the identifier. An empty file has a sum of 0 and an empty checksum line that also
  // reads as 0, so it passes the first check and fails on the version. Without its last line the
  // sum meets a 0 and fails.
  const LoadCase cases[] = {
      {"intact", [](std::vector<String>&) {}, 0},
      {"missing file", nullptr, 4},
      {"wrong identifier",
       [](std::vector<String>& l) { l[l.size() - 2] = IntToString(2 * kSaveFileIdentifier + 2); },
       1},
      {"doubled identifier plus one",
       [](std::vector<String>& l) { l[l.size() - 2] = IntToString(2 * kSaveFileIdentifier + 1); },
       0},
      {"line 2 is not checked", [](std::vector<String>& l) { l[1] = "17"; }, 0},
      {"version 2", [](std::vector<String>& l) { l[0] = "2"; }, 2},
      {"version 2 and a changed byte",
       [](std::vector<String>& l) {
         // Health was saved as 3, so 4 makes the sum one too large. The version is wrong as well,
         // but the checksum result is the one reported.
         l[0] = "2";
         l[std::size_t(LineOf("Health") - 1)] = "4";
       },
       3},
      {"version 257", [](std::vector<String>& l) { l[0] = "257"; }, 0},
      {"empty file", [](std::vector<String>& l) { l.clear(); }, 2},
      {"last line missing", [](std::vector<String>& l) { l.pop_back(); }, 3},
      {"a Byte line of 256",
       [](std::vector<String>& l) { l[std::size_t(LineOf("CinematicDelay") - 1)] = "256"; }, 3},
      {"a Byte line of 256 with its sum",
       [](std::vector<String>& l) {
         // The line loads as 0 in a Byte, yet the whole 256 is summed. Once the checksum is raised
         // by the same amount, the file is accepted.
         l[std::size_t(LineOf("CinematicDelay") - 1)] = "256";
         l.back() = IntToString(WrapAdd(StringToInt(l.back()), 256));
       },
       0},
      {"a changed float", [](std::vector<String>& l) { l[std::size_t(LineOf("Xpos") - 1)] = "7.5"; },
       0},
      {"four items carried",
       [](std::vector<String>& l) {
         // The inventory section follows the ten start items.
         const std::size_t count = 420 + 1 + 10 * 8;
         // Index 420 is the count of the items. Ten items of eight lines follow it, so the count
         // of the inventory stands at 420 + 1 + 80 = 501.
         ASSERT_EQ(l[count], "1");
         l[count] = "4";
         // Nine lines are three entries of three fields, put in front of the one already there.
         // List lines are not part of the sum, so the checksum still fits.
         l.insert(l.begin() + std::ptrdiff_t(count) + 1, {"9", "0", "0", "16", "0", "0", "7", "0", "1"});
       },
       0},
  };
  SaveMarkedGame();
  const std::vector<String> good = SavedLines();
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Deleted for each case, so that the one without damage function really finds no file.
    DeleteFile(SavePath());
    if (c.damage) {
      std::vector<String> lines = good;
      c.damage(lines);
      WriteSave(lines);
    }
    SetAndResetNeededVars();
    QuitMsg = "before";
    // Starts as the opposite of the expected value, so the check shows that the load itself set
    // it.
    CanWeLoad = c.damage ? 0 : 1;
    ContinueLoad();
    EXPECT_EQ(ResultOfLoad, c.result);
    EXPECT_EQ(QuitMsg, kQuitMsg[c.result]);
    EXPECT_EQ(CanWeLoad, c.damage ? 1 : 0);
    if (c.result == 0) {
      EXPECT_EQ(Screen, 28);
      EXPECT_EQ(Health, 3);
      EXPECT_EQ(Room12Passkey, -77);
    }
    // This is the second half of a load: it turns ResultOfLoad into the bubble and, for anything
    // but 0, starts a fresh game.
    CheckResultOfLoad();
    ASSERT_FALSE(SpeechBubbles_list.IsEmpty());
    // The result bubble is the last of the loaded game's, or the first of a fresh start.
    const SpeechBubbles* bubble = c.result == 0 ? SpeechBubbles_list.Last() : SpeechBubbles_list.First();
    EXPECT_EQ(bubble->x, 18);
    EXPECT_EQ(bubble->y, 2);
    EXPECT_EQ(bubble->Lines, 3);
    EXPECT_EQ(bubble->txt1, " ");
    EXPECT_EQ(bubble->txt2, kBubble[c.result]);
    EXPECT_EQ(bubble->txt3, " ");
    EXPECT_EQ(bubble->DelayBeforeDisplay, 1);
    EXPECT_EQ(bubble->who, 6);
    EXPECT_EQ(bubble->Time, 240);
    if (c.result != 0) {
      // The fresh start in the ship: the result first, then the three remarks.
      EXPECT_EQ(Screen, 5);
      EXPECT_EQ(CurrentWorld, 1);
      EXPECT_EQ(Health, 0);
      EXPECT_EQ(Room12Passkey, 0);
      // The result bubble and the three remarks of the start. At counts from 0, so the first
      // remark is at 1.
      EXPECT_EQ(SpeechBubbles_list.Count(), 4);
      EXPECT_EQ(SpeechBubbles_list.At(1)->txt1, "Pelka?");
      EXPECT_EQ(ItemsCarried_list.Count(), 1);
    }
  }
  // The four entries of the inventory came back, beyond what the game itself allows.
  std::vector<String> lines = good;
  // Picked by position: this is the last of the fourteen rows, so a row added above it shifts the
  // index.
  cases[13].damage(lines);
  WriteSave(lines);
  ContinueLoad();
  EXPECT_EQ(ItemsCarried_list.Count(), 4);
}

TEST_F(SaveFileTest, APauseMenuLoadKeepsWhatTheFileDoesNotCarry) {
  SaveMarkedGame();
  // Values outside the file, as the running game has them.
  LibraryTuneOnlyOnce = 0;
  // Chosen to differ from what a reset gives, 1 for the tune and 0 here, so the values show
  // whether a reset took place.
  EnemyRowFrames[2] = 7;
  DisableMusicDuringIntro = 1;
  Hours = 12;
  SoundON = 0;
  leftkey = 65;
  Screen = 40;
  // The key is planned for the next frame beforehand, because PauseMenu runs its own loop and does
  // not return until it is answered.
  TapKeyAt(FrameCount() + 1, KEY_L);
  PauseMenu();
  EXPECT_EQ(ResultOfLoad, 0);
  EXPECT_EQ(Screen, 28) << "the file's own values are back";
  EXPECT_EQ(LibraryTuneOnlyOnce, 0);
  EXPECT_EQ(EnemyRowFrames[2], 7);
  EXPECT_EQ(DisableMusicDuringIntro, 1);
  EXPECT_EQ(Hours, 12);
  EXPECT_EQ(SoundON, 0);
  EXPECT_EQ(leftkey, 65);
  EXPECT_EQ(SpeechBubbles_list.Last()->txt2, "Continuing from saved game!");

  // Continuing from the main menu starts from the reset instead.
  LibraryTuneOnlyOnce = 0;
  EnemyRowFrames[2] = 7;
  LoadSavedGame = 1;
  // MainGame goes on playing once it has loaded, so the harness is told to stop it one frame
  // later, and RunUntilStopped gives control back to the test.
  StopAt(FrameCount() + 1);
  RunUntilStopped([] { MainGame(); });
  LoadSavedGame = 0;
  EXPECT_EQ(ResultOfLoad, 0);
  EXPECT_EQ(Screen, 28);
  EXPECT_EQ(LibraryTuneOnlyOnce, 1);
  EXPECT_EQ(EnemyRowFrames[2], 0);
}

// ---- Saving that fails ----

TEST_F(SaveFileTest, AFailedSaveLeavesTheOldFileAndSaysSo) {
  SaveMarkedGame();
  // The file's bytes before any failing save, which have to be found unchanged after each row.
  const String before = ReadWholeFile(SavePath());
  struct Row {
    const char* name;
    long long failAfter;  // bytes written before the disk is full; -1 never
    bool removeDocuments;
  };
  const Row rows[] = {
      {"the disk fills at once", 0, false},
      {"the disk fills half way", 2000, false},
      {"the disk fills at the last byte", static_cast<long long>(before.size()) - 1, false},
      {"no Documents folder", -1, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 64 has two digits like the 28 it replaces, so that line keeps its length.
    Screen = 64;  // a change that must not reach the file
    ClearSoundTrace();
    // The folder is renamed and not deleted, so the old save survives and can be compared once the
    // name is put back.
    if (row.removeDocuments) fs::rename(SandboxHome() + "/Documents", SandboxHome() + "/Elsewhere");
    SetWriteFailureAfter(row.failAfter);
    // A key waits in the queue, so that the check below can show that a failed save flushes it as
    // well.
    KeyPressEvent(KEY_Y);
    ContinueSave();
    SetWriteFailureAfter(-1);
    EXPECT_EQ(QuitMsg, "Last action: Game could not be saved!");
    EXPECT_EQ(SoundEvents("saved"), 0);
    EXPECT_EQ(KeyHit(KEY_Y), 0) << "the keys are flushed either way";
    if (row.removeDocuments) {
      // Checked before the folder gets its name back: the save must not create a missing Documents
      // folder on its own.
      EXPECT_FALSE(fs::exists(SandboxHome() + "/Documents"));
      fs::rename(SandboxHome() + "/Elsewhere", SandboxHome() + "/Documents");
    }
    EXPECT_EQ(ReadWholeFile(SavePath()), before);
    int files = 0;
    // Counts the entries whatever their names are, so the test does not need to know what a
    // temporary file would be called.
    for (const auto& entry : fs::directory_iterator(SandboxHome() + "/Documents")) {
      (void)entry;
      ++files;
    }
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
  }
  // A save that works plays its sound; without sound it stays quiet.
  ClearSoundTrace();
  ContinueSave();
  EXPECT_EQ(QuitMsg, "Last action: Game was saved.");
  EXPECT_EQ(SoundEvents("saved"), 1);
  SoundON = 0;
  ContinueSave();
  EXPECT_EQ(SoundEvents("saved"), 1);
  // Without a usable home folder nothing is written anywhere.
  HomeFolder = "";
  ContinueSave();
  EXPECT_EQ(QuitMsg, "Last action: Game could not be saved!");
}

// ---- Damaged files the reader must not trust ----

TEST_F(SaveFileTest, HugeCountsAndOversizedFilesFailQuickly) {
  SaveMarkedGame();
  const std::vector<String> good = SavedLines();
  // Index 420 is what precedes the lists: 2 + 410 + 5 + 3 lines.
  const std::size_t itemsCount = 420;  // the count line of the first list (line 421)
  ASSERT_EQ(good[itemsCount], "10");
  struct Row {
    const char* name;
    std::vector<String> lines;
  };
  std::vector<Row> rows;
  {
    // The file ends right after the count, so there is nothing behind the elements it promises.
    std::vector<String> l(good.begin(), good.begin() + std::ptrdiff_t(itemsCount) + 1);
    l.back() = "2000000000";
    rows.push_back({"two billion items in a short file", l});
    l.back() = "99999";
    rows.push_back({"a count below the bound in a short file", l});
  }
  {
    std::vector<String> l = good;
    // Here all the other lines are intact, so it is the count itself that makes the load fail.
    l[itemsCount] = "100001";
    rows.push_back({"a count above the bound", l});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteSave(row.lines);
    SetAndResetNeededVars();
    // A steady clock, because a change of the system time must not affect the measured span.
    const auto start = std::chrono::steady_clock::now();
    ContinueLoad();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    EXPECT_NE(ResultOfLoad, 0);
    EXPECT_LE(Items_list.Count(), 10);
  }

  // A count of 0 or below reads no element lines and adds nothing.
  {
    std::vector<String> l = good;
    const std::size_t carried = itemsCount + 1 + 10 * 8;
    ASSERT_EQ(l[carried], "1");
    l[carried] = "-5";
    // The entry's three lines go too. A count below 1 reads none of them, so leaving them in would
    // shift all the sections that follow.
    l.erase(l.begin() + std::ptrdiff_t(carried) + 1, l.begin() + std::ptrdiff_t(carried) + 4);
    WriteSave(l);
    ContinueLoad();
    EXPECT_EQ(ResultOfLoad, 0);
    EXPECT_EQ(ItemsCarried_list.Count(), 0);
    EXPECT_EQ(Items_list.Count(), 10);
  }

  // Lines after the checksum are not read; but a file far larger than any save is
  // refused, and so is a line longer than the reader takes.
  WriteWholeFile(SavePath(), JoinCrLf(good) + "extra\r\n");
  ContinueLoad();
  EXPECT_EQ(ResultOfLoad, 0);
  // The good save in front would load by itself, and the added line ends make the file larger than
  // the limit, so it is the size that gets it refused.
  WriteWholeFile(SavePath(), JoinCrLf(good) + String(std::size_t(kMaxSaveFileBytes), '\n'));
  // A marker value: a file refused for its size must not have changed any of the game's variables.
  Screen = 99;
  ContinueLoad();
  EXPECT_EQ(ResultOfLoad, 1);
  EXPECT_EQ(QuitMsg, "Error loading game!");
  EXPECT_EQ(Screen, 99);

  // Both sides of the limit: a line of exactly kMaxSaveLineBytes is taken, and one byte more
  // refuses the file.
  for (std::size_t length : {kMaxSaveLineBytes, kMaxSaveLineBytes + 1}) {
    std::vector<String> l = good;
    l[418] = String(length, 'x');  // s1: texts are covered by no check
    WriteSave(l);
    ContinueLoad();
    EXPECT_EQ(ResultOfLoad, length > kMaxSaveLineBytes ? 1 : 0) << length;
  }
}

TEST_F(SaveFileTest, FloatsThatAreNotFiniteAndEndlessBubblesAreNotTakenIn) {
  SaveMarkedGame();
  // 1e39 is too large for a float but fits a double, while 1e400 is too large for both. Floats are
  // not summed, so the file still loads, with 0 in their place.
  for (const char* text : {"nan", "inf", "-inf", "1e39", "-1e39", "1e400"}) {
    std::vector<String> lines = SavedLines();
    lines[std::size_t(LineOf("Xpos") - 1)] = text;
    lines[std::size_t(LineOf("NewFade") - 1)] = text;
    WriteSave(lines);
    ContinueLoad();
    EXPECT_EQ(ResultOfLoad, 0) << text;
    EXPECT_EQ(Bits(Xpos), Bits(0.0f)) << text;
    EXPECT_EQ(Bits(NewFade), Bits(0.0f)) << text;
  }

  SpeechBubbles_list.Clear();
  // Time and delay in pairs. The first and the last are valid; the others have a Time below 1 or a
  // negative delay and are dropped one by one without failing the load.
  const Int times[][2] = {{240, 1}, {0, 5}, {-3, 0}, {10, -1}, {1, 0}};
  for (const auto& t : times) {
    SpeechBubbles* b = SpeechBubbles_list.NewLast();
    b->Time = t[0];
    b->DelayBeforeDisplay = t[1];
  }
  ContinueSave();
  // Emptied before the load, so the two bubbles counted afterwards can only come from the file.
  SpeechBubbles_list.Clear();
  ContinueLoad();
  ASSERT_EQ(ResultOfLoad, 0);
  ASSERT_EQ(SpeechBubbles_list.Count(), 2);
  EXPECT_EQ(SpeechBubbles_list.First()->Time, 240);
  EXPECT_EQ(SpeechBubbles_list.Last()->Time, 1);
}

TEST_F(SaveFileTest, ARejectedFileChangesNothingButTheFreshStart) {
  // The file would switch the music off, ask for the intro, freeze the dog and
  // change a score of other values the reset leaves alone, but its checksum fails.
  SaveMarkedGame();
  std::vector<String> lines = SavedLines();
  lines[std::size_t(LineOf("MusicONOFF") - 1)] = "0";
  lines[std::size_t(LineOf("Ask4Intro") - 1)] = "1";
  lines[std::size_t(LineOf("ShowInfo") - 1)] = "1";
  lines[std::size_t(LineOf("TobbleWaitHere") - 1)] = "2000000000";
  lines[std::size_t(LineOf("NewFade") - 1)] = "0.25";
  lines[std::size_t(LineOf("b") - 1)] = "991";
  lines[413] = "1";  // the second world
  lines[417] = "from the file";
  // The sum is worked out after all the changes and then raised by 1, so the file is right in
  // everything but its checksum.
  lines.back() = IntToString(WrapAdd(SumOf(lines), 1));
  WriteSave(lines);

  // The same game, once with the rejected load and once with only the fresh start.
  auto prepare = [] {
    // Both runs must start from the same state and the same random seed, since a fresh start may
    // draw random numbers and the snapshots are compared in full.
    SetAndResetNeededVars();
    MusicONOFF = 1;
    Ask4Intro = 0;
    ShowInfo = 0;
    TobbleWaitHere = 300;
    NewFade = 0.75f;
    b = 4;
    s = "mine";
    SeedRnd(99);
  };
  prepare();
  ContinueLoad();
  ASSERT_EQ(ResultOfLoad, 3);
  CheckResultOfLoad();
  const Snapshot rejected = Snapshot::Take();

  prepare();
  // Setting the result by hand takes the same path to a fresh start without reading a file. Any
  // difference between the snapshots must then come from the rejected load.
  ResultOfLoad = 3;
  CheckResultOfLoad();
  ExpectSame(Snapshot::Take(), rejected, "rejected load");
  EXPECT_EQ(MusicONOFF, 1);
  EXPECT_EQ(Ask4Intro, 0);
  EXPECT_EQ(WorldsOpen[1], "0");

  // Nor does it reach the settings file written at the end of the run.
  SaveSettings();
  const String settings = ReadWholeFile(DocumentsPath(kSettingsFile));
  ASSERT_EQ(settings.size(), 54u);
  EXPECT_EQ(settings[52], '\0') << "Ask4Intro";
  EXPECT_EQ(settings[53], '\1') << "MusicONOFF";
}

TEST_F(SaveFileTest, TheProbeFindsOnlyARegularFile) {
  // No save has been made yet in this sandbox, so the first probe meets a missing file.
  EXPECT_EQ(ProbeSaveFile(), 0);
  EXPECT_FALSE(filein);
  fs::create_directory(SavePath());  // a folder of that name is no save
  EXPECT_EQ(ProbeSaveFile(), 0);
  // The folder has to go first, as no file could be written under its name.
  fs::remove(SavePath());
  SaveMarkedGame();
  EXPECT_EQ(ProbeSaveFile(), 1);
  EXPECT_FALSE(filein) << "the probe closes the file again";
}

}  // namespace

// The sound registry (load, play, stop and ask by key), the audio-driver choice at
// start-up and the sound facade, on the headless platform's recording audio.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "game/frame/sound.h"
#include "game/frame/soundwrapper2.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Writes the low byte first, the byte order that WAV headers use: 0x2B11 goes out as 0x11, 0x2B.
// Bits above the sixteenth are dropped.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
// Low half first, so the four bytes are little-endian too: 11025 (0x2B11) becomes 11 2B 00 00.
void Put32(Bytes& b, unsigned long v) {
  Put16(b, v & 0xffff);
  Put16(b, (v >> 16) & 0xffff);
}

// An 8-bit mono PCM WAV at 11,025 Hz holding a soft tone of the given length.
Bytes MakeWav(double seconds) {
  const unsigned long rate = 11025;
  // Rounding to whole samples shifts the length slightly: 0.25 s gives 2756.25, so 2756 samples or
  // 0.24998 s. Length checks therefore need a small tolerance.
  const unsigned long n = static_cast<unsigned long>(std::lround(seconds * rate));
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data header make 36, plus one byte per sample.
  Put32(b, 36 + n);
  for (char c : String("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
  Put32(b, 16);
  Put16(b, 1);     // PCM
  Put16(b, 1);     // mono
  Put32(b, rate);
  Put32(b, rate);  // bytes per second
  Put16(b, 1);     // bytes per frame
  Put16(b, 8);
  for (char c : String("data")) b.push_back(static_cast<unsigned char>(c));
  Put32(b, n);
  // 8-bit WAV samples are unsigned with silence at 128. The tone stays between 88 and 168, so the
  // cast to a byte never wraps.
  for (unsigned long i = 0; i < n; ++i)
    b.push_back(static_cast<unsigned char>(128 + std::lround(40 * std::sin(i * 0.25))));
  return b;
}

// Embedded blocks must outlive the program, and a name registers only once per
// process, so every test may ask for the same name again.
void Embed(const String& name, double seconds) {
  // Growing a deque at its end leaves the elements already in it where they are, so the pointers
  // handed to IncbinAdd stay valid while later sounds are added.
  static std::deque<Bytes> kept;
  // The first block under a name stays for the whole process. A later call with another length
  // changes nothing, so a test that needs a different length must use a different name.
  if (IncbinLen(name) > 0) return;
  kept.push_back(MakeWav(seconds));
  // A failed ASSERT returns from this helper alone; the calling test goes on after it.
  ASSERT_EQ(IncbinAdd(name, kept.back().data(), kept.back().size()), 1) << name;
}

// The tests look at 14 and at 16 flips, one on each side of the end, and so do not depend on what
// happens exactly at flip 15.
constexpr double kShort = 0.25;  // 15 flips at 60 a second

class SoundRegistryTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetRegistry();
  }
  void TearDown() override {
    ResetRegistry();
    HeadlessTest::TearDown();
  }
  // List, Counter and gvolume are statics that outlive a test. With Counter back at 0 the first
  // load of each test takes number 1, which the serial checks rely on. Embedded blocks are not
  // undone here.
  static void ResetRegistry() {
    Sound::List.Clear();
    Sound::Counter = 0;
    Sound::gvolume = 1.0f;
  }

  // Returns the full path. The name may hold a subfolder, which is created first. The content is
  // WAV data whatever the extension says, so a ".ogg" name here still holds a WAV.
  String WriteDiskWav(const String& name, double seconds) {
    const String path = SandboxHome() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Bytes bytes = MakeWav(seconds);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
    return path;
  }

  // Loads embedded sounds under these names, 0.25 s each.
  static void LoadEmbedded(const std::vector<String>& names) {
    for (const String& n : names) {
      Embed(n, kShort);
      ASSERT_EQ(Sound::Load(n, 0, 0), 1) << n;
    }
  }

  // Copies the trace into plain pairs that EXPECT_EQ can compare. It does not clear the trace, so
  // repeated calls see the same events until ClearSoundTrace.
  static std::vector<std::pair<SoundEventKind, String>> Events() {
    std::vector<std::pair<SoundEventKind, String>> out;
    for (const SoundEvent& e : SoundTrace()) out.emplace_back(e.kind, e.url);
    return out;
  }

  static void Flips(int n) {
    for (int i = 0; i < n; ++i) Flip(1);
  }

  // Compares the key as given, without lower-casing it, so pass it in lower case. The result is
  // null when no record matches, and callers that use it directly must have loaded the sound
  // first.
  static const Sound* Record(const String& key) {
    for (Sound* s : Sound::List)
      if (s->FX == key) return s;
    return nullptr;
  }
};

constexpr auto kPlay = SoundEventKind::Play;
constexpr auto kStop = SoundEventKind::Stop;

TEST_F(SoundRegistryTest, KeyIsTheLowerCaseFileNameWithoutFolderAndExtension) {
  struct Row {
    const char* file;
    const char* key;
  };
  const Row rows[] = {
      {"res\\Theme.ogg", "theme"},
      {"tune_pheln.ogg", "tune_pheln"},
      {"res\\S_step1.wav", "s_step1"},
      {"res/sub\\Deep\\MixedCase.OGG", "mixedcase"},
      {"res.dir\\NoExtension", "noextension"},  // the dot of a folder is no extension
      {"two.dots.ogg", "two.dots"},
      {"10Laser.ogg", "10laser"},
  };
  Int serial = 0;
  for (const Row& r : rows) {
    Embed(r.file, kShort);
    ASSERT_EQ(Sound::Load(r.file, 0, 0), 1) << r.file;
    // A successful load appends its record, so the last entry belongs to this row and its number
    // equals the count of loads so far.
    const Sound* s = Sound::List.Last();
    ++serial;
    EXPECT_EQ(s->FX, r.key) << r.file;
    EXPECT_EQ(s->ChannelNr, serial) << r.file;
    EXPECT_EQ(s->Loop, 0);
    EXPECT_EQ(s->isplay, 0);
    EXPECT_FALSE(s->channel);
    EXPECT_EQ(s->cvolume, 1.0f);
  }
  EXPECT_EQ(Sound::Counter, serial);
  EXPECT_EQ(Sound::List.Count(), serial);
  EXPECT_TRUE(SoundTrace().empty()) << "loading plays nothing";
}

TEST_F(SoundRegistryTest, LookupLowerCasesTheNameButStripsNothingFromIt) {
  LoadEmbedded({"res\\Theme.ogg"});
  // A folder or an extension in the argument never matches a key.
  for (const char* miss : {"Theme.ogg", "res\\Theme.ogg", "res/theme", " theme", "the"}) {
    // Play returns 0 for a miss and, further down, for a hit as well. The empty trace is what
    // proves that nothing started.
    EXPECT_EQ(Sound::Play(miss), 0);
    EXPECT_EQ(Sound::IsPlaying(miss), 0) << miss;
  }
  EXPECT_TRUE(SoundTrace().empty());

  EXPECT_EQ(Sound::Play("THEME"), 0);
  using E = std::vector<std::pair<SoundEventKind, String>>;
  // The trace names an embedded sound by "incbin::" and its registered spelling, not by the
  // lower-case key.
  EXPECT_EQ(Events(), (E{{kPlay, "incbin::res\\Theme.ogg"}}));
  EXPECT_EQ(Sound::IsPlaying("theme"), 1);
  EXPECT_EQ(Sound::IsPlaying("ThEmE"), 1);
  EXPECT_EQ(Record("theme")->isplay, 1);
}

TEST_F(SoundRegistryTest, PlayAgainRestartsOnAFreshChannel) {
  LoadEmbedded({"res\\S_Bubble.ogg", "res\\S_Blip.ogg"});
  Sound::Play("S_Bubble");
  // Keeps a handle to the first channel, so it can still be questioned after the record has moved
  // on to a new one.
  const TChannel first = Record("s_bubble")->channel;
  // Five of the 15 flips: the sound is still running, so the second Play has to stop it, and a
  // Stop event appears between the two Play events.
  Flips(5);
  Sound::Play("S_Bubble");
  using E = std::vector<std::pair<SoundEventKind, String>>;
  EXPECT_EQ(Events(), (E{{kPlay, "incbin::res\\S_Bubble.ogg"},
                         {kStop, "incbin::res\\S_Bubble.ogg"},
                         {kPlay, "incbin::res\\S_Bubble.ogg"}}));
  EXPECT_NE(Record("s_bubble")->channel, first);
  EXPECT_EQ(first->Playing(), 0);
  EXPECT_EQ(ActiveVoices(), 1) << "exactly one channel plays the sound";
  // The restart runs the whole length again from its own start.
  Flips(14);
  // This is 19 flips after the first Play but 14 after the second. Without a true restart the
  // sound would have ended by now.
  EXPECT_EQ(Sound::IsPlaying("s_bubble"), 1);
  Flips(2);
  EXPECT_EQ(Sound::IsPlaying("s_bubble"), 0);

  // Another sound plays beside it on its own channel.
  ClearSoundTrace();
  Sound::Play("s_bubble");
  Sound::Play("s_blip");
  EXPECT_EQ(ActiveVoices(), 2);
  EXPECT_EQ(Events(), (E{{kPlay, "incbin::res\\S_Bubble.ogg"}, {kPlay, "incbin::res\\S_Blip.ogg"}}))
      << "the ended channel is stopped silently";
}

TEST_F(SoundRegistryTest, IsPlayingFollowsPlayStopAndTheSoundsOwnEnd) {
  LoadEmbedded({"res\\saved.ogg"});
  EXPECT_EQ(Sound::IsPlaying("saved"), 0) << "never played";
  Sound::Play("saved");
  EXPECT_EQ(Sound::IsPlaying("saved"), 1);
  Flips(14);  // 233 ms of 250
  EXPECT_EQ(Sound::IsPlaying("saved"), 1);
  Flips(2);
  EXPECT_EQ(Sound::IsPlaying("saved"), 0) << "ended by itself";
  EXPECT_TRUE(Record("saved")->channel) << "an ended channel stays with its record";
  // isplay keeps the last command and does not notice the natural end, so it can be 1 while
  // IsPlaying gives 0. Don't use it to tell whether a sound can be heard.
  EXPECT_EQ(Record("saved")->isplay, 1);

  Sound::Play("saved");
  EXPECT_EQ(Sound::IsPlaying("saved"), 1);
  Sound::Stop("SAVED");
  EXPECT_EQ(Sound::IsPlaying("saved"), 0);
  EXPECT_FALSE(Record("saved")->channel);
  EXPECT_EQ(Record("saved")->isplay, 0);
  EXPECT_EQ(ActiveVoices(), 0);
  EXPECT_EQ(SoundTrace().back().kind, kStop);
}

TEST_F(SoundRegistryTest, StopAllInAnyCaseStopsEverySoundWithAChannel) {
  for (const char* all : {"all", "ALL", "All", "aLl"}) {
    SCOPED_TRACE(all);
    // Without this, each pass would load the same four names again on top of the records from the
    // pass before.
    ResetRegistry();
    LoadEmbedded({"res\\industry1.ogg", "res\\industry2.ogg", "res\\Blank.ogg", "res\\growl.ogg"});
    Sound::Play("industry1");
    Sound::Play("industry2");
    Sound::Play("blank");
    EXPECT_EQ(Sound::IsPlaying("all"), 0) << "all is no name for IsPlaying";
    ClearSoundTrace();
    EXPECT_EQ(Sound::Stop(all), 0);
    // Four sounds are loaded but "growl" was never played and has no channel, so three Stop events
    // are expected, not four.
    EXPECT_EQ(Events().size(), 3u);
    for (const auto& ev : Events()) EXPECT_EQ(ev.first, kStop);
    for (const char* n : {"industry1", "industry2", "blank", "growl", "all"})
      EXPECT_EQ(Sound::IsPlaying(n), 0) << n;
    EXPECT_EQ(ActiveVoices(), 0);
    for (Sound* s : Sound::List) {
      EXPECT_FALSE(s->channel) << s->FX;
      EXPECT_EQ(s->isplay, 0) << s->FX;
    }
  }
}

TEST_F(SoundRegistryTest, StopOfOneNameLeavesTheOthersAndOfANeverPlayedOneDoesNothing) {
  LoadEmbedded({"res\\Theme.ogg", "res\\tune_end.ogg", "res\\S_Thrumm.ogg"});
  Sound::Play("theme");
  Sound::Play("tune_end");
  ClearSoundTrace();
  Sound::Stop("S_Thrumm");  // never played
  EXPECT_TRUE(SoundTrace().empty());
  EXPECT_EQ(Sound::IsPlaying("theme"), 1);
  EXPECT_EQ(Sound::IsPlaying("tune_end"), 1);
  Sound::Stop("Tune_End");
  EXPECT_EQ(Sound::IsPlaying("theme"), 1);
  EXPECT_EQ(Sound::IsPlaying("tune_end"), 0);
  // The trace was cleared after both Play calls, so the single event left is the stop of
  // "tune_end"; the call for "S_Thrumm" added none.
  EXPECT_EQ(Events().size(), 1u);
}

TEST_F(SoundRegistryTest, NamesNeverLoadedAreSilent) {
  LoadEmbedded({"res\\S_ChangeScreen.ogg"});
  // "all" has a special meaning for Stop and Pause. For Play and IsPlaying it is an ordinary key,
  // and here no sound has it.
  for (const char* name : {"None", "DingSND", "", "all"}) {
    EXPECT_EQ(Sound::Play(name), 0);
    EXPECT_EQ(Sound::IsPlaying(name), 0) << name;
  }
  Sound::Stop("None");
  Sound::Stop("DingSND");
  Sound::Pause("None", 0);
  EXPECT_TRUE(SoundTrace().empty());
  EXPECT_EQ(Sound::Counter, 1);
  EXPECT_EQ(Sound::List.Count(), 1);
}

TEST_F(SoundRegistryTest, AFailedLoadRegistersNothingButStillCounts) {
  Embed("res\\S_Blip.ogg", kShort);
  const String absent = SandboxHome() + "/tune_umbrith.ogg";
  // Static because the registered block is used through its pointer and must outlast this test.
  static const unsigned char kGarbage[] = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  if (IncbinLen("res\\broken.ogg") == 0) IncbinAdd("res\\broken.ogg", kGarbage, sizeof kGarbage);

  EXPECT_EQ(Sound::Load(absent, 0, 0), 0) << "no such disk file";
  EXPECT_EQ(Sound::Load("res\\broken.ogg", 0, 0), 0) << "embedded but undecodable";
  // Load takes its number before it knows whether the file can be read, so Counter and
  // List.Count() drift apart after a failure.
  EXPECT_EQ(Sound::Counter, 2);
  EXPECT_EQ(Sound::List.Count(), 0);
  EXPECT_EQ(Sound::IsPlaying("tune_umbrith"), 0);
  Sound::Play("tune_umbrith");
  EXPECT_TRUE(SoundTrace().empty());

  EXPECT_EQ(Sound::Load("res\\S_Blip.ogg", 0, 0), 1);
  EXPECT_EQ(Sound::Counter, 3);
  EXPECT_EQ(Record("s_blip")->ChannelNr, 3) << "the failures took numbers 1 and 2";
}

TEST_F(SoundRegistryTest, EmbeddedFileWinsOverADiskFileOfTheSameName) {
  // A disk file and an embedded block under exactly the same name, of different lengths.
  const String both = WriteDiskWav("tune_ystra.ogg", 2.0);
  // Embeds under the full disk path, so both sources answer to the same string. The lengths, 0.25
  // s against 2 s, then show which one was loaded.
  Embed(both, kShort);
  const String diskOnly = WriteDiskWav("tune_london.ogg", 0.5);

  ASSERT_EQ(Sound::Load(both, 0, 0), 1);
  ASSERT_EQ(Sound::Load(diskOnly, 0, 0), 1);
  EXPECT_NEAR(SoundLength(Record("tune_ystra")->soundFX), kShort, 0.001);
  EXPECT_NEAR(SoundLength(Record("tune_london")->soundFX), 0.5, 0.001);

  Sound::Play("tune_ystra");
  Sound::Play("tune_london");
  using E = std::vector<std::pair<SoundEventKind, String>>;
  EXPECT_EQ(Events(), (E{{kPlay, "incbin::" + both}, {kPlay, diskOnly}}));

  // An embedded name differs from the disk name in case: the disk file is read.
  ResetRegistry();
  const String upper = WriteDiskWav("Tune_Vethra.ogg", 0.5);
  // The two names differ in one capital letter. A length of 0.5 s and not 0.25 s shows that
  // embedded names are matched with regard to case, unlike the keys given to Play.
  Embed(SandboxHome() + "/tune_vethra.ogg", kShort);
  ASSERT_EQ(Sound::Load(upper, 0, 0), 1);
  EXPECT_NEAR(SoundLength(Record("tune_vethra")->soundFX), 0.5, 0.001);
}

TEST_F(SoundRegistryTest, PauseMatchesLikeStopAndKeepsTheChannel) {
  LoadEmbedded({"res\\industry3.ogg", "res\\industry4.ogg"});
  Sound::Play("industry3");
  Sound::Play("industry4");
  // The second argument is a running flag: 0 pauses and a non-zero value such as 7 resumes. The
  // facade's setPaused works the other way round, where 1 pauses.
  Sound::Pause("ALL", 0);
  for (const char* n : {"industry3", "industry4"}) {
    EXPECT_EQ(Sound::IsPlaying(n), 0) << n;
    EXPECT_TRUE(Record(n)->channel) << n;
    EXPECT_EQ(Record(n)->isplay, 0) << n;
  }
  // Resuming one name leaves "industry3" paused, although a single call had paused both.
  Sound::Pause("Industry4", 7);
  EXPECT_EQ(Sound::IsPlaying("industry3"), 0);
  EXPECT_EQ(Sound::IsPlaying("industry4"), 1);
  EXPECT_EQ(Record("industry4")->isplay, 1);
}

// ---- the driver choice and the facade ----

using SoundWrapperTest = SoundRegistryTest;

TEST_F(SoundWrapperTest, PrintsEveryDriverNameOnceAndSelectsNoneOfOurs) {
  const std::vector<String> drivers = AudioDrivers();
  ASSERT_FALSE(drivers.empty());
  String expected;
  for (const String& d : drivers) {
    // The check at the end expects no driver to be selected, which holds only while this name is
    // missing from the list, so the test stops early if it turns up.
    ASSERT_NE(d, "FreeAudio DirectSound") << "this platform has no such driver";
    expected += d + "\r\n";
  }
  testing::internal::CaptureStdout();
  soundwrapper2();
  soundwrapper2();  // runs once only
  const String out = testing::internal::GetCapturedStdout();
  // The expected text holds one pass over the drivers, so any output from the second call would
  // make this fail.
  EXPECT_EQ(out, expected);
  EXPECT_EQ(CurrentAudioDriver(), "") << "nothing selected by the loop";

  // The first load opens the default output and sounds still play.
  LoadEmbedded({"res\\S_Bubble.ogg"});
  Sound::Play("s_bubble");
  EXPECT_EQ(Sound::IsPlaying("s_bubble"), 1);
}

TEST_F(SoundWrapperTest, CreateSoundUrlLoopsWhenTheUrlSaysLoop) {
  struct Row {
    const char* name;
    Int mode;
    bool loops;
  };
  const Row rows[] = {
      {"hum.wav", 0, false},
      {"hum.wav", 1, true},
      {"hum_loop.wav", 0, true},
      {"HUM_LOOP.WAV", 2, true},  // bit 0 of 2 is clear, but the word wins
      {"hum.wav", 2, false},
      {"Looper/hum.wav", 0, true},  // anywhere in the url
  };
  auto system = TFMODSystem::Create();
  EXPECT_EQ(system->init(120), 0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The url is the whole path, so the sandbox folder itself must not contain the word "loop", or
    // the rows that expect a single run would loop too.
    auto sound = system->CreateSoundURL(WriteDiskWav(r.name, kShort), r.mode);
    ASSERT_TRUE(sound->sound);
    // The rows that must not loop still end after this call, so setmode(1) does not switch looping
    // on; the choice was made when the sound was created.
    EXPECT_EQ(sound->setmode(1), 0);
    auto channel = system->Play_Sound(0, sound);
    ASSERT_TRUE(channel->channel);
    // 20 flips are about 333 ms, past the end of a 250 ms sound, so a channel that still plays
    // must be looping.
    Flips(20);
    EXPECT_EQ(channel->channel->Playing(), r.loops ? 1 : 0);
    EXPECT_EQ(channel->stop(), 0);
    EXPECT_FALSE(channel->channel);
  }
}

TEST_F(SoundWrapperTest, FacadeOperationsWithoutSoundOrChannelDoNothing) {
  auto system = TFMODSystem::Create();
  // A missing file still yields an object, with an empty sound inside. Playing that yields a
  // channel object with an empty channel, so calls can be chained without a check at each step.
  auto missing = system->CreateSoundURL(SandboxHome() + "/absent_loop.ogg", 0);
  EXPECT_FALSE(missing->sound);
  auto channel = system->Play_Sound(0, missing);
  EXPECT_FALSE(channel->channel);
  EXPECT_EQ(channel->setPaused(1), 0);
  EXPECT_EQ(channel->stop(), 0);
  EXPECT_TRUE(SoundTrace().empty());

  // With a channel: pause and resume reach it.
  const String path = WriteDiskWav("S_keyboard.wav", kShort);
  auto sound = system->CreateSoundURL(path, 0);
  auto playing = system->Play_Sound(0, sound);
  EXPECT_EQ(playing->setPaused(1), 0);
  // A paused channel reports 0 just as an ended or stopped one does; the resume below shows that
  // it was kept.
  EXPECT_EQ(playing->channel->Playing(), 0);
  playing->setPaused(0);
  EXPECT_EQ(playing->channel->Playing(), 1);
}

}  // namespace

// Audio: decoding to the output format, channels on SDL_mixer (the dummy driver),
// driver choice, and the headless recording on the virtual clock.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "platform/audio.h"
#include "platform/audio_decode.h"
#include "platform/internal.h"
#include "platform/prefetch.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "platform/trace.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Wave = std::function<float(int channel, long frame)>;
constexpr double kPi = 3.14159265358979323846;

// A small Ogg Vorbis file made with libvorbisenc.
Bytes EncodeOgg(int channels, long rate, long frames, const Wave& wave) {
  // The wave is asked for sample by sample, with frames counted from 0 at the given rate. The
  // three header packets go out first, then the sound in chunks of at most 1,024 frames, and every
  // finished page is appended to the result. If the encoder refuses the format, the calling test
  // fails and the result is empty.
  Bytes out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.4f) != 0) {
    ADD_FAILURE() << "encoder refuses " << channels << " channels at " << rate;
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The 7 is the stream's serial number. One stream is written, so any value would do, and a fixed
  // one keeps the bytes from varying on its account.
  ogg_stream_init(&os, 7);
  ogg_page page;
  // The page points into libogg's own buffers, which the next call on the stream may reuse, so its
  // header and body are copied out at once.
  auto put = [&] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet head, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &head, &comment, &code);
  ogg_stream_packetin(&os, &head);
  ogg_stream_packetin(&os, &comment);
  // The flush after the third header ends the page there, even if it is not full. Vorbis requires
  // the first audio packet to begin on a fresh page.
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &page)) put();

  long done = 0;
  for (bool more = true; more;) {
    // The last chunk is whatever remains: 2,500 frames go in as 1,024, 1,024 and 452. The next
    // round finds n = 0 and closes the stream, which is also what happens at once when no frames
    // are asked for.
    long n = std::min(1024L, frames - done);
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (int c = 0; c < channels; ++c)
        for (long i = 0; i < n; ++i) buf[c][i] = wave(c, done + i);
      vorbis_analysis_wrote(&vd, int(n));
      done += n;
    } else {
      // Writing zero frames tells the encoder that the sound is over. It then releases the blocks
      // it was holding back and marks the last packet, so the loop below must run once more after
      // this call.
      vorbis_analysis_wrote(&vd, 0);
      more = false;
    }
    // The encoder looks ahead, so one chunk can yield no block or several. Each block passes
    // through the bitrate manager, which hands out the packets. Both inner loops must run dry
    // before more sound is written.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) put();
      }
    }
  }
  while (ogg_stream_flush(&os, &page)) put();
  // Cleared in reverse order of building: the block and the encoder state refer to vi, so vi goes
  // last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// The length is rounded to a whole frame: 0.25 s at 44,100 Hz makes 11,025 frames.
Bytes Silence(long rate, double seconds, int channels = 2) {
  return EncodeOgg(channels, rate, long(std::lround(rate * seconds)), [](int, long) { return 0.f; });
}

// The defaults describe 8-bit mono PCM at 11,025 Hz. Tests change one field at a time to get a
// header that the loader must refuse, and withData = false leaves out the whole data chunk.
struct WavFormat {
  int tag = 1, channels = 1, bits = 8;
  long rate = 11025;
  bool withData = true;
};

// Little-endian, as RIFF wants it: 0x1234 becomes 0x34, 0x12. Bits above the sixteenth are
// dropped.
void Put16(Bytes& b, unsigned v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
void Put32(Bytes& b, unsigned long v) {
  Put16(b, v & 0xffff);
  Put16(b, (v >> 16) & 0xffff);
}

// The samples are copied as they are, whatever the format claims, so a 16-bit or stereo header can
// stand over the same bytes. The RIFF size starts as four zeros and is filled in at the end, once
// the length is known.
Bytes MakeWav(const Bytes& samples, WavFormat f = {}) {
  Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  Put32(b, 16);
  Put16(b, f.tag);
  Put16(b, f.channels);
  Put32(b, f.rate);
  // Bytes per frame over all channels: 1 for 8-bit mono, 4 for 16-bit stereo.
  unsigned align = f.channels * f.bits / 8;
  Put32(b, f.rate * align);
  Put16(b, align);
  Put16(b, f.bits);
  if (f.withData) {
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, samples.size());
    b.insert(b.end(), samples.begin(), samples.end());
    // RIFF chunks are padded to an even length. The pad byte is not counted in the data size
    // written above, so a reader must not take it for a sample.
    if (samples.size() & 1) b.push_back(0);
  }
  // The RIFF size leaves out its own tag and the size field, 8 bytes in all. Four samples give 44
  // + 4 = 48 bytes, so the field holds 40, lowest byte first.
  unsigned long riff = b.size() - 8;
  for (int i = 0; i < 4; ++i) b[4 + i] = (riff >> (8 * i)) & 255;
  return b;
}

// Registers bytes as an embedded file; the registry keeps a pointer for good.
String Embed(Bytes bytes) {
  // Static, so the bytes outlive the test that made them, and a deque adds at its end without
  // moving the elements already there. The counter gives every call a new name, even for equal
  // bytes, so two sounds with the same content can be told apart by URL.
  static std::deque<Bytes> kept;
  static int counter = 0;
  kept.push_back(std::move(bytes));
  String name = "res\\audio_test_" + std::to_string(++counter) + ".snd";
  EXPECT_EQ(IncbinAdd(name, kept.back().data(), kept.back().size()), 1);
  return "incbin::" + name;
}

// Asks the condition first and looks at the clock only when it does not hold, so a condition that
// already holds succeeds even with a timeout of 0. The 2 ms delay between tries limits how finely
// the tests can time an end.
bool WaitUntil(const std::function<bool()>& done, Uint32 timeoutMs) {
  Uint32 start = SDL_GetTicks();
  while (!done()) {
    if (SDL_GetTicks() - start > timeoutMs) return false;
    SDL_Delay(2);
  }
  return true;
}

// Unsigned subtraction, so the result stays right when SDL's millisecond counter wraps between the
// two readings.
Uint32 ElapsedSince(Uint32 start) { return SDL_GetTicks() - start; }

// Gives each test its own folder, named after the process and the test, so that test programs
// running side by side do not write over each other's files.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("quorvane_audio_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    SetPlatformMode(PlatformMode::Headless);  // closes any output the test opened
    // With an error code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  String WriteTemp(const String& name, const Bytes& bytes) {
    std::filesystem::path p = dir_ / name;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is handed out. Writing the same name again in one test replaces the file.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             std::streamsize(bytes.size()));
    return p.string();
  }
  std::filesystem::path dir_;
};

// The mixer on SDL's dummy driver, which plays in real time.
class MixerTest : public AudioTest {
 protected:
  // The driver is named in the environment before any audio operation, because the output is
  // opened by the first operation and not by setting the mode.
  void SetUp() override {
    AudioTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SetPlatformMode(PlatformMode::Offscreen);
  }
  TSound Short(double seconds) { return LoadSound(Embed(Silence(44100, seconds))); }
};

// Without a device, time stands still between calls: sounds run on only when Flips or Delay moves
// the virtual clock, so these tests can expect exact frames.
class HeadlessAudioTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    SetPlatformMode(PlatformMode::Headless);
  }
  // Each flip moves the virtual clock by a sixtieth of a second: 30 flips are 0.5 s.
  static void Flips(int n) {
    for (int i = 0; i < n; ++i) platform_internal::OnFlip();
  }
};

// --- decoding ------------------------------------------------------------------

TEST_F(HeadlessAudioTest, EverySourceFormatKeepsItsLengthAtTheOutputRate) {
  struct Case {
    const char* what;
    Bytes bytes;
    long sourceFrames, sourceRate;
  };
  // 128 is the middle of the unsigned 8-bit range, so this is silence: 2,757 frames at 11,025 Hz,
  // just over 0.25 s.
  Bytes wavSamples(2757, 128);
  const Case cases[] = {
      {"ogg 44,100 Hz stereo", Silence(44100, 0.25), 11025, 44100},
      {"ogg 22,050 Hz stereo", EncodeOgg(2, 22050, 5513, [](int, long) { return 0.f; }), 5513,
       22050},
      {"ogg 44,100 Hz mono", Silence(44100, 0.2, 1), 8820, 44100},
      {"wav 11,025 Hz 8-bit mono", MakeWav(wavSamples), 2757, 11025},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double seconds = double(c.sourceFrames) / c.sourceRate;
    // Each sound is loaded both from a file on disk and from the embedded registry, since the two
    // take different URLs.
    for (const String& url : {WriteTemp("sound.bin", c.bytes), Embed(c.bytes)}) {
      TSound s = LoadSound(url);
      ASSERT_TRUE(s) << url;
      // A length rounded to a whole output frame is off by at most half a frame. The tolerance of
      // 0.6 of a frame allows for that but not for a frame too many or too few.
      EXPECT_NEAR(SoundLength(s), seconds, 0.6 / 44100) << url;
    }
  }
}

TEST(AudioDecode, WavSamplesAreInterpolatedAndCopiedToBothSides) {
  // 11,025 Hz: four output frames per source frame.
  Bytes wav = MakeWav({128, 192, 64, 255});
  std::vector<std::int16_t> out;
  ASSERT_TRUE(audio_decode::DecodeSound(wav.data(), wav.size(), &out));
  ASSERT_EQ(out.size(), 16u * 2);
  // An 8-bit sample v stands for (v - 128) * 256: 128, 192, 64 and 255 become 0, 16384, -16384 and
  // 32512. From 0 to 16384 the four steps are 4096 each, and from -16384 to 32512 they are 12224,
  // giving -4160, 8064 and 20288. After the last source frame there is nothing to move towards, so
  // its value is held.
  const std::int16_t left[16] = {0,      4096,  8192,  12288, 16384, 8192,  0,     -8192,
                                 -16384, -4160, 8064,  20288, 32512, 32512, 32512, 32512};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(out[2 * i], left[i]) << "frame " << i;
    EXPECT_EQ(out[2 * i + 1], left[i]) << "frame " << i;
  }
}

// Zero crossings per second of one side of a decoded sound.
double Crossings(const std::vector<std::int16_t>& pcm, int side) {
  // Samples are interleaved, so a side is every second value and i - 2 is the frame before on the
  // same side. Zero counts as positive, so silence has no crossings. A sine crosses twice per
  // period, so 441 Hz gives 882 a second.
  long n = 0;
  for (std::size_t i = 2 + side; i < pcm.size(); i += 2)
    if ((pcm[i - 2] < 0) != (pcm[i] < 0)) ++n;
  return n / (double(pcm.size() / 2) / 44100);
}

TEST(AudioDecode, OggAt22050KeepsPitchAndSides) {
  // 441 Hz on the left only: a wrong rate would show as a wrong pitch.
  Bytes ogg = EncodeOgg(2, 22050, 22050 / 2, [](int c, long i) {
    return c == 0 ? float(0.5 * std::sin(2 * kPi * 441 * i / 22050.0)) : 0.f;
  });
  std::vector<std::int16_t> out;
  ASSERT_TRUE(audio_decode::DecodeSound(ogg.data(), ogg.size(), &out));
  // 11,025 source frames at half the output rate become 22,050 frames, with two values each.
  EXPECT_EQ(out.size(), 22050u * 2);
  EXPECT_NEAR(Crossings(out, 0), 882, 10);
  double sum = 0;
  int rightPeak = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    sum += double(out[i]) * out[i];
    rightPeak = std::max(rightPeak, std::abs(int(out[i + 1])));
  }
  // The root mean square of a sine of amplitude 0.5 is 0.5 / sqrt(2), about 0.354. This checks the
  // loudness, which the crossings cannot show.
  EXPECT_NEAR(std::sqrt(sum / (out.size() / 2)) / 32768, 0.5 / std::sqrt(2.0), 0.03);
  // Vorbis is lossy, so a little of the left may leak into the silent right. 400 of 32,768 is just
  // over one percent.
  EXPECT_LT(rightPeak, 400);
}

TEST(AudioDecode, MonoOggIsTheSameOnBothSides) {
  Bytes ogg = EncodeOgg(1, 44100, 4410,
                        [](int, long i) { return float(0.4 * std::sin(2 * kPi * 300 * i / 44100.0)); });
  std::vector<std::int16_t> out;
  ASSERT_TRUE(audio_decode::DecodeSound(ogg.data(), ogg.size(), &out));
  ASSERT_EQ(out.size(), 4410u * 2);
  for (std::size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << i;
}

// Source frames as vorbisfile decodes them, a plane for each channel.
std::vector<std::vector<float>> OggPlanes(const String& path) {
  std::vector<std::vector<float>> planes;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    ADD_FAILURE() << "vorbisfile cannot open " << path;
    return planes;
  }
  // The number of planes is fixed by the stream current at opening, and -1 asks for that one. This
  // suits files with a single stream, such as EncodeOgg makes.
  planes.resize(std::size_t(ov_info(&vf, -1)->channels));
  for (;;) {
    float** pcm = nullptr;
    int link = 0;
    // The call gives at most 4,096 frames, often fewer, in buffers that vorbisfile reuses, so they
    // are copied before the next read. Zero is the end and a negative value an error or a gap.
    // Both stop the loop, so this reader suits undamaged files.
    const long n = ov_read_float(&vf, &pcm, 4096, &link);
    if (n <= 0) break;
    for (std::size_t c = 0; c < planes.size(); ++c)
      planes[c].insert(planes[c].end(), pcm[c], pcm[c] + n);
  }
  ov_clear(&vf);
  return planes;
}

// The output format, worked out plainly from whole planes: output frame j lies
// between source frames j * rate / 44,100 (rounded down) and the next, mono goes to
// both sides, and samples round half to even and are clamped.
std::vector<std::int16_t> Expected(const std::vector<std::vector<float>>& planes, long rate) {
  std::vector<std::int16_t> pcm;
  // There must be a plane with at least one frame: planes[0] is read unasked, and in - 1 would
  // wrap round for an empty one.
  const std::uint64_t in = planes[0].size();
  // Adding half the rate before dividing rounds the length to the nearest frame: 10,001 frames at
  // 8,000 Hz make 55,130.5125, so 55,131.
  const std::uint64_t out = (in * 44100 + std::uint64_t(rate) / 2) / std::uint64_t(rate);
  for (std::uint64_t j = 0; j < out; ++j) {
    // Working in whole numbers keeps the position exact however long the sound is. For j = 3 at
    // 22,050 Hz, num is 66,150, so i = 1 and t = 0.5: halfway between source frames 1 and 2. Near
    // the end i and k are both held at the last frame, which repeats it.
    const std::uint64_t num = j * std::uint64_t(rate);
    const std::uint64_t i = std::min<std::uint64_t>(num / 44100, in - 1);
    const std::uint64_t k = std::min<std::uint64_t>(i + 1, in - 1);
    const float t = float(num % 44100) / 44100.0f;
    for (std::size_t side = 0; side < 2; ++side) {
      // With one plane the index is held at 0 for both sides, which is how mono reaches the right.
      const std::vector<float>& p = planes[std::min(side, planes.size() - 1)];
      // In the default rounding mode, nearbyint takes a half to the even neighbour: 0.5 becomes 0
      // and 1.5 becomes 2.
      const float s = std::nearbyint((p[i] + (p[k] - p[i]) * t) * 32768.0f);
      // The lower test is written as "not greater" so that NaN, for which every comparison is
      // false, lands on -32768 too and never reaches the cast, which would be undefined for it.
      pcm.push_back(!(s > -32768.0f) ? -32768 : s > 32767.0f ? 32767 : std::int16_t(s));
    }
  }
  return pcm;
}

// Decoding converts piece by piece into a buffer of the exact final size; the
// pieces' seams must not show.
TEST_F(HeadlessAudioTest, DecodedSoundsMatchTheConversionOfTheWholeSound) {
  struct Case {
    const char* what;
    int channels;
    long rate;
    double seconds;
  };
  // Rates below, at and above the output rate, so that frames are added, kept and left out, in
  // mono and in stereo.
  for (const Case& c : std::vector<Case>{{"8,000 Hz mono", 1, 8000, 0.7},
                                         {"22,050 Hz stereo", 2, 22050, 0.6},
                                         {"44,100 Hz stereo", 2, 44100, 0.5},
                                         {"48,000 Hz stereo", 2, 48000, 0.5},
                                         {"96,000 Hz mono", 1, 96000, 0.4}}) {
    SCOPED_TRACE(c.what);
    // Loud enough to be clamped at the peaks.
    const Bytes ogg = EncodeOgg(c.channels, c.rate, long(c.rate * c.seconds), [&](int ch, long i) {
      // The right side of a stereo sound is at 550 Hz against 440 on the left, so swapped sides
      // would fail the comparison.
      return float(1.3 * std::sin(2 * kPi * (440 + 110 * ch) * double(i) / double(c.rate)));
    });
    const std::vector<std::vector<float>> planes = OggPlanes(WriteTemp("wave.ogg", ogg));
    ASSERT_EQ(planes.size(), std::size_t(c.channels));
    std::vector<std::int16_t> out;
    ASSERT_TRUE(audio_decode::DecodeSound(ogg.data(), ogg.size(), &out));
    EXPECT_TRUE(out == Expected(planes, c.rate));
    EXPECT_EQ(out.capacity(), out.size()) << "sized once, at its length";
  }

  // WAVs longer than a piece; at 96,007 Hz a piece ends where the next output frame
  // still needs a source frame before the last.
  for (long rate : {8000L, 96007L}) {
    SCOPED_TRACE(rate);
    // Both lengths are odd, so MakeWav adds a pad byte. If it were played as a sample, the result
    // would differ from Expected.
    Bytes samples(rate == 8000 ? 10001 : 20001);
    // i * 37 alone would repeat every 256 samples. Adding i / 100 shifts the pattern as it goes,
    // so a piece taken from the wrong place does not fit by chance.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i * 37 + i / 100) & 255;
    WavFormat format;
    format.rate = rate;
    const Bytes wav = MakeWav(samples, format);
    std::vector<float> plane;
    for (unsigned char v : samples) plane.push_back((float(v) - 128.0f) / 128.0f);
    std::vector<std::int16_t> out;
    ASSERT_TRUE(audio_decode::DecodeSound(wav.data(), wav.size(), &out));
    EXPECT_TRUE(out == Expected({plane}, rate));
    EXPECT_EQ(out.capacity(), out.size());
  }
}

TEST(AudioDecode, SamplesRoundHalfToEvenAndAreClamped) {
  // At 44,100 Hz each source frame lands on one output frame, so only rounding and clamping are at
  // work. The halves go to the even side: 32766.5 to 32766, -32767.5 to -32768. By the formula in
  // Expected, a NaN spoils the frame before it as well, since NaN times zero is NaN. That frame is
  // -1.5 here, which gives -32768 either way.
  const std::vector<float> plane = {0.5f / 32768,     1.5f / 32768,     -0.5f / 32768,
                                    -2.5f / 32768,    32766.5f / 32768, -32767.5f / 32768,
                                    1.5f,             -1.5f,            std::nanf("")};
  const std::int16_t expected[] = {0, 2, 0, -2, 32766, -32768, 32767, -32768, -32768};
  std::vector<std::int16_t> out;
  ASSERT_TRUE(audio_decode::ConvertToOutput(&plane, 1, 44100, &out));
  ASSERT_EQ(out.size(), plane.size() * 2);
  for (std::size_t i = 0; i < plane.size(); ++i) {
    EXPECT_EQ(out[2 * i], expected[i]) << "sample " << i;
    EXPECT_EQ(out[2 * i + 1], expected[i]) << "sample " << i;
  }
}

// A long sound decodes in parts on several threads, each part from a seek: the
// samples must be the very ones of a decode from the start. Anything that could
// come out otherwise decodes whole.
TEST_F(HeadlessAudioTest, LongSoundsDecodeInPartsToTheSameSamples) {
  const Bytes ogg = EncodeOgg(1, 44100, 16 * 44100, [](int, long i) {
    // The second sine is not in step with the first, so the sum does not repeat exactly and a part
    // decoded from the wrong position would show.
    return float(0.3 * std::sin(2 * kPi * 220 * double(i) / 44100.0) +
                 0.1 * std::sin(double(i) / 7.0));
  });
  std::vector<std::int16_t> whole;
  ASSERT_TRUE(audio_decode::DecodeSound(ogg.data(), ogg.size(), &whole));
  // Eight threads are offered, but sixteen seconds hold only three parts of five seconds or more,
  // so the length decides the count here. Further down, with two threads offered, the thread count
  // decides.
  const audio_decode::Parts parts = audio_decode::PlanParts(ogg.data(), ogg.size(), 8);
  ASSERT_EQ(parts.count, 3) << "parts of at least five seconds";
  ASSERT_EQ(parts.frames * 2, whole.size());
  // All parts share one buffer of the full length. DecodePart is given its start, not the place of
  // the part, and puts part k where it belongs, so the parts together must cover every frame.
  std::vector<std::int16_t> out(whole.size());
  for (int k = 0; k < parts.count; ++k)
    EXPECT_TRUE(audio_decode::DecodePart(ogg.data(), ogg.size(), parts, k, out.data())) << k;
  EXPECT_TRUE(out == whole);
  EXPECT_EQ(audio_decode::PlanParts(ogg.data(), ogg.size(), 2).count, 2);

  const Bytes zeros22k = EncodeOgg(1, 22050, 11 * 22050, [](int, long) { return 0.f; });
  // Each case is a label, the file and the number of threads. A count of 1 means that the sound is
  // decoded whole, and bytes that are no sound get it as well. The 22,050 Hz file lasts eleven
  // seconds, so its rate alone rules it out.
  const std::pair<const char*, std::pair<Bytes, int>> whole_cases[] = {
      {"a single thread", {ogg, 1}},
      {"under ten seconds", {Silence(44100, 9.5, 1), 8}},
      {"another rate", {zeros22k, 8}},
      {"a WAV", {MakeWav(Bytes(44100 * 11, 128), WavFormat{1, 1, 8, 44100, true}), 8}},
      {"not a sound", {Bytes(1000, 7), 8}},
  };
  for (const auto& [what, c] : whole_cases)
    EXPECT_EQ(audio_decode::PlanParts(c.first.data(), c.first.size(), c.second).count, 1) << what;

  // A damaged page in the middle: the whole decode plays on over it, the part
  // across it refuses, and the prefetch falls back on the whole decode.
  Bytes damaged = ogg;
  // Ogg pages carry a checksum, so one changed byte costs the whole page it lies in.
  damaged[damaged.size() / 2] ^= 0x55;
  std::vector<std::int16_t> wholeDamaged;
  ASSERT_TRUE(audio_decode::DecodeSound(damaged.data(), damaged.size(), &wholeDamaged));
  const audio_decode::Parts damagedParts =
      audio_decode::PlanParts(damaged.data(), damaged.size(), 8);
  // The plan is the same as for the undamaged file. The damage comes to light only when a part is
  // decoded.
  ASSERT_EQ(damagedParts.count, 3);
  std::vector<std::int16_t> scratch(damagedParts.frames * 2);
  // How many parts refuse depends on where the damaged page lies, so the test asks for at least
  // one and not for a particular k.
  int refused = 0;
  for (int k = 0; k < damagedParts.count; ++k)
    refused +=
        !audio_decode::DecodePart(damaged.data(), damaged.size(), damagedParts, k, scratch.data());
  EXPECT_GE(refused, 1);

  const String good = Embed(ogg), bad = Embed(damaged);
  PrefetchSounds({good, bad});
  prefetch_internal::DecodedSound decoded;
  // TakeSound answers 1 when the sound was ready. Each result is compared with a whole decode of
  // the same bytes, so the damaged file must match its own whole decode and not the good one.
  EXPECT_EQ(prefetch_internal::TakeSound(good, &decoded), 1);
  EXPECT_TRUE(decoded.pcm == whole);
  EXPECT_EQ(prefetch_internal::TakeSound(bad, &decoded), 1);
  EXPECT_TRUE(decoded.pcm == wholeDamaged);
  DropPrefetched();
}

// A long tune keeps its file and is decoded as it plays: in pieces of any size,
// across its loop, at its own rate, the samples are those of a whole decode.
TEST_F(HeadlessAudioTest, LongTunesPlayFromTheirFileAsAWholeDecodeWouldGiveThem) {
  const auto tune = [](int, long i) {
    return float(0.4 * std::sin(2 * kPi * 330 * double(i) / 44100.0) + 0.05 * std::sin(i / 5.0));
  };
  const Bytes ogg = EncodeOgg(1, 44100, 21 * 44100, tune);
  // Frame i at 22,050 Hz is taken from position 2 * i of the tune, so the pitch stays the same.
  // The right side reads one position further on, which makes the two sides differ.
  const Bytes ogg22k = EncodeOgg(2, 22050, 21 * 22050, [&](int c, long i) { return tune(c, 2 * i + c); });
  for (const Bytes* file : {&ogg, &ogg22k}) {
    std::vector<std::int16_t> whole;
    ASSERT_TRUE(audio_decode::DecodeSound(file->data(), file->size(), &whole));
    // The count is in output frames: 21 * 22,050 source frames at 22,050 Hz give 926,100, the same
    // as the file at 44,100 Hz.
    const std::uint64_t frames = audio_decode::StreamFrames(file->data(), file->size());
    ASSERT_EQ(frames * 2, whole.size());

    audio_decode::StreamDecoder decoder(file->data(), file->size(), frames);
    std::vector<std::int16_t> played;
    // One round of these sizes is 14,089 frames. After 65 rounds and four more pieces the position
    // is 921,682, so the next piece of 8,192 runs over the end at 926,100 and stops 3,774 frames
    // into the second pass. That is past the 3,000 compared below, and the seam falls inside a
    // single Read.
    const std::size_t pieces[] = {1, 1024, 4095, 777, 8192};
    for (std::size_t k = 0; played.size() < whole.size() + 2 * 3000; ++k) {
      std::vector<std::int16_t> piece(2 * pieces[k % std::size(pieces)]);
      decoder.Read(piece.data(), piece.size() / 2);
      played.insert(played.end(), piece.begin(), piece.end());
    }
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), played.begin()));
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 2 * 3000, played.begin() + whole.size()))
        << "after its last frame it starts again";

    const String url = Embed(*file);
    TSound s = LoadSound(url);
    ASSERT_TRUE(s);
    EXPECT_NEAR(SoundLength(s), double(frames) / 44100, 1e-9);
    PrefetchSounds({url});
    prefetch_internal::DecodedSound ahead;
    EXPECT_EQ(prefetch_internal::TakeSound(url, &ahead), 1);
    // A count of frames together with empty samples is how the prefetch passes on a tune that is
    // to be decoded while it plays.
    EXPECT_EQ(ahead.streamFrames, frames);
    EXPECT_TRUE(ahead.pcm.empty()) << "not decoded ahead";
    DropPrefetched();
  }

  // Zero from StreamFrames means that the sound is not played from its file. The 25-second WAV is
  // long enough, so its format is what rules it out.
  const std::pair<const char*, Bytes> whole_cases[] = {
      {"under twenty seconds", EncodeOgg(1, 44100, 19 * 44100, tune)},
      {"a WAV", MakeWav(Bytes(11025 * 25, 128))},
      {"not a sound", Bytes(1000, 7)},
  };
  for (const auto& [what, bytes] : whole_cases)
    EXPECT_EQ(audio_decode::StreamFrames(bytes.data(), bytes.size()), 0u) << what;
}

// Once loaded, an embedded file's pages go back to the system: the program's
// read-only data reads the same afterwards, and bytes a test registered from its own
// memory are never touched (dropping those would zero them).
constexpr std::size_t kDataBytes = 5 * 4096 + 123;
// Five pages of 4,096 bytes and a rest, so the data cannot be a whole number of such pages. Being
// built by a constexpr function, kReadOnly needs no code to fill it at start-up and can lie in the
// program's read-only data.
struct Pattern {
  unsigned char bytes[kDataBytes];
};
constexpr Pattern MakePattern() {
  Pattern p{};
  for (std::size_t i = 0; i < kDataBytes; ++i) p.bytes[i] = static_cast<unsigned char>(i * 31 + 7);
  return p;
}
constexpr Pattern kReadOnly = MakePattern();

TEST(ReleaseFileBytes, ReadOnlyDataReadsTheSameAndOtherMemoryIsLeftAlone) {
  const Pattern expected = MakePattern();
  prefetch_internal::ReleaseFileBytes(kReadOnly.bytes, kDataBytes);
  EXPECT_EQ(std::memcmp(kReadOnly.bytes, expected.bytes, kDataBytes), 0);

  // The same content in heap memory. Comparing it with the pattern afterwards shows whether any
  // page was dropped.
  Bytes heap(expected.bytes, expected.bytes + kDataBytes);
  prefetch_internal::ReleaseFileBytes(heap.data(), heap.size());
  EXPECT_EQ(std::memcmp(heap.data(), expected.bytes, kDataBytes), 0);
  // Changed since the program loaded: dropping these pages would bring back the old bytes.
  static Pattern writable = MakePattern();
  Pattern changed = expected;
  // The right-hand assignment runs first: the byte is flipped in the copy and then stored in the
  // static data, so both hold the same change. A step of 1,000 puts changed bytes into every full
  // page of 4,096.
  for (std::size_t i = 0; i < kDataBytes; i += 1000) writable.bytes[i] = changed.bytes[i] ^= 0xFF;
  prefetch_internal::ReleaseFileBytes(writable.bytes, kDataBytes);
  EXPECT_EQ(std::memcmp(writable.bytes, changed.bytes, kDataBytes), 0);
}

// During the decoding large blocks go straight back to the system when freed; after
// it they come from the heap again, or every frame would pay for fresh pages for the
// GL's large buffers.
TEST_F(HeadlessAudioTest, OnceThePrefetchIsOverLargeBlocksComeFromTheHeap) {
  PrefetchSounds({Embed(Silence(44100, 0.1))});
  DropPrefetched();
  // hblkhd is the number of bytes glibc's malloc holds in blocks mapped one by one from the
  // system. It stays the same if the block below comes from the heap.
  const std::size_t before = mallinfo2().hblkhd;
  std::vector<unsigned char> block(std::size_t(4) << 20, 1);
  // The empty assembly takes the block's address and claims to touch memory, so the compiler
  // cannot leave out an allocation that nothing else reads.
  asm volatile("" : : "r"(block.data()) : "memory");
  EXPECT_EQ(mallinfo2().hblkhd, before) << "a block of its own from the system";
}

TEST_F(HeadlessAudioTest, BadFilesGiveNull) {
  Bytes ogg = Silence(44100, 0.1);
  // The first page holds the 30-byte identification header alone and takes 58 bytes, so 60 bytes
  // end just inside the page that follows.
  Bytes cutOgg(ogg.begin(), ogg.begin() + 60);
  Bytes noise(3000);
  // A fixed formula and not a random source, so a failure comes back on every run.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = (i * 7919 + 13) & 255;
  Bytes oggNoise = noise;
  std::copy_n("OggS", 4, oggNoise.begin());
  Bytes samples(100, 128);
  WavFormat sixteen, stereo, floats, noData;
  sixteen.bits = 16;
  stereo.channels = 2;
  floats.tag = 3;
  noData.withData = false;
  Bytes riffOnly = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  const std::pair<const char*, Bytes> cases[] = {
      {"empty file", {}},
      {"noise", noise},
      {"Ogg page marker then noise", oggNoise},
      {"Ogg cut inside its headers", cutOgg},
      {"16-bit WAV", MakeWav(samples, sixteen)},
      {"stereo WAV", MakeWav(samples, stereo)},
      {"float WAV", MakeWav(samples, floats)},
      {"WAV without data", MakeWav(samples, noData)},
      {"WAV with empty data", MakeWav({})},
      {"RIFF header only", riffOnly},
  };
  for (const auto& [what, bytes] : cases) {
    EXPECT_FALSE(LoadSound(WriteTemp("bad.bin", bytes))) << what;
  }
  EXPECT_FALSE(LoadSound((dir_ / "missing.ogg").string()));
  EXPECT_FALSE(LoadSound(dir_.string()));  // a folder
  EXPECT_FALSE(LoadSound("incbin::res\\never_registered.ogg"));
  EXPECT_EQ(SoundLength(nullptr), 0.0);
}

// --- the mixer -------------------------------------------------------------------

TEST_F(MixerTest, FirstOperationOpensTheDefaultDriver) {
  // Setting the mode in SetUp has opened nothing yet. The load further down is the first audio
  // operation, and it is enough to open the driver without anything being played.
  EXPECT_EQ(CurrentAudioDriver(), "");
  EXPECT_EQ(ActiveVoices(), 0);
  EXPECT_EQ(CurrentAudioDriver(), "");  // asking is not an audio operation
  TSound s = Short(0.1);
  ASSERT_TRUE(s);
  EXPECT_EQ(CurrentAudioDriver(), "dummy");
}

TEST_F(MixerTest, SoundPlaysUntilItsEnd) {
  TSound s = Short(0.3);
  ASSERT_TRUE(s);
  Uint32 start = SDL_GetTicks();
  TChannel c = PlaySound(s);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Playing(), 1);
  EXPECT_EQ(ActiveVoices(), 1);
  SDL_Delay(120);
  EXPECT_EQ(c->Playing(), 1);
  ASSERT_TRUE(WaitUntil([&] { return c->Playing() == 0; }, 2000));
  // The sound lasts 300 ms. The bound is lower because the device takes samples in whole buffers,
  // so its end cannot be timed exactly from here.
  EXPECT_GE(ElapsedSince(start), 200u);
  EXPECT_EQ(ActiveVoices(), 0);
  SDL_Delay(30);
  EXPECT_EQ(c->Playing(), 0);
}

TEST_F(MixerTest, RestartCutsTheEarlierChannel) {
  TSound s = Short(0.3);
  // As the game restarts a sound: stop its channel, play on a fresh one.
  TChannel first = PlaySound(s);
  first->Stop();
  TChannel second = PlaySound(s, AllocChannel());
  EXPECT_EQ(first->Playing(), 0);
  EXPECT_EQ(second->Playing(), 1);
  EXPECT_EQ(ActiveVoices(), 1);
  // Playing on a channel that still plays cuts what it played.
  TChannel same = PlaySound(s, second);
  EXPECT_EQ(same, second);
  EXPECT_EQ(second->Playing(), 1);
  EXPECT_EQ(ActiveVoices(), 1);
  StopChannel(second);
  EXPECT_EQ(second->Playing(), 0);
  EXPECT_EQ(ActiveVoices(), 0);
}

// First one voice at a time, each stopped before the next starts, then a thousand together. A
// voice that was not given back would show in the count of the first loop.
TEST_F(MixerTest, ThousandsOfPlaysLeaveNoVoiceBehind) {
  TSound s = Short(0.3);
  TChannel c;
  for (int i = 0; i < 1000; ++i) {
    if (c) c->Stop();
    c = PlaySound(s, AllocChannel());
    ASSERT_EQ(ActiveVoices(), 1) << i;
  }
  // All at once: the pool grows past its first size.
  std::vector<TChannel> many;
  for (int i = 0; i < 1000; ++i) many.push_back(PlaySound(s));
  // The last sound of the loop above still plays beside the thousand new ones, hence 1,001. This
  // holds only while all of them are started and counted within the sound's 0.3 s.
  EXPECT_EQ(ActiveVoices(), 1001);
  // With -1 SDL_mixer only tells how many channels there are and changes nothing.
  EXPECT_GE(Mix_AllocateChannels(-1), 1001);
  for (const TChannel& m : many) ASSERT_EQ(m->Playing(), 1);
  many.clear();  // dropping a channel does not stop its sound
  EXPECT_EQ(ActiveVoices(), 1001);
  ASSERT_TRUE(WaitUntil([] { return ActiveVoices() == 0; }, 3000));
  EXPECT_EQ(c->Playing(), 0);
}

TEST_F(MixerTest, ChannelWhoseVoiceIsReusedAnswersZero) {
  TSound shortSound = Short(0.05), longSound = Short(0.5);
  TChannel ended = PlaySound(shortSound);
  ASSERT_TRUE(WaitUntil([&] { return ended->Playing() == 0; }, 2000));
  TChannel stopped = PlaySound(shortSound);
  stopped->Stop();
  // The only voice in use now is the one both earlier channels had.
  TChannel now = PlaySound(longSound);
  ASSERT_EQ(ActiveVoices(), 1);
  // Each call here would change the new sound if a channel remembered just the number of its
  // voice: it would pause, fall silent or stop.
  for (const TChannel& old : {ended, stopped}) {
    EXPECT_EQ(old->Playing(), 0);
    old->SetPaused(1);
    old->SetVolume(0);
    old->Stop();
    EXPECT_EQ(now->Playing(), 1) << "an old channel reached the new sound";
  }
  bool fullVolume = true;
  // The volume is read from the mixer itself, as Playing could not show a SetVolume(0) that went
  // to the wrong voice. Passing -1 asks without setting.
  for (int i = 0; i < Mix_AllocateChannels(-1); ++i) fullVolume &= Mix_Volume(i, -1) == MIX_MAX_VOLUME;
  EXPECT_TRUE(fullVolume);
}

TEST_F(MixerTest, PausedAndCuedChannelsHoldTheirPlace) {
  // Long enough that a busy machine cannot let it run out before the pause lands.
  TSound s = Short(0.6);
  TChannel c = PlaySound(s);
  c->SetPaused(1);
  EXPECT_EQ(c->Playing(), 0);
  SDL_Delay(800);  // longer than the sound: a paused sound does not run out
  // A paused sound is not Playing but still holds its voice, so the two answers differ here on
  // purpose.
  EXPECT_EQ(ActiveVoices(), 1);
  ResumeChannel(c);
  EXPECT_EQ(c->Playing(), 1);
  ASSERT_TRUE(WaitUntil([&] { return c->Playing() == 0; }, 4000));

  TChannel cued = CueSound(s);
  EXPECT_EQ(cued->Playing(), 0);
  SDL_Delay(800);
  EXPECT_EQ(ActiveVoices(), 1);
  Uint32 start = SDL_GetTicks();
  ResumeChannel(cued);
  EXPECT_EQ(cued->Playing(), 1);
  ASSERT_TRUE(WaitUntil([&] { return cued->Playing() == 0; }, 4000));
  EXPECT_GE(ElapsedSince(start), 400u) << "a cued sound starts from its beginning";

  // A paused channel that nobody holds any more cannot go on: its voice is freed.
  TChannel dropped = CueSound(s);
  EXPECT_EQ(ActiveVoices(), 1);
  // This is the last handle, so nothing could resume the sound any more. A sound that is playing
  // behaves differently: dropping its handle lets it run to its end.
  dropped.reset();
  EXPECT_EQ(ActiveVoices(), 0);
}

TEST_F(MixerTest, LoopingSoundPlaysUntilStopped) {
  TSound loop = LoadSound(Embed(Silence(44100, 0.05)), 1);
  TChannel c = PlaySound(loop);
  // 250 ms is five times the length of the sound, so without the loop it would have ended long
  // before.
  SDL_Delay(250);
  EXPECT_EQ(c->Playing(), 1);
  c->Stop();
  EXPECT_EQ(c->Playing(), 0);
  EXPECT_EQ(ActiveVoices(), 0);
}

// What the mixer sends to the output, from the moment of the call on.
class Output {
 public:
  // The mixer gets this object's address and calls Take on its audio thread, so the object must
  // stay where it is until the destructor unhooks it. There is one such hook for the whole mixer:
  // a second Output made while the first still lives would take its place.
  Output() { Mix_SetPostMix(&Output::Take, this); }
  ~Output() { Mix_SetPostMix(nullptr, nullptr); }
  // Returns a copy made under the lock, since the audio thread goes on adding to the vector.
  std::vector<std::int16_t> Samples() {
    std::lock_guard<std::mutex> hold(lock_);
    return samples_;
  }

 private:
  static void Take(void* self, Uint8* stream, int len) {
    auto* out = static_cast<Output*>(self);
    auto* s = static_cast<std::int16_t*>(static_cast<void*>(stream));
    std::lock_guard<std::mutex> hold(out->lock_);
    // len counts bytes and each sample has two, so s + len / 2 is the end. Both sides are kept
    // interleaved, as the decoded sounds are.
    out->samples_.insert(out->samples_.end(), s, s + len / 2);
  }
  std::mutex lock_;
  std::vector<std::int16_t> samples_;
};

// Where `part` first appears in `all`, or -1.
long Find(const std::vector<std::int16_t>& all, const std::vector<std::int16_t>& part) {
  // The position is counted in samples, not frames. An exact match is asked for, so any change of
  // volume or any other sound mixed in gives -1.
  const auto at = std::search(all.begin(), all.end(), part.begin(), part.end());
  return at == all.end() ? -1 : long(at - all.begin());
}

// A long tune plays from its file through the mixer, its samples as decoded; once it
// is stopped its decoding never plays over the next sound on the same voice.
TEST_F(MixerTest, LongTunesPlayTheirSamplesAndLeaveTheVoiceClean) {
  const Bytes ogg = EncodeOgg(1, 44100, 21 * 44100, [](int, long i) {
    return float(0.5 * std::sin(2 * kPi * 440 * double(i) / 44100.0));
  });
  std::vector<std::int16_t> tuneSamples;
  ASSERT_TRUE(audio_decode::DecodeSound(ogg.data(), ogg.size(), &tuneSamples));
  const Bytes beep = EncodeOgg(1, 44100, 44100 / 2, [](int, long i) {
    return float(0.3 * std::sin(2 * kPi * 1000 * double(i) / 44100.0));
  });
  std::vector<std::int16_t> beepSamples;
  ASSERT_TRUE(audio_decode::DecodeSound(beep.data(), beep.size(), &beepSamples));
  TSound tune = LoadSound(Embed(ogg));
  TSound short1 = LoadSound(Embed(beep));
  ASSERT_TRUE(tune && short1);

  {
    Output out;
    TChannel c = PlaySound(tune);
    // More than 44,100 values, that is half a second in stereo. The stretch looked for ends at
    // frame 17,640, or 0.4 s, so it has been heard by then, unless the output spent over 0.1 s on
    // silence first.
    ASSERT_TRUE(WaitUntil([&] { return out.Samples().size() > 2 * 44100 / 2; }, 4000));
    EXPECT_EQ(c->Playing(), 1);
    const std::vector<std::int16_t> heard = out.Samples();
    // Skip the tune's quiet first samples: any stretch of it must come out as decoded.
    const std::vector<std::int16_t> stretch(tuneSamples.begin() + 2 * 4410,
                                            tuneSamples.begin() + 2 * 17640);
    EXPECT_GE(Find(heard, stretch), 0);
    c->Stop();
    EXPECT_EQ(ActiveVoices(), 0);
  }
  // A new recording, begun after the tune was stopped, so nothing the tune played before can be in
  // it. Samples of the tune still mixed in would change the beep, and the stretch would not be
  // found.
  Output out;
  TChannel c = PlaySound(short1);
  ASSERT_TRUE(WaitUntil([&] { return c->Playing() == 0; }, 4000));
  const std::vector<std::int16_t> heard = out.Samples();
  const std::vector<std::int16_t> stretch(beepSamples.begin() + 2 * 441,
                                          beepSamples.begin() + 2 * 17640);
  EXPECT_GE(Find(heard, stretch), 0) << "the short sound alone, as decoded";
}

TEST_F(MixerTest, VolumeIsLinearOnTheMixersScale) {
  TSound s = Short(0.5);
  TChannel c = PlaySound(s);
  // Reads the volumes of the mixer channels in use. With one sound playing the list has one entry,
  // so a second voice would fail the comparison as well.
  auto volumes = [] {
    std::vector<int> v;
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
      if (Mix_Playing(i)) v.push_back(Mix_Volume(i, -1));
    return v;
  };
  // The mixer's scale ends at 128, so 0.5 becomes 64 and 0.25 becomes 32. Values outside 0 to 1
  // are held at the ends, and NaN counts as silence.
  const std::pair<Float, int> cases[] = {{0.5f, 64}, {0.0f, 0}, {1.0f, 128}, {0.25f, 32},
                                         {2.0f, 128}, {-1.0f, 0}, {NAN, 0}};
  for (auto [volume, expected] : cases) {
    c->SetVolume(volume);
    EXPECT_EQ(volumes(), std::vector<int>{expected}) << volume;
  }
  // The channel keeps its volume for the next sound it plays.
  c->SetVolume(0.5f);
  PlaySound(s, c);
  EXPECT_EQ(volumes(), std::vector<int>{64});
}

// --- drivers -------------------------------------------------------------------

std::vector<String> SdlDrivers() {
  std::vector<String> v;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) v.push_back(SDL_GetAudioDriver(i));
  return v;
}

TEST_F(AudioTest, DriverListHidesDiskAndDummyUnlessAskedFor) {
  std::vector<String> all = SdlDrivers();
  // Keeps SDL's order, so the comparisons below check the order of the list as well as its
  // content.
  auto without = [&](std::initializer_list<const char*> hidden) {
    std::vector<String> v;
    for (const String& d : all)
      if (std::find(hidden.begin(), hidden.end(), d) == hidden.end()) v.push_back(d);
    return v;
  };
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // The text is copied because the pointer from getenv may no longer be good after the variable is
  // changed. Later on, saved is only tested for null, to tell an unset variable from an empty one.
  String keep = saved ? saved : "";

  SetPlatformMode(PlatformMode::Offscreen);
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(AudioDrivers(), without({"disk", "dummy"}));
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(AudioDrivers(), without({"disk"}));
  ::setenv("SDL_AUDIODRIVER", "pulseaudio,disk", 1);
  EXPECT_EQ(AudioDrivers(), without({"dummy"}));
  SetPlatformMode(PlatformMode::Headless);
  // Headless hides nothing, whatever the variable says: it still names pulseaudio and disk here.
  EXPECT_EQ(AudioDrivers(), all);

  if (saved) ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

TEST_F(MixerTest, SelectingADriver) {
  EXPECT_EQ(SetAudioDriver("dummy"), 1);
  EXPECT_EQ(CurrentAudioDriver(), "dummy");
  TChannel c = PlaySound(Short(0.2));
  EXPECT_EQ(c->Playing(), 1);
  // With -1 the mixer counts all its playing channels, so this shows that the sound really runs on
  // SDL_mixer and not on the silent driver.
  EXPECT_EQ(Mix_Playing(-1), 1);

  // Names are exact, and a driver that is not offered is not started.
  for (const char* name : {"DUMMY", "disk", "no such driver", "dummy,disk", ""}) {
    EXPECT_EQ(SetAudioDriver(name), 0) << name;
    // A failed choice does not go back to the driver before it: the silent one takes over, and the
    // first wrong name already stops the sound.
    EXPECT_EQ(CurrentAudioDriver(), "silent") << name;
  }
  EXPECT_EQ(c->Playing(), 0) << "changing the driver stops what played";
}

TEST_F(MixerTest, SilentDriverPlaysOnTheRealClock) {
  EXPECT_EQ(SetAudioDriver("bogus"), 0);
  EXPECT_EQ(CurrentAudioDriver(), "silent");
  TSound s = Short(0.2);
  ASSERT_TRUE(s);
  EXPECT_EQ(CurrentAudioDriver(), "silent") << "a load does not replace the silent driver";
  Uint32 start = SDL_GetTicks();
  TChannel c = PlaySound(s);
  EXPECT_EQ(c->Playing(), 1);
  EXPECT_EQ(ActiveVoices(), 1);
  SDL_Delay(100);
  EXPECT_EQ(c->Playing(), 1);
  ASSERT_TRUE(WaitUntil([&] { return c->Playing() == 0; }, 2000));
  // The sound lasts 200 ms by the real clock. The 5 ms of slack cover the rounding to whole
  // milliseconds.
  EXPECT_GE(ElapsedSince(start), 195u);
  EXPECT_EQ(ActiveVoices(), 0);
  TChannel cued = CueSound(s);
  EXPECT_EQ(cued->Playing(), 0);
  ResumeChannel(cued);
  EXPECT_EQ(cued->Playing(), 1);
  StopChannel(cued);
  EXPECT_EQ(cued->Playing(), 0);
}

// --- headless --------------------------------------------------------------------

TEST_F(HeadlessAudioTest, PlayingFollowsTheVirtualClock) {
  TSound half = LoadSound(Embed(Silence(44100, 0.5)));
  ASSERT_TRUE(half);
  EXPECT_EQ(CurrentAudioDriver(), "silent");
  TChannel c = PlaySound(half);
  // 29 flips are about 483 ms, so the sound still plays. The thirtieth reaches 500 ms, its full
  // length, and ends it.
  Flips(29);
  EXPECT_EQ(c->Playing(), 1);
  EXPECT_EQ(ActiveVoices(), 1);
  Flips(1);
  EXPECT_EQ(c->Playing(), 0);
  EXPECT_EQ(ActiveVoices(), 0);

  // Paused time does not count (to the millisecond: each pause may round by one).
  c = PlaySound(half);
  Flips(10);
  c->SetPaused(1);
  Flips(100);
  EXPECT_EQ(c->Playing(), 0);
  c->SetPaused(0);
  // 10 + 19 = 29 flips have been played, the 100 paused ones left out. Two more make 31 and not
  // 30, which leaves room for the rounding at the pause.
  Flips(19);
  EXPECT_EQ(c->Playing(), 1);
  Flips(2);
  EXPECT_EQ(c->Playing(), 0);

  // Delay moves the clock too; a looping sound never ends.
  TSound loop = LoadSound(Embed(Silence(44100, 0.5)), 1);
  TChannel l = PlaySound(loop);
  // 5,000 ms are ten rounds of the half-second sound.
  Delay(5000);
  EXPECT_EQ(l->Playing(), 1);
}

TEST_F(HeadlessAudioTest, EventsAreRecordedWithUrlAndFrame) {
  // Both files hold the same silence. Embed gives them different names, so the trace can tell by
  // URL which one an event belongs to.
  const String a = Embed(Silence(44100, 0.5)), b = Embed(Silence(44100, 0.5));
  TSound sa = LoadSound(a), sb = LoadSound(b);
  // Cleared after loading, so the trace starts with the first sound played, and that sound must
  // stand at frame 0.
  ClearSoundTrace();
  TChannel c = PlaySound(sa);  // frame 0
  ResumeChannel(c);            // not paused: nothing happens
  Flips(5);
  c->SetPaused(1);
  c->SetPaused(1);  // already paused
  Flips(5);
  ResumeChannel(c);
  Flips(2);
  PlaySound(sb, c);  // cuts a
  Flips(1);
  c->Stop();
  c->Stop();  // nothing left to stop
  // Cueing is recorded as a Play and a Pause in the same frame, 13. The Stop follows 40 flips
  // later, at 53, because a paused sound does not run out meanwhile.
  TChannel cued = CueSound(sa, AllocChannel());
  Flips(40);
  StopChannel(cued);  // a cued sound waits for ever
  TChannel ended = PlaySound(sb);
  Flips(30);
  ended->Stop();  // it has ended: nothing to stop

  using K = SoundEventKind;
  const std::vector<std::tuple<K, String, long>> expected = {
      {K::Play, a, 0},   {K::Pause, a, 5},  {K::Resume, a, 10}, {K::Stop, a, 12},
      {K::Play, b, 12},  {K::Stop, b, 13},  {K::Play, a, 13},   {K::Pause, a, 13},
      {K::Stop, a, 53},  {K::Play, b, 53},
  };
  std::vector<std::tuple<K, String, long>> got;
  // Only kind, URL and flip are compared. Cutting a by playing b on its channel must give two
  // events, the Stop before the Play, both at frame 12.
  for (const SoundEvent& e : SoundTrace()) got.emplace_back(e.kind, e.url, e.flip);
  EXPECT_EQ(got, expected);
}

TEST_F(HeadlessAudioTest, DriverSelectionStartsNothing) {
  std::vector<String> drivers = AudioDrivers();
  ASSERT_FALSE(drivers.empty());
  EXPECT_EQ(SetAudioDriver(drivers.front()), 1);
  EXPECT_EQ(CurrentAudioDriver(), drivers.front());
  // The choice was accepted and is reported, yet SDL's audio was never started. A headless run
  // therefore needs no working device for the driver it names.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(SetAudioDriver("FreeAudio DirectSound"), 0);
  EXPECT_EQ(CurrentAudioDriver(), "silent");
  TChannel c = PlaySound(LoadSound(Embed(Silence(44100, 0.1))));
  EXPECT_EQ(c->Playing(), 1);
  // Setting the mode already in force is not a no-op: it forgets the driver and ends all voices,
  // so the old channel answers 0.
  SetPlatformMode(PlatformMode::Headless);
  EXPECT_EQ(CurrentAudioDriver(), "");
  EXPECT_EQ(c->Playing(), 0) << "a new mode starts with no voices";
  EXPECT_EQ(ActiveVoices(), 0);
}

}  // namespace

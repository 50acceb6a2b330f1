// Sound file decoding for the audio module: whole files in memory to the output
// format. Private to the platform (and its tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio_decode {

constexpr int kOutputRate = 44100;  // frames per second of every decoded sound

// Decodes an Ogg Vorbis file (mono or stereo, any rate) or an 8-bit unsigned mono
// PCM WAV file into interleaved 16-bit stereo at kOutputRate. False for anything
// else, for damaged data and for a file without a single sample.
bool DecodeSound(const unsigned char* data, std::size_t size, std::vector<std::int16_t>* out);

// A long Ogg Vorbis sound at the output rate decodes in parts side by side, each
// part into its own stretch of one output buffer: decoding on from a seek gives the
// very samples a decode from the start gives there.
struct Parts {
  std::uint64_t frames = 0;  // of the whole sound
  int count = 1;             // 1: decode it whole, with DecodeSound
  std::uint64_t Begin(int k) const { return frames * std::uint64_t(k) / std::uint64_t(count); }
};
// Shorter parts would cost more in seeking than they save.
constexpr std::uint64_t kMinPartFrames = 5 * kOutputRate;

// How the sound splits into at most maxParts parts: count 1 for a short sound, a
// file of several links, another rate, or anything that is not a seekable Ogg Vorbis.
Parts PlanParts(const unsigned char* data, std::size_t size, int maxParts);
// Decodes part k into out + 2 * Begin(k), out holding 2 * frames samples. False
// when the part does not come out exactly as planned: then decode it whole.
bool DecodePart(const unsigned char* data, std::size_t size, const Parts& parts, int k,
                std::int16_t* out);

// A long tune plays from its file, decoded a piece at a time as the mixer asks for
// it, instead of being held decoded: a seekable Ogg Vorbis of one link, mono or
// stereo, at least this long at the output rate.
constexpr std::uint64_t kMinStreamFrames = 20 * kOutputRate;
// The sound's length in frames when it plays from its file, else 0.
std::uint64_t StreamFrames(const unsigned char* data, std::size_t size);

// Decodes a sound that plays from its file, in order, the very samples DecodeSound
// gives. The bytes must stay while it lives.
class StreamDecoder {
 public:
  StreamDecoder(const unsigned char* data, std::size_t size, std::uint64_t frames);
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // The next n frames as interleaved 16-bit stereo. After the last frame of the
  // sound it begins again at the first (the mixer loops the sound the same way);
  // what the file lacks of its length comes out silent.
  void Read(std::int16_t* out, std::size_t n);

 private:
  struct File;
  void Reopen();
  const unsigned char* data_;
  std::size_t size_;
  std::uint64_t frames_;
  std::uint64_t pos_ = 0;
  File* file_ = nullptr;
};

// Converts planar float channels (one or two, -1..1) at the given rate into the
// output format: linear interpolation between source frames, mono copied to both
// sides. The result has round(frames * kOutputRate / rate) frames.
bool ConvertToOutput(const std::vector<float>* planes, int channels, long rate,
                     std::vector<std::int16_t>* out);

}  // namespace audio_decode

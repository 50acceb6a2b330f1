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

// Converts planar float channels (one or two, -1..1) at the given rate into the
// output format: linear interpolation between source frames, mono copied to both
// sides. The result has round(frames * kOutputRate / rate) frames.
bool ConvertToOutput(const std::vector<float>* planes, int channels, long rate,
                     std::vector<std::int16_t>* out);

}  // namespace audio_decode

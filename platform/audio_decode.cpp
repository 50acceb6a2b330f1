#include "platform/audio_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace audio_decode {

namespace {

// Mix_QuickLoad_RAW takes the byte length as 32 bits: 4 bytes per output frame.
constexpr std::uint64_t kMaxOutputFrames = (std::uint64_t(1) << 30) - 1;

std::uint64_t OutputFrames(std::uint64_t inFrames, long rate) {
  std::uint64_t r = std::uint64_t(rate);
  return (inFrames * kOutputRate + r / 2) / r;
}

std::int16_t ToSample(float v) {
  float s = std::nearbyint(v * 32768.0f);
  if (!(s > -32768.0f)) return -32768;  // also NaN
  if (s > 32767.0f) return 32767;
  return std::int16_t(s);
}

// --- Ogg Vorbis, read from memory -------------------------------------------

struct Memory {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

std::size_t MemRead(void* dst, std::size_t size, std::size_t count, void* src) {
  auto* m = static_cast<Memory*>(src);
  if (size == 0 || count == 0) return 0;
  std::size_t items = std::min(count, (m->size - m->pos) / size);
  std::memcpy(dst, m->data + m->pos, items * size);
  m->pos += items * size;
  return items;
}

int MemSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(src);
  long double base = 0;
  if (whence == SEEK_CUR) base = (long double)m->pos;
  else if (whence == SEEK_END) base = (long double)m->size;
  else if (whence != SEEK_SET) return -1;
  long double target = base + (long double)offset;
  if (target < 0 || target > (long double)m->size) return -1;
  m->pos = std::size_t(target);
  return 0;
}

long MemTell(void* src) { return long(static_cast<Memory*>(src)->pos); }

bool DecodeVorbis(const unsigned char* data, std::size_t size, std::vector<std::int16_t>* out) {
  Memory mem{data, size, 0};
  ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
  OggVorbis_File vf;
  // On failure vorbisfile clears the handle itself.
  if (ov_open_callbacks(&mem, &vf, nullptr, 0, callbacks) != 0) return false;

  bool ok = false;
  std::vector<float> planes[2];
  vorbis_info* info = ov_info(&vf, -1);
  const int channels = info ? info->channels : 0;
  const long rate = info ? info->rate : 0;
  if (channels >= 1 && channels <= 2 && rate > 0) {
    ok = true;
    for (;;) {
      float** pcm = nullptr;
      int link = 0;
      long n = ov_read_float(&vf, &pcm, 4096, &link);
      if (n == 0) break;
      if (n == OV_HOLE) continue;  // a lost page: play on, as a player would
      if (n < 0) {
        ok = false;
        break;
      }
      // A chained file whose links differ would need a second conversion.
      vorbis_info* li = ov_info(&vf, link);
      if (!li || li->channels != channels || li->rate != rate) {
        ok = false;
        break;
      }
      for (int c = 0; c < channels; ++c) planes[c].insert(planes[c].end(), pcm[c], pcm[c] + n);
      if (OutputFrames(planes[0].size(), rate) > kMaxOutputFrames) {
        ok = false;
        break;
      }
    }
  }
  ov_clear(&vf);
  return ok && ConvertToOutput(planes, channels, rate, out);
}

// --- WAV: 8-bit unsigned mono PCM only --------------------------------------

std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool DecodeWav(const unsigned char* data, std::size_t size, std::vector<std::int16_t>* out) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return false;
  bool haveFormat = false;
  std::uint32_t rate = 0;
  const unsigned char* samples = nullptr;
  std::size_t count = 0;
  std::size_t pos = 12;
  while (size - pos >= 8) {
    const unsigned char* chunk = data + pos;
    std::size_t len = Le32(chunk + 4);
    std::size_t avail = size - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (len < 16 || len > avail) return false;
      const unsigned char* f = chunk + 8;
      // Format tag 1 (PCM), one channel, 8 bits, one byte per frame.
      if (Le16(f) != 1 || Le16(f + 2) != 1 || Le16(f + 12) != 1 || Le16(f + 14) != 8) return false;
      rate = Le32(f + 4);
      if (rate == 0 || rate > 0x7fffffffu) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      samples = chunk + 8;
      // Writers that stream leave the length open or too long: take what is there.
      count = std::min(len, avail);
      break;
    }
    if (len > avail) return false;
    pos += 8 + len + (len & 1);  // chunks are padded to even lengths
    if (pos > size) break;
  }
  if (!haveFormat || !samples) return false;
  if (OutputFrames(count, long(rate)) > kMaxOutputFrames) return false;
  std::vector<float> plane(count);
  for (std::size_t i = 0; i < count; ++i) plane[i] = (float(samples[i]) - 128.0f) / 128.0f;
  return ConvertToOutput(&plane, 1, long(rate), out);
}

}  // namespace

bool ConvertToOutput(const std::vector<float>* planes, int channels, long rate,
                     std::vector<std::int16_t>* out) {
  if (channels < 1 || channels > 2 || rate <= 0) return false;
  const std::vector<float>& left = planes[0];
  const std::vector<float>& right = planes[channels - 1];
  const std::uint64_t inFrames = left.size();
  if (right.size() != inFrames) return false;
  const std::uint64_t outFrames = OutputFrames(inFrames, rate);
  if (outFrames == 0 || outFrames > kMaxOutputFrames) return false;

  out->assign(outFrames * 2, 0);
  std::int16_t* dst = out->data();
  if (rate == kOutputRate) {
    for (std::uint64_t j = 0; j < outFrames; ++j) {
      dst[2 * j] = ToSample(left[j]);
      dst[2 * j + 1] = ToSample(right[j]);
    }
    return true;
  }
  // Output frame j lies at source position j * rate / kOutputRate; the exact
  // quotient and remainder keep 22,050 and 11,025 Hz free of drift.
  const std::uint64_t last = inFrames - 1;
  for (std::uint64_t j = 0; j < outFrames; ++j) {
    std::uint64_t num = j * std::uint64_t(rate);
    std::uint64_t i = std::min<std::uint64_t>(num / kOutputRate, last);
    std::uint64_t k = std::min<std::uint64_t>(i + 1, last);
    float t = float(num % kOutputRate) / float(kOutputRate);
    dst[2 * j] = ToSample(left[i] + (left[k] - left[i]) * t);
    dst[2 * j + 1] = ToSample(right[i] + (right[k] - right[i]) * t);
  }
  return true;
}

bool DecodeSound(const unsigned char* data, std::size_t size, std::vector<std::int16_t>* out) {
  out->clear();
  if (!data || size < 4) return false;
  if (std::memcmp(data, "OggS", 4) == 0) return DecodeVorbis(data, size, out);
  if (std::memcmp(data, "RIFF", 4) == 0) return DecodeWav(data, size, out);
  return false;
}

}  // namespace audio_decode

#include "platform/audio_decode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace audio_decode {

namespace {

// Mix_QuickLoad_RAW takes the byte length as 32 bits: 4 bytes per output frame.
constexpr std::uint64_t kMaxOutputFrames = (std::uint64_t(1) << 30) - 1;

std::uint64_t OutputFrames(std::uint64_t inFrames, long rate) {
  std::uint64_t r = std::uint64_t(rate);
  return (inFrames * kOutputRate + r / 2) / r;
}

// Clamped, then rounded half to even as nearbyint does (clamping to whole numbers
// first rounds the same), but without branches or calls, so that whole blocks
// convert at once: between adding and taking away 1.5 * 2^23 a float holds no
// fraction bits.
inline std::int16_t ToSample(float v) {
  float s = v * 32768.0f;
  s = s > -32768.0f ? s : -32768.0f;  // also NaN
  s = s < 32767.0f ? s : 32767.0f;
  return std::int16_t((s + 12582912.0f) - 12582912.0f);
}

// Turns source frames, fed in order and in pieces of any size, into the output
// format, straight into the output buffer: linear interpolation between source
// frames, mono copied to both sides. Only the few source frames that later output
// frames still need are kept between pieces.
class Converter {
 public:
  Converter(int channels, long rate, std::vector<std::int16_t>* out)
      : channels_(channels), rate_(std::uint64_t(rate)), out_(out) {
    out_->clear();
  }

  // Reserves the output for this many source frames: no growing, no slack. A
  // length the file cannot hold (a damaged header) is not believed.
  void Expect(std::int64_t inFrames, std::size_t fileBytes) {
    if (inFrames <= 0 || std::uint64_t(inFrames) > kMaxOutputFrames) return;
    const std::uint64_t frames = OutputFrames(std::uint64_t(inFrames), long(rate_));
    if (frames == 0 || frames > kMaxOutputFrames || frames / 64 > fileBytes) return;
    out_->reserve(std::size_t(frames) * 2);
  }

  // False once the sound grows beyond what the mixer takes.
  bool Feed(const float* const* planes, std::size_t n) {
    if (n == 0) return true;
    for (int c = 0; c < channels_; ++c)
      pending_[c].insert(pending_[c].end(), planes[c], planes[c] + n);
    fed_ += n;
    const std::uint64_t total = OutputFrames(fed_, long(rate_));
    if (total > kMaxOutputFrames) return false;
    // Output frame j reads source frames floor(j * rate / kOutputRate) and the one
    // after: it is ready once both are here, and never beyond the length so far.
    const std::uint64_t ready = ((fed_ - 1) * kOutputRate + rate_ - 1) / rate_;
    Emit(std::min(ready, total));
    // Keep what the next output frame reads, and the last frame for the end.
    const std::uint64_t keep = std::min(next_ * rate_ / kOutputRate, fed_ - 1);
    if (keep > first_) {
      for (int c = 0; c < channels_; ++c)
        pending_[c].erase(pending_[c].begin(), pending_[c].begin() + std::ptrdiff_t(keep - first_));
      first_ = keep;
    }
    return true;
  }

  // The last output frames; false for a sound without a single one.
  bool Finish() {
    const std::uint64_t total = fed_ ? OutputFrames(fed_, long(rate_)) : 0;
    if (total == 0 || total > kMaxOutputFrames) return false;
    Emit(total);
    // Only when the length was not known in advance.
    if (out_->capacity() > out_->size()) out_->shrink_to_fit();
    return true;
  }

 private:
  void Emit(std::uint64_t upTo) {
    if (upTo <= next_) return;
    const std::size_t at = out_->size();
    out_->resize(at + std::size_t(upTo - next_) * 2);
    std::int16_t* dst = out_->data() + at;
    const float* left = pending_[0].data();
    const float* right = pending_[channels_ - 1].data();
    if (rate_ == std::uint64_t(kOutputRate)) {
      const float* l = left + (next_ - first_);
      const float* r = right + (next_ - first_);
      const std::size_t n = std::size_t(upTo - next_);
      for (std::size_t j = 0; j < n; ++j) {
        dst[2 * j] = ToSample(l[j]);
        dst[2 * j + 1] = ToSample(r[j]);
      }
    } else {
      // Output frame j lies at source position j * rate / kOutputRate; the exact
      // quotient and remainder keep 22,050 and 11,025 Hz free of drift.
      const std::uint64_t last = fed_ - 1;
      for (std::uint64_t j = next_; j < upTo; ++j, dst += 2) {
        const std::uint64_t num = j * rate_;
        const std::uint64_t i = std::min<std::uint64_t>(num / kOutputRate, last) - first_;
        const std::uint64_t k = std::min<std::uint64_t>(num / kOutputRate + 1, last) - first_;
        const float t = float(num % kOutputRate) / float(kOutputRate);
        dst[0] = ToSample(left[i] + (left[k] - left[i]) * t);
        dst[1] = ToSample(right[i] + (right[k] - right[i]) * t);
      }
    }
    next_ = upTo;
  }

  int channels_;
  std::uint64_t rate_;
  std::vector<std::int16_t>* out_;
  std::vector<float> pending_[2];  // source frames from first_ on
  std::uint64_t first_ = 0;        // source frame at pending_[c][0]
  std::uint64_t fed_ = 0;          // source frames fed so far
  std::uint64_t next_ = 0;         // the next output frame to write
};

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

// A vorbisfile handle over memory, cleared when it goes.
class VorbisFile {
 public:
  VorbisFile(const unsigned char* data, std::size_t size) : mem_{data, size, 0} {
    ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    // On failure vorbisfile clears the handle itself.
    open_ = ov_open_callbacks(&mem_, &vf_, nullptr, 0, callbacks) == 0;
  }
  ~VorbisFile() {
    if (open_) ov_clear(&vf_);
  }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;

  OggVorbis_File* Get() { return open_ ? &vf_ : nullptr; }

 private:
  Memory mem_;
  OggVorbis_File vf_;
  bool open_ = false;
};

bool DecodeVorbis(const unsigned char* data, std::size_t size, std::vector<std::int16_t>* out) {
  VorbisFile file(data, size);
  OggVorbis_File* vf = file.Get();
  if (!vf) return false;

  bool ok = false;
  vorbis_info* info = ov_info(vf, -1);
  const int channels = info ? info->channels : 0;
  const long rate = info ? info->rate : 0;
  if (channels >= 1 && channels <= 2 && rate > 0) {
    Converter out16(channels, rate, out);
    out16.Expect(ov_pcm_total(vf, -1), size);
    ok = true;
    for (;;) {
      float** pcm = nullptr;
      int link = 0;
      long n = ov_read_float(vf, &pcm, 4096, &link);
      if (n == 0) break;
      if (n == OV_HOLE) continue;  // a lost page: play on, as a player would
      if (n < 0) {
        ok = false;
        break;
      }
      // A chained file whose links differ would need a second conversion.
      vorbis_info* li = ov_info(vf, link);
      if (!li || li->channels != channels || li->rate != rate) {
        ok = false;
        break;
      }
      if (!out16.Feed(pcm, std::size_t(n))) {
        ok = false;
        break;
      }
    }
    ok = ok && out16.Finish();
  }
  return ok;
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
  Converter out16(1, long(rate), out);
  out16.Expect(std::int64_t(count), size);
  float piece[4096];
  const float* planes[1] = {piece};
  for (std::size_t at = 0; at < count;) {
    const std::size_t n = std::min(count - at, std::size(piece));
    for (std::size_t i = 0; i < n; ++i) piece[i] = (float(samples[at + i]) - 128.0f) / 128.0f;
    if (!out16.Feed(planes, n)) return false;
    at += n;
  }
  return out16.Finish();
}

}  // namespace

Parts PlanParts(const unsigned char* data, std::size_t size, int maxParts) {
  Parts whole;
  if (maxParts < 2 || !data || size < 4 || std::memcmp(data, "OggS", 4) != 0) return whole;
  VorbisFile file(data, size);
  OggVorbis_File* vf = file.Get();
  if (!vf || !ov_seekable(vf) || ov_streams(vf) != 1) return whole;
  const vorbis_info* info = ov_info(vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate != kOutputRate) return whole;
  const ogg_int64_t total = ov_pcm_total(vf, -1);
  // A length the file cannot hold (a damaged last page) is not believed.
  if (total <= 0 || std::uint64_t(total) > kMaxOutputFrames || std::uint64_t(total) / 64 > size)
    return whole;
  const std::uint64_t count = std::min<std::uint64_t>(std::uint64_t(maxParts),
                                                      std::uint64_t(total) / kMinPartFrames);
  if (count < 2) return whole;
  Parts parts;
  parts.frames = std::uint64_t(total);
  parts.count = int(count);
  return parts;
}

bool DecodePart(const unsigned char* data, std::size_t size, const Parts& parts, int k,
                std::int16_t* out) {
  if (k < 0 || k >= parts.count) return false;
  VorbisFile file(data, size);
  OggVorbis_File* vf = file.Get();
  if (!vf) return false;
  const vorbis_info* info = ov_info(vf, -1);
  if (!info) return false;
  const int channels = info->channels;
  const std::uint64_t begin = parts.Begin(k), end = parts.Begin(k + 1);
  if (k > 0 && ov_pcm_seek(vf, ogg_int64_t(begin)) != 0) return false;
  std::int16_t* dst = out + begin * 2;
  const bool last = k == parts.count - 1;
  for (std::uint64_t at = begin;;) {
    float** pcm = nullptr;
    int link = 0;
    const long n = ov_read_float(vf, &pcm, 4096, &link);
    // The whole decode plays on over a lost page, and its samples would then
    // shift: only an unbroken part matches it.
    if (n < 0) return false;
    if (n == 0) return last && at == end;
    // Samples after a full part: the next part goes on from here unbroken; after
    // the last, the sound is longer than its pages said.
    if (at == end) return !last;
    const vorbis_info* li = ov_info(vf, link);
    if (!li || li->channels != channels || li->rate != kOutputRate) return false;
    const std::size_t take = std::size_t(std::min<std::uint64_t>(std::uint64_t(n), end - at));
    const float* left = pcm[0];
    const float* right = pcm[channels - 1];
    for (std::size_t j = 0; j < take; ++j) {
      dst[2 * j] = ToSample(left[j]);
      dst[2 * j + 1] = ToSample(right[j]);
    }
    dst += take * 2;
    at += take;
    // A part that ends inside a piece of samples joins the next one seamlessly; one
    // that ends with a piece reads once more, for a lost page right after it.
    if (at == end && !last && take < std::size_t(n)) return true;
  }
}

std::uint64_t StreamFrames(const unsigned char* data, std::size_t size) {
  if (!data || size < 4 || std::memcmp(data, "OggS", 4) != 0) return 0;
  VorbisFile file(data, size);
  OggVorbis_File* vf = file.Get();
  if (!vf || !ov_seekable(vf) || ov_streams(vf) != 1) return 0;
  const vorbis_info* info = ov_info(vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0) return 0;
  const ogg_int64_t total = ov_pcm_total(vf, -1);
  // A length no file of this size could hold (a damaged last page) is not believed;
  // silence packs far tighter than sound, hence the wide margin.
  if (total <= 0 || std::uint64_t(total) > kMaxOutputFrames || std::uint64_t(total) / 4096 > size)
    return 0;
  const std::uint64_t frames = OutputFrames(std::uint64_t(total), info->rate);
  return frames >= kMinStreamFrames && frames <= kMaxOutputFrames ? frames : 0;
}

// The decoder from the start of the file, and what it converted but was not read yet.
struct StreamDecoder::File {
  File(const unsigned char* data, std::size_t size) : vorbis(data, size) {
    const vorbis_info* info = vorbis.Get() ? ov_info(vorbis.Get(), -1) : nullptr;
    if (info && info->channels >= 1 && info->channels <= 2 && info->rate > 0) {
      channels = info->channels;
      rate = info->rate;
      converter = std::make_unique<Converter>(channels, rate, &ready);
    }
  }
  // The next converted frames into ready; false at the end of the file.
  bool Refill() {
    ready.clear();  // the converter appends at the end and never reads back
    at = 0;
    OggVorbis_File* vf = vorbis.Get();
    while (!ended && converter && ready.empty()) {
      float** pcm = nullptr;
      int link = 0;
      const long n = ov_read_float(vf, &pcm, 4096, &link);
      if (n == OV_HOLE) continue;  // played on over, as the whole decode does
      const vorbis_info* li = n > 0 ? ov_info(vf, link) : nullptr;
      if (!li || li->channels != channels || li->rate != rate || !converter->Feed(pcm, std::size_t(n))) {
        ended = true;
        converter->Finish();  // the last frames wait for the end
      }
    }
    return !ready.empty();
  }

  VorbisFile vorbis;
  int channels = 0;
  long rate = 0;
  std::vector<std::int16_t> ready;
  std::size_t at = 0;  // samples of ready already read
  std::unique_ptr<Converter> converter;
  bool ended = false;
};

StreamDecoder::StreamDecoder(const unsigned char* data, std::size_t size, std::uint64_t frames)
    : data_(data), size_(size), frames_(frames) {
  Reopen();
}

StreamDecoder::~StreamDecoder() { delete file_; }

// From the start again: a fresh handle gives exactly the samples of a whole decode.
void StreamDecoder::Reopen() {
  delete file_;
  file_ = new File(data_, size_);
  pos_ = 0;
}

void StreamDecoder::Read(std::int16_t* out, std::size_t n) {
  while (n > 0) {
    if (pos_ >= frames_) Reopen();
    const std::size_t want = std::size_t(std::min<std::uint64_t>(n, frames_ - pos_));
    std::size_t got = 0;
    while (got < want && (file_->at < file_->ready.size() || file_->Refill())) {
      const std::size_t take = std::min((file_->ready.size() - file_->at) / 2, want - got);
      std::copy_n(file_->ready.data() + file_->at, take * 2, out + 2 * got);
      file_->at += take * 2;
      got += take;
    }
    std::fill(out + 2 * got, out + 2 * want, std::int16_t(0));
    out += 2 * want;
    n -= want;
    pos_ += want;
  }
}

bool ConvertToOutput(const std::vector<float>* planes, int channels, long rate,
                     std::vector<std::int16_t>* out) {
  out->clear();
  if (channels < 1 || channels > 2 || rate <= 0) return false;
  const std::size_t inFrames = planes[0].size();
  if (planes[channels - 1].size() != inFrames) return false;
  if (inFrames > kMaxOutputFrames) return false;
  Converter out16(channels, rate, out);
  out16.Expect(std::int64_t(inFrames), SIZE_MAX);
  constexpr std::size_t kPiece = 4096;
  for (std::size_t at = 0; at < inFrames; at += kPiece) {
    const float* piece[2] = {planes[0].data() + at, planes[channels - 1].data() + at};
    if (!out16.Feed(piece, std::min(kPiece, inFrames - at))) {
      out->clear();
      return false;
    }
  }
  if (out16.Finish()) return true;
  out->clear();
  return false;
}

bool DecodeSound(const unsigned char* data, std::size_t size, std::vector<std::int16_t>* out) {
  out->clear();
  bool ok = false;
  if (data && size >= 4) {
    if (std::memcmp(data, "OggS", 4) == 0) ok = DecodeVorbis(data, size, out);
    else if (std::memcmp(data, "RIFF", 4) == 0) ok = DecodeWav(data, size, out);
  }
  // What a failed decode had written so far goes at once.
  if (!ok) std::vector<std::int16_t>().swap(*out);
  return ok;
}

}  // namespace audio_decode

// Sound output: Ogg Vorbis through libvorbisenc, and plain RIFF WAVs.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "assets/studio/internal.h"

namespace studio {
namespace {

// NaN passes through std::clamp unchanged, so anything not finite is turned into silence first.
// Both encoders send their samples through here before scaling or compressing them.
float Clean(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::clamp(v, -1.0f, 1.0f);
}

// The page points into memory that the ogg stream reuses, so header and body are copied out before
// the next libogg call.
void AppendPage(Bytes* out, const ogg_page& og) {
  out->insert(out->end(), og.header, og.header + og.header_len);
  out->insert(out->end(), og.body, og.body + og.body_len);
}

// Writes the low byte first whatever the host's byte order, as RIFF wants: 0x1234 becomes 34 12.
void Put16(Bytes* b, std::uint32_t v) {
  b->push_back(std::uint8_t(v));
  b->push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes* b, std::uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, so tag must have at least four, as in "fmt
// ".
void PutTag(Bytes* b, const char* tag) {
  for (int i = 0; i < 4; ++i) b->push_back(std::uint8_t(tag[i]));
}

}  // namespace

Bytes EncodeOgg(const Pcm& pcm, std::uint32_t serial) {
  const int ch = pcm.channels;
  // Samples are interleaved, and a frame is one sample per channel. An incomplete last frame is
  // left out: 7 stereo samples make 3 frames. The division needs at least one channel.
  const long frames = long(pcm.samples.size() / std::size_t(ch));
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, ch, pcm.rate, 0.4f) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused the rate or channel count");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // Masking the top bit keeps the stream number non-negative as an int.
  ogg_stream_init(&os, int(serial & 0x7fffffff));

  Bytes out;
  ogg_page og;
  ogg_packet head, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
  ogg_stream_packetin(&os, &head);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  // The audio starts on a fresh page, as decoders expect.
  while (ogg_stream_flush(&os, &og)) AppendPage(&out, og);

  // Moves everything the encoder has ready through its stages: block, packet, page. pageout yields
  // only pages that are full enough, so a remainder stays in the stream until the final flush.
  auto drain = [&] {
    ogg_packet op;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og)) AppendPage(&out, og);
      }
    }
  };

  const long chunk = 4096;
  for (long start = 0; start < frames; start += chunk) {
    long n = std::min(chunk, frames - start);
    float** buf = vorbis_analysis_buffer(&vd, int(n));
    const float* src = pcm.samples.data() + std::size_t(start) * ch;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < ch; ++c) buf[c][i] = Clean(src[i * ch + c]);
    vorbis_analysis_wrote(&vd, int(n));
    drain();
  }
  // Writing zero samples marks the end of the sound. The encoder then releases its last blocks,
  // which the next drain collects.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &og)) AppendPage(&out, og);

  // The block and the analysis state go before vi, which they were set up from and still refer to.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

Bytes EncodeWav(const Pcm& pcm, int bits) {
  const std::uint32_t bytesPerSample = bits == 8 ? 1 : 2;
  const std::uint32_t dataLen = std::uint32_t(pcm.samples.size()) * bytesPerSample;
  Bytes b;
  b.reserve(44 + dataLen + 1);
  PutTag(&b, "RIFF");
  // The RIFF size leaves out its own 8-byte start but counts the pad byte. Three 8-bit mono
  // samples give 36 + 3 + 1 = 40 in a file of 48 bytes, while the data chunk's length stays 3.
  Put32(&b, 36 + dataLen + (dataLen & 1));
  PutTag(&b, "WAVE");
  PutTag(&b, "fmt ");
  Put32(&b, 16);
  Put16(&b, 1);  // PCM
  Put16(&b, std::uint32_t(pcm.channels));
  Put32(&b, std::uint32_t(pcm.rate));
  Put32(&b, std::uint32_t(pcm.rate) * std::uint32_t(pcm.channels) * bytesPerSample);
  Put16(&b, std::uint32_t(pcm.channels) * bytesPerSample);
  Put16(&b, std::uint32_t(bits));
  PutTag(&b, "data");
  Put32(&b, dataLen);
  // 8-bit WAV is unsigned around 128, so -1, 0 and 1 become 1, 128 and 255. 16-bit is signed and
  // runs from -32767 to 32767.
  for (float s : pcm.samples) {
    float v = Clean(s);
    if (bits == 8)
      b.push_back(std::uint8_t(std::lround(v * 127.0f) + 128));
    else
      Put16(&b, std::uint32_t(std::uint16_t(std::int16_t(std::lround(v * 32767.0f)))));
  }
  if (dataLen & 1) b.push_back(0);  // chunks are padded to even length
  return b;
}

}  // namespace studio

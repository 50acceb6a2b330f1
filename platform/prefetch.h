// Decoding ahead: pictures and sounds decoded by worker threads while the game goes
// on loading, so that start-up uses every core.
//
// The listed files are decoded in list order (and calls queue behind earlier ones).
// The next LoadImage or LoadAnimImage of a listed picture, or LoadSound of a listed
// sound, with the same url takes the decoded result instead of decoding the file
// again, waiting for it when it is not ready; one that no worker has started yet is
// decoded by the caller itself. The loads still take effect where and in the order
// the caller makes them, with the mask colour and flags in force then: only the
// decoding moves. A url listed twice is decoded twice, once for each load. A long
// sound is decoded in parts by several workers at once (the loader waiting for it
// takes parts too), into the one buffer the sound keeps; a long tune that plays
// from its file is not decoded at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/types.h"

void PrefetchImages(const std::vector<String>& urls);
void PrefetchSounds(const std::vector<String>& urls);
// Drops every result not taken yet and waits until no worker decodes any more.
void DropPrefetched();

// Between the prefetch and the image and audio modules.
namespace prefetch_internal {

struct DecodedImage {
  Int width = 0, height = 0;
  bool ownAlpha = false;  // the file has an alpha channel: the mask leaves it alone
  // Red, green, blue, alpha bytes, width * height of them, before the mask: the
  // layout GL takes without converting.
  std::unique_ptr<unsigned char[]> rgba;
  // A plain file's bytes as the worker read them (an embedded file's stay where
  // they are): the image keeps them to decode its pixels again.
  std::vector<unsigned char> file;
};

// A sound as the audio module takes it: decoded, or (a long tune) left to play from
// its file, whose bytes a plain file's sound keeps.
struct DecodedSound {
  std::vector<std::int16_t> pcm;
  std::uint64_t streamFrames = 0;  // above 0: plays from its file, this long
  std::vector<unsigned char> file;  // a plain file's bytes (an embedded file's stay put)
};

// The image module's own PNG decoder (image.cpp).
bool DecodePngData(const unsigned char* data, std::size_t size, DecodedImage* out);

// The resident pages of an embedded file's bytes, once its load has decoded it: they
// lie in the program's read-only data, so the system reads them in again should
// they be wanted (a new GL context, FramePixels). Bytes anywhere else (a file a test
// registered from its own memory) are left alone.
void ReleaseFileBytes(const unsigned char* data, std::size_t size);

// 1: the prefetched result was taken into *out; -1: it was prefetched and could not
// be decoded; 0: the url was not prefetched (or already taken), load it as usual.
int TakeImage(const String& url, DecodedImage* out);
int TakeSound(const String& url, DecodedSound* out);

}  // namespace prefetch_internal

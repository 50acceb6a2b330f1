// PNG output in the three forms the game loads. No tIME or text chunks and a fixed
// zlib level, so the same picture always gives the same bytes.
#include <png.h>

#include <csetjmp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/studio/internal.h"

namespace studio {
namespace {

struct Rgba8 {
  std::uint8_t r, g, b, a;
};

// cairo keeps premultiplied 0xAARRGGBB words; answer the straight colour.
Rgba8 Unpremultiply(std::uint32_t px) {
  std::uint32_t a = px >> 24;
  if (a == 0) return {0, 0, 0, 0};
  auto ch = [a](std::uint32_t v) {
    return std::uint8_t(std::min<std::uint32_t>(255, (v * 255 + a / 2) / a));
  };
  return {ch((px >> 16) & 0xff), ch((px >> 8) & 0xff), ch(px & 0xff), std::uint8_t(a)};
}

void WriteToVector(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + len);
}
void NoFlush(png_structp) {}
void OnWarning(png_structp, png_const_charp) {}

struct PaletteImage {
  std::vector<Rgba8> palette;
  std::vector<std::uint8_t> index;
};

// Exact when the picture has at most 256 colours. Otherwise colour precision
// is dropped first and alpha precision last, so soft shadow edges stay smooth.
PaletteImage Quantise(const std::vector<Rgba8>& px) {
  struct Step {
    int rgbBits, alphaBits;
  };
  static const Step steps[] = {{8, 8}, {7, 8}, {6, 8}, {5, 8}, {4, 8}, {3, 8}, {3, 7},
                               {2, 7}, {2, 6}, {2, 5}, {1, 5}, {1, 4}, {1, 3}, {0, 3}};
  auto reduce = [](std::uint8_t v, int bits) -> std::uint8_t {
    if (bits >= 8) return v;
    if (bits == 0) return 0;
    int levels = (1 << bits) - 1;
    int q = (int(v) * levels + 127) / 255;
    return std::uint8_t((q * 255 + levels / 2) / levels);
  };
  for (const Step& s : steps) {
    std::map<std::uint32_t, int> colours;
    std::vector<std::uint32_t> keys(px.size());
    bool fits = true;
    for (std::size_t i = 0; i < px.size(); ++i) {
      Rgba8 c = px[i];
      std::uint8_t a = reduce(c.a, s.alphaBits);
      std::uint32_t key = 0;  // fully transparent pixels are all one entry
      if (a != 0)
        key = (std::uint32_t(255 - a) << 24) | (std::uint32_t(reduce(c.r, s.rgbBits)) << 16) |
              (std::uint32_t(reduce(c.g, s.rgbBits)) << 8) | reduce(c.b, s.rgbBits);
      else
        key = 0xff000000u;
      keys[i] = key;
      if (colours.emplace(key, 0).second && colours.size() > 256) {
        fits = false;
        break;
      }
    }
    if (!fits) continue;
    // Sorted by falling transparency, so the tRNS chunk lists the see-through ones first.
    PaletteImage out;
    for (auto& [key, idx] : colours) {
      idx = int(out.palette.size());
      out.palette.push_back({std::uint8_t(key >> 16), std::uint8_t(key >> 8), std::uint8_t(key),
                             std::uint8_t(255 - (key >> 24))});
    }
    out.index.resize(px.size());
    for (std::size_t i = 0; i < px.size(); ++i) out.index[i] = std::uint8_t(colours[keys[i]]);
    return out;
  }
  throw std::runtime_error("palette quantisation failed");
}

struct PngJob {
  int width, height, colourType, bpp;
  const std::vector<png_color>* plte;
  const std::vector<png_byte>* trns;
  const std::uint8_t* rows;
};

// libpng reports errors by longjmp: nothing here owns memory across setjmp.
bool WritePng(const PngJob& job, Bytes* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, WriteToVector, NoFlush);
  // Big sheets dominate the run time; level 6 is most of level 9's gain.
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, job.width, job.height, 8, job.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (job.plte) {
    png_set_PLTE(png, info, job.plte->data(), int(job.plte->size()));
    png_set_tRNS(png, info, job.trns->data(), int(job.trns->size()), nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < job.height; ++y)
    png_write_row(png, job.rows + std::size_t(y) * job.width * job.bpp);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Bytes EncodePng(const unsigned char* data, int width, int height, int stride, Alpha alpha) {
  std::vector<Rgba8> px(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < width; ++x) px[std::size_t(y) * width + x] = Unpremultiply(row[x]);
  }

  std::vector<std::uint8_t> rows;
  std::vector<png_color> plte;
  std::vector<png_byte> trns;
  PngJob job{width, height, PNG_COLOR_TYPE_RGB, 3, nullptr, nullptr, nullptr};
  if (alpha == Alpha::Masked) {
    rows.resize(px.size() * 3);
    for (std::size_t i = 0; i < px.size(); ++i) {
      Rgba8 c = px[i];
      if (c.a < 128)
        c = {255, 0, 255, 255};
      else if (c.r == 255 && c.g == 0 && c.b == 255)
        c.r = 254;  // painted magenta must not turn see-through
      rows[i * 3] = c.r;
      rows[i * 3 + 1] = c.g;
      rows[i * 3 + 2] = c.b;
    }
  } else if (alpha == Alpha::RGBA) {
    job.colourType = PNG_COLOR_TYPE_RGBA;
    job.bpp = 4;
    rows.resize(px.size() * 4);
    std::memcpy(rows.data(), px.data(), rows.size());
  } else {
    PaletteImage pal = Quantise(px);
    for (const Rgba8& c : pal.palette) {
      plte.push_back({c.r, c.g, c.b});
      trns.push_back(c.a);
    }
    rows = std::move(pal.index);
    job.colourType = PNG_COLOR_TYPE_PALETTE;
    job.bpp = 1;
    job.plte = &plte;
    job.trns = &trns;
  }
  job.rows = rows.data();
  Bytes out;
  out.reserve(rows.size() / 4 + 1024);
  if (!WritePng(job, &out)) throw std::runtime_error("PNG encoding failed");
  return out;
}

}  // namespace studio

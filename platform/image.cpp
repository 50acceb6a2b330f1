// Images: PNG decoding, the mask, frames, textures, grabs, pixel collision, screenshots.
#include <GL/gl.h>
#include <png.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gfx_internal.h"
#include "platform/prefetch.h"
#include "platform/stream.h"
#include "platform/system.h"

namespace {

// Beyond any picture of the game; keeps a damaged file from asking for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;
constexpr long long kMaxFileBytes = 256LL * 1024 * 1024;

using prefetch_internal::DecodedImage;

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

ARGB g_maskRGB = 0;  // red, green, blue of the mask colour; alpha bits 0

Int ClampByte(Int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// ---- PNG decoding ----

struct PngSource {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "truncated");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: these two keep every C++ object outside the
// jump's reach, so nothing is skipped when a file turns out to be damaged.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h,
                   bool* ownAlpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  int bitDepth = 0, colorType = 0;
  png_get_IHDR(png, info, w, h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
  const bool trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  *ownAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || trns;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (trns) png_set_tRNS_to_alpha(png);
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  if (!*ownAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == png_size_t(*w) * 4;
}

bool ReadPngRows(png_structp png, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool DecodePng(const unsigned char* data, std::size_t size, DecodedImage* out) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource src{data, size, 0};
  png_set_read_fn(png, &src, ReadFromMemory);
  png_uint_32 w = 0, h = 0;
  bool ok = ReadPngHeader(png, info, &w, &h, &out->ownAlpha) && w > 0 && h > 0 &&
            std::int64_t(w) * h <= kMaxPixels;
  std::unique_ptr<unsigned char[]> rgba;
  if (ok) {
    // Every byte is written by the decoder: no need to clear them first.
    rgba = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = rgba.get() + std::size_t(y) * w * 4;
    ok = ReadPngRows(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return false;
  out->width = static_cast<Int>(w);
  out->height = static_cast<Int>(h);
  out->rgba = std::move(rgba);
  return true;
}

// The bytes of the file at url into src: an embedded file's where they lie, a
// plain file's read into src->file.
bool ReadSource(const String& url, Image::Source* src) {
  String name;
  if (IsIncbinPath(url, &name)) {
    src->data = IncbinPtr(name);
    src->size = src->data ? std::size_t(IncbinLen(name)) : 0;
    return src->size > 0;
  }
  TStream s = ReadFile(url);
  if (!s) return false;
  const long long size = StreamSize(s);
  if (size <= 0 || size > kMaxFileBytes) {
    CloseStream(s);
    return false;
  }
  src->file.resize(static_cast<std::size_t>(size));
  const bool read = ReadBytes(s, src->file.data(), src->file.size()) == src->file.size();
  CloseStream(s);
  src->data = src->file.data();
  src->size = src->file.size();
  return read;
}

// The picture at url, decoded, and its source. A picture decoded ahead by a worker
// (platform/prefetch.h) is taken instead of decoding the file again.
bool LoadDecoded(const String& url, DecodedImage* d, Image::Source* src) {
  const int taken = prefetch_internal::TakeImage(url, d);
  if (taken < 0) return false;
  if (taken == 0) return ReadSource(url, src) && DecodePng(src->data, src->size, d);
  String name;
  if (IsIncbinPath(url, &name)) {
    src->data = IncbinPtr(name);
    src->size = src->data ? std::size_t(IncbinLen(name)) : 0;
  } else {
    src->file = std::move(d->file);
    src->data = src->file.data();
    src->size = src->file.size();
  }
  return src->size > 0;
}

// The mask only stands in for an alpha channel the picture lacks.
void ApplyMask(const Image::Source& src, DecodedImage& d) {
  if (!src.masked) return;
  // Whole pixels compared as words, whatever the byte order.
  const unsigned char keyBytes[4] = {static_cast<unsigned char>(src.maskRGB >> 16),
                                     static_cast<unsigned char>(src.maskRGB >> 8),
                                     static_cast<unsigned char>(src.maskRGB), 0};
  const unsigned char colourBytes[4] = {255, 255, 255, 0};
  std::uint32_t key, colour;
  std::memcpy(&key, keyBytes, 4);
  std::memcpy(&colour, colourBytes, 4);
  unsigned char* px = d.rgba.get();
  const std::size_t n = std::size_t(d.width) * d.height;
  // Every word written back, so that the loop has no branch and runs in blocks.
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t p;
    std::memcpy(&p, px + i * 4, 4);
    const std::uint32_t rgb = p & colour;
    p = rgb == key ? rgb : p;
    std::memcpy(px + i * 4, &p, 4);
  }
}

// A loaded picture's pixels once more, exactly as at its load.
bool DecodeSource(const Image::Source& src, DecodedImage* d) {
  if (!DecodePng(src.data, src.size, d)) return false;
  ApplyMask(src, *d);
  return true;
}

// The collision bits of eight pixels of four bytes each, alpha the byte at
// alphaByte: bit k for pixel k.
unsigned SolidByte(const unsigned char* px, int alphaByte) {
#if defined(__SSE2__)
  if (alphaByte == 3) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 16));
    auto clear = [&](__m128i four) {  // a bit for each pixel of the four without alpha
      return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(four, alpha), zero)));
    };
    return ~unsigned(clear(lo) | clear(hi) << 4) & 0xFFu;
  }
#endif
  unsigned b = 0;
  for (int k = 0; k < 8; ++k) b |= unsigned(px[k * 4 + alphaByte] != 0) << k;
  return b;
}

// Collision keeps a bit per pixel, set where alpha is above 0, each row starting on
// a byte. Pixels of four bytes, alpha the byte at alphaByte, rows rowStride apart.
std::vector<unsigned char> SolidBits(const unsigned char* px, int alphaByte, std::size_t rowStride,
                                     Int w, Int h) {
  const std::size_t rowBytes = Image::MaskRowBytes(w);
  std::vector<unsigned char> bits(rowBytes * std::size_t(h));
  for (Int y = 0; y < h; ++y) {
    const unsigned char* row = px + std::size_t(y) * rowStride;
    unsigned char* out = &bits[std::size_t(y) * rowBytes];
    Int x0 = 0;
    for (; x0 + 8 <= w; x0 += 8)
      out[x0 >> 3] = static_cast<unsigned char>(SolidByte(row + std::size_t(x0) * 4, alphaByte));
    if (x0 < w) {
      unsigned b = 0;
      for (Int k = 0; x0 + k < w; ++k)
        b |= unsigned(row[std::size_t(x0 + k) * 4 + alphaByte] != 0) << k;
      out[x0 >> 3] = static_cast<unsigned char>(b);
    }
  }
  return bits;
}

std::vector<unsigned char> SolidBitsOf(const std::vector<ARGB>& px, Int w, Int h) {
  // Alpha is the top byte of an ARGB word.
  return SolidBits(reinterpret_cast<const unsigned char*>(px.data()), kLittleEndian ? 3 : 0,
                   std::size_t(w) * 4, w, h);
}

bool CellsFit(const Image& img, const DecodedImage& d) {
  for (const Image::Frame& f : img.frames)
    if (std::int64_t(f.cellX) + img.width > d.width ||
        std::int64_t(f.cellY) + img.height > d.height)
      return false;
  return true;
}

const unsigned char* CellBytes(const DecodedImage& d, const Image::Frame& f) {
  return d.rgba.get() + (std::size_t(f.cellY) * d.width + std::size_t(f.cellX)) * 4;
}

// rgba: red, green, blue, alpha bytes (decoded pictures), else ARGB words (made
// images, grabs).
void MakeTexture(const Image& img, Image::Frame& f, const void* px, Int rowLength, bool rgba) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  f.texture = tex;
  f.generation = gfx::GLGeneration();
  gfx::BindTexture(tex);
  const GLint filter = img.filtered ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  // Clamped, so scaled backgrounds show no seam from the opposite edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A frame of a sheet goes up straight from the sheet's rows.
  if (rowLength != img.width) glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, rgba ? GL_RGBA : GL_BGRA,
               rgba ? GL_UNSIGNED_BYTE : GL_UNSIGNED_INT_8_8_8_8_REV, px);
  if (rowLength != img.width) glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

bool HasLiveTexture(const Image::Frame& f) {
  return f.texture && f.generation == gfx::GLGeneration();
}

// Textures for every frame that lacks one in this context; a loaded picture is
// decoded once for all of them.
void MakeTextures(Image& img, const DecodedImage* sheet) {
  DecodedImage decoded;
  for (Image::Frame& f : img.frames) {
    if (HasLiveTexture(f)) continue;
    if (!f.pixels.empty() || !img.source) {
      MakeTexture(img, f, f.pixels.data(), img.width, false);
      continue;
    }
    if (!sheet) {
      // The bytes decoded once already; should memory fail, the frame stays clear.
      if (!DecodeSource(*img.source, &decoded) || !CellsFit(img, decoded)) {
        const std::vector<ARGB> clear(std::size_t(img.width) * img.height, 0);
        MakeTexture(img, f, clear.data(), img.width, false);
        continue;
      }
      sheet = &decoded;
    }
    MakeTexture(img, f, CellBytes(*sheet, f), sheet->width, true);
  }
}

Int EffectiveFlags(Int flags) { return flags == -1 ? (MASKEDIMAGE | FILTEREDIMAGE) : flags; }

// Frames cut row by row from cell `first`; Null when the sheet is too small.
TImage CutFrames(DecodedImage& d, std::shared_ptr<Image::Source> src, Int fw, Int fh, Int first,
                 Int count, Int flags) {
  if (fw <= 0 || fh <= 0 || first < 0 || count <= 0) return nullptr;
  const std::int64_t perRow = d.width / fw, rowsOfCells = d.height / fh;
  if (std::int64_t(first) + count > perRow * rowsOfCells) return nullptr;

  flags = EffectiveFlags(flags);
  src->masked = (flags & MASKEDIMAGE) && !d.ownAlpha;
  src->maskRGB = g_maskRGB;
  ApplyMask(*src, d);

  auto img = std::make_shared<Image>();
  img->width = fw;
  img->height = fh;
  img->filtered = (flags & FILTEREDIMAGE) != 0;
  img->frames.resize(static_cast<std::size_t>(count));
  for (Int i = 0; i < count; ++i) {
    const std::int64_t cell = std::int64_t(first) + i;
    Image::Frame& f = img->frames[static_cast<std::size_t>(i)];
    f.cellX = static_cast<Int>((cell % perRow) * fw);
    f.cellY = static_cast<Int>((cell / perRow) * fh);
    f.solid = SolidBits(CellBytes(d, f), 3, std::size_t(d.width) * 4, fw, fh);
  }
  img->source = std::move(src);
  if (gfx::GLActive()) MakeTextures(*img, &d);
  return img;
}

// FramePixels asks for frame after frame of one picture: the last picture decoded
// for it is kept until another is asked for or it goes. Never destroyed, as images
// may go during exit.
struct PixelCache {
  const Image::Source* source = nullptr;
  DecodedImage decoded;
};
PixelCache& Cache() {
  static PixelCache* cache = new PixelCache;
  return *cache;
}

// ---- reading the back buffer ----

// The rectangle (x, y, w, h) of the back buffer, row 0 at the top, into dst; what
// lies outside the screen gets `outside`. With `opaque`, alpha is forced to 255.
void ReadScreen(std::int64_t x, std::int64_t y, Int w, Int h, ARGB outside, ARGB* dst) {
  std::fill(dst, dst + std::size_t(w) * h, outside);
  const std::int64_t sw = gfx::ScreenWidth(), sh = gfx::ScreenHeight();
  const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(x + w, sw), y1 = std::min<std::int64_t>(y + h, sh);
  if (x0 >= x1 || y0 >= y1) return;
  const Int cw = static_cast<Int>(x1 - x0), ch = static_cast<Int>(y1 - y0);
  std::vector<ARGB> rows(std::size_t(cw) * ch);
  glReadPixels(static_cast<GLint>(x0), static_cast<GLint>(sh - y1), cw, ch, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, rows.data());
  // GL's rows run bottom up.
  for (Int r = 0; r < ch; ++r) {
    const ARGB* src = &rows[std::size_t(ch - 1 - r) * cw];
    ARGB* out = dst + std::size_t(y0 - y + r) * w + std::size_t(x0 - x);
    for (Int c = 0; c < cw; ++c) out[c] = src[c] | 0xFF000000u;
  }
}

void WriteToVector(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
void FlushNothing(png_structp) {}

bool EncodePng(png_structp png, png_infop info, Int w, Int h, png_bytep* rows,
               std::vector<unsigned char>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, WriteToVector, FlushNothing);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// ---- collision ----

std::int64_t ToInt64(double v) {
  if (!(v > -1e15)) return -1000000000000000LL;  // also NaN
  if (v > 1e15) return 1000000000000000LL;
  return static_cast<std::int64_t>(v);
}

struct Placed {
  const Image* img;
  const Image::Frame* frame;
  std::size_t rowBytes;  // of its collision bits
  double x, y;  // where the handle lands
  double sx, sy, s, c;
};

bool Solid(const Placed& p, std::int64_t ix, std::int64_t iy) {
  return ix >= 0 && iy >= 0 && ix < p.img->width && iy < p.img->height &&
         p.frame->Solid(ix, iy, p.rowBytes);
}

// Same rule as drawing without scale or rotation: a frame sits on the pixel grid at
// the rounding of its top-left corner (pixel centres decide, as GL samples them).
Int CollideAligned(const Placed& a, const Placed& b) {
  const std::int64_t ax = ToInt64(std::ceil(a.x - a.img->handleX - 0.5));
  const std::int64_t ay = ToInt64(std::ceil(a.y - a.img->handleY - 0.5));
  const std::int64_t bx = ToInt64(std::ceil(b.x - b.img->handleX - 0.5));
  const std::int64_t by = ToInt64(std::ceil(b.y - b.img->handleY - 0.5));
  const std::int64_t x0 = std::max(ax, bx), x1 = std::min(ax + a.img->width, bx + b.img->width);
  const std::int64_t y0 = std::max(ay, by), y1 = std::min(ay + a.img->height, by + b.img->height);
  for (std::int64_t y = y0; y < y1; ++y)
    for (std::int64_t x = x0; x < x1; ++x)
      if (a.frame->Solid(x - ax, y - ay, a.rowBytes) && b.frame->Solid(x - bx, y - by, b.rowBytes))
        return 1;
  return 0;
}

void Bounds(const Placed& p, double* x0, double* y0, double* x1, double* y1) {
  const double lx[2] = {-p.img->handleX * p.sx, (p.img->width - p.img->handleX) * p.sx};
  const double ly[2] = {-p.img->handleY * p.sy, (p.img->height - p.img->handleY) * p.sy};
  *x0 = *y0 = 1e300;
  *x1 = *y1 = -1e300;
  for (double u : lx)
    for (double v : ly) {
      const double X = p.x + p.c * u - p.s * v, Y = p.y + p.s * u + p.c * v;
      *x0 = std::min(*x0, X);
      *x1 = std::max(*x1, X);
      *y0 = std::min(*y0, Y);
      *y1 = std::max(*y1, Y);
    }
}

bool SolidAt(const Placed& p, double X, double Y) {
  const double dx = X - p.x, dy = Y - p.y;
  const double u = p.c * dx + p.s * dy, v = -p.s * dx + p.c * dy;  // turned back
  const double lx = p.img->handleX + u / p.sx, ly = p.img->handleY + v / p.sy;
  if (!(lx >= 0 && ly >= 0 && lx < p.img->width && ly < p.img->height)) return false;
  return Solid(p, static_cast<std::int64_t>(lx), static_cast<std::int64_t>(ly));
}

// Scaled or turned frames: every screen pixel whose centre lies in both covered
// boxes is mapped back into both frames.
Int CollideTransformed(const Placed& a, const Placed& b) {
  double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
  Bounds(a, &ax0, &ay0, &ax1, &ay1);
  Bounds(b, &bx0, &by0, &bx1, &by1);
  const double X0 = std::max(ax0, bx0), X1 = std::min(ax1, bx1);
  const double Y0 = std::max(ay0, by0), Y1 = std::min(ay1, by1);
  if (!(X0 < X1 && Y0 < Y1)) return 0;
  const std::int64_t px0 = ToInt64(std::ceil(X0 - 0.5)), px1 = ToInt64(std::ceil(X1 - 0.5));
  const std::int64_t py0 = ToInt64(std::ceil(Y0 - 0.5)), py1 = ToInt64(std::ceil(Y1 - 0.5));
  for (std::int64_t py = py0; py < py1; ++py)
    for (std::int64_t px = px0; px < px1; ++px) {
      const double X = double(px) + 0.5, Y = double(py) + 0.5;
      if (SolidAt(a, X, Y) && SolidAt(b, X, Y)) return 1;
    }
  return 0;
}

bool Place(const TImage& img, Int x, Int y, Int frame, double rot, double sx, double sy,
           Placed* out) {
  const Image* im = img.get();
  if (!im || !im->HasFrame(frame)) return false;
  if (!(std::isfinite(sx) && std::isfinite(sy)) || sx == 0 || sy == 0) return false;
  out->img = im;
  out->frame = &im->frames[static_cast<std::size_t>(frame)];
  out->rowBytes = Image::MaskRowBytes(im->width);
  out->x = x;
  out->y = y;
  out->sx = sx;
  out->sy = sy;
  gfx::SinCosDegrees(rot, &out->s, &out->c);
  return true;
}

bool Plain(const Placed& p) { return p.s == 0 && p.c == 1 && p.sx == 1 && p.sy == 1; }

}  // namespace

Image::~Image() {
  if (source && Cache().source == source.get()) Cache() = PixelCache();
  if (!gfx::GLActive()) return;
  const unsigned generation = gfx::GLGeneration();
  for (Frame& f : frames) {
    if (f.texture && f.generation == generation) {
      gfx::ForgetTexture(f.texture);
      GLuint tex = f.texture;
      glDeleteTextures(1, &tex);
    }
  }
}

// ---- loading and making images ----

void SetMaskColor(Int r, Int g, Int b) {
  g_maskRGB = PackARGB(0, ClampByte(r), ClampByte(g), ClampByte(b));
}

namespace {

// An embedded file's bytes are needed again only to decode its pixels once more.
TImage Loaded(TImage img) {
  if (img && img->source && img->source->file.empty())
    prefetch_internal::ReleaseFileBytes(img->source->data, img->source->size);
  return img;
}

}  // namespace

TImage LoadImage(const String& url, Int flags) {
  DecodedImage d;
  auto src = std::make_shared<Image::Source>();
  if (!LoadDecoded(url, &d, src.get())) return nullptr;
  return Loaded(CutFrames(d, std::move(src), d.width, d.height, 0, 1, flags));
}

TImage LoadAnimImage(const String& url, Int frameWidth, Int frameHeight, Int first, Int count,
                     Int flags) {
  if (frameWidth <= 0 || frameHeight <= 0 || first < 0 || count <= 0) return nullptr;
  DecodedImage d;
  auto src = std::make_shared<Image::Source>();
  if (!LoadDecoded(url, &d, src.get())) return nullptr;
  return Loaded(CutFrames(d, std::move(src), frameWidth, frameHeight, first, count, flags));
}

TImage CreateImage(Int width, Int height, Int frames, Int flags) {
  if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
  if (std::int64_t(width) * height * frames > kMaxPixels) return nullptr;
  auto img = std::make_shared<Image>();
  img->width = width;
  img->height = height;
  img->filtered = (EffectiveFlags(flags) & FILTEREDIMAGE) != 0;
  img->frames.resize(static_cast<std::size_t>(frames));
  for (Image::Frame& f : img->frames) {
    f.pixels.assign(std::size_t(width) * height, 0);
    f.solid.assign(Image::MaskRowBytes(width) * std::size_t(height), 0);
  }
  if (gfx::GLActive()) MakeTextures(*img, nullptr);
  return img;
}

void GrabImage(const TImage& img, Int x, Int y, Int frame) {
  Image* im = img.get();
  if (!im || !im->HasFrame(frame)) return;
  if (IsHeadless()) {
    gfx::RecordGrab(im, frame, x, y);
    return;
  }
  if (!gfx::GLActive()) return;
  // Opaque: a grab is a picture of the screen, never masked again. The frame keeps
  // it from now on, also a frame of a loaded picture.
  Image::Frame& f = im->frames[static_cast<std::size_t>(frame)];
  f.pixels.resize(std::size_t(im->width) * im->height);
  ReadScreen(x, y, im->width, im->height, PackARGB(255, 0, 0, 0), f.pixels.data());
  f.solid = SolidBitsOf(f.pixels, im->width, im->height);
  gfx::UploadFrame(*im, frame);
}

void MidHandleImage(const TImage& img) {
  if (!img) return;
  img->handleX = static_cast<float>(img->width) / 2.0f;
  img->handleY = static_cast<float>(img->height) / 2.0f;
}

void SetImageHandle(const TImage& img, double x, double y) {
  if (!img) return;
  img->handleX = static_cast<float>(x);
  img->handleY = static_cast<float>(y);
}

Int ImageWidth(const TImage& img) { return img ? img->width : 0; }
Int ImageHeight(const TImage& img) { return img ? img->height : 0; }
Int ImageFrameCount(const TImage& img) { return img ? static_cast<Int>(img->frames.size()) : 0; }

// ---- collision ----

Int ImagesCollide(const TImage& a, Int ax, Int ay, Int aframe, const TImage& b, Int bx, Int by,
                  Int bframe) {
  Placed pa, pb;
  if (!Place(a, ax, ay, aframe, 0, 1, 1, &pa) || !Place(b, bx, by, bframe, 0, 1, 1, &pb)) return 0;
  return CollideAligned(pa, pb);
}

Int ImagesCollide2(const TImage& a, Int ax, Int ay, Int aframe, double arot, double asx,
                   double asy, const TImage& b, Int bx, Int by, Int bframe, double brot,
                   double bsx, double bsy) {
  Placed pa, pb;
  if (!Place(a, ax, ay, aframe, arot, asx, asy, &pa) ||
      !Place(b, bx, by, bframe, brot, bsx, bsy, &pb))
    return 0;
  if (Plain(pa) && Plain(pb)) return CollideAligned(pa, pb);
  return CollideTransformed(pa, pb);
}

// ---- direct GL access ----

bool GetFrameTexture(const TImage& img, Int frame, FrameTexture* out) {
  Image* im = img.get();
  if (!out || !im || !im->HasFrame(frame) || IsHeadless() || !gfx::GLActive()) return false;
  const unsigned tex = gfx::FrameTexture(*im, frame);
  if (!tex) return false;
  out->texture = tex;
  out->u0 = out->v0 = 0;
  out->u1 = out->v1 = 1;
  // Whoever asks is about to draw through GL behind the cache's back.
  gfx::InvalidateGLCache();
  return true;
}

// ---- reading back ----

ARGB ReadPixel(Int x, Int y) {
  if (IsHeadless() || !gfx::GLActive()) return 0;
  if (x < 0 || y < 0 || x >= gfx::ScreenWidth() || y >= gfx::ScreenHeight()) return 0;
  ARGB p = 0;
  ReadScreen(x, y, 1, 1, 0, &p);
  return p;
}

std::vector<ARGB> ReadPixels(Int x, Int y, Int w, Int h) {
  if (w <= 0 || h <= 0 || std::int64_t(w) * h > kMaxPixels) return {};
  std::vector<ARGB> out(std::size_t(w) * h, 0);
  if (!IsHeadless() && gfx::GLActive()) ReadScreen(x, y, w, h, 0, out.data());
  return out;
}

bool SaveScreenshot(const String& path) {
  if (IsHeadless() || !gfx::GLActive()) return false;
  const Int w = gfx::ScreenWidth(), h = gfx::ScreenHeight();
  if (w <= 0 || h <= 0) return false;
  std::vector<ARGB> px(std::size_t(w) * h);
  ReadScreen(0, 0, w, h, 0, px.data());
  std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
  for (std::size_t i = 0; i < px.size(); ++i) {
    rgb[i * 3] = static_cast<unsigned char>(px[i] >> 16);
    rgb[i * 3 + 1] = static_cast<unsigned char>(px[i] >> 8);
    rgb[i * 3 + 2] = static_cast<unsigned char>(px[i]);
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (Int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = &rgb[std::size_t(y) * w * 3];

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> encoded;
  const bool ok = info && EncodePng(png, info, w, h, rows.data(), &encoded);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) return false;

  TStream s = WriteFile(path);
  if (!s) return false;
  const bool written = WriteBytes(s, encoded.data(), encoded.size());
  return CloseStream(s) && written;
}

std::vector<ARGB> FramePixels(const TImage& img, Int frame) {
  if (!img || !img->HasFrame(frame)) return {};
  const Image::Frame& f = img->frames[static_cast<std::size_t>(frame)];
  if (!f.pixels.empty() || !img->source) return f.pixels;
  PixelCache& cache = Cache();
  if (cache.source != img->source.get()) {
    cache = PixelCache();
    if (!DecodeSource(*img->source, &cache.decoded) || !CellsFit(*img, cache.decoded)) {
      cache = PixelCache();
      return {};
    }
    cache.source = img->source.get();
  }
  std::vector<ARGB> out(std::size_t(img->width) * img->height);
  const unsigned char* cell = CellBytes(cache.decoded, f);
  for (Int y = 0; y < img->height; ++y) {
    const unsigned char* p = cell + std::size_t(y) * cache.decoded.width * 4;
    ARGB* row = &out[std::size_t(y) * img->width];
    for (Int x = 0; x < img->width; ++x, p += 4) row[x] = PackARGB(p[3], p[0], p[1], p[2]);
  }
  return out;
}

// ---- hooks of the other graphics modules ----

namespace gfx {

unsigned FrameTexture(Image& img, Int frame) {
  Image::Frame& f = img.frames[static_cast<std::size_t>(frame)];
  if (HasLiveTexture(f)) return f.texture;
  if (!GLActive()) return 0;
  MakeTextures(img, nullptr);
  return f.texture;
}

void UploadFrame(Image& img, Int frame) {
  Image::Frame& f = img.frames[static_cast<std::size_t>(frame)];
  if (!HasLiveTexture(f)) {
    FrameTexture(img, frame);  // a new texture takes the current pixels
    return;
  }
  BindTexture(f.texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, f.pixels.data());
}

void ResetImageState() { g_maskRGB = 0; }

}  // namespace gfx

// ---- prefetch hook: the decoder the workers use (platform/prefetch.h) ----

namespace prefetch_internal {

bool DecodePngData(const unsigned char* data, std::size_t size, DecodedImage* out) {
  return DecodePng(data, size, out);
}

}  // namespace prefetch_internal

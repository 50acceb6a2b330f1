// The embedded files against the catalogue: every file present under its exact
// name, in the format the loaders expect, with no empty frame and no magenta fringe;
// the sounds decode at their rate; and the studio gives the same bytes twice.
#include <gtest/gtest.h>
#include <png.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "platform/stream.h"

// Turns the two asset tables into arrays and checks the embedded bytes against them, fetching each
// file by name through IncbinPtr and IncbinLen. Small in-memory readers feed libpng and
// vorbisfile, and a short chunk walk reads the WAV files; the results come back as plain structs,
// so the checks run after the library objects are gone. The fixture registers the embedded files
// once, before its first test looks up a name. The disk tunes are read from the build folder
// instead. The last test runs the studio as a child process, which inherits this environment, and
// compares its output with the embedded bytes.
extern char** environ;

namespace {

// The catalogue, read from the same tables the studio and the game use.
enum Loading { Single, Anim };
// The IMAGE macro below drops the loading, pos and run columns, so no check here depends on them.
enum HandlePos { TopLeft, Mid };
// Decides three things in the picture test: which PNG colour types pass, whether the fringe check
// runs, and what Opaque counts as drawn.
enum AlphaKind { Masked, RGBA, PaletteAlpha };
enum ImageRun { Startup, Images1, Images2 };
// An Embedded sound must be found by name in the binary; a Disk one must not be, and is read from
// the build folder.
enum Where { Embedded, Disk };
enum SoundRun { Music, Effects1, Effects2, Ambience };

// Sizes are in pixels. Frames are numbered from 0, row by row from the top left, and may be fewer
// than the sheet's cells. The frame sizes must not be zero, as the picture test divides by them.
struct ImageEntry {
  const char* name;
  int width, height, frameWidth, frameHeight, frames;
  AlphaKind alpha;
};
const ImageEntry kImages[] = {
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) \
  {name, w, h, fw, fh, frames, alpha},
#include "assets/images.inc"
#undef IMAGE
};

struct SoundEntry {
  const char* name;
  int rate, channels;
  Where where;
};
const SoundEntry kSounds[] = {
#define SOUND(name, rate, channels, where, run) {name, rate, channels, where},
#include "assets/sounds.inc"
#undef SOUND
};

// Frames that may be empty: empty by design, or never drawn. Keep this list short:
// every entry is a frame no test can tell from a painter that forgot it.
struct EmptyFrame {
  const char* name;
  int frame;
};
const EmptyFrame kMayBeEmpty[] = {
    {"gfx\\player.png", 59},       // hides the hero while a room draws him itself
    {"gfx\\items48.png", 0},       // item kind 0 is no item
    {"gfx\\shadow_items.png", 5},  // the bob uses frames 0 to 4
};
// With position 0, rfind can match only at the very start, so the first test is one for a prefix:
// frame 0 of gfx\font_white.png passes there, while its frame 1 goes on to the list and fails.
bool FrameMayBeEmpty(const std::string& name, int frame) {
  // Glyph 0 of every bitmap font is the space.
  if (name.rfind("gfx\\font", 0) == 0 && frame == 0) return true;
  for (const EmptyFrame& e : kMayBeEmpty)
    if (name == e.name && frame == e.frame) return true;
  return false;
}

class CatalogueAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registered_ = RegisterEmbeddedFiles(); }
  // The count returned by the registration, kept for the first test to compare with the tables.
  static int registered_;
};
int CatalogueAssets::registered_ = 0;

// colourType, bitDepth and hasTrns describe the file as stored; rgba holds the pixels after
// expansion, whatever the stored format was.
struct Picture {
  int width = 0, height = 0, colourType = -1, bitDepth = 0;
  bool hasTrns = false;
  std::vector<std::uint8_t> rgba;  // expanded to 8-bit RGBA
  // There is no range check, so x and y must lie inside the picture. With width 10, pixel (3, 2)
  // starts at byte (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// pos never passes len, so len - pos cannot wrap below zero.
struct MemReader {
  const unsigned char* data;
  std::size_t len, pos;
};
void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemReader*>(png_get_io_ptr(png));
  // png_error does not return: it jumps back to the setjmp in DecodePng, so the copy below never
  // runs with too few bytes.
  if (n > r->len - r->pos) png_error(png, "read past the end");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

// libpng reports errors by longjmp: the buffers live in the caller.
bool DecodePng(const unsigned char* data, std::size_t len, Picture* pic,
               std::vector<png_bytep>* rows) {
  MemReader reader{data, len, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A later libpng error lands here with a non-zero value. png and info are not changed after this
  // point, so they can still be freed; pic may be partly filled by then.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  // The stored format has to be taken before png_read_update_info, which makes info describe the
  // converted output instead.
  pic->width = int(png_get_image_width(png, info));
  pic->height = int(png_get_image_height(png, info));
  pic->colourType = png_get_color_type(png, info);
  pic->bitDepth = png_get_bit_depth(png, info);
  pic->hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Palette and grey pixels become RGB, a tRNS chunk becomes alpha, and 16-bit samples shrink to
  // 8. The filler adds an alpha of 255 where there is none, so every pixel ends up four bytes
  // wide.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  pic->rgba.resize(std::size_t(pic->width) * pic->height * 4);
  rows->resize(std::size_t(pic->height));
  // The row pointers point into rgba, which must not be resized from here until the image is read.
  for (int y = 0; y < pic->height; ++y) (*rows)[y] = &pic->rgba[std::size_t(y) * pic->width * 4];
  png_read_image(png, rows->data());
  // Reads on to the end chunk, so a file cut off after its pixels fails too.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Owns the row pointers, so an error jump inside DecodePng skips no destructor of theirs. A name
// of length 0 fails at the first read and gives false.
bool Decode(const std::string& name, Picture* pic) {
  std::vector<png_bytep> rows;
  return DecodePng(IncbinPtr(name), std::size_t(IncbinLen(name)), pic, &rows);
}

// In a Masked picture only exact magenta (255, 0, 255) is see-through; (254, 0, 255) counts as
// drawn. The other kinds go by alpha, where 1 is already enough.
bool Opaque(const std::uint8_t* p, AlphaKind alpha) {
  if (alpha == Masked) return !(p[0] == 255 && p[1] == 0 && p[2] == 255);
  return p[3] > 0;
}

// Ogg Vorbis read from memory through vorbisfile.
struct OggReader {
  const unsigned char* data;
  std::size_t len, pos = 0;
  // Works like fread: with 10 bytes left, a request for 4096 items of size 1 copies 10 and returns
  // 10, and the next one returns 0, which vorbisfile takes as the end.
  static size_t Read(void* dst, size_t size, size_t n, void* self) {
    auto* r = static_cast<OggReader*>(self);
    std::size_t want = std::min(size * n, r->len - r->pos);
    std::memcpy(dst, r->data + r->pos, want);
    r->pos += want;
    return size ? want / size : 0;
  }
  // A target equal to len is allowed, since vorbisfile seeks to the end to find the length. A
  // target outside the data returns -1 and leaves pos alone.
  static int Seek(void* self, ogg_int64_t off, int whence) {
    auto* r = static_cast<OggReader*>(self);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(r->pos) : ogg_int64_t(r->len);
    if (base + off < 0 || base + off > ogg_int64_t(r->len)) return -1;
    r->pos = std::size_t(base + off);
    return 0;
  }
  static long Tell(void* self) { return long(static_cast<OggReader*>(self)->pos); }
};

// frames counts samples per channel, so a stereo stream decodes to twice as many shorts.
struct OggInfo {
  bool ok = false;
  int rate = 0, channels = 0;
  long long frames = 0;
};

// With samples != nullptr the whole stream is decoded into it (16-bit).
OggInfo InspectOgg(const unsigned char* data, std::size_t len, std::vector<short>* samples = nullptr) {
  OggInfo info;
  OggReader reader{data, len};
  // No close callback is needed, as the reader owns nothing. Seek and Tell make the stream
  // seekable, without which ov_pcm_total gives an error instead of a length.
  ov_callbacks cb{OggReader::Read, OggReader::Seek, nullptr, OggReader::Tell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return info;
  vorbis_info* vi = ov_info(&vf, -1);
  info.rate = int(vi->rate);
  info.channels = vi->channels;
  info.frames = ov_pcm_total(&vf, -1);
  // An error from ov_pcm_total is negative, so it fails here along with an empty stream.
  info.ok = info.frames > 0;
  if (samples) {
    char buf[16384];
    int section = 0;
    // Asks for little-endian, signed 16-bit samples. ov_read returns a count of bytes, 0 at the
    // end and a negative value for damaged data; 4096 bytes are 2048 shorts.
    for (long n; (n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) != 0;) {
      if (n < 0) {
        info.ok = false;
        break;
      }
      const auto* s = reinterpret_cast<const short*>(buf);
      samples->insert(samples->end(), s, s + n / 2);
    }
  }
  ov_clear(&vf);
  return info;
}

// Reads n bytes, at most 4, lowest first: 44 AC 00 00 in hex gives 0xAC44, or 44100.
std::uint32_t Le(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

struct WavInfo {
  bool ok = false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::size_t dataBytes = 0;
};

// Walks the RIFF chunks until the data chunk. ok stays false if a chunk claims more bytes than
// remain, if there is no data chunk, or if no fmt chunk came before it.
WavInfo InspectWav(const unsigned char* d, std::size_t len) {
  WavInfo w;
  if (len < 12 || std::memcmp(d, "RIFF", 4) || std::memcmp(d + 8, "WAVE", 4)) return w;
  bool fmt = false;
  for (std::size_t pos = 12; pos + 8 <= len;) {
    std::uint32_t size = Le(d + pos + 4, 4);
    if (size > len - pos - 8) return w;
    // 16 bytes are the least that hold all four fields: the last, bits, ends at byte 24 of the
    // chunk, 8 of which are its header.
    if (!std::memcmp(d + pos, "fmt ", 4) && size >= 16) {
      w.format = int(Le(d + pos + 8, 2));
      w.channels = int(Le(d + pos + 10, 2));
      w.rate = int(Le(d + pos + 12, 4));
      w.bits = int(Le(d + pos + 22, 2));
      fmt = true;
    } else if (!std::memcmp(d + pos, "data", 4)) {
      w.dataBytes = size;
      w.ok = fmt;
      return w;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  return w;
}

// An empty file still gives true; only a file that cannot be opened gives false.
bool ReadDiskFile(const std::filesystem::path& p, std::vector<unsigned char>* out) {
  std::ifstream f(p, std::ios::binary);
  if (!f) return false;
  out->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

TEST_F(CatalogueAssets, EveryEmbeddedFileIsRegisteredUnderItsExactName) {
  std::vector<std::string> names;
  // A picture may stand in the table more than once, so each name is counted once.
  for (const ImageEntry& e : kImages)
    if (std::find(names.begin(), names.end(), e.name) == names.end()) names.push_back(e.name);
  EXPECT_EQ(names.size(), 220u);
  for (const SoundEntry& s : kSounds)
    if (s.where == Embedded) names.push_back(s.name);
  // 220 pictures leave 97 embedded sounds. Comparing the registration count with the same total
  // also shows up a registered file that the tables lack.
  ASSERT_EQ(names.size(), 317u);
  EXPECT_EQ(registered_, 317);
  for (const std::string& n : names) EXPECT_GT(IncbinLen(n), 0) << n;
  // The backslash is part of the name; the game asks with it.
  EXPECT_EQ(IncbinLen("gfx/dot.png"), 0);
  for (const SoundEntry& s : kSounds)
    if (s.where == Disk) {
      EXPECT_EQ(IncbinLen(s.name), 0) << s.name << " belongs beside the executable";
    }
}

TEST_F(CatalogueAssets, PicturesHaveTheirSizeFormatAndFrames) {
  for (const ImageEntry& e : kImages) {
    SCOPED_TRACE(e.name);
    Picture pic;
    ASSERT_TRUE(Decode(e.name, &pic));
    EXPECT_EQ(pic.width, e.width);
    EXPECT_EQ(pic.height, e.height);
    EXPECT_EQ(pic.bitDepth, 8);
    switch (e.alpha) {
      case Masked:
        EXPECT_TRUE(pic.colourType == PNG_COLOR_TYPE_RGB ||
                    (pic.colourType == PNG_COLOR_TYPE_PALETTE && !pic.hasTrns));
        break;
      case RGBA:
        EXPECT_EQ(pic.colourType, PNG_COLOR_TYPE_RGBA);
        break;
      case PaletteAlpha:
        EXPECT_EQ(pic.colourType, PNG_COLOR_TYPE_PALETTE);
        EXPECT_TRUE(pic.hasTrns);
        break;
    }
    const int columns = e.width / e.frameWidth, rows = e.height / e.frameHeight;
    ASSERT_GE(columns * rows, e.frames) << "the sheet has too few cells for its frames";
    // Past this point pixels are addressed by the table's sizes, which would run outside a picture
    // of another size.
    if (pic.width != e.width || pic.height != e.height) continue;

    if (e.alpha == Masked) {
      // Only the exact key is see-through in a masked picture, so an edge pixel blended with it,
      // such as (240, 30, 240), would stay visible.
      int fringe = 0;
      for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
          const std::uint8_t* p = pic.At(x, y);
          bool magenta = p[0] == 255 && p[1] == 0 && p[2] == 255;
          if (!magenta && p[0] > 200 && p[2] > 200 && p[1] < 60) ++fringe;
        }
      EXPECT_EQ(fringe, 0) << "near-magenta pixels show as a pink fringe";
    }
    std::string empty;
    for (int f = 0; f < e.frames; ++f) {
      if (FrameMayBeEmpty(e.name, f)) continue;
      // With 4 columns of 48 by 64 cells, frame 5 is column 1, row 1, and starts at (48, 64).
      const int x0 = (f % columns) * e.frameWidth, y0 = (f / columns) * e.frameHeight;
      bool any = false;
      for (int y = y0; y < y0 + e.frameHeight && !any; ++y)
        for (int x = x0; x < x0 + e.frameWidth && !any; ++x) any = Opaque(pic.At(x, y), e.alpha);
      if (!any) empty.append(" ").append(std::to_string(f));
    }
    EXPECT_EQ(empty, "") << "empty frames";
  }
}

TEST_F(CatalogueAssets, SoundsDecodeAtTheirRateAndChannels) {
  for (const SoundEntry& s : kSounds) {
    if (s.where != Embedded) continue;
    SCOPED_TRACE(s.name);
    const std::string name = s.name;
    const unsigned char* data = IncbinPtr(name);
    const std::size_t len = std::size_t(IncbinLen(name));
    ASSERT_NE(data, nullptr);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0) {
      WavInfo w = InspectWav(data, len);
      ASSERT_TRUE(w.ok);
      EXPECT_EQ(w.format, 1);
      EXPECT_EQ(w.channels, s.channels);
      EXPECT_EQ(w.rate, s.rate);
      EXPECT_EQ(w.bits, 8);
      EXPECT_GT(w.dataBytes, 0u);
    } else {
      // No sample vector is passed, so this reads the headers and the length without decoding the
      // audio.
      OggInfo o = InspectOgg(data, len);
      ASSERT_TRUE(o.ok);
      EXPECT_EQ(o.rate, s.rate);
      EXPECT_EQ(o.channels, s.channels);
    }
  }
}

TEST_F(CatalogueAssets, BlankIsExactSilenceOfItsLength) {
  const std::string name = "res\\Blank.ogg";
  std::vector<short> samples;
  OggInfo o = InspectOgg(IncbinPtr(name), std::size_t(IncbinLen(name)), &samples);
  ASSERT_TRUE(o.ok);
  ASSERT_EQ(o.channels, 2);
  EXPECT_NEAR(double(o.frames) / o.rate, 33.8, 0.01);
  // Two shorts per frame show that the whole stream was decoded, so the silence check covers all
  // of it.
  EXPECT_EQ(samples.size(), std::size_t(o.frames) * 2);
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](short v) { return v == 0; }));
}

// ctest names the build folder; run by hand, the test finds it from its own
// place (<build>/tests/catalogue_assets_test).
std::filesystem::path BuildDir() {
  // The variable is taken as it stands, without the check for the studio made below. An empty
  // result tells the callers to skip.
  if (const char* d = std::getenv("QUORVANE_BUILD_DIR")) return d;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !self.has_parent_path()) return {};
  std::filesystem::path build = self.parent_path().parent_path();
  return std::filesystem::exists(build / "assets" / "quorvane-studio") ? build : std::filesystem::path();
}

TEST(DiskTunes, LieBesideTheExecutable) {
  if (BuildDir().empty()) GTEST_SKIP() << "no build folder: set QUORVANE_BUILD_DIR";
  for (const SoundEntry& s : kSounds) {
    if (s.where != Disk) continue;
    SCOPED_TRACE(s.name);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadDiskFile(BuildDir() / s.name, &bytes));
    OggInfo o = InspectOgg(bytes.data(), bytes.size());
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.rate, s.rate);
    EXPECT_EQ(o.channels, s.channels);
  }
}

// A fresh generation of a few files of every kind, compared with the build's.
TEST_F(CatalogueAssets, TheStudioGivesTheSameBytesTwice) {
  if (BuildDir().empty()) GTEST_SKIP() << "no build folder: set QUORVANE_BUILD_DIR";
  const std::filesystem::path studio = BuildDir() / "assets" / "quorvane-studio";
  ASSERT_TRUE(std::filesystem::exists(studio)) << studio;
  std::string tmpl = (std::filesystem::temp_directory_path() / "studio-XXXXXX").string();
  // mkdtemp replaces the X's inside tmpl itself, so dir can be taken only afterwards.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::filesystem::path dir = tmpl;

  const std::vector<std::string> names = {"gfx\\dot.png", "gfx\\font_white.png",
                                          "gfx\\shadow_tobble.png", "gfx\\ShadowScreen41.png",
                                          "gfx\\draskan_elevator_room_glow.png", "gfx\\items75.png",
                                          "res\\Laser2.ogg", "res\\S_step1.wav", "res\\industry1.ogg"};
  std::vector<std::string> args = {studio.string(), "--out", (dir / "files").string(), "--disk",
                                   dir.string(), "--jobs", "4"};
  for (const std::string& n : names) {
    args.push_back("--only");
    args.push_back(n);
  }
  // argv points into the strings of args, which must stay unchanged until the child is started.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The studio lists placeholders on stderr; keep the test's output clean.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn returns the error number rather than setting errno, and takes the path as given
  // without searching PATH.
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(rc, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  for (const std::string& n : names) {
    std::string rel = n;
    std::replace(rel.begin(), rel.end(), '\\', '/');
    std::vector<unsigned char> fresh;
    ASSERT_TRUE(ReadDiskFile(dir / "files" / rel, &fresh)) << n;
    const unsigned char* built = IncbinPtr(n);
    // Must stop the test on a mismatch: std::equal below reads as many bytes from the embedded
    // file as the fresh one has.
    ASSERT_EQ(fresh.size(), std::size_t(IncbinLen(n))) << n;
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), built)) << n;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

// What the game relies on in its pictures and sounds beyond their format: the
// backgrounds are see-through exactly where something is drawn behind them, the
// bubble boxes tile without seams in each speaker's colours and the letters stand
// out from them, and the sounds neither clip nor click, with world tunes and city
// loops of the lengths the rooms expect.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "platform/graphics.h"
#include "platform/stream.h"
#include "platform/system.h"

namespace {

// ---- the catalogue ---------------------------------------------------------------

enum Loading { Single, Anim };
enum Where { Embedded, Disk };

struct ImageEntry {
  const char* name;
  int width, height;
  Loading loading;
};
const ImageEntry kImages[] = {
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) {name, w, h, loading},
#include "assets/images.inc"
#undef IMAGE
};

struct SoundEntry {
  const char* name;
  Where where;
};
const SoundEntry kSounds[] = {
#define SOUND(name, rate, channels, where, run) {name, where},
#include "assets/sounds.inc"
#undef SOUND
};

// ---- pictures --------------------------------------------------------------------

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

bool SeeThrough(ARGB p) { return (p >> 24) == 0; }
Rgb ColourOf(ARGB p) { return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)}; }
bool Is(ARGB p, Rgb c) { return !SeeThrough(p) && ColourOf(p) == c; }

struct Pixels {
  int width = 0, height = 0;
  std::vector<ARGB> argb;
  ARGB At(int x, int y) const { return argb[std::size_t(y) * width + x]; }
};

// Half-open rectangle [x0, x1) x [y0, y1).
struct Rect {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  long Area() const { return long(x1 - x0) * (y1 - y0); }
};

// The speakers' sheets and the white one: 90 cells of 16 x 20.
constexpr int kCellW = 16, kCellH = 20, kGlyphs = 90;

// Decoded the way the game loads them: headless, magenta as the mask colour, so a
// masked pixel comes back with alpha 0. Each picture is decoded once per run.
class ArtAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SetPlatformMode(PlatformMode::Headless);
    static const int registered = RegisterEmbeddedFiles();
    (void)registered;
    SetMaskColor(255, 0, 255);
  }
  static void TearDownTestSuite() {
    pictures_.clear();
    sheets_.clear();
  }

  static const Pixels& Picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    Pixels& p = pictures_[name];
    TImage img = LoadImage("incbin::" + name, MASKEDIMAGE);
    if (img) {
      p.width = ImageWidth(img);
      p.height = ImageHeight(img);
      p.argb = FramePixels(img, 0);
    }
    return p;
  }

  static const std::vector<Pixels>& Sheet(const std::string& name) {
    auto it = sheets_.find(name);
    if (it != sheets_.end()) return it->second;
    std::vector<Pixels>& frames = sheets_[name];
    TImage img = LoadAnimImage("incbin::" + name, kCellW, kCellH, 0, kGlyphs, MASKEDIMAGE);
    if (img && ImageFrameCount(img) == kGlyphs)
      for (int f = 0; f < kGlyphs; ++f) frames.push_back({kCellW, kCellH, FramePixels(img, f)});
    return frames;
  }

 private:
  static std::map<std::string, Pixels> pictures_;
  static std::map<std::string, std::vector<Pixels>> sheets_;
};
std::map<std::string, Pixels> ArtAssets::pictures_;
std::map<std::string, std::vector<Pixels>> ArtAssets::sheets_;

// ---- see-through openings --------------------------------------------------------

// A picture the game draws something behind, and where that shows. `screen` is in
// screen pixels; the room backgrounds are half size, drawn at scale 2. Every
// see-through pixel must lie inside it, and at least `minShare` of it must be
// see-through (the opening is really there). With `spans`, the see-through area
// reaches all four sides of the rectangle.
struct Opening {
  const char* name;
  int scale;
  Rect screen;
  double minShare;
  bool spans;
  const char* what;
};

// Everything drawn behind the station's hallways and the storm rooms covers the
// whole room, so their openings need only keep above the floor, where the items
// lie (centred on y 510, 48 pixels tall).
constexpr Rect kAboveTheFloor = {0, 0, 1024, 486};

const Opening kOpenings[] = {
    {"gfx\\menu.png",
     1,
     {700, 56, 956, 216},
     0.6,
     true,
     "the scrolling band behind the logo: 40 strips of 256 x 4 from (700, 56)"},
    {"gfx\\01_console_room.png",
     2,
     {844, 150, 844 + 146, 150 + 208},
     0.75,
     false,
     "the window view, a 146 x 208 frame of the planets at (844, 150)"},
    // The swirl of stars is centred on (76, 140); at its smallest (1.9 times
    // 150 x 124, at any turn) it still covers a circle of radius 117 there.
    {"gfx\\02_library.png",
     2,
     {0, 140 - 117, 76 + 117, 140 + 117},
     0.2,
     false,
     "the star swirl behind the library window"},
    {"gfx\\ss2_hallway1.png", 2, kAboveTheFloor, 0.05, false, "stars behind the windows (room 22)"},
    {"gfx\\ss2_hallway2.png", 2, kAboveTheFloor, 0.05, false,
     "stars behind the windows (rooms 21 and 27)"},
    {"gfx\\ss2_hallway3_lightON.png", 2, kAboveTheFloor, 0.05, false,
     "stars behind the windows (room 26, lit)"},
    {"gfx\\ss2_hallway3_lightOFF.png", 2, kAboveTheFloor, 0.05, false,
     "stars behind the windows (room 26, dark)"},
    {"gfx\\ss2_hallway4.png", 2, kAboveTheFloor, 0.05, false, "stars behind the windows (room 29)"},
    {"gfx\\ss2_teleportroom.png",
     2,
     {628, 430, 776, 510},
     0.9,
     true,
     "the duct of room 24, where the defence lasers run"},
    {"gfx\\ss2_crewchambers.png",
     2,
     {280, 430, 435, 510},
     0.75,
     false,
     "the duct of room 28: laser stripes from x 280 to 434, y 430 to 509"},
    {"gfx\\grendak_diningroom.png", 2, kAboveTheFloor, 0.05, false, "the storm sky (room 51)"},
    {"gfx\\grendak_entrance.png", 2, kAboveTheFloor, 0.05, false, "the storm sky (room 52)"},
    {"gfx\\grendak_ships.png", 2, kAboveTheFloor, 0.05, false, "the storm sky (room 53)"},
    {"gfx\\grendak_startlocation.png", 2, kAboveTheFloor, 0.05, false, "the storm sky (room 54)"},
    // Room 82: the cell door (178 x 424 at (470, 130) while shut) and the caged hero
    // (150 x 290 at (550, 264)) are drawn behind the jail.
    {"gfx\\DraskanBase2.png",
     2,
     {470, 130, 700, 554},
     0.5,
     false,
     "the cell doorway, with the door and the hero behind it"},
    {"gfx\\DraskanBase2b.png",
     2,
     {470, 130, 700, 554},
     0.2,
     false,
     "the open cell's dark back (a smaller opening)"},
};

// Drawn over a room, never under it: the lit twins of the storm rooms, the
// electric light of room 30 and the foreground scenery.
bool IsOverlay(const std::string& name) {
  return name.find("_lightning.png") != std::string::npos ||
         name == "gfx\\ss2_electricfx_room.png" || name.rfind("gfx\\foreground", 0) == 0;
}

const Opening* OpeningOf(const std::string& name) {
  for (const Opening& o : kOpenings)
    if (name == o.name) return &o;
  return nullptr;
}

std::vector<std::string> RoomPictures() {
  std::vector<std::string> names;
  for (const ImageEntry& e : kImages)
    if (e.loading == Single && e.width == 512 && e.height == 283 &&
        std::find(names.begin(), names.end(), e.name) == names.end())
      names.push_back(e.name);
  return names;
}

TEST_F(ArtAssets, PicturesAreSeeThroughOnlyWhereTheGameDrawsBehindThem) {
  for (const Opening& o : kOpenings) {
    SCOPED_TRACE(std::string(o.name) + ": " + o.what);
    const Pixels& pic = Picture(o.name);
    ASSERT_FALSE(pic.argb.empty());
    ASSERT_EQ(pic.width * o.scale, 1024);
    // The rectangle in the picture's own pixels: every pixel any part of which
    // lands inside it on the screen.
    const Rect r = {o.screen.x0 / o.scale, o.screen.y0 / o.scale,
                    (o.screen.x1 + o.scale - 1) / o.scale, (o.screen.y1 + o.scale - 1) / o.scale};
    long inside = 0, outside = 0;
    int strayX = 0, strayY = 0;
    Rect seen = {pic.width, pic.height, -1, -1};
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        if (!SeeThrough(pic.At(x, y))) continue;
        if (!r.Holds(x, y)) {
          if (outside++ == 0) strayX = x * o.scale, strayY = y * o.scale;
          continue;
        }
        ++inside;
        seen = {std::min(seen.x0, x), std::min(seen.y0, y), std::max(seen.x1, x + 1),
                std::max(seen.y1, y + 1)};
      }
    EXPECT_EQ(outside, 0) << "see-through pixels outside the opening, the first at (" << strayX
                          << ", " << strayY << ") on the screen";
    EXPECT_GE(double(inside), o.minShare * double(r.Area())) << "the opening is (nearly) closed";
    if (o.spans) {
      EXPECT_EQ(seen.x0, r.x0);
      EXPECT_EQ(seen.y0, r.y0);
      EXPECT_EQ(seen.x1, r.x1);
      EXPECT_EQ(seen.y1, r.y1);
    }
  }
}

TEST_F(ArtAssets, EveryOtherRoomBackgroundIsFullyOpaque) {
  const std::vector<std::string> rooms = RoomPictures();
  // The table names real room pictures.
  for (const Opening& o : kOpenings)
    if (o.scale == 2) {
      EXPECT_NE(std::find(rooms.begin(), rooms.end(), o.name), rooms.end()) << o.name;
    }
  int opaque = 0;
  for (const std::string& name : rooms) {
    if (OpeningOf(name) || IsOverlay(name)) continue;
    const Pixels& pic = Picture(name);
    ASSERT_FALSE(pic.argb.empty()) << name;
    const long holes = std::count_if(pic.argb.begin(), pic.argb.end(), SeeThrough);
    EXPECT_EQ(holes, 0) << name << ": nothing is drawn behind it, the holes would show black";
    ++opaque;
  }
  EXPECT_GT(opaque, 30);  // the filter above has not swallowed the catalogue
}

TEST_F(ArtAssets, OverlaysLeaveMostOfTheRoomVisible) {
  int overlays = 0;
  for (const std::string& name : RoomPictures()) {
    if (!IsOverlay(name)) continue;
    const Pixels& pic = Picture(name);
    ASSERT_FALSE(pic.argb.empty()) << name;
    const long clear = std::count_if(pic.argb.begin(), pic.argb.end(), SeeThrough);
    EXPECT_GE(4 * clear, 3 * long(pic.argb.size())) << name << " would hide the room under it";
    ++overlays;
  }
  EXPECT_EQ(overlays, 4 + 1 + 11);  // four lit twins, room 30's light, the foregrounds
}

// ---- bubble boxes and letters ----------------------------------------------------

struct SheetColours {
  const char* name;
  Rgb letters, fill, outline;
  bool speaker;  // drawn in bubbles on its own box; the white sheet is tinted instead
};
constexpr Rgb kBlack = {0, 0, 0}, kWhite = {255, 255, 255}, kNearBlack = {8, 8, 8};
const SheetColours kSheets[] = {
    {"gfx\\font_white.png", kWhite, kWhite, kBlack, false},
    {"gfx\\font0.png", kBlack, kWhite, kBlack, true},
    {"gfx\\font1.png", kBlack, {251, 175, 202}, kBlack, true},
    {"gfx\\font2.png", kWhite, {1, 23, 229}, kBlack, true},
    {"gfx\\font3.png", kBlack, {175, 175, 175}, kBlack, true},
    {"gfx\\font4.png", kWhite, {235, 25, 30}, kBlack, true},
    {"gfx\\font5.png", {64, 64, 64}, {192, 192, 192}, kBlack, true},
    {"gfx\\font6.png", {255, 255, 0}, kBlack, {128, 128, 128}, true},
    {"gfx\\font7.png", kNearBlack, {175, 175, 175}, kBlack, true},
    {"gfx\\font8.png", kWhite, {112, 26, 39}, kBlack, true},
    {"gfx\\font9.png", kNearBlack, {224, 200, 112}, kNearBlack, true},
    {"gfx\\font10.png", kNearBlack, {149, 145, 212}, kBlack, true},
};

// The box pieces: 1 2 3 / 4 5 6 / 7 8 9 as glyph frames.
enum Piece {
  TopLeftCorner = 1,
  Top,
  TopRightCorner,
  Left,
  Fill,
  Right,
  BottomLeftCorner,
  Bottom,
  BottomRightCorner
};

// A piece repeated along x (the top and bottom edges) must have period 2 there,
// taken round the end of the cell, so copy after copy joins without a seam (the
// dithered shadow has period 2); likewise along y for the side edges.
bool PeriodicAlongX(const Pixels& p) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) != p.At((x + 2) % p.width, y)) return false;
  return true;
}
bool PeriodicAlongY(const Pixels& p) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.At(x, y) != p.At(x, (y + 2) % p.height)) return false;
  return true;
}

// Where two pieces meet in a box, the fixed one must carry on the pattern of the
// repeated one: a piece left of a repeated piece ends with the column that would
// come before the repeat (its column 15, by period 2 with an even width), a piece
// right of it starts with the column that would follow (its column 0); likewise
// for rows above and below.
struct Joint {
  Piece fixed, repeated;
  enum Side { LeftOf, RightOf, Above, Below } side;
};
const Joint kJoints[] = {
    {TopLeftCorner, Top, Joint::LeftOf},
    {TopRightCorner, Top, Joint::RightOf},
    {Left, Fill, Joint::LeftOf},
    {Right, Fill, Joint::RightOf},
    {BottomLeftCorner, Bottom, Joint::LeftOf},
    {BottomRightCorner, Bottom, Joint::RightOf},
    {TopLeftCorner, Left, Joint::Above},
    {BottomLeftCorner, Left, Joint::Below},
    {Top, Fill, Joint::Above},
    {Bottom, Fill, Joint::Below},
    {TopRightCorner, Right, Joint::Above},
    {BottomRightCorner, Right, Joint::Below},
};

// The first position along the joint where the two pieces part, or -1.
int Seam(const Pixels& fixed, const Pixels& repeated, Joint::Side side) {
  const int w = kCellW, h = kCellH;
  switch (side) {
    case Joint::LeftOf:
      for (int y = 0; y < h; ++y)
        if (fixed.At(w - 1, y) != repeated.At(w - 1, y)) return y;
      break;
    case Joint::RightOf:
      for (int y = 0; y < h; ++y)
        if (fixed.At(0, y) != repeated.At(0, y)) return y;
      break;
    case Joint::Above:
      for (int x = 0; x < w; ++x)
        if (fixed.At(x, h - 1) != repeated.At(x, h - 1)) return x;
      break;
    case Joint::Below:
      for (int x = 0; x < w; ++x)
        if (fixed.At(x, 0) != repeated.At(x, 0)) return x;
      break;
  }
  return -1;
}

TEST_F(ArtAssets, BubbleBoxPiecesTileWithoutSeamsInTheSpeakersColours) {
  static const char* const kSides[] = {"left of", "right of", "above", "below"};
  for (const SheetColours& s : kSheets) {
    SCOPED_TRACE(s.name);
    const std::vector<Pixels>& glyphs = Sheet(s.name);
    ASSERT_EQ(glyphs.size(), std::size_t(kGlyphs));

    const Pixels& fill = glyphs[Fill];
    EXPECT_TRUE(std::all_of(fill.argb.begin(), fill.argb.end(), [&](ARGB p) {
      return Is(p, s.fill);
    })) << "the fill piece is not all in the fill colour";
    for (int piece = TopLeftCorner; piece <= BottomRightCorner; ++piece) {
      long strays = 0, outline = 0;
      for (ARGB p : glyphs[piece].argb) {
        if (Is(p, s.outline))
          ++outline;
        else if (!SeeThrough(p) && !Is(p, s.fill))
          ++strays;
      }
      EXPECT_EQ(strays, 0) << "piece " << piece << " has colours besides the fill and the outline";
      if (piece != Fill) {
        EXPECT_GT(outline, 0) << "piece " << piece << " has no outline";
      }
    }
    for (Piece p : {Top, Bottom}) EXPECT_TRUE(PeriodicAlongX(glyphs[p])) << "piece " << p;
    for (Piece p : {Left, Right}) EXPECT_TRUE(PeriodicAlongY(glyphs[p])) << "piece " << p;
    for (const Joint& j : kJoints) {
      const int at = Seam(glyphs[j.fixed], glyphs[j.repeated], j.side);
      EXPECT_EQ(at, -1) << "seam where piece " << j.fixed << " lies " << kSides[j.side] << " piece "
                        << j.repeated << " (at " << at << ")";
    }
  }
}

// WCAG contrast of two colours, 1 (the same) to 21 (black on white).
double Luminance(Rgb c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double Contrast(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(ArtAssets, LettersAreDrawnInTheSpeakersColourAndStandOutFromTheBox) {
  constexpr int kFirstDigit = 10, kLastPunctuation = 86, kEndKey = 88;
  for (const SheetColours& s : kSheets) {
    SCOPED_TRACE(s.name);
    const std::vector<Pixels>& glyphs = Sheet(s.name);
    ASSERT_EQ(glyphs.size(), std::size_t(kGlyphs));
    std::string faint, blends;
    for (int g = kFirstDigit; g <= kEndKey; ++g) {
      long lettered = 0, weak = 0;
      for (ARGB p : glyphs[g].argb) {
        if (SeeThrough(p)) continue;
        if (Is(p, s.letters)) ++lettered;
        if (Contrast(ColourOf(p), s.fill) < 3.0) ++weak;
      }
      // Even "." and "'" have a few pixels; the key caps carry their lettering.
      if (lettered < 4) faint.append(" ").append(std::to_string(g));
      // The key caps are pictures on a cap of their own; the white sheet is tinted
      // by its callers and never drawn on its own box.
      if (s.speaker && g <= kLastPunctuation && weak > 0)
        blends.append(" ").append(std::to_string(g));
    }
    EXPECT_EQ(faint, "") << "glyphs with (almost) nothing in the letter colour";
    EXPECT_EQ(blends, "") << "glyphs with pixels that vanish on the box fill";
  }
}

// ---- sounds ----------------------------------------------------------------------

// What the checks need of one sound, on a full scale of 1; the samples themselves
// are not kept (the music alone would take some hundred megabytes).
struct SoundStats {
  bool ok = false;
  int rate = 0, channels = 0;
  long long frames = 0;
  double peak = 0;
  // Over the first and the last 0.73 ms (32 frames at 44.1 kHz), and the first 0.18 ms.
  double headPeak = 0, tailPeak = 0, startPeak = 0;
  double headRms = 0, tailRms = 0;  // over the first and the last 50 ms
  double Seconds() const { return rate ? double(frames) / rate : 0; }
};

void Measure(const std::vector<float>& s, int rate, int channels, SoundStats* st) {
  st->rate = rate;
  st->channels = channels;
  st->frames = channels ? (long long)(s.size() / std::size_t(channels)) : 0;
  if (s.empty() || channels <= 0 || rate < 20) return;
  for (float v : s) st->peak = std::max(st->peak, double(std::fabs(v)));
  const std::size_t ch = std::size_t(channels);
  const std::size_t edge = std::min(
      s.size(), std::size_t(std::max<std::int64_t>(1, std::int64_t(rate) * 32 / 44100)) * ch);
  const std::size_t start =
      std::min(edge, std::size_t(std::max<std::int64_t>(1, std::int64_t(rate) * 8 / 44100)) * ch);
  for (std::size_t i = 0; i < edge; ++i) {
    if (i < start) st->startPeak = std::max(st->startPeak, double(std::fabs(s[i])));
    st->headPeak = std::max(st->headPeak, double(std::fabs(s[i])));
    st->tailPeak = std::max(st->tailPeak, double(std::fabs(s[s.size() - 1 - i])));
  }
  const std::size_t window = std::min(s.size(), std::size_t(rate / 20) * std::size_t(channels));
  double head = 0, tail = 0;
  for (std::size_t i = 0; i < window; ++i) {
    head += double(s[i]) * s[i];
    tail += double(s[s.size() - 1 - i]) * s[s.size() - 1 - i];
  }
  st->headRms = std::sqrt(head / double(window));
  st->tailRms = std::sqrt(tail / double(window));
  st->ok = true;
}

struct OggReader {
  const unsigned char* data;
  std::size_t len, pos = 0;
  static size_t Read(void* dst, size_t size, size_t n, void* self) {
    auto* r = static_cast<OggReader*>(self);
    const std::size_t want = size ? std::min(size * n, r->len - r->pos) / size * size : 0;
    std::memcpy(dst, r->data + r->pos, want);
    r->pos += want;
    return size ? want / size : 0;
  }
  static int Seek(void* self, ogg_int64_t off, int whence) {
    auto* r = static_cast<OggReader*>(self);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? ogg_int64_t(r->pos)
                                                  : ogg_int64_t(r->len);
    if (base + off < 0 || base + off > ogg_int64_t(r->len)) return -1;
    r->pos = std::size_t(base + off);
    return 0;
  }
  static long Tell(void* self) { return long(static_cast<OggReader*>(self)->pos); }
};

SoundStats MeasureOgg(const unsigned char* data, std::size_t len) {
  SoundStats st;
  OggReader reader{data, len};
  ov_callbacks cb{OggReader::Read, OggReader::Seek, nullptr, OggReader::Tell};
  OggVorbis_File vf;
  if (!data || ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) return st;
  const vorbis_info* vi = ov_info(&vf, -1);
  const int rate = int(vi->rate), channels = vi->channels;
  std::vector<float> s;
  s.reserve(std::size_t(std::max<ogg_int64_t>(0, ov_pcm_total(&vf, -1))) * std::size_t(channels));
  bool damaged = false;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      damaged = true;
      break;
    }
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) s.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  if (!damaged) Measure(s, rate, channels, &st);
  return st;
}

std::uint32_t Le(const unsigned char* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// 8-bit PCM, unsigned around 128, as the footsteps are stored.
SoundStats MeasureWav(const unsigned char* d, std::size_t len) {
  SoundStats st;
  if (!d || len < 12 || std::memcmp(d, "RIFF", 4) || std::memcmp(d + 8, "WAVE", 4)) return st;
  int channels = 0, rate = 0, bits = 0;
  for (std::size_t pos = 12; pos + 8 <= len;) {
    const std::uint32_t size = Le(d + pos + 4, 4);
    if (size > len - pos - 8) return st;
    if (!std::memcmp(d + pos, "fmt ", 4) && size >= 16) {
      channels = int(Le(d + pos + 10, 2));
      rate = int(Le(d + pos + 12, 4));
      bits = int(Le(d + pos + 22, 2));
    } else if (!std::memcmp(d + pos, "data", 4)) {
      if (bits != 8) return st;
      std::vector<float> s(size);
      for (std::uint32_t i = 0; i < size; ++i) s[i] = (float(d[pos + 8 + i]) - 128.0f) / 128.0f;
      Measure(s, rate, channels, &st);
      return st;
    }
    pos += 8 + size + (size & 1);
  }
  return st;
}

std::filesystem::path BuildDir() {
  const char* d = std::getenv("QUORVANE_BUILD_DIR");
  return d ? std::filesystem::path(d) : std::filesystem::path();
}

bool IsWav(const std::string& name) {
  return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}

// Each sound is decoded once per run; the disk tunes from beside the executable.
class SoundAssets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const int registered = RegisterEmbeddedFiles();
    (void)registered;
  }
  static void TearDownTestSuite() { stats_.clear(); }

  static const SoundStats& Stats(const SoundEntry& e) {
    auto it = stats_.find(e.name);
    if (it != stats_.end()) return it->second;
    SoundStats& st = stats_[e.name];
    const std::string name = e.name;
    if (e.where == Disk) {
      std::ifstream f(BuildDir() / name, std::ios::binary);
      const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(f),
                                             std::istreambuf_iterator<char>()};
      st = MeasureOgg(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    } else if (IsWav(name)) {
      st = MeasureWav(IncbinPtr(name), std::size_t(IncbinLen(name)));
    } else {
      st = MeasureOgg(IncbinPtr(name), std::size_t(IncbinLen(name)));
    }
    return st;
  }
  static const SoundStats& Stats(const std::string& name) {
    for (const SoundEntry& e : kSounds)
      if (name == e.name) return Stats(e);
    static const SoundStats none;
    ADD_FAILURE() << name << " is not in the catalogue";
    return none;
  }

 private:
  static std::map<std::string, SoundStats> stats_;
};
std::map<std::string, SoundStats> SoundAssets::stats_;

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
double GainToDb(double g) { return 20.0 * std::log10(std::max(g, 1e-9)); }

// Sounds that open on a keystroke meant to be crisp: they fade in over half a
// millisecond, a quarter of the usual, so the same rise is allowed in a quarter
// of the time.
bool CrispOnset(const std::string& name) { return name == "res\\S_keyboard.ogg"; }

TEST_F(SoundAssets, NoSoundClipsOrClicksAtItsEdges) {
  if (BuildDir().empty()) GTEST_SKIP() << "no build folder: set QUORVANE_BUILD_DIR";
  // A start may rise as fast as a 2 ms fade-in lets it; every end fades out longer.
  const double ceiling = DbToGain(-1.0), head = DbToGain(-12.0), tail = DbToGain(-24.0);
  for (const SoundEntry& e : kSounds) {
    SCOPED_TRACE(e.name);
    const SoundStats& st = Stats(e);
    ASSERT_TRUE(st.ok) << "does not decode";
    EXPECT_LE(st.peak, ceiling) << "peak at " << GainToDb(st.peak) << " dBFS";
    if (CrispOnset(e.name)) {
      EXPECT_LE(st.startPeak, head) << "starts at " << GainToDb(st.startPeak) << " dBFS";
    } else {
      EXPECT_LE(st.headPeak, head) << "starts at " << GainToDb(st.headPeak) << " dBFS";
    }
    EXPECT_LE(st.tailPeak, tail) << "ends at " << GainToDb(st.tailPeak) << " dBFS";
  }
}

// The end of every room's drawing restarts the world's tune once it has stopped:
// long enough not to nag, short enough to come round while the player is there.
TEST_F(SoundAssets, WorldTunesRunAMinuteToAMinuteAndAHalf) {
  if (BuildDir().empty()) GTEST_SKIP() << "no build folder: set QUORVANE_BUILD_DIR";
  for (const char* name :
       {"res\\tune_ystra.ogg", "tune_umbrith.ogg", "tune_spacestation.ogg", "tune_pheln.ogg",
        "tune_london.ogg", "tune_draskanbase.ogg", "tune_vethra.ogg"}) {
    SCOPED_TRACE(name);
    const SoundStats& st = Stats(std::string(name));
    ASSERT_TRUE(st.ok);
    EXPECT_GE(st.Seconds(), 60.0);
    EXPECT_LE(st.Seconds(), 90.0);
  }
}

// The city rooms start one of the four at random whenever none is playing, so the
// noise of the city goes on from clip to clip: each must end as loud as it starts.
TEST_F(SoundAssets, CityAmbienceLoopsWithoutAJump) {
  for (const char* name :
       {"res\\industry1.ogg", "res\\industry2.ogg", "res\\industry3.ogg", "res\\industry4.ogg"}) {
    SCOPED_TRACE(name);
    const SoundStats& st = Stats(std::string(name));
    ASSERT_TRUE(st.ok);
    EXPECT_GE(st.Seconds(), 20.0);
    EXPECT_LE(st.Seconds(), 40.0);
    ASSERT_GT(st.headRms, 0.0);
    EXPECT_LE(std::fabs(GainToDb(st.tailRms / st.headRms)), 6.0)
        << "first 50 ms at " << GainToDb(st.headRms) << " dBFS, last at " << GainToDb(st.tailRms);
  }
}

}  // namespace

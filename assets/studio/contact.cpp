// Review pages: every picture's frames in a grid with their numbers, on a
// checkerboard (what the game treats as see-through shows as the checkerboard),
// and every sound as a 16-bit WAV for listening. Made from the written files, so
// they show exactly what the game gets.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/studio/artkit.h"
#include "assets/studio/internal.h"

namespace studio {
namespace {

namespace fs = std::filesystem;

// Both sides of a page in pixels. With a margin at each edge, 1960 are left for blocks.
constexpr double kPageMax = 2000;
constexpr double kMargin = 20;
constexpr double kGap = 6;
constexpr double kTitle = 18;   // a sheet's title line
constexpr double kLabel = 12;   // a frame number above its frame

// The first matching test decides, so their order matters: a tall multi-frame sheet with "font" in
// its name still goes to the fonts. WriteContactSheets compares these strings with kGroups, and a
// group missing from that list would never be drawn.
const char* GroupOf(const ImageSpec& s) {
  std::string n = s.name;
  if (n.find("font") != std::string::npos) return "fonts";
  if (s.frames > 1 && s.frameHeight >= 240 && s.frameWidth >= 130) return "figures";
  if (s.width == 1024 && s.height == 768) return "screens";
  if ((s.width == 512 && (s.height == 283 || s.height == 566)) || (s.width == 1024 && s.height == 566))
    return "rooms";  // catalogue order keeps each world's rooms together
  if (s.run != ImageRun::Images2) return "items-and-interface";
  return "room-pieces";
}

// The picture as the game sees it: masked files with magenta made see-through.
cairo_surface_t* LoadPicture(const std::string& path, Alpha alpha) {
  // On failure cairo returns an error surface instead of null, which is why the status is checked
  // and the surface still destroyed.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(png);
    return nullptr;
  }
  const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  // Repainted because a PNG without alpha loads in a format that can't hold see-through pixels.
  // The copy has one known pixel layout for the masking below.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(png);
  // Only fully opaque, exact magenta is cleared; a shade one step away stays visible.
  if (alpha == Alpha::Masked) {
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(d + y * stride);
      for (int x = 0; x < w; ++x)
        if (row[x] == 0xffff00ffu) row[x] = 0;
    }
    cairo_surface_mark_dirty(s);
  }
  // The caller owns the surface and must destroy it.
  return s;
}

// The measured layout of one picture. The width and height cover the title, the frame numbers and
// the gaps as well as the frames, and entry points into the catalogue's own table.
struct Block {
  const ImageSpec* entry;
  double scale;
  int columns;
  double width, height;
};

std::string TitleOf(const ImageSpec& s, double scale) {
  char title[256];
  std::snprintf(title, sizeof title, "%s   %dx%d, %d frame%s of %dx%d%s", s.name, s.width, s.height,
                s.frames, s.frames == 1 ? "" : "s", s.frameWidth, s.frameHeight,
                scale < 1 ? "   (shown smaller)" : "");
  return title;
}

// Measuring text needs a context, so a 1 x 1 surface serves and nothing is drawn on it. Size 13
// and bold must match the title in DrawBlock, or blocks would reserve the wrong width.
double TitleWidth(const std::string& title) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  double w = artkit::TextWidth(cr, title, 13, true);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return w;
}

// The sheet's own column count where it fits the page, more columns where the
// sheet would be too tall, and a smaller scale where even that is not enough.
Block Measure(const ImageSpec& s) {
  const double usable = kPageMax - 2 * kMargin;
  Block b{&s, 1.0, 1, 0, 0};
  for (;;) {
    const double cw = s.frameWidth * b.scale + kGap, ch = s.frameHeight * b.scale + kLabel + kGap;
    // The last column needs no gap after it, hence the added kGap. Frames 240 wide give cw = 246,
    // and 1966 / 246 allows 7 columns.
    const int widest = std::max(1, std::min(s.frames, int((usable + kGap) / cw)));
    // Starts from the sheet's own column count, cut to what fits across, and adds a column at a
    // time until the height fits or the page is full across.
    for (b.columns = std::min(std::max(1, s.Columns()), widest);; ++b.columns) {
      // Rounds up so that a part-filled row counts: 10 frames in 4 columns take 3 rows.
      const int rows = (s.frames + b.columns - 1) / b.columns;
      b.height = kTitle + rows * ch;
      if (b.height <= usable || b.columns >= widest) break;
    }
    // A long title can be wider than its frames, and it does not shrink with the scale.
    b.width = std::max(b.columns * cw - kGap, TitleWidth(TitleOf(s, b.scale)) + 10);
    // The lower limit on the scale makes sure the loop ends when a block can't be made to fit.
    // Steps of 0.9 pass below 0.1 after 22 rounds.
    if ((b.height <= usable && b.width <= usable) || b.scale < 0.1) return b;
    b.scale *= 0.9;
  }
}

void Checkerboard(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.62, 0.62, 0.66);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.80, 0.80, 0.84);
  const double sq = 8;
  // Odd rows start one square in, which makes the pattern alternate. All light squares go into one
  // path and are filled together, and the clip trims those that cross the frame's edge.
  for (int y = 0; y * sq < h; ++y)
    for (int x = (y & 1); x * sq < w; x += 2) cairo_rectangle(cr, x * sq, y * sq, sq, sq);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Repeats the cell sizes Measure used, so a change to the spacing has to be made in both. A null
// pic still gets its title, numbers and checkerboards, with "missing" written in each frame.
void DrawBlock(cairo_t* cr, const Block& b, cairo_surface_t* pic, double x0, double y0) {
  const ImageSpec& s = *b.entry;
  artkit::Text(cr, x0, y0 + 13, TitleOf(s, b.scale), 13, artkit::Hex(0xf0f0f0), true);
  const double fw = s.frameWidth * b.scale, fh = s.frameHeight * b.scale;
  for (int i = 0; i < s.frames; ++i) {
    // Frames run left to right, then down: with 4 columns, frame 5 lands in column 1 of row 1,
    // counting from 0.
    const double cx = x0 + (i % b.columns) * (fw + kGap);
    const double cy = y0 + kTitle + (i / b.columns) * (fh + kLabel + kGap);
    artkit::Text(cr, cx, cy + 10, std::to_string(i), 10, artkit::Hex(0xffe070));
    cairo_save(cr);
    cairo_translate(cr, cx, cy + kLabel);
    Checkerboard(cr, fw, fh);
    if (pic) {
      // The whole sheet is used as the source, so the clip is what hides the neighbouring frames.
      cairo_rectangle(cr, 0, 0, fw, fh);
      cairo_clip(cr);
      cairo_scale(cr, b.scale, b.scale);
      // Shifting the sheet back by the cell's position brings this frame to the origin. The scale
      // is already in force, so the offsets are in the sheet's full-size pixels.
      cairo_set_source_surface(cr, pic, -s.CellX(i), -s.CellY(i));
      // Shrunk pictures are smoothed, while those at full size keep their exact pixels. The filter
      // belongs to the source pattern, so it has to be set after the source.
      cairo_pattern_set_filter(cairo_get_source(cr), b.scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
    } else {
      artkit::Text(cr, 4, 16, "missing", 12, artkit::Hex(0xff3030), true);
    }
    cairo_restore(cr);
  }
}

// A block with the position of its top-left corner on the page.
struct Placed {
  Block block;
  double x, y;
};

// Shelf packing, first fit: each block goes on the first page with room for it
// (on that page's last shelf, or on a new shelf below), else on a new page.
std::vector<std::vector<Placed>> Paginate(const std::vector<Block>& blocks) {
  // Where a page can still take blocks: x is the next free place on its last shelf, y that shelf's
  // top and shelf the height of its tallest block. cursors and pages grow together and share an
  // index.
  struct Cursor {
    double x, y, shelf;
  };
  // The extra 30 at the top is kept for the heading that WritePage draws.
  const double top = kMargin + 30, right = kPageMax - kMargin, bottom = kPageMax - kMargin;
  std::vector<std::vector<Placed>> pages;
  std::vector<Cursor> cursors;
  for (const Block& b : blocks) {
    bool placed = false;
    for (std::size_t p = 0; p < pages.size() && !placed; ++p) {
      Cursor& c = cursors[p];
      // The block may be taller than the shelf so far. Nothing lies below the last shelf yet, so
      // it can simply grow.
      if (c.x + b.width <= right && c.y + b.height <= bottom) {
        pages[p].push_back({b, c.x, c.y});
      } else if (c.y + c.shelf + 2 * kGap + b.height <= bottom) {
        c.x = kMargin;
        c.y += c.shelf + 2 * kGap;
        // The new shelf starts without height, so the max below takes this block's height and not
        // that of the shelf above.
        c.shelf = 0;
        pages[p].push_back({b, c.x, c.y});
      } else {
        // The page's cursor stays as it was, so a smaller block later in the list can still fill
        // the space.
        continue;
      }
      c.x += b.width + 3 * kGap;
      c.shelf = std::max(c.shelf, b.height);
      placed = true;
    }
    if (!placed) {
      // A new page takes its first block whatever its size. WritePage fits the image to its
      // blocks, so a large one is not cut off.
      pages.push_back({{b, kMargin, top}});
      cursors.push_back({kMargin + b.width + 3 * kGap, top, b.height});
    }
  }
  return pages;
}

bool WritePage(const std::string& path, const std::string& heading, const std::vector<Placed>& page,
               const std::string& assetDir) {
  // The smallest page; it grows to hold the furthest block plus a margin.
  double w = 800, h = 100;
  for (const Placed& p : page) {
    w = std::max(w, p.x + p.block.width + kMargin);
    h = std::max(h, p.y + p.block.height + kMargin);
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(std::ceil(w)), int(std::ceil(h)));
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.16, 0.14, 0.19);
  cairo_paint(cr);
  artkit::Text(cr, kMargin, kMargin + 18, heading, 20, artkit::Hex(0xffffff), true);
  bool ok = true;
  for (const Placed& p : page) {
    const ImageSpec& entry = *p.block.entry;
    cairo_surface_t* pic = LoadPicture((fs::path(assetDir) / RelativePath(entry.name)).string(), entry.alpha);
    if (!pic) {
      std::fprintf(stderr, "contact sheet: cannot read %s\n", entry.name);
      // The page is still drawn and written with this picture marked as missing, but the result is
      // false.
      ok = false;
    }
    DrawBlock(cr, p.block, pic, p.x, p.y);
    if (pic) cairo_surface_destroy(pic);
  }
  cairo_destroy(cr);
  // The write stands before && ok so that it happens even after a picture failed to load.
  ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS && ok;
  cairo_surface_destroy(s);
  return ok;
}

bool DecodeOggFile(const std::string& path, Pcm* pcm) {
  OggVorbis_File vf;
  // When opening fails vf holds nothing that needs clearing, so returning at once is enough.
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  vorbis_info* vi = ov_info(&vf, -1);
  pcm->rate = int(vi->rate);
  pcm->channels = vi->channels;
  pcm->samples.clear();
  for (;;) {
    float** buf = nullptr;
    int section = 0;
    // n counts samples per channel, and buf holds one array for each channel; the loop below
    // interleaves them as Pcm expects.
    long n = ov_read_float(&vf, &buf, 4096, &section);
    if (n <= 0) {
      ov_clear(&vf);
      // Zero is the normal end of the file and a negative value an error. After an error pcm keeps
      // what was decoded so far.
      return n == 0;
    }
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < pcm->channels; ++c) pcm->samples.push_back(buf[c][i]);
  }
}

// Only the 8-bit mono files the studio writes.
bool DecodeWavFile(const std::string& path, Pcm* pcm) {
  // Reads the fields at the fixed offsets EncodeWav writes them to: channels at 22, rate at 24,
  // bits at 34 and samples from 44.
  Bytes b;
  if (!ReadWholeFile(path, &b) || b.size() < 44) return false;
  pcm->channels = b[22] | b[23] << 8;
  // The top byte is made unsigned before the shift so that it can't run into the sign bit of an
  // int.
  pcm->rate = int(b[24] | b[25] << 8 | b[26] << 16 | std::uint32_t(b[27]) << 24);
  if ((b[34] | b[35] << 8) != 8 || pcm->channels < 1) return false;
  pcm->samples.clear();
  // Undoes EncodeWav's 8-bit scaling: 255 becomes 1, 128 becomes 0 and 1 becomes -1.
  for (std::size_t i = 44; i < b.size(); ++i) pcm->samples.push_back((int(b[i]) - 128) / 127.0f);
  return true;
}

}  // namespace

// Carries on past unreadable pictures and sounds so that one run reports them all, then returns 1
// if anything failed and 0 otherwise. Only a folder that can't be made stops it early.
int WriteContactSheets(const std::string& sheetDir, const std::string& assetDir,
                       const std::string& diskDir) {
  std::error_code ec;
  // Creates sheetDir as well as the sounds folder inside it.
  fs::create_directories(fs::path(sheetDir) / "sounds", ec);
  if (ec) {
    std::fprintf(stderr, "contact sheet: cannot make %s\n", sheetDir.c_str());
    return 1;
  }
  // The folder is ours: old pages go, so a page count that shrank leaves nothing stale.
  for (const auto& e : fs::directory_iterator(sheetDir, ec))
    if (e.path().extension() == ".png") fs::remove(e.path(), ec);

  // The order sets the number at the front of the file names, and the spelling must match what
  // GroupOf returns.
  static const char* kGroups[] = {"fonts", "figures", "items-and-interface", "screens", "rooms",
                                  "room-pieces"};
  // A picture listed more than once under the same name is drawn once, from its first entry, and
  // catalogue order is kept.
  std::vector<const ImageSpec*> unique;
  for (const ImageSpec& s : Images())
    if (std::none_of(unique.begin(), unique.end(), [&](const ImageSpec* u) { return std::string(u->name) == s.name; }))
      unique.push_back(&s);

  bool ok = true;
  int pagesWritten = 0, groupIndex = 0;
  for (const char* group : kGroups) {
    // Counts empty groups too, so a group's number stays the same whatever the others hold. The
    // first page of figures is 02-figures-01.png.
    ++groupIndex;
    std::vector<Block> blocks;
    for (const ImageSpec* s : unique)
      if (std::string(GroupOf(*s)) == group) blocks.push_back(Measure(*s));
    auto pages = Paginate(blocks);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      char file[128], heading[128];
      std::snprintf(file, sizeof file, "%02d-%s-%02zu.png", groupIndex, group, p + 1);
      std::snprintf(heading, sizeof heading, "%s, page %zu of %zu", group, p + 1, pages.size());
      // WritePage comes before && ok, so later pages are still written after a failure.
      ok = WritePage((fs::path(sheetDir) / file).string(), heading, pages[p], assetDir) && ok;
      ++pagesWritten;
    }
  }

  int soundsWritten = 0;
  for (const SoundSpec& s : Sounds()) {
    std::string name = s.name;
    std::string path = s.where == Where::Disk ? (fs::path(diskDir) / name).string()
                                              : (fs::path(assetDir) / RelativePath(name)).string();
    // The ending of the name picks the decoder: .wav files go to DecodeWavFile and all others are
    // read as Ogg Vorbis.
    const bool wav = name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
    Pcm pcm;
    // Without a disk folder the sounds that live there are passed over and do not count as
    // failures.
    if (s.where == Where::Disk && diskDir.empty()) continue;
    if (!(wav ? DecodeWavFile(path, &pcm) : DecodeOggFile(path, &pcm))) {
      std::fprintf(stderr, "contact sheet: cannot read %s\n", path.c_str());
      ok = false;
      continue;
    }
    // Keeps only the bare file name and gives it a .wav ending, so Ogg sounds come out as WAVs
    // too, side by side in one folder.
    std::string base = fs::path(RelativePath(name)).stem().string() + ".wav";
    ok = WriteIfChanged((fs::path(sheetDir) / "sounds" / base).string(), EncodeWav(pcm, 16)) && ok;
    ++soundsWritten;
  }
  std::printf("contact sheet: %d pages, %d sounds in %s\n", pagesWritten, soundsWritten, sheetDir.c_str());
  return ok ? 0 : 1;
}

}  // namespace studio

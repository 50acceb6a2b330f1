// quorvane-studio: paints every picture and synthesises every sound of the game.
//
//   quorvane-studio --out DIR --disk DIR [--embed FILE.S] [--jobs N] [--only NAME]...
//   quorvane-studio --contact-sheet DIR --out DIR [--disk DIR]
//
// --only limits the run to the named files (registered name, with a backslash or
// a slash); it cannot be combined with --embed, which always lists every file.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assets/studio/internal.h"

namespace studio {
namespace {

// An empty string means the option was not given.
struct Options {
  std::string out, disk, embed, contactSheet;
  int jobs = 1;
  std::vector<std::string> only;
};

// Exit code 2 marks a bad command line; failures during a run give 1.
[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "quorvane-studio: %s\n"
               "usage: quorvane-studio --out DIR --disk DIR [--embed FILE.S] [--jobs N] "
               "[--only NAME]...\n"
               "       quorvane-studio --contact-sheet DIR --out DIR [--disk DIR]\n",
               why);
  std::exit(2);
}

// value() steps i past the argument it takes, so the loop goes on at the next option. A repeated
// option replaces its earlier value, except --only, which collects.
Options ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value after " + a).c_str());
      return argv[++i];
    };
    if (a == "--out")
      o.out = value();
    else if (a == "--disk")
      o.disk = value();
    else if (a == "--embed")
      o.embed = value();
    else if (a == "--contact-sheet")
      o.contactSheet = value();
    else if (a == "--only")
      o.only.push_back(value());
    else if (a == "--jobs") {
      std::string v = value();
      char* end = nullptr;
      long n = std::strtol(v.c_str(), &end, 10);
      // The whole text must be a number: "8x" leaves end on the x, and an empty value reads as 0,
      // so both are refused.
      if (!end || *end || n < 1 || n > 256) Usage("--jobs wants a number from 1 to 256");
      o.jobs = int(n);
    } else {
      Usage(("unknown option " + a).c_str());
    }
  }
  if (o.out.empty()) Usage("--out is required");
  if (!o.embed.empty() && !o.only.empty()) Usage("--embed lists every file; it cannot go with --only");
  return o;
}

// A painter or synth under a name the catalogue does not know would never be
// loaded by the game: a typo, refused rather than silently ignored.
bool CheckRegistry() {
  // Goes through every problem before answering, so one run shows them all.
  bool ok = true;
  for (const std::string& p : RegistryProblems()) {
    std::fprintf(stderr, "error: %s\n", p.c_str());
    ok = false;
  }
  for (const auto& [name, fn] : Painters())
    if (!FindImage(name)) {
      std::fprintf(stderr, "error: painter for a picture not in the catalogue: %s\n", name.c_str());
      ok = false;
    }
  for (const auto& [name, fn] : Synths())
    if (!FindSound(name)) {
      std::fprintf(stderr, "error: synth for a sound not in the catalogue: %s\n", name.c_str());
      ok = false;
    }
  return ok;
}

// The registered pictures once each; a name listed twice (one sheet loaded under
// two handles) is painted with its entry of most frames.
std::vector<const ImageSpec*> UniqueImages() {
  std::vector<const ImageSpec*> out;
  for (const ImageSpec& s : Images()) {
    // A replacement takes the slot of the first entry with that name, so the order stays that of
    // first appearance. With equal frame counts the earlier entry stays.
    auto it = std::find_if(out.begin(), out.end(),
                           [&](const ImageSpec* o) { return std::string(o->name) == s.name; });
    if (it == out.end())
      out.push_back(&s);
    else if (s.frames > (*it)->frames)
      *it = &s;
  }
  return out;
}

// Exactly one of image and sound is set, and the worker picks its path by testing image. cost only
// decides the order of work.
struct Job {
  const ImageSpec* image = nullptr;
  const SoundSpec* sound = nullptr;
  double cost = 0;
};

// Shared by all workers, with mu guarding every other member while they run. Generate reads it
// without the lock once the threads are joined.
struct Tally {
  std::mutex mu;
  int images = 0, sounds = 0, imagePlaceholders = 0, soundPlaceholders = 0, written = 0;
  std::set<std::string> placeholders;
  bool failed = false;
  void Fail(const std::string& what) {
    std::lock_guard<std::mutex> l(mu);
    std::fprintf(stderr, "error: %s\n", what.c_str());
    failed = true;
  }
};

std::string Join(const std::string& dir, const std::string& rel) {
  return (std::filesystem::path(dir) / rel).string();
}

// Each call owns its surface and context, so painters on different threads share no cairo state
// through them. The first failure lands in error, later stages are skipped, and the file is then
// counted as failed instead of painted.
void PaintOne(const ImageSpec& entry, const Options& o, Tally& t) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
  cairo_t* cr = cairo_create(surface);
  auto it = Painters().find(entry.name);
  const bool placeholder = it == Painters().end();
  std::string error;
  try {
    if (placeholder)
      PlaceholderImage(cr, entry);
    else
      it->second(cr, entry);
  } catch (const std::exception& e) {
    error = e.what();
  }
  // A cairo context keeps its first error and ignores later drawing, so one look after the painter
  // catches a failure anywhere in it.
  if (error.empty() && cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    error = cairo_status_to_string(cairo_status(cr));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  bool changed = false;
  if (error.empty()) {
    try {
      Bytes png = EncodePng(cairo_image_surface_get_data(surface), entry.width, entry.height,
                            cairo_image_surface_get_stride(surface), entry.alpha);
      if (!WriteIfChanged(Join(o.out, RelativePath(entry.name)), png, &changed)) error = "write failed";
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  cairo_surface_destroy(surface);
  // Fail takes the mutex itself, so this must return before the lock below; locking twice on one
  // thread would hang.
  if (!error.empty()) return t.Fail(std::string(entry.name) + ": " + error);
  std::lock_guard<std::mutex> l(t.mu);
  ++t.images;
  t.written += changed;
  if (placeholder) {
    ++t.imagePlaceholders;
    t.placeholders.insert(entry.name);
  }
}

// Follows the same stages as PaintOne, with the catalogue's rate and channel count filled in
// beforehand. A synth may resize or fill the samples but must leave those two as they were, which
// is checked afterwards.
void SynthOne(const SoundSpec& entry, const Options& o, Tally& t) {
  Pcm pcm;
  pcm.rate = entry.rate;
  pcm.channels = entry.channels;
  auto it = Synths().find(entry.name);
  const bool placeholder = it == Synths().end();
  std::string error;
  try {
    if (placeholder)
      PlaceholderSound(pcm, entry);
    else
      it->second(pcm, entry);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty() && (pcm.rate != entry.rate || pcm.channels != entry.channels))
    error = "synth answered " + std::to_string(pcm.rate) + " Hz, " + std::to_string(pcm.channels) +
            " channels; the catalogue wants " + std::to_string(entry.rate) + " Hz, " +
            std::to_string(entry.channels);
  // Samples are interleaved, so their number must divide by the channels: 4411 samples in stereo
  // leave a remainder of 1 and are refused.
  if (error.empty() && (pcm.samples.empty() || pcm.samples.size() % std::size_t(pcm.channels)))
    error = "no samples, or not a whole number of frames";
  bool changed = false;
  if (error.empty()) {
    try {
      std::string name = entry.name;
      bool wav = name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
      // The serial is derived from the name, so it is the same on every run and cannot by itself
      // make WriteIfChanged rewrite a file.
      Bytes bytes = wav ? EncodeWav(pcm, 8) : EncodeOgg(pcm, NameHash(name));
      // Disk sounds keep their name as it stands; only embedded ones have backslashes turned into
      // folders.
      std::string path = entry.where == Where::Disk ? Join(o.disk, name) : Join(o.out, RelativePath(name));
      if (!WriteIfChanged(path, bytes, &changed)) error = "write failed";
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!error.empty()) return t.Fail(std::string(entry.name) + ": " + error);
  std::lock_guard<std::mutex> l(t.mu);
  ++t.sounds;
  t.written += changed;
  if (placeholder) {
    ++t.soundPlaceholders;
    t.placeholders.insert(entry.name);
  }
}

// Quotes a string for the assembler. Bytes outside printable ASCII become three octal digits, so
// 0xe9 gives \351; the fixed width keeps a digit that follows from being read as part of the
// escape.
std::string AsmString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// Every embedded file: pictures in catalogue order, then the embedded sounds.
Bytes EmbedFile(const Options& o) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const ImageSpec* s : UniqueImages()) names.push_back(s->name);
  for (const SoundSpec& s : Sounds())
    if (s.where == Where::Embedded) names.push_back(s.name);
  // An absolute path lets .incbin find the files whatever folder the assembler runs in.
  const fs::path base = fs::absolute(o.out).lexically_normal();

  std::string data, strings, table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string n = std::to_string(i);
    // The end label comes straight after the data and before the next alignment, so padding never
    // counts towards a length. The number i ties together the data, name and table row of one
    // file.
    data += "\t.balign 16\n.Lq_data_" + n + ":\n\t.incbin " +
            AsmString((base / RelativePath(names[i])).string()) + "\n.Lq_end_" + n + ":\n";
    strings += ".Lq_name_" + n + ":\n\t.asciz " + AsmString(names[i]) + "\n";
    // The row points at the registered name, backslashes included, while .incbin above uses the
    // path with slashes.
    table += "\t.quad .Lq_name_" + n + ", .Lq_data_" + n + ", .Lq_end_" + n + " - .Lq_data_" + n + "\n";
  }
  // The table holds addresses, which a position-independent program must relocate at load time, so
  // it sits in .data.rel.ro and not with the plain read-only data.
  std::string s =
      "# Written by quorvane-studio: the embedded files and their table of\n"
      "# (name, data, length) rows, ended by a row of zeros.\n"
      "\t.section .rodata.quorvane_files,\"a\",@progbits\n" +
      data + "\t.section .rodata.quorvane_names,\"a\",@progbits\n" + strings +
      "\t.section .data.rel.ro.quorvane_table,\"aw\",@progbits\n"
      "\t.balign 8\n"
      "\t.globl quorvane_embedded_files\n"
      "\t.type quorvane_embedded_files, @object\n"
      "quorvane_embedded_files:\n" +
      table +
      "\t.quad 0, 0, 0\n"
      "\t.size quorvane_embedded_files, . - quorvane_embedded_files\n"
      "\t.section .note.GNU-stack,\"\",@progbits\n";
  return Bytes(s.begin(), s.end());
}

// cairo's toy font API loads fontconfig lazily; do it once before the workers start.
void WarmUpFonts() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(s);
  for (const char* family : {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"})
    for (auto weight : {CAIRO_FONT_WEIGHT_NORMAL, CAIRO_FONT_WEIGHT_BOLD}) {
      cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, weight);
      cairo_set_font_size(cr, 12);
      cairo_move_to(cr, 0, 4);
      cairo_show_text(cr, "Ag");
    }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// Accepts both spellings: gfx\dot.png and gfx/dot.png each select the same file.
bool Matches(const std::string& name, const std::vector<std::string>& only) {
  for (const std::string& w : only)
    if (w == name || w == RelativePath(name)) return true;
  return false;
}

// Collects the selected jobs, runs them on the workers, then reports and writes the embed listing.
// Answers the exit code for main.
int Generate(const Options& o) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<Job> jobs;
  std::set<std::string> found;
  for (const ImageSpec* s : UniqueImages())
    if (o.only.empty() || Matches(s->name, o.only)) {
      jobs.push_back({s, nullptr, double(s->width) * s->height});
      found.insert(s->name);
    }
  for (const SoundSpec& s : Sounds())
    if (o.only.empty() || Matches(s.name, o.only)) {
      // Checked per selected sound, so a run limited to pictures or embedded sounds needs no
      // --disk.
      if (s.where == Where::Disk && o.disk.empty()) Usage("--disk is required for the disk tunes");
      // Long sounds first, so no worker is left with a tune at the end.
      double cost = s.run == SoundRun::Music ? 1e12 : s.run == SoundRun::Ambience ? 1e11 : 1e7;
      // Pictures cost their pixel count, so a 2000 by 1000 sheet at 2e6 comes after even a short
      // sound at 1e7.
      jobs.push_back({nullptr, &s, cost});
      found.insert(s.name);
    }
  // Each --only name must have selected something; a misspelt one stops the run before any file is
  // written.
  for (const std::string& w : o.only) {
    bool any = false;
    for (const std::string& n : found) any = any || w == n || w == RelativePath(n);
    if (!any) {
      std::fprintf(stderr, "error: not in the catalogue: %s\n", w.c_str());
      return 1;
    }
  }
  // Stable, so jobs of equal cost stay in catalogue order.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });

  WarmUpFonts();
  Tally tally;
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // fetch_add gives each index to just one worker, and a worker stops at the first index past
    // the end. The job list must not change while they run.
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
      if (jobs[i].image)
        PaintOne(*jobs[i].image, o, tally);
      else
        SynthOne(*jobs[i].sound, o, tally);
    }
  };
  std::vector<std::thread> threads;
  // Counting starts at 1 because this thread works too: --jobs 4 starts three more, and with only
  // two jobs just one.
  for (int i = 1; i < std::min<int>(o.jobs, int(jobs.size())); ++i) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  // Listed in catalogue order, so unfinished work reads the same on every run.
  for (const ImageSpec* s : UniqueImages())
    if (tally.placeholders.count(s->name)) std::fprintf(stderr, "placeholder: %s\n", s->name);
  for (const SoundSpec& s : Sounds())
    if (tally.placeholders.count(s.name)) std::fprintf(stderr, "placeholder: %s\n", s.name);
  // Leaves before the embed listing is written, so a failed run does not update it. Placeholders
  // alone do not count as failure.
  if (tally.failed) return 1;

  if (!o.embed.empty()) {
    bool changed = false;
    // The listing holds paths and names but no file contents, so a repainted picture leaves it
    // unchanged.
    if (!WriteIfChanged(o.embed, EmbedFile(o), &changed)) return 1;
    tally.written += changed;
  }
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("quorvane-studio: %d pictures (%d placeholders), %d sounds (%d placeholders), "
              "%d files rewritten, %.1f s\n",
              tally.images, tally.imagePlaceholders, tally.sounds, tally.soundPlaceholders,
              tally.written, secs);
  return 0;
}

}  // namespace
}  // namespace studio

int main(int argc, char** argv) {
  using namespace studio;
  // Options come first, then the registry check, so a misnamed or doubled painter stops both modes
  // before any output.
  Options o = ParseArgs(argc, argv);
  if (!CheckRegistry()) return 1;
  if (!o.contactSheet.empty()) return WriteContactSheets(o.contactSheet, o.out, o.disk);
  return Generate(o);
}

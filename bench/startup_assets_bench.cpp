// Start-up of the real game on offscreen GL: the time from process start to the
// first flipped frame of the main menu, beside the same decoding done serially with
// libpng and vorbisfile alone, and the peak memory after start-up with where the
// memory at the menu lies.
#include <png.h>
#include <sched.h>
#include <malloc.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "bench/bench_home.h"
#include "game/frame/sound.h"
#include "game/frame/startup.h"
#include "platform/audio_decode.h"
#include "platform/platform.h"

namespace {

using Clock = std::chrono::steady_clock;
// Set during static initialisation, before main runs, so the start-up figure also covers
// PlatformStart, the bench folders and the registration of the embedded files.
const Clock::time_point g_processStart = Clock::now();

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Thrown from the frame hook at the menu's first flip.
struct MenuShown {};

// The where column of sounds.inc is pasted into kSoundNames unqualified, so these two names must
// stay spelt as the list spells them.
enum Where { Embedded, Disk };
const char* const kImageNames[] = {
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) name,
#include "assets/images.inc"
#undef IMAGE
};
struct SoundName {
  const char* name;
  Where where;
};
const SoundName kSoundNames[] = {
#define SOUND(name, rate, channels, where, run) {name, where},
#include "assets/sounds.inc"
#undef SOUND
};

// The field is matched as a prefix and must include its colon; atol then skips the blanks and
// stops before the unit, so "VmHWM:   2048 kB" gives 2048. A field that is not there gives -1.
long StatusKB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n);
  return -1;
}

// The affinity mask comes first, so that a run under taskset -c 0-7 reports at most 8 cores
// however many the machine has.
unsigned CoresHere() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, unsigned(sysconf(_SC_NPROCESSORS_ONLN)));
}

// Where the memory at the menu lies: what the process holds, what the pictures take
// as textures (a frame each, four bytes a pixel), and the sounds, decoded or not.
struct MenuMemory {
  // These overlap and must not be added up: anonMB and fileMB are parts of residentMB, and
  // heapBlocksMB is part of heapMB.
  double residentMB = 0, anonMB = 0, fileMB = 0, heapMB = 0, heapBlocksMB = 0;
  double textureMB = 0;
  int frames = 0;
  double decodedMB = 0, streamedMB = 0, streamFileMB = 0;
  int decoded = 0, streamed = 0;
};

struct Frames {
  long w, h, frames;
  bool anim;
};
// An Anim sheet counts cell by cell, anything else as one whole picture: 1200 x 290 with 8 cells
// of 150 x 290 becomes {150, 290, 8} as Anim, otherwise {1200, 290, 1}.
const Frames kFrames[] = {
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) \
  {String(#loading) == "Anim" ? fw : w, String(#loading) == "Anim" ? fh : h,  \
   String(#loading) == "Anim" ? frames : 1, String(#loading) == "Anim"},
#include "assets/images.inc"
#undef IMAGE
};

std::vector<unsigned char> FileBytes(const char* name, Where where);

MenuMemory MemoryAtMenu() {
  constexpr double kMB = 1024.0 * 1024.0;
  MenuMemory m;
  m.residentMB = double(StatusKB("VmRSS:")) / 1024.0;
  m.anonMB = double(StatusKB("RssAnon:")) / 1024.0;
  m.fileMB = double(StatusKB("RssFile:")) / 1024.0;
  // uordblks leaves out the blocks malloc maps separately, which hblkhd counts, so the heap in use
  // is the sum of both.
  const struct mallinfo2 heap = mallinfo2();
  m.heapMB = double(heap.uordblks + heap.hblkhd) / kMB;
  m.heapBlocksMB = double(heap.hblkhd) / kMB;
  for (const Frames& f : kFrames) {
    // For 8 frames of 150 x 290 this is 1,392,000 bytes, about 1.33 MB. It is worked out from the
    // list, not measured.
    m.textureMB += double(f.w * f.h * 4 * f.frames) / kMB;
    m.frames += int(f.frames);
  }
  for (const Sound* s : Sound::List) {
    // Derived from the length at the output rate, four bytes a sample frame, so a streamed tune
    // too gets the size it would have if decoded whole.
    const double mb = SoundLength(s->soundFX) * audio_decode::kOutputRate * 4 / kMB;
    std::vector<unsigned char> file;
    // Finds the sound's file again by reducing each listed name to the form FX holds. There is no
    // break, so if several names reduce alike the last one's bytes count.
    for (const SoundName& n : kSoundNames)
      if (Lower(StripAll(n.name)) == s->FX) file = FileBytes(n.name, n.where);
    if (audio_decode::StreamFrames(file.data(), file.size()) > 0) {
      ++m.streamed;
      m.streamedMB += mb;
      m.streamFileMB += double(file.size()) / kMB;
    } else {
      ++m.decoded;
      m.decodedMB += mb;
    }
  }
  return m;
}

// ---- The serial reference: each file decoded once, as plainly as the libraries allow ----

bool DecodePngPlain(const unsigned char* data, std::size_t size, std::vector<unsigned char>* out) {
  png_image image;
  // libpng's simplified API needs the struct zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  // Must follow the header read, which fills in the file's own format, and precede PNG_IMAGE_SIZE,
  // which depends on it: 512 x 283 as RGBA needs 579,584 bytes.
  image.format = PNG_FORMAT_RGBA;
  out->resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, out->data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

// A read position over bytes the caller owns; pos never exceeds size, which MemRead's subtraction
// relies on.
struct Memory {
  const unsigned char* data;
  std::size_t size, pos;
};
// Like fread, hands out whole items only: with 10 bytes left, size 4 and count 5, it copies 8
// bytes and answers 2. At the end it answers 0.
std::size_t MemRead(void* dst, std::size_t size, std::size_t count, void* src) {
  auto* m = static_cast<Memory*>(src);
  if (size == 0) return 0;
  std::size_t n = std::min(count, (m->size - m->pos) / size);
  std::memcpy(dst, m->data + m->pos, n * size);
  m->pos += n * size;
  return n;
}
int MemSeek(void* src, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(src);
  long long base = 0;
  if (whence == SEEK_CUR) base = (long long)m->pos;
  if (whence == SEEK_END) base = (long long)m->size;
  long long target = base + offset;
  // A target equal to size is allowed, because vorbisfile seeks to the end to learn the length. A
  // refused seek leaves pos as it was.
  if (target < 0 || target > (long long)m->size) return -1;
  m->pos = std::size_t(target);
  return 0;
}
long MemTell(void* src) { return long(static_cast<Memory*>(src)->pos); }

bool DecodeVorbisPlain(const unsigned char* data, std::size_t size, std::vector<char>* out) {
  Memory m{data, size, 0};
  OggVorbis_File vf;
  // No close callback: m lives on this stack and the bytes belong to the caller, so ov_clear has
  // nothing to close.
  ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return false;
  char buffer[16384];
  int section = 0;
  for (;;) {
    // Asks for little-endian, 16-bit, signed samples. One call may give less than a full buffer,
    // hence the loop; zero means the end and a negative value an error, and both stop it.
    long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n <= 0) break;
    out->insert(out->end(), buffer, buffer + n);
  }
  ov_clear(&vf);
  return true;
}

// Disk names are relative, so EnterBenchFolders must have changed the folder first. A file that
// cannot be found gives an empty vector.
std::vector<unsigned char> FileBytes(const char* name, Where where) {
  if (where == Embedded) {
    const unsigned char* p = IncbinPtr(name);
    return p ? std::vector<unsigned char>(p, p + IncbinLen(name)) : std::vector<unsigned char>();
  }
  std::ifstream in(name, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Fetching the bytes is timed along with the decoding. Only successes are counted, so the printed
// counts show how much work the time stands for.
double SerialDecodeMs(int* images, int* sounds) {
  const Clock::time_point start = Clock::now();
  *images = *sounds = 0;
  for (const char* name : kImageNames) {
    std::vector<unsigned char> file = FileBytes(name, Embedded), pixels;
    if (DecodePngPlain(file.data(), file.size(), &pixels)) ++*images;
  }
  for (const SoundName& s : kSoundNames) {
    std::vector<unsigned char> file = FileBytes(s.name, s.where);
    if (file.empty()) continue;
    std::vector<char> pcm;
    const bool wav = std::strstr(s.name, ".wav") != nullptr;
    if (wav) {
      pcm.assign(file.begin(), file.end());  // PCM already
      ++*sounds;
    } else if (DecodeVorbisPlain(file.data(), file.size(), &pcm)) {
      ++*sounds;
    }
  }
  return MsSince(start);
}

}  // namespace

int main() {
  // Overwrite is 0, so a driver already chosen in the environment wins.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  PlatformStart();
  const std::string home = EnterBenchFolders();
  if (home.empty()) return 1;

  RegisterEmbeddedFiles();
  double toMenu = -1;
  // Throwing is the way out of StartUpAndRun, which would otherwise go on running the menu. toMenu
  // stays -1 if the second frame never comes.
  SetFrameHook([&](long frame) {
    if (frame == 2) {  // 1 is the loading screen, 2 the menu's first pass
      toMenu = MsSince(g_processStart);
      throw MenuShown{};
    }
  });
  try {
    StartUpAndRun();
  } catch (const MenuShown&) {
  }
  SetFrameHook(nullptr);
  // Read before MemoryAtMenu and SerialDecodeMs: their own file copies and pixel buffers could
  // raise the high-water mark, which never falls again.
  const long peakKB = StatusKB("VmHWM:");
  const MenuMemory atMenu = MemoryAtMenu();

  int images = 0, sounds = 0;
  const double serial = SerialDecodeMs(&images, &sounds);
  std::printf("start-up to the first menu frame: %.0f ms\n", toMenu);
  std::printf("serial decode (%d images, %d sounds, libpng and vorbisfile alone): %.0f ms\n",
              images, sounds, serial);
  // Below 1 the game starts faster than the serial decode: 300 ms against 2000 ms prints 0.150.
  std::printf("ratio start-up / serial decode: %.3f (aim: at most 0.20 on 8 cores, "
              "taskset -c 0-7; %u cores here)\n",
              toMenu / serial, CoresHere());
  std::printf("peak memory after start-up (VmHWM): %.1f MB (aim: at most 350 MB)\n",
              double(peakKB) / 1024.0);
  std::printf("  at the menu: %.1f MB resident, %.1f MB of it anonymous, %.1f MB mapped files "
              "(the GL's code, the program and its embedded files)\n",
              atMenu.residentMB, atMenu.anonMB, atMenu.fileMB);
  std::printf("  the heap: %.1f MB in use (%.1f MB of it in blocks of their own)\n",
              atMenu.heapMB, atMenu.heapBlocksMB);
  std::printf("  pictures as textures: %.1f MB (%d frames); the GL holds them\n",
              atMenu.textureMB, atMenu.frames);
  std::printf("  sounds decoded whole: %.1f MB (%d); long tunes played from their files: %d, "
              "%.1f MB of files for %.1f MB decoded\n",
              atMenu.decodedMB, atMenu.decoded, atMenu.streamed, atMenu.streamFileMB,
              atMenu.streamedMB);
  std::filesystem::remove_all(home);
  PlatformShutdown();
  return 0;
}

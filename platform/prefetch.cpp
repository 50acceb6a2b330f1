#include "platform/prefetch.h"

#include <link.h>
#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio_decode.h"
#include "platform/stream.h"

namespace {

enum class Kind { Image, Sound };
// Queued: no one has started it. Running: a worker (or the loader itself) decodes
// it, or parts of it. Done and Failed: waiting to be taken. Taken: gone to its
// load, or dropped. Only changed with the lock held.
enum class State { Queued, Running, Done, Failed, Taken };

struct Job {
  Kind kind;
  String key;
  // The file's bytes: an embedded file's in place (so the workers never touch the
  // registry), a plain file's read when it is queued.
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::vector<unsigned char> file;
  bool skipped = false;  // too big to read ahead: its load reads it itself
  std::size_t cost = 0;  // what its decoding holds in memory at the height
  State state = State::Queued;
  // A long sound decodes in parts side by side (audio_decode::Parts): whoever
  // starts it plans them and sizes pcm, then anyone takes the next part.
  audio_decode::Parts parts;  // count 1 until planned
  int partsStarted = 0, partsDone = 0;
  bool partFailed = false;
  prefetch_internal::DecodedImage image;
  std::vector<std::int16_t> pcm;
  std::uint64_t streamFrames = 0;  // a tune that plays from its file: not decoded
  std::size_t bytes = 0;  // of the result
};

// Decodes under way and results waiting to be taken hold at most about this much
// memory together; beyond it a worker waits, and one decode always goes on. A
// picture waiting to be taken holds about what its texture will once it is loaded,
// and a sound what it keeps: the budget bounds how far the workers run ahead.
// This much keeps every worker busy on eight cores; more only raises the peak.
constexpr std::size_t kBudget = std::size_t(64) << 20;
// The system allocator's own ceiling for blocks it serves from the heap.
constexpr int kLargeBlocksFromHeap = 32 << 20;
// As the loaders refuse: a larger file is left to its load.
constexpr long long kMaxFileBytes = 256LL * 1024 * 1024;

String KeyOf(const String& url) {
  String name;
  if (IsIncbinPath(url, &name)) return "incbin::" + name;
  return NormalisePath(url);
}

std::uint64_t Le(const unsigned char* p, int n) {
  std::uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
std::uint64_t Be32(const unsigned char* p) {
  return std::uint64_t(p[0]) << 24 | std::uint64_t(p[1]) << 16 | std::uint64_t(p[2]) << 8 | p[3];
}

// The memory a decode holds at its height, read from the file's headers: a
// picture's pixels; a sound's 16-bit stereo output (decoded straight into it). A
// file of unknown shape counts as a middling one.
std::size_t CostOf(Kind kind, const unsigned char* d, std::size_t n) {
  constexpr std::size_t kUnknown = std::size_t(4) << 20;
  if (!d) return kUnknown;
  if (kind == Kind::Image) {
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return kUnknown;
    return std::size_t(std::min<std::uint64_t>(Be32(d + 16) * Be32(d + 20), 1u << 28) * 4);
  }
  std::uint64_t frames = 0, rate = 0, channels = 0;
  if (n >= 12 && std::memcmp(d, "RIFF", 4) == 0) {
    frames = n;
    rate = 11025;
    channels = 1;
  } else if (n >= 64 && std::memcmp(d, "OggS", 4) == 0) {
    // The identification header gives channels and rate; the granule position of
    // the last page gives the length in frames.
    for (std::size_t i = 0; i + 16 < std::min<std::size_t>(n, 256); ++i)
      if (d[i] == 1 && std::memcmp(d + i + 1, "vorbis", 6) == 0) {
        channels = d[i + 11];
        rate = Le(d + i + 12, 4);
        break;
      }
    for (std::size_t i = n - 14; i > 0; --i)
      if (std::memcmp(d + i, "OggS", 4) == 0) {
        frames = Le(d + i + 6, 8);
        break;
      }
  }
  if (rate == 0 || channels == 0 || channels > 2 || frames > (std::uint64_t(1) << 32))
    return kUnknown;
  const std::uint64_t out = frames * audio_decode::kOutputRate / rate;
  // A long Ogg tune plays from its file: it keeps the bytes only.
  if (d[0] == 'O' && out >= audio_decode::kMinStreamFrames) return n;
  return std::size_t(out * 4);
}

// Decodes a job whole, outside the lock: only the one who set it Running touches
// it. The caller sets its state.
bool Decode(Job& job) {
  bool ok = false;
  if (job.data && job.size > 0) {
    if (job.kind == Kind::Image) {
      ok = prefetch_internal::DecodePngData(job.data, job.size, &job.image);
      if (ok) {
        job.bytes = std::size_t(job.image.width) * job.image.height * 4;
        // The image keeps a plain file's bytes, to decode its pixels again.
        job.bytes += job.file.size();
        job.image.file = std::move(job.file);
      }
    } else if ((job.streamFrames = audio_decode::StreamFrames(job.data, job.size)) > 0) {
      // The sound keeps a plain file's bytes to play from.
      job.bytes = job.file.size();
      return true;
    } else {
      ok = audio_decode::DecodeSound(job.data, job.size, &job.pcm);
      job.bytes = job.pcm.size() * sizeof(std::int16_t);
    }
  }
  std::vector<unsigned char>().swap(job.file);
  job.data = nullptr;
  return ok;
}

unsigned CoresToUse() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

class Prefetcher {
 public:
  ~Prefetcher() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    cv_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  void Add(Kind kind, const std::vector<String>& urls) {
    std::vector<std::unique_ptr<Job>> fresh;
    for (const String& url : urls) {
      auto job = std::make_unique<Job>();
      job->kind = kind;
      job->key = KeyOf(url);
      String name;
      if (IsIncbinPath(url, &name)) {
        job->data = IncbinPtr(name);
        job->size = job->data ? std::size_t(IncbinLen(name)) : 0;
      } else if (TStream in = ReadFile(job->key)) {
        const long long n = StreamSize(in);
        if (n > kMaxFileBytes) {
          job->skipped = true;
          job->state = State::Failed;  // no worker touches it
        } else if (n > 0) {
          job->file.resize(std::size_t(n));
          if (ReadBytes(in, job->file.data(), job->file.size()) == job->file.size()) {
            job->data = job->file.data();
            job->size = job->file.size();
          }
        }
        CloseStream(in);
      }
      job->cost = CostOf(kind, job->data, job->size);
      fresh.push_back(std::move(job));
    }
    {
      std::lock_guard<std::mutex> lock(mu_);
      for (auto& job : fresh) jobs_.push_back(std::move(job));
      if (workers_.empty()) {
        // Decoding buffers are large and short-lived, and many threads free them:
        // serve them from the system directly, so that freeing gives the memory
        // back instead of leaving it in the workers' heaps.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        // The loader's own thread is busy with its share of the work.
        cores_ = CoresToUse();
        const unsigned n = std::clamp(cores_ - 1, 1u, 15u);
        for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { Work(); });
      }
    }
    cv_.notify_all();
  }

  // 1 taken, -1 failed, 0 not prefetched (or too big to be).
  int Take(Kind kind, const String& url, prefetch_internal::DecodedImage* image,
           prefetch_internal::DecodedSound* sound) {
    const String key = KeyOf(url);
    std::unique_lock<std::mutex> lock(mu_);
    Job* job = nullptr;
    for (std::size_t i = firstOpen_; i < jobs_.size() && !job; ++i) {
      Job& j = *jobs_[i];
      if (j.state != State::Taken && j.kind == kind && j.key == key) job = &j;
    }
    if (!job) return 0;
    if (job->skipped) {
      Release(*job);
      return 0;
    }
    // No worker got to it yet, or to some of its parts: decode them here rather
    // than wait.
    while (Startable(*job)) RunPiece(lock, *job);
    cv_.wait(lock, [job] { return job->state == State::Done || job->state == State::Failed; });
    const int result = job->state == State::Done ? 1 : -1;
    if (result == 1) {
      if (image) *image = std::move(job->image);
      if (sound) {
        sound->pcm = std::move(job->pcm);
        sound->streamFrames = job->streamFrames;
        sound->file = std::move(job->file);
      }
    }
    Release(*job);
    return result;
  }

  void Drop() {
    std::unique_lock<std::mutex> lock(mu_);
    for (auto& j : jobs_)
      if (j->state == State::Queued) Release(*j);
    cv_.wait(lock, [this] { return running_ == 0; });
    for (auto& j : jobs_)
      if (j->state != State::Taken) Release(*j);
    // The decoding is over. Large blocks come from the heap again, as the system's
    // allocator does once it has seen them come and go: the GL asks for some every
    // frame, and fresh pages from the system for each cost more than the drawing.
    if (!workers_.empty()) {
      mallopt(M_MMAP_THRESHOLD, kLargeBlocksFromHeap);
      mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlocksFromHeap);  // nor given back at once
    }
  }

 private:
  static bool Startable(const Job& j) {
    return j.state == State::Queued ||
           (j.state == State::Running && j.partsStarted < j.parts.count);
  }

  // The next piece of work a worker may start: a part of a sound already under
  // way (its memory is counted), else a job in list order, but while the one in
  // turn is too big for what is left of the budget, a smaller later one goes first.
  Job* NextJob() {
    while (!split_.empty() && !Startable(*split_.front())) split_.pop_front();
    if (!split_.empty()) return split_.front();
    const std::size_t used = ready_ + inFlight_;
    for (std::size_t i = next_; i < jobs_.size(); ++i) {
      Job& j = *jobs_[i];
      if (j.state != State::Queued) {
        if (i == next_) ++next_;
        continue;
      }
      if (running_ == 0 || used + j.cost <= kBudget) return &j;
      // Looking ahead only so far keeps the results near the loads that take them.
      if (i - next_ > 64) break;
    }
    return nullptr;
  }

  void Work() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      Job* job = nullptr;
      cv_.wait(lock, [&] { return stop_ || (job = NextJob()) != nullptr; });
      if (stop_) return;
      RunPiece(lock, *job);
    }
  }

  // One piece of a startable job: its start (the whole decode, or the plan of its
  // parts and the first part), or its next part. Called with the lock held; it is
  // let go while decoding.
  void RunPiece(std::unique_lock<std::mutex>& lock, Job& job) {
    ++running_;
    if (job.state == State::Queued) {
      job.state = State::Running;
      job.partsStarted = 1;
      inFlight_ += job.cost;
      lock.unlock();
      audio_decode::Parts parts;
      // Only a sound long enough for two parts, by its headers, is worth planning;
      // a tune that plays from its file is not decoded.
      if (job.kind == Kind::Sound && job.data && job.cost >= 2 * audio_decode::kMinPartFrames * 4 &&
          audio_decode::StreamFrames(job.data, job.size) == 0) {
        parts = audio_decode::PlanParts(job.data, job.size, int(cores_));
        if (parts.count > 1) job.pcm.resize(std::size_t(parts.frames) * 2);
      }
      if (parts.count > 1) {
        lock.lock();
        job.parts = parts;
        split_.push_back(&job);
        cv_.notify_all();  // the other parts are there to take
        lock.unlock();
        const bool ok = audio_decode::DecodePart(job.data, job.size, parts, 0, job.pcm.data());
        lock.lock();
        PartDone(lock, job, ok);
      } else {
        const bool ok = Decode(job);
        lock.lock();
        Finish(job, ok);
      }
    } else {
      const int k = job.partsStarted++;
      lock.unlock();
      const bool ok = audio_decode::DecodePart(job.data, job.size, job.parts, k, job.pcm.data());
      lock.lock();
      PartDone(lock, job, ok);
    }
    --running_;
    cv_.notify_all();
  }

  // Called with the lock held. When the last part is in, the sound is done; should
  // any part have come out other than planned, it is decoded again whole.
  void PartDone(std::unique_lock<std::mutex>& lock, Job& job, bool ok) {
    if (!ok) job.partFailed = true;
    if (++job.partsDone < job.parts.count) return;
    bool whole = !job.partFailed;
    if (whole) {
      job.bytes = job.pcm.size() * sizeof(std::int16_t);
      std::vector<unsigned char>().swap(job.file);
      job.data = nullptr;
    } else {
      lock.unlock();
      whole = Decode(job);
      lock.lock();
    }
    Finish(job, whole);
  }

  // Called with the lock held.
  void Finish(Job& job, bool ok) {
    job.state = ok ? State::Done : State::Failed;
    inFlight_ -= job.cost;
    ready_ += job.bytes;
  }

  // Called with the lock held.
  void Release(Job& job) {
    ready_ -= std::min(ready_, job.bytes);
    job.bytes = 0;
    job.image = {};
    std::vector<std::int16_t>().swap(job.pcm);
    std::vector<unsigned char>().swap(job.file);
    job.data = nullptr;
    job.state = State::Taken;
    while (firstOpen_ < jobs_.size() && jobs_[firstOpen_]->state == State::Taken) ++firstOpen_;
    cv_.notify_all();
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::unique_ptr<Job>> jobs_;
  std::size_t next_ = 0;       // every job before it has been started or taken
  std::size_t firstOpen_ = 0;  // every job before it is taken
  std::size_t ready_ = 0;      // bytes of results waiting to be taken
  std::size_t inFlight_ = 0;   // cost of the decodes under way
  std::deque<Job*> split_;     // sounds whose parts are being handed out
  unsigned cores_ = 1;
  int running_ = 0;            // pieces under way
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

Prefetcher& P() {
  static Prefetcher p;
  return p;
}

}  // namespace

void PrefetchImages(const std::vector<String>& urls) { P().Add(Kind::Image, urls); }
void PrefetchSounds(const std::vector<String>& urls) { P().Add(Kind::Sound, urls); }
void DropPrefetched() { P().Drop(); }

namespace prefetch_internal {

void ReleaseFileBytes(const unsigned char* data, std::size_t size) {
  if (!data || size == 0) return;
  const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (std::uintptr_t(data) + size) & ~(page - 1);
  if (end <= begin) return;
  // Only whole pages of a read-only segment of the program or a library it loaded.
  struct Range {
    std::uintptr_t begin, end;
    bool readOnly = false;
  } range{begin, end};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* arg) {
        auto* r = static_cast<Range*>(arg);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& ph = info->dlpi_phdr[i];
          if (ph.p_type != PT_LOAD || (ph.p_flags & PF_W)) continue;
          const std::uintptr_t b = info->dlpi_addr + ph.p_vaddr;
          if (r->begin >= b && r->end <= b + ph.p_memsz) {
            r->readOnly = true;
            return 1;
          }
        }
        return 0;
      },
      &range);
  if (range.readOnly) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

int TakeImage(const String& url, DecodedImage* out) {
  return P().Take(Kind::Image, url, out, nullptr);
}

int TakeSound(const String& url, DecodedSound* out) {
  return P().Take(Kind::Sound, url, nullptr, out);
}

}  // namespace prefetch_internal

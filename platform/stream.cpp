#include "platform/stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

class Stream {
 public:
  virtual ~Stream() = default;
  // The next byte, or -1 at the end (or on a stream that cannot be read).
  virtual int Get() = 0;
  virtual std::size_t Read(void* dst, std::size_t n) = 0;
  virtual bool Write(const void* src, std::size_t n) = 0;
  virtual bool AtEnd() = 0;
  virtual long long Size() = 0;
  // False when a write or the close itself failed; also false on a second close.
  virtual bool Close() = 0;

  bool damaged = false;
};

namespace {

long long g_failAfter = -1;

// A file opened for reading or writing through stdio (for its buffering: the line
// reader takes one byte at a time).
class FileStream final : public Stream {
 public:
  FileStream(std::FILE* f, bool writing) : f_(f), writing_(writing) {}
  // An atomic writer: bytes go to `temp`, which replaces `target` on a good close.
  FileStream(std::FILE* f, String temp, String target)
      : f_(f), writing_(true), atomic_(true), temp_(std::move(temp)), target_(std::move(target)) {}

  ~FileStream() override {
    if (!f_) return;
    std::fclose(f_);
    // Never closed properly: a half-written temporary must not replace anything.
    if (atomic_) ::unlink(temp_.c_str());
  }

  int Get() override {
    if (!f_ || writing_) return -1;
    int c = std::getc(f_);
    return c == EOF ? -1 : c;
  }

  std::size_t Read(void* dst, std::size_t n) override {
    if (!f_ || writing_ || n == 0) return 0;
    return std::fread(dst, 1, n, f_);
  }

  bool Write(const void* src, std::size_t n) override {
    if (!f_ || !writing_ || failed_) return false;
    if (n == 0) return true;
    if (g_failAfter >= 0) {
      if (static_cast<unsigned long long>(g_failAfter) < n) {
        g_failAfter = 0;
        failed_ = true;
        return false;
      }
      g_failAfter -= static_cast<long long>(n);
    }
    if (std::fwrite(src, 1, n, f_) != n) {
      failed_ = true;
      return false;
    }
    return true;
  }

  bool AtEnd() override {
    if (!f_ || writing_) return true;
    int c = std::getc(f_);
    if (c == EOF) return true;
    std::ungetc(c, f_);
    return false;
  }

  long long Size() override {
    if (!f_) return -1;
    if (writing_) return static_cast<long long>(::ftello(f_));
    struct stat st;
    if (::fstat(fileno(f_), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
  }

  bool Close() override {
    if (!f_) return false;
    bool ok = !failed_;
    if (writing_) {
      if (std::fflush(f_) != 0 || std::ferror(f_)) ok = false;
      // The bytes must be on the disk before the rename makes them the file.
      if (atomic_ && ::fsync(fileno(f_)) != 0) ok = false;
    }
    if (std::fclose(f_) != 0) ok = false;
    f_ = nullptr;
    if (atomic_) {
      if (ok && std::rename(temp_.c_str(), target_.c_str()) != 0) ok = false;
      if (ok) {
        SyncFolderOf(target_);
      } else {
        ::unlink(temp_.c_str());
      }
    }
    return ok;
  }

 private:
  static void SyncFolderOf(const String& path) {
    std::size_t slash = path.rfind('/');
    String folder = slash == String::npos ? String(".") : path.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename has happened either way
    ::close(fd);
  }

  std::FILE* f_;
  bool writing_;
  bool atomic_ = false;
  bool failed_ = false;
  String temp_, target_;
};

// A registered embedded block, read-only.
class MemoryStream final : public Stream {
 public:
  MemoryStream(const unsigned char* data, std::size_t len) : data_(data), len_(len) {}

  int Get() override {
    if (!open_ || pos_ >= len_) return -1;
    return data_[pos_++];
  }
  std::size_t Read(void* dst, std::size_t n) override {
    if (!open_) return 0;
    std::size_t k = std::min(n, len_ - pos_);
    if (k) std::memcpy(dst, data_ + pos_, k);
    pos_ += k;
    return k;
  }
  bool Write(const void*, std::size_t) override { return false; }
  bool AtEnd() override { return !open_ || pos_ >= len_; }
  long long Size() override { return open_ ? static_cast<long long>(len_) : -1; }
  bool Close() override {
    bool was = open_;
    open_ = false;
    return was;
  }

 private:
  const unsigned char* data_;
  std::size_t len_;
  std::size_t pos_ = 0;
  bool open_ = true;
};

struct Block {
  const unsigned char* data;
  std::size_t len;
};

std::unordered_map<String, Block>& Registry() {
  static std::unordered_map<String, Block> registry;
  return registry;
}

const Block* FindBlock(const String& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

constexpr std::string_view kScheme = "incbin::";

// Where the atomic writer writes: the file a path finally names, with symbolic
// links followed (a relative link from the folder it lies in), so that a link
// stays a link. False for a loop of links.
bool FinalTarget(const String& path, String* out) {
  String p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *out = p;
      return true;
    }
    std::vector<char> buf(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(p.c_str(), buf.data(), buf.size());
    if (n < 0 || std::size_t(n) >= buf.size()) return false;
    String link(buf.data(), std::size_t(n));
    if (link.empty()) return false;
    if (link.front() != '/') {
      const std::size_t slash = p.rfind('/');
      if (slash != String::npos) link = p.substr(0, slash + 1) + link;
    }
    p = link;
  }
  return false;
}

// The temporary file of one write: the target's name, ".tmp", the writing
// process and a counter, so that the game can tell its own left-overs.
String TemporaryName(const String& target, long pid, unsigned n) {
  return target + ".tmp" + std::to_string(pid) + "-" + std::to_string(n);
}

// The process whose temporary file `name` is for `base`, or -1 when the name is
// not one of ours for that file.
long TemporaryOwner(const String& name, const String& base) {
  const String prefix = base + ".tmp";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const String rest = name.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == String::npos || dash + 1 == rest.size() || dash > 9) return -1;
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return -1;
  return std::stol(rest.substr(0, dash));
}

// A write that was killed leaves its temporary file behind; before the file is
// written again, such left-overs of processes that no longer run go. Nothing but
// our own temporary files of this one target is ever touched.
void RemoveStaleTemporaries(const String& target) {
  const std::size_t slash = target.rfind('/');
  const String folder = slash == String::npos ? String(".") : target.substr(0, slash + 1);
  const String base = slash == String::npos ? target : target.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<String> stale;
  while (const dirent* e = ::readdir(dir)) {
    const long owner = TemporaryOwner(e->d_name, base);
    if (owner <= 0 || owner == long(::getpid())) continue;
    if (::kill(pid_t(owner), 0) == 0 || errno != ESRCH) continue;  // still running
    stale.push_back(e->d_name);
  }
  ::closedir(dir);
  for (const String& name : stale) {
    const String file = (slash == String::npos ? String() : folder) + name;
    struct stat st;
    if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(file.c_str());
  }
}

std::FILE* OpenForWriting(const String& path, int extraFlags, mode_t mode) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extraFlags, mode);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

}  // namespace

Int IncbinAdd(const String& name, const void* data, std::size_t len) {
  if (!data && len > 0) return 0;
  if (len > static_cast<std::size_t>(std::numeric_limits<Int>::max())) return 0;
  bool added =
      Registry().emplace(name, Block{static_cast<const unsigned char*>(data), len}).second;
  return added ? 1 : 0;
}

Int IncbinLen(const String& name) {
  const Block* b = FindBlock(name);
  return b ? static_cast<Int>(b->len) : 0;
}

const unsigned char* IncbinPtr(const String& name) {
  const Block* b = FindBlock(name);
  return b ? b->data : nullptr;
}

bool IsIncbinPath(const String& path, String* name) {
  if (path.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = path[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  if (name) *name = path.substr(kScheme.size());
  return true;
}

String NormalisePath(const String& path) {
  if (IsIncbinPath(path)) return path;
  String out = path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

TStream ReadFile(const String& path) {
  String name;
  if (IsIncbinPath(path, &name)) {
    const Block* b = FindBlock(name);
    if (!b) return nullptr;
    return std::make_shared<MemoryStream>(b->data, b->len);
  }
  String p = NormalisePath(path);
  // Non-blocking so that a FIFO cannot hang the open; it is refused below anyway.
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  return std::make_shared<FileStream>(f, false);
}

TStream WriteFile(const String& path) {
  if (IsIncbinPath(path)) return nullptr;
  std::FILE* f = OpenForWriting(NormalisePath(path), O_TRUNC, 0666);
  if (!f) return nullptr;
  return std::make_shared<FileStream>(f, true);
}

TStream WriteFileAtomic(const String& path) {
  if (IsIncbinPath(path)) return nullptr;
  String target;
  if (!FinalTarget(NormalisePath(path), &target)) return nullptr;
  if (target.empty() || target.back() == '/') return nullptr;
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  // Only a regular file is ever replaced: a device or a folder behind the name
  // is refused like a failed write.
  if (exists && !S_ISREG(st.st_mode)) return nullptr;
  RemoveStaleTemporaries(target);

  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    String temp = TemporaryName(target, ::getpid(), ++counter);
    std::FILE* f = OpenForWriting(temp, O_EXCL, 0644);
    if (!f) {
      if (errno == EEXIST) continue;
      return nullptr;
    }
    // The replacement keeps the permissions of the file it replaces.
    if (exists) ::fchmod(fileno(f), st.st_mode & 07777);
    return std::make_shared<FileStream>(f, temp, target);
  }
  return nullptr;
}

bool CloseStream(TStream& s) {
  if (!s) return false;
  bool ok = s->Close();
  s.reset();
  return ok;
}

String ReadLine(const TStream& s, std::size_t maxLen) {
  String line;
  if (!s) return line;
  bool cut = false;
  for (;;) {
    int c = s->Get();
    if (c < 0 || c == '\n' || c == 0) break;
    if (c == '\r') continue;
    if (line.size() < maxLen) {
      line.push_back(static_cast<char>(c));
    } else {
      cut = true;  // keep reading to the end of the line, keeping nothing
    }
  }
  if (cut) s->damaged = true;
  return line;
}

bool WriteString(const TStream& s, const String& text) {
  return s && s->Write(text.data(), text.size());
}

bool WriteLine(const TStream& s, const String& text) {
  if (!s) return false;
  String line = text;
  line += "\r\n";
  return s->Write(line.data(), line.size());
}

Int ReadInt(const TStream& s) {
  unsigned char b[4];
  if (!s || s->Read(b, 4) != 4) return 0;
  std::uint32_t v = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                    (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
  return static_cast<Int>(v);
}

bool WriteInt(const TStream& s, Int v) {
  std::uint32_t u = static_cast<std::uint32_t>(v);
  unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  return s && s->Write(b, 4);
}

Int ReadByte(const TStream& s) {
  if (!s) return 0;
  int c = s->Get();
  return c < 0 ? 0 : c;
}

bool WriteByte(const TStream& s, Int v) {
  unsigned char b = ToByte(v);
  return s && s->Write(&b, 1);
}

std::size_t ReadBytes(const TStream& s, void* dst, std::size_t n) {
  return s ? s->Read(dst, n) : 0;
}

bool WriteBytes(const TStream& s, const void* src, std::size_t n) {
  return s && s->Write(src, n);
}

bool Eof(const TStream& s) { return !s || s->AtEnd(); }

long long StreamSize(const TStream& s) { return s ? s->Size() : -1; }

bool StreamDamaged(const TStream& s) { return s && s->damaged; }

// The file functions below take plain paths; an "incbin::" path never names a disk file.
long long FileSize(const String& path) {
  if (IsIncbinPath(path)) return -1;
  struct stat st;
  if (::stat(NormalisePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

Int FileType(const String& path) {
  if (IsIncbinPath(path)) return 0;
  struct stat st;
  if (::stat(NormalisePath(path).c_str(), &st) != 0) return 0;
  if (S_ISREG(st.st_mode)) return 1;
  if (S_ISDIR(st.st_mode)) return 2;
  return 0;
}

bool DeleteFile(const String& path) {
  if (IsIncbinPath(path)) return false;
  return ::unlink(NormalisePath(path).c_str()) == 0;
}

void SetWriteFailureAfter(long long bytes) { g_failAfter = bytes < 0 ? -1 : bytes; }

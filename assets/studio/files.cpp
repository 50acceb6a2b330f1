/*
 * Turns catalogue names into relative paths and repeatable hashes, and moves whole files to and
 * from memory. A write first reads the target back and leaves it untouched when the bytes match,
 * so its timestamp stays put. Otherwise the new bytes reach the target through a temporary
 * neighbour and a rename.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "assets/studio/internal.h"

namespace studio {

std::string RelativePath(const std::string& name) {
  std::string p = name;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::uint32_t NameHash(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

bool ReadWholeFile(const std::string& path, Bytes* out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  f.seekg(0, std::ios::end);
  std::streamoff n = f.tellg();
  if (n < 0) return false;
  f.seekg(0);
  out->resize(std::size_t(n));
  f.read(reinterpret_cast<char*>(out->data()), n);
  return bool(f);
}

bool WriteIfChanged(const std::string& path, const Bytes& bytes, bool* changed) {
  namespace fs = std::filesystem;
  if (changed) *changed = false;
  Bytes old;
  if (ReadWholeFile(path, &old) && old == bytes) return true;
  std::error_code ec;
  fs::path target(path);
  // The result in ec is not looked at here: without the folder, the stream below cannot open and
  // that test reports it.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Written beside the target and renamed, so a stopped run leaves no half file.
  std::string tmp = path + ".part";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing before the test flushes the buffer, so a full disk shows up here.
    f.close();
    if (!f) {
      std::fprintf(stderr, "cannot write %s\n", tmp.c_str());
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), ec.message().c_str());
    fs::remove(tmp, ec);
    return false;
  }
  if (changed) *changed = true;
  return true;
}

}  // namespace studio

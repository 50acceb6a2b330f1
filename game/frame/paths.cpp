#include "game/frame/paths.h"

#include <cstdlib>

#include "game/frame/state.h"

String HomeFolderFromEnvironment() {
  const char* home = std::getenv("HOME");
  return home ? String(home) : String();
}

String PlayerFilePath(const String& fileName) {
  const String& home = HomeFolder;
  // Without a usable home the files would land at the root of the file system or
  // relative to wherever the game was started.
  if (home.empty() || home.front() != '/') return String();
  if (home.find('\\') != String::npos) return String();
  String path = home;
  if (path.back() != '/') path += '/';
  path += "Documents/";
  path += fileName;
  return path;
}

TStream ReadPlayerFile(const String& fileName) {
  const String path = PlayerFilePath(fileName);
  if (path.empty()) return nullptr;
  return ReadFile(path);
}

TStream WritePlayerFile(const String& fileName) {
  const String path = PlayerFilePath(fileName);
  if (path.empty()) return nullptr;
  return WriteFile(path);
}

TStream WritePlayerFileAtomic(const String& fileName) {
  const String path = PlayerFilePath(fileName);
  if (path.empty()) return nullptr;
  return WriteFileAtomic(path);
}

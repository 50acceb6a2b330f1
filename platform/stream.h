// Files, streams and the embedded-file registry.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/types.h"

class Stream;
using TStream = std::shared_ptr<Stream>;

// Registers a named byte block (not copied: the bytes must outlive the program).
// A second registration of a name is refused and answers 0; names compare exactly.
Int IncbinAdd(const String& name, const void* data, std::size_t len);
// Length of a registered block, 0 for an unknown name.
Int IncbinLen(const String& name);
// The bytes of a registered block, or nullptr.
const unsigned char* IncbinPtr(const String& name);

// A plain path with every backslash turned into a slash. "incbin::" paths are
// left as they are (the name after the scheme is matched exactly).
String NormalisePath(const String& path);
// True when the path starts with "incbin::" in any case; *name gets what follows.
bool IsIncbinPath(const String& path, String* name = nullptr);

// Opens an existing regular file, or "incbin::" + a registered name, for reading.
// Null when missing, not a regular file or unreadable.
TStream ReadFile(const String& path);
// Creates or truncates a file for writing; Null when it cannot. Creates no folder.
TStream WriteFile(const String& path);
// Like WriteFile, but writes a temporary file (the target's name + ".tmp" + the
// process id + "-" + a count) in the target's folder; CloseStream renames it over
// the target only when every write and the close succeeded, and otherwise
// removes it and leaves the target untouched. A symbolic link is written through:
// the file it finally names is replaced and the link stays. Null when that is not
// a regular file (a device, a folder). A new file gets mode 0644 less the umask,
// a replaced one keeps its mode. Temporary files of the same target left by
// processes that no longer run are removed first.
TStream WriteFileAtomic(const String& path);

// Closes the stream; false when any write or the close failed (or s is Null).
bool CloseStream(TStream& s);

// Bytes up to LF; every CR is dropped; a zero byte also ends the line; at the
// end of the stream the line is empty. Lines longer than maxLen are cut there
// (the rest of the line is skipped) and the stream is marked damaged.
String ReadLine(const TStream& s, std::size_t maxLen = 65536);
// Each character's low 8 bits, then CR LF.
bool WriteLine(const TStream& s, const String& text);
// Each character's low 8 bits, no terminator.
bool WriteString(const TStream& s, const String& text);
Int ReadInt(const TStream& s);  // 4 bytes little-endian; 0 past the end
bool WriteInt(const TStream& s, Int v);
Int ReadByte(const TStream& s);  // 0..255; 0 past the end
bool WriteByte(const TStream& s, Int v);
// Reads up to n bytes into dst; answers how many were read.
std::size_t ReadBytes(const TStream& s, void* dst, std::size_t n);
bool WriteBytes(const TStream& s, const void* src, std::size_t n);

bool Eof(const TStream& s);
// Size of the stream in bytes (-1 for Null).
long long StreamSize(const TStream& s);
// True once a ReadLine was cut at its limit.
bool StreamDamaged(const TStream& s);

// Size of a regular file in bytes, -1 when there is none.
long long FileSize(const String& path);
// 0 none, 1 regular file, 2 folder.
Int FileType(const String& path);
bool DeleteFile(const String& path);

// Tests only: after this many more bytes, every write to a file stream fails (as on
// a full disk); -1 turns it off again.
void SetWriteFailureAfter(long long bytes);

// The single save slot: writing, reading and the result of a load.
#pragma once

#include "platform/platform.h"

// Marks a file as our save file: line 2 holds it, the line before the checksum twice it.
inline constexpr Int kSaveFileIdentifier = 273610;

// Limits of what the reader takes from a file before it counts as damaged.
inline constexpr long long kMaxSaveFileBytes = 16LL * 1024 * 1024;
inline constexpr std::size_t kMaxSaveLineBytes = 64 * 1024;
inline constexpr Int kMaxSavedListCount = 100000;

// Writes the whole game to the save file. The old file is replaced only once every
// byte is written; QuitMsg tells how it went and "saved" sounds on success.
Int ContinueSave();
// Reads the save file into the game when its checks pass, and sets ResultOfLoad
// (0 passed, 1 identifier, 2 version, 3 checksum, 4 no file), CanWeLoad and, on a
// failure, QuitMsg. A rejected file leaves the game as it was.
Int ContinueLoad();
// Line readers of the save file (stream `fileintxt`): each reads one line into
// ReadAString; the Int and Byte readers add the value to Checksum while
// CountChecksum is 1 (the Byte reader the whole value, then it keeps the low 8 bits).
Int GetStringAndConvertToInt();
Byte GetStringAndConvertToByte();
Float GetStringAndConvertToFloat();
// Shows the result of the last load in a bubble; after a failure the game starts
// afresh in the ship, without the introduction.
Int CheckResultOfLoad();

// Whether the save file exists: opens it into `filein` and closes it again; sets
// CanWeLoad and answers it.
Byte ProbeSaveFile();

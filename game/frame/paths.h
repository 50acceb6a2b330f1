// Where the three player files live: the Documents folder of the home folder.
#pragma once

#include "platform/platform.h"

inline constexpr const char* kSaveGameFile = "QuorvaneSave.sav";
inline constexpr const char* kSettingsFile = "QuorvaneSettings.dat";
inline constexpr const char* kSpeechLogFile = "QuorvaneSpeech.log";

// The value of HOME, empty when it is not set.
String HomeFolderFromEnvironment();

// HomeFolder joined with "Documents" and the file name, or "" when the player
// files are unavailable: a home folder that is empty, relative, or holds a
// backslash (which the file layer would turn into a slash, so the path would
// point somewhere else).
String PlayerFilePath(const String& fileName);

// Opening a player file: Null when the files are unavailable or the file cannot be
// opened, so an unavailable file reads as missing and a write writes nothing.
TStream ReadPlayerFile(const String& fileName);
TStream WritePlayerFile(const String& fileName);
// The same through the atomic writer: the old file stays until the new one is whole.
TStream WritePlayerFileAtomic(const String& fileName);

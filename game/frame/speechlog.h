// The speech log: every line said in a bubble this game, newest first; its modal
// viewer and the plain-text file it is written to when a game ends.
#pragma once

#include "platform/platform.h"

// Puts a line at the head of the log; an empty line or one over 200 characters is
// kept as a single blank.
Int Add2SpeechLog(const String& txt, Int id);
// The viewer: the newest lines at the bottom, up/down scroll when there are more
// than 17, Enter, the speech-log key or Escape return to the game.
Int ShowSpeechLog();
// Writes the log to the speech log file in the Documents folder, newest line
// first, each ending CR LF. The old file is replaced only by a complete new one.
Int SaveSpeechLog();

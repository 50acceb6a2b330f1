// Conversations stored in the data table, queued as speech bubbles all at once: each
// record's delay is the frame it shows on, so whoever waits for the end of a talk
// waits for the bubble list to empty (or to the count it needs).
#pragma once

#include "game/frame/datatable.h"
#include "game/frame/state.h"
#include "platform/platform.h"

// Restores the read position to the block and queues its records in stored order,
// each with its own delay and speaker (taken as a byte), up to the terminator,
// which is not queued. LevelDoneConversation3Data ends on its txt2. Blocks of
// another kind queue nothing.
Int QueueConversation(DataBlock block);

// Queues one record of the introduction; its delay and speaker are taken as bytes.
Int QueueIntroRecord(const IntroRecord& record);

// The first bubble whose txt1 or txt2 is `text` and whose remaining delay is
// `delay`, or nullptr. A scene acts on it once and usually lowers its delay, so that
// the cue fires on one pass only.
SpeechBubbles* FindBubbleCue(const String& text, Int delay);

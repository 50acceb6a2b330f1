/*
 * Turns stored conversation records into delayed speech bubbles and finds a queued bubble again by
 * its text and remaining delay. QueueConversation moves the shared read position to a block and
 * reads on until a "#" text, so each block it is given needs that terminator.
 */
#include "game/scenes/conversations.h"

#include "game/frame/bubbles.h"

namespace {

bool IsEnd(const char* text) { return String(text) == "#"; }

}  // namespace

Int QueueConversation(DataBlock block) {
  RestoreData(block);
  if (BlockInfo(block).kind == BlockKind::Conversation3) {
    for (;;) {
      const ConversationRecord3 r = ReadConversationRecord3();
      if (IsEnd(r.txt1)) break;
      AddDelayedDialogBubble3Lines(r.x, r.y, r.lines, r.txt1, r.txt2, r.txt3, r.delay,
                                   ToByte(r.who));
    }
    return 0;
  }
  // The robot dog's report after the landing marks its end in the second text.
  const bool endOnTxt2 = block == DataBlock::LevelDoneConversation3Data;
  for (;;) {
    const ConversationRecord r = ReadConversationRecord();
    if (IsEnd(endOnTxt2 ? r.txt2 : r.txt1)) break;
    AddDelayedDialogBubble(r.x, r.y, r.lines, r.txt1, r.txt2, r.delay, ToByte(r.who));
  }
  return 0;
}

Int QueueIntroRecord(const IntroRecord& record) {
  AddDelayedDialogBubble(record.x, record.y, record.lines, record.txt1, record.txt2,
                         Int(ToByte(record.delay)), ToByte(record.who));
  return 0;
}

// The delay must match exactly, so a caller waiting for a cue has to look on every pass. The
// bubble returned still belongs to the list.
SpeechBubbles* FindBubbleCue(const String& text, Int delay) {
  for (SpeechBubbles* bubble : SpeechBubbles_list)
    if ((bubble->txt1 == text || bubble->txt2 == text) && bubble->DelayBeforeDisplay == delay)
      return bubble;
  return nullptr;
}

/*
 * Starts the short talks by queueing a data block and returning without waiting. Most go through
 * LockedTalk, which sets both player locks first; the last two are written out because they must
 * leave one or both locks as they were.
 */
#include "game/scenes/short_conversations.h"

#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/scenes/conversations.h"

namespace {

// The usual start: the player is held until the room sees the talk has played.
Int LockedTalk(const char* name, DataBlock block) {
  // The name comes from the caller, so each talk is traced under its own name.
  TraceCall(name);
  DialogInProgress = 1;
  DisableMovement = 1;
  QueueConversation(block);
  return 0;
}

}  // namespace

Int AuvrelitesConversation0() {
  return LockedTalk("AuvrelitesConversation0", DataBlock::AuvrelitesConversation0Data);
}

Int AuvrelitesConversation1() {
  return LockedTalk("AuvrelitesConversation1", DataBlock::AuvrelitesConversation1Data);
}

Int AuvrelitesConversation2() {
  return LockedTalk("AuvrelitesConversation2", DataBlock::AuvrelitesConversation2Data);
}

Int PelkaSavedConversation() {
  return LockedTalk("PelkaSavedConversation", DataBlock::PelkaSavedConversationData);
}

Int MetraxLeaderConversation() {
  LockedTalk("MetraxLeaderConversation", DataBlock::MetraxLeaderConversationData);
  Retning = 0;  // face the leader
  return 0;
}

Int PelkaSavedFromQuassids() {
  TraceCall("PelkaSavedFromQuassids");
  QueueConversation(DataBlock::PelkaSavedFromQuassidsData);
  return 0;
}

// DisableMovement is left alone, so the caller's own setting stands.
Int LondonTobbleConversation1() {
  TraceCall("LondonTobbleConversation1");
  DialogInProgress = 1;
  QueueConversation(DataBlock::LondonTobbleConversation1Data);
  return 0;
}

#include "game/frame/datatable.h"

namespace {

// The one read position of the table. Start-up puts it at the first block.
DataBlock readBlock = DataBlock::KeyNameTable;
std::size_t readIndex = 0;

// Answered for a block number outside the table: no records at all.
constexpr DataBlockInfo kNoBlock = {"", BlockKind::Lines, nullptr, 0};

// The next record of the wanted kind at the read position, which moves on by one;
// nullptr (and the position kept) when the block is of another kind or used up.
template <class T>
const T* Next(BlockKind kind) {
  const DataBlockInfo& info = BlockInfo(readBlock);
  if (info.kind != kind || readIndex >= info.count) return nullptr;
  return static_cast<const T*>(info.records) + readIndex++;
}

}  // namespace

const DataBlockInfo& BlockInfo(DataBlock block) {
  const int n = int(block);
  if (n < 0 || n >= kDataBlockCount) return kNoBlock;
  return kDataBlocks[n];
}

void RestoreData(DataBlock block) {
  readBlock = block;
  readIndex = 0;
}

DataBlock DataReadBlock() { return readBlock; }

std::size_t DataReadIndex() { return readIndex; }

KeyNameEntry ReadKeyNameEntry() {
  if (const KeyNameEntry* entry = Next<KeyNameEntry>(BlockKind::KeyNames)) return *entry;
  return {kKeyNameEnd, "n/a"};
}

String ReadDataLine() {
  if (const char* const* line = Next<const char*>(BlockKind::Lines)) return *line;
  return String();
}

ConversationRecord ReadConversationRecord() {
  if (const ConversationRecord* r = Next<ConversationRecord>(BlockKind::Conversation)) return *r;
  return {0, 0, 0, 0, "#", "#", 0};
}

ConversationRecord3 ReadConversationRecord3() {
  if (const ConversationRecord3* r = Next<ConversationRecord3>(BlockKind::Conversation3)) return *r;
  return {0, 0, 0, 0, "#", "#", "", 0};
}

IntroRecord ReadIntroRecord() {
  if (const IntroRecord* r = Next<IntroRecord>(BlockKind::Intro)) return *r;
  return {0, 0, 0, "", "", 0, 0};
}

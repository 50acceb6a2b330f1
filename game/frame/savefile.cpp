#include "game/frame/savefile.h"

#include <array>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/mainloop.h"
#include "game/frame/paths.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

// ---- The element lines of the ten list sections ----
// One table per record type, in the order of its lines in the file (which for the
// bubbles is not the order of the record's fields); writer and reader both run
// from it.

template <class R, class... Line>
struct ListSection {
  TList<R>& list;
  std::tuple<Line...> lines;  // pointers to the record's fields
};
template <class R, class... Line>
ListSection<R, Line...> Section(TList<R>& list, Line... lines) {
  return {list, {lines...}};
}

// Calls fn with each section, in file order.
template <class Fn>
void ForEachSection(Fn&& fn) {
  fn(Section(Items_list, &items::x, &items::y, &items::whichtype, &items::timerdelay,
             &items::bounce, &items::screen, &items::DenyPickup, &items::Bouncing));
  fn(Section(ItemsCarried_list, &ItemsCarried::whichtype, &ItemsCarried::slot,
             &ItemsCarried::DenyPickup));
  fn(Section(Snow_list, &Snow::x, &Snow::y, &Snow::xspeed, &Snow::yspeed, &Snow::alpha,
             &Snow::scalex, &Snow::scaley, &Snow::size));
  fn(Section(Particles_list, &Particles::x, &Particles::y, &Particles::WhichType,
             &Particles::atx, &Particles::Screen, &Particles::Scale));
  fn(Section(Particles2_list, &Particles2::x, &Particles2::y, &Particles2::xadd,
             &Particles2::yadd, &Particles2::alpha, &Particles2::segment, &Particles2::pause,
             &Particles2::r, &Particles2::g, &Particles2::b));
  fn(Section(Enemies_list, &Enemies::x, &Enemies::y, &Enemies::whichtype, &Enemies::frame,
             &Enemies::framedelay, &Enemies::screen, &Enemies::dir, &Enemies::counter));
  fn(Section(Quassids_list, &Quassids::x, &Quassids::xtarget, &Quassids::mode,
             &Quassids::frame, &Quassids::framedelay, &Quassids::dir, &Quassids::counter,
             &Quassids::id));
  fn(Section(SpeechBubbles_list, &SpeechBubbles::x, &SpeechBubbles::y, &SpeechBubbles::Time,
             &SpeechBubbles::Lines, &SpeechBubbles::DelayBeforeDisplay, &SpeechBubbles::ID,
             &SpeechBubbles::who, &SpeechBubbles::Alpha, &SpeechBubbles::txt1,
             &SpeechBubbles::txt2, &SpeechBubbles::txt3));
  fn(Section(Messages_list, &Messages::txt, &Messages::ttype, &Messages::x));
  fn(Section(SpeechLog_list, &SpeechLog::txt, &SpeechLog::id));
}

// ---- Writing ----

class SaveText {
 public:
  void Line(const String& text) {
    text_ += text;
    text_ += "\r\n";
  }
  // Byte and Int lines of the scalar section are summed into Checksum.
  void Summed(Int value) {
    Line(IntToString(value));
    Checksum = WrapAdd(Checksum, value);
  }
  void Number(Int value) { Line(IntToString(value)); }
  void Number(Float value) { Line(FloatToString(value)); }
  // The element lines of the list sections, by the field's type.
  void Field(Int value) { Number(value); }
  void Field(Byte value) { Number(Int(value)); }
  void Field(Float value) { Number(value); }
  void Field(const String& text) { Line(text); }
  const String& Text() const { return text_; }

 private:
  String text_;
};

String BuildSaveText() {
  SaveText out;
  out.Number(1);  // format version
  out.Number(kSaveFileIdentifier);
  Checksum = 0;
  for (int k = 0; k < kSavedScalarCount; ++k) {
    const SavedScalar& v = kSavedScalars[k];
    switch (v.kind) {
      case ScalarKind::Byte: out.Summed(*static_cast<const Byte*>(v.ptr)); break;
      case ScalarKind::Int: out.Summed(*static_cast<const Int*>(v.ptr)); break;
      case ScalarKind::Float: out.Number(*static_cast<const Float*>(v.ptr)); break;
    }
  }
  for (int w = 0; w < 5; ++w) out.Line(WorldsOpen[std::size_t(w)]);
  for (String* text : {&s, &s1, &s2}) {
    // Never empty in the file: the global itself takes the blank.
    if (text->empty()) text->assign(1, ' ');
    out.Line(*text);
  }
  ForEachSection([&](const auto& section) {
    out.Number(Int(section.list.Count()));
    for (auto* record : section.list)
      std::apply([&](auto... field) { (out.Field(record->*field), ...); }, section.lines);
  });
  out.Number(WrapMul(kSaveFileIdentifier, 2));
  out.Number(Checksum);
  return out.Text();
}

// ---- Reading ----

String ReadTextLine() { return ReadLine(fileintxt, kMaxSaveLineBytes); }

// The element lines of the list sections, by the field's type.
void ReadField(Int& v) { v = GetStringAndConvertToInt(); }
void ReadField(Byte& v) { v = GetStringAndConvertToByte(); }
void ReadField(Float& v) { v = GetStringAndConvertToFloat(); }
void ReadField(String& v) { v = ReadTextLine(); }

union ScalarValue {
  Byte b;
  Int i;
  Float f;
};

template <class R>
using StagedList = std::vector<std::unique_ptr<R>>;

// Everything the file holds, read before any of it reaches the game.
struct StagedGame {
  std::vector<ScalarValue> scalars = std::vector<ScalarValue>(std::size_t(kSavedScalarCount));
  std::array<String, 5> worlds;
  String s, s1, s2;
  std::tuple<StagedList<items>, StagedList<ItemsCarried>, StagedList<Snow>, StagedList<Particles>,
             StagedList<Particles2>, StagedList<Enemies>, StagedList<Quassids>,
             StagedList<SpeechBubbles>, StagedList<Messages>, StagedList<SpeechLog>>
      lists;
  // The list loop's counter is the scratch `a`: one more than the count of the last
  // section with elements, when there was one.
  std::optional<Int> loopCounter;
  bool damaged = false;
};

// A bubble that never expires would hold up every scene that waits for the list
// to empty.
bool Keep(const SpeechBubbles& b) { return b.Time > 0 && b.DelayBeforeDisplay >= 0; }
template <class R>
bool Keep(const R&) {
  return true;
}

void ReadScalars(StagedGame& g) {
  Checksum = 0;
  CountChecksum = 1;
  for (int k = 0; k < kSavedScalarCount; ++k) {
    ScalarValue& v = g.scalars[std::size_t(k)];
    switch (kSavedScalars[k].kind) {
      case ScalarKind::Byte: v.b = GetStringAndConvertToByte(); break;
      case ScalarKind::Int: v.i = GetStringAndConvertToInt(); break;
      case ScalarKind::Float: v.f = GetStringAndConvertToFloat(); break;
    }
  }
  CountChecksum = 0;
}

void ReadLists(StagedGame& g) {
  ForEachSection([&](const auto& section) {
    using R = std::remove_pointer_t<decltype(section.list.First())>;
    StagedList<R>& staged = std::get<StagedList<R>>(g.lists);
    const Int count = GetStringAndConvertToInt();
    if (count > kMaxSavedListCount) {
      g.damaged = true;  // no save of ours holds that many: read none of them
      return;
    }
    if (count <= 0) return;
    Int made = 0;
    // Lines past the end of the file make no records.
    while (made < count && !Eof(fileintxt)) {
      auto record = std::make_unique<R>();
      // In file order: a fold over the comma operator runs left to right.
      std::apply([&](auto... field) { (ReadField((*record).*field), ...); }, section.lines);
      if (Keep(*record)) staged.push_back(std::move(record));
      ++made;
    }
    g.loopCounter = WrapAdd(made, 1);
  });
}

void CopyIntoGame(StagedGame& g) {
  for (int k = 0; k < kSavedScalarCount; ++k) {
    const SavedScalar& v = kSavedScalars[k];
    const ScalarValue& staged = g.scalars[std::size_t(k)];
    switch (v.kind) {
      case ScalarKind::Byte: *static_cast<Byte*>(v.ptr) = staged.b; break;
      case ScalarKind::Int: *static_cast<Int*>(v.ptr) = staged.i; break;
      case ScalarKind::Float: *static_cast<Float*>(v.ptr) = staged.f; break;
    }
  }
  for (int w = 0; w < 5; ++w) WorldsOpen[std::size_t(w)] = g.worlds[std::size_t(w)];
  s = g.s;
  s1 = g.s1;
  s2 = g.s2;
  ForEachSection([&](const auto& section) {
    using R = std::remove_pointer_t<decltype(section.list.First())>;
    section.list.Clear();
    for (auto& record : std::get<StagedList<R>>(g.lists)) section.list.AddLast(std::move(record));
  });
  if (g.loopCounter) a = *g.loopCounter;
}

void LoadFailed(Int result, const char* message) {
  ResultOfLoad = result;
  QuitMsg = message;
}

}  // namespace

Byte ProbeSaveFile() {
  filein = ReadPlayerFile(kSaveGameFile);
  if (filein) {
    CloseStream(filein);
    CanWeLoad = 1;
  } else {
    CanWeLoad = 0;
  }
  return CanWeLoad;
}

Int ContinueSave() {
  TraceCall("ContinueSave");
  const String text = BuildSaveText();
  fileouttxt = WritePlayerFileAtomic(kSaveGameFile);
  bool saved = fileouttxt && WriteString(fileouttxt, text);
  // The close renames the new file over the old one only when everything was written.
  if (fileouttxt) saved = CloseStream(fileouttxt) && saved;
  QuitMsg = saved ? "Last action: Game was saved." : "Last action: Game could not be saved!";
  // Hits from the same pass of the pause menu are dropped, saved or not.
  FlushKeys();
  if (saved && SoundON == 1) Sound::Play("saved");
  return 0;
}

Int GetStringAndConvertToInt() {
  ReadAString = ReadTextLine();
  const Int value = StringToInt(ReadAString);
  if (CountChecksum == 1) Checksum = WrapAdd(Checksum, value);
  return value;
}

Byte GetStringAndConvertToByte() {
  ReadAString = ReadTextLine();
  const Int value = StringToInt(ReadAString);
  // The whole value counts: "256" loads as 0 but still changes the sum.
  if (CountChecksum == 1) Checksum = WrapAdd(Checksum, value);
  return ToByte(value);
}

Float GetStringAndConvertToFloat() {
  ReadAString = ReadTextLine();
  return StringToFloat(ReadAString);
}

Int ContinueLoad() {
  TraceCall("ContinueLoad");
  fileintxt = ReadPlayerFile(kSaveGameFile);
  if (!fileintxt) {
    CanWeLoad = 0;
    LoadFailed(4, "Game can't be loaded!");
    return 0;
  }
  CanWeLoad = 1;
  CountChecksum = 0;
  if (StreamSize(fileintxt) > kMaxSaveFileBytes) {
    // Far larger than any save: not read at all.
    CloseStream(fileintxt);
    LoadFailed(1, "Error loading game!");
    return 0;
  }

  StagedGame g;
  const Byte version = GetStringAndConvertToByte();
  GetStringAndConvertToInt();  // the identifier; only its doubled copy is checked
  ReadScalars(g);
  for (String& world : g.worlds) world = IntToString(GetStringAndConvertToByte());
  g.s = ReadTextLine();
  g.s1 = ReadTextLine();
  g.s2 = ReadTextLine();
  ReadLists(g);
  const Int doubledId = GetStringAndConvertToInt();
  const Int storedChecksum = GetStringAndConvertToInt();
  if (StreamDamaged(fileintxt)) g.damaged = true;  // a line over the limit
  CloseStream(fileintxt);

  // Each failing check overrides the ones before it.
  ResultOfLoad = 0;
  if (g.damaged || WrapDiv(doubledId, 2) != kSaveFileIdentifier)
    LoadFailed(1, "Error loading game!");
  if (version != 1) LoadFailed(2, "Saveformat version too old!");
  if (Checksum != storedChecksum) LoadFailed(3, "Wrong savegame checksum!");
  if (ResultOfLoad == 0) CopyIntoGame(g);
  return 0;
}

Int CheckResultOfLoad() {
  TraceCall("CheckResultOfLoad");
  static const char* const kResultText[] = {
      "Continuing from saved game!", "Savegame ID incorrect!", "Saveformat version too old!",
      "Savegame checksum failed!", "Savefile not found!"};
  if (ResultOfLoad < 0 || ResultOfLoad > 4) return 0;
  if (ResultOfLoad > 0) SetAndResetNeededVars();
  AddDelayedDialogBubble3Lines(18, 2, 3, " ", kResultText[ResultOfLoad], " ", 1, 6);
  if (ResultOfLoad > 0) IntroSettingsOnly();
  return 0;
}

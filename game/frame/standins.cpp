#include "game/frame/standins.h"

#include <memory>

#include "game/frame/assets.h"
#include "game/frame/mainloop.h"
#include "game/frame/paths.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

namespace {

std::shared_ptr<CallTrace> g_trace;

// The speech log keeps every queued line, newest first; empty or overlong lines
// become a single blank.
void LogSpeech(const String& txt, Int id) {
  auto entry = std::make_unique<SpeechLog>();
  entry->txt = (txt.empty() || txt.size() > 200) ? String(" ") : txt;
  entry->id = id;
  SpeechLog_list.AddFirst(std::move(entry));
}

void QueueBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                 const String& txt3, Int delay, Int time, Byte who) {
  SpeechBubbles* b = SpeechBubbles_list.NewLast();
  b->x = x;
  b->y = y;
  b->Lines = lines;
  b->Alpha = 1.0f;
  b->txt1 = txt1;
  b->txt2 = txt2;
  b->txt3 = txt3;
  b->Time = time;
  b->who = who;
  b->DelayBeforeDisplay = delay;
  a = Rand(1, 100);
  LogSpeech(txt1, a);
  if (txt2.size() > 2) LogSpeech(txt2, a);
  if (txt3.size() > 2) LogSpeech(txt3, a);
}

}  // namespace

// ---- Call trace ----

void SetCallTrace(CallTrace trace) {
  g_trace = trace ? std::make_shared<CallTrace>(std::move(trace)) : nullptr;
}

bool CallTraceOn() { return g_trace != nullptr; }

void TraceCall(const char* name) {
  if (g_trace) TraceCall(String(name));
}

void TraceCall(const String& name) {
  if (!g_trace) return;
  std::shared_ptr<CallTrace> trace = g_trace;  // the trace may replace itself
  (*trace)(name);
}

// ---- Panel, messages, items ----

// Stand-in: backdrop, room name, faint skull, carried items and messages; no
// selection pulse yet.
Int ShowPanel() {
  TraceCall("ShowPanel");
  DrawImage(Panel, 0, 566, 0);
  if (GameOver == 0) WriteFont(TableAt(RoomDescriptions, Screen), 44.5f, 29.5f, 16, 0);
  if (Health > 0) DrawImage(SkullGFX, 401, 566, WrapSub(Health, 1));
  const Int slotX[3] = {70, 171, 272};
  int slot = 0;
  for (ItemsCarried* it : ItemsCarried_list) {
    const Int x = slotX[slot < 2 ? slot : 2];
    DrawImage(ItemsGFX, x, 647, 0);
    DrawImage(ItemsGFX, x, 647, it->whichtype);
    ++slot;
  }
  a = 722;
  for (Messages* m : Messages_list) {
    DrawText(m->txt, 720, a);
    a = WrapSub(a, 15);
  }
  return 0;
}

Int AddMessage(const String& txt, Int kind) {
  if (kind != 0) return 0;
  auto m = std::make_unique<Messages>();
  m->txt = txt;
  Messages_list.AddFirst(std::move(m));
  if (Messages_list.Count() > 7) Messages_list.RemoveLast();
  return 0;
}

Int AddItemToScreen(Int x, Int y, Int kind, Int screen, Int denyPickup, Int bouncing) {
  items* it = Items_list.NewLast();
  it->x = x;
  it->y = y == 526 ? 510 : y;
  it->whichtype = kind;
  it->screen = screen;
  it->DenyPickup = denyPickup;
  it->Bouncing = bouncing;
  it->bounce = bouncing != 0 ? Rand(1, 180) : 0;
  if (kind == 27) it->bounce = 250;
  a = it->bounce;
  return 0;
}

Int ShowItems() {
  TraceCall("ShowItems");
  if (Screen == 50) return 0;
  for (items* it : Items_list)
    if (it->Bouncing == 1) it->bounce = WrapMod(WrapAdd(it->bounce, 6), 360);
  for (items* it : Items_list) {
    if (it->screen != Screen) continue;
    const double o = 8.0 * Sin(it->bounce);
    if (it->whichtype == 4 || it->whichtype == 6) {
      DrawImage(ItemsGFX, double(it->x) + 8, double(it->y) - 8 - o, it->whichtype);
    } else {
      SetAlpha(0.3);
      DrawImage(ItemsShadow, it->x, double(it->y) + 32, FloatToInt((8.0 + o) / 4.0));
      SetAlpha(1.0);
      DrawImage(Items48GFX, it->x, double(it->y) - o, it->whichtype);
    }
    a = it->whichtype;
  }
  return 0;
}

// ---- Figures and keys ----

// Stand-in: no keys are read yet; the hero stands where the game put him.
Int Controls() {
  TraceCall("Controls");
  return 0;
}

// Stand-in: the companion is drawn by the rooms that need her for now.
Int DrawPelka(Int pose) {
  TraceCall("DrawPelka");
  return 0;
}

// Stand-in: the robot dog neither wanders nor shows yet.
Int ShowTobble() {
  TraceCall("ShowTobble");
  return 0;
}

// Stand-in: the steered figure standing (or in its override frame) over its shadow.
Int ShowPlayer(Int working, Int overrideFrame) {
  TraceCall("ShowPlayer");
  if (WhoPlays == 99) return 0;
  if (WhoPlays == 5) WhoPlays = 0;
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, Xpos + 10, Ypos + 278, 0);
  SetAlpha(NewFade);
  const bool left = Retning == 1;
  if (WhoPlays == 1) {
    DrawImage(PelkaFrames, Xpos, Ypos, overrideFrame != 0 ? OverrideFrame : (left ? 22 : 7));
  } else if (WhoPlays == 4) {
    DrawImage(ZorvakBlueGFX, Xpos, Ypos + 54, overrideFrame != 0 ? OverrideFrame : (left ? 6 : 0));
  } else {
    DrawImage(PlayerGFX, Xpos, Ypos, overrideFrame != 0 ? OverrideFrame : (left ? 19 : 7));
  }
  return 0;
}

// ---- Speech bubbles ----

Int AddDelayedDialogBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                           Int delay, Byte who) {
  QueueBubble(x, y, lines, txt1, txt2, String(), delay, 240, who);
  return 0;
}

// Stand-in: bubbles count down, sound, fade and expire as they will; the text is
// drawn without its box for now.
Int ShowDialogBubbles() {
  TraceCall("ShowDialogBubbles");
  for (SpeechBubbles* b : SpeechBubbles_list) {
    if (b->DelayBeforeDisplay > 0) {
      b->DelayBeforeDisplay = WrapSub(b->DelayBeforeDisplay, 1);
      if (b->DelayBeforeDisplay == 0 && SoundON == 1) Sound::Play("S_Bubble");
    }
    if (!(b->Time > 0 && b->DelayBeforeDisplay == 0)) continue;
    f = Float(b->Time);
    if (b->Time < 50) SetAlpha(NewFade == 1.0f ? double(b->Time) / 50.0 : double(NewFade));
    if (b->who <= 10) {
      WriteFont(b->txt1, Float(b->x), Float(b->y), 16, b->who);
      WriteFont(b->txt2, Float(b->x), Float(WrapAdd(b->y, 1)), 16, b->who);
      WriteFont(b->txt3, Float(b->x), Float(WrapAdd(b->y, 2)), 16, b->who);
    }
    SetAlpha(1.0);
    b->Time = WrapSub(b->Time, 1);
    if (b->Time < 1) SpeechBubbles_list.Remove(b);
  }
  return 0;
}

// ---- Menus, pages, saving ----

// Stand-in: no instruction page yet; the game starts at once.
Int Instructions() {
  TraceCall("Instructions");
  return 0;
}

// Stand-in: nothing is written yet. Like the real save it flushes the keys, so a
// key hit in the same pass of the pause menu is dropped.
Int ContinueSave() {
  TraceCall("ContinueSave");
  FlushKeys();
  return 0;
}

// Stand-in: a missing file is reported as the real loader reports it; a file that
// is there cannot be read yet and counts as one whose identifier does not match.
Int ContinueLoad() {
  TraceCall("ContinueLoad");
  fileintxt = ReadPlayerFile(kSaveGameFile);
  if (!fileintxt) {
    CanWeLoad = 0;
    ResultOfLoad = 4;
    QuitMsg = "Game can't be loaded!";
    return 0;
  }
  CanWeLoad = 1;
  CloseStream(fileintxt);
  ResultOfLoad = 1;
  QuitMsg = "Error loading game!";
  return 0;
}

Int CheckResultOfLoad() {
  TraceCall("CheckResultOfLoad");
  static const char* const kText[] = {"Continuing from saved game!", "Savegame ID incorrect!",
                                      "Saveformat version too old!", "Savegame checksum failed!",
                                      "Savefile not found!"};
  if (ResultOfLoad < 0 || ResultOfLoad > 4) return 0;
  if (ResultOfLoad > 0) SetAndResetNeededVars();
  QueueBubble(18, 2, 3, " ", kText[ResultOfLoad], " ", 1, 240, 6);
  if (ResultOfLoad > 0) IntroSettingsOnly();
  return 0;
}

// Stand-in: the keys stay as they are; the keyboard is flushed as the key screens
// do when they end.
Int RedefineKeys() {
  TraceCall("RedefineKeys");
  FlushKeys();
  return 0;
}

// Stand-in: no game-over page yet.
Int GameOverScreen() {
  TraceCall("GameOverScreen");
  return 0;
}

// Stand-in: the start values are the defaults; the start counter goes up.
Int LoadSettings() {
  TraceCall("LoadSettings");
  GameStarts = WrapAdd(GameStarts, 1);
  return 0;
}

// Stand-in: nothing is written yet; the wait after writing stays.
Int SaveSettings() {
  TraceCall("SaveSettings");
  Delay(250);
  return 0;
}

Int MainMenu() {
  TraceCall("MainMenu");
  for (;;) {
    Cls();
    DrawImage(MenuGFX, 0, 0, 0);
    Flip(-1);
    if (KeyHit(KEY_ENTER)) {
      LoadSavedGame = 0;
      MainGame();
      continue;
    }
    if (KeyHit(KEY_ESCAPE)) return 0;
  }
}

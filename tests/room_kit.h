// What the room and scene tests share: a tiny picture under every catalogued handle
// (right frame count, 2 x 2 pixels, so the headless trace names what was drawn),
// reading the trace back frame by frame, and Enter pressed for the waits.
#pragma once

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/inventory.h"
#include "game/frame/mainloop.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"
#include "tests/ship_fixture.h"
#include "tests/speech_items_kit.h"

namespace roomkit {

inline void MakeEveryPicture() {
  struct Sheet {
    TImage* handle;
    Int frames;
    bool mid;
  };
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) \
  {&handle, frames, String(#pos) == "Mid"},
  const Sheet sheets[] = {
#include "assets/images.inc"
  };
#undef IMAGE
  for (const Sheet& s : sheets) {
    *s.handle = CreateImage(2, 2, s.frames, 9);
    if (s.mid) MidHandleImage(*s.handle);
  }
  Bufferscreen = CreateImage(1024, 768, 1, 9);
}

// The calls of each presented frame since the trace was cleared.
inline std::vector<std::vector<DrawCall>> Frames() { return shiptest::Frames(DrawTrace()); }
using shiptest::ImagesOf;
using shiptest::TextOnRow;

// A queued bubble as a comparable line.
struct Line {
  Int x, y, lines;
  String txt1, txt2;
  Int delay;
  Int who;
  bool operator==(const Line& o) const {
    return x == o.x && y == o.y && lines == o.lines && txt1 == o.txt1 && txt2 == o.txt2 &&
           delay == o.delay && who == o.who;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "(" << l.x << "," << l.y << ") " << l.lines << " \"" << l.txt1 << "\" / \"" << l.txt2
            << "\" delay " << l.delay << " who " << l.who;
}

// The bubbles queued, in their order.
inline std::vector<Line> Said() {
  std::vector<Line> out;
  for (SpeechBubbles* b : SpeechBubbles_list)
    out.push_back({b->x, b->y, b->Lines, b->txt1, b->txt2, b->DelayBeforeDisplay, b->who});
  return out;
}

// One hotspot as data: the room, what the case sets up, where the hero stands, what
// he carries (the last one selected; none: an empty slot), and what one use press
// in the room's branch says, plays, poses and leaves.
struct HotspotPress {
  const char* what;
  Int room;
  std::function<void()> setup;
  Float xpos;
  std::vector<Int> carried;
  std::vector<Line> said;
  std::vector<String> sounds;
  Int pose;  // Examining after the press
  std::function<bool()> check;
};
// A headless game with every picture, the sandbox as home, and Enter pressed at the
// second poll of every wait for it (after the wait has flushed the keys), unless a
// test says otherwise. A loop that never ends stops the test loudly.
class RoomTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (HasFatalFailure()) return;
    MakeEveryPicture();
    HomeFolder = SandboxHome();
    FillNameTablesAndSequences();
    SetCallTrace([this](const String& name) {
      if (keepCalls) calls.push_back(name);
      if (name == "PressEnterToContinue" && answerEnter) enterIn = 2;
      if (onCall) onCall(name);
    });
    OnFrame([this](long) {
      if (enterIn > 0 && --enterIn == 0) KeyPressEvent(KEY_ENTER);
      if (++hookCalls > maxHookCalls) throw HarnessStop{FrameCount()};
    });
  }
  void TearDown() override {
    SetCallTrace(nullptr);
    HeadlessTest::TearDown();
  }

  int Called(const String& name) const {
    return int(std::count(calls.begin(), calls.end(), name));
  }

  // The hands: these kinds, slot `selected` chosen (an empty slot if none stands there).
  static void Carry(std::vector<Int> kinds, Int selected) {
    ItemsCarried_list.Clear();
    for (Int k : kinds) AddToInventory(k);
    ItemSelected = selected;
    ItemCarried = WhatItemIsActive();
  }
  static void HoldUse() { KeyPressEvent(usekey); }

  // The room's branch alone, as the frame loop runs it first.
  static void Branch(Int room) {
    Screen = room;
    DrawScreen(room);
  }
  // Whole frames of play, the frame loop's layers in its order.
  static void Play(Int room, int frames = 1) {
    Screen = room;
    for (int i = 0; i < frames; ++i) PlayFrame();
  }

  // Runs a case on the state the test has prepared (a new game's, as a rule).
  static void PlayHotspotCase(const HotspotPress& c) {
    SpeechBubbles_list.Clear();
    Messages_list.Clear();
    if (!c.carried.empty()) {
      Carry(c.carried, Int(c.carried.size()) - 1);
    } else {
      Carry({1}, 1);  // the selected slot is empty
    }
    Ypos = 260;
    c.setup();
    Xpos = c.xpos;
    Examining = 0;
    FlushKeys();
    kit::PlayedSounds();
    ClearDrawTrace();
    HoldUse();
    Branch(c.room);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(kit::PlayedSounds(), c.sounds);
    EXPECT_EQ(Examining, c.pose);
    EXPECT_TRUE(c.check());
    ReleaseAllKeys();
  }

  std::vector<String> calls;
  std::function<void(const String&)> onCall;
  bool answerEnter = true;
  // A long play keeps no call list and may run for more hook calls.
  bool keepCalls = true;
  long maxHookCalls = 200000;
  int enterIn = 0;
  long hookCalls = 0;
};

}  // namespace roomkit

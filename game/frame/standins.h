// Frame services that later work fills in. Each keeps the interface its callers
// rely on and does the least that keeps a game running; some are already whole.
#pragma once

#include <functional>

#include "platform/platform.h"

// ---- Call trace, for tests ----
// While a trace is set, the frame's layers, services and scenes report each call
// by name, in call order. Costs one test when no trace is set.
using CallTrace = std::function<void(const String& name)>;
void SetCallTrace(CallTrace trace);
bool CallTraceOn();
void TraceCall(const char* name);
void TraceCall(const String& name);

// ---- Panel, messages, items ----
Int ShowPanel();
// Kind 0: the text becomes the newest of at most 7 panel messages; other kinds do nothing.
Int AddMessage(const String& txt, Int kind);
// Lays an item into a room: y 526 (the floor) is stored as 510; leaves the bobbing
// phase in the scratch `a`.
Int AddItemToScreen(Int x, Int y, Int kind, Int screen, Int denyPickup, Int bouncing);
// Draws the items of the current room and moves every bouncing item's phase on.
Int ShowItems();

// ---- Figures and keys ----
Int Controls();
Int DrawPelka(Int pose);
Int ShowTobble();
Int ShowPlayer(Int working, Int overrideFrame);

// ---- Speech bubbles ----
// Queues a bubble (Time 240) and logs its lines in the speech log; leaves the
// log id in the scratch `a`.
Int AddDelayedDialogBubble(Int x, Int y, Int lines, const String& txt1, const String& txt2,
                           Int delay, Byte who);
Int ShowDialogBubbles();

// ---- Menus, pages, saving ----
Int Instructions();
Int ContinueSave();
Int ContinueLoad();
Int CheckResultOfLoad();
Int RedefineKeys();
Int GameOverScreen();
Int LoadSettings();
Int SaveSettings();
// Return starts a new game, Escape leaves.
Int MainMenu();

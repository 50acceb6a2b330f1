#include "game/rooms/quassids.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/gate.h"
#include "game/frame/items.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/scenes/conversations.h"
#include "game/scenes/scene.h"

namespace {

constexpr Int kKey = 9;
constexpr Int kHook = 5;
constexpr Int kBeingsY = 260;
// The talk state of room 40 in CannonSIN: the first talk, the walk back, the second
// talk, the beings left to wander.
constexpr Int kFirstTalk = 0;
constexpr Int kWalkBack = 1;
constexpr Int kSecondTalk = 2;
constexpr Int kTalksOver = 3;

const char* const kKeyLine = "We know that you have been there, we have crafted this Key..";

// The beings' frames come in groups of three; a frame steps every 19 calls.
void StepBeingFrame(Quassids& q) {
  q.framedelay = WrapAdd(q.framedelay, 1);
  if (q.framedelay > 18) {
    q.framedelay = 0;
    q.frame = WrapAdd(q.frame, 1);
    if (q.frame > 2) q.frame = 0;
  }
}

void FirstBeingWalksIn(Quassids& q) {
  if (CannonSIN == kFirstTalk && q.x < 500) q.x = q.x + 1;
  // Once the first talk is over it wanders like the other.
  if (CannonSIN == kWalkBack) q.id = 2;
}

void BeingWanders(Quassids& q) {
  if (q.counter > 0) q.counter = q.counter - 1;
  if (q.counter == 0 && q.xtarget == q.x)
    q.xtarget = CannonSIN == kFirstTalk ? Rand(100, 350) : Rand(100, 550);
  if (q.counter != 0) return;
  if (q.x > q.xtarget) {
    q.x = q.x - 1;
    q.dir = 1;
  }
  if (q.x < q.xtarget) {
    q.x = q.x + 1;
    q.dir = 0;
  }
  if (q.x == q.xtarget) q.counter = Rand(60, 200);
}

// The key falls while its line still waits three frames; the line's delay is
// lowered, so it falls once.
void KeyCue() {
  for (SpeechBubbles* bubble : SpeechBubbles_list) {
    if (bubble->txt1 != kKeyLine || bubble->DelayBeforeDisplay != 3) continue;
    AddItemToScreen(600, 526, kKey, 40, 0, 1);
    AddParticleCluster(600, 510, 4, 8, 255, 255, 0);
    bubble->DelayBeforeDisplay = 2;
    PlayEffect("40KeyDrop");
  }
}

Int BeingPose(const Quassids& q) {
  Int pose = WrapAdd(q.frame, WrapAdd(3, WrapMul(3, q.dir)));
  if (q.counter > 0 && q.id == 1) {
    pose = q.frame;
    if (q.x < 500) pose = WrapAdd(q.frame, 3);
  }
  if (q.counter > 0 && q.id == 2) pose = WrapAdd(q.frame, 9);
  return pose;
}

// Glides one pixel towards `target`; at the target the being stands facing `facing`.
// Answers the frame group's base: 3 gliding, `standing` once there.
Int GlideTo(Quassids& q, Int target, Int facing, Int standing) {
  Int base = 3;
  if (q.x < target) {
    q.x = q.x + 1;
    q.dir = 0;
  }
  if (q.x > target) {
    q.x = q.x - 1;
    q.dir = 1;
  }
  if (q.x == target) {
    q.dir = facing;
    base = standing;
  }
  return base;
}

// One word of gibberish: 5 to 13 lower-case letters from b to z.
String GibberishWord() {
  String word;
  b = Rand(4, 12);
  for (c = 0; c <= b; WrapInc(c)) {
    a = Rand(47, 71);
    word += GlyphOrder[std::size_t(a)];
  }
  return word;
}

String WithMark(const String& word) { return word + (Rand(1, 50) < 26 ? "?" : "!"); }

// Now and then a being says a word and the creature may answer; never once the
// bowl has broken or while two bubbles are up.
void Jabber() {
  e = Rand(1, 3);
  if (SpeechBubbles_list.Count() >= 2 || Rand(1, 32) != 24 || GrendakCounter3 != 0) return;
  s = GibberishWord();
  s1 = GibberishWord();
  s2 = GibberishWord();
  s = WithMark(s);
  s1 = WithMark(s1);
  s2 = WithMark(s2);
  if (e == 1) {
    AddSpeedBubble(2, 8, 1, s1, "", 5, 10);
    if (Rand(1, 2) == 1) AddSpeedBubble(15, 10, 1, s, "", 5, 8);
  } else if (e == 2) {
    AddSpeedBubble(28, 8, 1, s2, "", 5, 10);
    if (Rand(1, 2) == 1) AddSpeedBubble(15, 10, 1, s, "", 5, 8);
  }
}

// The creature's fit after the bowl broke: a grunt, the hero points at the beings,
// the creature rocks between two poses under a question mark, nobody else speaks;
// after 250 frames the chamber's destruction begins.
void CreatureFit() {
  if (GrendakCounter3 == 80) PlayEffect("huh");
  if (GrendakCounter3 > 150) OverrideFrame = 58;
  GrendakCounter3 = WrapAdd(GrendakCounter3, 1);
  a = WrapMod(GrendakCounter3, 120) < 60 ? 10 : 20;
  if (GrendakCounter3 > 250) GrendakMode = 100;
  DrawImage(ItemsGFX, GrendakX + 110, Ypos - 30.0f, 32);
  SpeechBubbles_list.Clear();
}

}  // namespace

Int AddQuassids(Int x, Int mode, Byte id) {
  Quassids* q = Quassids_list.NewLast();
  q->x = x;
  q->xtarget = x;
  q->mode = mode;
  q->frame = Rand(0, 2);
  q->framedelay = Rand(1, 15);
  q->dir = 0;
  q->counter = Rand(60, 200);
  q->id = id;
  return 0;
}

void ShowQuassids() {
  TraceCall("ShowQuassids");
  if (CannonSIN == kFirstTalk) RightmostScreen = 40;
  if (Room40Conversation == 2) RightmostScreen = 43;
  if (Room40Conversation == 0 && Xpos < 720.0f) {
    DialogInProgress = 1;
    DisableMovement = 1;
    CannonSIN = kFirstTalk;
    QueueConversation(DataBlock::Room40Conversation1Data);
    Room40Conversation = 1;
  }
  if (CannonSIN == kFirstTalk && Room40Conversation == 1 && BubblesAtMost(0)) CannonSIN = kWalkBack;
  if (CannonSIN == kWalkBack && Xpos > 200.0f && Room40Conversation == 1) {
    Xpos = Xpos - 3.0f;
    AnimateBackwards(0);
    OverrideFrame = WrapAdd(Frame, 10);
    if (Xpos <= 200.0f) {
      Xpos = 199.0f;
      Frame = 0;
      CannonSIN = kSecondTalk;
      OverrideFrame = 19;
      QueueConversation(DataBlock::Room40Conversation2Data);
    }
  }
  if (BubblesAtMost(0) && CannonSIN == kSecondTalk) {
    DialogInProgress = 0;
    DisableMovement = 0;
    CannonSIN = kTalksOver;
    Idle = 0;
    IdleCounter = 240;
    OverrideFrame = 0;
    Room40Conversation = 2;
  }
  for (Quassids* q : Quassids_list) {
    if (q->id == 1) {
      FirstBeingWalksIn(*q);
    } else if (q->id == 2) {
      BeingWanders(*q);
    }
    KeyCue();
    CurrentEnemyFrame = BeingPose(*q);
    ShowQuassidAndShadow(q->x, kBeingsY, ToByte(CurrentEnemyFrame));
    StepBeingFrame(*q);
    ALoop = q->frame;
  }
}

void QuassidsAndGrendak() {
  TraceCall("QuassidsAndGrendak");
  for (Quassids* q : Quassids_list) {
    Int base = 3;
    if (q->id == 1) base = GlideTo(*q, 100, 0, 0);
    if (q->id == 2) base = GlideTo(*q, 400, 1, 9);
    Jabber();
    CurrentEnemyFrame = WrapAdd(base, WrapAdd(q->frame, WrapMul(3, q->dir)));
    ShowQuassidAndShadow(q->x, kBeingsY, ToByte(CurrentEnemyFrame));
    StepBeingFrame(*q);
  }
  if (GrendakCounter2 > 0) GrendakCounter2 = GrendakCounter2 - 1;
  if (GrendakCounter2 == 0) {
    GrendakCounter2 = Rand(240, 480);
    GrendakDir = ToByte(GrendakDir ^ 1);
  }
  if (GrendakX > 250) {
    GrendakX = GrendakX - 4;
    AnimateGrendak();
    DrawImage(GrendakGFX, GrendakX, Ypos, WrapAdd(GrendakFrame, 5));
  }
  if (GrendakX <= 250) {
    if (GrendakFrame > 2) GrendakFrame = 0;
    Animate3GrendakFrames();
    a = WrapAdd(10, WrapAdd(WrapMul(5, GrendakDir), GrendakFrame));
    if (GrendakCounter3 > 0) CreatureFit();
    DrawImage(GrendakGFX, GrendakX, Ypos, a);
  }
  if (ItemCarried == kHook && UseRange(520, 680, kHook, "GlassTouch", 1, 0) == 1)
    GrendakBowlFall = 1246;
}

void DrawForceField(Int facing) {
  if (facing == 0) {
    if (Xpos >= 190.0f && ForceField1Activating == 0 && ForceField1Frame > 0) {
      ForceField1Activating = 1;
      ForceField1Frame = 5;
      ForceField1Delay = 0;
      PlayEffect("S_ChangeScreen");
    }
    if (ForceField1Activating != 0) {
      ForceField1Delay = ToByte(ForceField1Delay + 1);
      if (ForceField1Delay > 8) {
        ForceField1Delay = 0;
        ForceField1Frame = ToByte(ForceField1Frame - 1);
        if (ForceField1Frame == 0) ForceField1Activating = 0;
      }
    }
  } else if (facing == 1) {
    if (Xpos < 190.0f && ForceField1Activating == 0 && ForceField1Frame == 0) {
      ForceField1Activating = 1;
      ForceField1Frame = 0;
      ForceField1Delay = 0;
      PlayEffect("S_ChangeScreen");
    }
    if (ForceField1Activating != 0) {
      ForceField1Delay = ToByte(ForceField1Delay + 1);
      if (ForceField1Delay > 8) {
        ForceField1Delay = 0;
        ForceField1Frame = ToByte(ForceField1Frame + 1);
        if (ForceField1Frame > 4) {
          ForceField1Frame = 4;
          ForceField1Activating = 0;
        }
      }
    }
  }
  // A run turned round on its first frame steps below 0 and comes back as the full
  // field.
  if (ForceField1Frame > 5) ForceField1Frame = 5;
  DrawImage(quassid_forcefield, 100, 208, ForceField1Frame);
}

// The new-game reset, as a golden table: every global it sets, every saved global it
// leaves alone, and the lists and tables a new game starts with.
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "game/frame/reset.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"

namespace {

// Checks what the new-game reset leaves behind by filling the globals and lists with leftovers,
// running the reset and comparing the result with tables keyed by global name. Names are resolved
// through the saved-scalar table first and then through the short table of unsaved flags, so one
// lookup serves both groups. The name lists also act as an inventory: a saved global that is
// missing from them, or listed twice, fails the first test. The other tests check the starting
// lists entry by entry and run the reset twice in a row. The leftovers must go in before the
// reset, or a global it skips could pass by already holding the expected value.
struct Expected {
  const char* name;
  // A double can hold the Byte, Int and Float expectations in one table; the comparison passes it
  // through Float first.
  double value;
};

// What a new game starts with; every other saved global of these lists is 0.
const Expected kNonZero[] = {
    {"Screen", 5},
    {"Xpos", 512.0},
    {"Ypos", 260.0},
    {"ItemPulse", 144.0},
    {"Rotation", 20},
    {"MetraxLaser11active", 1},
    {"MetraxTombDoorClosed", 1},
    {"Room22Mover", 240},
    {"Room21Meanie", 1},
    {"Room25Autoguard", 1},
    {"Room21Message", 1},
    {"AutoguardAngle", 229},
    {"MetraxcontrollerX", 400},
    {"MetraxcontrollerScr", 11},
    {"Room25MetraxmanX", 500},
    {"LearninghallDoor", 1},
    {"Screen40Monitor3", 180.0},
    {"TobbleMessage", 1},
    {"GrendakX", 200},
    {"GrendakXtarget", 460},
    {"Screen70ZorvakDir", 1},
    {"Screen65GasTankMounted", 1},
    {"Screen71LightValue", 0.3},
    {"Screen82DoorX", 470},
    {"Screen66BombCheck", 1},
    {"Screen95ZorvakActive", 1},
    {"Screen71ZorvakFade", 1.0},
    {"Screen71DraskanFade", 1.0},
    {"Screen83GuardActive", 1},
    {"Screen81Conversation", 1},
    {"TobbleXposFloat", -300.0},
    {"Zorvak2X", 200},
    {"LibraryTuneOnlyOnce", 1},
};
// The split into three zero lists is itself checked: a name here must be zero after the reset and,
// if it is in the saved table, must have kind Byte. Changing the type of a global therefore means
// moving its name to the matching list.
const char* const kByteZeros[] = {
    "WhoPlays", "Cinematic", "CinematicDelay", "MetraxLever11b", "MetraxLever11c",
    "MetraxCryoTombThaw", "MaintainTeleporterEffect", "Room26Metraxmen", "Room26Metraxmsg",
    "RoomEnteredFrom", "DialogInProgress", "DisableMovement", "GoldDustTeleported",
    "CircuitboardMsg", "Room27Msg", "Room26Msg", "Room26DazedMsg", "Room12GlassPlaced",
    "Screen12LaserPos", "CannonDestroyed", "Screen12LaserWarning", "Room29Msg", "Room25Msg1",
    "Room14Msg", "Room15Msg", "Room13L1fixed", "Conversation1Initiated", "Conversation2Initiated",
    "Room26DazedDeadMsg", "Room25OverrunMSG", "GoldReleasedIntoAircon", "MetraxmenDefeated",
    "StationDuctMsg1", "StationDuctMsg2", "StationDuctMsg3", "Screen11fix",
    "CantLeaveWithoutResucingPelkaPatch", "CantLeaveWithoutResucingPelkaCounter",
    "GrendakLightningCounter", "LearninghallDoorMsg1", "LearningComputerMode",
    "LearningComputerFrame", "LearningComputerCount", "Screen40Monitor1", "MebrinMode",
    "MebrinSpeech", "ShipDoor", "LastOverrideFrame", "Room43Msg", "Room40Conversation",
    "Room40Msg", "Room51Door", "Room50Msg", "Room51Msg", "Room43PelkaWalk", "Screen41HatPlaced",
    "Screen41BottlePlaced", "Screen41LCmsg", "GrendakDir", "GrendakFrame", "GrendakFrameDelay",
    "GrendakCounter", "GrendakFlag", "GrendakDeathgrip", "GoldfishbowlPlaced",
    "GrendakPuzzleSolved", "ForceField1Frame", "ForceField1Delay", "ForceField1Activating",
    "Screen68msg1", "Screen68msg2", "London68doorFrame", "London68doorFrameDelay",
    "Screen68DoorOpen", "Screen68DoorOpening", "Screen69msg1", "Screen69msg2", "BombMsg",
    "Screen64msg1", "Screen65msg1", "Screen67msg1", "Screen67DDmsg", "Screen70msg1",
    "Screen71msg1", "Screen71msg2", "Screen71ComputerExamined", "Screen71ComputerActivated",
    "LondonTobbleConversation1done", "Screen70ShieldActivated", "Screen70ShiftgateActive",
    "ShiftgateFrame", "ShiftgateFrameDelay", "Screen70ShieldMsg", "Screen70ZorvakActive",
    "Screen70ZorvakTalk", "Screen70ZorvakDead", "Screen71DontShowTobble", "DollActive",
    "DollFrameDelay", "DollDirMsg", "DollDeflate", "BreakingGlassFrame",
    "BreakingGlassFrameDelay", "BreakingGlassShow", "Screen70KillPelka", "Screen64DoorOpen",
    "Screen96DoorOpen", "Screen96Msg1", "Screen82Light", "StrelIsJailed", "Screen95computer",
    "Vethra94window", "RunScreen66cinematic1", "DraskanFrame", "DraskanFrameDelay",
    "Screen64DroppedItemsMsg", "Screen5Dialogue1", "Screen64PelkaMsg1", "Screen70AllowShiftgate",
    "TeleportPelka", "Screen95Msg1", "Screen94Cinematic1", "Screen95Cinematic1",
    "Screen95WrenchFrame", "Screen95WrenchFrameDelay", "OnlyFireMgsOnceEachScreen",
    "Screen93msg1", "Screen94msg1", "Screen94msg2", "Screen94msg3", "Screen96AllowTravelBack",
    "Screen71Cinematic2", "Screen81LiftMsg1", "Screen81LiftMsg2", "Screen83Death", "Screen83Msg1",
    "Screen83Msg2", "Screen83Msg3", "Screen83Msg4", "Screen83ZorvakgunCharged",
    "Screen82CanWeEnterZorvakAgain", "Screen82Msg1", "Screen82Msg2",
    "Screen83InitiatePelkaLeaving", "Screen81ZorvakMsg1", "Screen81PelkaIsGone",
    "Screen81DraskanMsg", "Screen83RightItemFound", "Screen83WrongItem1stMsg", "StrelCanUseLift",
    "Screen66BombCooledOff", "Screen70LastMsg", "TeleportStrel", "TeleportStrelBack",
    "Screen83EmptyMsg", "Screen83EmptyMsg2", "Screen95CompMsg", "Screen95BombPlaced",
    "Screen95GasPlaced", "Screen95TeleDevicePlaced", "ReadyForDollTransport",
    "ZorvakBaseDestroyed", "ZorvakBaseDestroyedMsg", "LeaveInOmbrelBlocked", "FinalDraskanPart",
    "Screen83NeutitronMode", "Screen82NoThanksMsg", "Screen82Conversation1", "Screen82LastPuzzle",
    "Screen66StartDialogue", "InitiateLastPelkaPuzzle", "Screen99Msg1", "WalkPelkaOffScreen",
    "Screen82ChangeMode", "Screen71FireDialogue1", "Screen71TobbleWorking",
    "Screen71TobbleDoneWorking", "BringInTobbleNew", "NeededItem", "Screen70SplatMsg",
    "Screen70BackMsg", "Screen70GlassBreakOnlyOnce", "Screen66PelkaGlowMsg", "Screen28ForceDuct",
    "Screen25ShoeMsg", "SkipMostOfScreen05", "SnapOutOfIt", "ResetScreen70Vars",
    "Screen13RunOnlyOnce", "Screen54Msg", "Screen82DoorSnd", "Screen71ScanSoundOnlyOnce",
    "PlaySoundOnNextScreenOnlyOnce", "DisableMusicDuringIntro",
};
// Zero after the reset, with kind Int required of those in the saved table.
const char* const kIntZeros[] = {
    "Index", "newkey", "EndThisFunction", "Health", "Frame", "CurrentFrame", "CurrentEnemyFrame",
    "IdleFrame", "Retning", "FrameDelay", "FrameDelay2", "Idle", "OmbrelFrame",
    "OmbrelFrameDelay", "ConsoleRoomColumnFrame", "ItemSelected", "ItemCarried", "GameOver",
    "CurrentWorld", "LeftmostScreen", "RightmostScreen", "OmbrelScreen", "OmbrelAtX1",
    "OmbrelAtX2", "IdleCounter", "WorkFrame", "Examining", "ThisPuzzleIsSolved", "Count1",
    "Count2", "OmbrelLightFrame", "OverrideFrame", "KnealFrame", "KnealDelay", "LoseEnergy",
    "tox", "toy", "PelkaActive", "PelkaX", "PelkaScreen", "PelkaFrame", "PelkaFrameDelay",
    "PelkaRetning", "Frame3", "Frame3Delay", "KillTimer", "ZorvakFrame", "ZorvakFrameDelay",
    "Screen96Zorvak1Xpos", "Screen96Zorvak2Xpos", "Screen96Zorvak1Dir", "Screen96Zorvak2Dir",
    "Screen96Zorvak1FromX", "Screen96Zorvak2FromX", "Screen96Zorvak1ToX", "Screen96Zorvak2ToX",
    "ALoop", "BLoop", "MetraxSmokeEnabled", "MetraxCoffinFrameDelay", "MetraxCoffinFrame",
    "Room10LaserDuration", "Room12Passkey", "Room12LaserDisabled", "enFrameDelay", "enFrame",
    "encounter", "enx", "eny", "FuseboxRoom26", "FuseRoom30value", "Room20WireFix",
    "FriedCocoons", "GunFiring", "CricketballActive", "Room24TeleportGag",
    "MetraxcontrollerActive", "MetraxcontrollerFrame", "MetraxcontrollerFrameDelay", "CannonSIN",
    "Room12GlassCounter", "Screen11GrenadeThrow", "Screen11GrenadeCount", "RollingSmokeSpeed",
    "InitiateOmbrelConversation", "MetraxmenReleased", "Room24GoldCounter",
    "GrendakLightningXpos", "ShipCounter", "ShipVal1", "ShipVal2", "GrendakMode",
    "GrendakCounter2", "GrendakCounter3", "GrendakBowlFall", "Screen70ZorvakYpos",
    "Screen70ZorvakTalkDelay", "DollFrame", "DollCount", "DollExit", "Screen70DollXpos",
    "Screen70BulletX", "Screen71LightTimer", "Screen82Doorslide", "LiftYpos", "LiftScreenYpos",
    "DraskanXpos", "Screen95AllowShiftgate", "Screen82Count", "ClimbOutFrame",
    "ClimbOutFrameDelay", "DialogueStep", "Screen83DeathCounter", "Screen82BackingUp",
    "Screen82Charging", "Screen83DraskanDeathCounter", "Screen83RightItemFoundCounter",
    "ShieldFrame", "ShieldSpeed",
};
// Zero after the reset, with kind Float required. Floats that start at another value, such as
// TobbleXposFloat at -300, belong in the non-zero table instead.
const char* const kFloatZeros[] = {
    "Sinus", "Fade", "CricketballArc", "CricketballXpos", "CricketballYpos", "Rolling",
    "Screen40Monitor2", "SignAlpha", "BowlAngle", "Screen70MaterializeZorvak",
};
// These must still hold their sentinel after the reset, which proves they were not written, not
// merely that they are non-zero. Each must be in the saved table, because the check has no
// fallback to the unsaved flags.
const char* const kLeftAlone[] = {
    "Ask4Intro", "MusicONOFF", "ShowInfo", "b", "c", "d", "e", "x", "y", "tempi", "numreturn",
    "lnes", "DummyVar", "DummyVar2", "f", "f1", "f2", "fx", "fy", "TobbleScreen", "TobbleXpos",
    "TobbleTargetXpos", "TobbleTargetScr", "TobbleRetning", "TobbleFrame", "TobbleFrameDelay",
    "TobbleMoving", "TobbleWaitHere", "NewFade", "RollingHelp", "FrameDelayNPC", "IdleFrameNPC",
    "scr11a", "scr11b", "arrowrotate", "RollingSmoke", "ParticlesX", "Room12LaserDelay",
    "CricketballRot", "DazedFrame", "DazedDelay", "GrendakFrameDraw", "ClimbInFrame",
    "ClimbInFrameDelay", "Screen70ZorvakXpos", "KnealPatch", "WhoSpeaks", "Hertz", "ContinueMode",
    "OnlyAllowOnePlay", "SpeechBubbleXpos", "SpeechBubbleAlfa", "SpeechBubbleTime",
    "SpeechBubbleMsg", "DollSIN", "DollCOS", "Screen70ShowTobbleonScreen71",
};

// The sound flags that the save file does not carry.
struct Unsaved {
  const char* name;
  // Points at the live global, so the same entry serves to dirty the flag before the reset and to
  // read it afterwards.
  Byte* global;
};
// The names here must match the spelling in the value tables: LibraryTuneOnlyOnce is expected to
// be 1 and the other three 0. The completeness check walks the saved scalars only, so a flag added
// here also needs its entry in a value table by hand.
const Unsaved kUnsaved[] = {{"DisableMusicDuringIntro", &DisableMusicDuringIntro},
                            {"LibraryTuneOnlyOnce", &LibraryTuneOnlyOnce},
                            {"PlaySoundOnNextScreenOnlyOnce", &PlaySoundOnNextScreenOnlyOnce},
                            {"Screen71ScanSoundOnlyOnce", &Screen71ScanSoundOnlyOnce}};

// Linear search by exact, case-sensitive name. A null result is an ordinary answer that callers
// must handle: it sends the value check on to the unsaved flags, and it stops the carry-over
// check.
const SavedScalar* FindScalar(const char* name) {
  for (int i = 0; i < kSavedScalarCount; ++i)
    if (std::strcmp(kSavedScalars[i].name, name) == 0) return &kSavedScalars[i];
  return nullptr;
}

// A value no reset would pick, of each kind.
void SetSentinel(const SavedScalar& s) {
  // The pointer is untyped, so the kind alone decides how many bytes are written. A table entry
  // with the wrong kind could overwrite a neighbouring global or fill only part of its own.
  switch (s.kind) {
    case ScalarKind::Byte: *static_cast<Byte*>(s.ptr) = 77; break;
    case ScalarKind::Int: *static_cast<Int*>(s.ptr) = 123457; break;
    case ScalarKind::Float: *static_cast<Float*>(s.ptr) = 4321.5f; break;
  }
}
// Must return the same numbers that SetSentinel writes, since the carry-over check compares the
// two. A new sentinel has to differ from every golden value of its kind, and 4321.5 has an exact
// binary form, so widening it to double loses nothing.
double Sentinel(ScalarKind kind) {
  return kind == ScalarKind::Byte ? 77 : (kind == ScalarKind::Int ? 123457 : 4321.5);
}
// Widens the three kinds to double so that one comparison works for all of them.
double ValueOf(const SavedScalar& s) {
  switch (s.kind) {
    case ScalarKind::Byte: return *static_cast<Byte*>(s.ptr);
    case ScalarKind::Int: return *static_cast<Int*>(s.ptr);
    case ScalarKind::Float: return *static_cast<Float*>(s.ptr);
  }
  // Reached only for a kind outside the three cases above.
  return 0;
}

class ResetTest : public HeadlessTest {
 protected:
  // The base set-up runs first, then the name tables and sequences are filled, so both are done
  // before any test body calls the reset.
  void SetUp() override {
    HeadlessTest::SetUp();
    FillNameTablesAndSequences();
  }
  // Fills everything the reset should empty or set with leftovers of a game.
  void DirtyEverything() {
    // This covers the carried-over globals too, which is what lets the test tell an untouched
    // global from one that was reset.
    for (int i = 0; i < kSavedScalarCount; ++i) SetSentinel(kSavedScalars[i]);
    for (const Unsaved& u : kUnsaved) *u.global = 77;
    s = "old";
    // Each list gets one entry that the expected start does not contain, so a list that is
    // appended to without being emptied shows up in its count. Kind 5, for example, is in none of
    // the ten starting items.
    Items_list.NewLast()->whichtype = 5;
    ItemsCarried_list.NewLast()->whichtype = 9;
    Messages_list.NewLast()->txt = "old";
    Enemies_list.NewLast();
    SpeechBubbles_list.NewLast()->txt1 = "old";
    SpeechLog_list.NewLast()->txt = "old";
    Quassids_list.NewLast()->x = 999;
    Particles_list.NewLast();
    Particles2_list.NewLast();
    // A height of -5 lies outside the 1 to 500 allowed for a new flake, so this one fails the
    // range check as well as the count if it survives.
    Snow_list.NewLast()->y = -5;
    // Every entry is marked, because the reset rewrites only the first five and the test looks for
    // the mark in the three after them.
    for (String& w : WorldsOpen) w = "x";
    EnemyRowFrames.fill(3);
    EnemyRowFrameDelays.fill(4);
    EnemyCollapseDelays.fill(5);
  }
};

TEST_F(ResetTest, SetsEverySavedGlobalOrLeavesItAsTheGoldenTableSays) {
  // Every saved global is in exactly one of the lists (the scratch `a` aside: the
  // reset uses it as a loop counter and the item calls overwrite it).
  std::set<String> seen;
  // Inserting into a set reports whether the name was new, so a name that appears twice fails at
  // once, even when the two entries sit in different lists.
  auto note = [&](const char* name) {
    EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
  };
  for (const Expected& e : kNonZero) note(e.name);
  for (const char* n : kByteZeros) note(n);
  for (const char* n : kIntZeros) note(n);
  for (const char* n : kFloatZeros) note(n);
  for (const char* n : kLeftAlone) note(n);
  // The opposite direction: a global newly added to the saved table fails here until someone
  // decides which list it belongs in.
  for (int i = 0; i < kSavedScalarCount; ++i) {
    const char* name = kSavedScalars[i].name;
    if (std::strcmp(name, "a") != 0) {
      EXPECT_TRUE(seen.count(name)) << name << " is in no list";
    }
  }

  DirtyEverything();
  SetAndResetNeededVars();

  // Looks among the saved scalars first and the unsaved flags second. A name found in neither is
  // reported as a failure, so a misspelt or removed global cannot slip through unchecked.
  auto expect = [](const char* name, double want) {
    if (const SavedScalar* s = FindScalar(name)) {
      EXPECT_EQ(ValueOf(*s), want) << name;
      return;
    }
    for (const Unsaved& u : kUnsaved)
      if (std::strcmp(u.name, name) == 0) {
        EXPECT_EQ(double(*u.global), want) << name;
        return;
      }
    ADD_FAILURE() << name << " is no global of the state";
  };
  // Rounding through Float gives the expectation the same error as the stored value.
  // Screen71LightValue is set to 0.3, which has no exact binary form, so a Float holding it would
  // not equal the double 0.3; whole numbers such as 512 pass through unchanged.
  for (const Expected& e : kNonZero) expect(e.name, double(Float(e.value)));
  for (const char* n : kByteZeros) {
    expect(n, 0);
    // The unsaved flags carry no kind to compare, so for them only the value is checked.
    if (const SavedScalar* sc = FindScalar(n)) {
      EXPECT_EQ(sc->kind, ScalarKind::Byte) << n;
    }
  }
  for (const char* n : kIntZeros) {
    expect(n, 0);
    if (const SavedScalar* sc = FindScalar(n)) {
      EXPECT_EQ(sc->kind, ScalarKind::Int) << n;
    }
  }
  for (const char* n : kFloatZeros) {
    expect(n, 0);
    if (const SavedScalar* sc = FindScalar(n)) {
      EXPECT_EQ(sc->kind, ScalarKind::Float) << n;
    }
  }
  for (const char* n : kLeftAlone) {
    const SavedScalar* s = FindScalar(n);
    // Has to stop the test rather than just record a failure, because the next line dereferences
    // the pointer.
    ASSERT_NE(s, nullptr) << n;
    EXPECT_EQ(ValueOf(*s), Sentinel(s->kind)) << n << " must carry over from the last game";
  }
  // The loop's own s is out of scope here, so this reads the global text that DirtyEverything set.
  EXPECT_EQ(s, "old") << "the scratch texts carry over too";

  // The first five entries are rewritten by the reset, with only the first at "1". Entries 5 to 7
  // still show the "x" put there beforehand, so the reset must not touch them.
  const char* worlds[] = {"1", "0", "0", "0", "0", "x", "x", "x"};
  for (int w = 0; w < 8; ++w) EXPECT_EQ(WorldsOpen[w], worlds[w]) << "world entry " << w;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(EnemyRowFrames[i], 0);
    EXPECT_EQ(EnemyRowFrameDelays[i], 0);
    EXPECT_EQ(EnemyCollapseDelays[i], 0);
  }
}

TEST_F(ResetTest, FillsTheListsANewGameStartsWith) {
  DirtyEverything();
  SetAndResetNeededVars();

  struct StartItem {
    Int x, y, kind, room, deny, bouncing;
  };
  // y as stored: the floor's 526 becomes 510.
  const StartItem want[] = {{330, 440, 14, 7, 0, 0},  {650, 500, 27, 7, 0, 0},
                            {696, 374, 16, 28, 0, 0}, {480, 358, 4, 51, 0, 0},
                            {841, 325, 21, 28, 0, 0}, {400, 510, 2, 10, 0, 1},
                            {420, 510, 12, 27, 0, 1}, {560, 510, 19, 27, 0, 1},
                            {960, 510, 7, 30, 0, 1},  {100, 510, 26, 93, 0, 1}};
  // Stops the test on a wrong count; with more than ten items the loop below would read past the
  // end of the table.
  ASSERT_EQ(Items_list.Count(), 10);
  int i = 0;
  for (items* it : Items_list) {
    const StartItem& w = want[i];
    EXPECT_EQ(it->x, w.x) << "item " << i;
    EXPECT_EQ(it->y, w.y) << "item " << i;
    EXPECT_EQ(it->whichtype, w.kind) << "item " << i;
    EXPECT_EQ(it->screen, w.room) << "item " << i;
    EXPECT_EQ(it->DenyPickup, w.deny) << "item " << i;
    EXPECT_EQ(it->Bouncing, w.bouncing) << "item " << i;
    EXPECT_EQ(it->timerdelay, 0) << "item " << i;
    // This kind has to be tested before the bouncing flag. Its flag is 0, so the last branch would
    // otherwise demand a bounce of 0 instead of 250.
    if (w.kind == 27) {
      EXPECT_EQ(it->bounce, 250) << "the plant rests low in its bob";
    } else if (w.bouncing) {
      // The starting phase is not one fixed number, so only its range is checked.
      EXPECT_GE(it->bounce, 1) << "item " << i;
      EXPECT_LE(it->bounce, 180) << "item " << i;
    } else {
      EXPECT_EQ(it->bounce, 0) << "item " << i;
    }
    ++i;
  }
  // Ties the scratch global to the last item added, kind 26 in room 93, which bounces and so has a
  // phase from 1 to 180. A later step of the reset that left another number in a would fail here.
  EXPECT_EQ(a, Items_list.Last()->bounce) << "the last item's phase stays in a";

  // Exactly one item, so the leftover of kind 9 must be gone before the tool is handed over.
  ASSERT_EQ(ItemsCarried_list.Count(), 1);
  EXPECT_EQ(ItemsCarried_list.First()->whichtype, 1) << "the hero's tool";
  EXPECT_EQ(ItemsCarried_list.First()->slot, 0);
  EXPECT_EQ(ItemsCarried_list.First()->DenyPickup, 0);

  ASSERT_EQ(Messages_list.Count(), 1);
  EXPECT_EQ(Messages_list.First()->txt, "Use S to show dialogue-log.");

  ASSERT_EQ(Quassids_list.Count(), 2);
  // Read in step with the ids below: the first entry stands at 135 with id 2, the second at 300
  // with id 1. Position and target are equal, so neither has any distance to cover at the start.
  const Int qx[] = {135, 300};
  const Byte qid[] = {2, 1};
  i = 0;
  for (Quassids* q : Quassids_list) {
    EXPECT_EQ(q->x, qx[i]);
    EXPECT_EQ(q->xtarget, qx[i]);
    EXPECT_EQ(q->mode, 0);
    EXPECT_EQ(q->id, qid[i]);
    EXPECT_EQ(q->dir, 0);
    // Frame, delay and counter may differ from run to run within these limits. The value is
    // streamed out because a failed compound condition would otherwise print only "false".
    EXPECT_TRUE(q->frame >= 0 && q->frame <= 2) << q->frame;
    EXPECT_TRUE(q->framedelay >= 1 && q->framedelay <= 15) << q->framedelay;
    EXPECT_TRUE(q->counter >= 60 && q->counter <= 200) << q->counter;
    ++i;
  }

  ASSERT_EQ(Snow_list.Count(), 200);
  // Collects the distinct sizes over all the flakes, so the comparison after the loop demands that
  // 1, 2 and 3 each occur and that nothing else does.
  std::set<Int> sizes;
  for (Snow* f : Snow_list) {
    // Comparing with the floor requires a whole-number position, although the field can hold
    // fractions. The speeds below have no such check: 2.7 would pass, while 4 itself would not.
    EXPECT_TRUE(f->x >= 16 && f->x <= 1020 && f->x == std::floor(f->x)) << f->x;
    EXPECT_TRUE(f->y >= 1 && f->y <= 500 && f->y == std::floor(f->y)) << f->y;
    EXPECT_TRUE(f->xspeed >= 1 && f->xspeed < 4) << f->xspeed;
    EXPECT_TRUE(f->yspeed >= 1 && f->yspeed < 4) << f->yspeed;
    EXPECT_EQ(f->alpha, 1.0f);
    EXPECT_EQ(f->scalex, 0.0f);
    EXPECT_EQ(f->scaley, 0.0f);
    sizes.insert(f->size);
  }
  EXPECT_EQ(sizes, (std::set<Int>{1, 2, 3}));

  // Each of these five lists held an entry before the reset, so being empty shows that it was
  // cleared and not just never used.
  EXPECT_TRUE(Enemies_list.IsEmpty());
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_TRUE(SpeechLog_list.IsEmpty());
  EXPECT_TRUE(Particles_list.IsEmpty());
  EXPECT_TRUE(Particles2_list.IsEmpty());
}

// Starts from a real reset instead of sentinels, changes a few globals the way play would, and
// resets again. TobbleScreen and NewFade must keep their new values while the others return to the
// start.
TEST_F(ResetTest, ASecondGameStartsLikeTheFirstExceptWhatCarriesOver) {
  SetAndResetNeededVars();
  // The first game moves on: the dog wanders, the fade ends low, a room opens.
  TobbleScreen = 7;
  // 0.25 is exact in binary, so the equality check after the second reset needs no tolerance.
  NewFade = 0.25f;
  Screen = 64;
  GameOver = 2;
  Room12Passkey = 1;
  // Opens an entry the reset is responsible for; it has to read "0" again afterwards, unlike
  // entries 5 to 7, which the reset leaves alone.
  WorldsOpen[2] = "1";
  SetAndResetNeededVars();
  EXPECT_EQ(TobbleScreen, 7);
  EXPECT_EQ(NewFade, 0.25f);
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(GameOver, 0);
  EXPECT_EQ(Room12Passkey, 0);
  EXPECT_EQ(WorldsOpen[2], "0");
  EXPECT_EQ(Retning, 0) << "facing right";
  EXPECT_EQ(CurrentWorld, 0);
}

}  // namespace

// The cyborgs' defeat by the gold dust: the passes of each room's fades and
// collapse, the stills, the falls at their counters with one bang and one debris
// cluster each, the victory fade into room 24 with the hero's remarks, and what the
// scene leaves behind, in the station and in the tomb world's room 11.
#include "game/scenes/defeat.h"

#include <algorithm>
#include <array>

#include "game/frame/bubbles.h"
#include "game/frame/items.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/effects.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"

namespace {

using roomkit::Frames;
using roomkit::ImagesOf;

constexpr int kFade = 51, kLoop = 250;
constexpr int kRoomPasses = kFade + kLoop + kFade;
constexpr int kPasses = 3 * kRoomPasses + kFade;  // 1107

// The first frame (of Frames()) of room r's fade-in, loop and fade-out.
constexpr int FadeInOf(int r) { return r * kRoomPasses; }
constexpr int LoopOf(int r) { return r * kRoomPasses + kFade; }
constexpr int FadeOutOf(int r) { return r * kRoomPasses + kFade + kLoop; }
constexpr int kVictory = 3 * kRoomPasses;

struct RoomLayout {
  const TImage* background;
  int figures, x0, dx;
  int shadows, shadowX0;  // in the loop, 100 apart
  int standMin, standMax, fallenMin, fallenMax, fallenEnd;
};
const RoomLayout kRooms[] = {
    {&Room23, 5, 50, 100, 5, 50, 40, 45, 22, 32, 22},
    {&Room27b, 3, 200, 130, 5, 50, 10, 15, 11, 21, 21},
    {&Room20, 5, 150, 130, 6, 130, 40, 45, 22, 32, 22},
};

class DefeatTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    Sound::List.Clear();
    boom = shiptest::LoadSilentSound(SandboxHome(), "Boom");
    SoundON = 1;
    NewFade = 1.0f;
    // Room 24 as its branch calls the scene: the air unit has taken the gold.
    Screen = 24;
    CurrentWorld = 2;
    Xpos = 780;
    Retning = 0;
    Room20WireFix = 1;
    GoldReleasedIntoAircon = 1;
    Room24GoldCounter = 300;
    DisableMovement = 1;
    DialogInProgress = 1;
    IdleCounter = 17;
    Idle = 1;
  }

  void Run() {
    ClearDrawTrace();
    ClearSoundTrace();
    calls.clear();
    start = FrameCount();
    ShowMetraxdeathCutscenes();
  }

  // The flips (counted from the scene's start) on which "Boom" was played.
  std::vector<long> Booms() const {
    std::vector<long> out;
    for (const SoundEvent& e : SoundTrace())
      if (e.kind == SoundEventKind::Play && e.url == boom) out.push_back(e.flip - start);
    return out;
  }

  String boom;
  long start = 0;
};

std::vector<DrawCall> DrawnAt(const std::vector<DrawCall>& calls, double x, double y) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls)
    if (c.x == x && c.y == y) out.push_back(c);
  return out;
}

TEST_F(DefeatTest, EachRoomFadesInCollapsesAndFadesOutThenRoom24FadesIn) {
  Run();
  EXPECT_EQ(FrameCount() - start, kPasses);
  const auto frames = Frames();
  ASSERT_EQ(int(frames.size()), kPasses + 1);

  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    for (int i = 0; i < kFade; ++i) {
      const auto in = ImagesOf(frames[std::size_t(FadeInOf(r) + i)], Bufferscreen);
      const auto out = ImagesOf(frames[std::size_t(FadeOutOf(r) + i)], Bufferscreen);
      ASSERT_EQ(in.size(), 1u) << i;
      ASSERT_EQ(out.size(), 1u) << i;
      EXPECT_NEAR(in[0].alpha, 0.02 * i, 1e-5) << i;
      EXPECT_NEAR(out[0].alpha, 1.0 - 0.02 * i, 1e-5) << i;
      // The marker goes over the grab at the grab's alpha.
      const auto marker = ImagesOf(frames[std::size_t(FadeInOf(r) + i)], CinematicGFX);
      ASSERT_EQ(marker.size(), 1u);
      EXPECT_NEAR(marker[0].alpha, 0.02 * i, 1e-5);
    }
    for (int k = 0; k < kLoop; ++k) {
      const auto& f = frames[std::size_t(LoopOf(r) + k)];
      ASSERT_EQ(ImagesOf(f, *kRooms[r].background).size(), 1u) << k;
      EXPECT_TRUE(ImagesOf(f, Bufferscreen).empty());
      EXPECT_EQ(ImagesOf(f, CinematicGFX).size(), 1u);
      EXPECT_EQ(ImagesOf(f, Panel).size(), 1u);
      // The current room stays 24, so the gold haze drifts over every room.
      EXPECT_FALSE(ImagesOf(f, GoldDustGFX).empty()) << k;
    }
  }
  for (int i = 0; i < kFade; ++i) {
    const auto g = ImagesOf(frames[std::size_t(kVictory + i)], Bufferscreen);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_NEAR(g[0].alpha, 0.02 * i, 1e-5);
  }
  EXPECT_TRUE(frames.back().empty()) << "nothing is drawn after the last fade";

  // Each fade-out starts from a grab of the loop's last pass, taken before its marker.
  for (int r = 0; r < 3; ++r) {
    const auto& last = frames[std::size_t(FadeOutOf(r) - 1)];
    int grab = -1, marker = -1;
    for (std::size_t i = 0; i < last.size(); ++i) {
      if (last[i].kind == DrawKind::Grab) grab = int(i);
      if (last[i].kind == DrawKind::Image && last[i].image == CinematicGFX.get()) marker = int(i);
    }
    EXPECT_GE(grab, 0) << r;
    EXPECT_LT(grab, marker) << r;
  }

  // The victory still: room 24, its monitor, panel, items and the hero, then the grab.
  const auto& victory = frames[std::size_t(kVictory)];
  auto index = [&](const TImage& img) {
    for (std::size_t i = 0; i < victory.size(); ++i)
      if (victory[i].kind == DrawKind::Image && victory[i].image == img.get()) return int(i);
    return -1;
  };
  int grab = -1;
  for (std::size_t i = 0; i < victory.size(); ++i)
    if (victory[i].kind == DrawKind::Grab) grab = int(i);
  const int room = index(Room24), monitor = index(Ss2Monitor), panel = index(Panel),
            hero = index(PlayerGFX), haze = index(GoldDustGFX);
  ASSERT_GE(room, 0);
  EXPECT_LT(room, monitor);
  EXPECT_LT(monitor, panel);
  EXPECT_LT(panel, hero);
  EXPECT_LT(hero, haze);
  EXPECT_LT(haze, grab);
  const auto m = ImagesOf(victory, Ss2Monitor);
  EXPECT_EQ(m[0].frame, 0);
  EXPECT_EQ(m[0].x, 186);
  EXPECT_EQ(m[0].y, 266);
  EXPECT_EQ(ImagesOf(victory, PlayerGFX)[0].x, 780) << "the hero where he stood";

  // Keys are asked in both fades of the first two rooms and in the last room's
  // fade-in only.
  EXPECT_EQ(Called("Controls"), 2 * kFade + 2 * kFade + kFade);
}

TEST_F(DefeatTest, TheStillsShowTheSoldiersAsTheyStandBeforeTheGold) {
  // The stasis room's blink bits as its branch left them.
  EnemyRowFrames = {1, 0, 1, 0, 0, 0};
  Run();
  const auto frames = Frames();
  ASSERT_EQ(int(frames.size()), kPasses + 1);
  struct Still {
    int shadows, shadowX0;
    std::vector<int> x, frame;  // in drawing order
  };
  const Still stills[] = {
      {5, 50, {450, 350, 250, 150, 50}, {46, 46, 47, 46, 47}},
      {3, 50, {200, 350, 500}, {46, 4, 4}},
      {6, 130, {670, 540, 410, 280, 150}, {44, 44, 44, 44, 44}},
  };
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    // The still is drawn, grabbed and cleared before the first fade pass.
    std::vector<DrawCall> still;
    for (const DrawCall& c : frames[std::size_t(FadeInOf(r))]) {
      if (c.kind == DrawKind::Grab) break;
      still.push_back(c);
    }
    ASSERT_EQ(ImagesOf(still, *kRooms[r].background).size(), 1u);
    const auto figures = ImagesOf(still, MetraxmanFrames);
    ASSERT_EQ(figures.size(), stills[r].x.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
      EXPECT_EQ(figures[i].x, stills[r].x[i]) << i;
      EXPECT_EQ(figures[i].y, 260);
      EXPECT_EQ(figures[i].frame, stills[r].frame[i]) << i;
    }
    const auto shadows = ImagesOf(still, ShadowPlayer);
    ASSERT_EQ(int(shadows.size()), stills[r].shadows);
    for (std::size_t i = 0; i < shadows.size(); ++i) {
      EXPECT_EQ(shadows[i].x, stills[r].shadowX0 + 100 * int(i));
      EXPECT_EQ(shadows[i].y, 528);
      EXPECT_NEAR(shadows[i].alpha, 0.3, 1e-6);
    }
    EXPECT_FALSE(ImagesOf(still, GoldDustGFX).empty());
    EXPECT_EQ(ImagesOf(still, Panel).size(), 1u);
  }
  // The props: the air warning, the dead crewman, the mended wires.
  auto prop = [&](int r, const TImage& img) {
    const auto p = ImagesOf(frames[std::size_t(LoopOf(r))], img);
    DrawCall none{};
    none.frame = -1;
    return p.empty() ? none : p[0];
  };
  EXPECT_EQ(prop(0, Ss2AirWarning).frame, 2);
  EXPECT_EQ(prop(0, Ss2AirWarning).x, 866);
  EXPECT_EQ(prop(0, Ss2AirWarning).y, 368);
  EXPECT_EQ(prop(1, DeadDudeGFX).x, 400);
  EXPECT_EQ(prop(1, DeadDudeGFX).y, 470);
  EXPECT_EQ(prop(2, Ss2Wires).frame, 1);
  EXPECT_EQ(prop(2, Ss2Wires).x, 180);
  EXPECT_EQ(prop(2, Ss2Wires).y, 452);
  // The dark hallway has the stars behind its windows, in its still and its loop.
  for (const auto& f : {frames[std::size_t(FadeInOf(1))], frames[std::size_t(LoopOf(1) + 7)]}) {
    int star = -1, room = -1;
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (star < 0 && f[i].kind == DrawKind::Rect) star = int(i);
      if (room < 0 && f[i].kind == DrawKind::Image && f[i].image == Room27b.get()) room = int(i);
    }
    EXPECT_GE(star, 0);
    EXPECT_LT(star, room);
  }
}

TEST_F(DefeatTest, EveryFigureFallsOnItsCounterWithOneBangAndItsDebris) {
  // Delays of both parities at the ends of the range, set on the loop's first pass
  // (they only count down from counter 420 on).
  const std::array<Int, 5> delays = {1, 2, 59, 60, 31};
  int flips = 0;
  // Room A's loop passes that added debris, and where the new squares lay.
  std::vector<int> debrisAt;
  std::vector<std::pair<double, double>> debrisSpan;
  int afterLastPass = 0;
  onCall = [&](const String& name) {
    const bool inLoopA = flips >= kFade && flips < kFade + kLoop;
    if (name == "ShowParticles" && inLoopA) {
      const int added = Particles2_list.Count() - afterLastPass;
      if (added > 0) {
        debrisAt.push_back(flips - kFade);
        double lo = 1e9, hi = -1e9;
        for (int i = Particles2_list.Count() - added; i < Particles2_list.Count(); ++i) {
          const Particles2* p = Particles2_list.At(i);
          lo = std::min(lo, double(p->x));
          hi = std::max(hi, double(p->x));
          EXPECT_EQ(p->r, 248);
          EXPECT_EQ(p->g, 183);
          EXPECT_EQ(p->b, 8);
        }
        debrisSpan.emplace_back(lo, hi);
      }
    }
    if (name != "FlipScreen") return;
    ++flips;
    if (flips == kFade + 1)
      for (std::size_t i = 0; i < 5; ++i) EnemyCollapseDelays[i] = delays[i];
    afterLastPass = Particles2_list.Count();
  };
  Run();
  const auto frames = Frames();
  ASSERT_EQ(int(frames.size()), kPasses + 1);

  // Room A: the counter of loop pass k is 350 + k while it draws.
  std::vector<int> expectedBangs;
  for (int a = 0; a < 5; ++a) {
    SCOPED_TRACE(a);
    const int x = 50 + 100 * a;
    int firstFallen = -1;
    int previous = 99;
    for (int k = 0; k < kLoop; ++k) {
      const auto& f = frames[std::size_t(LoopOf(0) + k)];
      const auto fallen = DrawnAt(ImagesOf(f, MetraxCTRdead), x, 250);
      const auto standing = DrawnAt(ImagesOf(f, MetraxmanFrames), x, 260);
      ASSERT_EQ(fallen.size() + standing.size(), 1u) << k;
      if (!fallen.empty()) {
        if (firstFallen < 0) firstFallen = 350 + k;
        EXPECT_LE(fallen[0].frame, previous) << "the fall never goes back";
        previous = fallen[0].frame;
        if (350 + k == firstFallen) {
          EXPECT_EQ(fallen[0].frame, 32) << "upright at the fall";
        }
        if (350 + k >= 538) {
          EXPECT_EQ(fallen[0].frame, 22) << "lying by counter 538";
        }
      } else {
        EXPECT_EQ(firstFallen, -1) << "nobody gets up again";
      }
    }
    EXPECT_EQ(firstFallen, 420 + delays[std::size_t(a)] / 2);
    expectedBangs.push_back(firstFallen - 1 - 350);
  }
  // One bang and one cluster of four bursts on each figure's last standing pass.
  std::vector<long> bangsA;
  for (long flip : Booms())
    if (flip >= LoopOf(0) && flip < LoopOf(0) + kLoop) bangsA.push_back(flip - LoopOf(0));
  std::sort(expectedBangs.begin(), expectedBangs.end());
  EXPECT_EQ(bangsA, std::vector<long>(expectedBangs.begin(), expectedBangs.end()));
  EXPECT_EQ(debrisAt, expectedBangs);
  // Four bursts within 16 pixels of the figure's debris point (120 + 100a), each a
  // grid 24 pixels wide.
  ASSERT_EQ(debrisSpan.size(), 5u);
  std::vector<int> byPass(5);
  for (int a = 0; a < 5; ++a) byPass[std::size_t(a)] = 420 + delays[std::size_t(a)] / 2 - 1 - 350;
  for (std::size_t i = 0; i < debrisAt.size(); ++i) {
    const int a = int(std::find(byPass.begin(), byPass.end(), debrisAt[i]) - byPass.begin());
    ASSERT_LT(a, 5);
    EXPECT_GE(debrisSpan[i].first, 120 + 100 * a - 16) << a;
    EXPECT_LE(debrisSpan[i].second, 120 + 100 * a + 16 + 24 + 1) << a;
  }
  EXPECT_EQ(int(Booms().size()), 5 + 3 + 5);
}

TEST_F(DefeatTest, EachRoomUsesItsOwnSpritesAndEndsWithEveryoneOnTheFloor) {
  Run();
  const auto frames = Frames();
  ASSERT_EQ(int(frames.size()), kPasses + 1);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    const RoomLayout& room = kRooms[r];
    for (int k = 0; k < kLoop; ++k) {
      const auto& f = frames[std::size_t(LoopOf(r) + k)];
      const auto standing = ImagesOf(f, MetraxmanFrames);
      const auto fallen = ImagesOf(f, MetraxCTRdead);
      ASSERT_EQ(int(standing.size() + fallen.size()), room.figures) << k;
      for (const DrawCall& c : standing) {
        EXPECT_GE(c.frame, room.standMin);
        EXPECT_LE(c.frame, room.standMax);
      }
      for (const DrawCall& c : fallen) {
        EXPECT_GE(c.frame, room.fallenMin);
        EXPECT_LE(c.frame, room.fallenMax);
      }
      // Everyone stands until counter 420 and lies by 450.
      if (350 + k < 420) {
        EXPECT_TRUE(fallen.empty()) << k;
      }
      if (350 + k >= 450) {
        EXPECT_TRUE(standing.empty()) << k;
      }
      EXPECT_EQ(int(ImagesOf(f, ShadowPlayer).size()), room.shadows);
      EXPECT_EQ(ImagesOf(f, ShadowPlayer).front().x, room.shadowX0);
    }
    // The last pass, the one the fade-out shows: every figure at the end of its fall,
    // at its x, in the room's drawing order.
    const auto last = ImagesOf(frames[std::size_t(FadeOutOf(r) - 1)], MetraxCTRdead);
    ASSERT_EQ(int(last.size()), room.figures);
    for (int i = 0; i < room.figures; ++i) {
      const int a = r == 1 ? i : room.figures - 1 - i;
      EXPECT_EQ(last[std::size_t(i)].x, room.x0 + room.dx * a);
      EXPECT_EQ(last[std::size_t(i)].frame, room.fallenEnd);
    }
  }
}

TEST_F(DefeatTest, WithoutSoundNoBangIsHeardAndTheSceneIsTheSame) {
  SoundON = 0;
  Run();
  EXPECT_EQ(FrameCount() - start, kPasses);
  EXPECT_TRUE(Booms().empty());
  EXPECT_EQ(MetraxmenDefeated, 1);
}

TEST_F(DefeatTest, ItLeavesTheStationSavedWorldThreeOpenAndRoom11Cleared) {
  // Room 11 as the cyborgs' gas left it, and things in room 12 that must stay.
  AddEnemies(475, 250, 1, 11, 0);
  AddEnemies(550, 250, 1, 11, 1);
  AddEnemies(300, 250, 1, 12, 0);
  AddSmoke(500, 300, 11, 11);
  AddSmoke(400, 300, 12, 12);
  AddSmoke(600, 300, 11, 11);
  AddItemToScreen(380, 526, 8, 11, 0, 1);
  AddItemToScreen(420, 526, 2, 11, 0, 1);
  AddItemToScreen(200, 526, 2, 12, 0, 1);
  MetraxSmokeEnabled = 1;
  WorldsOpen[2] = "0";
  Run();

  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 1) << "left as it was";
  EXPECT_EQ(GoldReleasedIntoAircon, 1);
  EXPECT_EQ(MetraxmenDefeated, 1);
  EXPECT_EQ(IdleCounter, 240);
  EXPECT_EQ(Idle, 0);
  EXPECT_EQ(WorldsOpen[2], "1");
  EXPECT_EQ(MetraxSmokeEnabled, 0);
  EXPECT_EQ(Screen11fix, 1);
  EXPECT_EQ(Room24GoldCounter, 600) << "room 24's trigger at 300 never comes again";
  EXPECT_EQ(Screen, 24);

  ASSERT_EQ(Enemies_list.Count(), 1);
  EXPECT_EQ(Enemies_list.First()->screen, 12);
  ASSERT_EQ(Particles_list.Count(), 1);
  EXPECT_EQ(Particles_list.First()->Screen, 12);
  std::vector<std::pair<Int, Int>> left;
  for (items* it : Items_list)
    if (it->screen == 11 || it->screen == 12 || it->whichtype == 2)
      left.emplace_back(it->whichtype, it->screen);
  // The new game's own grenade in room 10 stays too.
  EXPECT_EQ(left, (std::vector<std::pair<Int, Int>>{{2, 10}, {8, 11}, {2, 12}}));

  // The hero's two remarks, for the frame loop to show.
  struct Expected {
    Int x, y;
    const char* txt1;
    const char* txt2;
    Int delay;
  };
  const Expected remarks[] = {
      {18, 5, "Yes, the Space Station is saved", "...the Metraxmen are no more.", 10},
      {21, 8, "Perhaps it's finally time to send", "Pelka off to South Brindle.", 40},
  };
  ASSERT_EQ(SpeechBubbles_list.Count(), 2);
  int i = 0;
  for (SpeechBubbles* b : SpeechBubbles_list) {
    SCOPED_TRACE(i);
    const Expected& e = remarks[i++];
    EXPECT_EQ(b->x, e.x);
    EXPECT_EQ(b->y, e.y);
    EXPECT_EQ(b->Lines, 2);
    EXPECT_EQ(b->txt1, e.txt1);
    EXPECT_EQ(b->txt2, e.txt2);
    EXPECT_EQ(b->DelayBeforeDisplay, e.delay);
    EXPECT_EQ(b->Time, 300);
    EXPECT_EQ(b->who, 0);
  }
}

TEST_F(DefeatTest, WalkingKeysDoNothingWhileTheSceneRuns) {
  PressKeyAt(FrameCount() + 5, KEY_LEFT);
  Run();
  EXPECT_EQ(Xpos, 780.0f);
  EXPECT_EQ(Screen, 24);
}

}  // namespace

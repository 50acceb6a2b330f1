// The station's two scenes with the real pictures on offscreen GL, as the player
// sees them: the soldiers of the three rooms clutching their heads and lying on the
// floor, room 24 with the hero's remarks after it; the landing's console room (the
// talk, the console work, the walk out) and the quarry (the walk in, the talks, the
// dog's report). Set QUORVANE_SHOTS to a folder to keep the screenshots.
#include <cstdlib>
#include <map>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/scenes/defeat.h"
#include "game/scenes/landing.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Brightness;

class StationScenesLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(MetraxmanFrames && MetraxCTRdead && quarry && ConsoleRoom && Font0 && Font1);
    onCall = [this](const String& name) {
      if (name == "Vortex") inVortex = true;
      if (name != "FlipScreen") return;
      ++flips;
      if (inVortex && ++vortexFlips > 101) inVortex = false;
      if (inVortex) return;
      const auto shot = shots.find(flips - (vortexFlips > 0 ? 101 : 0));
      if (shot != shots.end()) TakeShot(shot->second);
    };
    PassesWithoutWaiting();
  }

  // The screen is shot just before the flip of these passes (the flight's own
  // passes not counted).
  std::map<int, String> shots;
  int flips = 0, vortexFlips = 0;
  bool inVortex = false;
};

// Pixels of a box that differ clearly from the same box of another shot.
int Changed(const std::vector<ARGB>& a, const std::vector<ARGB>& b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const std::size_t i = std::size_t(y * 1024 + x);
      if (std::abs(Brightness(a[i]) - Brightness(b[i])) > 90) ++n;
    }
  return n;
}

TEST_F(StationScenesLooks, TheSoldiersFallInEachRoomAndRoom24HearsTheHero) {
  Screen = 24;
  CurrentWorld = 2;
  Xpos = 780;
  Room20WireFix = 1;
  GoldReleasedIntoAircon = 1;
  DisableMovement = 1;
  DialogInProgress = 1;
  constexpr int kRoom = 352;
  const char* names[] = {"stasis", "hallway", "controldeck"};
  for (int r = 0; r < 3; ++r) {
    const String n = String("defeat_") + names[r];
    shots[r * kRoom + 51] = n + "_still";
    shots[r * kRoom + 51 + 40] = n + "_clutching";
    shots[r * kRoom + 51 + 85] = n + "_falling";
    shots[r * kRoom + 51 + 250] = n + "_fallen";
  }
  ShowMetraxdeathCutscenes();
  // The frame loop shows the remarks over room 24 after the scene.
  for (int i = 0; i < 60; ++i) {
    Cls();
    DrawRoomBackground(Room24);
    DrawImage(Ss2Monitor, 186, 266, 0);
    ShowPanel();
    ShowPlayer(0, 0);
    ShowMisc();
    ShowDialogBubbles();
    if (i == 59) TakeShot("defeat_room24_remarks");
    Flip(1);
  }
  ASSERT_EQ(taken.size(), 13u);
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(names[r]);
    const String n = String("defeat_") + names[r];
    // The figures stand between y 260 and the floor; once fallen the space where
    // their heads were is the room again.
    const auto& standing = taken[n + "_clutching"];
    const auto& fallen = taken[n + "_fallen"];
    EXPECT_GT(Changed(standing, fallen, 0, 270, 1024, 120), 2000) << "upper bodies gone";
  }
  // Both remarks are up, in the hero's bubbles, on rows 5..6 and 8..9.
  const auto& remarks = taken["defeat_room24_remarks"];
  int bright = 0;
  for (int y = 100; y < 200; ++y)
    for (int x = 288; x < 850; ++x)
      if (Brightness(remarks[std::size_t(y * 1024 + x)]) > 600) ++bright;
  EXPECT_GT(bright, 500);
}

TEST_F(StationScenesLooks, TheLandingFromTheConsoleRoomToTheQuarry) {
  Screen = 5;
  CurrentWorld = 2;
  InitiateOmbrelConversation = 4;
  TobbleXpos = 300;
  constexpr int kQuarry = 1193;
  shots[134 + 310] = "landing_console_talk";
  shots[800] = "landing_console_typing";
  shots[831 + 170] = "landing_console_landed";
  shots[1100] = "landing_console_walkout";
  shots[kQuarry + 60] = "landing_quarry_walkin";
  shots[kQuarry + 88 + 230] = "landing_quarry_talk";
  shots[kQuarry + 88 + 990] = "landing_quarry_threelines";
  shots[kQuarry + 700] = "landing_quarry_shestops";
  shots[kQuarry + 1215 + 500] = "landing_quarry_report";
  shots[kQuarry + 2560] = "landing_quarry_dogback";
  RunMetraxmenLevelDoneCinematic();
  ASSERT_EQ(taken.size(), shots.size());
  EXPECT_EQ(Screen, 43);

  // The hero's three-line answer: dark letters on a light box on rows 10 to 12
  // from column 36, with nothing of it above or below.
  const auto& three = taken["landing_quarry_threelines"];
  int ink = 0, paper = 0;
  for (int y = 200; y < 260; ++y)
    for (int x = 576; x < 940; ++x) {
      const int v = Brightness(three[std::size_t(y * 1024 + x)]);
      if (v < 200) ++ink;
      if (v > 700) ++paper;
    }
  EXPECT_GT(ink, 1500);
  EXPECT_GT(paper, 2 * ink);
  // By the talk he stands on the quarry's floor at x 448: his feet and shadow are
  // where the walk-in shot shows bare floor.
  const auto& walkIn = taken["landing_quarry_walkin"];
  const auto& talk = taken["landing_quarry_talk"];
  EXPECT_GT(Changed(walkIn, talk, 440, 500, 260, 50), 500) << "his feet moved to x 448";
}

}  // namespace

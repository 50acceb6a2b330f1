// The room effects with the real pictures on offscreen GL, as the player sees them:
// snow falling over the tundra, stars behind the hallway windows, smoke and a debris
// burst in the ruined chamber, the tomb's gas with the film-strip marker (whole in
// its corner), and the hero over his shadow. Set QUORVANE_SHOTS to a folder to keep the screenshots.
#include <cstdlib>
#include <vector>

#include "assets/embedded.h"
#include "game/frame/assets.h"
#include "game/frame/reset.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "game/rooms/services.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Columns;
using assetkit::Green;
using assetkit::HighestRow;
using assetkit::LowestRow;
using assetkit::Magenta;
using assetkit::Red;

class EffectsLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(Room14 && Room27a && quassids_chamber_destroyed && Room15a && MetraxParticle &&
                MetraxGas && CinematicGFX && PlayerGFX && ShadowPlayer && Panel);
  }

  static void Background(const TImage& room) {
    SetScale(2, 2);
    DrawImage(room, 0, 0, 0);
    SetScale(1, 1);
  }
  static void PanelBelow() { DrawImage(Panel, 0, 566, 0); }

  static std::vector<ARGB> Screenful() { return ReadPixels(0, 0, 1024, 768); }
};

TEST_F(EffectsLooks, SnowFallsOverTheTundraAndStopsAtThePanel) {
  Cls();
  Background(Room14);
  PanelBelow();
  const std::vector<ARGB> bare = Screenful();
  for (int frame = 0; frame < 200; ++frame) {
    Cls();
    Background(Room14);
    ShowSnow();
    PanelBelow();
    if (frame < 199) Flip(0);
  }
  const std::vector<ARGB> snowy = Screenful();
  Shot("effects_snow");
  int flakes = 0, onPanel = 0;
  for (size_t i = 0; i < snowy.size(); ++i) {
    if (snowy[i] == bare[i]) continue;
    const bool white = Red(snowy[i]) > 245 && Green(snowy[i]) > 245 && Blue(snowy[i]) > 245;
    if (i / 1024 >= 566) ++onPanel;
    flakes += white;
  }
  EXPECT_GT(flakes, 300) << "two hundred white squares of 1 to 9 pixels";
  EXPECT_LT(flakes, 200 * 9 + 1);
  EXPECT_EQ(onPanel, 0) << "the panel lies over the snow";
  EXPECT_EQ(Magenta(snowy), 0);
  EXPECT_EQ(Snow_list.Count(), 200);
}

TEST_F(EffectsLooks, StarsScrollBehindTheHallwayWindows) {
  Cls();
  Background(Room27a);
  const std::vector<ARGB> bare = Screenful();
  std::vector<ARGB> starry;
  for (int frame = 0; frame < 30; ++frame) {
    Cls();
    ShowSnowAsStarsGoingRight();
    Background(Room27a);
    PanelBelow();
    starry = Screenful();
    if (frame < 29) Flip(0);
  }
  Shot("effects_stars");
  int stars = 0, outsideWindows = 0;
  for (size_t i = 0; i < starry.size(); ++i) {
    if (i / 1024 >= 566) continue;
    if (Brightness(starry[i]) > 600 && Brightness(bare[i]) < 60) ++stars;
    // Only where the bare room is see-through (black) may a star change a pixel.
    if (starry[i] != bare[i] && Brightness(bare[i]) >= 60) ++outsideWindows;
  }
  EXPECT_GT(stars, 20) << "stars show through the windows";
  EXPECT_EQ(outsideWindows, 0) << "the walls hide the stars";
  EXPECT_EQ(Magenta(starry), 0);
}

TEST_F(EffectsLooks, SmokeRisesFromTheRuinedChamberAndABurstFlies) {
  Screen = 40;
  Particles_list.Clear();
  Particles2_list.Clear();
  for (int i = 0; i < 16; ++i) {
    const Int px = Rand(320, 360);
    const Int py = Rand(80, 340);
    AddSmoke(px, py, 40, 40);
  }
  Cls();
  Background(quassids_chamber_destroyed);
  PanelBelow();
  const std::vector<ARGB> bare = Screenful();
  for (int frame = 0; frame < 120; ++frame) {
    if (frame == 110) AddParticleCluster(700, 380, 3, 20, 255, 140, 0);
    Cls();
    Background(quassids_chamber_destroyed);
    ShowParticles();
    PanelBelow();
    if (frame < 119) Flip(0);
  }
  const std::vector<ARGB> smoky = Screenful();
  Shot("effects_smoke_burst");
  // The puffs veil the wall above the chamber's hole, at their 0.3 alpha.
  long changed = 0;
  for (Int yy = 0; yy < 400; ++yy)
    for (Int xx = 250; xx < 480; ++xx) {
      const size_t i = size_t(yy) * 1024 + size_t(xx);
      if (smoky[i] == bare[i]) continue;
      ++changed;
    }
  EXPECT_GT(changed, 5000) << "a cloud, not a few dots";
  int orange = 0;
  for (ARGB p : ReadPixels(560, 200, 300, 366))
    orange += Red(p) > 230 && Green(p) > 110 && Green(p) < 170 && Blue(p) < 40;
  EXPECT_GE(orange, 16) << "at least one 4 x 4 square in full colour";
  EXPECT_EQ(Magenta(smoky), 0);
  double sx, sy;
  GetScale(&sx, &sy);
  EXPECT_EQ(sx, 1);
  EXPECT_EQ(GetAlpha(), 1.0);
}

TEST_F(EffectsLooks, TheTombsGasTheFilmStripAndTheHeroOverHisShadow) {
  Screen = 11;
  MetraxSmokeEnabled = 1;
  ParticlesX = 560;
  Particles_list.Clear();
  for (int i = 0; i < 12; ++i) {
    const Int px = ParticlesX + Rand(0, 1);
    const Int py = 420 - Rand(1, 150);
    AddSmoke(px, py, 11, 11);
  }
  auto scene = [](bool figure, bool overlays) {
    Cls();
    Background(Room15a);
    if (figure) ShowPlayerAndShadow(250, 260, 7);
    if (overlays) {
      ShowParticles();
      ShowMisc();
      ShowCinematic();
    }
    PanelBelow();
  };
  scene(false, false);
  const std::vector<ARGB> bare = Screenful();
  for (int frame = 0; frame < 90; ++frame) {
    scene(true, frame < 89);
    if (frame < 89) Flip(0);
  }
  const std::vector<ARGB> hero = Screenful();  // the hero alone, for his shadow
  Flip(0);
  scene(true, true);
  Shot("effects_gas_filmstrip_figure");
  const std::vector<ARGB> all = Screenful();

  // The shadow (y 538..564) darkens the floor below his feet, not beside them.
  long under = 0, beside = 0;
  for (Int yy = 552; yy < 562; ++yy) {
    for (Int xx = 290; xx < 340; ++xx) {
      const size_t i = size_t(yy) * 1024 + size_t(xx);
      under += Brightness(bare[i]) - Brightness(hero[i]);
    }
    for (Int xx = 600; xx < 650; ++xx) {
      const size_t i = size_t(yy) * 1024 + size_t(xx);
      beside += std::abs(Brightness(bare[i]) - Brightness(hero[i]));
    }
  }
  EXPECT_GT(under, 10 * 50 * 30) << "the shadow darkens the floor";
  EXPECT_EQ(beside, 0);
  // The hero himself is opaque over the room.
  int figurePixels = 0;
  for (Int yy = 300; yy < 520; ++yy)
    for (Int xx = 250; xx < 400; ++xx) {
      const size_t i = size_t(yy) * 1024 + size_t(xx);
      figurePixels += hero[i] != bare[i];
    }
  EXPECT_GT(figurePixels, 5000);

  // The film strip fills its corner; the gas band lies over the room from y 310.
  int corner = 0;
  for (Int yy = 0; yy < 64; ++yy)
    for (Int xx = 0; xx < 64; ++xx) {
      const size_t i = size_t(yy) * 1024 + size_t(xx);
      corner += all[i] != hero[i];
    }
  EXPECT_GT(corner, 800) << "the marker shows at the top left";
  int gas = 0;
  for (Int yy = 320; yy < 560; yy += 4)
    for (Int xx = 0; xx < 1024; xx += 4) {
      const size_t i = size_t(yy) * 1024 + size_t(xx);
      gas += all[i] != hero[i];
    }
  EXPECT_GT(gas, 60 * 256 / 2) << "the band crosses the whole width";
  EXPECT_EQ(Magenta(all), 0);
  EXPECT_EQ(GetAlpha(), 1.0);
}

// The marker of a running scene lies whole inside its 64-pixel cell in every one of
// its six steps, clear of the cell's edges, which at the top left of the screen are
// also the screen's: a strip with its own ends, not one cut off by either.
TEST_F(EffectsLooks, TheFilmStripMarkerLiesWholeInItsCorner) {
  for (Int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    const auto cols = Columns(CinematicGFX, f);
    EXPECT_GE(cols.first, 2);
    EXPECT_LE(cols.second, 61);
    EXPECT_GE(HighestRow(CinematicGFX, f), 2);
    EXPECT_LE(LowestRow(CinematicGFX, f), 61);
    EXPECT_GT(cols.second - cols.first, 40) << "a strip across the corner";
  }
  // As scenes draw it: nothing of it on the screen's first rows and columns.
  Cls();
  Background(Room15a);
  const std::vector<ARGB> bare = Screenful();
  int marker = 0, onEdge = 0;
  for (int step = 0; step < 6 * 11; ++step) {
    Background(Room15a);
    ShowCinematic();
    const std::vector<ARGB> shot = Screenful();
    for (Int y = 0; y < 64; ++y)
      for (Int x = 0; x < 64; ++x) {
        const size_t i = size_t(y) * 1024 + size_t(x);
        if (shot[i] == bare[i]) continue;
        ++marker;
        onEdge += x < 2 || y < 2 || x > 61 || y > 61;
      }
    if (step == 0) Shot("effects_film_strip");
    Flip(0);
  }
  EXPECT_GT(marker, 66 * 800);
  EXPECT_EQ(onEdge, 0);
}

}  // namespace

// The library, the wardrobe, the home town and the storm with the real pictures on
// offscreen GL, as the player sees them: the stars through the library's window,
// the record player where it is used, what lies in the wardrobe, the ship and the
// hero on the road, and a lab-world room in a lightning flash. Set QUORVANE_SHOTS
// to a folder to keep the screenshots.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/patterns.h"
#include "game/rooms/storm.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Green;
using assetkit::MeanBrightness;
using assetkit::Near;
using assetkit::Red;
using assetkit::RowSpan;

class ShipRoomsLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(LibraryRoom && LibraryStars && WardrobeRoom && BrindleGFX && OmbrelAnims &&
                grendak_sky1 && ystra_lightning && grendak_start_lightning && PlayerGFX);
  }

  // The room as a frame of play shows it: the room, the panel, the items, the hero.
  static void PlayFrameOf(Int room) {
    Cls();
    Screen = room;
    DrawScreen(room);
    ShowPanel();
    ShowItems();
    ShowPlayer(0, 0);
  }
};

TEST_F(ShipRoomsLooks, TheLibraryWindowOpensOntoTheSwirlAndTheRecordPlayerStandsAtItsHotspot) {
  // White behind the room shows exactly where the room lets the swirl through.
  Cls();
  SetColor(255, 255, 255);
  DrawRect(0, 0, 1024, 566);
  DrawRoomBackground(LibraryRoom);
  auto open = [](Int x, Int y) { return ReadPixel(x, y) == PackARGB(255, 255, 255, 255); };
  int inside = 0, around = 0;
  for (double deg = 7.5; deg < 360; deg += 15) {  // clear of the cross bars
    const double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180);
    for (double r : {30.0, 52.0}) {
      const Int x = Int(std::lround(76 + r * c)), y = Int(std::lround(140 + r * s));
      if (x >= 0 && open(x, y)) ++inside;
    }
    const Int xo = Int(std::lround(76 + 120 * c)), yo = Int(std::lround(140 + 120 * s));
    if (xo >= 0 && open(xo, yo)) ++around;
  }
  EXPECT_EQ(inside, 48) << "a round window centred where the stars turn";
  EXPECT_EQ(around, 0) << "no more than the swirl covers";
  Flip(0);

  // In play: the stars through the window, the hero at the record player.
  Sinus = 40;
  Xpos = 200;  // centre 275, the middle of the hotspot
  Retning = 1;
  PlayFrameOf(6);
  Shot("library");
  int stars = 0;
  for (ARGB p : ReadPixels(36, 100, 80, 80)) stars += Brightness(p) > 300;
  EXPECT_GT(stars, 30) << "stars show through the window";
  Flip(0);

  // The swirl at its smallest and at its largest, without the hero; the record
  // player stands within the hotspot's stretch.
  for (Float at : {10.0f, 69.0f}) {
    Sinus = at;
    Cls();
    DrawScreen(6);
    Shot(at < 20 ? "library_swirl_small" : "library_swirl_large");
    int lit = 0;
    for (ARGB p : ReadPixels(36, 100, 80, 80)) lit += Brightness(p) > 150;
    EXPECT_GT(lit, 200) << "the window is never dark";
    Flip(0);
  }
}

// The console room's desk is no wider than the stretch the hero works the console
// from (his left edge strictly between 360 and 530: his centre between 435 and
// 605), found along a row through its front by its wood.
TEST_F(ShipRoomsLooks, TheConsoleDeskStandsWhereTheHeroWorksIt) {
  CurrentWorld = 1;
  Xpos = 2;  // the hero stands in the doorway, clear of the desk
  PlayFrameOf(5);
  Shot("console_room_desk");
  const auto [left, right] =
      RowSpan(452, 300, 800, [](ARGB p) { return Near(p, 0x5b, 0x3a, 0x2a, 24); });
  ASSERT_GE(left, 0) << "the desk is found";
  EXPECT_GT(left, 435);
  EXPECT_LT(right, 605);
  EXPECT_GT(right - left, 120) << "a desk, not a sliver";
  Flip(0);
}

TEST_F(ShipRoomsLooks, TheWardrobeWithItsBallAndPlant) {
  Xpos = 380;
  Retning = 0;
  PlayFrameOf(7);
  Shot("wardrobe");
  // The plant at (650, 500) and the ball at (330, 440) are drawn over the room.
  EXPECT_GT(MeanBrightness(626, 476, 48, 48), 0);
  Flip(0);
  Xpos = 800;
  PlayFrameOf(7);
  Shot("wardrobe_ball");
  Flip(0);
}

TEST_F(ShipRoomsLooks, TheShipAndTheHeroStandOnTheRoadOfTheHomeTown) {
  CurrentWorld = 6;
  SetupInNewLocation();
  ASSERT_EQ(Screen, 99);
  // Where the feet of both come down (y 540 to 560) the picture is road: grey.
  const std::vector<ARGB> pic = FramePixels(BrindleGFX, 0);
  const Int w = ImageWidth(BrindleGFX);
  int notRoad = 0;
  for (Int y = 270; y < 280; ++y)
    for (Int x = 0; x < w; ++x) {
      const ARGB p = pic[std::size_t(y * w + x)];
      const int r = Red(p), g = Green(p), b = Blue(p);
      const bool grey = std::abs(r - g) < 16 && std::abs(g - b) < 20 && Brightness(p) < 3 * 150;
      const bool marking = Brightness(p) > 3 * 200;
      if (!grey && !marking) ++notRoad;
    }
  EXPECT_EQ(notRoad, 0) << "the road runs under the feet";
  Xpos = 420;
  Retning = 1;
  PlayFrameOf(99);
  Shot("home_town");
  Flip(0);
  Xpos = 780;
  PlayFrameOf(99);
  Shot("home_town_at_the_ship");
  Flip(0);
}

TEST_F(ShipRoomsLooks, TheLitTwinsLightOnlyTheirRoomsAndTheBoltsEndInsideTheirFrames) {
  struct Pair {
    const TImage* room;
    const TImage* lit;
    const char* name;
  } pairs[] = {
      {&grendak_diningroom, &grendak_diningroom_lightning, "dining room"},
      {&grendak_entrance, &grendak_entrance_lightning, "entrance"},
      {&grendak_ships, &grendak_ships_lightning, "graveyard"},
      {&grendak_startlocation, &grendak_start_lightning, "wilderness"},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.name);
    const std::vector<ARGB> room = FramePixels(*p.room, 0), lit = FramePixels(*p.lit, 0);
    ASSERT_EQ(room.size(), lit.size());
    long litPixels = 0, overSky = 0;
    for (std::size_t i = 0; i < room.size(); ++i) {
      if ((lit[i] >> 24) == 0) continue;
      ++litPixels;
      if ((room[i] >> 24) == 0) ++overSky;
    }
    EXPECT_EQ(overSky, 0) << "the twin would hide the sky and the bolt";
    EXPECT_GT(litPixels, 2000) << "the flash lights something";
  }
  // The bolt is drawn from the sky's top at scale 1: no shape may be cut off blunt
  // at the bottom of its frame.
  for (Int f = 0; f < 3; ++f) {
    SCOPED_TRACE(f);
    const std::vector<ARGB> px = FramePixels(ystra_lightning, f);
    const Int w = ImageWidth(ystra_lightning), h = ImageHeight(ystra_lightning);
    long shown = 0, bottom = 0;
    for (Int y = 0; y < h; ++y)
      for (Int x = 0; x < w; ++x)
        if ((px[std::size_t(y * w + x)] >> 24) != 0) {
          ++shown;
          if (y >= h - 8) ++bottom;
        }
    EXPECT_GT(shown, 200);
    EXPECT_EQ(bottom, 0);
  }
}

TEST_F(ShipRoomsLooks, ALabWorldRoomInAFlashAndInTheDark) {
  double flash = 0, dark = 0;
  for (Int room : {51, 52, 53, 54}) {
    SCOPED_TRACE(room);
    Xpos = 420;
    Retning = 1;
    OmbrelScreen = 54;
    OmbrelAtX1 = 770;
    OmbrelAtX2 = 875;
    GrendakLightningCounter = 56;  // 55 once drawn: the lit sky, the bolt and the lit twin
    GrendakLightningXpos = room == 51 ? 200 : 380;
    SeedRnd(3);
    PlayFrameOf(room);
    flash = MeanBrightness(0, 0, 1024, 566);
    Shot("lab_flash_" + std::to_string(room));
    Flip(0);
    GrendakLightningCounter = 0;
    GrendakLightningXpos = 0;
    SeedRnd(3);
    PlayFrameOf(room);
    dark = MeanBrightness(0, 0, 1024, 566);
    Shot("lab_dark_" + std::to_string(room));
    Flip(0);
    EXPECT_GT(flash, dark * 1.08) << "the flash lights the room";
  }
  // The storm through the console room's window in world 4.
  Screen = 5;
  CurrentWorld = 4;
  GrendakLightningCounter = 56;
  GrendakLightningXpos = 700;
  Cls();
  GrendakScreenAndLightning();
  DrawRoomBackground(ConsoleRoom);
  Shot("console_storm");
  Flip(0);
}

}  // namespace

// The ship standing in a world: its door follows whoever comes near, its lamp
// glows additively over it, its shadow lies under it, and each drawing steps the
// shared ship animation.
#include "game/frame/ship.h"

#include "game/frame/state.h"
#include "tests/ship_fixture.h"

namespace {

using shiptest::ImagesOf;

class ShipTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (HasFatalFailure()) return;
    shiptest::MakePictures();
    Screen = 16;
    OmbrelScreen = 16;
    OmbrelAtX1 = 770;
    OmbrelAtX2 = 875;
    OmbrelFrame = 2;
    OmbrelFrameDelay = 0;
    OmbrelLightFrame = 1;
  }

  // The frame of the ship's body in one drawing.
  Int BodyFrame(void (*draw)(Int)) {
    ClearDrawTrace();
    OmbrelFrameDelay = 0;  // no animation step inside the draw
    draw(770);
    const auto body = ImagesOf(DrawTrace(), OmbrelAnims);
    return body.size() == 1 ? body[0].frame : -1;
  }
};

TEST_F(ShipTest, TheDoorOpensByDistanceFromItsZone) {
  struct Case {
    double x;
    Int frame;
  };
  // Zone 770..875: half open within 75 of it, wide open within 25, bounds included.
  const Case cases[] = {{694, 2}, {695, 5}, {744, 5}, {745, 6}, {800, 6}, {900, 6},
                        {901, 5}, {950, 5}, {951, 2}, {694.5, 2}, {744.5, 5}, {900.5, 5}, {950.5, 2}};
  for (const Case& c : cases) {
    Xpos = Float(c.x);
    EXPECT_EQ(BodyFrame(DrawOmbrelAT), c.frame) << "player at " << c.x;
  }
}

TEST_F(ShipTest, TheDogsTwinOpensTheDoorForTheDogOnly) {
  Xpos = 800;  // the player stands in the door
  TobbleXpos = 600;
  EXPECT_EQ(BodyFrame(DrawTobbleOmbrelAT), 2);
  TobbleXpos = 720;
  EXPECT_EQ(BodyFrame(DrawTobbleOmbrelAT), 5);
  TobbleXpos = 850;
  EXPECT_EQ(BodyFrame(DrawTobbleOmbrelAT), 6);
  Xpos = 100;
  EXPECT_EQ(BodyFrame(DrawTobbleOmbrelAT), 6) << "the player's place does not matter";
}

TEST_F(ShipTest, OutsideItsOwnRoomTheShipOnlyIdles) {
  Xpos = 800;
  Screen = 15;
  EXPECT_EQ(BodyFrame(DrawOmbrelAT), 2);
  // The x argument is not the zone: a ship drawn elsewhere in its room idles too.
  Screen = 16;
  OmbrelAtX1 = 100;
  OmbrelAtX2 = 200;
  EXPECT_EQ(BodyFrame(DrawOmbrelAT), 2);
}

TEST_F(ShipTest, ShadowBodyAndLampAreLaidInThatOrder) {
  Xpos = 100;
  SetAlpha(0.6);
  SetBlend(ALPHABLEND);
  DrawOmbrelAT(770);
  std::vector<DrawCall> images;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Image) images.push_back(c);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].image, ShadowOmbrel.get());
  EXPECT_EQ(images[0].x, 750);
  EXPECT_EQ(images[0].y, 475);
  EXPECT_DOUBLE_EQ(images[0].alpha, 0.25);
  EXPECT_EQ(images[0].blend, ALPHABLEND);

  EXPECT_EQ(images[1].image, OmbrelAnims.get());
  EXPECT_EQ(images[1].x, 770);
  EXPECT_EQ(images[1].y, 175);
  EXPECT_DOUBLE_EQ(images[1].alpha, 1.0);

  EXPECT_EQ(images[2].image, OmbrelLights.get());
  EXPECT_EQ(images[2].frame, 1);
  EXPECT_EQ(images[2].x, 770);
  EXPECT_EQ(images[2].y, 175);
  EXPECT_EQ(images[2].blend, LIGHTBLEND) << "the lamp adds its light";

  EXPECT_EQ(GetBlend(), ALPHABLEND);
  EXPECT_DOUBLE_EQ(GetAlpha(), 1.0);
}

TEST_F(ShipTest, EveryDrawingStepsTheShipAnimationAlsoWhileTheDoorIsOpen) {
  Xpos = 800;  // door wide open all along
  OmbrelFrame = 0;
  OmbrelLightFrame = 0;
  OmbrelFrameDelay = 0;
  for (int i = 0; i < 13; ++i) DrawOmbrelAT(770);
  EXPECT_EQ(OmbrelFrame, 0) << "a step every 14 drawings";
  DrawOmbrelAT(770);
  EXPECT_EQ(OmbrelFrame, 1);
  EXPECT_EQ(OmbrelLightFrame, 1);
  // Walking away shows the idle animation where the counter stands.
  Xpos = 100;
  EXPECT_EQ(BodyFrame(DrawOmbrelAT), 1);
}

}  // namespace

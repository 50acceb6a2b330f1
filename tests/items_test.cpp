// Items lying in rooms: how they are laid, how they bob, and what each of the four
// drawing functions draws, read from the headless trace.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/frame/items.h"
#include "game/frame/state.h"
#include "tests/speech_items_kit.h"

namespace {

using kit::Draw;

class ItemsTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    sheets_ = std::make_unique<kit::SheetSwap>();
    Items_list.Clear();
    Screen = 7;
    SetAlpha(1);
    ClearDrawTrace();
  }
  void TearDown() override {
    sheets_.reset();
    Items_list.Clear();
    HeadlessTest::TearDown();
  }
  // An item with a chosen phase: the drawing call steps a bouncing one by 6 first.
  static items* Lay(Int x, Int y, Int kind, Int screen, Int bouncing, Int phase) {
    AddItemToScreen(x, y, kind, screen, 0, bouncing);
    items* it = Items_list.Last();
    it->bounce = phase;
    return it;
  }
  static const Image* Small() { return Items48GFX.get(); }
  static const Image* Large() { return ItemsGFX.get(); }
  static const Image* Shadow() { return ItemsShadow.get(); }

 private:
  std::unique_ptr<kit::SheetSwap> sheets_;
};

TEST_F(ItemsTest, LayingStoresTheFloorAt510AndStartsTheBob) {
  struct Row {
    Int y, kind, bouncing;
    Int storedY;
    Int phaseLow, phaseHigh;
  };
  const Row rows[] = {
      {526, 2, 1, 510, 1, 180}, {525, 2, 1, 525, 1, 180}, {527, 2, 0, 527, 0, 0},
      {440, 14, 0, 440, 0, 0},
      {526, 27, 1, 510, 250, 250},  // the potted plant sits near the bottom of its bob
      {500, 27, 0, 500, 250, 250},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "y " << r.y << " kind " << r.kind);
    AddItemToScreen(330, r.y, r.kind, 7, 1, r.bouncing);
    const items& it = *Items_list.Last();
    EXPECT_EQ(it.x, 330);
    EXPECT_EQ(it.y, r.storedY);
    EXPECT_EQ(it.whichtype, r.kind);
    EXPECT_EQ(it.screen, 7);
    EXPECT_EQ(it.DenyPickup, 1);
    EXPECT_EQ(it.Bouncing, r.bouncing);
    EXPECT_EQ(it.timerdelay, 0);
    EXPECT_GE(it.bounce, r.phaseLow);
    EXPECT_LE(it.bounce, r.phaseHigh);
    EXPECT_EQ(a, it.bounce);
  }
  // New items go to the end: later ones are drawn over earlier ones.
  EXPECT_EQ(Items_list.First()->y, 510);
}

TEST_F(ItemsTest, ASmallItemBobsOverAShadowThatShrinksAsItRises) {
  struct Row {
    Int phaseBefore;
    double lift;   // pixels above its y
    Int shadow;    // frame of the shadow sheet
  };
  const Row rows[] = {
      {84, 8, 4},     // 90 degrees: the top of the bob
      {264, -8, 0},   // 270: the bottom
      {354, 0, 2},    // 0
      {24, 4, 3},     // 30: 8 sin 30 = 4, (8 + 4) / 4 = 3
      {204, -4, 1},   // 210
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.phaseBefore);
    Items_list.Clear();
    Lay(400, 510, 2, 7, 1, r.phaseBefore);
    SetAlpha(0.6);
    ShowItems();
    const auto draws = kit::ImageDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], (Draw{Shadow(), r.shadow, 400, 542, 0.3}));
    EXPECT_EQ(draws[1].image, Small());
    EXPECT_EQ(draws[1].frame, 2);
    EXPECT_EQ(draws[1].x, 400);
    EXPECT_NEAR(draws[1].y, 510 - r.lift, 1e-9);
    EXPECT_EQ(draws[1].alpha, 1.0);
    EXPECT_EQ(GetAlpha(), 1.0) << "whatever it was before";
    EXPECT_EQ(a, 2);
  }
}

TEST_F(ItemsTest, TheBottleAndTheHatComeFromTheLargeSheetWithoutShadow) {
  for (Int kind : {4, 6}) {
    SCOPED_TRACE(kind);
    Items_list.Clear();
    Lay(480, 358, kind, 7, 1, 84);  // at the top of its bob
    SetAlpha(0.5);
    ShowItems();
    EXPECT_EQ(kit::ImageDraws(), (std::vector<Draw>{{Large(), kind, 488, 358 - 8 - 8, 0.5}}));
    EXPECT_EQ(GetAlpha(), 0.5);
    // In room 50 they are drawn small and without offset, behind its figures.
    Screen = 50;
    for (items* it : Items_list) it->screen = 50;
    ShowItemsBehind();
    const auto behind = kit::ImageDraws();
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_EQ(behind[0].image, Small());
    EXPECT_EQ(behind[0].x, 480);
    EXPECT_NEAR(behind[0].y, 358 - 8 * std::sin(96 * M_PI / 180), 1e-4);
    Screen = 7;
  }
}

TEST_F(ItemsTest, EveryDrawingCallStepsEveryBouncingItemInEveryRoom) {
  items* here = Lay(100, 510, 2, 7, 1, 350);
  items* elsewhere = Lay(100, 510, 12, 27, 1, 10);
  items* resting = Lay(200, 440, 14, 7, 0, 0);
  ShowItems();
  EXPECT_EQ(here->bounce, 356);
  EXPECT_EQ(elsewhere->bounce, 16);
  EXPECT_EQ(resting->bounce, 0);
  ShowItems();  // a room that draws its items and the frame that draws them again
  EXPECT_EQ(here->bounce, 2);
  ShowFadingItems();
  ShowItemsBehind();
  ShowItemsScr95();
  EXPECT_EQ(here->bounce, 20);
  EXPECT_EQ(elsewhere->bounce, 40);
  EXPECT_EQ(resting->bounce, 0);
  // Only the current room is drawn.
  for (const Draw& d : kit::ImageDraws()) EXPECT_NE(d.frame, 12);

  // Room 50: the normal and the fading call neither draw nor step.
  Screen = 50;
  here->screen = 50;
  ShowItems();
  ShowFadingItems();
  EXPECT_TRUE(kit::ImageDraws().empty());
  EXPECT_EQ(here->bounce, 20);
  ShowItemsBehind();
  EXPECT_EQ(here->bounce, 26);
  EXPECT_EQ(kit::ImageDraws().size(), 1u);
}

TEST_F(ItemsTest, FadingItemsTakeTheCallersAlphaAndHaveNoShadow) {
  Lay(300, 510, 2, 7, 0, 0);
  Lay(500, 500, 6, 7, 0, 0);
  SetAlpha(0.25);
  ShowFadingItems();
  EXPECT_EQ(kit::ImageDraws(), (std::vector<Draw>{{Small(), 2, 300, 510, 0.25},
                                                  {Large(), 6, 508, 492, 0.25}}));
  EXPECT_EQ(GetAlpha(), 0.25);
  EXPECT_EQ(a, 6);
}

TEST_F(ItemsTest, TheDecoyScenesDrawOnlyTheDecoyWhereverItLies) {
  Lay(100, 510, 22, 69, 0, 0);
  Lay(300, 510, 2, 95, 0, 0);
  Screen = 95;
  ShowItemsScr95();
  EXPECT_EQ(kit::ImageDraws(), (std::vector<Draw>{{Shadow(), 2, 100, 542, 0.3},
                                                  {Small(), 22, 100, 510, 1.0}}));
}

TEST_F(ItemsTest, KindsOutsideTheSheetsDrawNothing) {
  for (Int kind : {-1, 33, 39, 40, 1000}) {
    SCOPED_TRACE(kind);
    Items_list.Clear();
    Lay(300, 510, kind, 7, 1, 0);
    a = -5;
    ShowItems();
    ShowFadingItems();
    ShowItemsBehind();
    EXPECT_TRUE(kit::ImageDraws().empty());
    EXPECT_EQ(a, -5);
  }
  // Nor do phases from a damaged file trouble the bob.
  Items_list.Clear();
  items* odd = Lay(300, 510, 2, 7, 1, 2147483647);
  ShowItems();
  EXPECT_GE(odd->bounce, -359);
  EXPECT_LE(odd->bounce, 359);
}

}  // namespace

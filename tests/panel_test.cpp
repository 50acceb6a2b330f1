// The panel: where the room name, the skull, the slots and the messages go, the
// pulsing selection and its line, and the message list.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/frame/inventory.h"
#include "game/frame/panel.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "tests/speech_items_kit.h"

namespace {

using kit::Draw;
using kit::Text;

// Draws the panel and turns the trace into plain lists of pictures, texts, item scales and the
// room name, which the tests compare with exact positions. Draw() calls ShowPanel and hands over
// to Read(), which sorts the trace into this struct and then clears it, so successive panels don't
// mix. The inventory, the messages, the selection and the pulse are shared globals, emptied or set
// in SetUp. The struct hides the game's image handle of the same name, which is why the tests
// write ::Panel.
struct Panel {
  std::vector<Draw> images;
  std::vector<Text> texts;
  std::vector<double> itemScales;  // scale of each ItemsGFX draw
  String roomName;
  double nameX = -1, nameY = -1;
};

// The sheet swap is made after the base SetUp and dropped before the base TearDown, so it lives
// wholly inside the harness. The member Draw() hides the kit's type, so the tests below spell that
// one kit::Draw.
class PanelTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    sheets_ = std::make_unique<kit::SheetSwap>();
    FillNameTablesAndSequences();
    ItemsCarried_list.Clear();
    Messages_list.Clear();
    ItemSelected = 0;
    // 144 is the end of the pulse cycle, so the first panel with a selected item wraps to 34.
    ItemPulse = 144;
    Health = 0;
    GameOver = 0;
    Screen = 7;
    SetAlpha(1);
    SetScale(1, 1);
    ClearDrawTrace();
  }
  void TearDown() override {
    sheets_.reset();
    ItemsCarried_list.Clear();
    Messages_list.Clear();
    GameOver = 0;
    HeadlessTest::TearDown();
  }
  static Panel Draw() {
    ShowPanel();
    return Read();
  }
  // Split from Draw() so that a panel drawn another way, such as the lift's, can be read too.
  static Panel Read() {
    Panel p;
    for (const DrawCall& c : DrawTrace()) {
      if (c.kind == DrawKind::Text) p.texts.push_back({c.text, c.x, c.y});
      if (c.kind != DrawKind::Image) continue;
      if (c.image == Font0.get()) {
        // The first glyph alone sets the position of the name; the later ones only add their
        // letters.
        if (p.roomName.empty()) {
          p.nameX = c.x;
          p.nameY = c.y;
        }
        // The name is drawn one glyph at a time, so each frame number is looked up in GlyphOrder
        // to get the letter back.
        p.roomName += GlyphOrder[std::size_t(c.frame)];
        // Glyphs stay out of the picture list, so a room name doesn't change its length.
        continue;
      }
      p.images.push_back({c.image, c.frame, c.x, c.y, c.alpha});
      // Slot backdrops come from the same sheet, so each filled slot adds two scales: slot n's
      // item is at index 2n + 1.
      if (c.image == ItemsGFX.get()) p.itemScales.push_back(c.sx);
    }
    ClearDrawTrace();
    return p;
  }
  static void Carry(std::vector<Int> kinds) {
    ItemsCarried_list.Clear();
    for (Int k : kinds) AddToInventory(k);
  }

 private:
  std::unique_ptr<kit::SheetSwap> sheets_;
};

TEST_F(PanelTest, TheBackdropRoomNameSkullSlotsAndSelectedLineHaveTheirPlaces) {
  Carry({1, 14, 27});
  // The selection is a slot and not an item kind: slot 1 holds kind 14, the ball named in the
  // line.
  ItemSelected = 1;
  Health = 2;
  const Panel p = Draw();
  const Image* items = ItemsGFX.get();
  // Slots are 101 apart, each with its frame 0 backdrop below the item. The skull frame is one
  // less than Health.
  EXPECT_EQ(p.images, (std::vector<kit::Draw>{{::Panel.get(), 0, 0, 566},
                                              {SkullGFX.get(), 1, 401, 566},
                                              {items, 0, 70, 647},
                                              {items, 1, 70, 647},
                                              {items, 0, 171, 647},
                                              {items, 14, 171, 647},
                                              {items, 0, 272, 647},
                                              {items, 27, 272, 647}}));
  EXPECT_EQ(p.roomName, "The wardrobe");
  EXPECT_EQ(p.nameX, 712);
  EXPECT_EQ(p.nameY, 590);
  EXPECT_EQ(p.texts, (std::vector<Text>{{"The Cricket Ball is selected.", 32, 716}}));
  // Only the selected item is scaled, and the scale is put back.
  ASSERT_EQ(p.itemScales.size(), 6u);
  // The pulse is an angle in degrees: at 34 the scale is 1.2 times its sine, about 0.67.
  EXPECT_NEAR(p.itemScales[3], 1.2 * std::sin(34 * M_PI / 180), 1e-9);
  for (std::size_t i : {0u, 1u, 2u, 4u, 5u}) EXPECT_EQ(p.itemScales[i], 1.0);
  double sx, sy;
  GetScale(&sx, &sy);
  EXPECT_EQ(sx, 1.0);
  EXPECT_EQ(sy, 1.0);
  // a holds the y of the next message line; with no messages it stays at the bottom line.
  EXPECT_EQ(a, 722);
}

TEST_F(PanelTest, TheSkullShowsTheFaintsSoFar) {
  for (Int health = 0; health <= 6; ++health) {
    SCOPED_TRACE(health);
    Health = health;
    std::vector<Int> frames;
    for (const kit::Draw& d : Draw().images)
      if (d.image == SkullGFX.get()) frames.push_back(d.frame);
    // The skull has five frames, for Health 1 to 5; 0 and 6 draw none.
    if (health == 0 || health > 5) {
      EXPECT_TRUE(frames.empty());
    } else {
      EXPECT_EQ(frames, std::vector<Int>{health - 1});
    }
  }
}

TEST_F(PanelTest, TheRoomNameIsLeftOutOnceTheGameIsOverExceptInTheLift) {
  Carry({1});
  AddMessage("Hello", 0);
  Screen = 98;  // a room without a name
  EXPECT_EQ(Draw().roomName, "");
  Screen = 7;
  GameOver = 1;
  Panel p = Draw();
  EXPECT_EQ(p.roomName, "");
  // Three pictures are the backdrop, the slot's own backdrop and the item; Health is 0, so there
  // is no skull.
  EXPECT_EQ(p.images.size(), 3u) << "backdrop and the one slot";
  EXPECT_EQ(p.texts.size(), 2u) << "the selected line and the message";
  // GameOver is still 1 here, so the lift's panel shows its name regardless of it.
  ShowPanelLift();
  EXPECT_EQ(Read().roomName, "Lift shaft");
  Screen = 1000;  // out of the table
  GameOver = 0;
  EXPECT_EQ(Draw().roomName, "");
}

TEST_F(PanelTest, TheSelectedItemPulsesThroughACycleOf111Panels) {
  Carry({1, 14});
  ItemSelected = 0;
  std::vector<double> scales;
  std::vector<Float> pulses;
  // The pulse takes 111 whole values, 34 to 144, so the draw at index 111 is the first of the next
  // cycle. Index 56 is 90 degrees, where the scale peaks at 1.2.
  for (int i = 0; i < 112; ++i) {
    scales.push_back(Draw().itemScales[1]);
    pulses.push_back(ItemPulse);
  }
  EXPECT_EQ(pulses[0], 34.0f);
  EXPECT_EQ(pulses[56], 90.0f);
  EXPECT_EQ(pulses[110], 144.0f);
  EXPECT_EQ(pulses[111], 34.0f);
  EXPECT_NEAR(scales[56], 1.2, 1e-9);
  EXPECT_NEAR(scales[110], 1.2 * std::sin(144 * M_PI / 180), 1e-9);
  // Two panels in one frame step it twice.
  ShowPanel();
  ShowPanel();
  ClearDrawTrace();
  EXPECT_EQ(ItemPulse, 36.0f);
}

TEST_F(PanelTest, WithNoEntryAtTheSelectedSlotNothingIsSelected) {
  Carry({1, 14});
  // With two items, 2 is the first slot past the end, 3 lies further out and -1 lies before the
  // start.
  for (Int selected : {2, 3, -1}) {
    SCOPED_TRACE(selected);
    ItemSelected = selected;
    ItemPulse = 77;
    const Panel p = Draw();
    EXPECT_TRUE(p.texts.empty());
    for (double s : p.itemScales) EXPECT_EQ(s, 1.0);
    EXPECT_EQ(ItemPulse, 77.0f);
    EXPECT_EQ(ItemSelected, selected) << "the value itself stays";
  }
  // A kind outside the tables: its slot is empty and it names the empty item.
  Carry({45});
  ItemSelected = 0;
  const Panel p = Draw();
  // The item itself has no picture, and its empty name leaves two spaces in the line.
  EXPECT_EQ(p.images.size(), 2u) << "backdrop and the slot's own backdrop";
  EXPECT_EQ(p.texts, (std::vector<Text>{{"The  is selected.", 32, 716}}));
}

TEST_F(PanelTest, SevenMessagesShowNewestAtTheBottom) {
  // The list keeps seven, so the eighth message pushes out the first.
  for (int i = 1; i <= 8; ++i) AddMessage("message " + std::to_string(i), 0);
  // With 1 as the second argument nothing is added, so the count stays at seven.
  AddMessage("ignored", 1);
  EXPECT_EQ(Messages_list.Count(), 7);
  const Panel p = Draw();
  std::vector<Text> want;
  for (int i = 8; i >= 2; --i) want.push_back({"message " + std::to_string(i), 720, 722 - 15.0 * (8 - i)});
  EXPECT_EQ(p.texts, want);
  EXPECT_EQ(p.texts.back().y, 632);
  // After the seventh line at 632 a has moved up once more, to 617.
  EXPECT_EQ(a, 722 - 15 * 7);
  for (::Messages* m : Messages_list) {
    EXPECT_EQ(m->ttype, 0);
    EXPECT_EQ(m->x, 0);
  }
  // The trace was emptied by Draw(), so this shows that ShowMessages draws nothing by itself here.
  ShowMessages();
  EXPECT_TRUE(DrawTrace().empty());
}

TEST_F(PanelTest, ItDrawsWithTheAlphaAndColourInForce) {
  Carry({1});
  // An unusual alpha and colour show up in the trace only if the panel sets neither of its own.
  SetAlpha(0.4);
  SetColor(10, 20, 30);
  ShowPanel();
  for (const DrawCall& c : DrawTrace()) {
    EXPECT_EQ(c.alpha, 0.4);
    EXPECT_EQ(c.r, 10);
  }
  ClearDrawTrace();
  EXPECT_EQ(GetAlpha(), 0.4);
}

}  // namespace

// The inventory as tables: taking within reach, the three-item limit, dropping, the
// selection and its repair, and the services rooms and scenes use.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "tests/speech_items_kit.h"

namespace {

class InventoryTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    FillNameTablesAndSequences();
    for (const char* key : {"S_Blip", "dropinv_item", "S_ChangeScreen"}) kit::LoadSound(key);
    Items_list.Clear();
    ItemsCarried_list.Clear();
    Messages_list.Clear();
    ItemSelected = 0;
    Screen = 7;
    Xpos = 200;
    SoundON = 1;
    ClearSoundTrace();
  }
  void TearDown() override {
    Items_list.Clear();
    ItemsCarried_list.Clear();
    Messages_list.Clear();
    HeadlessTest::TearDown();
  }
  static void Carry(std::vector<Int> kinds) {
    ItemsCarried_list.Clear();
    for (Int k : kinds) AddToInventory(k);
  }
  static std::vector<Int> Carried() {
    std::vector<Int> out;
    for (ItemsCarried* e : ItemsCarried_list) out.push_back(e->whichtype);
    return out;
  }
  static std::vector<Int> Lying() {
    std::vector<Int> out;
    for (items* it : Items_list) out.push_back(it->whichtype);
    return out;
  }
  // Newest first.
  static std::vector<String> Messages() {
    std::vector<String> out;
    for (::Messages* m : Messages_list) out.push_back(m->txt);
    return out;
  }
};

TEST_F(InventoryTest, AnItemIsInReachWhenItsCentreIsStrictlyInsideTheFigure) {
  struct Row {
    Float xpos;
    bool taken;
  };
  // The item's centre at 200: in reach while Xpos + 38 < 200 < Xpos + 113.
  const Row rows[] = {{162.0f, false}, {161.5f, true}, {125.0f, true},
                      {87.5f, true},   {87.0f, false}, {300.0f, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.xpos);
    Items_list.Clear();
    ItemsCarried_list.Clear();
    AddItemToScreen(200, 526, 14, 7, 0, 1);
    Xpos = r.xpos;
    PickUpItem();
    EXPECT_EQ(Carried(), r.taken ? std::vector<Int>{14} : std::vector<Int>{});
    EXPECT_EQ(Items_list.IsEmpty(), r.taken);
  }
  EXPECT_EQ(Messages().front(), "Picked up the Cricket Ball.");
}

TEST_F(InventoryTest, TakingWalksTheRoomsItemsInTheOrderTheyWereLaid) {
  Xpos = 200;  // reach: centres 239..312
  AddItemToScreen(270, 526, 12, 27, 0, 1);  // another room
  AddItemToScreen(260, 526, 19, 7, 1, 1);   // may not be taken
  AddItemToScreen(280, 300, 14, 7, 0, 0);   // height plays no part
  AddItemToScreen(250, 526, 27, 7, 0, 1);
  a = 1234;
  PickUpItem();
  EXPECT_EQ(Carried(), std::vector<Int>{14}) << "the refused one does not block it";
  EXPECT_EQ(Lying(), (std::vector<Int>{12, 19, 27}));
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_blip"});
  PickUpItem();
  EXPECT_EQ(Carried(), (std::vector<Int>{14, 27}));
  PickUpItem();  // nothing left in reach: no message, no sound
  EXPECT_EQ(Carried(), (std::vector<Int>{14, 27}));
  EXPECT_EQ(Messages(), (std::vector<String>{"Picked up the Potted plant.",
                                             "Picked up the Cricket Ball."}));
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_blip"});
  EXPECT_EQ(ItemSelected, 0) << "taking never changes the selection";
  EXPECT_EQ(a, 1234);

  // Taking the decoy puts it out.
  DollActive = 1;
  AddItemToScreen(250, 526, 22, 7, 0, 1);
  PickUpItem();
  EXPECT_EQ(DollActive, 0);
  EXPECT_EQ(Carried(), (std::vector<Int>{14, 27, 22}));

  // With three carried, a fourth stays where it is.
  AddItemToScreen(250, 526, 2, 7, 0, 1);
  Messages_list.Clear();
  ClearSoundTrace();
  PickUpItem();
  EXPECT_EQ(Carried().size(), 3u);
  EXPECT_EQ(Lying(), (std::vector<Int>{12, 19, 2}));
  EXPECT_EQ(Messages(), std::vector<String>{"Already carrying all you can."});
  EXPECT_TRUE(kit::PlayedSounds().empty());
}

TEST_F(InventoryTest, DroppingLaysTheSelectedItemAtTheFiguresCentre) {
  Carry({1, 13, 2});
  ItemsCarried_list.Last()->DenyPickup = 1;  // the tomb scene's grenade
  Xpos = 333.7f;
  ItemSelected = 1;
  DropItem();
  EXPECT_EQ(Carried(), (std::vector<Int>{1, 2}));
  ASSERT_EQ(Items_list.Count(), 1);
  const items& tape = *Items_list.Last();
  EXPECT_EQ(tape.whichtype, 13);
  EXPECT_EQ(tape.x, 408);  // 408.7 truncated
  EXPECT_EQ(tape.y, 510);
  EXPECT_EQ(tape.screen, 7);
  EXPECT_EQ(tape.Bouncing, 1);
  EXPECT_EQ(tape.DenyPickup, 0);
  EXPECT_EQ(Messages().front(), "Dropped the Magnetic Tape.");
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"dropinv_item"});
  EXPECT_EQ(ItemSelected, 1) << "the grenade moved into the selected slot";

  // Taken straight back, it comes into the last slot.
  PickUpItem();
  EXPECT_EQ(Carried(), (std::vector<Int>{1, 2, 13}));

  // A dropped entry that may not be taken back lies there for good.
  ItemSelected = 1;
  DropItem();
  EXPECT_EQ(Items_list.Last()->DenyPickup, 1);
  PickUpItem();
  EXPECT_EQ(Carried(), (std::vector<Int>{1, 13}));

  // The tool stays.
  ItemSelected = 0;
  Messages_list.Clear();
  ClearSoundTrace();
  DropItem();
  EXPECT_EQ(Carried(), (std::vector<Int>{1, 13}));
  EXPECT_EQ(Messages(), std::vector<String>{"You can't drop the Whirlspanner"});
  EXPECT_EQ(kit::PlayedSounds(), std::vector<String>{"s_changescreen"});

  // No entry at the selected slot: nothing happens.
  for (Int selected : {2, 7, -1}) {
    ItemSelected = selected;
    DropItem();
    EXPECT_EQ(Carried(), (std::vector<Int>{1, 13}));
    EXPECT_EQ(ItemSelected, selected) << "the value itself stays";
  }
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(InventoryTest, TheSelectionStepsOnlyThroughFilledSlots) {
  struct Row {
    int entries;
    Int before, after;
  };
  const Row rows[] = {{3, 0, 1}, {3, 1, 2}, {3, 2, 0}, {3, 5, 0},
                      {2, 0, 1}, {2, 1, 0}, {2, 2, 0},
                      {1, 0, 0}, {1, 1, 0}, {1, 2, 0},
                      {0, 0, 0}, {0, 2, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.entries << " entries, slot " << r.before);
    Carry(std::vector<Int>(std::size_t(r.entries), 7));
    ItemSelected = r.before;
    SelectNextItemInInventory();
    EXPECT_EQ(ItemSelected, r.after);
  }
  // Three entries cycle 0, 1, 2, 0.
  Carry({1, 2, 3});
  ItemSelected = 0;
  std::vector<Int> seen;
  for (int i = 0; i < 4; ++i) {
    SelectNextItemInInventory();
    seen.push_back(WhatItemIsActive());
  }
  EXPECT_EQ(seen, (std::vector<Int>{2, 3, 1, 2}));
}

TEST_F(InventoryTest, TheSelectionIsRepairedWhenAnEntryGoes) {
  struct Row {
    int entriesLeft;
    Int before, after;
  };
  const Row rows[] = {{1, 2, 0}, {1, 1, 0}, {2, 2, 1}, {2, 1, 1}, {2, 0, 0},
                      {0, 2, 2}, {3, 2, 2}, {0, 1, 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.entriesLeft << " left, slot " << r.before);
    Carry(std::vector<Int>(std::size_t(r.entriesLeft), 7));
    ItemSelected = r.before;
    FixWhatsSelectedWhenSomethingIsDroppedOrRemoved();
    EXPECT_EQ(ItemSelected, r.after);
  }
}

// Rooms read ItemCarried before any hotspot refreshes it, so it must follow the
// selection when the entries under it change (the hook at the crystal shelf was
// refused after the bowl left the hands).
TEST_F(InventoryTest, TheCarriedKindFollowsTheSelectionWhenEntriesChange) {
  struct Row {
    const char* what;
    std::vector<Int> carried;
    Int selected;
    std::function<void()> change;
    Int carriedKind;
  };
  const Row rows[] = {
      {"the last slot used up", {1, 5, 16}, 2, [] { RemoveFromInventory(16); }, 5},
      {"the middle slot used up", {1, 16, 5}, 1, [] { RemoveFromInventory(16); }, 5},
      {"the selected item dropped", {1, 16, 5}, 2, [] { DropItem(); }, 16},
      {"given to empty hands", {}, 0, [] { AddToInventory(9); }, 9},
      {"given beside an empty selected slot", {1}, 2, [] { AddToInventory(9); }, 77},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Carry(r.carried);
    ItemSelected = r.selected;
    ItemCarried = 77;
    r.change();
    EXPECT_EQ(ItemCarried, r.carriedKind);
    if (r.carriedKind != 77) {
      EXPECT_EQ(WhatItemIsActive(), r.carriedKind);
    }
  }
}

TEST_F(InventoryTest, TheActiveItemIsTheEntryAtTheSelectedSlotOrNone) {
  Carry({1, 300, 9});
  struct Row {
    Int selected;
    Int kind;
    Byte answer;
  };
  const Row rows[] = {{0, 1, 1}, {1, 300, 44}, {2, 9, 9}, {3, 0, 0}, {-1, 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.selected);
    ItemSelected = r.selected;
    EXPECT_EQ(WhatItemIsActive(), r.answer);
    EXPECT_EQ(numreturn, r.kind);
  }

  // After a scene laid everything down with slot 2 selected, a taken item lands in
  // slot 0 but is selected only once the select key steps to it.
  ItemsCarried_list.Clear();
  ItemSelected = 2;
  AddItemToScreen(270, 526, 14, 7, 0, 1);
  PickUpItem();
  EXPECT_EQ(Carried(), std::vector<Int>{14});
  EXPECT_EQ(WhatItemIsActive(), 0);
  SelectNextItemInInventory();
  EXPECT_EQ(WhatItemIsActive(), 14);
}

TEST_F(InventoryTest, UsedItemsGoWithAMessageEveryEntryOfTheirKind) {
  Carry({1, 17, 17});
  ItemSelected = 2;
  RemoveFromInventory(17);
  EXPECT_EQ(Carried(), std::vector<Int>{1});
  EXPECT_EQ(Messages(), (std::vector<String>{"Used the Fuse.", "Used the Fuse."}));
  EXPECT_EQ(ItemSelected, 0);

  Carry({13, 1, 2});
  ItemSelected = 2;
  Messages_list.Clear();
  RemoveFromInventory(1);  // the tool goes silently
  EXPECT_EQ(Carried(), (std::vector<Int>{13, 2}));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(ItemSelected, 1) << "still on the grenade";
  RemoveFromInventory(25);  // not carried: nothing
  EXPECT_EQ(Carried(), (std::vector<Int>{13, 2}));

}

TEST_F(InventoryTest, AnItemGivenToFullHandsLandsAtTheFigure) {
  Carry({1, 2, 3});
  ItemSelected = 2;
  Xpos = 201.75f;
  a = 41;
  AddToInventory(4);
  EXPECT_EQ(Carried(), (std::vector<Int>{1, 2, 3})) << "never a fourth entry";
  EXPECT_EQ(ItemSelected, 2);
  EXPECT_EQ(a, 41) << "callers keep their counter across the call";
  ASSERT_EQ(Items_list.Count(), 1);
  const items* laid = Items_list.First();
  EXPECT_EQ(laid->whichtype, 4);
  EXPECT_EQ(laid->x, 276);
  EXPECT_EQ(laid->y, 510) << "the floor as drawn";
  EXPECT_EQ(laid->Bouncing, 1);
  EXPECT_EQ(laid->screen, 7);
  EXPECT_EQ(laid->DenyPickup, 0);
  EXPECT_TRUE(Messages().empty());

  // Two hands full of room: the entry is carried as before.
  Carry({1, 2});
  AddToInventory(4);
  EXPECT_EQ(Carried(), (std::vector<Int>{1, 2, 4}));
  EXPECT_EQ(Items_list.Count(), 1);
}

TEST_F(InventoryTest, RoomsRemoveAndMoveTheirItems) {
  AddItemToScreen(100, 526, 13, 6, 0, 1);
  AddItemToScreen(200, 526, 13, 7, 0, 1);
  AddItemToScreen(300, 526, 13, 7, 0, 1);
  RemoveItemFromScreen(13);  // the first one in this room only
  std::vector<Int> xs;
  for (items* it : Items_list) xs.push_back(it->x);
  EXPECT_EQ(xs, (std::vector<Int>{100, 300}));
  RemoveItemFromScreen(2);
  EXPECT_EQ(Items_list.Count(), 2);

  // The tape from the station's rooms to the wardrobe; the decoy from the ship.
  Items_list.Clear();
  AddItemToScreen(696, 374, 13, 24, 1, 0);
  AddItemToScreen(400, 526, 13, 31, 0, 1);  // outside the range
  AddItemToScreen(400, 526, 2, 25, 0, 1);   // another kind
  RelocateItems(13, 20, 30, 7);
  const items& moved = *Items_list.First();
  EXPECT_EQ(moved.screen, 7);
  EXPECT_GE(moved.x, 200);
  EXPECT_LE(moved.x, 800);
  EXPECT_EQ(moved.y, 510);
  EXPECT_EQ(moved.DenyPickup, 1);
  EXPECT_EQ(moved.Bouncing, 0);
  EXPECT_EQ(Items_list.At(1)->screen, 31);
  EXPECT_EQ(Items_list.At(2)->screen, 25);
  RelocateItems(2, 30, 20, 7);  // an empty range moves nothing
  EXPECT_EQ(Items_list.At(2)->screen, 25);
}

// In play, with the keys: after the short start the hero walks into the ship's
// wardrobe, takes the cricket ball and the potted plant, selects and drops.
TEST_F(InventoryTest, TheWardrobesItemsAreTakenSelectedAndDroppedInPlay) {
  HomeFolder = SandboxHome();
  LoadSavedGame = 0;
  Ask4Intro = 1;
  kit::ShortStart start;
  OnFrame([&](long) { start.Frame(); });

  // One step per play frame; keys pressed now count in the next frame.
  int step = 0, frame = 0, waited = 0;
  std::vector<Int> carriedAfterFirstTake, carriedAfterSecondTake, selected;
  Int droppedAt = -1;
  auto walkTo = [&](Int screen, Float x) {
    if (Screen == screen && Xpos >= x) {
      KeyReleaseEvent(rightkey);
      return true;
    }
    if (!KeyDown(rightkey)) KeyPressEvent(rightkey);
    return false;
  };
  auto tap = [](Int key) {
    KeyPressEvent(key);
    KeyReleaseEvent(key);
  };
  SetCallTrace([&](const String& name) {
    start.Note(name);
    if (name != "FlipScreen") return;
    ++frame;
    switch (step) {
      case 0:  // to the ball at x 330: Xpos + 38 < 330 < Xpos + 113
        if (walkTo(7, 250)) ++step;
        break;
      case 1:
        tap(pickupkey);
        ++step;
        break;
      case 2:
        carriedAfterFirstTake = Carried();
        ++step;
        break;
      case 3:  // on to the plant at x 650
        if (walkTo(7, 575)) ++step;
        break;
      case 4:
        tap(pickupkey);
        ++step;
        break;
      case 5:
        carriedAfterSecondTake = Carried();
        tap(selectkey);
        ++step;
        break;
      case 6:
        selected.push_back(ItemSelected);
        tap(selectkey);
        ++step;
        break;
      case 7:
        selected.push_back(ItemSelected);
        tap(dropkey);
        ++step;
        break;
      case 8:
        if (!Items_list.IsEmpty() && Items_list.Last()->whichtype == 27)
          droppedAt = Items_list.Last()->x;
        throw HarnessStop{FrameCount()};
    }
    if (++waited > 2000) throw HarnessStop{FrameCount()};
  });
  StopAt(5000);
  RunUntilStopped([] { MainGame(); });
  SetCallTrace(nullptr);
  ASSERT_EQ(step, 8) << "stuck at frame " << frame << " in room " << Screen << " at " << Xpos;

  EXPECT_EQ(carriedAfterFirstTake, (std::vector<Int>{1, 14}));
  EXPECT_EQ(carriedAfterSecondTake, (std::vector<Int>{1, 14, 27}));
  EXPECT_EQ(selected, (std::vector<Int>{1, 2}));
  EXPECT_EQ(Carried(), (std::vector<Int>{1, 14}));
  EXPECT_EQ(droppedAt, FloatToInt(double(Xpos + 75.0f)));
  EXPECT_EQ(ItemSelected, 1) << "back on the last entry";
  EXPECT_EQ(Messages(), (std::vector<String>{"Dropped the Potted plant.",
                                             "Picked up the Potted plant.",
                                             "Picked up the Cricket Ball.",
                                             "Use S to show dialogue-log."}));
}

}  // namespace

// Key names, the waits for a new key and for any key, the key list and the nine
// questions that redefine the keys, read from the headless trace.
#include <deque>
#include <memory>
#include <set>

#include "game/frame/keys_screen.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"
#include "tests/menus_support.h"

namespace {

using namespace menus_support;

class KeysScreenTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    images_ = std::make_unique<StandInImages>();
    UseSounds({"S_ChangeScreen"});
    SoundON = 1;
    const Int defaults[] = {37, 39, 38, 40, 13, 32, 160, 162, 83};
    for (int k = 0; k < kConfigurableKeyCount; ++k) *kConfigurableKeys[k].key = defaults[k];
    ClearDrawTrace();
  }
  void TearDown() override {
    images_.reset();
    HeadlessTest::TearDown();
  }

  // Answers the questions of GetNewKey: once a question has flushed the keyboard (100
  // ms after its frame was shown), lets go of the last answer and holds the next
  // codes. Records the frame of each question.
  void AnswerQuestions(std::vector<std::vector<Int>> answers) {
    auto queue = std::make_shared<std::deque<std::vector<Int>>>(answers.begin(), answers.end());
    auto held = std::make_shared<std::vector<Int>>();
    auto frame = std::make_shared<long>(-1);
    auto shownAt = std::make_shared<Int>(0);
    OnFrame([this, queue, held, frame, shownAt](long f) {
      if (f != *frame) {
        *frame = f;
        *shownAt = MilliSecs();
        return;
      }
      if (queue->empty() || MilliSecs() < *shownAt + 100) return;
      if (!questions_.empty() && questions_.back() == f) return;  // answered already
      for (Int code : *held) KeyReleaseEvent(code);
      *held = queue->front();
      queue->pop_front();
      for (Int code : *held) KeyPressEvent(code);
      questions_.push_back(f);
    });
  }

  std::vector<long> questions_;

 private:
  std::unique_ptr<StandInImages> images_;
};

TEST_F(KeysScreenTest, TheTableEndsWithItsMarkerAndKeepsItsOrder) {
  EXPECT_EQ(KeyNameTable[kKeyNameCount - 1].code, 255);
  EXPECT_STREQ(KeyNameTable[kKeyNameCount - 1].name, "n/a");
  std::set<String> names;
  for (const KeyNameEntry& e : KeyNameTable) {
    ASSERT_NE(e.name, nullptr);
    names.insert(e.name);
  }
  EXPECT_EQ(names.size(), std::size_t(kKeyNameCount)) << "every entry has its own name";
  EXPECT_EQ(KeyNameTable[2].code, 13);
  EXPECT_STREQ(KeyNameTable[3].name, "Enter");
}

TEST_F(KeysScreenTest, KeyNamesByCode) {
  struct Row {
    Int code;
    const char* shown;  // as the white font draws it
    Int lastRead;       // the code of the last table entry read, left in `a`
  };
  const Row rows[] = {
      {13, "Return", 13},          {189, "Minus", 189},        {187, "Equals", 187},
      {107, "Numpad +", 107},      {109, "Numpad -", 109},      {106, "Numpad ?", 106},
      {37, "Cursor (Left)", 37},   {160, "Shift (Left)", 160}, {83, "S", 83},
      {226, "Backslash", 226},     {220, "n/a", 255},          {255, "n/a", 255},
      {300, "n/a", 255},           {-1, "n/a", 255},           {8, "Backspace", 8},
  };
  for (const Row& row : rows) {
    ClearDrawTrace();
    ShowKey("Drop", row.code, 8, 6, 0);
    const std::vector<TextRun> runs = TextRuns(DrawTrace());
    ASSERT_EQ(runs.size(), 2u) << row.code;
    EXPECT_EQ(runs[0].text, "Drop");
    EXPECT_EQ(runs[0].x, 320);  // column 20 of 16 pixels
    EXPECT_EQ(runs[0].y, 220);  // row 11
    EXPECT_EQ(runs[1].text, row.shown) << row.code;
    EXPECT_EQ(runs[1].x, 496);  // column 31
    EXPECT_EQ(runs[1].y, 220);
    EXPECT_EQ(a, row.lastRead) << row.code;
  }
  ClearDrawTrace();
  ShowKey("Up", 38, 8, 22, 1);
  const std::vector<TextRun> hidden = TextRuns(DrawTrace());
  ASSERT_EQ(hidden.size(), 1u) << "the hide flag leaves the name out";
  EXPECT_EQ(hidden[0].text, "Up");
  EXPECT_EQ(hidden[0].y, 540);  // row 27
}

TEST_F(KeysScreenTest, GetNewKeyTakesTheFirstHeldKeyInTableOrder) {
  struct Row {
    const char* name;
    std::vector<Int> heldBefore;  // held when the question starts
    std::vector<Int> pressed;     // pressed together after it started
    Int taken;
  };
  const Row rows[] = {
      {"one key", {}, {KEY_A}, KEY_A},
      {"table order, not code order", {}, {KEY_Z, KEY_A}, KEY_A},
      {"tilde comes before minus", {}, {KEY_MINUS, KEY_TILDE}, KEY_TILDE},
      {"a digit before a letter", {}, {81, 50}, 50},
      {"escape is a key like any other", {}, {KEY_ESCAPE}, KEY_ESCAPE},
      {"keys held from before are ignored", {KEY_BACKSPACE, KEY_ENTER}, {KEY_Y}, KEY_Y},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ReleaseAllKeys();
    for (Int code : row.heldBefore) KeyPressEvent(code);
    questions_.clear();
    AnswerQuestions({row.pressed});
    Flip(-1);  // the question's frame
    GetNewKey();
    EXPECT_EQ(newkey, row.taken);
    EXPECT_EQ(questions_.size(), 1u);
    for (Int code : row.pressed) KeyReleaseEvent(code);
  }
}

TEST_F(KeysScreenTest, LoopedPressAnyKeyConsumesHitsUpToTheFirstHitKey) {
  LoopedPressAnyKey();
  EXPECT_EQ(EndThisFunction, 0);
  EXPECT_EQ(newkey, 0);

  KeyPressEvent(KEY_A);
  KeyPressEvent(KEY_ENTER);
  LoopedPressAnyKey();
  EXPECT_EQ(EndThisFunction, 1);
  EXPECT_EQ(newkey, KEY_ENTER) << "Return comes first in the table";
  EXPECT_EQ(a, KEY_ENTER);
  EXPECT_EQ(KeyHit(KEY_A), 1) << "the later key's hit stays pending";

  // The end marker is no key, even when the keyboard reports its code.
  KeyPressEvent(255);
  LoopedPressAnyKey();
  EXPECT_EQ(newkey, 255);
  EXPECT_EQ(EndThisFunction, 0);
  // A code outside the table is not seen at all.
  KeyPressEvent(KEY_BACKSLASH);
  LoopedPressAnyKey();
  EXPECT_EQ(newkey, 0);
}

TEST_F(KeysScreenTest, TheKeyListLeavesOnEscapeAndReportsTheCancel) {
  QuitMsg = "";
  TapKeyAt(FrameCount() + 3, KEY_ESCAPE);
  const long first = FrameCount() + 1;
  RedefineKeys();
  EXPECT_EQ(QuitMsg, "Last action: Redefine keys was cancelled");
  EXPECT_EQ(SoundEvents("S_ChangeScreen"), 2) << "on opening and on leaving";
  EXPECT_EQ(leftkey, 37);
  const std::vector<TextRun> texts = TextsOfFrame(first);
  const char* const rows[][2] = {{"Left", "Cursor (Left)"},    {"Right", "Cursor (Right)"},
                                 {"Up", "Cursor (Up)"},        {"Down", "Cursor (Down)"},
                                 {"Activate", "Return"},       {"Select", "Space"},
                                 {"Take", "Shift (Left)"},     {"Drop", "Control (Left)"},
                                 {"Speech log", "S"}};
  for (int k = 0; k < 9; ++k) {
    const TextRun* label = FindText(texts, rows[k][0]);
    const TextRun* name = FindText(texts, rows[k][1]);
    ASSERT_TRUE(label && name) << rows[k][0];
    EXPECT_EQ(label->y, 20.0 * (11 + 2 * k));
    EXPECT_EQ(name->y, label->y);
  }
  const TextRun* hint = FindText(texts, "Use TAB to redefine keys or ESC to exit this menu.");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->x, 96);
  EXPECT_EQ(hint->y, 660);
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0) << "the keys are flushed on leaving";
}

TEST_F(KeysScreenTest, TabAsksForTheNineKeysInOrder) {
  QuitMsg = "";
  TapKeyAt(FrameCount() + 2, KEY_TAB);
  // Escape for Left goes on to the next question; Return and the same key twice are
  // taken like any other; a keypad key for the last one.
  AnswerQuestions({{KEY_ESCAPE}, {68}, {87}, {KEY_S}, {KEY_ENTER}, {68}, {KEY_TAB},
                   {KEY_LCONTROL}, {KEY_NUMADD}});
  // Once the ninth key is in, Escape leaves the list.
  auto pressedAt = std::make_shared<long>(-1);
  OnFrame([this, pressedAt](long f) {
    if (questions_.size() == 9 && f > questions_.back() + 3 && *pressedAt < questions_.back()) {
      *pressedAt = f;
      KeyReleaseEvent(KEY_ESCAPE);
      KeyPressEvent(KEY_ESCAPE);
    }
  });
  RedefineKeys();
  ASSERT_EQ(questions_.size(), 9u);
  EXPECT_EQ(QuitMsg, "Last action: Keys were redefined.");
  const Int want[] = {KEY_ESCAPE, 68, 87, KEY_S, KEY_ENTER, 68, KEY_TAB,
                      KEY_LCONTROL, KEY_NUMADD};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(*kConfigurableKeys[k].key, want[k]) << k;

  // Question k shows the rows before it with their new names and its own label alone.
  const char* const labels[] = {"Left", "Right", "Up", "Down", "Activate",
                                "Select", "Take", "Drop", "Speech log"};
  const char* const names[] = {"Escape", "D", "W", "S", "Return", "D", "Tab", "Control (Left)",
                               "Numpad +"};
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(labels[k]);
    const std::vector<TextRun> texts = TextsOfFrame(questions_[std::size_t(k)]);
    EXPECT_EQ(texts.size(), std::size_t(2 * k + 1));
    for (int row = 0; row <= k; ++row) {
      const TextRun* label = FindText(texts, labels[row]);
      ASSERT_TRUE(label) << labels[row];
      EXPECT_EQ(label->y, 20.0 * (11 + 2 * row));
    }
    for (int row = 0; row < k; ++row) EXPECT_TRUE(HasText(texts, names[row])) << names[row];
    EXPECT_FALSE(HasText(texts, "Use TAB to redefine keys or ESC to exit this menu."));
  }
}

TEST_F(KeysScreenTest, RammeClearsAndDrawsTheFrame) {
  Ramme();
  ASSERT_EQ(DrawTrace().size(), 2u);
  EXPECT_EQ(DrawTrace()[0].kind, DrawKind::Cls);
  EXPECT_EQ(DrawTrace()[1].image, SettingsPanel2.get());
  EXPECT_EQ(DrawTrace()[1].x, 0);
  EXPECT_EQ(DrawTrace()[1].y, 0);
}

}  // namespace

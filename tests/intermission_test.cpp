// The cryo tomb's wake-up scene: its passes, the two typed pages line by line with
// their ticks and pauses, the two waits for Enter, and what it leaves in room 11.
#include "game/scenes/intermission.h"

#include <set>

#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/patterns.h"
#include "tests/room_kit.h"

namespace {

using roomkit::Frames;
using roomkit::ImagesOf;
using roomkit::TextOnRow;

constexpr int kDim = 31, kPage1 = 9, kDarken = 20, kCyborgsIn = 51, kPage2 = 8;
// The five stages in the order they are shown, 119 passes in all. The tests find a stage by the
// sum of those before it: page 1 begins at pass 31, the darkening at 40, the cyborgs at 60 and
// page 2 at 111, counted from 0.
constexpr int kPasses = kDim + kPage1 + kDarken + kCyborgsIn + kPage2;

// Reads the expected text from the same data block as the scene, so the tests hold no copy of the
// wording. RestoreData moves the shared read position, so call this after the scene has run, not
// during it.
std::vector<String> BlockLines(DataBlock block, int count) {
  std::vector<String> out;
  RestoreData(block);
  for (int i = 0; i < count; ++i) out.push_back(ReadDataLine());
  return out;
}

// Sets up room 11 as it is when the console is used, with both tick sounds loaded as silent files.
// A test changes what it needs, calls RunFromTheConsole once or more, and then reads the draw
// trace, the sound trace, the recorded calls and flipTimes.
class IntermissionTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before the room's state is touched.
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
    Sound::List.Clear();
    changeScreen = shiptest::LoadSilentSound(SandboxHome(), "S_ChangeScreen");
    stomp = shiptest::LoadSilentSound(SandboxHome(), "S_Metraxstomp");
    // Room 11 at the moment its armed console is used.
    Screen = 11;
    CurrentWorld = 1;
    Xpos = 60;
    Retning = 1;
    WorkFrame = 5;
    IdleCounter = 0;
    Examining = 35;
    MetraxCryoTombThaw = 1;
    // The hook is also called by headless delays, with the count unchanged. Recording only a new
    // count keeps one entry a flip, so flipTimes[i] belongs to pass i even though the typing steps
    // pause.
    OnFrame([this](long frame) {
      if (frame != lastFrame) flipTimes.push_back(MilliSecs());
      lastFrame = frame;
    });
  }

  // What the room's branch has drawn when it calls the scene, then the scene.
  void RunFromTheConsole() {
    ClearDrawTrace();
    ClearSoundTrace();
    calls.clear();
    start = FrameCount();
    // Starting from the current count keeps a delay before the first flip from being recorded as a
    // pass.
    lastFrame = start;
    flipTimes.clear();
    Cls();
    DrawRoomBackground(Room15a);
    DrawImage(CryoConsoleFlash, 80, 372, 0);
    MetraxIntermission();
  }

  // Flips after the start at which the tick was played.
  std::vector<long> TicksOf(const String& path) const {
    // The result counts the flips already done when the sound began: a tick between the scene's
    // first and second flip gives 1.
    std::vector<long> out;
    for (const SoundEvent& e : SoundTrace())
      if (e.kind == SoundEventKind::Play && e.url == path) out.push_back(e.flip - start);
    return out;
  }

  // The paths of the two silent files; TicksOf compares them with the url of a sound event to tell
  // one page's ticks from the other's.
  String changeScreen, stomp;
  long start = 0, lastFrame = 0;
  std::vector<Int> flipTimes;  // the clock at each flip
};

TEST_F(IntermissionTest, ThePassesFadeTheRoomAndThePicturesAtTheirLevels) {
  RunFromTheConsole();
  EXPECT_EQ(FrameCount() - start, kPasses);
  const auto frames = Frames();
  // The extra frame holds whatever was drawn after the last flip, and has to be empty.
  ASSERT_EQ(int(frames.size()), kPasses + 1);
  EXPECT_TRUE(frames.back().empty()) << "nothing is drawn after the last page";

  // Before the first pass: the room, the hero at work and the panel, grabbed.
  const auto& first = frames.front();
  auto at = [&](DrawKind kind, const Image* img) {
    for (std::size_t i = 0; i < first.size(); ++i)
      if (first[i].kind == kind && first[i].image == img) return int(i);
    return -1;
  };
  const int room = at(DrawKind::Image, Room15a.get()), hero = at(DrawKind::Image, PlayerGFX.get()),
            panel = at(DrawKind::Image, Panel.get()), grab = at(DrawKind::Grab, Bufferscreen.get());
  // Only the room needs this check: at() answers -1 for a picture that was not drawn, and the
  // rising chain below then fails for the others.
  ASSERT_GE(room, 0);
  EXPECT_LT(room, hero);
  EXPECT_LT(hero, panel);
  EXPECT_LT(panel, grab);

  // The alpha each pass draws its still picture at.
  std::vector<double> grabAlpha, cyborgAlpha;
  for (int i = 0; i < kPasses; ++i) {
    const auto& f = frames[std::size_t(i)];
    const auto g = ImagesOf(f, Bufferscreen);
    const auto c = ImagesOf(f, Room15c);
    // The -1 marks a pass without that picture, which the last two loops use to show that the
    // grabbed room and the cyborgs do not share a pass. The last draw counts when a pass has
    // several.
    grabAlpha.push_back(g.empty() ? -1 : g.back().alpha);
    cyborgAlpha.push_back(c.empty() ? -1 : c.back().alpha);
  }
  // Pass 0 draws at 1.0 and pass 30 at 1.0 - 0.6 = 0.4, the level page 1 then keeps.
  for (int i = 0; i < kDim; ++i) EXPECT_NEAR(grabAlpha[std::size_t(i)], 1.0 - 0.02 * i, 1e-5) << i;
  for (int i = kDim; i < kDim + kPage1; ++i) EXPECT_NEAR(grabAlpha[std::size_t(i)], 0.4, 1e-6);
  // This runs from 0.4 down to 0.4 - 0.38 = 0.02; the cyborgs then rise from 0 to 0.02 * 50 = 1.0.
  for (int i = 0; i < kDarken; ++i)
    EXPECT_NEAR(grabAlpha[std::size_t(kDim + kPage1 + i)], 0.4 - 0.02 * i, 1e-5) << i;
  const int in = kDim + kPage1 + kDarken;
  for (int i = 0; i < kCyborgsIn; ++i)
    EXPECT_NEAR(cyborgAlpha[std::size_t(in + i)], 0.02 * i, 1e-5) << i;
  for (int i = in + kCyborgsIn; i < kPasses; ++i) EXPECT_EQ(cyborgAlpha[std::size_t(i)], 1.0);
  for (int i = 0; i < in; ++i) EXPECT_EQ(cyborgAlpha[std::size_t(i)], -1) << i;
  for (int i = in; i < kPasses; ++i) EXPECT_EQ(grabAlpha[std::size_t(i)], -1) << i;

  // The second grab is of the finished first page, taken before its fade begins.
  const auto& darken = frames[std::size_t(kDim + kPage1)];
  int grabs = 0;
  for (const DrawCall& c : darken) grabs += c.kind == DrawKind::Grab ? 1 : 0;
  EXPECT_EQ(grabs, 1);
  const auto page = BlockLines(DataBlock::MetraxIntermissionPage1Data, 9);
  EXPECT_EQ(TextOnRow(darken, FontGFXwhite, 20.0 * 23), page[8]);
  EXPECT_EQ(TextOnRow(darken, FontGFXwhite, 20.0 * 21), page[7]);
  for (const auto& f : frames)
    if (!f.empty()) {
      EXPECT_EQ(f.front().kind, DrawKind::Cls);
    }
  EXPECT_EQ(Called("Controls"), kPasses) << "once a pass, typing steps included";
}

struct PageCase {
  const char* what;
  DataBlock block;
  int lines;
  // Counted from 0, as an index into the frames.
  int firstPass;  // the pass of its first step
  double firstColumn, rowBase;
  int rowStep;
  const TImage* background;
  double backgroundAlpha;
  std::vector<long> ticks;  // steps that tick
  const String* sound;
};

TEST_F(IntermissionTest, EachPageIsTypedOneLineMorePerStepWithATickUnlessTheLineIsBlank) {
  RunFromTheConsole();
  const auto frames = Frames();
  const PageCase pages[] = {
      {"the thaw", DataBlock::MetraxIntermissionPage1Data, kPage1, kDim, 1, 5, 2, &Bufferscreen,
       0.4, {1, 2, 3, 4, 5, 6, 8}, &changeScreen},
      {"the threat", DataBlock::MetraxIntermissionPage2Data, kPage2,
       kDim + kPage1 + kDarken + kCyborgsIn, 3, 28, 1, &Room15c, 1.0, {1, 2, 3, 4, 5, 6, 8},
       &stomp},
  };
  for (const PageCase& page : pages) {
    SCOPED_TRACE(page.what);
    const auto lines = BlockLines(page.block, page.lines);
    for (int k = 1; k <= page.lines; ++k) {
      SCOPED_TRACE(k);
      const auto& f = frames[std::size_t(page.firstPass + k - 1)];
      ASSERT_EQ(f.front().kind, DrawKind::Cls);
      ASSERT_GE(f.size(), 2u);
      EXPECT_EQ(f[1].image, page.background->get()) << "the background first";
      EXPECT_NEAR(f[1].alpha, page.backgroundAlpha, 1e-6);
      for (int j = 1; j <= page.lines; ++j) {
        const double y = 20.0 * (page.rowBase + page.rowStep * j);
        const String text = TextOnRow(f, FontGFXwhite, y);
        if (j > k) {
          EXPECT_EQ(text, "") << "line " << j << " not yet";
          continue;
        }
        EXPECT_EQ(text, lines[std::size_t(j - 1)]) << "line " << j;
        // Each line one column further right than the one above.
        double left = 1e9;
        for (const DrawCall& c : ImagesOf(f, FontGFXwhite))
          if (c.y == y) left = std::min(left, c.x);
        // Columns are 16 pixels wide: page 2 begins its first line at 16 * 3 = 48 and its eighth
        // at 16 * 10 = 160.
        EXPECT_EQ(left, 16.0 * (page.firstColumn + j - 1)) << "line " << j;
      }
      for (const DrawCall& c : ImagesOf(f, FontGFXwhite)) EXPECT_EQ(c.alpha, 1.0);
    }
    // The tick comes after the step's flip, before the next pass.
    std::vector<long> want;
    // Step k is shown by flip firstPass + k, counted from 1, and its tick carries that number.
    // Page 1's first tick is therefore at 32 and page 2's last at 119.
    for (long k : page.ticks) want.push_back(page.firstPass + k);
    EXPECT_EQ(TicksOf(*page.sound), want);
  }
}

TEST_F(IntermissionTest, TheStepsAreEightHundredMillisecondsApartAndTheLastWaitsForEnter) {
  RunFromTheConsole();
  ASSERT_EQ(int(flipTimes.size()), kPasses);
  auto gap = [&](int pass) {  // from the flip of `pass` (0-based) to the next one
    return flipTimes[std::size_t(pass + 1)] - flipTimes[std::size_t(pass)];
  };
  const int pass60 = gap(0);  // an ordinary pass
  // A pass lasts a 60th of a second, about 16.7 ms, so the whole-millisecond clock moves by 16 or
  // 17.
  EXPECT_LE(pass60, 17);
  const int page2 = kDim + kPage1 + kDarken + kCyborgsIn;
  for (int pass : {kDim, page2}) {
    const int steps = pass == kDim ? kPage1 : kPage2;
    // The last step is left out because the wait for Enter follows it. On page 2 there is also no
    // later flip, so gap() would read past the end of flipTimes.
    for (int k = 0; k + 1 < steps; ++k) {
      SCOPED_TRACE(pass + k);
      EXPECT_GE(gap(pass + k), 800);
      EXPECT_LE(gap(pass + k), 800 + 17) << "one pause, no frame in between";
    }
  }
  // After the last line: its pause, then the Enter wait's own.
  EXPECT_GE(gap(kDim + kPage1 - 1), 800 + 100);

  // The two waits: after each page's last step, the second once the hero's counters
  // are reset and before the soldiers come.
  std::vector<String> order;
  // Other recorded calls, such as Controls in every pass, are dropped so that the order can be
  // compared whole.
  for (const String& c : calls)
    if (c == "TypedTextPage" || c == "PressEnterToContinue") order.push_back(c);
  EXPECT_EQ(order, (std::vector<String>{"TypedTextPage", "PressEnterToContinue", "TypedTextPage",
                                        "PressEnterToContinue"}));
}

TEST_F(IntermissionTest, BeforeTheSecondEnterTheHeroIsResetAndNothingIsAwakeYet) {
  int waits = 0;
  Int idle = -1, work = -1, facing = -1, enemies = -1, leader = -1;
  // Copies the state at the moment of the second wait, since the scene goes on to change it before
  // returning. waits goes up only for the wait's own name, because the first test cuts the
  // condition short.
  onCall = [&](const String& name) {
    if (name != "PressEnterToContinue" || ++waits != 2) return;
    idle = IdleCounter;
    work = WorkFrame;
    facing = Retning;
    enemies = Enemies_list.Count();
    leader = MetraxcontrollerActive;
  };
  // SetUp leaves this counter at 0, so it needs another value for the reset to be seen; WorkFrame
  // and Retning already start at 5 and 1.
  IdleCounter = 77;
  RunFromTheConsole();
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(idle, 0);
  EXPECT_EQ(work, 0);
  EXPECT_EQ(facing, 0);
  EXPECT_EQ(enemies, 0);
  EXPECT_EQ(leader, 0);
}

TEST_F(IntermissionTest, EnterOrOtherKeysDuringTheSceneChangeNothing) {
  // The examine pose of the console use keeps Controls from acting for the whole
  // scene; Enter held while typing is flushed by the wait.
  AddItemToScreen(80, 526, 5, 11, 0, 0);  // in reach of the hero
  const int carried = ItemsCarried_list.Count();
  PressKeyAt(FrameCount() + 5, rightkey);
  PressKeyAt(FrameCount() + 5, pickupkey);
  // Flip kDim + 2 shows page 1's second line, so Enter goes down in mid-typing. None of the three
  // keys is released during the scene.
  PressKeyAt(FrameCount() + kDim + 2, KEY_ENTER);
  RunFromTheConsole();
  EXPECT_EQ(FrameCount() - start, kPasses) << "no page is cut short";
  EXPECT_EQ(Xpos, 60);
  EXPECT_EQ(ItemsCarried_list.Count(), carried);
  EXPECT_EQ(DisableMovement, 0) << "the scene sets no lock; the room does";
}

TEST_F(IntermissionTest, ACloseRequestEndsBothWaitsAndTheSceneStillLeavesItsWork) {
  // With this off, the close request has to end the waits. It is made at the third flip, long
  // before the first wait, and must still be pending after the second.
  answerEnter = false;
  RequestCloseAt(FrameCount() + 3);
  RunFromTheConsole();
  EXPECT_EQ(Called("PressEnterToContinue"), 2);
  EXPECT_EQ(FrameCount() - start, kPasses);
  EXPECT_EQ(Enemies_list.Count(), 5);
  EXPECT_EQ(MetraxcontrollerActive, 1);
  EXPECT_EQ(ClosePending(), 1) << "left for the frame loop";
}

TEST_F(IntermissionTest, WithTheSoundOffNothingTicks) {
  SoundON = 0;
  RunFromTheConsole();
  // The full number of passes shows that the typing steps did run, so the missing ticks are due to
  // SoundON.
  EXPECT_EQ(FrameCount() - start, kPasses);
  EXPECT_TRUE(TicksOf(changeScreen).empty());
  EXPECT_TRUE(TicksOf(stomp).empty());
}

TEST_F(IntermissionTest, ItLeavesFiveSoldiersTheLeaderThePaneAndTheHeroFacingRight) {
  ClearAllLists();
  AddToInventory(2);
  AddToInventory(5);
  AddToInventory(2);
  RunFromTheConsole();

  ASSERT_EQ(Enemies_list.Count(), 5);
  // Soldiers stand 75 pixels apart in list order: 475, 550, 625, 700 and 775. Facing, frame and
  // delay are checked as ranges, since they vary with the random seed.
  Int x = 475;
  for (const Enemies* e : Enemies_list) {
    SCOPED_TRACE(x);
    EXPECT_EQ(e->x, x);
    EXPECT_EQ(e->y, 250);
    EXPECT_EQ(e->whichtype, 1);
    EXPECT_EQ(e->screen, 11);
    EXPECT_TRUE(e->dir == 0 || e->dir == 1);
    EXPECT_TRUE(e->frame == 0 || e->frame == 1);
    EXPECT_TRUE(e->framedelay >= 1 && e->framedelay <= 50);
    EXPECT_EQ(e->counter, 0);
    x += 75;
  }
  EXPECT_EQ(MetraxcontrollerActive, 1);
  ASSERT_EQ(Items_list.Count(), 1);
  const items* pane = Items_list.First();
  EXPECT_EQ(pane->whichtype, 8);
  EXPECT_EQ(pane->x, 380);
  EXPECT_EQ(pane->y, 510) << "the floor";
  EXPECT_EQ(pane->screen, 11);
  EXPECT_EQ(pane->DenyPickup, 0);
  EXPECT_EQ(pane->Bouncing, 1);

  std::vector<std::pair<Int, Int>> inventory;
  for (const ItemsCarried* c : ItemsCarried_list) inventory.emplace_back(c->whichtype, c->DenyPickup);
  // The second entry of type 2 comes after a 5, so marking that stopped at the first match would
  // fail here.
  EXPECT_EQ(inventory, (std::vector<std::pair<Int, Int>>{{2, 1}, {5, 0}, {2, 1}}))
      << "every grenade is marked, nothing else";

  EXPECT_EQ(IdleCounter, 0);
  EXPECT_EQ(WorkFrame, 0);
  EXPECT_EQ(Retning, 0);
  EXPECT_EQ(d, Enemies_list.Last()->dir) << "the last soldier's facing stays in d";
  // The scene's working globals keep their last values: f2 the row base of page 2, s the last line
  // read from its block.
  EXPECT_EQ(f2, 28.0f);
  EXPECT_EQ(s, BlockLines(DataBlock::MetraxIntermissionPage2Data, 8).back());
}

TEST_F(IntermissionTest, WithoutAGrenadeTheInventoryStaysAsItWas) {
  ClearAllLists();
  AddToInventory(1);
  AddToInventory(5);
  RunFromTheConsole();
  std::vector<std::pair<Int, Int>> inventory;
  for (const ItemsCarried* c : ItemsCarried_list) inventory.emplace_back(c->whichtype, c->DenyPickup);
  EXPECT_EQ(inventory, (std::vector<std::pair<Int, Int>>{{1, 0}, {5, 0}}));
}

TEST_F(IntermissionTest, EachSoldierFacesItsOwnWay) {
  std::set<std::vector<Int>> facings;
  for (Int seed = 1; seed <= 6; ++seed) {
    SeedRnd(seed);
    // Empties the lists before each run, so that dirs holds the five soldiers of this seed and
    // none from the run before.
    ClearAllLists();
    RunFromTheConsole();
    std::vector<Int> dirs;
    for (const Enemies* e : Enemies_list) dirs.push_back(e->dir);
    facings.insert(dirs);
  }
  // One draw for all five would give at most two patterns.
  EXPECT_GT(facings.size(), 2u);
}

}  // namespace

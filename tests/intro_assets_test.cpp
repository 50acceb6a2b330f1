// The introduction with the real pictures on offscreen GL, as the player sees it at
// three moments: the title card, the plea in the library with a bubble, and the
// hero at the console. Set QUORVANE_SHOTS to a folder to keep the screenshots.
#include <cstdlib>
#include <map>

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/scenes/intro.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Green;
using assetkit::Lit;
using assetkit::Red;

// Flips before each loop (see intro_test.cpp): the title card with both words is
// pass 53, the plea's pass p is 150 + p, the console room's pass t is 2019 + t.
constexpr long kCardBoth = 53;
long PleaPass(int p) { return 150 + p; }
long ConsolePass(int t) { return 2019 + t; }

class IntroLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(LibraryRoom && PlayerGFXreading && PelkaFrames && ConsoleRoom && Font0);
  }

  // Pixels in a box that differ from a picture of the same box taken earlier.
  static int Changed(const std::vector<ARGB>& a, const std::vector<ARGB>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (std::abs(Red(a[i]) - Red(b[i])) + std::abs(Green(a[i]) - Green(b[i])) +
              std::abs(Blue(a[i]) - Blue(b[i])) > 30)
        ++n;
    return n;
  }
};

TEST_F(IntroLooks, TheCardTheLibraryAndTheConsoleRoom) {
  // Each moment is read from the back buffer just before its pass is shown.
  std::map<long, std::function<void()>> moments;
  int cardLit = 0, outsideCard = 0;
  moments[kCardBoth] = [&] {
    Shot("intro_card");
    cardLit = Lit(400, 200, 6 * 16, 20, 60) + Lit(480, 240, 6 * 16, 20, 60);
    outsideCard = Lit(0, 300, 1024, 468, 30);
  };
  // The plea: her first line is up and his answer has just appeared. She stands at
  // x 250 and he reads at (633, 234); both are compared with the room once they
  // have gone.
  struct Box {
    Int x, y, w, h;
  };
  const Box herBody{250, 300, 150, 200}, herFeet{250, 520, 150, 24}, belowHer{250, 548, 150, 18},
      hisChair{633, 234, 150, 295};
  std::vector<std::vector<ARGB>> with, without;
  auto grab = [&](std::vector<std::vector<ARGB>>& into) {
    for (const Box& b : {herBody, herFeet, belowHer, hisChair}) into.push_back(ReadPixels(b.x, b.y, b.w, b.h));
  };
  int herBubble = 0, hisBubble = 0;
  moments[PleaPass(300)] = [&] {
    Shot("intro_library_plea");
    herBubble = Lit(3 * 16, 5 * 20, 43 * 16, 40, 200);
    hisBubble = Lit(31 * 16, 9 * 20, 28 * 16, 20, 200);
    grab(with);
  };
  moments[PleaPass(280)] = [&] { Shot("intro_library_looking_up"); };
  // The landing: he gets up at its pass 400 and walks off to the left.
  moments[1464 + 410] = [&] { Shot("intro_library_leaving"); };
  moments[2018] = [&] { grab(without); };  // he is out of the door by then
  // The console room: he is still outside at pass 10 and works at the console at 180.
  const Box atConsole{439, 260, 150, 290};
  std::vector<ARGB> consoleEmpty, consoleWorking;
  int consoleBubble = 0;
  moments[ConsolePass(10)] = [&] { consoleEmpty = ReadPixels(atConsole.x, atConsole.y, atConsole.w, atConsole.h); };
  moments[ConsolePass(180)] = [&] {
    Shot("intro_console_room");
    consoleWorking = ReadPixels(atConsole.x, atConsole.y, atConsole.w, atConsole.h);
    consoleBubble = Lit(22 * 16, 15 * 20, 6 * 16, 20, 200);
  };
  moments[ConsolePass(300)] = [&] { Shot("intro_console_room_remark"); };
  // Start-up may have flipped its loading screen already.
  const long start = FrameCount();
  SetCallTrace([&](const String& name) {
    if (name != "FlipScreen") return;
    auto m = moments.find(FrameCount() - start + 1);
    if (m != moments.end()) m->second();
  });
  // A pending close request lets the passes go by without waiting for the display;
  // the introduction itself leaves it alone.
  RequestClose();
  Intro();
  EXPECT_EQ(ClosePending(), 1);
  AppTerminate();
  EXPECT_EQ(Screen, 5);

  EXPECT_GT(cardLit, 500) << "both words of the card in white";
  EXPECT_EQ(outsideCard, 0) << "nothing else on the card";
  EXPECT_GT(herBubble, 15000) << "her bubble's light box";
  EXPECT_GT(hisBubble, 5000) << "his bubble's light box";
  ASSERT_EQ(with.size(), 4u);
  ASSERT_EQ(without.size(), 4u);
  EXPECT_GT(Changed(with[0], without[0]), 4000) << "she stands there";
  EXPECT_GT(Changed(with[1], without[1]), 300) << "her feet reach the floor";
  EXPECT_EQ(Changed(with[2], without[2]), 0) << "and nothing of her hangs below it";
  EXPECT_GT(Changed(with[3], without[3]), 10000) << "he sits reading in the armchair there";
  EXPECT_GT(Changed(consoleWorking, consoleEmpty), 8000) << "the hero at the console";
  EXPECT_GT(consoleBubble, 1000);
}

}  // namespace

// The ending, headless: the passes of every stage, the street with the companion
// walking off and the fading street, the two pages with their texts, colours and
// waits, the riders and their remarks, the sounds by the switch, a close request.
#include "game/scenes/ending.h"

#include <map>
#include <vector>

#include "game/frame/location.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "tests/menus_support.h"
#include "tests/room_kit.h"

namespace {

using menus_support::SoundEvents;
using roomkit::Frames;
using roomkit::ImagesOf;
using roomkit::TextOnRow;

// The passes of the stages, in order; the two waits for Enter come after the
// fourth and the sixth.
constexpr int kWalk = 217, kPause = 201, kStreetOut = 101, kPage1In = 101, kText1Out = 51,
              kPage2In = 101, kAllOut = 51, kQuarryIn = 101, kRide = 467, kQuarryOut = 101;
constexpr int kStreet = kWalk + kPause + kStreetOut;
constexpr int kFirstWait = kStreet + kPage1In;
constexpr int kSecondWait = kFirstWait + kText1Out + kPage2In;
constexpr int kPages = kSecondWait + kAllOut;
constexpr int kRideStart = kPages + kQuarryIn;
constexpr int kTotal = kRideStart + kRide + kQuarryOut;

class EndingTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
    menus_support::UseSounds({"tune_end", "mc", "S_Bubble"}, 60.0);
    SoundON = 1;
    // As the farewell leaves it: the home town set up, the hero following her in
    // his walking pose, she just out of the ship.
    CurrentWorld = 6;
    SetupInNewLocation();
    Screen = 5;
    Xpos = 20;
    OverrideFrame = 13;
    PelkaX = -132;
    InitiateLastPelkaPuzzle = 8;
    DisableMovement = 1;
    DialogInProgress = 1;
    onCall = [this](const String& name) { at[name].push_back(FrameCount() - start); };
  }

  void RunEnding() {
    ClearDrawTrace();
    ClearSoundTrace();
    calls.clear();
    start = FrameCount();
    TheEnd();
  }

  // The alpha of the first draw of `image` in each pass of [from, to).
  std::vector<double> AlphaOf(const std::vector<std::vector<DrawCall>>& frames, const TImage& image,
                              int from, int to, int which = 0) {
    std::vector<double> out;
    for (int i = from; i < to; ++i) {
      const auto draws = ImagesOf(frames[std::size_t(i)], image);
      out.push_back(int(draws.size()) > which ? draws[std::size_t(which)].alpha : -1);
    }
    return out;
  }

  long start = 0;
  std::map<String, std::vector<long>> at;  // passes done when each call came
};

void ExpectSteps(const std::vector<double>& got, double from, double step, const char* what) {
  for (std::size_t i = 0; i < got.size(); ++i)
    EXPECT_NEAR(got[i], from + step * double(i), 1e-4) << what << " pass " << i;
}

TEST_F(EndingTest, TheStagesRunTheirPassesAndTheSceneEndsAfterTheRide) {
  RunEnding();
  EXPECT_EQ(FrameCount() - start, kTotal);
  EXPECT_EQ(kTotal, 1492);
  EXPECT_EQ(at["PressEnterToContinue"], (std::vector<long>{kFirstWait, kSecondWait}));
  EXPECT_EQ(at["Extro"], (std::vector<long>{kPages}));
  EXPECT_EQ(Called("Controls"), kTotal) << "once every pass";

  // The end tune from the end of the walk to the end of the pages; the engine roar
  // as the ride starts and again at the second remark.
  std::vector<long> tune, tuneStops, roar;
  for (const SoundEvent& e : SoundTrace()) {
    if (Lower(e.url).find("tune_end") != String::npos)
      (e.kind == SoundEventKind::Play ? tune : tuneStops).push_back(e.flip - start);
    if (Lower(e.url).find("\\mc.wav") != String::npos && e.kind == SoundEventKind::Play)
      roar.push_back(e.flip - start);
  }
  EXPECT_EQ(tune, (std::vector<long>{kWalk}));
  EXPECT_EQ(tuneStops, (std::vector<long>{kPages}));
  EXPECT_EQ(roar, (std::vector<long>{kRideStart, kRideStart + 286}));
  EXPECT_EQ(Sound::IsPlaying("tune_end"), 0);

  EXPECT_EQ(GameOver, 2);
  EXPECT_EQ(Screen, 98);
  EXPECT_EQ(NewFade, 1.0f);
  EXPECT_EQ(OmbrelScreen, 99);
}

TEST_F(EndingTest, WithoutSoundTheTimingIsTheSameAndNothingPlays) {
  SoundON = 0;
  RunEnding();
  EXPECT_EQ(FrameCount() - start, kTotal);
  EXPECT_EQ(SoundEvents("tune_end"), 0);
  EXPECT_EQ(SoundEvents("mc"), 0);
}

TEST_F(EndingTest, TheStreetSheWalksDownStandsInAndThatFadesOut) {
  RunEnding();
  const auto frames = Frames();
  for (int pass : {1, 100, kWalk}) {
    SCOPED_TRACE(pass);
    const auto& f = frames[std::size_t(pass - 1)];
    const auto street = ImagesOf(f, BrindleGFX);
    ASSERT_EQ(street.size(), 1u);
    EXPECT_EQ(street[0].sx, 2.0);
    const auto ship = ImagesOf(f, OmbrelAnims);
    ASSERT_EQ(ship.size(), 1u);
    EXPECT_EQ(ship[0].x, 770);
    EXPECT_EQ(ship[0].frame, 6) << "its door open";
    const auto her = ImagesOf(f, PelkaFrames);
    ASSERT_EQ(her.size(), 1u);
    const double x = 800 - 3 * (pass - 1);
    EXPECT_EQ(her[0].x, x);
    EXPECT_EQ(her[0].y, 260);
    EXPECT_GE(her[0].frame, 70);
    EXPECT_LE(her[0].frame, 75) << "walking away with her plant";
    const auto shadows = ImagesOf(f, ShadowPlayer);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0].x, x + 10);
    EXPECT_EQ(shadows[0].y, 538);
    EXPECT_EQ(shadows[0].alpha, 0.3);
    EXPECT_EQ(ImagesOf(f, PlayerGFX).size(), 0u) << "the hero stays unseen";
    EXPECT_EQ(ImagesOf(f, Panel).size(), 1u);
  }
  // She stands with her plant; the ship's shadow is drawn twice.
  for (int pass : {kWalk + 1, kWalk + kPause}) {
    const auto& f = frames[std::size_t(pass - 1)];
    const auto her = ImagesOf(f, PelkaFrames);
    ASSERT_EQ(her.size(), 1u);
    EXPECT_EQ(her[0].frame, 69);
    EXPECT_EQ(her[0].x, 139);
    const auto shadow = ImagesOf(f, ShadowOmbrel);
    ASSERT_EQ(shadow.size(), 2u);
    for (const DrawCall& c : shadow) {
      EXPECT_EQ(c.x, 750);
      EXPECT_EQ(c.y, 475);
      EXPECT_EQ(c.alpha, 0.25);
    }
  }
  // The fade: the street, the ship and she go; the shadows keep their alphas.
  const int from = kWalk + kPause, to = kStreet;
  ExpectSteps(AlphaOf(frames, BrindleGFX, from, to), 1.0, -0.01, "street");
  ExpectSteps(AlphaOf(frames, OmbrelAnims, from, to), 1.0, -0.01, "ship");
  ExpectSteps(AlphaOf(frames, PelkaFrames, from, to), 1.0, -0.01, "companion");
  ExpectSteps(AlphaOf(frames, Panel, from, to), 1.0, -0.01, "panel");
  for (double a : AlphaOf(frames, ShadowOmbrel, from, to, 1)) EXPECT_EQ(a, 0.25);
  for (double a : AlphaOf(frames, ShadowPlayer, from, to)) EXPECT_EQ(a, 0.3);
}

TEST_F(EndingTest, TheTwoPagesFadeTheirTextsOverTheComic) {
  RunEnding();
  const auto frames = Frames();
  const std::vector<String> text1 = {
      "The Ostrel is silently watching Pelka as she leaves with",
      "Jossam, her favorite potted plant, and slowly disappears",
      "down the block where her aunt Corvenna lives with numerous",
      "cats.",
      "",
      "'What am I to do now?' he thinks. Perhaps a trip to Sulvessa ",
      "for some relaxation? ... perhaps Ondrelle is there now?",
      "",
      "Press enter to continue",
  };
  auto page = [&](int pass) { return frames[std::size_t(pass - 1)]; };
  // The first page: picture and text come in together.
  {
    const auto f = page(kFirstWait);
    for (std::size_t i = 0; i < text1.size(); ++i) {
      const String row = TextOnRow(f, FontGFXwhite, 20.0 * double(29 + i));
      EXPECT_EQ(row, text1[i]) << 29 + i;
    }
    for (const DrawCall& c : ImagesOf(f, FontGFXwhite)) {
      EXPECT_EQ(c.r, 255);
      EXPECT_EQ(c.g, 128);
      EXPECT_EQ(c.b, 64);
    }
    const auto first = ImagesOf(f, FontGFXwhite).front();
    EXPECT_EQ(first.x, 4 * 16);
    EXPECT_EQ(ImagesOf(page(kFirstWait), FontGFXwhite).back().x, 20 * 16 + 22 * 16);
  }
  ExpectSteps(AlphaOf(frames, BrindleComicGFX, kStreet, kFirstWait), 0.0, 0.01, "page 1 in");
  ExpectSteps(AlphaOf(frames, FontGFXwhite, kStreet, kFirstWait), 0.0, 0.01, "text 1 in");
  // The text goes, the picture stays.
  for (double a : AlphaOf(frames, BrindleComicGFX, kFirstWait, kFirstWait + kText1Out))
    EXPECT_EQ(a, 1.0);
  ExpectSteps(AlphaOf(frames, FontGFXwhite, kFirstWait, kFirstWait + kText1Out), 1.0, -0.02,
              "text 1 out");
  // The second page: the picture stays fully visible under a second copy that comes
  // in with the text.
  for (double a : AlphaOf(frames, BrindleComicGFX, kFirstWait + kText1Out, kSecondWait))
    EXPECT_EQ(a, 1.0);
  ExpectSteps(AlphaOf(frames, BrindleComicGFX, kFirstWait + kText1Out, kSecondWait, 1), 0.0, 0.01,
              "the second copy");
  {
    const auto f = page(kSecondWait);
    struct Row {
      int row;
      const char* text;
      Int r, g, b;
    } rows[] = {
        {29, "                        Game over.", 255, 128, 64},
        {31, "     Congratulations. You have now competed the game.", 255, 0, 255},
        {37, "Press enter to continue", 255, 255, 255},
    };
    for (const Row& r : rows) {
      SCOPED_TRACE(r.row);
      EXPECT_EQ(TextOnRow(f, FontGFXwhite, 20.0 * r.row), r.text);
      for (const DrawCall& c : ImagesOf(f, FontGFXwhite)) {
        if (c.y != 20.0 * r.row) continue;
        EXPECT_EQ(c.r, r.r);
        EXPECT_EQ(c.g, r.g);
        EXPECT_EQ(c.b, r.b);
      }
    }
    EXPECT_EQ(ImagesOf(f, FontGFXwhite).front().x, 3 * 16);
    EXPECT_EQ(TextOnRow(f, FontGFXwhite, 20.0 * 33), "") << "no contact lines";
    EXPECT_EQ(TextOnRow(f, FontGFXwhite, 20.0 * 34), "");
  }
  // All out: both copies of the picture and the text at the fading level.
  ExpectSteps(AlphaOf(frames, BrindleComicGFX, kSecondWait, kPages), 1.0, -0.02, "comic out");
  ExpectSteps(AlphaOf(frames, BrindleComicGFX, kSecondWait, kPages, 1), 1.0, -0.02, "copy out");
  ExpectSteps(AlphaOf(frames, FontGFXwhite, kSecondWait, kPages), 1.0, -0.02, "text 2 out");
}

TEST_F(EndingTest, EachPageWaitsForAFreshEnterAfterItsFadeIn) {
  answerEnter = false;
  // Enter held from the middle of the first fade-in, and pressed again in the
  // second page's fade-in.
  At(FrameCount() + kStreet + 50, [] { KeyPressEvent(KEY_ENTER); });
  At(FrameCount() + kFirstWait + kText1Out + 50, [] { KeyPressEvent(KEY_ENTER); });
  std::vector<Int> waited;
  Int since = 0;
  int polls = 0;
  onCall = [&](const String& name) {
    if (name != "PressEnterToContinue") return;
    since = MilliSecs();
    polls = 0;
  };
  OnFrame([&](long) {
    if (since == 0) return;
    if (++polls == 40) {
      waited.push_back(MilliSecs() - since);
      since = 0;
      KeyPressEvent(KEY_ENTER);
    }
  });
  RunEnding();
  ASSERT_EQ(waited.size(), 2u) << "both waits went on until the fresh press";
  for (Int ms : waited) EXPECT_GE(ms, 100 + 38);
  EXPECT_EQ(FrameCount() - start, kTotal);
}

TEST_F(EndingTest, TheRidersCrossTheQuarryWithTheirRemarks) {
  // The bubbles after each ride pass: first text and speaker.
  std::vector<std::vector<std::pair<String, Byte>>> bubbles;
  std::vector<std::pair<double, double>> riders;
  OnFrame([&](long frame) {
    const long pass = frame - start;
    if (pass <= kRideStart || pass > kRideStart + kRide || long(bubbles.size()) >= pass - kRideStart)
      return;
    std::vector<std::pair<String, Byte>> listed;
    for (SpeechBubbles* b : SpeechBubbles_list) listed.emplace_back(b->txt1, b->who);
    bubbles.push_back(listed);
  });
  RunEnding();
  const auto frames = Frames();
  ASSERT_EQ(int(bubbles.size()), kRide);
  for (int i = 0; i < kRide; ++i) {
    const auto r = ImagesOf(frames[std::size_t(kRideStart + i)], QuassidRider);
    ASSERT_EQ(r.size(), 2u) << i;
    riders.emplace_back(r[0].x, r[1].x);
  }
  // The first rider alone at 4 pixels a pass; on the 183rd pass it is below 300.
  EXPECT_EQ(riders[0].first, 1024);
  EXPECT_EQ(riders[182].first, 296);
  EXPECT_EQ(bubbles[181].size(), 0u);
  ASSERT_EQ(bubbles[182].size(), 1u);
  EXPECT_EQ(bubbles[182][0], std::make_pair(String("'Vroom Vroom...'"), Byte(4)));
  // The second sets off at 5 pixels a pass; its remark on the 287th pass.
  EXPECT_EQ(riders[182].second, 1024);
  EXPECT_EQ(riders[183].second, 1019);
  EXPECT_EQ(riders[286].second, 499 + 5);
  EXPECT_EQ(bubbles[285].size(), 1u);
  ASSERT_EQ(bubbles[286].size(), 2u);
  EXPECT_EQ(bubbles[286][1], std::make_pair(String("Really, Wendrick, Really?"), Byte(10)));
  EXPECT_EQ(riders[287].first, -29) << "where the first rider has got to by then";
  // While the second is between 600 and 800 the first waits.
  for (int i = 183; i < kRide - 1; ++i) {
    const double second = riders[std::size_t(i)].second;
    if (second <= 800 && second >= 600) {
      EXPECT_EQ(riders[std::size_t(i + 1)].first, riders[std::size_t(i)].first) << i;
    }
  }
  EXPECT_EQ(riders.back().second, -396);
  // Its shadow, squashed, under the first rider only; the foreground over both.
  const auto& f = frames[std::size_t(kRideStart + 100)];
  const auto shadow = ImagesOf(f, ShadowOmbrel);
  ASSERT_EQ(shadow.size(), 1u);
  EXPECT_EQ(shadow[0].x, riders[100].first - 20);
  EXPECT_EQ(shadow[0].y, 530);
  EXPECT_EQ(shadow[0].sx, 1.5);
  EXPECT_EQ(shadow[0].sy, 0.5);
  EXPECT_EQ(shadow[0].alpha, 0.3);
  int rider = -1, front = -1;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i].kind != DrawKind::Image) continue;
    if (f[i].image == QuassidRider.get()) rider = int(i);
    if (f[i].image == Foreground43.get()) front = int(i);
  }
  EXPECT_GT(front, rider);
  // The quarry fades in and out without the riders.
  ExpectSteps(AlphaOf(frames, quarry, kPages, kRideStart), 0.0, 0.01, "quarry in");
  ExpectSteps(AlphaOf(frames, Foreground43, kPages, kRideStart), 0.0, 0.01, "foreground in");
  ExpectSteps(AlphaOf(frames, quarry, kRideStart + kRide, kTotal), 1.0, -0.01, "quarry out");
  for (int i = kRideStart + kRide; i < kTotal; ++i) {
    EXPECT_TRUE(ImagesOf(frames[std::size_t(i)], QuassidRider).empty());
  }
  // The second remark is still listed when the ride ends and goes unseen with it.
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Really, Wendrick, Really?");
  for (int i = kRideStart + kRide; i < kTotal; ++i)
    EXPECT_TRUE(ImagesOf(frames[std::size_t(i)], Font10).empty());
}

TEST_F(EndingTest, ACloseRequestEndsTheWaitAndThePassesRunOutForTheFrameLoop) {
  answerEnter = false;
  RequestCloseAt(FrameCount() + 300);
  RunEnding();
  EXPECT_EQ(FrameCount() - start, kTotal);
  EXPECT_EQ(GameOver, 2);
  EXPECT_EQ(ClosePending(), 1) << "left for the frame loop";
}

}  // namespace

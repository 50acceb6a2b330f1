// Text and number conversions: the forms the save file and the sound names rely on.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "tests/harness/harness.h"

namespace {

struct FloatForm {
  float value;
  const char* text;
};

TEST(FloatToStringTest, WritesNineSignificantDigitsWithPoint) {
  // Trailing zeros are kept, and so is the point when no digits follow it. 123456789 has no exact
  // float; the nearest is 123456792. From 1e9 up, nine digits no longer reach the point and the
  // exponent form takes over.
  const FloatForm cases[] = {
      {1.0f, "1.00000000"},           {0.3f, "0.300000012"},
      {-300.0f, "-300.000000"},       {123456789.0f, "123456792."},
      {1e9f, "1.00000000e+09"},       {0.0f, "0.00000000"},
      {-0.0f, "-0.00000000"},         {-0.02f, "-0.0199999996"},
      {1e-5f, "9.99999975e-06"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToString(c.value), c.text) << c.text;
}

TEST(FloatToStringTest, EveryFormReadsBackExactly) {
  // Nine digits bring each float back bit for bit, the extremes included.
  const float values[] = {0.1f,
                          -1234.5678f,
                          3.14159265f,
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          16777217.0f,
                          7e-39f};
  // 16777217 is 2^24 + 1, which already becomes 16777216 as a float. 7e-39 and denorm_min are
  // subnormal, below the smallest normal float.
  for (float v : values) {
    float back = StringToFloat(FloatToString(v));
    // The bytes are compared because == would accept 0 for -0.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << FloatToString(v);
  }
}

TEST(IntToStringTest, DecimalWithMinus) {
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(IntToString(-5), "-5");
  EXPECT_EQ(IntToString(255), "255");
  // The smallest Int has no positive counterpart, so negating it before writing the digits would
  // overflow.
  EXPECT_EQ(IntToString(std::numeric_limits<Int>::min()), "-2147483648");
  EXPECT_EQ(IntToString(std::numeric_limits<Int>::max()), "2147483647");
}

struct IntCase {
  const char* text;
  Int value;
};

TEST(StringToIntTest, LenientDecimalHexAndBinary) {
  // Values wrap modulo 2^32, so 4294967295 gives -1. Reading stops at the first character that
  // does not fit: "%102" is binary 10, which is 2. A sign stands before the $ or % prefix, and a
  // text without digits gives 0.
  const IntCase cases[] = {
      {"4294967296", 0},
      {"2147483648", std::numeric_limits<Int>::min()},
      {"-2147483648", std::numeric_limits<Int>::min()},
      {"4294967295", -1},
      {"-5x", -5},
      {"  +12", 12},
      {"\t\r\n 7", 7},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-3", 0},
      {"12 34", 12},
      {"$ff", 255},
      {"$FFFFFFFF", -1},
      {"-$10", -16},
      {"$", 0},
      {"$g", 0},
      {"%101", 5},
      {"%102", 2},
      {"-%11", -3},
      {"1.9", 1},
      {"007", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(StringToInt(c.text), c.value) << '"' << c.text << '"';
  // 10^20 - 1 taken modulo 2^32, digit by digit.
  std::uint32_t wrapped = 0;
  // Unsigned arithmetic wraps by definition, so the expected value is found without overflow; it
  // comes to 1661992959.
  for (int i = 0; i < 20; ++i) wrapped = wrapped * 10u + 9u;
  EXPECT_EQ(StringToInt("99999999999999999999"), Int(wrapped));
}

struct FloatCase {
  const char* text;
  float value;
};

TEST(StringToFloatTest, PlainDecimalSyntaxOnly) {
  // Overflow, nan and inf all give 0, so no special value gets into the game's numbers. An
  // exponent without digits is dropped: "2e+" reads as 2. Text after the number is ignored.
  const FloatCase cases[] = {
      {" -2.5e1", -25.0f},
      {"1e39", 0.0f},       // beyond float: narrowing would give infinity
      {"-1e39", 0.0f},
      {"1e400", 0.0f},      // beyond double
      {"nan", 0.0f},
      {"-nan", 0.0f},
      {"inf", 0.0f},
      {"infinity", 0.0f},
      {"0x1p3", 0.0f},      // reads the leading 0 only
      {"", 0.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"e5", 0.0f},
      {"1.5", 1.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"+3", 3.0f},
      {"2e", 2.0f},
      {"2e+", 2.0f},
      {"1e3x", 1000.0f},
      {"3.25junk", 3.25f},
      {"0.300000012", 0.3f},
      {"1e-50", 0.0f},
      {"  \t42", 42.0f},
  };
  for (const auto& c : cases) {
    float got = StringToFloat(c.text);
    EXPECT_TRUE(std::isfinite(got)) << c.text;
    EXPECT_EQ(got, c.value) << '"' << c.text << '"';
  }
  // The largest float's own text reads back as the largest float, not as 0.
  EXPECT_EQ(StringToFloat("3.40282347e+38"), std::numeric_limits<float>::max());
}

TEST(FloatToIntTest, TruncatesAndSaturates) {
  // NaN fails each comparison with a limit, so clamping to a range would not catch it; it needs a
  // case of its own.
  EXPECT_EQ(FloatToInt(std::nan("")), 0);
  EXPECT_EQ(FloatToInt(-0.9), 0);
  EXPECT_EQ(FloatToInt(0.9), 0);
  EXPECT_EQ(FloatToInt(-1.5), -1);
  EXPECT_EQ(FloatToInt(2.999), 2);
  EXPECT_EQ(FloatToInt(1e20), std::numeric_limits<Int>::max());
  EXPECT_EQ(FloatToInt(-1e20), std::numeric_limits<Int>::min());
  EXPECT_EQ(FloatToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<Int>::max());
  EXPECT_EQ(FloatToInt(-std::numeric_limits<double>::infinity()), std::numeric_limits<Int>::min());
  // The fraction is cut before the range matters: this stays one below the largest Int, and the
  // next value lands exactly on the smallest.
  EXPECT_EQ(FloatToInt(2147483646.9), 2147483646);
  EXPECT_EQ(FloatToInt(-2147483648.9), std::numeric_limits<Int>::min());
  EXPECT_EQ(FloatToInt(double(3.0e9f)), std::numeric_limits<Int>::max());
}

struct NameCase {
  const char* in;
  const char* out;
};

TEST(SoundNameTest, LowerAndStripAll) {
  // Sound names: lower case, no folder, no extension.
  const NameCase cases[] = {
      {"res\\Theme.ogg", "theme"},
      {"tune_pheln.ogg", "tune_pheln"},
      {"res\\S_step1.wav", "s_step1"},
      {"a/b\\C.D.OGG", "c.d"},
      {"dir.v2\\NAME", "name"},
      {"NoExt", "noext"},
      {"folder\\", ""},
      {".hidden", ""},
  };
  // StripAll runs first, then Lower. Both slash kinds end a folder, and just the last dot of the
  // name starts the extension: "C.D.OGG" keeps "c.d", while the dot in "dir.v2" belongs to the
  // folder. ".hidden" is all extension, so nothing is left.
  for (const auto& c : cases) EXPECT_EQ(Lower(StripAll(c.in)), c.out) << c.in;
  // Lower changes A-Z only.
  EXPECT_EQ(Lower("AZaz09_-[]\xC4\xD6"), "azaz09_-[]\xC4\xD6");
  // StripAll by itself keeps the capitals; the lower case comes from Lower.
  EXPECT_EQ(StripAll("res\\Theme.ogg"), "Theme");
}

TEST(DegreeMathTest, AnglesInDegrees) {
  // The conversion to radians is not exact, so results are compared with a small tolerance.
  EXPECT_NEAR(Sin(30), 0.5, 1e-12);
  EXPECT_NEAR(Sin(90), 1.0, 1e-12);
  EXPECT_NEAR(Sin(-90), -1.0, 1e-12);
  EXPECT_NEAR(Cos(60), 0.5, 1e-12);
  EXPECT_NEAR(Cos(180), -1.0, 1e-12);
  EXPECT_NEAR(ATan2(1, 1), 45.0, 1e-12);
  // The vertical part comes first: y = 1 and x = -1 point up and to the left, at 135 degrees.
  // Swapped arguments would give -45.
  EXPECT_NEAR(ATan2(1, -1), 135.0, 1e-12);
  EXPECT_NEAR(ATan2(-1, 0), -90.0, 1e-12);
}

}  // namespace

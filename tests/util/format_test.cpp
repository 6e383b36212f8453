/*
 * Checks number formatting and parsing, Perlin noise and the picker that avoids repeats, mostly by
 * running tables of inputs through them. Parsers are given an output preset to an odd value, which
 * shows that a failed parse leaves it alone. The picker tests seed the shared random generator
 * first, so their draws are the same on every run. Log's quiet flag and counts are shared too, so
 * the test that provokes a warning resets the counts and turns quiet off again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/util/NoRepeatPicker.h"
#include "engine/util/NumberFormat.h"
#include "engine/util/PerlinNoise.h"

using namespace engine;

namespace {

TEST(NumberFormatTest, ThousandsGroupsDigitsAndShowsZeroAsEmpty) {
  struct Case {
    long long value;
    const char* text;
  };
  // Zero and the empty text stand for each other both ways. LLONG_MIN is here because its
  // magnitude does not fit a long long, so simply negating it would overflow.
  const Case cases[] = {
      {0, ""},
      {1, "1"},
      {-5, "-5"},
      {999, "999"},
      {1000, "1,000"},
      {1100, "1,100"},
      {-1234, "-1,234"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {LLONG_MAX, "9,223,372,036,854,775,807"},
      {LLONG_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatThousands(c.value), c.text) << c.value;
    EXPECT_EQ(ParseThousands(c.text), c.value) << c.text;  // and back
  }
}

TEST(NumberFormatTest, ParseReadsOnlyNumbers) {
  struct Case {
    const char* text;
    bool ok;
    long long value;
  };
  // Commas may be left out altogether and outer spaces are ignored, but a comma with no digits on
  // one side is refused.
  const Case cases[] = {
      {"", true, 0},
      {"  1,234 ", true, 1234},
      {"1234", true, 1234},
      {"+12", true, 12},
      {"-0", true, 0},
      {"abc", false, 0},
      {"1,,234", false, 0},
      {",1", false, 0},
      {"1,", false, 0},
      {"-", false, 0},
      {"12a", false, 0},
      {"1.5", false, 0},
      {"9,223,372,036,854,775,808", false, 0},  // one past the largest
  };
  for (const Case& c : cases) {
    long long out = -77;
    EXPECT_EQ(TryParseThousands(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -77) << c.text;
  }
  Log::SetQuiet(true);
  // Warnings counted earlier in the process would spoil the exact count of 1. Quiet mode does not
  // stop the counting.
  Log::ResetCounts();
  EXPECT_EQ(ParseThousands("coins"), 0);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  Log::SetQuiet(false);
}

TEST(NumberFormatTest, FixedFormats) {
  struct Case {
    std::string got, want;
  };
  // Halves round away from zero: 49.5 gives 50 and -2.5 gives -3. 12.25 is exact in binary, so
  // rounding half to even would show as 12.2. A negative that rounds to zero loses its sign, and
  // FormatTwoDigits pads to two digits without cutting 123.
  const Case cases[] = {
      {FormatTwoDigits(0), "00"},      {FormatTwoDigits(7), "07"},   {FormatTwoDigits(59), "59"},
      {FormatTwoDigits(123), "123"},   {FormatTwoDigits(-5), "-05"}, {FormatPercent(0), "0%"},
      {FormatPercent(49.5), "50%"},    {FormatPercent(99.4), "99%"}, {FormatPercent(-0.4), "0%"},
      {FormatPercent(-2.5), "-3%"},    {FormatPercent(100), "100%"}, {FormatWhole(29.6), "30"},
      {FormatFixed1(59.94), "59.9"},   {FormatFixed1(60), "60.0"},   {FormatFixed1(12.25), "12.3"},
      {FormatFixed1(-12.25), "-12.3"}, {FormatFixed1(-0.04), "0.0"}, {FormatFixed1(0.96), "1.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want);
}

TEST(PerlinNoiseTest, StaysInRangeIsSmoothAndRepeatable) {
  // Each starts at the opposite end of the range, so the first sample replaces both. A constant
  // result would pass every check in the loop but fail the two after it.
  double low = 1, high = 0;
  for (int i = 0; i < 4000; ++i) {
    // Runs x from -250 to about 298, so negative coordinates and the crossing of zero are covered.
    const float x = i * 0.137f - 250, y = i * 0.071f + 3;
    const float n = PerlinNoise(x, y);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 1);
    EXPECT_LT(std::abs(PerlinNoise(x + 0.001f, y) - n), 0.01f);
    EXPECT_EQ(PerlinNoise(x, y), n);
    low = std::min<double>(low, n);
    high = std::max<double>(high, n);
  }
  EXPECT_LT(low, 0.25);  // it really varies
  EXPECT_GT(high, 0.75);
  // Gradient noise is zero at whole-number points, the middle of the 0 to 1 range.
  EXPECT_FLOAT_EQ(PerlinNoise(3, -7), 0.5f);  // whole-number points
}

TEST(NoRepeatPickerTest, NeverGivesTheSameIndexTwiceInARow) {
  Random::Seed(7);
  struct Case {
    NoRepeatPicker picker;
    std::set<int> reachable;
  };
  Case cases[] = {
      {NoRepeatPicker(2), {0, 1}},
      {NoRepeatPicker(5), {0, 1, 2, 3, 4}},
      {NoRepeatPicker(std::vector<float>{0, 1, 1}), {1, 2}},
      // Weight left only on the previous pick: the others are drawn instead.
      {NoRepeatPicker(std::vector<float>{1, 0}), {0, 1}},
  };
  for (Case& c : cases) {
    std::set<int> seen;
    // No valid index, so the first pick always passes the comparison.
    int previous = -1;
    for (int i = 0; i < 500; ++i) {
      const int pick = c.picker.Next();
      ASSERT_NE(pick, previous);
      seen.insert(pick);
      previous = pick;
    }
    // Equality works both ways: every reachable index turned up, and one of weight 0 stayed out
    // while others were free.
    EXPECT_EQ(seen, c.reachable);
  }
  // With a single entry a repeat cannot be avoided, so it is allowed; with no entries the answer
  // is -1. SetLast(0) counts as a pick, which leaves two only index 1.
  NoRepeatPicker one(1), none(0), two(2);
  EXPECT_EQ(one.Next(), 0);
  EXPECT_EQ(one.Next(), 0);
  EXPECT_EQ(none.Next(), -1);
  two.SetLast(0);
  EXPECT_EQ(two.Next(), 1);
}

TEST(NoRepeatPickerTest, TheSameSeedGivesTheSamePicks) {
  std::vector<int> first, second;
  for (auto* out : {&first, &second}) {
    Random::Seed(99);
    // A picker remembers its last pick, so each round needs a new one as well as the same seed.
    NoRepeatPicker picker(std::vector<float>{1, 2, 3, 4});
    for (int i = 0; i < 50; ++i)
      out->push_back(picker.Next());
  }
  EXPECT_EQ(first, second);
}

}  // namespace

TEST(NumberFormatTest, DecimalParseTakesPlainNumbersOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // The whole text must be a number, with digits on at least one side of the point. Names, hex and
  // leading spaces, which strtod would take, are refused, and so is 1e400, which is beyond a
  // double.
  const Case cases[] = {
      {"12", true, 12},    {"0.5", true, 0.5},  {".25", true, 0.25},     {"3.", true, 3},
      {"-2", true, -2},    {"+1e3", true, 1e3}, {"2.5E-1", true, 0.25},  {"", false, 0},
      {"nan", false, 0},   {"inf", false, 0},   {"-infinity", false, 0}, {"0x10", false, 0},
      {"1e400", false, 0}, {"1e", false, 0},    {".", false, 0},         {" 1", false, 0},
      {"1 ", false, 0},    {"1,5", false, 0},   {"--1", false, 0},
  };
  for (const Case& c : cases) {
    double out = -99;
    EXPECT_EQ(engine::TryParseDecimal(c.text, out), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(out, c.ok ? c.value : -99) << c.text;
  }
}

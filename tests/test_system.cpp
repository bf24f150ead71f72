// Random numbers, maths in degrees and the text helpers of the runtime layer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/headless.h"
#include "platform/system.h"

using namespace platform;

class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
};

TEST_F(SystemTest, SameSeedGivesSameSequence) {
  SeedRnd(42);
  // RndSeed reports the last seed given.
  EXPECT_EQ(RndSeed(), 42);
  std::vector<double> first;
  for (int i = 0; i < 20; ++i) first.push_back(Rnd(0, 1000));
  std::vector<int> firstInts;
  for (int i = 0; i < 20; ++i) firstInts.push_back(Rand(1, 6));

  SeedRnd(42);
  // The Rand values were drawn after the twenty Rnd values, so the replay must draw in the same
  // order to match.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Rnd(0, 1000), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Rand(1, 6), firstInts[static_cast<size_t>(i)]);

  SeedRnd(43);
  std::vector<double> other;
  for (int i = 0; i < 20; ++i) other.push_back(Rnd(0, 1000));
  EXPECT_NE(other, first);
}

TEST_F(SystemTest, RndStaysInsideHalfOpenRange) {
  SeedRnd(7);
  double lowest = 1e9;
  double highest = -1e9;
  for (int i = 0; i < 20000; ++i) {
    double v = Rnd(0, 255);
    ASSERT_GE(v, 0.0);
    // Half-open range: the low bound can come out, the high bound never.
    ASSERT_LT(v, 255.0);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    double w = Rnd(-2.5, 2.5);
    ASSERT_GE(w, -2.5);
    ASSERT_LT(w, 2.5);
  }
  // The draws spread over the whole range.
  EXPECT_LT(lowest, 1.0);
  EXPECT_GT(highest, 254.0);
  // One argument is [0, x); swapped bounds mean the same range.
  for (int i = 0; i < 1000; ++i) {
    double v = Rnd(10);
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 10.0);
    // Swapped bounds give the same [3, 5) range.
    double s = Rnd(5, 3);
    ASSERT_GE(s, 3.0);
    ASSERT_LT(s, 5.0);
  }
  EXPECT_EQ(Rnd(4, 4), 4.0);
}

TEST_F(SystemTest, RandIncludesBothEnds) {
  SeedRnd(99);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    int v = Rand(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 3);
    seen.insert(v);
  }
  // All six values from −2 to 3 appear in 5000 draws, so both ends are reachable.
  EXPECT_EQ(seen.size(), 6u);
  std::set<int> single;
  for (int i = 0; i < 2000; ++i) single.insert(Rand(4));  // 1..4
  EXPECT_EQ(single, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(Rand(5, 5), 5);
  // Extreme bounds neither overflow nor leave the range.
  for (int i = 0; i < 100; ++i) {
    // This range is 2^32 wide, one more than an int can count; the result is discarded, since the
    // call itself is what is exercised.
    int v = Rand(-2147483647 - 1, 2147483647);
    (void)v;
  }
}

TEST_F(SystemTest, TrigonometryInDegrees) {
  EXPECT_DOUBLE_EQ(Sin(30), 0.5);
  EXPECT_EQ(Sin(90), 1.0);
  EXPECT_DOUBLE_EQ(Cos(60), 0.5);
  EXPECT_EQ(Cos(0), 1.0);
  EXPECT_DOUBLE_EQ(Tan(45), 1.0);
  EXPECT_DOUBLE_EQ(ATan(1), 45.0);
  EXPECT_DOUBLE_EQ(ATan(-1), -45.0);
  // The arguments are y then x: y = 1, x = −1 lies in the second quadrant, giving 135 degrees.
  EXPECT_DOUBLE_EQ(ATan2(1, -1), 135.0);
  // Sqr is the square root: 2.25 gives 1.5.
  EXPECT_EQ(Sqr(2.25), 1.5);
  // Double precision throughout: not the float result.
  EXPECT_EQ(Sin(1), std::sin(1 * 0.017453292519943295));
  EXPECT_EQ(Abs(-3), 3);
  EXPECT_EQ(Abs(-2.5f), 2.5f);
}

TEST_F(SystemTest, ParseIntFollowsTheRuntimeRule) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},          {"123", 123},    {"  42", 42},       {"-17", -17},        {"+8", 8},
      {"12abc", 12},    {"abc", 0},      {"$FF", 255},       {"$ff", 255},        {"$0A", 10},
      {"$A ", 10},      {"$ A", 0},      {"$G1", 0},         {"$7fffffff", 2147483647},
      {"$FFFFFFFF", -1}, {"%101", 5},    {"%102", 2},        {"-$10", -16},       {"\t 9", 9},
      {"1 2", 1},       {"$", 0},        {"-", 0},           {"4294967297", 1},
  };
  // Leading blanks are skipped and parsing stops at the first character that does not fit. "$"
  // reads hex and "%" binary, so "%102" stops at the 2 and gives 2. A blank after "$" gives 0.
  // Values wrap to 32 bits: "$FFFFFFFF" gives −1, and 4294967297 (2^32 + 1) gives 1.
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(SystemTest, TextHelpers) {
  // Always eight uppercase digits, with negatives shown in two's complement.
  EXPECT_EQ(Hex(10), "0000000A");
  EXPECT_EQ(Hex(-1), "FFFFFFFF");
  EXPECT_EQ(Hex(0x1234ABCD), "1234ABCD");
  // Only A-Z change case; bytes above 127 stay as they are.
  EXPECT_EQ(Lower("ToVeK\xC9"), "tovek\xC9");
  EXPECT_EQ(Upper("abc\xE9z"), "ABC\xE9Z");
  EXPECT_EQ(Replace("a b c", " ", "_"), "a_b_c");
  EXPECT_EQ(Replace("a&&b", "&", ""), "ab");
  // Matches are taken left to right without overlap, so "aaa" leaves one "a" after "b".
  EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Left("hello", 2), "he");
  EXPECT_EQ(Left("hi", 5), "hi");
  EXPECT_EQ(Left("hi", -1), "");
  EXPECT_EQ(Right("0000000A", 2), "0A");
  EXPECT_EQ(Right("hi", 9), "hi");
  EXPECT_EQ(Right("hi", 0), "");
  // Positions count from 1; a start of 0 lies before the string, so only one of the two characters
  // falls inside.
  EXPECT_EQ(Mid("hello", 2, 3), "ell");
  EXPECT_EQ(Mid("hello", 2), "ello");
  EXPECT_EQ(Mid("hello", 9), "");
  EXPECT_EQ(Mid("hello", 0, 2), "h");
  EXPECT_EQ(Mid("hello", 4, 10), "lo");
  // Spaces, tabs, CR and LF go from both ends; a string of blanks becomes empty.
  EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Trim("   "), "");
}

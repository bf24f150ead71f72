// The reversible text scrambler.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/system.h"
#include "util/TEncrypt.h"

namespace {

// The first three draws of Rnd(0, 255) after this seed truncate to 1, 2 and 3.
constexpr int SEED_1_2_3 = 2043859;

bool AllUpperHex(const std::string& s) {
  for (char c : s) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

class EncryptTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
};

TEST_F(EncryptTest, WorkedExample) {
  platform::SeedRnd(SEED_1_2_3);
  ASSERT_EQ(static_cast<int>(platform::Rnd(0, 255)), 1);
  ASSERT_EQ(static_cast<int>(platform::Rnd(0, 255)), 2);
  ASSERT_EQ(static_cast<int>(platform::Rnd(0, 255)), 3);
  platform::SeedRnd(SEED_1_2_3);
  EXPECT_EQ(TEncrypt::EncryptXOR("abc"), "010203606060");
  EXPECT_EQ(TEncrypt::DecryptXOR("010203606060"), "abc");
}

TEST_F(EncryptTest, EachCharacterDrawsOneByteInOrder) {
  platform::SeedRnd(1234);
  std::string expectedRandom;
  std::string expectedMixed;
  const std::string text = "p4ss w\xF6rd|";
  for (char c : text) {
    int k = static_cast<int>(platform::Rnd(0, 255));
    expectedRandom += TEncrypt::CharToHex(k);
    expectedMixed += TEncrypt::CharToHex(static_cast<uint8_t>(c) ^ k);
  }
  platform::SeedRnd(1234);
  EXPECT_EQ(TEncrypt::EncryptXOR(text), expectedRandom + expectedMixed);
}

TEST_F(EncryptTest, RoundTripsAndFreshBytes) {
  platform::SeedRnd(5);
  EXPECT_EQ(TEncrypt::EncryptXOR(""), "");
  EXPECT_EQ(TEncrypt::DecryptXOR(""), "");
  std::string every;
  for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
  for (const std::string& text : {std::string("secret"), std::string("1200|7|3|1|tovek|pw"), every}) {
    std::string once = TEncrypt::EncryptXOR(text);
    std::string twice = TEncrypt::EncryptXOR(text);
    EXPECT_EQ(once.size(), 4 * text.size());
    EXPECT_EQ(twice.size(), once.size());
    EXPECT_NE(once, twice);
    EXPECT_TRUE(AllUpperHex(once));
    EXPECT_EQ(TEncrypt::DecryptXOR(once), text);
    EXPECT_EQ(TEncrypt::DecryptXOR(twice), text);
  }
}

TEST_F(EncryptTest, RandomBytesNeverReach255) {
  platform::SeedRnd(77);
  std::string scrambled = TEncrypt::EncryptXOR(std::string(20000, 'x'));
  std::string random = TEncrypt::HexToString(scrambled.substr(0, 40000));
  bool sawZero = false;
  bool saw254 = false;
  for (char k : random) {
    ASSERT_NE(static_cast<uint8_t>(k), 255);
    sawZero |= static_cast<uint8_t>(k) == 0;
    saw254 |= static_cast<uint8_t>(k) == 254;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(saw254);
}

TEST_F(EncryptTest, HexHelpers) {
  EXPECT_EQ(TEncrypt::CharToHex(10), "0A");
  EXPECT_EQ(TEncrypt::CharToHex(0x1FF), "FF");
  EXPECT_EQ(TEncrypt::CharToHex(-1), "FF");
  EXPECT_EQ(TEncrypt::StringToHex(std::string("a\0\xFF", 3)), "6100FF");
  struct Case {
    const char* hex;
    std::string text;
  } cases[] = {
      {"6162", "ab"},
      {"6a6B", "jk"},                    // either case
      {"41A", std::string("A\x0A")},     // a lone last digit is a value of its own
      {"4G", std::string("\x04")},       // stops at the first non-digit
      {"G4", std::string(1, '\0')},      // a first non-digit gives 0
      {"-1", std::string(1, '\0')},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TEncrypt::HexToString(c.hex), c.text) << c.hex;
}

TEST_F(EncryptTest, OddLengthsDecode) {
  // Three decoded bytes: one random byte, two data bytes; the second data
  // byte has no random byte and is combined with a blank.
  EXPECT_EQ(TEncrypt::DecryptXOR("016160"), std::string("`") + static_cast<char>(0x60 ^ 32));
  // An odd number of digits: the last one is read on its own ("A" is 10).
  EXPECT_EQ(TEncrypt::DecryptXOR("0102036060606"), std::string("ab") + static_cast<char>(0x60 ^ 3) +
                                                        static_cast<char>(0x06 ^ 32));
  EXPECT_EQ(TEncrypt::DecryptXOR("A"), std::string(1, static_cast<char>(10 ^ 32)));
  // Lower case works like upper case.
  EXPECT_EQ(TEncrypt::DecryptXOR("0a0b6b69"), TEncrypt::DecryptXOR("0A0B6B69"));
}

// The bytes of a saved game file, and reading them back by the game's rule.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/saved_file_store.h"
#include "save/saved_game_format.h"
#include "save/saved_game_reader.h"
#include "tests/support/example_game.h"

namespace quelmoth {
namespace {

using testing::example_state;
using testing::kExampleFile;

// The first values as given, the rest 0.
SavedValues values(std::initializer_list<int> first) {
  // Zeroed first, so the places after the list stay 0. The list may be no longer than
  // kSavedValueCount.
  SavedValues v{};
  std::size_t i = 0;
  for (int x : first) v[i++] = static_cast<std::int16_t>(x);
  return v;
}

// Lines `from` to `to`, each with CR LF.
std::string lines(int from, int to) {
  // Both ends count: lines(1, 3) gives 1, 2 and 3, nine bytes in all.
  std::string text;
  for (int i = from; i <= to; ++i) text += std::to_string(i) + "\r\n";
  return text;
}

TEST(SavedGameFormat, ExactBytesInTableOrder) {
  EXPECT_EQ(format_saved_game(example_state()), kExampleFile);
}

TEST(SavedGameFormat, NegativesAndTheLongestFile) {
  GameState s;
  s.stock = {-32768, -32768, -32768, -32768, -32768};
  s.buy_price = {-32768, -32768, -32768, -32768, -32768};
  s.sell_price = {-32768, -32768, -32768};
  s.money = -25;
  std::string text = format_saved_game(s);
  // Each -32768 takes six characters and CR LF, eight bytes, and -25 takes five: 13 * 8 + 5 = 109.
  EXPECT_EQ(text.size(), 13u * 8 + 5) << "-32768 CR LF thirteen times, then -25 CR LF";
  EXPECT_EQ(text.substr(0, 8), "-32768\r\n");
  EXPECT_EQ(text.substr(text.size() - 5), "-25\r\n");
  std::string zeros;
  for (int i = 0; i < 14; ++i) zeros += "0\r\n";
  EXPECT_EQ(format_saved_game(GameState{}), zeros) << "the shortest file, 42 bytes";
}

TEST(SavedGameFormat, ApplyFillsEveryFieldAndLeavesTheDate) {
  GameState loaded;
  loaded.day = 2;
  loaded.month = 3;
  loaded.year = 2005;
  // File order is stock and buy price for each of the five goods, then three sell prices, then
  // money. So 3 and 250 go to the first good, 180, 299 and 160 are the sell prices and 987 is the
  // money.
  apply_saved_values(loaded, values({3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, 987}));
  GameState expected = example_state();
  expected.day = 2;
  expected.month = 3;
  expected.year = 2005;
  EXPECT_EQ(loaded, expected);
}

TEST(SavedGameReader, RoundTripOfExtremeValues) {
  const int cases[][14] = {
      {-32768, 32767, -1, 0, 1, -25, 9999, -9999, 100, -100, 32767, -32768, 5, -32768},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767},
  };
  for (const auto& c : cases) {
    SavedValues v{};
    for (std::size_t i = 0; i < kSavedValueCount; ++i) v[i] = static_cast<std::int16_t>(c[i]);
    GameState s;
    apply_saved_values(s, v);
    // First without the text, then through it: if only the second check fails, the fault lies in
    // writing or reading the text, not in matching values to fields.
    EXPECT_EQ(saved_values_of(s), v);
    EXPECT_EQ(read_saved_values(format_saved_game(s)), v);
  }
}

// expected holds all fourteen values, with 0 for those the file does not reach.
struct ReadCase {
  const char* what;
  std::string bytes;
  SavedValues expected;
};

TEST(SavedGameReader, ReadingRule) {
  // The reader skips blanks, takes a token and drops everything through the next CR. With LF alone
  // no CR comes, so 7 is the only value. Numbers are read in 32 bits and cut to 16: 65536 gives 0,
  // 32768 gives -32768, -32769 gives 32767. Thirty-one zeros and a 7 fill the 32 characters of a
  // token, so xyz counts as the line's rest. Some literals are split because a hex escape would
  // swallow the digits or letters a to f after it.
  const ReadCase cases[] = {
      {"empty file", "", values({})},
      {"three lines", "1\r\n2\r\n3\r\n", values({1, 2, 3})},
      {"LF only: the first line's rest is the whole file", "7\n8\n9\n10\n", values({7})},
      {"Ctrl-Z after line 7", lines(1, 7) + "\x1a" + lines(8, 14), values({1, 2, 3, 4, 5, 6, 7})},
      {"Ctrl-Z in the rest of a line", "1 ab\x1a\r\n2\r\n", values({1})},
      {"Ctrl-Z ends a token", "12\x1a" "34\r\n", values({12})},
      {"wrapping to 16 bits", "65536\r\n32768\r\n65535\r\n-32769\r\n2147483647\r\n-2147483648\r\n",
       values({0, -32768, -1, 32767, -1, 0})},
      {"blank lines", "\r\n\r\n5\r\n\r\n   \r\n\r\n6\r\n", values({5, 6})},
      {"5 word", "5 word\r\n6\r\n", values({5, 6})},
      {"a second number on a line goes with its rest", "5 12\r\n6\r\n", values({5, 6})},
      {"tabs and control characters are skipped", "\t\x01 3\t4\r\n\x02" "5\r\n", values({3, 5})},
      {"the number forms", "+7\r\n-0\r\n007\r\n$1F\r\n$ff\r\n-$10\r\n", values({7, 0, 7, 31, 255, -16})},
      {"only 32 characters of a token count", std::string(31, '0') + "7xyz\r\n2\r\n", values({7, 2})},
      {"no line end at the end", "1\r\n2", values({1, 2})},
      {"CR alone ends a line", "1\r2\r3", values({1, 2, 3})},
      {"more than 14 lines: the rest is never read", lines(1, 14) + "15\r\nrubbish\r\n",
       values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})},
      {"a damaged token behind Ctrl-Z is never read", "1\r\n\x1a" "abc\r\n", values({1})},
  };
  for (const ReadCase& c : cases) {
    std::optional<SavedValues> got = read_saved_values(c.bytes);
    ASSERT_TRUE(got.has_value()) << c.what;
    EXPECT_EQ(*got, c.expected) << c.what;
  }
}

TEST(SavedGameReader, TokenThatIsNoNumberRefusesTheWholeFile) {
  // 2147483648 is one past the 32-bit range, and $, not 0x, marks hexadecimal. One bad token
  // yields nullopt, not the values read before it.
  const char* const damaged[] = {
      "12abc\r\n",
      "1\r\n2\r\n5x\r\n4\r\n",  // good values before the bad one do not count either
      "-\r\n",
      "+\r\n",
      "$\r\n",
      "$g\r\n",
      "0x10\r\n",
      "2147483648\r\n",
      "-2147483649\r\n",
      "12\xFF\r\n",  // FFh shows blank on the PC screen, yet is no blank byte: part of the token
  };
  for (const char* bytes : damaged) EXPECT_EQ(read_saved_values(bytes), std::nullopt) << bytes;
  EXPECT_EQ(read_saved_values(lines(1, 13) + "14x\r\n"), std::nullopt) << "the 14th value is read";
}

}  // namespace
}  // namespace quelmoth

namespace quelmoth {
namespace {

const SavedValues kOneToFourteen = values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});

// `text` followed by blanks up to `size` bytes.
std::string padded(std::string text, std::size_t size) {
  // resize would cut a text longer than size, so size must be at least its length.
  text.resize(size, ' ');
  return text;
}

// goes_on tells apart two ways for the bytes to stop: the file ended, and the missing values are
// 0, or the store stopped reading, and what follows is unknown.
struct BoundCase {
  const char* what;
  std::string bytes;
  bool goes_on;                         // the store stopped reading after `bytes`
  std::optional<SavedValues> expected;  // nullopt: damaged
};

// Only what comes before the end of the 14th value is bounded: a file may
// go on after it for ever, but no more than kSavedFileLimit bytes are
// looked at to get there.
TEST(SavedGameReader, BoundOnWhatComesBeforeTheFourteenthValue) {
  const std::size_t limit = kSavedFileLimit;
  // The end of the fourteenth value must be certain within the limit. A token of 32 characters
  // ending there is full, so nothing after it matters; 14 in the last two bytes could still grow,
  // so it is refused. In the line-rest cases, 2 + (limit - 3) + 1 bytes put the CR on the last
  // byte allowed, while limit eights after 7 and LF leave none within it. Ctrl-Z settles the end
  // of the file, so later bytes and goes_on no longer matter.
  const BoundCase cases[] = {
      {"14 good lines and a long tail", lines(1, 14) + std::string(70000, 'x'), false, kOneToFourteen},
      {"14 good lines, the rest never read", padded(lines(1, 14), limit), true, kOneToFourteen},
      {"14 good lines, at most the limit", padded(lines(1, 14), limit + 1), false, kOneToFourteen},
      {"the 14th value ends at the limit, 32 characters", padded(lines(1, 13), limit - 32) + std::string(31, '0') + "9",
       true, values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 9})},
      {"blanks up to the limit, the file ends", std::string(limit, ' '), false, values({})},
      {"blanks past the limit", std::string(limit + 1, ' '), false, std::nullopt},
      {"blanks, and the store stopped", std::string(limit, ' '), true, std::nullopt},
      {"13 lines, then only blanks up to the limit", padded(lines(1, 13), limit), true, std::nullopt},
      {"the 14th value may go on past the limit", padded(lines(1, 13), limit - 2) + "14", true, std::nullopt},
      {"a line's rest may go on past the limit", "7\n" + std::string(limit, '8'), false, std::nullopt},
      {"a line's rest ends within it", "7\n" + std::string(limit - 3, '8') + "\r", false, values({7})},
      {"a Ctrl-Z ends the file before the limit", lines(1, 3) + "\x1a" + std::string(limit, ' '), false,
       values({1, 2, 3})},
      {"a Ctrl-Z, and the store stopped", lines(1, 3) + "\x1a" + std::string(limit - 20, ' '), true,
       values({1, 2, 3})},
  };
  for (const BoundCase& c : cases) EXPECT_EQ(read_saved_values(c.bytes, c.goes_on), c.expected) << c.what;
}

}  // namespace
}  // namespace quelmoth

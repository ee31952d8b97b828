// The mark the sweep of killed saves goes by: every file a save writes has
// the shape, so what a killed save leaves is always recognised.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "save/saved_game_shape.h"
#include "save/saved_game_format.h"
#include "tests/support/example_game.h"

namespace quelmoth::testing {
namespace {

// Gives every field set here the same value, so one number decides the length of each of their
// lines in the saved file.
GameState every_field(std::int16_t value) {
  GameState s;
  s.money = value;
  s.buy_price.fill(value);
  s.sell_price.fill(value);
  s.stock.fill(value);
  return s;
}

TEST(SavedGameShape, EverySaveTheGameWritesHasIt) {
  for (std::int16_t value : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-32768}, std::int16_t{32767},
                             std::int16_t{10}, std::int16_t{-10000}}) {
    // The values are the ends of the 16-bit range, zero, and numbers of other lengths and signs
    // between them.
    const std::string bytes = format_saved_game(every_field(value));
    EXPECT_TRUE(has_saved_game_shape(bytes)) << value;
  }
  // Zero takes one character, the fewest, and -32768 takes six, the most a 16-bit number can need.
  // With CR LF that is 3 bytes against 8 a line, so these two games mark the ends of the size
  // range.
  EXPECT_EQ(format_saved_game(every_field(0)).size(), kShortestSavedGame);
  EXPECT_EQ(format_saved_game(every_field(-32768)).size(), kLongestSavedGame);
  EXPECT_TRUE(has_saved_game_shape(kExampleFile));

  // The seed is fixed, so a round that fails comes back on the next run.
  std::mt19937 random(20030101);
  // Both ends are included, and every result fits the 16-bit cast in any.
  std::uniform_int_distribution<int> value(-32768, 32767);
  auto any = [&] { return static_cast<std::int16_t>(value(random)); };
  for (int round = 0; round < 2000; ++round) {
    GameState s;
    s.money = any();
    for (auto& v : s.buy_price) v = any();
    for (auto& v : s.sell_price) v = any();
    for (auto& v : s.stock) v = any();
    const std::string bytes = format_saved_game(s);
    ASSERT_TRUE(has_saved_game_shape(bytes)) << bytes;
    // Cut anywhere, it is not a whole save any more.
    const auto cut = static_cast<std::size_t>(random() % bytes.size());
    // The remainder runs from 0 to size - 1, so the cut may leave nothing but never the whole
    // save.
    ASSERT_FALSE(has_saved_game_shape(bytes.substr(0, cut))) << cut;
  }
}

TEST(SavedGameShape, NothingElseHasIt) {
  // Each value is zero, so the first line is exactly the 3 bytes "0\r\n". That is why substr(3)
  // takes off one whole line, and a bad line put before the rest keeps the count of lines right.
  const std::string zero_lines = format_saved_game(every_field(0));
  const std::string cases[] = {
      "",
      "0\r\n",
      zero_lines + "0\r\n",                     // 15 lines
      zero_lines.substr(3),                     // 13 lines
      zero_lines.substr(0, zero_lines.size() - 1),  // the last LF missing
      "00\r\n" + zero_lines.substr(3),
      "-0\r\n" + zero_lines.substr(3),
      "+1\r\n" + zero_lines.substr(3),
      "32768\r\n" + zero_lines.substr(3),
      "-32769\r\n" + zero_lines.substr(3),
      "99999\r\n" + zero_lines.substr(3),
      "123456\r\n" + zero_lines.substr(3),
      "1\n\r" + zero_lines.substr(3),
      "1\r\r\n" + zero_lines.substr(3),
      "\r\n" + zero_lines.substr(3),
      "a\r\n" + zero_lines.substr(3),
      " 1\r\n" + zero_lines.substr(3),
      std::string("\0\r\n", 3) + zero_lines.substr(3),
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(has_saved_game_shape(bytes)) << bytes;
}

}  // namespace
}  // namespace quelmoth::testing

// The game's number rule, and how read_quantity finds the number in the
// typed lines.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/line_input.h"
#include "model/number_rule.h"
#include "tests/support/game_fixture.h"

namespace quelmoth::testing {
namespace {

struct NumberCase {
  std::string token;
  std::optional<std::int16_t> value;  // nullopt: not a number
};

TEST(NumberRuleTest, TokensAndTheirValues) {
  const NumberCase cases[] = {
      {"12", 12},
      {"+7", 7},
      {"-3", -3},
      {"-0", 0},
      {"007", 7},
      {"$1F", 31},
      {"$ff", 255},
      {"$fF", 255},
      {"-$10", -16},
      {"+$7FFF", 32767},
      {"32767", 32767},
      {"32768", -32768},  // the low 16 bits, as a signed number
      {"65535", -1},
      {"65536", 0},
      {"-32768", -32768},
      {"-32769", 32767},
      {"2147483647", -1},  // the edges of the 32-bit range
      {"-2147483648", 0},
      {"$7FFFFFFF", -1},
      {"-$80000000", 0},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"99999999999999999999999999", std::nullopt},
      {"0000000000000000000000000000000000042", 0},  // only the first 32 characters count
      {std::string(31, '0') + "7xyz", 7},
      {std::string(32, ' '), std::nullopt},
      {"5x", std::nullopt},
      {"abc", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"-$", std::nullopt},
      {"$g", std::nullopt},
      {"$-1", std::nullopt},
      {"+-1", std::nullopt},
      {"0x1F", std::nullopt},
      {"1e3", std::nullopt},
      {"1F", std::nullopt},  // hexadecimal digits only behind '$'
      {"\xB3\xB4", std::nullopt},  // code page 866 box drawing
      {"\xFF", std::nullopt},
      {"", std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(parse_game_number(c.token), c.value) << '"' << c.token << '"';
}

class ReadQuantityTest : public GameFixture {
 protected:
  ReadQuantityTest() { console.open_console(); }
  std::optional<std::int16_t> read(std::string_view keys) {
    type(keys);
    std::optional<std::int16_t> q;
    EXPECT_TRUE(run([&] { q = read_quantity(game); }));
    EXPECT_EQ(keyboard.keys_left(), 0u);
    return q;
  }
};

TEST_F(ReadQuantityTest, FirstTokenOfTheFirstLineThatIsNotBlank) {
  const struct {
    const char* keys;
    std::optional<std::int16_t> value;
  } cases[] = {
      {"  12 34\r", 12},  // the rest of the line is dropped
      {"12\r", 12},
      {"+7   \r", 7},
      {"\r\r   \r-3\r", -3},  // empty and blank lines are read again
      {"5x 3\r", std::nullopt},
      {"abc\x1b" "8\r", 8},  // Esc erases the line in the editor
      {"9\b6\r", 6},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.keys), c.value) << c.keys;
}

TEST_F(ReadQuantityTest, EachSkippedLineLeavesAnEmptyRow) {
  console.move_to(1, 5);
  EXPECT_EQ(read("\r  \r42\r"), 42);
  EXPECT_EQ(row_trimmed(5), "");
  EXPECT_EQ(row_trimmed(6), "");
  EXPECT_EQ(row_trimmed(7), "42");
  EXPECT_EQ(cursor(), (Position{1, 8}));
}

}  // namespace
}  // namespace quelmoth::testing

// The fuzz targets' checks in the ordinary test run: every seed of every
// corpus, and every input a fuzzer ever broke the game with, under the
// sanitizers of the test build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/key_decoder_check.h"
#include "tests/fuzz/number_rule_check.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/reference_number.h"
#include "tests/fuzz/reference_saved_game.h"
#include "tests/fuzz/saved_game_check.h"
#include "tests/fuzz/terminal_writer_check.h"
#include "tests/fuzz/typed_charset_check.h"
#include "tests/fuzz/whole_game_check.h"

namespace quelmoth::fuzzing {
namespace {

namespace fs = std::filesystem;

using Check = void (*)(std::string_view);

struct Target {
  const char* corpus;
  Check check;
};

constexpr Target kTargets[] = {
    {"number_rule", check_number_rule},
    {"saved_game", check_saved_game},
    {"key_decoder", check_key_decoder},
    {"whole_game", check_whole_game},
    {"terminal_writer", check_terminal_writer},
    {"typed_charset", check_typed_charset},
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.corpus; }

std::optional<std::string> violation(Check check, std::string_view input) {
  try {
    check(input);
  } catch (const PropertyViolation& e) {
    return e.what();
  }
  return std::nullopt;
}

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CorpusTest : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusTest, EverySeedKeepsEveryProperty) {
  const fs::path folder = fs::path(QUELMOTH_FUZZ_CORPUS) / GetParam().corpus;
  int seeds = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    ++seeds;
    EXPECT_EQ(violation(GetParam().check, read_bytes(entry.path())), std::nullopt) << entry.path();
  }
  EXPECT_GT(seeds, 0) << "no seeds in " << folder;
}

INSTANTIATE_TEST_SUITE_P(FuzzTargets, CorpusTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.corpus); });

// The oracles the fuzzers trust, held to the game's own examples: an
// oracle wrong in the same way as the game would hide the fault.
TEST(ReferenceNumberTest, ReadsTheExamplesOfTheRule) {
  const struct {
    std::string_view token;
    std::optional<std::int16_t> value;
  } kCases[] = {
      {"12", 12},         {"+7", 7},        {"-3", -3},        {"-0", 0},         {"007", 7},
      {"$1F", 31},        {"$ff", 255},     {"65536", 0},      {"65535", -1},     {"32768", -32768},
      {"32767", 32767},   {"-2147483648", 0}, {"2147483647", -1}, {"2147483648", std::nullopt},
      {"5x", std::nullopt}, {"-", std::nullopt}, {"$", std::nullopt}, {"+-1", std::nullopt},
      {"$-1", std::nullopt}, {"1 2", std::nullopt},
      // Only the first 32 characters count: 31 zeros and a 7, then junk.
      {"00000000000000000000000000000007x", 7},
  };
  for (const auto& c : kCases) EXPECT_EQ(reference_number(c.token), c.value) << c.token;
}

TEST(ReferenceSavedGameTest, ReadsTheExamplesOfTheFile) {
  const SavedValues example = {3, 250, 1, 310, 0, 207, 12, 33, 9, 41, 180, 299, 160, 987};
  const std::string bytes = reference_saved_bytes(example);
  EXPECT_EQ(bytes.substr(0, 8), "3\r\n250\r\n");
  EXPECT_EQ(reference_saved_values(bytes), example);
  EXPECT_EQ(reference_saved_values(""), SavedValues{});
  // LF alone: the rest of the first line is the rest of the file.
  EXPECT_EQ(reference_saved_values("7\n8\n9\n"), (SavedValues{7}));
  // A Ctrl-Z ends the file wherever it stands.
  EXPECT_EQ(reference_saved_values("1\r\n2\r\n\x1A" "3\r\n"), (SavedValues{1, 2}));
  EXPECT_EQ(reference_saved_values("5 word\r\n6\r\n"), (SavedValues{5, 6}));
  EXPECT_EQ(reference_saved_values("1\r\n2x\r\n"), std::nullopt);
}

}  // namespace
}  // namespace quelmoth::fuzzing

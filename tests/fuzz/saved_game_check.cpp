/*
 * Works out from the reference reader what the bytes should yield, then holds the game to that one
 * expectation three times: reading the bytes, loading them and saving over them. Load and save run
 * the real commands with typed keys on a new fake game each, so neither sees what the other left
 * behind. The state to be saved is therefore built by reference_load and not taken from the load.
 * A mismatch throws PropertyViolation.
 */
#include "tests/fuzz/saved_game_check.h"

#include <map>
#include <optional>
#include <string>

#include "game/saved_file_store.h"
#include "save/save_commands.h"
#include "save/saved_game_format.h"
#include "save/saved_game_reader.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/reference_saved_game.h"
#include "tests/fuzz/replayable_random.h"
#include "tests/support/example_game.h"
#include "tests/support/fake_game.h"
#include "tests/support/screen_text.h"

namespace quelmoth::fuzzing {
namespace {

constexpr const char* kFileName = "game";

using FakeGame = testing::FakeGame<testing::NullDisplay, ReplayableRandom>;

// The example, whose fields all differ, with a negative stock among them.
GameState holdings_before() {
  GameState s = testing::example_state();
  s.stock_of(GoodKind::MachineGuns) = -2;
  return s;
}

void check_reader(std::string_view bytes, const std::optional<SavedValues>& expected) {
  const std::optional<SavedValues> read = read_saved_values(bytes);
  require(read == expected, expected ? "the reader got other values than the file holds"
                                     : "the reader took a file with a token that is no number, or values past the limit");
  if (!read) return;
  GameState s;
  apply_saved_values(s, *read);
  require(saved_values_of(s) == *read, "the values do not go back out of the fields they went into");
  // The input itself is no measure here: a file holding "+7" or "$7" is written back as "7".
  require(format_saved_game(s) == reference_saved_bytes(*read), "the file written is not the one read");
}

void check_load(std::string_view bytes, const std::optional<SavedValues>& expected) {
  FakeGame fake;
  fake.files.files()[kFileName] = std::string(bytes);
  fake.state = holdings_before();
  fake.console.open_console();
  // The second Enter acknowledges a refused file; a good one leaves it unread.
  fake.keyboard.type(std::string(kFileName) + "\r\r");
  require(fake.run([&] { load_game(fake.game); }), "the load waits for more than a name and an Enter");

  GameState want = holdings_before();
  if (expected) reference_load(want, *expected);
  require(fake.state == want, expected ? "the load did not give the file's values, or moved the date"
                                       : "a damaged file changed the game");
  if (!expected) require(testing::screen_bytes(fake.console.screen(), 1, 1, 16) == "File is damaged!", "a damaged file was not reported");
  require(fake.files.files() == std::map<std::string, std::string>{{kFileName, std::string(bytes)}},
          "loading changed the saved games");
}

void check_save_over(const GameState& state, std::string_view old_bytes) {
  FakeGame fake;
  fake.files.files()[kFileName] = std::string(old_bytes);
  fake.state = state;
  fake.console.open_console();
  fake.keyboard.type(std::string(kFileName) + "\r");
  require(fake.run([&] { save_game(fake.game); }), "saving over a file was refused");
  require(fake.state == state, "saving changed the game");
  const std::string written = reference_saved_bytes(reference_file_values(state));
  // Old bytes longer than the new file would show here if any of them survived.
  require(fake.files.files() == std::map<std::string, std::string>{{kFileName, written}},
          "the store holds more or other than the saved game");
}

}  // namespace

void check_saved_game(std::string_view bytes) {
  std::size_t reach = 0;
  // A 14th value shorter than 32 characters that runs right up to the limit gives a reach of the
  // limit plus one, as its end shows only in the next byte. In a longer file that is enough to
  // refuse it; a file of exactly the limit has the same reach and keeps its values, hence both
  // tests.
  const std::optional<SavedValues> expected = reference_saved_values(bytes, &reach);
  // A file whose values do not end within the limit is no saved game,
  // however they would read; what follows them never counts.
  const std::optional<SavedValues> loaded =
      bytes.size() > kSavedFileLimit && reach > kSavedFileLimit ? std::nullopt : expected;
  check_reader(bytes, loaded);
  check_load(bytes, loaded);
  GameState after = holdings_before();
  // A refused file leaves the holdings as they were, so the save then writes the stock of -2.
  if (loaded) reference_load(after, *loaded);
  check_save_over(after, bytes);
}

}  // namespace quelmoth::fuzzing

/*
 * Works out the game's rules from key codes alone, with no console: the state, current screen,
 * tones, slept time and saved files are plain values. start() comes first, drawing the opening
 * state and showing the main screen; take_code() then feeds each code to the handler of the
 * current screen. Menus act on a single code, while prompts collect a line until Enter and pass it
 * to on_line(). The random draws share one generator, so their order and number are part of the
 * rules.
 */
#include "tests/fuzz/game_model.h"

#include <algorithm>

#include "console/key_codes.h"
#include "tests/fuzz/reference_number.h"
#include "tests/fuzz/reference_saved_game.h"

namespace quelmoth::fuzzing {
namespace {

constexpr std::uint64_t kIntroPausesMs = 2 * 34000;
constexpr std::uint64_t kBeepMs = 500;
constexpr std::size_t kLineLimit = 126;
constexpr std::size_t kNameLength = 8;
constexpr std::size_t kElerium = index(GoodKind::Elerium), kMetal = index(GoodKind::Metal);

// 16-bit two's complement of a wider result, written out.
std::int16_t low16(std::int32_t v) {
  // 40000 becomes -25536, and 32768 becomes -32768.
  const int low = v & 0xFFFF;
  return static_cast<std::int16_t>(low >= 0x8000 ? low - 0x10000 : low);
}

// No store keeps a saved game under no name at all.
bool names_nothing(const std::string& name) { return name.empty(); }

}  // namespace

GameModel::GameModel(std::map<std::string, std::string> files) : files_(std::move(files)) {}

std::int16_t GameModel::draw(std::uint16_t count, std::int16_t base) {
  return low16(random_.random_below(count) + base);
}

void GameModel::start() {
  // The intro: the rain's length, then one draw per character.
  random_.reseed_from_clock();
  const int rain = random_.random_below(20000) + 14000;
  // The values are not used; what counts is that each character takes a draw.
  for (int i = 0; i < rain; ++i) random_.random_below(200);
  slept_ms_ += kIntroPausesMs;

  random_.reseed_from_clock();
  state_.day = 1;
  state_.month = 1;
  state_.year = 2003;
  state_.money = draw(1500, 500);
  for (std::size_t w = 0; w < kWeaponCount; ++w) state_.stock[w] = draw(5, 0);
  state_.stock[kElerium] = draw(10, 5);
  state_.stock[kMetal] = draw(10, 5);
  roll_prices();
  screen_ = ModelScreen::Main;
}

void GameModel::beep() {
  ++tones_;
  slept_ms_ += kBeepMs;
}

// Every month has 31 days, so 31.12.2003 is followed by 1.1.2004. The month is checked even when
// the day did not roll over, so a loaded month 13 turns into 1 on the next day.
void GameModel::advance_day() {
  state_.day = low16(state_.day + 1);
  if (state_.day > 31) {
    state_.day = 1;
    state_.month = low16(state_.month + 1);
  }
  if (state_.month > 12) {
    state_.month = 1;
    state_.year = low16(state_.year + 1);
  }
}

// Reordering these loops would hand the same random numbers to different goods.
void GameModel::roll_prices() {
  // Materials first, then the weapons' purchase prices, then their sale prices.
  state_.buy_price[kElerium] = draw(30, 20);
  state_.buy_price[kMetal] = draw(30, 20);
  for (std::size_t w = 0; w < kWeaponCount; ++w) state_.buy_price[w] = draw(200, 200);
  for (std::size_t w = 0; w < kWeaponCount; ++w) state_.sell_price[w] = draw(200, 150);
}

void GameModel::take_code(std::uint8_t code) {
  switch (screen_) {
    case ModelScreen::Main: on_main(code); break;
    case ModelScreen::Menu: on_menu(code); break;
    case ModelScreen::Quantity:
    case ModelScreen::Refusal:
    case ModelScreen::FileName:
    case ModelScreen::FileFailure:
      if (edit_line(code)) {
        // Copied before the clear, because on_line() takes a reference; the next prompt then
        // starts with an empty line.
        const std::string line = line_;
        line_.clear();
        on_line(line);
      }
      break;
    case ModelScreen::Ended: break;
  }
}

void GameModel::on_main(std::uint8_t code) {
  switch (code) {
    case 'b': beep(); open_trade(Trade::Buying); break;
    case 's': beep(); open_trade(Trade::Selling); break;
    case 'p': beep(); open_trade(Trade::Production); break;
    case 'n': advance_day(); roll_prices(); break;
    case 'v': file_command_ = FileCommand::Save; screen_ = ModelScreen::FileName; break;
    case 'l': file_command_ = FileCommand::Load; screen_ = ModelScreen::FileName; break;
    case kKeyEsc: screen_ = ModelScreen::Ended; break;
    // A 0 code is ignored here and the code after it is taken as a command of its own, unlike in
    // edit_line().
    default: break;
  }
}

void GameModel::open_trade(Trade trade) {
  trade_ = trade;
  screen_ = ModelScreen::Menu;
}

// Materials can be bought but neither sold nor produced; they come after the weapons, so a smaller
// count hides them.
std::size_t GameModel::entry_count() const { return trade_ == Trade::Buying ? kGoodCount : kWeaponCount; }

void GameModel::on_menu(std::uint8_t code) {
  if (code == kKeyEsc) {
    leave_trade();
  } else if (code >= '1' && code < '1' + entry_count()) {
    entry_ = code - '1';
    beep();
    // Fixed when the entry is picked; on_line() checks the typed number against it.
    limit_ = limit(entry_);
    screen_ = ModelScreen::Quantity;
  }
}

// Leaving costs the same after a deal as after Esc.
void GameModel::leave_trade() {
  // Production costs no day, yet the prices are drawn anew.
  if (trade_ != Trade::Production) advance_day();
  roll_prices();
  screen_ = ModelScreen::Main;
}

std::int16_t GameModel::limit(std::size_t entry) const {
  const GameState& s = state_;
  switch (trade_) {
    case Trade::Buying:
      // Goods that cost nothing (a loaded price of 0) have no limit but the largest number.
      if (s.buy_price[entry] == 0) return 32767;
      // Divided in 32 bits, as -32768 / -1 does not fit in 16. Money 1000 at price 300 allows 3.
      return low16(std::int32_t{s.money} / s.buy_price[entry]);
    case Trade::Selling: return s.stock[entry];
    case Trade::Production: {
      // Each piece takes 5 * (entry + 1) of both materials, so the scarcer decides: with 14 and
      // 20, entry 0 allows 2 and entry 1 allows 1.
      const std::int32_t scarcer = std::min(s.stock[kElerium], s.stock[kMetal]);
      return low16(scarcer / (5 * static_cast<std::int32_t>(entry + 1)));
    }
  }
  return 0;
}

// Products and sums wrap to 16 bits: selling 200 at 200 each adds -25536, not 40000.
void GameModel::apply(std::size_t entry, std::int16_t q) {
  GameState& s = state_;
  switch (trade_) {
    case Trade::Buying:
      s.stock[entry] = low16(s.stock[entry] + q);
      s.money = low16(s.money - low16(q * s.buy_price[entry]));
      break;
    case Trade::Selling:
      s.stock[entry] = low16(s.stock[entry] - q);
      s.money = low16(s.money + low16(q * s.sell_price[entry]));
      break;
    case Trade::Production: {
      const std::int16_t materials = low16(q * 5 * static_cast<std::int32_t>(entry + 1));
      s.stock[entry] = low16(s.stock[entry] + q);
      s.stock[kElerium] = low16(s.stock[kElerium] - materials);
      s.stock[kMetal] = low16(s.stock[kMetal] - materials);
      break;
    }
  }
}

// True only on Enter, with the text left in `line_` for the caller to take and clear.
bool GameModel::edit_line(std::uint8_t code) {
  if (drop_next_code_) {
    drop_next_code_ = false;
    return false;
  }
  if (code == 0) {
    // An extended key arrives as 0 and a second code in separate calls, so the flag has to outlive
    // this one. Without it the second code would be typed or obeyed as Enter or Esc.
    drop_next_code_ = true;
  } else if (code >= 32) {
    // Characters past the limit are dropped, but Backspace and Enter still work on a full line.
    if (line_.size() < kLineLimit) line_.push_back(static_cast<char>(code));
  } else if (code == kKeyBackspace) {
    if (!line_.empty()) line_.pop_back();
  } else if (code == kKeyEsc) {
    line_.clear();
  } else if (code == kKeyEnter) {
    return true;
  }
  return false;
}

void GameModel::on_line(const std::string& line) {
  switch (screen_) {
    case ModelScreen::Quantity: {
      const std::string_view token = reference_first_token(line);
      if (token.empty()) return;  // a blank line: the prompt waits on the next row
      const std::optional<std::int16_t> q = reference_number(token);
      if (q && *q <= limit_) {
        apply(entry_, *q);
        leave_trade();
      } else {
        // Nothing is traded and no day passes; the next Enter leads back to the menu, whatever was
        // typed before it.
        screen_ = ModelScreen::Refusal;
      }
      break;
    }
    case ModelScreen::Refusal: screen_ = ModelScreen::Menu; break;
    case ModelScreen::FileName: on_file_name(line.substr(0, kNameLength)); break;
    case ModelScreen::FileFailure: screen_ = ModelScreen::Main; break;
    default: break;
  }
}

void GameModel::on_file_name(const std::string& name) {
  // Failure is assumed first, so each early return below leaves the failure prompt showing. A load
  // touches the state only after the file is found and its values are read.
  screen_ = ModelScreen::FileFailure;
  if (file_command_ == FileCommand::Save) {
    if (names_nothing(name)) return;
    files_[name] = reference_saved_bytes(reference_file_values(state_));
  } else {
    auto file = files_.find(name);
    if (file == files_.end()) return;
    std::optional<SavedValues> values = reference_saved_values(file->second);
    if (!values) return;
    reference_load(state_, *values);
  }
  screen_ = ModelScreen::Main;
}

}  // namespace quelmoth::fuzzing

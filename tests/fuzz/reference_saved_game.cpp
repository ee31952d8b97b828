#include "tests/fuzz/reference_saved_game.h"

#include <algorithm>

#include "tests/fuzz/reference_number.h"

namespace quelmoth::fuzzing {
namespace {

// A reader over the file that sees a Ctrl-Z as its end, and remembers how
// far into the file it had to look.
class FileText {
 public:
  explicit FileText(std::string_view bytes) : bytes_(bytes) {}
  bool at_end() {
    reach_ = std::max(reach_, at_ + 1);
    return at_ == bytes_.size() || bytes_[at_] == '\x1A';
  }
  unsigned char peek() const { return static_cast<unsigned char>(bytes_[at_]); }
  char take() { return bytes_[at_++]; }
  std::size_t reach() const { return reach_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::size_t reach_ = 0;
};

}  // namespace

std::optional<SavedValues> reference_saved_values(std::string_view bytes, std::size_t* reach) {
  FileText file(bytes);
  SavedValues values{};
  std::optional<SavedValues> result = values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    while (!file.at_end() && file.peek() <= 32) file.take();
    // At most 32 characters of the token count; the rest of a longer one
    // goes with the rest of the line.
    std::string token;
    while (token.size() < 32 && !file.at_end() && file.peek() > 32) token.push_back(file.take());
    if (token.empty()) break;  // nothing left to read: not an error, the rest stay 0
    std::optional<std::int16_t> number = reference_number(token);
    if (!number) {
      result = std::nullopt;
      break;
    }
    values[i] = *number;
    result = values;
    if (i == values.size() - 1) break;  // lines after the 14th are never read
    // The rest of the line: up to and with the next CR, and an LF right behind it.
    while (!file.at_end() && file.take() != '\r') {
    }
    if (!file.at_end() && file.peek() == '\n') file.take();
  }
  if (reach) *reach = file.reach();
  return result;
}

std::string reference_saved_bytes(const SavedValues& values) {
  std::string bytes;
  for (std::int16_t v : values) bytes += std::to_string(v) + "\r\n";
  return bytes;
}

// Stock and buy price of each good in turn, the three sale prices, the money.
SavedValues reference_file_values(const GameState& s) {
  return {s.stock[0], s.buy_price[0], s.stock[1], s.buy_price[1], s.stock[2], s.buy_price[2], s.stock[3],
          s.buy_price[3], s.stock[4], s.buy_price[4], s.sell_price[0], s.sell_price[1], s.sell_price[2], s.money};
}

void reference_load(GameState& s, const SavedValues& v) {
  for (std::size_t g = 0; g < kGoodCount; ++g) {
    s.stock[g] = v[2 * g];
    s.buy_price[g] = v[2 * g + 1];
  }
  for (std::size_t w = 0; w < kWeaponCount; ++w) s.sell_price[w] = v[10 + w];
  s.money = v[13];
}

}  // namespace quelmoth::fuzzing

#include "tests/fuzz/reference_saved_game.h"

#include "tests/fuzz/reference_number.h"

namespace quelmoth::fuzzing {
namespace {

// A reader over the file that sees a Ctrl-Z as its end.
class FileText {
 public:
  explicit FileText(std::string_view bytes) : bytes_(bytes) {}
  bool at_end() const { return at_ == bytes_.size() || bytes_[at_] == '\x1A'; }
  unsigned char peek() const { return static_cast<unsigned char>(bytes_[at_]); }
  char take() { return bytes_[at_++]; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<SavedValues> reference_saved_values(std::string_view bytes) {
  FileText file(bytes);
  SavedValues values{};
  for (std::int16_t& value : values) {
    while (!file.at_end() && file.peek() <= 32) file.take();
    std::string token;
    while (!file.at_end() && file.peek() > 32) token.push_back(file.take());
    if (token.empty()) {
      value = 0;  // nothing left to read: not an error
      continue;
    }
    std::optional<std::int16_t> number = reference_number(token);
    if (!number) return std::nullopt;
    value = *number;
    // The rest of the line: up to and with the next CR, and an LF right behind it.
    while (!file.at_end() && file.take() != '\r') {
    }
    if (!file.at_end() && file.peek() == '\n') file.take();
  }
  return values;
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

#include "save/saved_game_reader.h"

#include "game/saved_file_store.h"
#include "model/number_rule.h"

namespace quelmoth {
namespace {

constexpr char kEndOfFile = 0x1A;  // Ctrl-Z, the old DOS end-of-text mark

bool is_separator(char c) { return static_cast<unsigned char>(c) <= 32; }

// The bytes of the file that the reading may look at. Asking for one past
// them is either the end of the file or, when the file goes on, a sign
// that the values do not end where a saved game's do.
class FileStart {
 public:
  FileStart(std::string_view bytes, bool goes_on) : bytes_(bytes), goes_on_(goes_on) {
    if (bytes_.size() > kSavedFileLimit) {
      bytes_ = bytes_.substr(0, kSavedFileLimit);
      goes_on_ = true;
    }
    // Reading stops in front of a Ctrl-Z wherever it stands, so the file
    // may as well end there.
    if (std::size_t mark = bytes_.find(kEndOfFile); mark != std::string_view::npos) {
      bytes_ = bytes_.substr(0, mark);
      goes_on_ = false;
    }
  }

  bool has(std::size_t at) {
    if (at < bytes_.size()) return true;
    ran_out_ = ran_out_ || goes_on_;
    return false;
  }
  char operator[](std::size_t at) const { return bytes_[at]; }
  std::string_view part(std::size_t from, std::size_t to) const { return bytes_.substr(from, to - from); }
  bool ran_out() const { return ran_out_; }

 private:
  std::string_view bytes_;
  bool goes_on_;
  bool ran_out_ = false;
};

}  // namespace

std::optional<SavedValues> read_saved_values(std::string_view bytes, bool goes_on) {
  FileStart file(bytes, goes_on);
  SavedValues values{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < kSavedValueCount; ++i) {
    while (file.has(at) && is_separator(file[at])) ++at;
    // Only the token's first characters count; the rest of a longer one
    // goes with the rest of the line.
    std::size_t start = at;
    while (at - start < kNumberTokenLimit && file.has(at) && !is_separator(file[at])) ++at;
    if (file.ran_out()) return std::nullopt;
    if (at == start) break;  // the end of the file: this value and the rest stay 0

    std::optional<std::int16_t> number = parse_game_number(file.part(start, at));
    if (!number) return std::nullopt;
    values[i] = *number;
    if (i + 1 == kSavedValueCount) break;  // what follows the last value is never read

    while (file.has(at) && file[at] != '\r') ++at;
    if (file.has(at)) ++at;
    if (file.has(at) && file[at] == '\n') ++at;
    if (file.ran_out()) return std::nullopt;
  }
  return values;
}

}  // namespace quelmoth

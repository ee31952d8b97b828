#pragma once
// A line the player typed, as read_line returns it: code page 866 codes
// 32 to 255, at most 126 of them, without the Enter.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace quelmoth {

class TypedLine {
 public:
  std::string_view bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }

 private:
  friend class Console;  // only the line editor makes one
  explicit TypedLine(std::string bytes) : bytes_(std::move(bytes)) {}

  std::string bytes_;
};

}  // namespace quelmoth

#pragma once

#include <cstdint>

namespace quelmoth {

// A tone generator. Neither call blocks.
class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void tone_on(std::uint16_t hertz) = 0;
  virtual void tone_off() = 0;
};

}  // namespace quelmoth

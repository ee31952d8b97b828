#include "front_end/arrived_keys.h"

namespace quelmoth {

std::optional<ArrivedKey> ArrivedKeys::take() {
  if (keys_.empty()) return std::nullopt;
  ArrivedKey key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace quelmoth

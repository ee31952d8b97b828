/*
 * Takes keys oldest first by moving an index, and drops spent ones in bulk.
 */
#include "front_end/arrived_keys.h"

namespace quelmoth {

std::optional<ArrivedKey> ArrivedKeys::take() {
  if (taken_ == keys_.size()) return std::nullopt;
  const ArrivedKey key = keys_[taken_++];
  if (taken_ == keys_.size()) {
    keys_.clear();
    taken_ = 0;
  } else if (taken_ >= 1024 && 2 * taken_ >= keys_.size()) {
    // No more keys move down here than were already taken.
    keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(taken_));
    taken_ = 0;
  }
  return key;
}

}  // namespace quelmoth

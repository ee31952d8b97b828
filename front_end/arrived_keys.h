#pragma once
// Key presses on their way to the game, oldest first, each with the time it
// arrived: read from the device as they come, also while the game computes,
// pauses or sounds the tone, and taken by the game one at a time.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/bulk_dropped_queue.h"
#include "console/key_codes.h"

namespace quelmoth {

struct ArrivedKey {
  KeyPress key;
  std::uint64_t at_ms;  // on the game's clock
};

class ArrivedKeys {
 public:
  // Key presses kept for the game. Past that a device reads no more of its
  // input (a terminal's stays in the kernel, a console's in the console)
  // or drops the repeats of a held key, as a keyboard's buffer does, so
  // that a huge paste waits outside the game's memory, in order. The
  // page's own queue takes this bound from the game.
  static constexpr std::size_t kLimit = 4096;

  // Whether a device may read more input. What one read brings is kept
  // whole, so the queue may end a read a few keys past kLimit.
  bool has_room() const { return size() < kLimit; }
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  void push(KeyPress key, std::uint64_t at_ms) { keys_.push({key, at_ms}); }
  std::optional<ArrivedKey> take() { return keys_.take(); }

 private:
  BulkDroppedQueue<ArrivedKey> keys_;
};

}  // namespace quelmoth

#pragma once
// First in, first out, on one vector: taken items are dropped in bulk (all
// of them once the queue runs empty, else the taken half), so the storage
// stops growing once it holds the most that is ever queued at once and a
// long paste allocates nothing per key. Key queues of every platform use it.

#include <cstddef>
#include <optional>
#include <vector>

namespace quelmoth {

template <class T>
class BulkDroppedQueue {
 public:
  std::size_t size() const { return items_.size() - taken_; }
  bool empty() const { return size() == 0; }
  void push(const T& item) { items_.push_back(item); }

  std::optional<T> take() {
    if (empty()) return std::nullopt;
    const T item = items_[taken_++];
    if (taken_ == items_.size()) {
      items_.clear();
      taken_ = 0;
    } else if (taken_ >= kDropAtLeast && 2 * taken_ >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(taken_));
      taken_ = 0;
    }
    return item;
  }

 private:
  // Fewer taken items are not worth moving the rest for.
  static constexpr std::size_t kDropAtLeast = 1024;
  std::vector<T> items_;  // those from taken_ on wait
  std::size_t taken_ = 0;
};

}  // namespace quelmoth

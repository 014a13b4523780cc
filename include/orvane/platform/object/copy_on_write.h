#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace orvane::detail {

/// The storage of a collection: copies share it until one of them is changed.
///
/// std::shared_ptr does not serve here, since its use_count() does not order a write after the
/// reads of another thread that has just let go of its copy.
template <class T>
class CopyOnWrite {
 public:
  CopyOnWrite() = default;
  CopyOnWrite(const CopyOnWrite& other) noexcept : node_(other.node_) {
    if (node_ != nullptr) {
      node_->owners.fetch_add(1, std::memory_order_relaxed);
    }
  }
  CopyOnWrite(CopyOnWrite&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  CopyOnWrite& operator=(CopyOnWrite other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~CopyOnWrite() {
    if (node_ != nullptr && node_->owners.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      delete node_;
    }
  }

  /// Null until the first write.
  const T* read() const { return node_ != nullptr ? &node_->content : nullptr; }

  T& write() {
    if (node_ == nullptr || node_->owners.load(std::memory_order_acquire) != 1) {
      CopyOnWrite own;
      own.node_ = new Node{node_ != nullptr ? node_->content : T()};
      std::swap(node_, own.node_);
    }
    return node_->content;
  }

 private:
  struct Node {
    T content;
    std::atomic<std::size_t> owners = 1;
  };

  Node* node_ = nullptr;
};

}  // namespace orvane::detail

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace orvane::detail {

/// The elements of a collection: copies share them until one of them is changed. The elements lie
/// in one block with their count and their count of owners, so a collection takes one allocation.
///
/// std::shared_ptr does not serve here, since its use_count() does not order a write after the
/// reads of another thread that has just let go of its copy.
template <class T>
class CopyOnWrite {
 public:
  CopyOnWrite() = default;
  /// Room for `capacity` elements, of which none is made yet.
  explicit CopyOnWrite(std::size_t capacity) : node_(capacity > 0 ? make(capacity) : nullptr) {}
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
      destroy(node_);
    }
  }

  std::span<const T> read() const {
    return node_ != nullptr ? std::span<const T>(node_->items(), node_->size)
                            : std::span<const T>();
  }

  /// @name Changes, each to elements of this copy's own
  /// @{
  std::span<T> write() {
    own(read().size());
    return {node_ != nullptr ? node_->items() : nullptr, read().size()};
  }
  /// Makes room for `count` elements in all.
  void reserve(std::size_t count) { own(count); }
  T& emplaceBack() {
    if (node_ == nullptr || node_->size == node_->capacity || !isOwn()) {
      const std::size_t size = read().size();
      const std::size_t capacity = node_ != nullptr ? node_->capacity : 0;
      own(size < capacity ? capacity : std::max(size * 2, std::size_t{4}));
    }
    T* const made = std::construct_at(node_->items() + node_->size);
    ++node_->size;
    return *made;
  }
  void insert(std::size_t index, T item) {
    T& last = emplaceBack();
    T* const items = node_->items();
    std::move_backward(items + index, &last, &last + 1);
    items[index] = std::move(item);
  }
  void erase(std::size_t index) {
    const std::span<T> items = write();
    std::move(items.begin() + static_cast<std::ptrdiff_t>(index) + 1, items.end(),
              items.begin() + static_cast<std::ptrdiff_t>(index));
    popBack();
  }
  void popBack() {
    own(read().size());
    std::destroy_at(node_->items() + --node_->size);
  }
  /// @}

 private:
  struct Node {
    std::atomic<std::size_t> owners;
    std::size_t size;
    std::size_t capacity;

    /// They follow the node in its block.
    T* items() { return reinterpret_cast<T*>(this + 1); }
  };

  static Node* make(std::size_t capacity) {
    static_assert(alignof(T) <= alignof(Node) && sizeof(Node) % alignof(T) == 0);
    if (capacity > (std::numeric_limits<std::size_t>::max() - sizeof(Node)) / sizeof(T)) {
      throw std::bad_alloc();
    }
    return new (::operator new(sizeof(Node) + capacity * sizeof(T)))
        Node{.owners = 1, .size = 0, .capacity = capacity};
  }

  static void destroy(Node* node) noexcept {
    std::destroy_n(node->items(), node->size);
    node->~Node();
    ::operator delete(node);
  }

  /// Whether no other copy shares the elements, which are there.
  bool isOwn() const { return node_->owners.load(std::memory_order_acquire) == 1; }

  /// Makes the elements this copy's own, with room for `capacity` of them at least.
  void own(std::size_t capacity) {
    const bool isOwn = node_ != nullptr && this->isOwn();
    if (isOwn && node_->capacity >= capacity) {
      return;
    }
    const std::size_t size = read().size();
    if (std::max(capacity, size) == 0) {
      *this = CopyOnWrite();
      return;
    }
    CopyOnWrite grown(std::max(capacity, size));
    T* const items = grown.node_->items();
    if (isOwn) {
      std::uninitialized_move_n(node_->items(), size, items);
    } else if (node_ != nullptr) {
      std::uninitialized_copy_n(node_->items(), size, items);
    }
    grown.node_->size = size;
    std::swap(node_, grown.node_);
  }

  Node* node_ = nullptr;
};

}  // namespace orvane::detail

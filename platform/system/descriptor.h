#pragma once

#include <utility>

namespace orvane {

/// Owns a file descriptor and closes it.
class Descriptor {
 public:
  Descriptor() = default;
  /// A negative number is no descriptor.
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept;
  /// Leaves errno as it was.
  ~Descriptor();

  bool isOpen() const { return number_ >= 0; }
  int number() const { return number_; }

  /// Returns 0 or the error number. The descriptor is gone either way.
  int close();

 private:
  int number_ = -1;
};

}  // namespace orvane

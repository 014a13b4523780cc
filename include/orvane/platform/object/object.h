#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "orvane/export.h"

namespace orvane {

/// Shared ownership of something that has identity. Null means that it is absent.
template <class T>
using Ref = std::shared_ptr<T>;

/// UTF-8 text that may be absent.
using OptionalString = std::optional<std::string>;

class Archivable;

/// The base of everything with identity that a Value can hold.
class ORVANE_EXPORT Object {
 public:
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The text that `%@` prints.
  virtual std::string description() const = 0;

  /// Unique in the process and rising with each object made. Collections order objects by it, so
  /// that their order does not depend on addresses.
  std::uint64_t identity() const { return identity_; }

 protected:
  Object();
  /// A copy has an identity of its own.
  Object(const Object& /*other*/) : Object() {}

 private:
  friend class Value;

  /// This object, if it can travel in an archive: what a cast would tell, at the cost of a call.
  virtual Archivable* archivable() { return nullptr; }

  std::uint64_t identity_;
};

/// Fills an optional out-argument.
template <class T, class U>
void setOut(T* out, U&& value) {
  if (out != nullptr) {
    *out = std::forward<U>(value);
  }
}

}  // namespace orvane

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// One CBOR item that is known to be well-formed and within the limits, and of which nothing has
/// been built. It lets a reader look at one part, such as a message's name, before it chooses the
/// allow-list for another. Cheap to copy.
class Encoded {
 public:
  /// An item that is missing: it has no parts and decodes as none.
  Encoded() = default;

  /// Checks all of `data` in one pass that allocates nothing.
  static std::optional<Encoded> open(Data data, Ref<Error>* error = nullptr);

  bool isPresent() const { return !item_.empty(); }
  /// The kind that decode() would build; kNone when the item is missing.
  Value::Kind kind() const;
  /// The number of elements of an array or entries of a dictionary; else 0.
  std::size_t count() const;
  /// A view of a string, for as long as any part of the opened data exists; else empty.
  std::string_view text() const;

  /// A dictionary's value for `key`, or a missing item. Linear in the dictionary's size.
  Encoded entry(std::string_view key) const;
  /// An array's element, or a missing item. Linear in the array's size.
  Encoded element(std::size_t index) const;

  /// Builds the item. None, with an error, when it is missing or refused. A blob that makes
  /// up most of the opened data shares its buffer; nothing else keeps the buffer alive.
  Value decode(const ClassList& allowed, Ref<Error>* error = nullptr) const;

  /// Builds a dictionary entry by entry, leaving out those that are refused or fail to decode.
  /// Empty for any other kind.
  Dictionary decodeEntries(const ClassList& allowed) const;

 private:
  Encoded(Data item, std::size_t bufferSize) : item_(std::move(item)), bufferSize_(bufferSize) {}

  /// The item that starts at `start`, within this one.
  Encoded part(const char* start) const;

  Data item_;
  /// The size of the data that was opened, all of which `item_` keeps alive.
  std::size_t bufferSize_ = 0;
};

}  // namespace orvane

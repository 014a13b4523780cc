#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"
#include "platform/archive/cbor.h"
#include "platform/archive/element_sink.h"

namespace orvane {

/// A blob shorter than this is copied as it is decoded. So items opened from one buffer that are
/// all as short share it without a blob from one of them keeping the rest alive.
inline constexpr std::size_t kLeastSharedBlobSize = 256;

/// One CBOR item that is known to be well-formed and within the limits, and of which nothing has
/// been built. It lets a reader look at one part, such as a message's name, before it chooses the
/// allow-list for another. Cheap to copy.
class Encoded {
 public:
  /// An item that is missing: it has no parts and decodes as none.
  Encoded() = default;

  /// Checks all of `data` in one pass that allocates nothing.
  static std::optional<Encoded> open(Data data, Ref<Error>* error = nullptr);

  bool isPresent() const { return !buffer_.empty(); }
  /// The kind that decode() would build; kNone when the item is missing.
  Value::Kind kind() const;
  /// The number of elements of an array or entries of a dictionary; else 0.
  std::size_t count() const;
  /// A view of a string, for as long as any part of the opened data exists; else empty.
  std::string_view text() const;

  /// A dictionary's value for `key`, or a missing item. Linear in the dictionary's size.
  Encoded entry(std::string_view key) const;
  /// The same for several keys, in one pass.
  template <std::size_t N>
  std::array<Encoded, N> entries(const std::string_view (&keys)[N]) const {
    std::array<Encoded, N> found;
    findEntries(keys, found);
    return found;
  }
  /// An array's element, or a missing item. Linear in the array's size.
  Encoded element(std::size_t index) const;

  /// @name For walking an item that is present by hand
  /// @{
  cbor::Cursor cursor() const { return cbor::Cursor(start_); }
  /// The item that starts at `cursor`, within this one.
  Encoded at(cbor::Cursor cursor) && { return {std::move(buffer_), cursor.position(), largest_}; }
  /// @}

  /// Builds the item. None, with an error, when it is missing or refused. A blob that makes
  /// up most of the opened data shares its buffer, unless it is shorter than
  /// kLeastSharedBlobSize; nothing else keeps the buffer alive.
  Value decode(const ClassList& allowed, Ref<Error>* error = nullptr) const;
  /// The same, but the elements that `sink` asks for go there, and their array stays empty. It may
  /// have taken some before the item is refused.
  Value decode(const ClassList& allowed, const ElementSink& sink) const;

  /// Builds a dictionary entry by entry, leaving out those that are refused or fail to decode.
  /// Empty for any other kind.
  Dictionary decodeEntries(const ClassList& allowed) const;

  /// The value for `key` of what decodeEntries() would build, without building the rest: none when
  /// it is missing, refused or fails to decode, and the later of two equal keys holds. Linear in
  /// the dictionary's size.
  Value decodeEntry(std::string_view key, const ClassList& allowed) const;
  /// The same for several keys, in one pass.
  template <std::size_t N>
  std::array<Value, N> decodeEntries(const std::string_view (&keys)[N],
                                     const ClassList& allowed) const {
    std::array<Value, N> found;
    decodeEntries(keys, found, allowed);
    return found;
  }

 private:
  Encoded(Data buffer, const char* start, std::string_view largest)
      : buffer_(std::move(buffer)), start_(start), largest_(largest) {}

  void findEntries(std::span<const std::string_view> keys, std::span<Encoded> found) const;
  void decodeEntries(std::span<const std::string_view> keys, std::span<Value> found,
                     const ClassList& allowed) const;
  /// Moves `cursor` past the item there.
  void pass(cbor::Cursor& cursor) const;

  /// All the data that was opened, and where in it the item starts.
  Data buffer_;
  const char* start_ = nullptr;
  /// An item within the opened data that is passed in one step; see cbor::validate().
  std::string_view largest_;
};

}  // namespace orvane

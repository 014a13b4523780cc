#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"
#include "platform/archive/cbor.h"
#include "platform/archive/element_sink.h"

namespace orvane::cbor {

/// Builds values from a validated item. Its declared lengths are therefore true, and all that is
/// reserved for them together stays within kMaxValueCount.
class Decoder {
 public:
  /// `buffer` holds the item, and outlives the decoder.
  explicit Decoder(const Data& buffer) : buffer_(buffer) {}

  /// Builds the value at `cursor` and moves past it. None when it is refused or fails to decode;
  /// the cursor is then somewhere inside it.
  Value value(Cursor& cursor, const ClassList& allowed);

  /// The entries of the dictionary at `cursor` that can be built.
  Dictionary entries(Cursor cursor, const ClassList& allowed);

  /// As value(), for a dictionary that is admitted and has elements for `sink`.
  Value streamed(Cursor cursor, const ClassList& allowed, const ElementSink& sink);

  /// Why value() has just given none.
  Ref<Error> error() const;

 private:
  class RecordReader;

  /// As value(), but built in the place of `absent`. Returns whether there is a value now.
  bool build(Value& absent, Cursor& cursor, const ClassList& allowed);
  Value data(std::string_view bytes) const;
  Value url(Cursor& cursor);
  template <class Collection>
  Value sequence(Cursor& cursor, std::size_t count, const ClassList& allowed);
  Value dictionary(Cursor& cursor, std::size_t count, const ClassList& allowed);
  Value record(Cursor& cursor, const ClassList& allowed);
  Value refuse(std::string_view what);

  const Data& buffer_;
  /// The keys seen so far of the records being read, outermost first. Each key's value lies right
  /// behind it.
  std::vector<std::string_view> keys_;
  /// The kind or class that was refused last.
  std::string_view refused_;
  /// Set once a record has failed the decode: its class and the key at fault.
  std::optional<std::string> failure_;
};

}  // namespace orvane::cbor

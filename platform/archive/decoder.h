#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/error.h"
#include "platform/archive/cbor.h"
#include "platform/archive/element_sink.h"
#include "platform/archive/numbers.h"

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

  /// Builds in `absent`, a value that is none, the string, count or flag at `cursor`, and moves
  /// past it. Every key is one, and so are most values, which then need no decoder. False, with
  /// nothing built or passed, for any other value or one that `allowed` refuses.
  [[gnu::always_inline]] static bool buildPlain(Value& absent, Cursor& cursor,
                                                const ClassList& allowed) {
    const auto first = static_cast<std::uint8_t>(*cursor.position());
    if (cursor.major() == Major::kText && allowed.admits(Value::Kind::kString)) {
      new (&absent) Value(cursor.string());
    } else if (cursor.major() == Major::kUnsigned && allowed.admits(Value::Kind::kInteger)) {
      new (&absent) Value(cursor.head().argument);
    } else if ((first | 1) == firstByte(Major::kSimple, kTrue) &&
               allowed.admits(Value::Kind::kBoolean)) {
      cursor.take(1);
      new (&absent) Value(first == firstByte(Major::kSimple, kTrue));
    } else {
      return false;
    }
    return true;
  }

 private:
  class RecordReader;

  /// As value(), but built in the place of `absent`. Returns whether there is a value now.
  bool build(Value& absent, Cursor& cursor, const ClassList& allowed);
  /// As value(), for an admitted `kind`, without looking for a repeat.
  Value make(Cursor& cursor, Value::Kind kind, const ClassList& allowed);
  Value data(std::string_view bytes) const;
  Value url(Cursor& cursor);
  template <class Collection>
  Value sequence(Cursor& cursor, std::size_t count, const ClassList& allowed);
  Value dictionary(Cursor& cursor, std::size_t count, const ClassList& allowed);
  Value record(Cursor& cursor, const ClassList& allowed);
  Value refuse(std::string_view what);

  /// A large collection whose bytes come again in the item, as the attributes in the reply to a
  /// lock do, is built once and shared: collections are values, so no reader can tell. Records have
  /// identity, so a collection that holds one is built each time.
  struct Built {
    std::string_view bytes;
    /// A bit for each kind of the value and of all that it holds.
    std::uint32_t kinds = 0;
    Value value;
  };

  /// A collection built earlier from the bytes at `start`, if it holds nothing that `allowed`
  /// refuses.
  const Built* repeated(const char* start, const ClassList& allowed) const;
  void remember(std::string_view bytes, std::uint32_t kinds, const Value& built);

  /// A stack of keys that holds the usual number in the decoder itself, so that reading records
  /// takes no memory for them. Keys are reached by their index, which outlasts a move to the heap.
  class Keys {
   public:
    Keys() = default;
    Keys(const Keys&) = delete;
    Keys& operator=(const Keys&) = delete;

    std::size_t size() const { return size_; }
    std::string_view operator[](std::size_t index) const {
      return {slots_[index].data, slots_[index].size};
    }
    std::string_view emplace_back(std::string_view key) {
      if (size_ == capacity_) {
        grow();
      }
      slots_[size_++] = {key.data(), key.size()};
      return key;
    }
    /// Drops the keys from `size` on.
    void resize(std::size_t size) { size_ = size; }

   private:
    /// Room for the keys of the largest records, with those of the records around them.
    static constexpr std::size_t kInlineCount = 48;

    /// A view that is left unset until it is used.
    struct Slot {
      const char* data;
      std::size_t size;
    };

    void grow();

    std::array<Slot, kInlineCount> inline_;
    std::vector<Slot> spilled_;
    Slot* slots_ = inline_.data();
    std::size_t size_ = 0;
    std::size_t capacity_ = kInlineCount;
  };

  const Data& buffer_;
  /// The keys seen so far of the records being read, outermost first. Each key's value lies right
  /// behind it.
  Keys keys_;
  /// The kind or class that was refused last.
  std::string_view refused_;
  /// Set once a record has failed the decode: its class and the key at fault.
  std::optional<std::string> failure_;
  std::size_t recordCount_ = 0;
  /// A bit for each kind built since the collection or record being built began.
  std::uint32_t kinds_ = 0;
  std::array<Built, 4> built_;
  std::size_t nextBuilt_ = 0;
  /// Off for a streamed dictionary, whose elements are freed as soon as they are taken.
  bool sharesRepeats_ = true;
};

[[gnu::always_inline]] inline bool Decoder::build(Value& absent, Cursor& cursor,
                                                  const ClassList& allowed) {
  if (buildPlain(absent, cursor, allowed)) {
    kinds_ |= bit(absent.kind());
    return true;
  }
  new (&absent) Value(value(cursor, allowed));
  return absent.isPresent();
}

}  // namespace orvane::cbor

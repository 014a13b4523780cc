#include "platform/archive/decoder.h"

#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "orvane/platform/object/record.h"
#include "platform/archive/numbers.h"

namespace orvane::cbor {
namespace {

using Kind = Value::Kind;

/// Keys are short, and most differ in length or in their first bytes: comparing them here costs
/// less than a call of memcmp().
[[gnu::always_inline]] inline bool isSameKey(std::string_view left, std::string_view right) {
  const std::size_t size = left.size();
  if (size != right.size()) {
    return false;
  }
  if (size < sizeof(std::uint64_t)) {
    for (std::size_t at = 0; at < size; ++at) {
      if (left[at] != right[at]) {
        return false;
      }
    }
    return true;
  }
  const auto word = [](std::string_view text, std::size_t at) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + at, sizeof bytes);
    return bytes;
  };
  // The last word may overlap the one before it.
  for (std::size_t at = 0; at + sizeof(std::uint64_t) < size; at += sizeof(std::uint64_t)) {
    if (word(left, at) != word(right, at)) {
      return false;
    }
  }
  return word(left, size - sizeof(std::uint64_t)) == word(right, size - sizeof(std::uint64_t));
}

}  // namespace

/// Hands one record the values that it asks for. Those it does not ask for are never built.
///
/// Keys mostly come in the order they are asked for, so it looks no further ahead than it must. A
/// value is then passed only once, as it is built.
class Decoder::RecordReader final : public Coder {
 public:
  /// `cursor` is at the record's map.
  RecordReader(Decoder& decoder, std::string_view className, Cursor& cursor)
      : Coder(true),
        decoder_(decoder),
        className_(className),
        frontier_(cursor),
        first_(decoder.keys_.size()),
        count_(cursor.head().argument) {}

  /// Moves the cursor past the map.
  void finish() {
    while (seen_ < count_) {
      seeNextKey();
    }
    passValue();
    decoder_.keys_.resize(first_);
  }

 private:
  Value decode(std::string_view key, const ClassList& allowed) override {
    const std::optional<Cursor> cursor = find(key);
    return cursor ? build(key, *cursor, allowed) : Value();
  }

  /// Reads a flag, integer or real as build() would, without looking at the allow-list.
  Value decodeNumber(std::string_view key) override {
    const std::optional<Cursor> cursor = find(key);
    return cursor ? numberAt(key, *cursor) : Value();
  }

  void decodeNumber(std::string_view key, bool& member) override {
    readNumber(key, member, &Value::boolValue);
  }
  void decodeNumber(std::string_view key, std::int64_t& member) override {
    readNumber(key, member, &Value::integerValue);
  }
  void decodeNumber(std::string_view key, std::uint64_t& member) override {
    readNumber(key, member, &Value::unsignedValue);
  }
  void decodeNumber(std::string_view key, double& member) override {
    readNumber(key, member, &Value::doubleValue);
  }

  /// The value at `cursor`, which follows `key`, read as decodeNumber() reads it.
  Value numberAt(std::string_view key, Cursor cursor) {
    const char* start = cursor.position();
    Value number;
    if (buildNumber(number, cursor)) {
      decoder_.kinds_ |= bit(number.kind());
      passed(start, cursor);
      return number;
    }
    return build(key, cursor, classes<Number>());
  }

  /// Sets `member` to what `read` gives of decodeNumber(). Flags and integers below 2^32, which
  /// read alike as every kind of member, are read without making a Value.
  template <class T>
  [[gnu::always_inline]] void readNumber(std::string_view key, T& member,
                                         T (Value::*read)() const) {
    std::optional<Cursor> cursor = find(key);
    if (!cursor) {
      member = T();
      return;
    }
    const char* start = cursor->position();
    const auto first = static_cast<std::uint8_t>(*start);
    std::uint64_t integer = 0;
    if (first < firstByte(Major::kUnsigned, kEightBytes)) {
      integer = cursor->head().argument;
      decoder_.kinds_ |= bit(Kind::kInteger);
    } else if ((first | 1) == firstByte(Major::kSimple, kTrue)) {
      cursor->take(1);
      integer = first == firstByte(Major::kSimple, kTrue) ? 1 : 0;
      decoder_.kinds_ |= bit(Kind::kBoolean);
    } else {
      member = (numberAt(key, *cursor).*read)();
      return;
    }
    passed(start, *cursor);
    if constexpr (std::is_same_v<T, bool>) {
      member = integer != 0;
    } else {
      member = static_cast<T>(integer);
    }
  }

  void decodeString(std::string_view key, OptionalString& member) override {
    std::optional<Cursor> cursor = find(key);
    if (!cursor) {
      member.reset();
    } else if (cursor->major() != Major::kText) {
      member = decode(key, classes<std::string>()).string();
    } else {
      const char* start = cursor->position();
      const std::string_view text = cursor->string();
      if (member) {
        member->assign(text);
      } else {
        member.emplace(text);
      }
      passed(start, *cursor);
    }
  }

  Dictionary decodeEntries(std::string_view key, const ClassList& allowed) override {
    const std::optional<Cursor> cursor = find(key);
    if (!cursor) {
      return {};
    }
    if (cursor->kind() != Kind::kDictionary) {
      refuse(key);
      return {};
    }
    return decoder_.entries(*cursor, allowed);
  }

  void fail(std::string_view key) override {
    if (!decoder_.failure_) {
      decoder_.failure_.emplace(className_).append(".").append(key);
    }
  }

  /// Starts behind the last hit.
  [[gnu::always_inline]] std::optional<Cursor> find(std::string_view key) {
    if (decoder_.failure_) {
      return std::nullopt;
    }
    if (seen_ == count_ && !mightHold(key)) {
      return std::nullopt;
    }
    for (std::size_t tried = 0; tried < count_; ++tried) {
      const std::string_view candidate =
          next_ < seen_ ? decoder_.keys_[first_ + next_] : seeNextKey();
      next_ = next_ + 1 < count_ ? next_ + 1 : 0;
      if (isSameKey(candidate, key)) {
        return Cursor(candidate.data() + candidate.size());
      }
    }
    return std::nullopt;
  }

  [[gnu::always_inline]] std::string_view seeNextKey() {
    passValue();
    ++seen_;
    isBeforeValue_ = true;
    const std::string_view key = decoder_.keys_.emplace_back(frontier_.string());
    marks_ |= markOf(key);
    return key;
  }

  /// A record asks for more keys than most archives hold. Once all have been seen, this tells most
  /// of the missing ones at once.
  bool mightHold(std::string_view key) const { return (marks_ & markOf(key)) != 0; }

  /// One of 64 bits, from the key's length and last byte, which differ among most keys of a record.
  static std::uint64_t markOf(std::string_view key) {
    const auto last = key.empty() ? 0U : static_cast<unsigned char>(key.back());
    return std::uint64_t{1} << ((key.size() * 7 + last) & 63);
  }

  /// The value at `cursor`, which follows `key`.
  Value build(std::string_view key, Cursor cursor, const ClassList& allowed) {
    Value value;
    const char* start = cursor.position();
    if (!decoder_.build(value, cursor, allowed)) {
      refuse(key);
    } else {
      passed(start, cursor);
    }
    return value;
  }

  /// The value that started at `start` has been read up to `end`.
  void passed(const char* start, const Cursor& end) {
    if (start == frontier_.position()) {
      frontier_ = end;
      isBeforeValue_ = false;
    }
  }

  void passValue() {
    if (std::exchange(isBeforeValue_, false)) {
      frontier_.skip();
    }
  }

  Decoder& decoder_;
  std::string_view className_;
  /// Behind the last key that has been seen, or behind its value.
  Cursor& frontier_;
  bool isBeforeValue_ = false;
  std::size_t first_;
  std::size_t count_;
  std::size_t seen_ = 0;
  std::size_t next_ = 0;
  /// The marks of the keys seen so far.
  std::uint64_t marks_ = 0;
};

Value Decoder::record(Cursor& cursor, const ClassList& allowed) {
  cursor.head();
  const std::string_view className = cursor.string();
  const Class* recordClass = allowed.find(className);
  if (recordClass == nullptr) {
    return refuse(className);
  }
  Ref<Archivable> record = recordClass->create();
  ++recordCount_;
  RecordReader reader(*this, className, cursor);
  record->code(reader);
  reader.finish();
  return failure_ ? Value() : Value(Ref<Object>(std::move(record)));
}

}  // namespace orvane::cbor

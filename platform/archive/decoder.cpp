#include "platform/archive/decoder.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "orvane/platform/object/record.h"
#include "platform/archive/encoded.h"
#include "platform/archive/fault.h"

namespace orvane::cbor {
namespace {

using Kind = Value::Kind;

constexpr ArchiveFault kNotAllowed{ArchiveError::kRefused, "not on the allow-list"};
constexpr ArchiveFault kFieldRefused{ArchiveError::kRefused, "a record's value is refused"};

/// In the order of Value::Kind.
constexpr std::array<std::string_view, static_cast<std::size_t>(Kind::kObject)> kKindNames{
    "none", "null", "boolean", "integer", "real",       "string", "data",
    "date", "URL",  "UUID",    "array",   "dictionary", "set"};

/// The peer chooses a refused class's name, so an error quotes no more of it than this.
constexpr std::size_t kMaxQuotedName = 80;

/// The fewest bytes of a collection that is kept for sharing: below that, building it again costs
/// little more than finding it.
constexpr std::size_t kMinSharedSize = 128;

std::uint32_t bit(Kind kind) { return 1U << static_cast<unsigned>(kind); }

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

bool admitsAll(const ClassList& allowed, std::uint32_t kinds) {
  for (std::size_t kind = 0; kinds >> kind != 0; ++kind) {
    if ((kinds >> kind & 1) != 0 && !allowed.admits(static_cast<Kind>(kind))) {
      return false;
    }
  }
  return true;
}

double halfValue(std::uint64_t bits) {
  const int exponent = static_cast<int>(bits >> 10 & 0x1f);
  const int fraction = static_cast<int>(bits & 0x3ff);
  double magnitude = 0;
  if (exponent == 0) {
    magnitude = std::ldexp(fraction, -24);
  } else if (exponent < 0x1f) {
    magnitude = std::ldexp(fraction + 0x400, exponent - 25);
  } else {
    magnitude = fraction == 0 ? std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::quiet_NaN();
  }
  return (bits & 0x8000) != 0 ? -magnitude : magnitude;
}

double realValue(const Head& head) {
  switch (head.info) {
    case kTwoBytes:
      return halfValue(head.argument);
    case kFourBytes:
      return std::bit_cast<float>(static_cast<std::uint32_t>(head.argument));
    default:
      return std::bit_cast<double>(head.argument);
  }
}

/// Builds in `absent`, a value that is none, the flag, integer or real at `cursor`, and moves past
/// it. False, with nothing built or passed, for any other item.
bool buildNumber(Value& absent, Cursor& cursor) {
  const auto first = static_cast<std::uint8_t>(*cursor.position());
  if (cursor.major() == Major::kUnsigned) {
    new (&absent) Value(cursor.head().argument);
  } else if (cursor.major() == Major::kNegative) {
    new (&absent) Value(-1 - static_cast<std::int64_t>(cursor.head().argument));
  } else if ((first | 1) == firstByte(Major::kSimple, kTrue)) {
    cursor.take(1);
    new (&absent) Value(first == firstByte(Major::kSimple, kTrue));
  } else if (first >= firstByte(Major::kSimple, kTwoBytes) &&
             first <= firstByte(Major::kSimple, kEightBytes)) {
    new (&absent) Value(realValue(cursor.head()));
  } else {
    return false;
  }
  return true;
}

Date readDate(Cursor& cursor) {
  cursor.head();    // [
  cursor.string();  // the class,
  cursor.head();    // {
  cursor.string();  // the key:
  return Date(realValue(cursor.head()));
}

Uuid readUuid(Cursor& cursor) {
  Uuid uuid;
  std::memcpy(uuid.bytes.data(), cursor.string().data(), uuid.bytes.size());
  return uuid;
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
    Value number;
    if (std::optional<Cursor> cursor = find(key)) {
      const char* start = cursor->position();
      if (buildNumber(number, *cursor)) {
        decoder_.kinds_ |= bit(number.kind());
        passed(start, *cursor);
      } else {
        number = build(key, *cursor, classes<Number>());
      }
    }
    return number;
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

[[gnu::always_inline]] inline bool Decoder::build(Value& absent, Cursor& cursor,
                                                  const ClassList& allowed) {
  if (buildPlain(absent, cursor, allowed)) {
    kinds_ |= bit(absent.kind());
    return true;
  }
  new (&absent) Value(value(cursor, allowed));
  return absent.isPresent();
}

Value Decoder::value(Cursor& cursor, const ClassList& allowed) {
  const Kind kind = cursor.kind();
  if (kind != Kind::kObject && !allowed.admits(kind)) {
    return refuse(kKindNames[static_cast<std::size_t>(kind)]);
  }
  const char* start = cursor.position();
  const bool isCollection = kind == Kind::kArray || kind == Kind::kDictionary || kind == Kind::kSet;
  if (isCollection) {
    if (const Built* built = repeated(start, allowed)) {
      cursor.take(built->bytes.size());
      kinds_ |= built->kinds;
      return built->value;
    }
  }
  const std::size_t records = recordCount_;
  const std::uint32_t kindsAround = std::exchange(kinds_, bit(kind));
  Value built = make(cursor, kind, allowed);
  const std::uint32_t kindsWithin = std::exchange(kinds_, kinds_ | kindsAround);
  if (isCollection && records == recordCount_ && built.isPresent()) {
    remember({start, static_cast<std::size_t>(cursor.position() - start)}, kindsWithin, built);
  }
  return built;
}

Value Decoder::make(Cursor& cursor, Kind kind, const ClassList& allowed) {
  const Head head = cursor.head();
  switch (kind) {
    case Kind::kNone:
    case Kind::kNull:
      return Null{};
    case Kind::kBoolean:
      return head.info == kTrue;
    case Kind::kInteger:
      return head.major == Major::kUnsigned ? Value(head.argument)
                                            : Value(-1 - static_cast<std::int64_t>(head.argument));
    case Kind::kReal:
      return realValue(head);
    case Kind::kString:
      return cursor.take(head.argument);
    case Kind::kData:
      return data(cursor.take(head.argument));
    case Kind::kDate:
      return readDate(cursor);
    case Kind::kUrl:
      return url(cursor);
    case Kind::kUuid:
      return readUuid(cursor);
    case Kind::kArray:
      return sequence<Array>(cursor, head.argument, allowed);
    case Kind::kDictionary:
      return dictionary(cursor, head.argument, allowed);
    case Kind::kSet:
      return sequence<Set>(cursor, cursor.head().argument, allowed);
    case Kind::kObject:
      break;
  }
  return record(cursor, allowed);
}

Dictionary Decoder::entries(Cursor cursor, const ClassList& allowed) {
  const auto buildOrSkip = [&](Value& absent) {
    const Cursor start = cursor;
    if (!build(absent, cursor, allowed)) {
      failure_.reset();
      cursor = start;
      cursor.skip();
    }
    return absent.isPresent();
  };

  const std::size_t count = cursor.head().argument;
  std::vector<DictionaryEntry> kept;
  kept.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    DictionaryEntry& entry = kept.emplace_back();
    if (!buildOrSkip(entry.key)) {
      cursor.skip();
      kept.pop_back();
    } else if (!buildOrSkip(entry.value)) {
      kept.pop_back();
    }
  }
  return Dictionary(std::move(kept));
}

Value Decoder::streamed(Cursor cursor, const ClassList& allowed, const ElementSink& sink) {
  sharesRepeats_ = false;
  std::vector<DictionaryEntry> members(cursor.head().argument);
  for (auto& [key, member] : members) {
    if (!build(key, cursor, allowed)) {
      return {};
    }
    if (key != sink.key || cursor.kind() != Kind::kArray || !allowed.admits(Kind::kArray)) {
      if (!build(member, cursor, allowed)) {
        return {};
      }
      continue;
    }
    member = Array();
    for (auto left = cursor.head().argument; left > 0; --left) {
      const Value element = value(cursor, allowed);
      if (!element.isPresent()) {
        return {};
      }
      sink.take(element);
    }
  }
  return Dictionary(std::move(members));
}

Ref<Error> Decoder::error() const {
  return failure_ ? kFieldRefused.error(*failure_)
                  : kNotAllowed.error(repairedUtf8(refused_.substr(0, kMaxQuotedName)));
}

Value Decoder::data(std::string_view bytes) const {
  if (bytes.size() <= buffer_.size() / 2 || bytes.size() < kLeastSharedBlobSize) {
    return Data(bytes);
  }
  return buffer_.slice(static_cast<std::size_t>(bytes.data() - buffer_.text().data()),
                       bytes.size());
}

Value Decoder::url(Cursor& cursor) {
  std::optional<Url> parsed = Url::parse(cursor.string());
  return parsed ? Value(*parsed) : refuse("a URL that does not parse");
}

template <class Collection>
Value Decoder::sequence(Cursor& cursor, std::size_t count, const ClassList& allowed) {
  std::vector<Value> members;
  members.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    if (!build(members.emplace_back(), cursor, allowed)) {
      return {};
    }
  }
  return Collection(std::move(members));
}

Value Decoder::dictionary(Cursor& cursor, std::size_t count, const ClassList& allowed) {
  std::vector<DictionaryEntry> members;
  members.reserve(count);
  for (std::size_t index = 0; index < count; ++index) {
    DictionaryEntry& entry = members.emplace_back();
    if (!build(entry.key, cursor, allowed) || !build(entry.value, cursor, allowed)) {
      return {};
    }
  }
  return Dictionary(std::move(members));
}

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

const Decoder::Built* Decoder::repeated(const char* start, const ClassList& allowed) const {
  if (!sharesRepeats_) {
    return nullptr;
  }
  const std::string_view rest(start, buffer_.text().data() + buffer_.size() - start);
  for (const Built& built : built_) {
    if (!built.bytes.empty() && rest.starts_with(built.bytes) && admitsAll(allowed, built.kinds)) {
      return &built;
    }
  }
  return nullptr;
}

void Decoder::remember(std::string_view bytes, std::uint32_t kinds, const Value& built) {
  if (sharesRepeats_ && bytes.size() >= kMinSharedSize) {
    built_[nextBuilt_] = {.bytes = bytes, .kinds = kinds, .value = built};
    nextBuilt_ = (nextBuilt_ + 1) % built_.size();
  }
}

void Decoder::Keys::grow() {
  if (slots_ == inline_.data()) {
    spilled_.assign(inline_.begin(), inline_.end());
  }
  capacity_ *= 2;
  spilled_.resize(capacity_);
  slots_ = spilled_.data();
}

Value Decoder::refuse(std::string_view what) {
  refused_ = what;
  return {};
}

}  // namespace orvane::cbor

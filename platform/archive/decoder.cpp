#include "platform/archive/decoder.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/archive/encoded.h"
#include "platform/archive/fault.h"
#include "platform/archive/numbers.h"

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

#include "platform/archive/encoder.h"

#include <endian.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "orvane/platform/object/record.h"
#include "platform/archive/cbor.h"
#include "platform/archive/fault.h"
#include "platform/archive/limits.h"

namespace orvane {
namespace cbor {
namespace {

constexpr ArchiveFault kNotARecord{ArchiveError::kUnsupported, "an object that is not a record"};

/// How far the output is lengthened beyond what is needed, so that few writes have to.
constexpr std::size_t kSpareBytes = 256;

Head shortestHead(Major major, std::uint64_t argument) {
  return {major, shortestInfo(argument), argument};
}

Head doubleHead(double real) {
  return {Major::kSimple, kEightBytes, std::bit_cast<std::uint64_t>(real)};
}

Head realHead(double real) {
  const bool isInRange = std::isinf(real) || std::abs(real) <= std::numeric_limits<float>::max();
  if (isInRange && static_cast<float>(real) == real) {
    return {Major::kSimple, kFourBytes, std::bit_cast<std::uint32_t>(static_cast<float>(real))};
  }
  return doubleHead(real);
}

Head integerHead(const Value& integer) {
  const std::uint64_t bits = integer.unsignedValue();
  const bool isNegative = static_cast<std::int64_t>(bits) < 0 && !integer.isLargeUnsigned();
  return isNegative ? shortestHead(Major::kNegative, ~bits) : shortestHead(Major::kUnsigned, bits);
}

/// Writes `word`, which is already in the order of the wire.
template <class Word>
void storeWord(std::uint8_t* target, Word word) {
  std::memcpy(target, &word, sizeof word);
}

void store(const Head& head, std::uint8_t* target) {
  *target = firstByte(head.major, head.info);
  switch (head.info) {
    case kOneByte:
      target[1] = static_cast<std::uint8_t>(head.argument);
      break;
    case kTwoBytes:
      storeWord(target + 1, htobe16(static_cast<std::uint16_t>(head.argument)));
      break;
    case kFourBytes:
      storeWord(target + 1, htobe32(static_cast<std::uint32_t>(head.argument)));
      break;
    case kEightBytes:
      storeWord(target + 1, htobe64(head.argument));
      break;
    default:
      break;  // The argument is in the first byte.
  }
}

/// Copies the word at `source` to `target`, and gives it.
template <class Word>
Word copyWord(std::uint8_t* target, const char* source) {
  Word word = 0;
  std::memcpy(&word, source, sizeof word);
  std::memcpy(target, &word, sizeof word);
  return word;
}

/// Copies `text`, shorter than kOneByte, to `target` and tells whether it is ASCII. From four
/// bytes up it goes in words, which may overlap, and makes no call.
bool copyShortText(std::uint8_t* target, std::string_view text) {
  const char* source = text.data();
  const std::size_t size = text.size();
  std::uint64_t seen = 0;
  if (size >= 8) {
    const std::size_t middle = std::min<std::size_t>(8, size - 8);
    seen = copyWord<std::uint64_t>(target, source) |
           copyWord<std::uint64_t>(target + middle, source + middle) |
           copyWord<std::uint64_t>(target + size - 8, source + size - 8);
  } else if (size >= 4) {
    seen = copyWord<std::uint32_t>(target, source) |
           copyWord<std::uint32_t>(target + size - 4, source + size - 4);
  } else {
    for (std::size_t at = 0; at < size; ++at) {
      seen |= copyWord<std::uint8_t>(target + at, source + at);
    }
  }
  return (seen & 0x8080'8080'8080'8080) == 0;
}

/// Counts levels and values just as the validator does. After a fault it descends no further.
class Encoder {
 public:
  explicit Encoder(std::vector<std::uint8_t>& out) : out_(out), start_(out.size()), end_(start_) {}

  /// Returns null, or the fault for which nothing was appended.
  template <class Root>
  const ArchiveFault* run(const Root& root) {
    item(root, 0);
    return finish();
  }

  /// A dictionary of `entries` below `levels` collections, behind `valuesBefore` values.
  const ArchiveFault* run(std::span<const EncodedEntry> entries, std::size_t levels,
                          std::size_t valuesBefore) {
    valueCount_ = valuesBefore;
    if (count() && enter(levels)) {
      const auto present = std::ranges::count_if(
          entries, [](const EncodedEntry& entry) { return entry.value->isPresent(); });
      head(Major::kMap, static_cast<std::uint64_t>(present));
      for (const auto& [key, value] : entries) {
        if (value->isPresent()) {
          if (count()) {
            text(key);
          }
          item(*value, levels + 1);
        }
      }
    }
    return finish();
  }

  /// The fields that `code` hands over, as they are written for a record at the root.
  std::optional<EncodedFields> fields(const std::function<void(Coder&)>& code) {
    RecordWriter writer(*this, 1);
    code(writer);
    if (finish() != nullptr) {
      return std::nullopt;
    }
    return EncodedFields{.bytes = {out_.begin(), out_.end()},
                         .count = writer.fieldCount(),
                         .values = valueCount_,
                         .levels = deepest_};
  }

 private:
  class RecordWriter final : public Coder {
   public:
    RecordWriter(Encoder& encoder, std::size_t depth)
        : Coder(false), encoder_(encoder), depth_(depth) {}

    std::size_t fieldCount() const { return fieldCount_; }

   private:
    bool encodeFields(const EncodedFields& fields) override {
      // As deep, as many and as long as the fields written one by one, or they would have to
      // be, to meet the same fault.
      const bool fits = encoder_.fault_ == nullptr && depth_ - 1 + fields.levels < kMaxDepth &&
                        encoder_.valueCount_ + fields.values <= kMaxValueCount &&
                        encoder_.end_ - encoder_.start_ + fields.bytes.size() <= kMaxEncodedSize;
      if (!fits) {
        return false;
      }
      fieldCount_ += fields.count;
      encoder_.valueCount_ += fields.values;
      encoder_.deepest_ = std::max(encoder_.deepest_, depth_ - 1 + fields.levels);
      std::memcpy(encoder_.claim(fields.bytes.size()), fields.bytes.data(), fields.bytes.size());
      return true;
    }

    void encode(std::string_view key, const Value& value) override {
      if (value.isPresent() && encoder_.count()) {
        ++fieldCount_;
        encoder_.text(key);
        encoder_.item(value, depth_);
      }
    }

    void encodeText(std::string_view key, const OptionalString& text) override {
      if (text && encoder_.count()) {
        ++fieldCount_;
        encoder_.text(key);
        if (encoder_.count()) {
          encoder_.text(*text);
        }
      }
    }

    void encodeNumber(std::string_view key, const Value& number) override {
      if (encoder_.count()) {
        ++fieldCount_;
        encoder_.text(key);
        if (encoder_.count()) {
          encoder_.number(number);
        }
      }
    }

    Encoder& encoder_;
    std::size_t depth_;
    std::size_t fieldCount_ = 0;
  };

  /// `depth` counts the collections and records around the value.
  void item(const Value& value, std::size_t depth) {
    if (!count()) {
      return;
    }
    switch (value.kind()) {
      case Value::Kind::kNone:
      case Value::Kind::kNull:
        return head(Major::kSimple, kNull);
      case Value::Kind::kBoolean:
      case Value::Kind::kInteger:
      case Value::Kind::kReal:
        return number(value);
      case Value::Kind::kString:
        return text(value.text());
      case Value::Kind::kData:
        return string(Major::kBytes, value.data()->bytes().data(), value.data()->size());
      case Value::Kind::kDate:
        return date(*value.date());
      case Value::Kind::kUrl:
        head(Major::kTag, kUrlTag);
        return text(value.url()->absoluteString());
      case Value::Kind::kUuid:
        head(Major::kTag, kUuidTag);
        return string(Major::kBytes, value.uuid()->bytes.data(), value.uuid()->bytes.size());
      case Value::Kind::kArray:
        return sequence(*value.array(), depth);
      case Value::Kind::kDictionary:
        return dictionary(*value.dictionary(), depth);
      case Value::Kind::kSet:
        head(Major::kTag, kSetTag);
        return sequence(*value.set(), depth);
      case Value::Kind::kObject:
        return record(value.object<Archivable>().get(), depth);
    }
  }

  /// A flag, integer or real.
  void number(const Value& value) {
    if (value.kind() == Value::Kind::kBoolean) {
      head(Major::kSimple, value.boolValue() ? kTrue : kFalse);
    } else if (value.kind() == Value::Kind::kInteger) {
      head(integerHead(value));
    } else {
      head(realHead(value.doubleValue()));
    }
  }

  void item(std::initializer_list<Value> elements, std::size_t depth) {
    if (count()) {
      sequence(elements, depth);
    }
  }

  void sequence(std::span<const Value> members, std::size_t depth) {
    if (enter(depth)) {
      head(Major::kArray, members.size());
      for (const Value& member : members) {
        item(member, depth + 1);
      }
    }
  }

  void dictionary(const Dictionary& entries, std::size_t depth) {
    if (enter(depth)) {
      head(Major::kMap, entries.size());
      for (const auto& [key, value] : entries) {
        item(key, depth + 1);
        item(value, depth + 1);
      }
    }
  }

  void date(Date date) {
    beginRecord(kDateClass);
    head(Major::kMap, 1);
    text(kDateKey);
    head(doubleHead(date.secondsSince2001()));
  }

  void record(Archivable* record, std::size_t depth) {
    const bool isRecord = record != nullptr && record->dynamicClass().name != kDateClass;
    if (!require(isRecord, kNotARecord) || !enter(depth)) {
      return;
    }
    beginRecord(record->dynamicClass().name);

    // Only afterwards is it known how many fields are present; one byte holds up to 23.
    const std::size_t mapStart = end_;
    claim(1);
    RecordWriter writer(*this, depth + 1);
    record->code(writer);
    const Head map = shortestHead(Major::kMap, writer.fieldCount());
    if (const std::size_t extra = argumentSize(map.info); extra > 0) {
      out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(mapStart), extra, 0);
      end_ += extra;
    }
    store(map, out_.data() + mapStart);
  }

  void beginRecord(std::string_view className) {
    head(Major::kTag, kRecordTag);
    head(Major::kArray, 2);
    text(className);
  }

  void text(std::string_view text) {
    // Keys and class names are short, and this is their road: one byte of head, and a copy that
    // is also the check. Where the limit on bytes is near, the longer road meets the same fault.
    if (text.size() < kOneByte && end_ - start_ + text.size() <= kMaxEncodedSize) {
      std::uint8_t* target = claim(1 + text.size());
      *target = firstByte(Major::kText, static_cast<std::uint8_t>(text.size()));
      if (!copyShortText(target + 1, text) && !require(isValidUtf8(text), kNotUtf8)) {
        end_ -= 1 + text.size();
      }
    } else if (require(isValidText(text), kNotUtf8)) {
      string(Major::kText, text.data(), text.size());
    }
  }

  void string(Major major, const void* bytes, std::size_t size) {
    const Head start = shortestHead(major, size);
    if (require(end_ - start_ + size <= kMaxEncodedSize, kTooManyBytes)) {
      const std::size_t headSize = 1 + argumentSize(start.info);
      std::uint8_t* target = claim(headSize + size);
      store(start, target);
      std::copy_n(static_cast<const std::uint8_t*>(bytes), size, target + headSize);
    }
  }

  void head(Major major, std::uint64_t argument) { head(shortestHead(major, argument)); }
  void head(const Head& head) { store(head, claim(1 + argumentSize(head.info))); }

  std::uint8_t* claim(std::size_t size) {
    end_ += size;
    if (end_ > out_.size()) {
      // What the caller has reserved is used before anything is allocated.
      const std::size_t spare = end_ + kSpareBytes;
      out_.resize(end_ <= out_.capacity() ? std::min(spare, out_.capacity()) : spare);
    }
    return out_.data() + (end_ - size);
  }

  bool enter(std::size_t depth) {
    deepest_ = std::max(deepest_, depth);
    return require(depth < kMaxDepth, kTooManyLevels);
  }
  bool count() { return require(++valueCount_ <= kMaxValueCount, kTooManyValues); }

  bool require(bool holds, const ArchiveFault& otherwise) {
    if (!holds && fault_ == nullptr) {
      fault_ = &otherwise;
    }
    return fault_ == nullptr;
  }

  const ArchiveFault* finish() {
    require(end_ - start_ <= kMaxEncodedSize, kTooManyBytes);
    out_.resize(fault_ == nullptr ? end_ : start_);
    return fault_;
  }

  std::vector<std::uint8_t>& out_;
  std::size_t start_;
  std::size_t end_;
  std::size_t valueCount_ = 0;
  std::size_t deepest_ = 0;  ///< the depth of the deepest collection or record entered
  const ArchiveFault* fault_ = nullptr;
};

}  // namespace
}  // namespace cbor

namespace {

bool succeeded(const ArchiveFault* fault, Ref<Error>* error) {
  if (fault != nullptr) {
    setOut(error, fault->error());
  }
  return fault == nullptr;
}

}  // namespace

bool appendEncoded(std::vector<std::uint8_t>& out, const Value& value, Ref<Error>* error) {
  return succeeded(value.isPresent() ? cbor::Encoder(out).run(value) : &kAbsentRoot, error);
}

bool appendEncodedArray(std::vector<std::uint8_t>& out, std::initializer_list<Value> elements,
                        Ref<Error>* error) {
  return succeeded(cbor::Encoder(out).run(elements), error);
}

bool appendEncodedEntries(std::vector<std::uint8_t>& out, std::span<const EncodedEntry> entries,
                          std::size_t levels, std::size_t valuesBefore, Ref<Error>* error) {
  return succeeded(cbor::Encoder(out).run(entries, levels, valuesBefore), error);
}

bool appendEncodedText(std::vector<std::uint8_t>& out, std::string_view text, Ref<Error>* error) {
  // The encoder's work, without its set-up: this serves small strings of messages that go often.
  const ArchiveFault* fault = text.size() > kMaxEncodedSize ? &kTooManyBytes
                              : cbor::isValidText(text)     ? nullptr
                                                            : &kNotUtf8;
  if (!succeeded(fault, error)) {
    return false;
  }
  const cbor::Head head = cbor::shortestHead(cbor::Major::kText, text.size());
  const std::size_t headSize = 1 + cbor::argumentSize(head.info);
  const std::size_t start = out.size();
  out.resize(start + headSize + text.size());
  cbor::store(head, out.data() + start);
  // As bytes, so that the copy is one call and not a loop.
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
              out.data() + start + headSize);
  return true;
}

std::optional<EncodedFields> encodeFields(const std::function<void(Coder&)>& code) {
  std::vector<std::uint8_t> bytes;
  return cbor::Encoder(bytes).fields(code);
}

void appendHead(std::vector<std::uint8_t>& out, cbor::Major major, std::uint64_t argument) {
  const std::size_t start = out.size();
  out.resize(start + kMostHeadBytes);
  const std::uint8_t* const end = storeHead(out.data() + start, major, argument);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::uint8_t* storeLongHead(std::uint8_t* target, cbor::Major major, std::uint64_t argument) {
  const cbor::Head head = cbor::shortestHead(major, argument);
  cbor::store(head, target);
  return target + 1 + cbor::argumentSize(head.info);
}

}  // namespace orvane

#include "platform/archive/validator.h"

#include <endian.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "platform/archive/cbor.h"
#include "platform/archive/fault.h"
#include "platform/archive/limits.h"

namespace orvane::cbor {
namespace {

constexpr ArchiveFault kTruncated{ArchiveError::kMalformed, "truncated"};
constexpr ArchiveFault kTrailingBytes{ArchiveError::kMalformed, "bytes after the end"};
constexpr ArchiveFault kIndefinite{ArchiveError::kMalformed, "an indefinite or reserved length"};
constexpr ArchiveFault kUnknownSimple{ArchiveError::kMalformed, "an unknown simple value"};
constexpr ArchiveFault kUnknownTag{ArchiveError::kMalformed, "an unknown tag"};
constexpr ArchiveFault kWrongContent{ArchiveError::kMalformed, "content that does not fit its tag"};
/// Where a frame's dictionary holds its entries.
constexpr std::size_t kLargestDepth = 2;

/// The fewest bytes of a collection whose repeats are passed without a second look: below that,
/// looking again costs little more.
constexpr std::size_t kMinRepeatedSize = 128;

constexpr ArchiveFault kTooNegative{ArchiveError::kUnsupported, "an integer below -2^63"};

class Validator {
 public:
  explicit Validator(std::string_view bytes)
      : bytes_(bytes), end_(bytes.data() + bytes.size()), cursor_(bytes.data()) {}

  std::string_view largest() const { return largest_; }

  Ref<Error> run() {
    if (count(1) && item(0) && require(remaining() == 0, kTrailingBytes)) {
      return nullptr;
    }
    return fault_->error("at byte " + std::to_string(bytes_.size() - remaining()));
  }

 private:
  /// `depth` counts the collections and records around the item.
  [[gnu::always_inline]] bool item(std::size_t depth) {
    return passAsciiText() || passNumberOrBoolean() || anyItem(depth);
  }

  /// @name Short cuts for most items
  /// They leave to the long way all that is unusual or wrong.
  /// @{
  [[gnu::always_inline]] bool passAsciiText() {
    const std::size_t left = remaining();
    if (left == 0) {
      return false;
    }
    const char* start = cursor_.position();
    const std::size_t size = static_cast<std::uint8_t>(*start) ^ firstByte(Major::kText, 0);
    if (size < kOneByte) {
      // A short text is read as one word, unless that would pass the end.
      const bool isAsciiText = size < sizeof(std::uint64_t) && left >= sizeof(std::uint64_t)
                                   ? isTinyAscii(start, 1 + size)
                                   : 1 + size <= left && isAscii({start + 1, size});
      if (!isAsciiText) {
        return false;
      }
      cursor_.take(1 + size);
      return true;
    }
    // Paths and addresses, whose length takes a byte of its own.
    if (size != kOneByte || left < 2) {
      return false;
    }
    const std::size_t length = static_cast<std::uint8_t>(start[1]);
    if (2 + length > left || !isAscii({start + 2, length})) {
      return false;
    }
    cursor_.take(2 + length);
    return true;
  }

  /// isAscii() for the `length` < 9 bytes at `start`, of which 8 may be read: one word, not a byte
  /// at a time. Most keys are that short.
  static bool isTinyAscii(const char* start, std::size_t length) {
    std::uint64_t word = 0;
    std::memcpy(&word, start, sizeof word);
    const std::uint64_t mask = length < sizeof word ? (std::uint64_t{1} << 8 * length) - 1 : ~0ULL;
    return (le64toh(word) & mask & 0x8080'8080'8080'8080) == 0;
  }

  [[gnu::always_inline]] bool passNumberOrBoolean() {
    const std::size_t left = remaining();
    if (left == 0) {
      return false;
    }
    const auto first = static_cast<std::uint8_t>(*cursor_.position());
    if (first > firstByte(Major::kUnsigned, kEightBytes) &&
        first != firstByte(Major::kSimple, kFalse) && first != firstByte(Major::kSimple, kTrue)) {
      return false;
    }
    const std::size_t size = 1 + argumentSize(first & 0x1f);
    if (size > left) {
      return false;
    }
    cursor_.take(size);
    return true;
  }
  /// @}

  bool anyItem(std::size_t depth) {
    const char* start = cursor_.position();
    Head head{};
    if (!read(head)) {
      return false;
    }
    switch (head.major) {
      case Major::kUnsigned:
        return true;
      case Major::kNegative:
        return require(head.argument <= std::numeric_limits<std::int64_t>::max(), kTooNegative);
      case Major::kBytes:
      case Major::kText:
        return content(head);
      case Major::kArray:
      case Major::kMap:
        return members(head, depth) && note(start, depth);
      case Major::kTag:
        return tagged(head.argument, depth) && note(start, depth);
      case Major::kSimple:
        break;
    }
    return require(head.isReal() || (head.info >= kFalse && head.info <= kNull), kUnknownSimple);
  }

  /// Keeps the item that has just passed from `start` if it is the largest so far two levels down.
  bool note(const char* start, std::size_t depth) {
    const auto size = static_cast<std::size_t>(cursor_.position() - start);
    if (depth == kLargestDepth && size > largest_.size()) {
      largest_ = {start, size};
    }
    return true;
  }

  bool members(const Head& head, std::size_t depth) {
    const std::size_t headSize = 1 + argumentSize(head.info);
    const char* start = cursor_.position() - headSize;
    if (const Checked* checked = repeated(start)) {
      cursor_.take(checked->bytes.size() - headSize);
      deepest_ = std::max(deepest_, depth + checked->levels);
      return require(depth + checked->levels < kMaxDepth, kTooManyLevels) && count(checked->values);
    }
    const std::size_t valuesBefore = valueCount_;
    const std::size_t deepestAround = std::exchange(deepest_, depth);
    if (!enter(head, depth)) {
      return false;
    }
    for (auto left = memberCount(head); left > 0; --left) {
      if (!item(depth + 1)) {
        return false;
      }
    }
    remember({start, static_cast<std::size_t>(cursor_.position() - start)}, deepest_ - depth,
             valueCount_ - valuesBefore);
    deepest_ = std::max(deepest_, deepestAround);
    return true;
  }

  /// A collection whose bytes come again, as the attributes in the reply to a lock do, is checked
  /// once: the same bytes pass again wherever they keep within the limits.
  struct Checked {
    std::string_view bytes;
    /// How many levels it holds beneath its own.
    std::size_t levels;
    /// How many values it counted.
    std::size_t values;
  };

  const Checked* repeated(const char* start) const {
    const std::string_view rest(start, static_cast<std::size_t>(end_ - start));
    for (const Checked& checked : checked_) {
      if (!checked.bytes.empty() && rest.starts_with(checked.bytes)) {
        return &checked;
      }
    }
    return nullptr;
  }

  void remember(std::string_view bytes, std::size_t levels, std::size_t values) {
    if (bytes.size() >= kMinRepeatedSize) {
      checked_[nextChecked_] = {bytes, levels, values};
      nextChecked_ = (nextChecked_ + 1) % checked_.size();
    }
  }

  bool tagged(std::uint64_t tag, std::size_t depth) {
    Head head{};
    switch (tag) {
      case kUrlTag:
        return expect(Major::kText, head) && content(head);
      case kUuidTag:
        return expect(Major::kBytes, head) &&
               require(head.argument == sizeof(Uuid::bytes), kWrongContent) && content(head);
      case kSetTag:
        return expect(Major::kArray, head) && members(head, depth);
      case kRecordTag:
        return expect(Major::kArray, head) && require(head.argument == 2, kWrongContent) &&
               record(depth);
      default:
        return require(false, kUnknownTag);
    }
  }

  bool record(std::size_t depth) {
    std::string_view className;
    Head fields{};
    if (!name(className) || !expect(Major::kMap, fields)) {
      return false;
    }
    if (className == kDateClass) {
      return date(fields);
    }
    if (!enter(fields, depth)) {
      return false;
    }
    for (auto left = fields.argument; left > 0; --left) {
      std::string_view key;
      if (!(passAsciiText() || name(key)) || !item(depth + 1)) {
        return false;
      }
    }
    return true;
  }

  bool date(const Head& fields) {
    std::string_view key;
    Head seconds{};
    return require(fields.argument == 1, kWrongContent) && name(key) && read(seconds) &&
           require(key == kDateKey && seconds.isReal(), kWrongContent);
  }

  bool name(std::string_view& text) {
    Head head{};
    if (!expect(Major::kText, head) || !content(head)) {
      return false;
    }
    text = {cursor_.position() - head.argument, static_cast<std::size_t>(head.argument)};
    return true;
  }

  [[gnu::always_inline]] bool content(const Head& head) {
    if (!require(head.argument <= remaining(), kTruncated)) {
      return false;
    }
    const std::string_view bytes = cursor_.take(head.argument);
    return require(head.major == Major::kBytes || isValidText(bytes), kNotUtf8);
  }

  bool expect(Major major, Head& head) {
    return read(head) && require(head.major == major, kWrongContent);
  }

  [[gnu::always_inline]] bool read(Head& head) {
    if (!require(remaining() > 0, kTruncated)) {
      return false;
    }
    const std::uint8_t info = *cursor_.position() & 0x1f;
    if (!require(info <= kEightBytes, kIndefinite) ||
        !require(argumentSize(info) < remaining(), kTruncated)) {
      return false;
    }
    head = cursor_.head();
    return true;
  }

  bool enter(const Head& head, std::size_t depth) {
    deepest_ = std::max(deepest_, depth);
    return require(depth < kMaxDepth, kTooManyLevels) &&
           require(head.argument <= remaining(), kTruncated) && count(memberCount(head));
  }

  static std::size_t memberCount(const Head& head) {
    return head.argument * (head.major == Major::kMap ? 2 : 1);
  }

  bool count(std::size_t values) {
    valueCount_ += values;
    return require(valueCount_ <= kMaxValueCount, kTooManyValues);
  }

  bool require(bool holds, const ArchiveFault& otherwise) {
    if (!holds) {
      fault_ = &otherwise;
    }
    return holds;
  }

  std::size_t remaining() const { return static_cast<std::size_t>(end_ - cursor_.position()); }

  std::string_view bytes_;
  const char* end_;
  Cursor cursor_;
  std::size_t valueCount_ = 0;
  const ArchiveFault* fault_ = nullptr;
  std::string_view largest_;
  /// The most levels around a collection or record that has been entered.
  std::size_t deepest_ = 0;
  std::array<Checked, 2> checked_{};
  std::size_t nextChecked_ = 0;
};

}  // namespace

Ref<Error> validate(std::string_view bytes, std::string_view* largest) {
  if (bytes.size() > kMaxEncodedSize) {
    return kTooManyBytes.error();
  }
  Validator validator(bytes);
  Ref<Error> error = validator.run();
  if (largest != nullptr) {
    *largest = validator.largest();
  }
  return error;
}

}  // namespace orvane::cbor

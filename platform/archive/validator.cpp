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
      : bytes_(bytes),
        end_(bytes.data() + bytes.size()),
        plainEnd_(bytes.size() < kPlainReach ? bytes.data() : end_ - kPlainReach + 1),
        cursor_(bytes.data()) {}

  std::string_view largest() const { return largest_; }

  Ref<Error> run() {
    if (count(1) && walk() && require(remaining() == 0, kTrailingBytes)) {
      return nullptr;
    }
    return fault_->error("at byte " + std::to_string(bytes_.size() - remaining()));
  }

 private:
  /// A collection or record that has been entered and is not yet through.
  struct Level {
    /// Where its item starts: at its tag, if it has one.
    const char* start;
    /// Where a collection starts, for remember(); null for a record.
    const char* collection;
    /// How many of its members, keys included, have still to come.
    std::size_t left;
    /// For a collection, what valueCount_ and deepest_ were before it.
    std::size_t valuesBefore;
    std::size_t deepestAround;
  };

  /// The whole item, in order, one member at a time: the levels open are kept in levels_, not on
  /// the stack of calls.
  bool walk() {
    std::size_t depth = 0;
    if (!(passAsciiText() || passNumberOrBoolean() || anyItem(depth))) {
      return false;
    }
    while (depth > 0) {
      Level& level = levels_[depth - 1];
      const bool isRecord = level.collection == nullptr;
      level.left = passPlainMembers(level.left, isRecord);
      if (level.left == 0) {
        --depth;
        close(level, depth);
        continue;
      }
      --level.left;
      // Short of the end, passPlainMembers() has tried the short cuts already.
      const bool isNearEnd = remaining() < kPlainReach;
      if (isRecord && level.left % 2 == 1) {
        // The key of a record's field.
        std::string_view key;
        if (!((isNearEnd && passAsciiText()) || name(key))) {
          return false;
        }
      } else if (!((isNearEnd && (passAsciiText() || passNumberOrBoolean())) || anyItem(depth))) {
        return false;
      }
    }
    return true;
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
      if (!isShortAsciiText(start, 1 + size, left)) {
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

  /// The most bytes that passPlainMembers() reads ahead: a head and its eight bytes of argument.
  static constexpr std::size_t kPlainReach = 9;

  /// Passes members of a level while they are ASCII texts of one byte's length, or items that are
  /// sound whatever their bytes: integers that need no check of their range, reals, booleans, null
  /// and byte strings of up to eight bytes. It does so on a cursor kept in a register and without
  /// checking the end for each; a record's keys pass only if they are texts. Stops short of the
  /// last kPlainReach bytes. Returns how many members are left.
  std::size_t passPlainMembers(std::size_t left, bool isRecord) {
    // In a record, a member is a key when this many are left, modulo 2.
    const std::size_t keyParity = isRecord ? 0 : 2;
    const char* position = cursor_.position();
    for (; left > 0 && position < plainEnd_; --left) {
      const auto first = static_cast<std::uint8_t>(*position);
      const auto rest = static_cast<std::size_t>(end_ - position);
      // Wraps around below the first head of a text.
      const std::size_t length = first - std::size_t{firstByte(Major::kText, 0)};
      if (length < kOneByte) {
        // At least kPlainReach bytes are left, so a text of up to 8 bytes is read as one word.
        const std::size_t size = 1 + length;
        if (!(size < kPlainReach ? isTinyAscii(position, size)
                                 : size <= rest && isShortAscii(position, size))) {
          break;
        }
        position += size;
      } else if (length == kOneByte) {
        // Paths and addresses, whose length takes a byte of its own.
        const std::size_t longLength = static_cast<std::uint8_t>(position[1]);
        if (2 + longLength > rest || !isAscii({position + 2, longLength})) {
          break;
        }
        position += 2 + longLength;
      } else {
        const std::size_t size = kPlainSizes[first];
        if (size == 0 || left % 2 == keyParity) {
          break;
        }
        position += size;
      }
    }
    cursor_ = Cursor(position);
    return left;
  }

  static std::uint64_t load(const char* position) {
    std::uint64_t word = 0;
    std::memcpy(&word, position, sizeof word);
    return word;
  }

  /// The size of each item other than a text that passPlainMembers() passes, by its first byte;
  /// else 0.
  static constexpr std::array<std::uint8_t, 256> kPlainSizes = [] {
    std::array<std::uint8_t, 256> sizes{};
    for (std::uint8_t info = 0; info <= kEightBytes; ++info) {
      sizes[firstByte(Major::kUnsigned, info)] = static_cast<std::uint8_t>(1 + argumentSize(info));
    }
    // Below -2^63 only with eight bytes of argument.
    for (std::uint8_t info = 0; info < kEightBytes; ++info) {
      sizes[firstByte(Major::kNegative, info)] = static_cast<std::uint8_t>(1 + argumentSize(info));
    }
    // Those that keep within kPlainReach.
    for (std::uint8_t size = 0; size < kPlainReach; ++size) {
      sizes[firstByte(Major::kBytes, size)] = static_cast<std::uint8_t>(1 + size);
    }
    for (const std::uint8_t info : {kFalse, kTrue, kNull}) {
      sizes[firstByte(Major::kSimple, info)] = 1;
    }
    for (std::uint8_t info = kTwoBytes; info <= kEightBytes; ++info) {
      sizes[firstByte(Major::kSimple, info)] = static_cast<std::uint8_t>(1 + argumentSize(info));
    }
    return sizes;
  }();

  /// The high bit of each of the first `n` bytes of a word read in order, for each `n` up to 8.
  static constexpr std::array<std::uint64_t, 9> kAsciiMasks = [] {
    std::array<std::uint64_t, 9> masks{};
    for (std::size_t n = 1; n < masks.size(); ++n) {
      masks[n] = masks[n - 1] | std::uint64_t{0x80} << 8 * (n - 1);
    }
    return masks;
  }();

  /// Whether the text of `size` bytes at `start`, its one-byte head included, is within `left`
  /// bytes and ASCII. A short text is read as one word, unless that would pass the end, and a
  /// longer one as two or three.
  [[gnu::always_inline]] static bool isShortAsciiText(const char* start, std::size_t size,
                                                      std::size_t left) {
    if (size <= sizeof(std::uint64_t) && left >= sizeof(std::uint64_t)) {
      return isTinyAscii(start, size);
    }
    return size <= left && (size > sizeof(std::uint64_t) ? isShortAscii(start, size)
                                                         : isAscii({start + 1, size - 1}));
  }

  /// isAscii() for the 8 < `length` <= 24 bytes at `start`, as two or three words that may overlap.
  static bool isShortAscii(const char* start, std::size_t length) {
    std::uint64_t seen = load(start) | load(start + length - sizeof seen);
    if (length > 2 * sizeof seen) {
      seen |= load(start + sizeof seen);
    }
    return (seen & kAsciiMasks.back()) == 0;
  }

  /// isAscii() for the `length` < 9 bytes at `start`, of which 8 may be read: one word, not a byte
  /// at a time. Most keys are that short.
  static bool isTinyAscii(const char* start, std::size_t length) {
    return (le64toh(load(start)) & kAsciiMasks[length]) == 0;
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

  /// Past the item at the cursor, `depth` levels down, or into it: a collection or record with
  /// members opens a level, and `depth` counts it.
  [[gnu::always_inline]] bool anyItem(std::size_t& depth) {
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
        return open(head, start, depth);
      case Major::kTag:
        return tagged(head.argument, start, depth);
      case Major::kSimple:
        break;
    }
    return require(head.isReal() || (head.info >= kFalse && head.info <= kNull), kUnknownSimple);
  }

  /// Keeps the item that has just passed from `start` if it is the largest so far two levels down.
  [[gnu::always_inline]] bool note(const char* start, std::size_t depth) {
    const auto size = static_cast<std::size_t>(cursor_.position() - start);
    if (depth == kLargestDepth && size > largest_.size()) {
      largest_ = {start, size};
    }
    return true;
  }

  /// Enters the collection whose `head` has just been read, whose item starts at `start`.
  [[gnu::always_inline]] bool open(const Head& head, const char* start, std::size_t& depth) {
    const std::size_t headSize = 1 + argumentSize(head.info);
    const char* collection = cursor_.position() - headSize;
    if (const Checked* checked = repeated(collection)) {
      cursor_.take(checked->bytes.size() - headSize);
      deepest_ = std::max(deepest_, depth + checked->levels);
      return require(depth + checked->levels < kMaxDepth, kTooManyLevels) &&
             count(checked->values) && note(start, depth);
    }
    const std::size_t valuesBefore = valueCount_;
    const std::size_t deepestAround = std::exchange(deepest_, depth);
    return enter(head, depth) &&
           push({start, collection, memberCount(head), valuesBefore, deepestAround}, depth);
  }

  /// Opens `level` at `depth`, or closes it at once when it has no members.
  [[gnu::always_inline]] bool push(const Level& level, std::size_t& depth) {
    if (level.left == 0) {
      close(level, depth);
    } else {
      levels_[depth++] = level;
    }
    return true;
  }

  /// Ends `level`, `depth` levels down, once its last member has passed.
  [[gnu::always_inline]] void close(const Level& level, std::size_t depth) {
    if (level.collection != nullptr) {
      remember({level.collection, static_cast<std::size_t>(cursor_.position() - level.collection)},
               deepest_ - depth, valueCount_ - level.valuesBefore);
      deepest_ = std::max(deepest_, level.deepestAround);
    }
    note(level.start, depth);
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

  [[gnu::always_inline]] const Checked* repeated(const char* start) const {
    const std::string_view rest(start, static_cast<std::size_t>(end_ - start));
    if (rest.size() < kMinRepeatedSize) {
      return nullptr;
    }
    for (const Checked& checked : checked_) {
      // The first byte after the head is checked inline, as most that differ do so there.
      if (!checked.bytes.empty() && rest.size() >= checked.bytes.size() &&
          rest[1] == checked.bytes[1] && rest.starts_with(checked.bytes)) {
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

  [[gnu::always_inline]] bool tagged(std::uint64_t tag, const char* start, std::size_t& depth) {
    Head head{};
    switch (tag) {
      case kUrlTag:
        return expect(Major::kText, head) && content(head) && note(start, depth);
      case kUuidTag:
        return expect(Major::kBytes, head) &&
               require(head.argument == sizeof(Uuid::bytes), kWrongContent) && content(head) &&
               note(start, depth);
      case kSetTag:
        return expect(Major::kArray, head) && open(head, start, depth);
      case kRecordTag:
        return record(start, depth);
      default:
        return require(false, kUnknownTag);
    }
  }

  /// The record whose tag starts at `start`.
  [[gnu::always_inline]] bool record(const char* start, std::size_t& depth) {
    std::string_view className;
    Head fields{};
    if (!passPlainRecordHead(className, fields)) {
      Head pair{};
      if (!expect(Major::kArray, pair) || !require(pair.argument == 2, kWrongContent) ||
          !name(className) || !expect(Major::kMap, fields)) {
        return false;
      }
    }
    if (className == kDateClass) {
      return date(fields) && note(start, depth);
    }
    return enter(fields, depth) && push({start, nullptr, memberCount(fields), 0, 0}, depth);
  }

  /// Passes the heads of a record and its class name in the shape nearly every record has: an
  /// ASCII name and fewer than 24 fields. Moves nothing otherwise.
  bool passPlainRecordHead(std::string_view& className, Head& fields) {
    const char* start = cursor_.position();
    if (remaining() < 2 || static_cast<std::uint8_t>(*start) != firstByte(Major::kArray, 2)) {
      return false;
    }
    cursor_.take(1);
    if (!passAsciiText() || remaining() == 0) {
      cursor_ = Cursor(start);
      return false;
    }
    const auto first = static_cast<std::uint8_t>(*cursor_.position());
    if (first >> 5 != static_cast<unsigned>(Major::kMap) || (first & 0x1f) >= kOneByte) {
      cursor_ = Cursor(start);
      return false;
    }
    const std::size_t nameHeadSize = start[1] == firstByte(Major::kText, kOneByte) ? 2 : 1;
    className = {start + 1 + nameHeadSize,
                 static_cast<std::size_t>(cursor_.position() - start) - 1 - nameHeadSize};
    fields = cursor_.head();
    return true;
  }

  bool date(const Head& fields) {
    // Nearly always the key as it should be, then a real.
    const char* position = cursor_.position();
    const std::size_t left = remaining();
    if (fields.argument == 1 && left > 1 + kDateKey.size() &&
        static_cast<std::uint8_t>(position[0]) == firstByte(Major::kText, kDateKey.size()) &&
        std::string_view(position + 1, kDateKey.size()) == kDateKey) {
      const auto first = static_cast<std::uint8_t>(position[1 + kDateKey.size()]);
      const std::size_t size = 2 + kDateKey.size() + argumentSize(first & 0x1f);
      if (first >= firstByte(Major::kSimple, kTwoBytes) &&
          first <= firstByte(Major::kSimple, kEightBytes) && size <= left) {
        cursor_.take(size);
        return true;
      }
    }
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

  [[gnu::always_inline]] bool expect(Major major, Head& head) {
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

  [[gnu::always_inline]] bool enter(const Head& head, std::size_t depth) {
    deepest_ = std::max(deepest_, depth);
    return require(depth < kMaxDepth, kTooManyLevels) &&
           require(head.argument <= remaining(), kTruncated) && count(memberCount(head));
  }

  static std::size_t memberCount(const Head& head) {
    return head.argument * (head.major == Major::kMap ? 2 : 1);
  }

  [[gnu::always_inline]] bool count(std::size_t values) {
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
  /// Where fewer than kPlainReach bytes are left.
  const char* plainEnd_;
  Cursor cursor_;
  std::size_t valueCount_ = 0;
  const ArchiveFault* fault_ = nullptr;
  std::string_view largest_;
  /// The most levels around a collection or record that has been entered.
  std::size_t deepest_ = 0;
  std::array<Checked, 2> checked_{};
  std::array<Level, kMaxDepth> levels_;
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

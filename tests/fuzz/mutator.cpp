/*
 * Mutates CBOR archives item by item, so that most results get past the well-formedness check and
 * reach the decoders behind it. mutateArchive() lists the items, picks one, and splices in what
 * replacementFor() returns: a copy of another item, a fresh sample, or a changed form of the item
 * itself. Byte strings lead back into mutateArchive(), which is how nested archives are reached.
 * The item views point into the caller's bytes, so these must outlive the whole step. Raw changes
 * are left to libFuzzer through mutateBytes().
 */
#include "tests/fuzz/mutator.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "orvane/platform/archive/archive.h"
#include "platform/archive/cbor.h"
#include "platform/archive/validator.h"
#include "tests/fuzz/samples.h"

extern "C" std::size_t LLVMFuzzerMutate(char* bytes, std::size_t size, std::size_t capacity);

namespace orvane::fuzz {
namespace {

using cbor::Cursor;
using cbor::Head;
using cbor::Major;

constexpr std::size_t kMaxGrowth = 128;

// The major type fills the top three bits and `info` the low five. The argument follows in as many
// bytes as `info` calls for, highest first, and its bits above that width are dropped.
std::string headBytes(Major major, std::uint64_t argument, std::uint8_t info) {
  std::string bytes(1, static_cast<char>(static_cast<unsigned>(major) << 5 | info));
  for (std::size_t left = cbor::argumentSize(info); left > 0; --left) {
    bytes += static_cast<char>(argument >> (8 * (left - 1)));
  }
  return bytes;
}

// Short lengths sit in the head itself and others take four bytes, even where fewer would do: 300
// is written as 00 00 01 2C after the head.
std::string lengthBytes(Major major, std::size_t length) {
  return headBytes(major, length, length < cbor::kOneByte ? length : cbor::kFourBytes);
}

// Moves the caller's cursor past `count` whole items, with all that they contain, and returns the
// bytes it crossed.
std::string_view takeItems(Cursor& cursor, std::size_t count) {
  const char* start = cursor.position();
  for (; count > 0; --count) {
    cursor.skip();
  }
  return {start, cursor.position()};
}

/// Every item of a well-formed archive, at any depth. An archive held as data is listed once for
/// each of its own items, so that it gets its share of the mutations.
std::vector<std::string_view> itemsOf(std::string_view bytes) {
  std::vector<std::string_view> items;
  for (Cursor cursor(bytes.data()); cursor.position() != bytes.data() + bytes.size();) {
    // The copy measures the whole item while `cursor` itself passes only the head, so the loop
    // meets an array's or map's members next. Text and data are taken whole below, or their
    // content would be read as items.
    Cursor ahead = cursor;
    const std::string_view item = takeItems(ahead, 1);
    items.push_back(item);
    if (const Head head = cursor.head();
        head.major == Major::kText || head.major == Major::kBytes) {
      const std::string_view content = cursor.take(head.argument);
      if (head.major == Major::kBytes && !cbor::validate(content)) {
        // validate() returns an error, so a false result means well-formed. Data that holds an
        // archive of five items is listed six times in all.
        items.insert(items.end(), itemsOf(content).size(), item);
      }
    }
  }
  return items;
}

/// Removes or repeats one member of the array or map whose head has just been read.
std::string mutateMembers(const Head& head, Cursor cursor, Random& random) {
  // A map's head counts pairs, so one member is two items. The caller rules out an empty
  // container, for which the modulo below would divide by zero. With members a, b, c and b chosen,
  // the result is a, c under a length of 2, or a, b, b, c under a length of 4.
  const std::size_t width = head.major == Major::kMap ? 2 : 1;
  const std::size_t chosen = random() % head.argument;
  const std::size_t copies = random() % 2 == 0 ? 0 : 2;

  std::string bytes = lengthBytes(head.major, head.argument - 1 + copies);
  bytes += takeItems(cursor, width * chosen);
  const std::string_view member = takeItems(cursor, width);
  for (std::size_t copy = 0; copy < copies; ++copy) {
    bytes += member;
  }
  return bytes.append(takeItems(cursor, width * (head.argument - chosen - 1)));
}

std::string mutateNumber(const Head& head, Random& random) {
  auto bytes = std::bit_cast<std::array<char, sizeof head.argument>>(head.argument);
  LLVMFuzzerMutate(bytes.data(), bytes.size(), bytes.size());
  // Picks two, four or eight bytes, which for a real means half, single or double precision. A
  // narrower width keeps only the low bytes of the changed bits.
  const std::uint8_t width = cbor::kTwoBytes + random() % 3;
  return headBytes(head.major, std::bit_cast<std::uint64_t>(bytes), width);
}

std::string encoded(const Value& value) { return std::string(archive(value).value().text()); }

/// Another item of the same kind, as far as it has a kind to keep.
std::string mutateItem(std::string_view item, Random& random) {
  Cursor cursor(item.data());
  const Head head = cursor.head();
  switch (head.major) {
    case Major::kText:
    case Major::kBytes: {
      const std::string_view content = cursor.take(head.argument);
      const std::string changed =
          head.major == Major::kText ? mutateBytes(content) : mutateArchive(content, random);
      return lengthBytes(head.major, changed.size()) + changed;
    }
    case Major::kArray:
    case Major::kMap:
      if (head.argument > 0) {
        return mutateMembers(head, cursor, random);
      }
      break;
    case Major::kUnsigned:
    case Major::kNegative:
      return mutateNumber(head, random);
    case Major::kSimple:
      // True becomes false, and any other simple value that is not a real becomes true.
      return head.isReal() ? mutateNumber(head, random) : encoded(head.info != cbor::kTrue);
    case Major::kTag:
      break;
  }
  // Empty containers and tags end up here and are replaced by a sample of any class.
  return encoded(sampleValue(everyClass(), random));
}

std::string replacementFor(std::string_view item, std::string_view another, Random& random) {
  switch (random() % 8) {
    case 0:
      return std::string(another);
    case 1:
      return encoded(sampleValue(everyClass(), random));
    case 2:
    case 3: {
      ClassList sameKind;
      sameKind.add(Cursor(item.data()).kind());
      const Value sample = sampleValue(sameKind, random);
      // A kind for which no sample is present is replaced by null, since there must be an item to
      // put in place.
      return encoded(sample.isPresent() ? sample : Null());
    }
    default:
      return mutateItem(item, random);
  }
}

}  // namespace

std::string mutateBytes(std::string_view bytes) {
  std::string changed(bytes);
  // libFuzzer works in place and may use the extra room. The second resize() cuts the string to
  // the size it reports.
  changed.resize(bytes.size() + kMaxGrowth);
  changed.resize(LLVMFuzzerMutate(changed.data(), bytes.size(), changed.size()));
  return changed;
}

std::string mutateArchive(std::string_view bytes, Random& random) {
  if (random() % 10 == 0 || cbor::validate(bytes)) {
    return mutateBytes(bytes);
  }
  const std::vector<std::string_view> items = itemsOf(bytes);
  const std::string_view item = items[random() % items.size()];
  const std::string_view another = items[random() % items.size()];
  // One item takes the place of one item, so the counts in the enclosing arrays and maps still
  // hold. Byte lengths matter only for data and text, and mutateItem() writes those anew.
  return std::string(bytes).replace(item.data() - bytes.data(), item.size(),
                                    replacementFor(item, another, random));
}

}  // namespace orvane::fuzz

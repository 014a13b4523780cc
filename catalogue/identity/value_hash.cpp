#include "catalogue/identity/value_hash.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory_resource>
#include <vector>

#include "catalogue/support/log.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

/// Peers count the bytes that they hash in a signed 32-bit integer.
constexpr std::size_t kMaxHashedSize = 0x7fff'ffff;

std::nullopt_t refuseAsTooLarge(std::string_view kind, std::size_t size) {
  ORVANE_LOG_INFO(catalogueLog(), "Failing to hash: %{public}@ of length %lu is too large", kind,
                  size);
  return std::nullopt;
}

Digest hashLittleEndian(std::uint64_t bits, std::size_t size, DigestAlgorithm algorithm) {
  std::array<std::uint8_t, sizeof bits> bytes;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  return digestOf(algorithm, {bytes.data(), size});
}

Digest hashPair(const Digest& first, const Digest& second, DigestAlgorithm algorithm) {
  Digester digester(algorithm);
  digester.update(first.bytes());
  digester.update(second.bytes());
  return digester.finish();
}

Digest _hashPVNumber(std::int64_t number, DigestAlgorithm algorithm) {
  const bool isShort = number >= -1 && number <= 12;
  return hashLittleEndian(static_cast<std::uint64_t>(number), isShort ? 4 : 8, algorithm);
}

/// As many whole characters as fit in `size` bytes.
std::string_view truncatedUtf8(std::string_view text, std::size_t size) {
  while (size > 0 && size < text.size() && (static_cast<std::uint8_t>(text[size]) & 0xc0) == 0x80) {
    --size;
  }
  return text.substr(0, size);
}

/// Logs each element that occurs more than once.
bool reportDuplicates(const Array& array) {
  const auto isLess = [](const Value* left, const Value* right) { return *left < *right; };

  // Arrays of attributes are short, and sort without the heap.
  std::array<const Value*, 64> storage;
  std::pmr::monotonic_buffer_resource memory(storage.data(), sizeof storage);
  std::pmr::vector<const Value*> sorted(&memory);
  sorted.reserve(array.size());
  for (const Value& element : array) {
    sorted.push_back(&element);
  }
  std::sort(sorted.begin(), sorted.end(), isLess);
  if (std::adjacent_find(sorted.begin(), sorted.end(), std::not_fn(isLess)) == sorted.end()) {
    return false;
  }

  for (std::size_t i = 0; i < array.size(); ++i) {
    const auto [first, last] = std::equal_range(sorted.begin(), sorted.end(), &array[i], isLess);
    if (last - first > 1) {
      ORVANE_LOG_INFO(catalogueLog(),
                      "Hash duplicate found at index %i (%li duplicates found) with entry %@", i,
                      last - first, array[i]);
    }
  }
  ORVANE_LOG_INFO(catalogueLog(), "Failing to hash due to duplicate array entries");
  return true;
}

std::optional<Digest> hashUnordered(const Array& array, HashMode mode) {
  // Two equal elements would cancel each other out.
  if (array.empty() || reportDuplicates(array)) {
    return std::nullopt;
  }
  Digest sum = *_hashPVString("array", mode);
  for (const Value& element : array) {
    const auto digest = _hashPVType(element, mode);
    if (!digest) {
      return std::nullopt;
    }
    sum ^= *digest;
  }
  return sum;
}

std::optional<Digest> hashOrdered(const Array& array, HashMode mode) {
  Digester digester(mode.algorithm);
  digester.update(_hashPVString("array", mode)->bytes());
  digester.update(_hashPVNumber(std::ssize(array), mode.algorithm).bytes());
  std::int64_t index = 0;
  for (const Value& element : array) {
    const auto digest = _hashPVType(element, mode);
    if (!digest) {
      return std::nullopt;
    }
    digester.update(_hashPVNumber(index++, mode.algorithm).bytes());
    digester.update(digest->bytes());
  }
  return digester.finish();
}

std::optional<Digest> _hashPVArray(const Array& array, HashMode mode) {
  return mode.isLegacy ? hashUnordered(array, mode) : hashOrdered(array, mode);
}

}  // namespace

Digest& operator^=(Digest& digest, const Digest& other) {
  for (std::size_t i = 0; i < digest.storage.size(); ++i) {
    digest.storage[i] ^= other.storage[i];
  }
  return digest;
}

// What is hashed is a zero-filled buffer into which the text has been written.
std::optional<Digest> _hashPVString(std::string_view text, HashMode mode) {
  const std::size_t length = utf16Length(text);
  const std::size_t capacity = mode.isLegacy ? length : 3 * length;
  if (capacity >= kMaxHashedSize) {
    return refuseAsTooLarge("string", length);
  }
  if (!mode.isLegacy && !isValidUtf8(text)) {
    ORVANE_LOG_INFO(catalogueLog(), "Failing to hash: string is not valid UTF-8");
    return std::nullopt;
  }

  const std::string_view written = truncatedUtf8(text, capacity);
  Digester digester(mode.algorithm);
  digester.update({reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
  static constexpr std::array<std::uint8_t, 256> kZeros{};
  for (std::size_t rest = capacity + 1 - written.size(); rest > 0;) {
    const std::size_t size = std::min(rest, kZeros.size());
    digester.update({kZeros.data(), size});
    rest -= size;
  }
  return digester.finish();
}

std::optional<Digest> _hashPVDictionary(const Dictionary& dictionary, HashMode mode,
                                        const KeyFilter& filter) {
  Digest sum = *_hashPVString("dictionary", mode);
  std::int64_t count = 0;
  for (const auto& [key, value] : dictionary) {
    if (filter && !filter(key.text())) {
      continue;
    }
    const auto keyDigest = _hashPVType(key, mode);
    const auto valueDigest = _hashPVType(value, mode);
    if (!keyDigest || !valueDigest) {
      return std::nullopt;
    }
    sum ^= hashPair(*keyDigest, *valueDigest, mode.algorithm);
    ++count;
  }
  if (mode.isLegacy) {
    return count > 0 ? std::optional(sum) : std::nullopt;
  }
  return hashPair(sum, _hashPVNumber(count, mode.algorithm), mode.algorithm);
}

std::optional<Digest> _hashPVType(const Value& value, HashMode mode) {
  switch (value.kind()) {
    case Value::Kind::kNone:
      return mode.isLegacy ? std::nullopt : _hashPVString("NULL", mode);
    case Value::Kind::kBoolean:
      return hashLittleEndian(value.boolValue() ? 1 : 0, 1, mode.algorithm);
    case Value::Kind::kInteger:
    case Value::Kind::kReal:
      return _hashPVNumber(value.integerValue(), mode.algorithm);
    case Value::Kind::kString:
      return _hashPVString(value.text(), mode);
    case Value::Kind::kDate:
      return hashLittleEndian(std::bit_cast<std::uint64_t>(value.date()->secondsSince2001()), 8,
                              mode.algorithm);
    case Value::Kind::kData:
      if (value.data()->size() > kMaxHashedSize) {
        return refuseAsTooLarge("data", value.data()->size());
      }
      return digestOf(mode.algorithm, value.data()->bytes());
    case Value::Kind::kArray:
      return _hashPVArray(*value.array(), mode);
    case Value::Kind::kDictionary:
      return _hashPVDictionary(*value.dictionary(), mode);
    default:
      return std::nullopt;
  }
}

}  // namespace orvane

// The rows that exchange no message.

#include <fcntl.h>
#include <nettle/sha1.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "bench/rows.h"
#include "orvane/orvane.h"

namespace orvane::bench {
namespace {

// A sample is the mean over this many runs, which spreads the cost of reading the clock.
constexpr std::size_t kRunsPerSample = 1'000;

using Sha1 = std::array<std::uint8_t, SHA1_DIGEST_SIZE>;

Sha1 sha1(std::string_view bytes) {
  sha1_ctx context;
  sha1_init(&context);
  sha1_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  Sha1 digest;
  sha1_digest(&context, digest.size(), digest.data());
  return digest;
}

/// Works out the workload's identifier apart from the library, and keeps the input of every digest
/// that this takes. The digests of the words "array" and "dictionary" never change, and are not
/// counted as needed.
class NeededDigests {
 public:
  // The identifier is the XOR of the asset type's digest, the digest of the word "dictionary" and
  // one digest for each attribute kept. XOR makes the order of the attributes irrelevant.
  NeededDigests(const char* assetType, const Dictionary& attributes) {
    Sha1 sum = mixed(digest(assetType), sha1(terminated("dictionary")));
    for (const auto& [key, value] : attributes) {
      // Drops a key with a leading underscore unless it ends in "Version": "_DownloadSize" is left
      // out, while "_ContentVersion" and "Name" count.
      if (!key.text().starts_with('_') || key.text().ends_with("Version")) {
        // Hashing the two digests together, 40 bytes in all, ties a value to its key. Without
        // this, swapping the values of two keys would leave the XOR unchanged.
        sum = mixed(sum, record(bytesOf(digest(key)) + bytesOf(digest(value))));
      }
    }
    for (const std::uint8_t byte : sum) {
      identifier_ += formatText("%02x", byte);
    }
  }

  const std::vector<std::string>& inputs() const { return inputs_; }
  const std::string& identifier() const { return identifier_; }

 private:
  // The closing zero byte is part of what is hashed, so "array" goes in as six bytes.
  static std::string terminated(std::string_view text) { return std::string(text) + '\0'; }
  static std::string bytesOf(const Sha1& digest) { return {digest.begin(), digest.end()}; }

  // Low byte first: 258 in four bytes becomes 02 01 00 00.
  static std::string littleEndian(std::uint64_t bits, std::size_t size) {
    std::string bytes;
    for (; bytes.size() < size; bits >>= 8) {
      bytes += static_cast<char>(bits);
    }
    return bytes;
  }

  static Sha1 mixed(Sha1 sum, const Sha1& other) {
    for (std::size_t i = 0; i < sum.size(); ++i) {
      sum[i] ^= other[i];
    }
    return sum;
  }

  Sha1 digest(const Value& value) {
    if (const Array* array = value.array()) {
      Sha1 sum = sha1(terminated("array"));
      for (const Value& element : *array) {
        // Equal elements cancel in pairs, so an array of "a" twice has the same digest as an empty
        // one.
        sum = mixed(sum, digest(element));
      }
      return sum;
    }
    if (value.isString()) {
      return record(terminated(value.text()));
    }
    if (const Date* date = value.date()) {
      return record(littleEndian(std::bit_cast<std::uint64_t>(date->secondsSince2001()), 8));
    }
    const std::uint64_t number = value.unsignedValue();
    const bool isBoolean = value.kind() == Value::Kind::kBoolean;
    // The width is part of the input: a boolean takes one byte, 12 takes four and 13 takes eight.
    return record(littleEndian(number, isBoolean ? 1 : number <= 12 ? 4 : 8));
  }

  // The digest reads the stored string only during this call, so later growth of the vector does
  // no harm.
  Sha1 record(std::string input) { return sha1(inputs_.emplace_back(std::move(input))); }

  std::vector<std::string> inputs_;
  std::string identifier_;
};

template <class Measured, class Reference>
Figures compareRuns(const Setting& setting, const Measured& measured, const Reference& reference) {
  return compare(
      setting.rounds, [&] { return nanosecondsPerRun(kRunsPerSample, measured); },
      [&] { return nanosecondsPerRun(kRunsPerSample, reference); });
}

}  // namespace

Figures assetId(const Setting& setting) {
  const OptionalString assetType = kAssetType;
  const Dictionary attributes = attributesOf(0);
  // Worked out before any timing starts, so both sides use the finished identifier and inputs.
  const NeededDigests needed(kAssetType, attributes);
  const auto identify = [&] {
    check(ZVGetAssetIdFromDict(assetType, attributes) == needed.identifier(), "wrong identifier");
  };
  const auto digestOnly = [&] {
    for (const std::string& input : needed.inputs()) {
      sha1(input);
    }
  };
  return compareRuns(setting, identify, digestOnly);
}

Figures rapidLock(const Setting& setting) {
  const auto lock = ZVAutoAssetSetRapidLock::init(kClientDomain, kSetIdentifier, kAtomicInstance);
  const std::string path = lock->shortTermLockFileName.value();
  const auto acquireAndEnd = [&] {
    // Both calls return something that is empty on success, and the lock is ended only if it was
    // acquired.
    check(!lock->acquireShortTermLockSync() && !lock->endShortTermLockSync(), "no rapid lock");
  };
  const auto bare = [&] {
    // Opens without O_CREAT, so the file must exist already. A failed open gives -1, which makes
    // flock fail and the check throw.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Closing the only descriptor of this open file also releases the lock, so no explicit unlock
    // is needed.
    check(flock(file, LOCK_SH | LOCK_NB) == 0 && close(file) == 0, "no bare lock");
  };
  return compareRuns(setting, acquireAndEnd, bare);
}

}  // namespace orvane::bench

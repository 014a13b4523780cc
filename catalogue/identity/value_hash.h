#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "orvane/platform/object/value.h"
#include "platform/system/digest.h"

namespace orvane {

/// How values are hashed. The daemon and the catalogue servers compute the same digests, so every
/// byte of either mode is fixed.
struct HashMode {
  DigestAlgorithm algorithm;
  /// The mode of asset identifiers. It ignores the order of an array, refuses duplicates, empty
  /// collections and absent values, and cuts short a string that is not ASCII.
  bool isLegacy;
};

/// Chooses entries of a dictionary. A key that is not a string is given as the empty text.
using KeyFilter = std::function<bool(std::string_view key)>;

/// The digest of a property-list value. None for any other kind and for what the mode refuses.
std::optional<Digest> _hashPVType(const Value& value, HashMode mode);

std::optional<Digest> _hashPVString(std::string_view text, HashMode mode);

/// With a filter, the digest of a dictionary that holds only the chosen entries.
std::optional<Digest> _hashPVDictionary(const Dictionary& dictionary, HashMode mode,
                                        const KeyFilter& filter = nullptr);

/// The byte-wise exclusive or of two digests of one algorithm.
Digest& operator^=(Digest& digest, const Digest& other);

}  // namespace orvane

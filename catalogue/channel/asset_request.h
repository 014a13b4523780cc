#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/channel/command.h"
#include "orvane/platform/object/error.h"
#include "orvane/platform/object/value.h"

namespace orvane {

/// Entries that the manager adds to every request, encoded once for each connection. They are
/// given in the order of their keys, and an absent value is left out, as a Dictionary would.
class Stamps {
 public:
  Stamps(std::initializer_list<DictionaryEntry> entries);

  std::size_t count() const { return count_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::size_t count_ = 0;
  std::vector<std::uint8_t> bytes_;
};

/// A request that names one asset, the most frequent kind, encoded when it is made: "AssetId",
/// "AssetType", "Purpose" and "messageAction", whose keys are encoded as the library is built. On
/// the wire it is the very dictionary that makeAssetRequest() would give. One with the usual sizes
/// of names holds its bytes in itself, so that making it takes no memory.
class AssetRequest {
 public:
  /// Text that may be absent, which the request copies.
  using Text = std::optional<std::string_view>;

  AssetRequest(ZVVyxCommand command, Text assetType, Text assetId, Text purpose = std::nullopt);

  /// Appends the request with `stamps` among its entries, as appendEncoded() would. Fails with the
  /// error of a string that cannot be encoded.
  bool appendTo(std::vector<std::uint8_t>& out, const Stamps& stamps, Ref<Error>* error) const;

  /// The request without stamps, for the log.
  Dictionary dictionary() const;

 private:
  /// Room for a type and an identifier of a hundred bytes together, and a short purpose.
  static constexpr std::size_t kHeldBytes = 176;

  std::span<const std::uint8_t> bytes() const {
    return {spilled_ ? spilled_.get() : held_.data(), size_};
  }

  /// Its own entries, encoded one after another; the stamps go in before the byte at `stampsAt_`.
  std::array<std::uint8_t, kHeldBytes> held_;
  /// For a request whose entries are too long for `held_`.
  std::unique_ptr<std::uint8_t[]> spilled_;
  std::size_t size_ = 0;
  std::size_t stampsAt_ = 0;
  std::size_t count_ = 0;
  Ref<Error> fault_;
};

}  // namespace orvane

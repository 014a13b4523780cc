#include "catalogue/channel/asset_request.h"

#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/archive/encoded.h"
#include "platform/archive/encoder.h"

namespace orvane {
namespace {

/// The keys of an asset's request, in the order of a Dictionary's keys, which puts the stamps
/// between the first three and the last.
enum Key : std::size_t { kAssetId, kAssetType, kPurpose, kMessageAction, kKeyCount };

/// Room for the four keys and the heads of the values.
constexpr std::size_t kMostFixedBytes = 96;

const std::array<std::vector<std::uint8_t>, kKeyCount>& encodedKeys() {
  static const auto& keys = *new auto([] {
    std::array<std::vector<std::uint8_t>, kKeyCount> encoded;
    constexpr std::string_view kNames[] = {"AssetId", "AssetType", "Purpose", "messageAction"};
    for (std::size_t key = 0; key < kKeyCount; ++key) {
      appendEncodedText(encoded[key], kNames[key]);
    }
    return encoded;
  }());
  return keys;
}

void append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

Stamps::Stamps(std::initializer_list<DictionaryEntry> entries) {
  for (const auto& [key, value] : entries) {
    if (key.isPresent() && value.isPresent()) {
      appendEncoded(bytes_, key);
      appendEncoded(bytes_, value);
      ++count_;
    }
  }
}

AssetRequest::AssetRequest(ZVVyxCommand command, const OptionalString& assetType,
                           const OptionalString& assetId, const OptionalString& purpose) {
  const auto& keys = encodedKeys();
  const auto add = [&](Key key, const OptionalString& text) {
    if (text && !fault_) {
      append(bytes_, keys[key]);
      appendEncodedText(bytes_, *text, &fault_);
      ++count_;
    }
  };
  bytes_.reserve(kMostFixedBytes + (assetId ? assetId->size() : 0) +
                 (assetType ? assetType->size() : 0) + (purpose ? purpose->size() : 0));
  add(kAssetId, assetId);
  add(kAssetType, assetType);
  add(kPurpose, purpose);
  stampsAt_ = bytes_.size();
  append(bytes_, keys[kMessageAction]);
  appendHead(bytes_, cbor::Major::kUnsigned, command);
  ++count_;
}

bool AssetRequest::appendTo(std::vector<std::uint8_t>& out, const Stamps& stamps,
                            Ref<Error>* error) const {
  if (fault_) {
    setOut(error, fault_);
    return false;
  }
  appendHead(out, cbor::Major::kMap, count_ + stamps.count());
  // One step for the room, then plain copies.
  const std::vector<std::uint8_t>& stamped = stamps.bytes();
  const std::size_t start = out.size();
  out.resize(start + bytes_.size() + stamped.size());
  std::uint8_t* at = out.data() + start;
  std::memcpy(at, bytes_.data(), stampsAt_);
  std::memcpy(at + stampsAt_, stamped.data(), stamped.size());
  std::memcpy(at + stampsAt_ + stamped.size(), bytes_.data() + stampsAt_,
              bytes_.size() - stampsAt_);
  return true;
}

Dictionary AssetRequest::dictionary() const {
  std::vector<std::uint8_t> bytes;
  appendHead(bytes, cbor::Major::kMap, count_);
  append(bytes, bytes_);
  const std::optional<Encoded> item = Encoded::open(Data(std::move(bytes)));
  return item ? item->decodeEntries(propertyListClasses()) : Dictionary();
}

}  // namespace orvane

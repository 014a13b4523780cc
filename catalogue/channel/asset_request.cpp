#include "catalogue/channel/asset_request.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/archive/encoded.h"
#include "platform/archive/encoder.h"
#include "platform/archive/fault.h"
#include "platform/archive/limits.h"

namespace orvane {
namespace {

/// The keys of an asset's request, in the order of a Dictionary's keys, which puts the stamps
/// between the first three and the last.
enum Key : std::size_t { kAssetId, kAssetType, kPurpose, kMessageAction, kKeyCount };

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

std::uint8_t* put(std::uint8_t* at, std::span<const std::uint8_t> bytes) {
  std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

/// What keeps `text` from being encoded, if anything.
const ArchiveFault* faultOf(std::string_view text) {
  return text.size() > kMaxEncodedSize ? &kTooManyBytes
         : cbor::isValidText(text)     ? nullptr
                                       : &kNotUtf8;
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
  const OptionalString* const texts[] = {&assetId, &assetType, &purpose};
  std::size_t most = keys[kMessageAction].size() + kMostHeadBytes;
  for (std::size_t key = kAssetId; key < kMessageAction; ++key) {
    if (const OptionalString& text = *texts[key]) {
      if (const ArchiveFault* fault = faultOf(*text)) {
        fault_ = fault->error();
        return;
      }
      most += keys[key].size() + kMostHeadBytes + text->size();
    }
  }
  if (most > held_.size()) {
    spilled_ = std::make_unique_for_overwrite<std::uint8_t[]>(most);
  }
  std::uint8_t* const start = spilled_ ? spilled_.get() : held_.data();
  std::uint8_t* at = start;
  for (std::size_t key = kAssetId; key < kMessageAction; ++key) {
    if (const OptionalString& text = *texts[key]) {
      at = put(at, keys[key]);
      at = storeHead(at, cbor::Major::kText, text->size());
      at = put(at, {reinterpret_cast<const std::uint8_t*>(text->data()), text->size()});
      ++count_;
    }
  }
  stampsAt_ = static_cast<std::size_t>(at - start);
  at = put(at, keys[kMessageAction]);
  at = storeHead(at, cbor::Major::kUnsigned, command);
  ++count_;
  size_ = static_cast<std::size_t>(at - start);
}

bool AssetRequest::appendTo(std::vector<std::uint8_t>& out, const Stamps& stamps,
                            Ref<Error>* error) const {
  if (fault_) {
    setOut(error, fault_);
    return false;
  }
  appendHead(out, cbor::Major::kMap, count_ + stamps.count());
  // One step for the room, then plain copies.
  const std::span<const std::uint8_t> own = bytes();
  const std::size_t start = out.size();
  out.resize(start + own.size() + stamps.bytes().size());
  std::uint8_t* at = put(out.data() + start, own.first(stampsAt_));
  at = put(at, stamps.bytes());
  put(at, own.subspan(stampsAt_));
  return true;
}

Dictionary AssetRequest::dictionary() const {
  std::vector<std::uint8_t> encoded;
  appendHead(encoded, cbor::Major::kMap, count_);
  const std::span<const std::uint8_t> own = bytes();
  encoded.insert(encoded.end(), own.begin(), own.end());
  const std::optional<Encoded> item = Encoded::open(Data(std::move(encoded)));
  return item ? item->decodeEntries(propertyListClasses()) : Dictionary();
}

}  // namespace orvane

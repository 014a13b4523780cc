/*
 * Encodes a request for an asset straight into CBOR map entries, so that sending it is little more
 * than copying bytes. The constructor checks the texts, writes the entries in key order and notes
 * the offset where a connection's stamps belong; appendTo() then writes the map's head, the
 * entries before that offset, the stamps and the rest. A text that cannot be encoded is kept as a
 * fault, which appendTo() reports. The order on the wire rests on the Key enum, kKeys and the
 * constructor's sequence of writes agreeing.
 */
#include "catalogue/channel/asset_request.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/archive/cbor.h"
#include "platform/archive/encoded.h"
#include "platform/archive/encoder.h"
#include "platform/archive/fault.h"
#include "platform/archive/limits.h"

namespace orvane {
namespace {

/// The keys of an asset's request, in the order of a Dictionary's keys, which puts the stamps
/// between the first three and the last.
enum Key : std::size_t { kAssetId, kAssetType, kPurpose, kMessageAction, kKeyCount };

/// A key as it is encoded. Its text is short enough for a head of one byte; a longer one does not
/// compile.
class EncodedKey {
 public:
  // A name of n bytes takes n + 1: "AssetId" has size 8, its head and then seven letters. A name
  // of sixteen letters would index past `bytes_`, which a constant expression may not do, and that
  // stops the build.
  consteval explicit EncodedKey(std::string_view name) : size_(1 + name.size()) {
    bytes_[0] = cbor::firstByte(cbor::Major::kText, static_cast<std::uint8_t>(name.size()));
    for (std::size_t i = 0; i < name.size(); ++i) {
      bytes_[1 + i] = static_cast<std::uint8_t>(name[i]);
    }
  }

  std::span<const std::uint8_t> bytes() const { return {bytes_.data(), size_}; }
  constexpr std::size_t size() const { return size_; }

 private:
  static constexpr std::size_t kRoom = 16;
  static_assert(kRoom <= cbor::kOneByte);

  std::array<std::uint8_t, kRoom> bytes_{};
  std::size_t size_;
};

constexpr std::array<EncodedKey, kKeyCount> kKeys{EncodedKey("AssetId"), EncodedKey("AssetType"),
                                                  EncodedKey("Purpose"),
                                                  EncodedKey("messageAction")};

std::uint8_t* put(std::uint8_t* at, std::span<const std::uint8_t> bytes) {
  std::memcpy(at, bytes.data(), bytes.size());
  return at + bytes.size();
}

/// Writes the key, whose size is known as the library is built.
template <Key key>
std::uint8_t* putKey(std::uint8_t* at) {
  static constexpr EncodedKey kKey = kKeys[key];
  std::memcpy(at, kKey.bytes().data(), kKey.size());
  return at + kKey.size();
}

/// Writes the entry for `key`, or nothing when `text` is absent.
template <Key key>
std::uint8_t* putEntry(std::uint8_t* at, const AssetRequest::Text& text) {
  if (!text) {
    return at;
  }
  at = storeHead(putKey<key>(at), cbor::Major::kText, text->size());
  std::memcpy(at, text->data(), text->size());
  return at + text->size();
}

/// What keeps `text` from being encoded, if anything.
const ArchiveFault* faultOf(std::string_view text) {
  // The size is tested first, so an oversized text is refused without being scanned.
  return text.size() > kMaxEncodedSize ? &kTooManyBytes
         : cbor::isValidText(text)     ? nullptr
                                       : &kNotUtf8;
}

}  // namespace

Stamps::Stamps(std::initializer_list<DictionaryEntry> entries) {
  for (const auto& [key, value] : entries) {
    // The count rises only together with the bytes, because appendTo() adds it to the number in
    // the map's head.
    if (key.isPresent() && value.isPresent()) {
      appendEncoded(bytes_, key);
      appendEncoded(bytes_, value);
      ++count_;
    }
  }
}

AssetRequest::AssetRequest(ZVVyxCommand command, Text assetType, Text assetId, Text purpose) {
  const Text texts[] = {assetId, assetType, purpose};
  // An upper bound, with every head charged at its largest, so a request may spill although its
  // real bytes would have fitted.
  std::size_t most = kKeys[kMessageAction].size() + kMostHeadBytes;
  for (std::size_t key = kAssetId; key < kMessageAction; ++key) {
    if (const Text& text = texts[key]) {
      if (const ArchiveFault* fault = faultOf(*text)) {
        // Returning here leaves `count_` and `size_` at zero, so dictionary() sees a request
        // without entries.
        fault_ = fault->error();
        return;
      }
      most += kKeys[key].size() + kMostHeadBytes + text->size();
    }
  }
  if (most > held_.size()) {
    spilled_ = std::make_unique_for_overwrite<std::uint8_t[]>(most);
  }
  std::uint8_t* const start = spilled_ ? spilled_.get() : held_.data();
  std::uint8_t* at = start;
  at = putEntry<kAssetId>(at, texts[kAssetId]);
  at = putEntry<kAssetType>(at, texts[kAssetType]);
  at = putEntry<kPurpose>(at, texts[kPurpose]);
  // An offset, unlike a pointer into `held_`, stays true when the request is moved. With just an
  // asset type of five bytes it is 16: ten for the key, one for the head, five for the text.
  stampsAt_ = static_cast<std::size_t>(at - start);
  at = putKey<kMessageAction>(at);
  at = storeHead(at, cbor::Major::kUnsigned, command);
  // Counts by presence, the same test as in putEntry(), so an empty text that is present counts as
  // an entry. The 1 is "messageAction".
  count_ = 1 + static_cast<std::size_t>(assetId.has_value()) + assetType.has_value() +
           purpose.has_value();
  size_ = static_cast<std::size_t>(at - start);
}

bool AssetRequest::appendTo(std::vector<std::uint8_t>& out, const Stamps& stamps,
                            Ref<Error>* error) const {
  if (fault_) {
    setOut(error, fault_);
    return false;
  }
  // One step for the room, then plain copies.
  const std::span<const std::uint8_t> own = bytes();
  const std::size_t start = out.size();
  const std::size_t count = count_ + stamps.count();
  out.resize(start + headSize(count) + own.size() + stamps.bytes().size());
  // The head must count the stamps too: an asset type alone gives a `count_` of 2, and two stamps
  // make it 4.
  std::uint8_t* at = storeHead(out.data() + start, cbor::Major::kMap, count);
  at = put(at, own.first(stampsAt_));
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

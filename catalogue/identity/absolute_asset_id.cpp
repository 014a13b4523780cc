#include "orvane/catalogue/identity/absolute_asset_id.h"

#include <algorithm>

#include "catalogue/identity/attribute_hash.h"
#include "orvane/platform/object/format.h"
#include "platform/object/text.h"

namespace orvane {

struct ZVAbsoluteAssetId::Component {
  std::string_view key;
  OptionalString ZVAbsoluteAssetId::*member;
  ZVDiffCategory category;
};

// In the order of the description: identifier, type, and then the hashes.
std::span<const ZVAbsoluteAssetId::Component> ZVAbsoluteAssetId::components() {
  using Id = ZVAbsoluteAssetId;
  static constexpr Component kComponents[] = {
      {"assetId", &Id::assetId, kZVDiffCategory_AssetId},
      {"assetType", &Id::assetType, kZVDiffCategory_AssetType},
      {"attributesHash", &Id::allAttributesHash_, kZVDiffCategory_AnyAttribute},
      {"assetIdHash", &Id::assetIdHash_, kZVDiffCategory_AssetIdAttributes},
      {"nonIdHash", &Id::nonIdHash_, kZVDiffCategory_NonAssetIdAttributes},
      {"vendrelDynamicAssetIdHash", &Id::vendrelDynamicAssetIdHash_,
       kZVDiffCategory_VendrelDynamicAssetId},
      {"contentHash", &Id::contentHash_, kZVDiffCategory_DownloadContent},
      {"urlHash", &Id::urlHash_, kZVDiffCategory_DownloadUrl},
      {"policyHash", &Id::policyHash_, kZVDiffCategory_DownloadPolicy},
  };
  return kComponents;
}

Ref<ZVAbsoluteAssetId> ZVAbsoluteAssetId::initWithAssetId(
    OptionalString assetId, OptionalString assetType, const std::optional<Dictionary>& attributes) {
  const auto hashOf = [&](std::optional<AttributeKeys> keys) {
    return getHashFromAttributesInSet(assetType, attributes, keys);
  };
  auto id = std::make_shared<ZVAbsoluteAssetId>();
  id->allAttributesHash_ = hashOf(std::nullopt);
  id->assetIdHash_ = getHashFromAssetIdAttributes(assetType, attributes);
  id->nonIdHash_ = getHashFromNonAssetIdAttributes(assetType, attributes);
  id->contentHash_ = hashOf(attributesInDownloadContent());
  id->urlHash_ = hashOf(attributesInDownloadUrl());
  id->policyHash_ = hashOf(attributesInDownloadPolicy());
  id->vendrelDynamicAssetIdHash_ = hashOf(attributesInVendrelDynamicAssetId());
  id->assetId = std::move(assetId);
  id->assetType = std::move(assetType);
  return id;
}

Ref<ZVAbsoluteAssetId> ZVAbsoluteAssetId::initWithPlist(const Dictionary& plist) {
  auto id = std::make_shared<ZVAbsoluteAssetId>();
  for (const Component& component : components()) {
    (*id).*component.member = plist[component.key].string();
  }
  return id;
}

bool ZVAbsoluteAssetId::hasOnlyAssetTypeAndId() const {
  const auto hashes = components().subspan(2);
  return std::ranges::none_of(
      hashes, [this](const Component& hash) { return (this->*hash.member).has_value(); });
}

Ref<ZVAssetDiff> ZVAbsoluteAssetId::diffFrom(const Ref<ZVAbsoluteAssetId>& other) const {
  if (!other) {
    return ZVAssetDiff::allowEverythingDifferent();
  }
  std::uint64_t bits = 0;
  for (const Component& component : components()) {
    const OptionalString& own = this->*component.member;
    if (!own || own != (*other).*component.member) {
      bits |= component.category;
    }
  }
  return ZVAssetDiff::initFromDiff(bits);
}

Ref<ZVAssetDiff> ZVAbsoluteAssetId::diffFromAssetId(
    const OptionalString& otherId, const OptionalString& otherType,
    const std::optional<Dictionary>& attributes) const {
  return diffFrom(initWithAssetId(otherId, otherType, attributes));
}

bool ZVAbsoluteAssetId::isEqual(const Ref<ZVAbsoluteAssetId>& other) const {
  if (other.get() == this) {
    return true;
  }
  return other && assetId && assetType && assetId == other->assetId &&
         assetType == other->assetType;
}

Dictionary ZVAbsoluteAssetId::encodeAsPlist() const {
  Dictionary plist;
  for (const Component& component : components()) {
    plist.set(component.key, this->*component.member);
  }
  return plist;
}

std::string ZVAbsoluteAssetId::summary() const {
  return hasOnlyAssetTypeAndId() ? formatText("%@:%@", assetType, assetId)
                                 : formatText("%@:%@(+)", assetType, assetId);
}

std::string ZVAbsoluteAssetId::description() const {
  const auto pairText = [this](const Component& component) {
    return formatText("%@=%@", component.key, this->*component.member);
  };
  return formatText("(%@)", joinedText(components(), " ", pairText));
}

void ZVAbsoluteAssetId::code(Coder& coder) {
  for (const Component& component : components()) {
    coder.field(component.key, this->*component.member);
  }
}

}  // namespace orvane

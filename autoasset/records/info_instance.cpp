/*
 * Identifies a client: its name, process, selector and framework instance. As the same identity
 * may be encoded repeatedly, keepEncodedFields() stores the encoded fields beside a copy of the
 * selector's contents, and code() reuses them while that copy still matches.
 */
#include "orvane/autoasset/records/info_instance.h"

#include <tuple>
#include <utility>

#include "autoasset/records/record_text.h"
#include "orvane/platform/object/format.h"
#include "platform/archive/encoder.h"

namespace orvane {
namespace {

/// All that a selector holds. Its owner may change some of it after an instance is made.
auto contentsOf(const ZVAutoAssetSelector& selector) {
  // The tuple refers into the selector and must not outlive it; SelectorContents lists the same
  // five values as copies. A value left out of either could change without the kept encoding being
  // dropped.
  return std::tie(selector.setAtomicInstanceUUID, selector.assetType(), selector.assetSpecifier(),
                  selector.assetVersion, selector.downloadDecryptionKey());
}

using SelectorContents =
    std::tuple<OptionalString, OptionalString, OptionalString, OptionalString, std::optional<Data>>;

}  // namespace

struct ZVAutoAssetInfoInstance::Kept {
  EncodedFields fields;
  /// What the selector held when they were encoded; none for no selector.
  std::optional<SelectorContents> selector;

  // Compares contents, not pointers, so an equal selector in another object still matches. Two
  // absent selectors match; one absent and one present do not. The other four fields are not
  // compared.
  bool holdsFor(const Ref<ZVAutoAssetSelector>& current) const {
    return current ? selector && *selector == contentsOf(*current) : !selector;
  }
};

Ref<ZVAutoAssetInfoInstance> ZVAutoAssetInfoInstance::initForClientName(Fields fields) {
  auto instance = std::make_shared<ZVAutoAssetInfoInstance>();
  instance->fields_ = std::move(fields);
  return instance;
}

std::string ZVAutoAssetInfoInstance::summary() const {
  return formatText("%@(%@)%@:%ld", autoAssetClientName(), summaryOf(clientAssetSelector()),
                    clientProcessName(), clientProcessID());
}

std::string ZVAutoAssetInfoInstance::description() const {
  return formatText("%@|%@", summary(), frameworkInstanceUUID());
}

void ZVAutoAssetInfoInstance::keepEncodedFields() {
  // Calls codeFields() directly, since code() might answer from the encoding that is about to be
  // replaced.
  std::optional<EncodedFields> fields = encodeFields([this](Coder& coder) { codeFields(coder); });
  if (!fields) {
    return;
  }
  const Ref<ZVAutoAssetSelector>& selector = fields_.clientAssetSelector;
  kept_ = std::make_shared<const Kept>(Kept{
      .fields = std::move(*fields),
      .selector = selector ? std::optional<SelectorContents>(contentsOf(*selector)) : std::nullopt,
  });
}

void ZVAutoAssetInfoInstance::code(Coder& coder) {
  if (coder.isDecoding()) {
    // Decoding replaces the fields, so an encoding of the former ones must go first.
    kept_.reset();
  } else if (kept_ && kept_->holdsFor(fields_.clientAssetSelector) &&
             coder.encodeFields(kept_->fields)) {
    return;
  }
  // Reached when decoding, when nothing usable is kept, or when the coder does not take the kept
  // fields.
  codeFields(coder);
}

void ZVAutoAssetInfoInstance::codeFields(Coder& coder) {
  coder.field("autoAssetClientName", fields_.autoAssetClientName);
  coder.field("clientProcessName", fields_.clientProcessName);
  coder.field("clientProcessID", fields_.clientProcessID);
  coder.field("clientAssetSelector", fields_.clientAssetSelector);
  coder.field("frameworkInstanceUUID", fields_.frameworkInstanceUUID);
}

}  // namespace orvane

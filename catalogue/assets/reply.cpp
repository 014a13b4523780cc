#include "catalogue/assets/reply.h"

#include "catalogue/support/log.h"
#include "platform/archive/encoded.h"

namespace orvane {

std::optional<Dictionary> ArchivedDictionary::readFrom(const Value& reply,
                                                       const ElementSink* sink) const {
  const Data* data = reply[key].data();
  if (data == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), missingRecord);
    return std::nullopt;
  }
  Ref<Error> error;
  const auto encoded = Encoded::open(*data, &error);
  if (!encoded && damagedRecord) {
    ORVANE_LOG_ERROR(catalogueLog(), *damagedRecord, error);
    return std::nullopt;
  }
  const Encoded item = encoded.value_or(Encoded());
  const Value root = sink != nullptr ? item.decode(allowed(), *sink) : item.decode(allowed());
  if (root.dictionary() == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), root.isPresent() ? notADictionaryRecord : noRootRecord);
  }
  return copyOf(root.dictionary());
}

const Array* assetsIn(const Dictionary& catalog) {
  const Array* assets = catalog[kAssetsKey].array();
  if (assets == nullptr) {
    ORVANE_LOG_INFO(catalogueLog(), "attributes is nil");
  }
  return assets;
}

}  // namespace orvane

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "catalogue/channel/send.h"
#include "catalogue/support/log.h"
#include "orvane/platform/object/class_list.h"
#include "orvane/platform/object/format.h"
#include "orvane/platform/object/value.h"
#include "platform/archive/element_sink.h"

namespace orvane {

/// How the answer to an asynchronous operation becomes a result and a log record.
template <class Result>
struct ReplyReading {
  Result codeForVyxError;
  std::string (*nameOf)(Result);
  /// Both take the asset type, the result and its name.
  Format<3> replyRecord;
  Format<3> errorRecord;

  Result readFrom(const Value& reply, const OptionalString& assetType) const {
    return logged(isVyxError(reply), resultOf(reply, codeForVyxError), assetType);
  }

  /// The same for the answer as it came, of which only "Result" is decoded.
  Result readFrom(const Incoming& answer, const OptionalString& assetType) const {
    if (answer.error) {
      return logged(true, codeForVyxError, assetType);
    }
    const Value result = answer.message.decodeEntry("Result", propertyListClasses());
    return logged(false, static_cast<Result>(result.integerValue()), assetType);
  }

 private:
  Result logged(bool isVyxError, Result result, const OptionalString& assetType) const {
    ORVANE_LOG_INFO(catalogueLog(), isVyxError ? errorRecord : replyRecord, assetType, result,
                    nameOf(result));
    return result;
  }
};

/// Where a reply keeps an archived dictionary, and the log record for each way of not finding it.
struct ArchivedDictionary {
  std::string_view key;
  const ClassList& (*allowed)();
  Format<0> missingRecord;
  /// An error record, with the reason. Without it a damaged archive counts as one without a root.
  std::optional<Format<1>> damagedRecord;
  Format<0> noRootRecord;
  Format<0> notADictionaryRecord;

  /// Takes a reply of any shape. What `sink` has taken counts only when there is a dictionary.
  std::optional<Dictionary> readFrom(const Value& reply, const ElementSink* sink = nullptr) const;
};

/// The key under which the reply to a query or a load keeps its part of the catalogue.
inline constexpr std::string_view kCatalogKey = "xmlData";
/// The key under which a part of the catalogue lists its assets.
inline constexpr std::string_view kAssetsKey = "assetsToFrameWork";

/// The asset dictionaries in a part of the catalogue; null, with a log record, when it lists none.
const Array* assetsIn(const Dictionary& catalog);

}  // namespace orvane

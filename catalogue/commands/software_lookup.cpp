#include "orvane/catalogue/commands/software_lookup.h"

#include <algorithm>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "catalogue/channel/envelope.h"
#include "catalogue/channel/queues.h"
#include "catalogue/channel/send.h"
#include "catalogue/commands/download_options.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/plist.h"
#include "catalogue/support/results.h"
#include "orvane/platform/archive/archive.h"
#include "platform/object/text.h"

namespace orvane {
namespace {

constexpr std::string_view kQueryName = "_ZVsendLrqQuerySync";

void completeDownload(ZVDownloadResult result, const Value& reply,
                      const ZVSoftwareLookupDownloadCompletion& completion) {
  if (isDownloadResultFailure(result)) {
    completion(result, std::nullopt,
               ZVErrorForDownloadResultWithUnderlying(
                   result, getLoadErrorFromMessage(reply, "PVNetworkError"),
                   formatText("Failed downloading SoftwareLookup: %@",
                              errorStringForZVDownloadResult(result))));
  } else {
    completion(
        result,
        getLoadDictionaryFromMessage(reply, "productMarketingVersions").value_or(Dictionary()),
        nullptr);
  }
}

/// The resend repeats the request, since the options are the caller's again by then.
void sendDownloadRequest(ZVDownloadResult code, const Dictionary& request, bool mayResend,
                         const ZVSoftwareLookupDownloadCompletion& completion) {
  sendIfNecessary(code, request, [=](const Value& reply) {
    if (isVyxError(reply)) {
      ORVANE_LOG_INFO(catalogueLog(), "Lrq download failed due to VYX");
    }
    const ZVDownloadResult result = resultOf(reply, ZVDownloadVyxError);
    if (result == ZVDownloadDaemonNotReady && mayResend) {
      ORVANE_LOG_INFO(catalogueLog(), "Will retry download Lrq, after %ld seconds",
                      kCatalogResendDelay.count());
      getRetryVyxDelayQueue()->after(kCatalogResendDelay, [=] {
        sendDownloadRequest(code, request, /*mayResend=*/false, completion);
      });
    } else if (completion) {
      completeDownload(result, reply, completion);
    }
  });
}

void _ZVsendLrqDownload(const Ref<ZVDownloadOptions>& options, bool mayResend,
                        ZVSoftwareLookupDownloadCompletion completion) {
  Dictionary request = makeRequest(ZV_DOWNLOAD_LRQ);
  ZVDownloadResult code = kReadyToSend;
  if (!addDownloadOptions(options ? options : ZVDownloadOptions::init(), request)) {
    ORVANE_LOG_INFO(catalogueLog(), "Bad options for Lrq download: not sending message");
    code = ZVDownloadBadOptions;
  }
  sendDownloadRequest(code, request, mayResend, completion);
}

void _ZVsendLrqCancelDownload(ZVSoftwareLookupCancelCompletion completion) {
  auto handleReply = [completion = std::move(completion)](const Value& reply) {
    const ZVCancelDownloadResult result = resultOf(reply, MSCancelVyxError);
    if (isVyxError(reply)) {
      ORVANE_LOG_INFO(catalogueLog(), "Error on the cancel Lrq download reply");
    } else {
      ORVANE_LOG_INFO(catalogueLog(), "Got the cancel Lrq reply, response: %ld (%{public}@)",
                      result, stringForZVCancelDownloadResult(result));
    }
    if (!completion) {
      return;
    }
    Ref<Error> error;
    if (isCancelDownloadResultFailure(result)) {
      error = ZVErrorForCancelDownloadResultWithUnderlying(
          result, nullptr,
          formatText("During software lookup: %@", errorStringForZVCancelDownloadResult(result)));
    }
    _getClientCallbackQueue()->async([=] { completion(result, error); });
  };
  sendAsync(makeRequest(ZV_CANCEL_LRQ_DOWNLOAD), std::move(handleReply));
}

struct Filter {
  const Value& value;
  Value::Kind kind;  ///< a string or a date

  std::string_view key;
  /// How log records and errors call it.
  std::string_view logName;
  std::string_view errorName;
};

/// Adds a filter that is present to `filters`. Returns the error for one that is unfit.
Ref<Error> addFilter(const Filter& filter, Dictionary& filters) {
  if (!filter.value.isPresent()) {
    return nullptr;
  }
  const auto refuse = [&filter](std::string_view reason) {
    return ZVError(kQueryErrorDomain, ZVQueryParamsEncodeFailure,
                   "Query for software lookup failed as the filter for %@ %@.", filter.errorName,
                   reason);
  };
  const bool isDate = filter.kind == Value::Kind::kDate;
  const Date* date = filter.value.date();
  if (isDate && date == nullptr) {
    return refuse("was not a date");
  }
  const OptionalString text = isDate ? date->formatted("yyyy-MM-dd") : filter.value.string();
  if (!text) {
    return refuse(isDate ? "could not be formatted as yyyy-MM-dd" : "was not a string");
  }
  ORVANE_LOG_INFO(catalogueLog(), "[%{public}s] Setting %{public}@: %{public}@", kQueryName,
                  filter.logName, text);
  filters.set(filter.key, text);
  return nullptr;
}

Ref<Error> queryEntries(bool includeSupervised, std::span<const Filter> given,
                        std::vector<Dictionary>& entries) {
  ORVANE_LOG_INFO(catalogueLog(), "[%{public}s] Setting include includeSupervised: %{public}@",
                  kQueryName, yesOrNo(includeSupervised));
  Dictionary filters{{"includeSupervised", includeSupervised}};
  for (const Filter& filter : given) {
    if (Ref<Error> error = addFilter(filter, filters)) {
      return error;
    }
  }
  Ref<Error> archiveError;
  const std::optional<Data> params = archive(filters, &archiveError);
  if (!params) {
    return ZVErrorWithUnderlying(
        kQueryErrorDomain, ZVQueryParamsEncodeFailure, archiveError,
        "Query for software lookup failed as the filter could not be encoded.");
  }

  const auto [result, reply] =
      sendSync(makeRequest(ZV_QUERY_LRQ, {{"QueryParams", params}}), kQueryName, ZVQueryVyxError);
  if (isQueryResultFailure(result)) {
    return ZVError(kQueryErrorDomain, result, "During software lookup: %@",
                   errorStringForZVQueryResult(result));
  }
  const Value list = getObjectFromMessage(reply, "productMarketingVersionsListLength",
                                          "productMarketingVersionsList", plistDecodeClasses());
  if (const Array* elements = list["lrqEntriesToFrameWork"].array()) {
    for (const Value& element : *elements) {
      if (const Dictionary* entry = element.dictionary()) {
        entries.push_back(*entry);
      }
    }
  }
  return nullptr;
}

std::optional<std::vector<Dictionary>> _ZVsendLrqQuerySync(
    bool includeSupervised, const Value& platform, const Value& versionPrefix,
    const Value& supportedDevicePrefix, const Value& postedBefore, const Value& notExpiredBefore,
    Ref<Error>* error) {
  using Kind = Value::Kind;
  const Filter filters[] = {
      {platform, Kind::kString, "platformExactMatch", "platformExactMatch", "platform match"},
      {versionPrefix, Kind::kString, "versionPrefix", "versionPrefix", "ProductVersion match"},
      {supportedDevicePrefix, Kind::kString, "supportedDevicePrefix", "supportedDevicePrefix",
       "SupportedDevices match"},
      {postedBefore, Kind::kDate, "postedBefore", "postedBeforeString", "PostingDate limit"},
      {notExpiredBefore, Kind::kDate, "notExpiredBefore", "notExpiredBeforeString",
       "ExpirationDate limit"},
  };
  std::vector<Dictionary> entries;
  if (const Ref<Error> failure = queryEntries(includeSupervised, filters, entries)) {
    ORVANE_LOG_ERROR(catalogueLog(), "[%{public}s] Failed to query Lrq with error: %{public}@",
                     kQueryName, failure);
    setOut(error, failure);
    return std::nullopt;
  }
  return entries;
}

}  // namespace

void ZVSoftwareLookupStartDownload(const Ref<ZVDownloadOptions>& options,
                                   ZVSoftwareLookupDownloadCompletion completion) {
  _ZVsendLrqDownload(options, /*mayResend=*/true, std::move(completion));
}

void ZVSoftwareLookupCancelDownload(ZVSoftwareLookupCancelCompletion completion) {
  _ZVsendLrqCancelDownload(std::move(completion));
}

std::optional<std::vector<Dictionary>> ZVSoftwareLookupQuery(
    bool includeSupervised, const Value& platform, const Value& versionPrefix,
    const Value& supportedDevicePrefix, const Value& postedBefore, const Value& notExpiredBefore,
    Ref<Error>* error) {
  return _ZVsendLrqQuerySync(includeSupervised, platform, versionPrefix, supportedDevicePrefix,
                             postedBefore, notExpiredBefore, error);
}

std::vector<std::string> ZVSoftwareLookupQueryVersionsOnly(
    bool includeSupervised, const Value& platform, const Value& versionPrefix,
    const Value& supportedDevicePrefix, const Value& postedBefore, const Value& notExpiredBefore,
    Ref<Error>* error) {
  const auto entries =
      ZVSoftwareLookupQuery(includeSupervised, platform, versionPrefix, supportedDevicePrefix,
                            postedBefore, notExpiredBefore, error);
  if (!entries) {
    return {};
  }
  std::vector<std::string> versions;
  std::set<std::string_view> seen;
  for (const Dictionary& entry : *entries) {
    const Value& version = entry["ProductVersion"];
    if (version.isString() && version.text().starts_with(versionPrefix.text()) &&
        seen.insert(version.text()).second) {
      versions.emplace_back(version.text());
    }
  }
  std::ranges::stable_sort(versions, [](const std::string& left, const std::string& right) {
    return compareNumerically(left, right) > 0;
  });
  return versions;
}

}  // namespace orvane

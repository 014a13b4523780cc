// orvane-bench-standin: the other process of the benchmark. Its standard input is a Unix socket, on
// which it says that it serves and then answers bare requests until that socket is closed.
//
// Its time counts against the library, as a daemon's would. It validates every frame, reads what
// the request asks for and about, and hangs up on one that it does not expect. It builds no record
// of a request, and its replies are encoded once, beforehand: it is the library that is measured.

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "autoasset/client/operations.h"
#include "bench/workload.h"
#include "catalogue/channel/command.h"
#include "orvane/orvane.h"
#include "platform/brindle/envelope.h"
#include "platform/system/files.h"
#include "standin/catalogue_script.h"
#include "standin/fixture_services.h"
#include "standin/lock_files.h"

namespace orvane::bench {
namespace {

using standin::Request;

Data encoded(const Dictionary& dictionary) { return archive(dictionary).value(); }

Data queryReply(const Catalogue& catalogue) {
  Array assets;
  for (std::size_t number = 0; number < catalogue.size; ++number) {
    const Dictionary attributes = attributesOf(number);
    const std::string assetId = ZVGetAssetIdFromDict(catalogue.assetType, attributes).value();
    assets.append(catalogueEntry(catalogue.assetType, assetId, attributes));
  }
  const Dictionary found{{"metaToFrameWork", Dictionary{{"lastTimeChecked", Date::now()}}},
                         {"assetsToFrameWork", assets}};
  return encoded({{"Result", ZVQuerySuccessful}, {"xmlData", encoded(found)}});
}

/// All that can be said of content that is downloaded and locked, with nothing gone wrong. The
/// attributes are in it three times: as found, as available and as the newest.
Data lockReply() {
  const Dictionary attributes = attributesOf(0);
  const auto selector =
      ZVAutoAssetSelector::initForAssetType(kAssetType, kAssetSpecifier, kAssetVersion);
  const auto progress = ZVAutoAssetProgress::init();
  progress->totalExpectedBytes = attributes["_DownloadSize"].integerValue();
  progress->totalWrittenBytes = progress->totalExpectedBytes;
  const auto status = ZVAutoAssetStatus::initWithAssetSelector({
      .assetSelector = selector,
      .notifications = ZVAutoAssetNotifications::init(),
      .availableForUseAttributes = attributes,
      .newerVersionAttributes = attributes,
      .downloadProgress = progress,
      .downloadedNetworkBytes = progress->totalWrittenBytes,
      .downloadedFilesystemBytes = attributes["_UnarchivedSize"].integerValue(),
      .currentLockUsage = Dictionary{{kLockReason, 1}},
  });
  const Url folder = Url::fileUrl(contentFolder(), /*isDirectory=*/true);
  return encoded(envelope::wrap({
      .type = 1,
      .messageName = "ZV-AUTO(REPLY):LOCK_CONTENT",
      .clientID = Uuid::random().text(),
      .message =
          {
              {"found",
               ZVAutoAssetInfoFound::initForSelector(selector, folder, attributes, status)},
              {"desire",
               ZVAutoAssetInfoDesire::initWithDesiredCategory({.desireReason = kLockReason})},
              {"sandboxExtensionKey", contentFolder()},
              {"sandboxExtensionPathKey", contentFolder()},
          },
  }));
}

/// Serves one client at a time.
class CatalogueReplies {
 public:
  std::size_t largeQuerySize() const { return largeQuery_.size(); }

  void operator()(const Request& request) {
    const auto [id, type, command] =
        request.encoded().entries({"AssetId", "AssetType", "messageAction"});
    const std::int64_t action = command.decode(propertyListClasses()).integerValue();
    const std::string_view assetType = type.text();
    const bool namesAsset = assetType == kAssetType && id.text() == kAssetId;

    if (action == ZV_REFRESH_ASSET_STATE && namesAsset) {
      request.replyEncoded(state_);
    } else if (action == ZV_CANCEL_DOWNLOAD && namesAsset) {
      holdCancellation(request);
    } else if (action == ZV_QUERY_ASSET_TYPE && assetType == kSmallCatalogue.assetType) {
      request.replyEncoded(smallQuery_);
    } else if (action == ZV_QUERY_ASSET_TYPE && assetType == kLargeCatalogue.assetType) {
      request.replyEncoded(largeQuery_);
    } else {
      request.hangUp();
    }
  }

 private:
  /// None is answered before the last has come, so that they are truly in flight together.
  void holdCancellation(const Request& request) {
    request.appendReplyFrame(held_, cancelled_);
    if (++heldCount_ % kCallsInFlight == 0) {
      request.sendBytes(Data(std::exchange(held_, {})));
    }
  }

  const Data state_ = encoded({{"Result", ZVOperationSuccessful}, {"StateResult", ZVDownloading}});
  const Data cancelled_ = encoded({{"Result", ZVCancelSucceeded}});
  const Data smallQuery_ = queryReply(kSmallCatalogue);
  const Data largeQuery_ = queryReply(kLargeCatalogue);
  std::vector<std::uint8_t> held_;
  std::size_t heldCount_ = 0;
};

void answerBareRequests() {
  std::array<char, kBareRequestSize> request{};
  while (recv(STDIN_FILENO, request.data(), request.size(), MSG_WAITALL) == std::ssize(request)) {
    send(STDIN_FILENO, request.data(), kBareReplySize, MSG_NOSIGNAL);
  }
}

void serve() {
  createDirectories(contentFolder());
  standin::LockFiles(kClientDomain, kSetIdentifier).publish(kAtomicInstance);

  CatalogueReplies catalogueReplies;
  const standin::Service catalogue(standin::CatalogueScript::kServiceName,
                                   std::ref(catalogueReplies), /*recordsRequests=*/false);

  const Data locked = lockReply();
  const auto answerLock = [&](const Request& request) {
    if (request.encoded().entry("messageName").text() == client::kLockContent.request) {
      request.replyEncoded(locked);
    } else {
      request.hangUp();
    }
  };
  const standin::Service autoAssets(standin::FixtureServices::kAutoAssetServiceName, answerLock,
                                    /*recordsRequests=*/false);

  const ReplySizes sizes{.lock = locked.size(), .largeQuery = catalogueReplies.largeQuerySize()};
  send(STDIN_FILENO, &sizes, sizeof sizes, MSG_NOSIGNAL);
  answerBareRequests();
}

}  // namespace
}  // namespace orvane::bench

int main() try {
  orvane::bench::serve();
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "orvane-bench-standin: %s\n", failure.what());
  return EXIT_FAILURE;
}

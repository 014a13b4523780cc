// orvane-bench-standin: the other process of the benchmark. Its standard input is a Unix socket, on
// which it says that it serves and then carries out bare orders until that socket is closed.
//
// Its time counts against the library, as a daemon's would. It validates every frame, reads what
// the request asks for and about, and hangs up on one that it does not expect. It builds no record
// of a request, and its replies are encoded once, beforehand: it is the library that is measured.
// It waits for input as a daemon's loop does, in bare exchanges as in served ones. Of each kind of
// exchange it keeps the last, so that bare ones can move as many bytes, and so that the client can
// send the library's request again with nothing of the library's work.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "autoasset/client/operations.h"
#include "bench/workload.h"
#include "catalogue/channel/command.h"
#include "orvane/orvane.h"
#include "platform/archive/encoder.h"
#include "platform/brindle/envelope.h"
#include "platform/ipc/socket.h"
#include "platform/system/files.h"
#include "standin/catalogue_script.h"
#include "standin/fixture_services.h"
#include "standin/lock_files.h"
#include "standin/peer.h"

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

/// The last request of each kind of exchange, and its reply. Any thread may use it.
///
/// The requests of a kind differ only in their serials, so one is kept only when its serial takes
/// more bytes than that of the one before: the stand-in's own bookkeeping then costs next to
/// nothing a call.
class LastExchanges {
 public:
  void record(Exchange exchange, const Request& request, const Data& reply) {
    const auto index = static_cast<std::size_t>(exchange);
    const std::uint8_t serialSize = headSize(request.serial());
    if (keptSerialSizes_[index].load(std::memory_order_relaxed) == serialSize) {
      return;
    }
    const std::lock_guard lock(mutex_);
    last_[index] = {request, reply};
    keptSerialSizes_[index].store(serialSize, std::memory_order_relaxed);
  }

  /// The frame of the last request of a kind, and the size of its reply's. None before the first
  /// exchange of the kind.
  struct Framed {
    std::vector<std::uint8_t> request;
    std::size_t replySize;
  };
  std::optional<Framed> lastOf(Exchange exchange) const {
    const std::lock_guard lock(mutex_);
    const auto& last = last_[static_cast<std::size_t>(exchange)];
    if (!last) {
      return std::nullopt;
    }
    std::vector<std::uint8_t> reply;
    last->request.appendReplyFrame(reply, last->reply);
    return Framed{.request = last->request.frame(), .replySize = reply.size()};
  }

 private:
  struct Last {
    Request request;
    Data reply;
  };

  /// The bytes of an unsigned integer's head.
  static std::uint8_t headSize(std::uint64_t number) {
    std::array<std::uint8_t, kMostHeadBytes> head{};
    return static_cast<std::uint8_t>(storeHead(head.data(), cbor::Major::kUnsigned, number) -
                                     head.data());
  }

  mutable std::mutex mutex_;
  std::array<std::optional<Last>, kExchangeCount> last_;
  std::array<std::atomic<std::uint8_t>, kExchangeCount> keptSerialSizes_{};
};

/// Serves one client at a time.
class CatalogueReplies {
 public:
  explicit CatalogueReplies(LastExchanges& last) : last_(last) {}

  std::size_t largeQuerySize() const { return largeQuery_.size(); }

  void operator()(const Request& request) {
    const auto [id, type, command] =
        request.encoded().entries({"AssetId", "AssetType", "messageAction"});
    const std::int64_t action = command.decode(propertyListClasses()).integerValue();
    const std::string_view assetType = type.text();
    const bool namesAsset = assetType == kAssetType && id.text() == kAssetId;

    if (action == ZV_REFRESH_ASSET_STATE && namesAsset) {
      request.replyEncoded(state_);
      last_.record(Exchange::kRefreshState, request, state_);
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
    last_.record(Exchange::kCancelDownload, request, cancelled_);
    if (++heldCount_ % kCallsInFlight == 0) {
      request.sendBytes(Data(std::exchange(held_, {})));
    }
  }

  LastExchanges& last_;
  const Data state_ = encoded({{"Result", ZVOperationSuccessful}, {"StateResult", ZVDownloading}});
  const Data cancelled_ = encoded({{"Result", ZVCancelSucceeded}});
  const Data smallQuery_ = queryReply(kSmallCatalogue);
  const Data largeQuery_ = queryReply(kLargeCatalogue);
  std::vector<std::uint8_t> held_;
  std::size_t heldCount_ = 0;
};

/// Waits as a service's connection does; see standin::awaitBytes().
bool receiveAll(std::span<std::uint8_t> bytes) {
  standin::awaitBytes(STDIN_FILENO);
  return recv(STDIN_FILENO, bytes.data(), bytes.size(), MSG_WAITALL) == std::ssize(bytes);
}

bool sendAll(std::span<const std::uint8_t> bytes) {
  return send(STDIN_FILENO, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

/// Reads as a service's connection does, as much as has come up to 64 KiB at a time.
bool receivePipelined(std::span<std::uint8_t> bytes) {
  constexpr std::size_t kMostRead = std::size_t{64} << 10;
  while (!bytes.empty()) {
    standin::awaitBytes(STDIN_FILENO);
    const ssize_t size = recv(STDIN_FILENO, bytes.data(), std::min(bytes.size(), kMostRead), 0);
    if (size <= 0) {
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(size));
  }
  return true;
}

/// Its buffers are made before the client is told the sizes, and so before it starts its clock.
bool carryOut(const BareOrder& order, const FrameSizes& sizes) {
  const std::size_t each = order.isPipelined ? order.count : 1;
  std::vector<std::uint8_t> requests(sizes.request * each);
  const std::vector<std::uint8_t> replies(sizes.reply * each);
  if (!sendAll({reinterpret_cast<const std::uint8_t*>(&sizes), sizeof sizes})) {
    return false;
  }
  if (order.isPipelined) {
    return receivePipelined(requests) && sendAll(replies);
  }
  for (std::uint32_t exchange = 0; exchange < order.count; ++exchange) {
    if (!receiveAll(requests) || !sendAll(replies)) {
      return false;
    }
  }
  return true;
}

/// The library's last request of the kind goes back to the client, with the address to send it to.
bool sendReplay(Exchange exchange, const FrameSizes& sizes, std::span<const std::uint8_t> request) {
  const char* service = exchange == Exchange::kLock
                            ? standin::FixtureServices::kAutoAssetServiceName
                            : standin::CatalogueScript::kServiceName;
  const sockaddr_un address = serviceAddress(service).value();
  return sendAll({reinterpret_cast<const std::uint8_t*>(&sizes), sizeof sizes}) &&
         sendAll({reinterpret_cast<const std::uint8_t*>(&address), sizeof address}) &&
         sendAll(request);
}

/// Ends with the client's socket, or at an order for an exchange that has not happened yet.
void carryOutBareOrders(const LastExchanges& last) {
  BareOrder order{};
  while (receiveAll({reinterpret_cast<std::uint8_t*>(&order), sizeof order})) {
    const std::optional<LastExchanges::Framed> framed = last.lastOf(order.exchange);
    if (!framed) {
      return;
    }
    const FrameSizes sizes{.request = static_cast<std::uint32_t>(framed->request.size()),
                           .reply = static_cast<std::uint32_t>(framed->replySize)};
    if (!(order.isReplay ? sendReplay(order.exchange, sizes, framed->request)
                         : carryOut(order, sizes))) {
      return;
    }
  }
}

void serve() {
  createDirectories(contentFolder());
  standin::LockFiles(kClientDomain, kSetIdentifier).publish(kAtomicInstance);

  LastExchanges last;
  CatalogueReplies catalogueReplies(last);
  const standin::Service catalogue(standin::CatalogueScript::kServiceName,
                                   std::ref(catalogueReplies), /*recordsRequests=*/false);

  const Data locked = lockReply();
  const auto answerLock = [&](const Request& request) {
    if (request.encoded().entry("messageName").text() == client::kLockContent.request) {
      request.replyEncoded(locked);
      last.record(Exchange::kLock, request, locked);
    } else {
      request.hangUp();
    }
  };
  const standin::Service autoAssets(standin::FixtureServices::kAutoAssetServiceName, answerLock,
                                    /*recordsRequests=*/false);

  const ReplySizes sizes{.largeQuery = catalogueReplies.largeQuerySize()};
  send(STDIN_FILENO, &sizes, sizeof sizes, MSG_NOSIGNAL);
  carryOutBareOrders(last);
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

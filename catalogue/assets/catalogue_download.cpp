/*
 * Asks the daemon to download a catalogue's metadata or to cancel that, and passes the decoded
 * result to the caller's completion. A download is a chain of callbacks: `send` carries a
 * `CatalogDownload` into the reply's handler, `handleFirstReply` either completes it or schedules
 * a single second attempt, and `handleSecondReply` completes it whatever the outcome. Each step
 * holds its own copy of the download, so the steps need no shared record of what is in progress.
 */
#include "catalogue/assets/completion.h"
#include "catalogue/assets/reply.h"
#include "catalogue/channel/send.h"
#include "catalogue/support/errors.h"
#include "catalogue/support/log.h"
#include "catalogue/support/results.h"
#include "orvane/catalogue/assets/asset.h"
#include "orvane/catalogue/commands/asset_commands.h"

namespace orvane {
namespace {

constexpr std::int64_t kCatalogTimeoutSeconds = 900;

constexpr ReplyReading<ZVDownloadResult> kFirstAttempt{
    .codeForVyxError = ZVDownloadVyxError,
    .nameOf = stringForZVDownloadResult,
    .replyRecord = "Got the download meta data reply for %{public}@, response: %ld (%{public}@)",
    .errorRecord =
        "Error on the download meta data reply for %{public}@, response: %ld (%{public}@)",
};

// Copied into every callback of the chain, so it outlives the call that started the download. The
// copies share one options object through its `Ref`.
struct CatalogDownload {
  OptionalString assetType;
  Ref<ZVDownloadOptions> options;
  ZVAsset::DownloadCompletionWithError completion;
};

using Step = void (*)(const Value& reply, const CatalogDownload& download);

Queue& retryQueue() {
  // The reference is allocated once and never freed, so a retry still pending while the process
  // exits does not meet a destroyed queue.
  static const auto& queue = *new Ref<Queue>(Queue::serial("com.torvex.Orvane.retryVyxDelay"));
  return *queue;
}

// The handler is a parameter so that both attempts send the same request and differ only in what
// follows the reply.
void send(const CatalogDownload& download, Step handleReply) {
  _ZVsendDownloadMetaData(
      download.assetType, download.options,
      [download, handleReply](const Value& reply) { handleReply(reply, download); });
}

void complete(const CatalogDownload& download, ZVDownloadResult result) {
  // A caller may pass no completion; the error is then not built either.
  if (download.completion) {
    const std::string subject = formatText("Catalog download for %@", download.assetType);
    download.completion(result, errorForDownloadResult(result, subject));
  }
}

void handleSecondReply(const Value& reply, const CatalogDownload& download) {
  // ZVDownloadDaemonNotReady gets no special treatment here, which limits a download to two
  // attempts: a second such answer goes to the caller.
  const ZVDownloadResult result = resultOf(reply, ZVDownloadVyxError);
  ORVANE_LOG_INFO(
      catalogueLog(),
      isDownloadResultFailure(result)
          ? Format<3>(
                "Error on the retry download meta data reply for %{public}@, response: %ld (%{public}@)")
          : Format<3>(
                "Got the retry download meta data reply for %{public}@, response: %ld (%{public}@)"),
      download.assetType, result, stringForZVDownloadResult(result));
  complete(download, result);
}

void handleFirstReply(const Value& reply, const CatalogDownload& download) {
  const ZVDownloadResult result = kFirstAttempt.readFrom(reply, download.assetType);
  // Only a daemon that is not ready earns a retry. Success and every other failure go to the
  // caller at once.
  if (result != ZVDownloadDaemonNotReady) {
    complete(download, result);
    return;
  }
  ORVANE_LOG_INFO(catalogueLog(), "Will retry download meta data for %{public}@, after %ld seconds",
                  download.assetType, kCatalogResendDelay.count());
  // The wait is a delayed block, so the thread that delivered the reply is not held up. The block
  // copies `download`, since the reference may end with this handler.
  retryQueue().after(kCatalogResendDelay, [download] { send(download, handleSecondReply); });
}

}  // namespace

void ZVAsset::startCatalogDownload(const OptionalString& assetType, DownloadCompletion completion) {
  startCatalogDownload(assetType, nullptr, std::move(completion));
}

void ZVAsset::startCatalogDownload(const OptionalString& assetType,
                                   const Ref<ZVDownloadOptions>& options,
                                   DownloadCompletion completion) {
  startCatalogDownload(assetType, options, droppingError(std::move(completion)));
}

void ZVAsset::startCatalogDownload(const OptionalString& assetType,
                                   const Ref<ZVDownloadOptions>& options,
                                   DownloadCompletionWithError completion) {
  // Options that the caller gave are used as the same object, not a copy, so a timeout filled in
  // below is visible to the caller too.
  Ref<ZVDownloadOptions> effective = options ? options : ZVDownloadOptions::init();
  // A timeout that the caller chose is kept: 60 stays 60, and only the marker for no choice
  // becomes 900.
  if (effective->timeoutIntervalForResource == ZVDownloadOptions::kNoTimeoutChosen) {
    effective->timeoutIntervalForResource = kCatalogTimeoutSeconds;
  }
  send({assetType, std::move(effective), std::move(completion)}, handleFirstReply);
}

void ZVAsset::cancelCatalogDownload(const OptionalString& assetType, CancelCompletion completion) {
  cancelCatalogDownload(assetType, std::nullopt, std::move(completion));
}

void ZVAsset::cancelCatalogDownload(const OptionalString& assetType, const OptionalString& purpose,
                                    CancelCompletion completion) {
  // The type is captured by value because the reply may come after the caller's string is gone.
  // Unlike a download, a cancellation is sent once and not retried.
  _ZVsendCancelDownloadMetaData(
      assetType, purpose, [assetType, completion = std::move(completion)](const Value& reply) {
        // An error reply reads as ZVCancelFailed, so the completion below runs with a result in
        // either case.
        const ZVCancelDownloadResult result = resultOf(reply, ZVCancelFailed);
        if (!isVyxError(reply)) {
          ORVANE_LOG_INFO(catalogueLog(),
                          "Got the cancel catalog reply for %{public}@, response: %ld", assetType,
                          result);
        } else {
          ORVANE_LOG_INFO(catalogueLog(), "Error on the cancel catalog asset reply");
        }
        if (completion) {
          completion(result);
        }
      });
}

}  // namespace orvane

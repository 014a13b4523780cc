#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/export.h"
#include "orvane/platform/object/record.h"

namespace orvane {

/// Whether auto-asset activity is suspended for a software update. The service may report codes
/// that are not listed.
enum ZVAutoAssetSuspendResumeForSoftwareUpdateStatus : std::int64_t {
  ZVAutoAssetSuspendResumeForSoftwareUpdateStatusUnknown = 0,
  ZVAutoAssetSuspendResumeForSoftwareUpdateStatusRunning = 100,
  ZVAutoAssetSuspendResumeForSoftwareUpdateStatusResuming = 101,
  ZVAutoAssetSuspendResumeForSoftwareUpdateStatusSuspended = 200,
  ZVAutoAssetSuspendResumeForSoftwareUpdateStatusSuspending = 201,
};

ORVANE_EXTERN_C_BEGIN

/// "Running", "Suspended" and so on; "Unexpected" for a code that is not listed.
ORVANE_EXPORT std::string ZVAutoAssetSuspendResumeForSoftwareUpdateStatusString(
    std::int64_t status);

ORVANE_EXTERN_C_END

/// The base of the records that suspension requests and their replies carry. All are immutable.
class ORVANE_EXPORT ZVAutoAssetSuspendResumeForSoftwareUpdateInfo
    : public Record<ZVAutoAssetSuspendResumeForSoftwareUpdateInfo> {
 public:
  static Ref<ZVAutoAssetSuspendResumeForSoftwareUpdateInfo> init();
  static const ClassList& subclasses();

  /// `classList` with this class and its five subclasses added; none for none.
  static std::optional<ClassList> newServerMessageClasses(std::optional<ClassList> classList);

  virtual std::string summary() const;

 private:
  void code(Coder& /*coder*/) override {}
};

/// A request without arguments: for an estimate, to resume, or for the status.
class ORVANE_EXPORT ZVAutoAssetSuspendResumeForSoftwareUpdateRequestInfo
    : public Record<ZVAutoAssetSuspendResumeForSoftwareUpdateRequestInfo,
                    ZVAutoAssetSuspendResumeForSoftwareUpdateInfo> {
 public:
  static Ref<ZVAutoAssetSuspendResumeForSoftwareUpdateRequestInfo> init();
  static const ClassList& subclasses();

  std::string summary() const override;
};

/// The request to suspend, with the room that the update needs.
class ORVANE_EXPORT ZVAutoAssetSuspendResumeForSoftwareUpdateSuspendWithNeededBytesRequestInfo final
    : public Record<ZVAutoAssetSuspendResumeForSoftwareUpdateSuspendWithNeededBytesRequestInfo,
                    ZVAutoAssetSuspendResumeForSoftwareUpdateRequestInfo> {
 public:
  static Ref<ZVAutoAssetSuspendResumeForSoftwareUpdateSuspendWithNeededBytesRequestInfo>
  initWitNeededBytes(std::uint64_t neededBytes);

  std::uint64_t neededBytes() const { return neededBytes_; }

  std::string summary() const override;

 private:
  void code(Coder& coder) override;

  std::uint64_t neededBytes_ = 0;
};

/// A response without results: the service has suspended or resumed.
class ORVANE_EXPORT ZVAutoAssetSuspendResumeForSoftwareUpdateResponseInfo
    : public Record<ZVAutoAssetSuspendResumeForSoftwareUpdateResponseInfo,
                    ZVAutoAssetSuspendResumeForSoftwareUpdateInfo> {
 public:
  static Ref<ZVAutoAssetSuspendResumeForSoftwareUpdateResponseInfo> init();
  static const ClassList& subclasses();

  std::string summary() const override;
};

/// How much content the service could evict for an update.
class ORVANE_EXPORT ZVAutoAssetSuspendResumeForSoftwareUpdateEstimateEvictableBytesResponseInfo
    final
    : public Record<ZVAutoAssetSuspendResumeForSoftwareUpdateEstimateEvictableBytesResponseInfo,
                    ZVAutoAssetSuspendResumeForSoftwareUpdateResponseInfo> {
 public:
  static Ref<ZVAutoAssetSuspendResumeForSoftwareUpdateEstimateEvictableBytesResponseInfo>
  initWithEstimatedEvictableBytes(std::uint64_t bytes);

  std::uint64_t estimatedEvictableBytes() const { return estimatedEvictableBytes_; }

  std::string summary() const override;

 private:
  void code(Coder& coder) override;

  std::uint64_t estimatedEvictableBytes_ = 0;
};

/// The state of the suspension.
class ORVANE_EXPORT ZVAutoAssetSuspendResumeForSoftwareUpdateStatusResponseInfo final
    : public Record<ZVAutoAssetSuspendResumeForSoftwareUpdateStatusResponseInfo,
                    ZVAutoAssetSuspendResumeForSoftwareUpdateResponseInfo> {
 public:
  static Ref<ZVAutoAssetSuspendResumeForSoftwareUpdateStatusResponseInfo> initWithStatus(
      ZVAutoAssetSuspendResumeForSoftwareUpdateStatus status);

  ZVAutoAssetSuspendResumeForSoftwareUpdateStatus status() const { return status_; }

  std::string summary() const override;

 private:
  void code(Coder& coder) override;

  ZVAutoAssetSuspendResumeForSoftwareUpdateStatus status_ =
      ZVAutoAssetSuspendResumeForSoftwareUpdateStatusUnknown;
};

}  // namespace orvane

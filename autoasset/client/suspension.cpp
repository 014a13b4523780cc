/*
 * Implements the records that the suspend and resume messages carry, with their log texts and
 * archive fields. Info is the root, RequestInfo and ResponseInfo split it by direction, and the
 * types below those two add one value each. Each subclasses() names direct children only, so the
 * family is reached by walking down from Info, and a new type has to join the list of its parent.
 */
#include "orvane/autoasset/client/suspension.h"

#include "autoasset/client/suspension_names.h"
#include "autoasset/records/code_names.h"
#include "orvane/platform/object/format.h"

namespace orvane {

using namespace suspension;

namespace {

constexpr CodeName kStatusNames[] = {
    {ZVAutoAssetSuspendResumeForSoftwareUpdateStatusUnknown, "Unknown"},
    {ZVAutoAssetSuspendResumeForSoftwareUpdateStatusRunning, "Running"},
    {ZVAutoAssetSuspendResumeForSoftwareUpdateStatusResuming, "Resuming"},
    {ZVAutoAssetSuspendResumeForSoftwareUpdateStatusSuspended, "Suspended"},
    {ZVAutoAssetSuspendResumeForSoftwareUpdateStatusSuspending, "Suspending"},
};

}  // namespace

// A code outside the table gives "Unexpected", which keeps it apart from "Unknown", a status with
// an entry of its own.
std::string ZVAutoAssetSuspendResumeForSoftwareUpdateStatusString(std::int64_t status) {
  return std::string(nameOfCode(kStatusNames, status, "Unexpected"));
}

Ref<Info> Info::init() { return std::make_shared<Info>(); }

const ClassList& Info::subclasses() { return classes<RequestInfo, ResponseInfo>(); }

// Only a list that exists is extended. An empty optional comes back empty and does not turn into a
// list that holds Info alone.
std::optional<ClassList> Info::newServerMessageClasses(std::optional<ClassList> classList) {
  if (classList) {
    classList->add<Info>();
  }
  return classList;
}

std::string Info::summary() const { return "suspendResumeForSoftwareUpdate"; }

Ref<RequestInfo> RequestInfo::init() { return std::make_shared<RequestInfo>(); }

const ClassList& RequestInfo::subclasses() { return classes<SuspendRequest>(); }

// The qualified call skips virtual dispatch; a plain summary() would enter this override again
// without end.
std::string RequestInfo::summary() const { return formatText("%@|request", Info::summary()); }

Ref<SuspendRequest> SuspendRequest::initWitNeededBytes(std::uint64_t neededBytes) {
  auto request = std::make_shared<SuspendRequest>();
  request->neededBytes_ = neededBytes;
  return request;
}

std::string SuspendRequest::summary() const {
  return formatText("%@|neededBytes:%llu", RequestInfo::summary(), neededBytes_);
}

// The text is the key of the field in the archive, so sender and receiver have to agree on it.
void SuspendRequest::code(Coder& coder) { coder.field("neededBytes", neededBytes_); }

Ref<ResponseInfo> ResponseInfo::init() { return std::make_shared<ResponseInfo>(); }

const ClassList& ResponseInfo::subclasses() { return classes<EstimateResponse, StatusResponse>(); }

std::string ResponseInfo::summary() const { return formatText("%@|response", Info::summary()); }

Ref<EstimateResponse> EstimateResponse::initWithEstimatedEvictableBytes(std::uint64_t bytes) {
  auto response = std::make_shared<EstimateResponse>();
  response->estimatedEvictableBytes_ = bytes;
  return response;
}

std::string EstimateResponse::summary() const {
  return formatText("%@|estimatedEvictableBytes:%llu", ResponseInfo::summary(),
                    estimatedEvictableBytes_);
}

void EstimateResponse::code(Coder& coder) {
  coder.field("estimatedEvictableBytes", estimatedEvictableBytes_);
}

Ref<StatusResponse> StatusResponse::initWithStatus(Status status) {
  auto response = std::make_shared<StatusResponse>();
  response->status_ = status;
  return response;
}

// Each level appends to the text of its parent, so a suspended status reads
// "suspendResumeForSoftwareUpdate|response|status:Suspended".
std::string StatusResponse::summary() const {
  return formatText("%@|status:%@", ResponseInfo::summary(),
                    ZVAutoAssetSuspendResumeForSoftwareUpdateStatusString(status_));
}

void StatusResponse::code(Coder& coder) { coder.field("status", status_); }

}  // namespace orvane

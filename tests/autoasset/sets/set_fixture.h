#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "orvane/autoasset/sets/auto_asset_set.h"
#include "orvane/autoasset/sets/info_desire.h"
#include "orvane/autoasset/sets/info_found.h"
#include "orvane/autoasset/sets/info_instance.h"
#include "tests/autoasset/fixture.h"
#include "tests/support/log_capture.h"

namespace orvane::test {

/// A normal handle and a locker on "domain" and "set", which complete on a queue of their own.
class SetHandleTest : public testing::Test {
 protected:
  using Set = ZVAutoAssetSet;
  using Status = ZVAutoAssetSetStatus;

  static ZVAutoAssetSetEntries entriesFor(const char* specifier) {
    return std::vector{ZVAutoAssetSetEntry::initForAssetType("type", specifier)};
  }

  static Ref<ZVAutoAssetSetAtomicEntry> atomicEntry(const char* type, const char* specifier,
                                                    const char* version) {
    return ZVAutoAssetSetAtomicEntry::initWithFullAssetSelector(
        ZVAutoAssetSelector::initForAssetType(type, specifier, version), std::nullopt, std::nullopt,
        std::nullopt, false);
  }

  static Ref<Status> statusWith(Status::Fields fields) {
    return Status::initStatusForClientDomain("domain", "set", std::move(fields));
  }

  static Dictionary found(Ref<Status> status) {
    return {
        {"setFound", ZVAutoAssetSetInfoFound::initForAssetSetIdentifier("set", std::move(status))}};
  }

  /// The status of a set with the instance "latest" and the discovered instance "newer".
  static Ref<Status> usualStatus() {
    return statusWith({
        .newerAtomicInstanceDiscovered = "newer",
        .newerDiscoveredAtomicEntries = std::vector{atomicEntry("type", "own", "2")},
        .latestDownloadedAtomicInstance = "latest",
        .latestDowloadedAtomicInstanceEntries = std::vector{atomicEntry("type", "own", "1")},
    });
  }

  LogCapture log;
  AutoAssetService service{
      classes<ZVAutoAssetSetInfoInstance, ZVAutoAssetSetInfoDesire, ZVAutoAssetSetInfoEnd>()};
  const Ref<Queue> queue = Queue::serial("test.completions");
  Ref<Set> set = Set::initUsingClientDomain({
      .clientDomainName = "domain",
      .autoAssetSetClientName = "client",
      .assetSetIdentifier = "set",
      .autoAssetEntries = entriesFor("own"),
      .completionDispatchQueue = queue,
  });
  const Ref<Set> locker = Set::initLockerUsingClientDomain("domain", "set", "category", queue);
};

}  // namespace orvane::test

#include "platform/brindle/envelope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "orvane/platform/object/data.h"
#include "platform/archive/limits.h"
#include "platform/ipc/frame.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

/// An array `levels` deep, holding a string at the bottom.
Value nested(std::size_t levels) {
  Value value = "bottom";
  for (; levels > 0; --levels) {
    value = Array{value};
  }
  return value;
}

struct Case {
  const char* name;
  BrindleConnectRequest request;
  Value clientID;
  std::optional<std::uint64_t> ticket;
};

/// The frame of `each` written straight and built as a dictionary: the same bytes, or the same
/// failure. Gives the length of the built frame's body, or 0 when it fails.
std::size_t expectWrittenAsBuilt(const Case& each) {
  SCOPED_TRACE(each.name);
  std::vector<std::uint8_t> built;
  std::vector<std::uint8_t> written = {0x01};
  Ref<Error> builtError;
  Ref<Error> writtenError;
  const bool isBuilt = appendFrame(
      built, FrameKind::kRequest, 9,
      envelope::wrap(each.request, each.clientID, envelope::kProxyKey, each.ticket), &builtError);
  const bool isWritten = appendFrame(
      written, FrameKind::kRequest, 9,
      [&](std::vector<std::uint8_t>& out, Ref<Error>* error) {
        return envelope::appendRequest(out, each.request, each.clientID, each.ticket, error);
      },
      &writtenError);
  EXPECT_EQ(isWritten, isBuilt);
  built.insert(built.begin(), 0x01);
  EXPECT_EQ(written, built);
  EXPECT_EQ(writtenError != nullptr, builtError != nullptr);
  if (builtError && writtenError) {
    EXPECT_EQ(writtenError->description(), builtError->description());
  }
  return isBuilt ? built.size() - 1 - sizeof(std::uint32_t) : 0;
}

// A request written straight into its frame has the bytes of the frame of the dictionary that
// wrap() builds, and fails where that does, with the same error.
TEST(Envelope, AWrittenRequestIsTheFrameOfItsWrappedDictionary) {
  // Around the payload: the frame's array and dictionary; in it, the payload's own dictionary.
  const std::size_t deepest = kMaxDepth - 3;
  const Case cases[] = {
      {"plain", {.type = 1, .name = "POST:SEND", .payload = {{"to", "you"}}}, "me", 7},
      {"without a proxy", {.type = 1, .name = "POST:SEND", .payload = {{"to", "you"}}}, "me", {}},
      {"empty", {}, "", {}},
      {"extreme numbers",
       {.type = std::numeric_limits<std::int64_t>::min(),
        .name = "A NAME OF MORE THAN TWENTY-THREE BYTES",
        .version = std::numeric_limits<std::int64_t>::max()},
       "6F9A0C1E-2B3D-4E5F-8A9B-0C1D2E3F4A5B",
       std::numeric_limits<std::uint64_t>::max()},
      {"deepest payload", {.payload = {{"a", nested(deepest)}}}, "me", 1},
      {"too deep a payload", {.payload = {{"a", nested(deepest + 1)}}}, "me", 1},
      {"a client not in UTF-8", {.name = "POST:SEND"}, "\xff", 1},
      {"a name not in UTF-8", {.name = "\xc0\xaf"}, "me", 1},
  };
  for (const Case& each : cases) {
    expectWrittenAsBuilt(each);
  }
}

// The dictionary is written after the frame's own heads, which count against the frame's size.
TEST(Envelope, AWrittenRequestKeepsToTheSizeOfAFrame) {
  const auto blob = [](std::size_t size) {
    return BrindleConnectRequest{.payload = {{"a", Data(std::string(size, 'x'))}}};
  };
  // Blobs this long all have heads of the same size.
  const std::size_t sample = 1 << 20;
  const std::size_t sampleBody = expectWrittenAsBuilt({"sample", blob(sample), "me", 1});
  ASSERT_GT(sampleBody, sample);
  const std::size_t largest = kMaxEncodedSize - (sampleBody - sample);
  EXPECT_EQ(expectWrittenAsBuilt({"largest", blob(largest), "me", 1}), kMaxEncodedSize);
  EXPECT_EQ(expectWrittenAsBuilt({"a byte too large", blob(largest + 1), "me", 1}), 0U);
}

}  // namespace
}  // namespace orvane

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/ipc/frame.h"
#include "platform/ipc/socket.h"
#include "standin/service.h"
#include "tests/support/inbox.h"

namespace orvane {
namespace {

TEST(Request, KnowsTheFrameThatBroughtIt) {
  const test::Inbox<std::vector<std::uint8_t>> frames;
  const standin::Service service("com.torvex.orvane.test.frames",
                                 [frames](const auto& request) { frames.put(request.frame()); });
  const Descriptor socket = connectToService("com.torvex.orvane.test.frames", false).socket;
  ASSERT_TRUE(socket.isOpen());

  const Dictionary message{{"name", "sizes"},
                           {"where", Url::fileUrl("/srv/content", /*isDirectory=*/true)},
                           {"nested", Dictionary{{"list", Array{1, 2.5, Data("bytes")}}}}};
  struct Case {
    FrameKind kind;
    std::uint64_t serial;
  };
  for (const auto [kind, serial] :
       {Case{FrameKind::kMessage, 0}, Case{FrameKind::kRequest, 23}, Case{FrameKind::kRequest, 300},
        Case{FrameKind::kRequest, 70'000}, Case{FrameKind::kRequest, std::uint64_t{1} << 40}}) {
    const auto frame = encodeFrame(kind, serial, message).value();
    ASSERT_EQ(sendSome(socket, frame, Blocking::kYes), frame.size());
    EXPECT_EQ(frames.take(), frame) << "serial " << serial;
  }
}

}  // namespace
}  // namespace orvane

#include "platform/ipc/frame.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <limits>
#include <string>

#include "platform/archive/encoded.h"
#include "platform/archive/encoder.h"
#include "tests/support/values.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes left, const Bytes& right) {
  std::ranges::copy(right, std::back_inserter(left));
  return left;
}

TEST(Frame, IsALengthAndOneArray) {
  EXPECT_EQ(encodeFrame(FrameKind::kRequest, 7, {{"a", 1}}),
            (Bytes{0, 0, 0, 7, 0x83, 1, 7, 0xa1, 0x61, 'a', 1}));
}

TEST(Frame, IsTheSameWhetherItsMessageIsGivenOrWritten) {
  const Dictionary message{{"a", 1}};
  const MessageWriter writer = [&](Bytes& out, Ref<Error>* error) {
    return appendEncoded(out, message, error);
  };
  for (const std::uint64_t serial : {0ULL, 23ULL, 24ULL, 255ULL, 256ULL, 65'535ULL, 65'536ULL,
                                     0xffff'ffffULL, 0x1'0000'0000ULL, ~0ULL}) {
    Bytes written{9};
    ASSERT_TRUE(appendFrame(written, FrameKind::kReply, serial, writer));
    EXPECT_EQ(written, Bytes{9} + *encodeFrame(FrameKind::kReply, serial, message)) << serial;
  }
}

TEST(FrameReader, FindsTheSameFramesWhereverTheStreamIsCut) {
  const Dictionary large{{"text", std::string(70'000, 'x')}};
  constexpr auto kLastSerial = std::numeric_limits<std::uint64_t>::max();
  const Bytes stream = *encodeFrame(FrameKind::kMessage, 0, {}) +
                       *encodeFrame(FrameKind::kReply, kLastSerial, large) +
                       *encodeFrame(FrameKind::kRequest, 3, {{"a", 1}});

  for (const std::size_t pieceSize : {1, 3, 8, 4096, 100'000}) {
    SCOPED_TRACE(pieceSize);
    FrameReader reader;
    std::vector<Frame> frames;
    for (std::size_t at = 0; at < stream.size(); at += pieceSize) {
      // The reader's buffer is used again for the next piece.
      Bytes piece(&stream[at], &stream[std::min(at + pieceSize, stream.size())]);
      ASSERT_TRUE(reader.feed(piece, frames));
      std::ranges::fill(piece, 0xff);
    }
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_EQ(frames[0].kind, FrameKind::kMessage);
    EXPECT_EQ(frames[1].serial, kLastSerial);
    EXPECT_EQ(frames[1].message.decodeEntries(propertyListClasses()), large);
    EXPECT_EQ(frames[2].kind, FrameKind::kRequest);
    EXPECT_EQ(frames[2].message.decodeEntries(propertyListClasses()), (Dictionary{{"a", 1}}));
  }
}

TEST(FrameReader, FramesReadTogetherOutliveThePieceWhicheverShareACopy) {
  // Small frames, some kilobytes of them, with one that is too large to share in their midst and
  // one that the piece cuts short.
  const auto message = [](std::size_t index) {
    const std::size_t blobSize = index == 100 ? kLeastSharedBlobSize : index % 200;
    return Dictionary{{"n", index}, {"blob", Data(std::string(blobSize, 'b'))}};
  };
  constexpr std::size_t kFrames = 120;
  Bytes stream;
  for (std::size_t index = 0; index < kFrames; ++index) {
    stream = stream + *encodeFrame(FrameKind::kReply, index, message(index));
  }
  const Bytes last = *encodeFrame(FrameKind::kReply, kFrames, message(kFrames));
  Bytes piece = stream + Bytes(last.begin(), last.end() - 1);

  FrameReader reader;
  std::vector<Frame> frames;
  ASSERT_TRUE(reader.feed(piece, frames));
  std::ranges::fill(piece, 0xff);
  ASSERT_TRUE(reader.feed(Bytes{last.back()}, frames));
  ASSERT_EQ(frames.size(), kFrames + 1);
  for (std::size_t index = 0; index <= kFrames; ++index) {
    EXPECT_EQ(frames[index].serial, index);
    EXPECT_EQ(frames[index].message.decodeEntries(propertyListClasses()), message(index)) << index;
    // Two decodings of one blob are the same bytes only when the blob shares its frame's buffer,
    // which only the large one may do: a blob that held a shared copy would keep its neighbours.
    if (index != 0) {
      const Value first = frames[index].message.decodeEntry("blob", propertyListClasses());
      const Value second = frames[index].message.decodeEntry("blob", propertyListClasses());
      EXPECT_EQ(first.data()->text().data() == second.data()->text().data(), index == 100) << index;
    }
  }
}

TEST(FrameReader, StopsAtAMalformedFrameAndKeepsThoseBefore) {
  const Bytes good{0, 0, 0, 4, 0x83, 2, 1, 0xa0};
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {0, 0, 0, 0}},
      {"over the limit", {8, 0, 0, 1}},
      {"item cut short", {0, 0, 0, 3, 0x83, 2, 1}},
      {"bytes after the item", {0, 0, 0, 5, 0x83, 2, 1, 0xa0, 0}},
      {"no array", {0, 0, 0, 1, 0xa0}},
      {"four elements", {0, 0, 0, 5, 0x84, 2, 1, 0xa0, 0}},
      {"unknown kind", {0, 0, 0, 4, 0x83, 3, 1, 0xa0}},
      {"boolean kind", {0, 0, 0, 4, 0x83, 0xf5, 1, 0xa0}},
      {"negative serial", {0, 0, 0, 4, 0x83, 2, 0x20, 0xa0}},
      {"no dictionary", {0, 0, 0, 4, 0x83, 2, 1, 0x80}},
  };
  for (const auto& [name, bad] : cases) {
    std::vector<Frame> frames;
    EXPECT_FALSE(FrameReader().feed(good + bad + good, frames)) << name;
    EXPECT_EQ(frames.size(), 1U) << name;
  }
}

TEST(FrameReader, TakesNoMemoryForALengthThatIsOnlyDeclared) {
  const auto allocated = [] { return mallinfo2().uordblks + mallinfo2().hblkhd; };
  FrameReader reader;
  std::vector<Frame> frames;
  const std::size_t before = allocated();
  EXPECT_TRUE(reader.feed(Bytes{8, 0, 0, 0, 0x83, 2, 1}, frames));
  EXPECT_LT(allocated(), before + 4096);
}

}  // namespace
}  // namespace orvane

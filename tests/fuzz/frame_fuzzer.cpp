// The input is what a service sends. It is cut into frames, at once and in small pieces, and each
// message is read as every channel would read it.

#include <algorithm>
#include <cstdint>
#include <span>

#include "orvane/autoasset/control/push_interfaces.h"
#include "orvane/platform/archive/archive.h"
#include "platform/brindle/envelope.h"
#include "platform/ipc/frame.h"
#include "platform/ipc/remote_message.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

// Each frame opens with this many bytes of big-endian length, counting what follows them. A body
// of 258 bytes starts with 00 00 01 02. mutate() both reads and writes this prefix, so it has to
// agree with encodeFrame().
constexpr std::size_t kLengthSize = 4;

/// All that a reader makes of a stream.
struct Reading {
  std::vector<Frame> frames;
  // Turns false at the first piece that feed() refuses, and reading stops there. The frames
  // gathered before that point stay in the list, and run() compares them too.
  bool isWellFormed = true;
};

// A zero `pieceSize` with a stream that is not empty would take empty pieces for ever. run()
// passes either the size of the whole input, which is zero only when there is nothing to read, or
// a number from 1 to 13.
Reading readInPieces(std::span<const std::uint8_t> stream, std::size_t pieceSize) {
  FrameReader reader;
  Reading reading;
  while (reading.isWellFormed && !stream.empty()) {
    const auto piece = stream.first(std::min(pieceSize, stream.size()));
    reading.isWellFormed = reader.feed(piece, reading.frames);
    stream = stream.subspan(piece.size());
  }
  return reading;
}

/// The frames as the library would send them.
std::vector<std::uint8_t> streamOf(const std::vector<Frame>& frames) {
  std::vector<std::uint8_t> stream;
  for (const auto& [kind, serial, message] : frames) {
    const auto bytes = encodeFrame(kind, serial, message.decodeEntries(everyClass()));
    require(bytes.has_value(), "what has been read can be written");
    stream.insert(stream.end(), bytes->begin(), bytes->end());
  }
  return stream;
}

const std::vector<RemoteInterface>& interfaces() {
  static const auto& both = *new std::vector{ZVPushServiceInterface(), ZVServiceClientInterface()};
  return both;
}

// Decoded values are dropped: the point is that each decoder survives any message. The single
// demand on a result is that a call which cannot be decoded leaves an error.
void readAsEveryChannel(const Encoded& message) {
  message.decodeEntries(propertyListClasses());
  if (const auto contents = envelope::contentsOf(message); contents.holdsMessage()) {
    envelope::unwrap(contents, classes<Error>());
  }
  for (const RemoteInterface& interface : interfaces()) {
    Ref<Error> error;
    require(decodeRemoteCall(message, interface, &error) || error, "a refused call has an error");
    for (const RemoteMethod& method : interface.methods()) {
      decodeRemoteReply(message, method);
    }
  }
}

RemoteArguments sampleArguments(const std::vector<ClassList>& lists, Random& random) {
  RemoteArguments arguments;
  for (const ClassList& allowed : lists) {
    arguments.push_back(sampleValue(allowed, random));
  }
  return arguments;
}

std::string frameOf(FrameKind kind, const Dictionary& message) {
  return std::string(Data(encodeFrame(kind, 1, message).value()).text());
}

}  // namespace

// The generator starts from its default seed, so each run of the process draws the same samples. A
// request and its reply share one seed, which gives mutate() a stream of more than one frame to
// walk through.
std::vector<Data> prepare() {
  Random random;
  std::vector<Data> seeds;
  for (const RemoteInterface& interface : interfaces()) {
    for (const auto& [name, arguments, replyArguments] : interface.methods()) {
      const Dictionary call = encodeRemoteCall(name, sampleArguments(arguments, random));
      const Dictionary reply = encodeRemoteReply(sampleArguments(replyArguments, random));
      seeds.emplace_back(frameOf(FrameKind::kRequest, call) + frameOf(FrameKind::kReply, reply));
    }
  }
  const Dictionary wrapped = envelope::wrap(
      {.messageName = "name",
       .message = {{"count", 1}, {"error", sampleRecord(Error::staticClass(), random)}}},
      envelope::kProxyKey, Uuid());
  seeds.emplace_back(frameOf(FrameKind::kMessage, wrapped));
  return seeds;
}

// Leaves the stream's structure alone most of the time, and changes the body of one frame.
std::string mutate(std::string_view input, Random& random) {
  std::size_t length = 0;
  for (const char byte : input.substr(0, kLengthSize)) {
    length = length << 8 | static_cast<std::uint8_t>(byte);
  }
  // Input shorter than the prefix also ends here, because the prefix alone exceeds its size. The
  // substr() calls below therefore stay within the input.
  if (kLengthSize + length > input.size() || random() % 10 == 0) {
    return mutateBytes(input);
  }
  const std::string_view rest = input.substr(kLengthSize + length);
  // Half the time the first frame is kept and the choice passes to the next one. The recursion
  // ends because `rest` is at least the four prefix bytes shorter each time.
  if (!rest.empty() && random() % 2 == 0) {
    return std::string(input.substr(0, kLengthSize + length)) + mutate(rest, random);
  }
  std::string body = mutateArchive(input.substr(kLengthSize, length), random);
  length = body.size();
  // The length is taken before the loop, since each insertion makes the body longer. The lowest
  // byte goes in first and is pushed back by the higher ones, which gives big-endian order.
  for (std::size_t count = 0; count < kLengthSize; ++count, length >>= 8) {
    body.insert(body.begin(), static_cast<char>(length));
  }
  return body.append(rest);
}

void run(const Data& input) {
  const Reading whole = readInPieces(input.bytes(), input.size());
  // The piece size follows from the input's size, so a finding can be replayed. An input of 30
  // bytes is cut into pieces of 1 + 30 % 13 = 5.
  const Reading split = readInPieces(input.bytes(), 1 + input.size() % 13);
  const std::vector<std::uint8_t> stream = streamOf(whole.frames);
  require(split.isWellFormed == whole.isWellFormed && streamOf(split.frames) == stream,
          "it does not matter where a stream is cut");

  const Reading again = readInPieces(stream, stream.size());
  require(again.isWellFormed && again.frames.size() == whole.frames.size(),
          "what has been written can be read");

  for (const Frame& frame : whole.frames) {
    readAsEveryChannel(frame.message);
  }
}

}  // namespace orvane::fuzz

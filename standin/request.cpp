#include <endian.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

#include "orvane/platform/object/class_list.h"
#include "platform/archive/cbor.h"
#include "platform/system/system_call.h"
#include "standin/peer.h"
#include "standin/service.h"

namespace orvane::standin {
namespace {

/// A reply of up to this size goes out in one write with the start of its frame.
constexpr std::size_t kMostCopiedBytes = 8192;

/// The length, an array of three, the kind of a reply, and a serial of eight bytes.
using FrameStart = std::array<std::uint8_t, 15>;

FrameStart replyStart(std::uint64_t serial, std::size_t replySize) {
  FrameStart start{0, 0, 0, 0, 0x83, 0x02, 0x1b};
  const std::uint32_t length = htobe32(start.size() - sizeof length + replySize);
  const std::uint64_t number = htobe64(serial);
  std::memcpy(start.data(), &length, sizeof length);
  std::memcpy(&start[start.size() - sizeof number], &number, sizeof number);
  return start;
}

}  // namespace

void awaitBytes(int socket) {
  pollfd waited{.fd = socket, .events = POLLIN, .revents = 0};
  retryInterrupted([&] { return poll(&waited, 1, -1); });
}

std::vector<std::uint8_t> frameBytes(FrameKind kind, std::uint64_t serial,
                                     const Dictionary& message) {
  Ref<Error> error;
  auto bytes = encodeFrame(kind, serial, message, &error);
  if (!bytes) {
    throw std::runtime_error(error->description());
  }
  return std::move(*bytes);
}

Request::Request(Ref<Peer> peer, bool wantsReply, std::uint64_t serial, Encoded encoded)
    : peer_(std::move(peer)),
      wantsReply_(wantsReply),
      serial_(serial),
      encoded_(std::move(encoded)) {}

Dictionary Request::message() const {
  return encoded_.decodeEntries(
      classes<Array, Data, Date, Dictionary, Null, Number, Set, std::string, Url, Uuid>());
}

std::vector<std::uint8_t> Request::frame() const {
  // The message ends the frame, and what comes before it is encoded as for any other message.
  cbor::Cursor end = encoded_.cursor();
  end.skip();
  const std::span message(reinterpret_cast<const std::uint8_t*>(encoded_.cursor().position()),
                          end.position() - encoded_.cursor().position());
  std::vector<std::uint8_t> bytes;
  appendFrame(bytes, wantsReply_ ? FrameKind::kRequest : FrameKind::kMessage, serial_,
              [message](std::vector<std::uint8_t>& out, Ref<Error>*) {
                out.insert(out.end(), message.begin(), message.end());
                return true;
              });
  return bytes;
}

void Request::reply(const Dictionary& reply) const {
  if (wantsReply_) {
    send(frameBytes(FrameKind::kReply, serial_, reply));
  }
}

void Request::push(const Dictionary& event) const {
  send(frameBytes(FrameKind::kMessage, 0, event));
}

void Request::hangUp() const { peer_->hangUp(); }

void Request::replyEncoded(const Data& reply) const {
  const auto first = reply.bytes().first(std::min(reply.size(), kMostCopiedBytes));
  const FrameStart start = replyStart(serial_, reply.size());
  std::array<std::uint8_t, sizeof start + kMostCopiedBytes> bytes;
  std::copy(first.begin(), first.end(), std::copy(start.begin(), start.end(), bytes.begin()));
  peer_->send({bytes.data(), start.size() + first.size()}, reply.bytes().subspan(first.size()));
}

void Request::appendReplyFrame(std::vector<std::uint8_t>& bytes, const Data& reply) const {
  const FrameStart start = replyStart(serial_, reply.size());
  bytes.insert(bytes.end(), start.begin(), start.end());
  bytes.insert(bytes.end(), reply.bytes().begin(), reply.bytes().end());
}

Data Request::replyFrame(const Dictionary& reply) const {
  return Data(frameBytes(FrameKind::kReply, serial_, reply));
}

void Request::sendBytes(const Data& bytes) const { peer_->send(bytes.bytes()); }

Request Request::divertedTo(Outlet outlet) const {
  Request diverted = *this;
  diverted.outlet_ = std::move(outlet);
  return diverted;
}

void Request::send(std::vector<std::uint8_t> frame) const {
  if (outlet_) {
    outlet_(Data(std::move(frame)));
  } else {
    peer_->send(frame);
  }
}

}  // namespace orvane::standin

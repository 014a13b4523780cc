#include <stdexcept>
#include <utility>

#include "orvane/platform/object/class_list.h"
#include "standin/peer.h"
#include "standin/service.h"

namespace orvane::standin {
namespace {

constexpr std::size_t kLengthSize = 4;
/// An array of three, the kind of a reply, and the head of an eight-byte serial.
constexpr std::uint64_t kReplyStart = 0x83'02'1b;
constexpr std::size_t kReplyStartSize = 3;

}  // namespace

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
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kLengthSize + kReplyStartSize + sizeof serial_ + reply.size());
  appendReplyFrame(bytes, reply);
  peer_->send(bytes);
}

void Request::appendReplyFrame(std::vector<std::uint8_t>& bytes, const Data& reply) const {
  const auto appendBigEndian = [&](std::uint64_t number, std::size_t size) {
    while (size-- > 0) {
      bytes.push_back(static_cast<std::uint8_t>(number >> 8 * size));
    }
  };
  appendBigEndian(kReplyStartSize + sizeof serial_ + reply.size(), kLengthSize);
  appendBigEndian(kReplyStart, kReplyStartSize);
  appendBigEndian(serial_, sizeof serial_);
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

#include <stdexcept>
#include <utility>

#include "orvane/platform/object/class_list.h"
#include "standin/peer.h"
#include "standin/service.h"

namespace orvane::standin {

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
    peer_->send(frameBytes(FrameKind::kReply, serial_, reply));
  }
}

void Request::push(const Dictionary& event) const {
  peer_->send(frameBytes(FrameKind::kMessage, 0, event));
}

void Request::hangUp() const { peer_->hangUp(); }

Data Request::replyFrame(const Dictionary& reply) const {
  return Data(frameBytes(FrameKind::kReply, serial_, reply));
}

void Request::sendBytes(const Data& bytes) const { peer_->send(bytes.bytes()); }

}  // namespace orvane::standin

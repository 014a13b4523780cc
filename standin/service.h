#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orvane/platform/object/value.h"
#include "platform/archive/encoded.h"

namespace orvane::standin {

class Peer;

/// One message from a client, and the way back to it. A copy may be kept and answered later, from
/// any thread; doing nothing is staying silent. What is sent to a client that has gone is dropped.
class Request {
 public:
  Request(Ref<Peer> peer, bool wantsReply, std::uint64_t serial, Encoded encoded);

  bool wantsReply() const { return wantsReply_; }
  std::uint64_t serial() const { return serial_; }
  const Encoded& encoded() const { return encoded_; }
  /// The entries that hold no record.
  Dictionary message() const;
  /// The frame that brought the message, its length included, built again from its kind, serial
  /// and message: byte for byte what came from a sender that writes each head in its shortest form.
  std::vector<std::uint8_t> frame() const;

  /// Does nothing for a message without reply. A second reply makes the client hang up.
  void reply(const Dictionary& reply) const;
  /// Sends the same client a message without reply.
  void push(const Dictionary& event) const;
  void hangUp() const;

  /// As reply(), for a dictionary that has been archived beforehand.
  void replyEncoded(const Data& reply) const;
  /// Appends the bytes that replyEncoded() would send, for answering many requests in one write.
  void appendReplyFrame(std::vector<std::uint8_t>& bytes, const Data& reply) const;

  /// The bytes that reply() would send, for cutting short, splitting or damaging.
  Data replyFrame(const Dictionary& reply) const;
  void sendBytes(const Data& bytes) const;

  /// Takes the frames that would have gone to the client.
  using Outlet = std::function<void(const Data& frame)>;
  /// A copy whose reply() and push() go to `outlet`, for tampering with what a script sends.
  Request divertedTo(Outlet outlet) const;

 private:
  void send(std::vector<std::uint8_t> frame) const;

  Outlet outlet_;
  Ref<Peer> peer_;
  bool wantsReply_;
  std::uint64_t serial_;
  Encoded encoded_;
};

/// The service side of a named service, on a real socket under `ORVANE_ROOT`. It listens once it is
/// made. Every member may be called from any thread, and all but the destructor from a script.
class Service {
 public:
  /// Runs for each message, on the thread that serves its client.
  using Script = std::function<void(const Request&)>;

  /// Programs that serve for long turn `recordsRequests` off.
  explicit Service(std::string name, Script script = nullptr, bool recordsRequests = true);
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  /// Waits for the scripts that are running.
  ~Service();

  void setScript(Script script);
  /// A script that gives every request the same reply.
  void answerWith(Dictionary reply);

  /// Waits for the oldest message that has not been taken yet. A message is recorded before the
  /// script sees it. Throws std::runtime_error when none comes within 30 seconds.
  Request nextRequest();
  /// How many messages have come in all.
  std::size_t requestCount() const;

  /// Sends every client a message without reply.
  void push(const Dictionary& event);

  /// Does what the death of a daemon does: stops listening and drops every client.
  void kill();
  /// Listens anew, and drops the clients it had.
  void restart();

 private:
  class State;
  std::shared_ptr<State> state_;
};

}  // namespace orvane::standin

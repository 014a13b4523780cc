// The input is what a service sends to a client that has requests in flight: replies with known,
// unknown and repeated serials, events, requests, frames of unknown kinds, and frames cut short.
// The service's end runs on this thread against a real socket, and a model of the connection says
// what the client must make of it: every request is answered exactly once, in the order that the
// frames give, and nothing else happens.
//
// The input is a layer, a number of requests, which of them have a progress proxy, and then
// records of `[kind, serial, length (2 bytes), body]`. The service writes the frames that the
// records describe, with the serials of the requests that it has read, and then hangs up.

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/channel/command.h"
#include "catalogue/channel/manager.h"
#include "orvane/orvane.h"
#include "orvane/platform/archive/archive.h"
#include "orvane/platform/object/format.h"
#include "platform/archive/encoder.h"
#include "platform/brindle/connect_client.h"
#include "platform/brindle/envelope.h"
#include "platform/ipc/failure.h"
#include "platform/ipc/frame_socket.h"
#include "standin/listener.h"
#include "tests/fuzz/harness.h"
#include "tests/fuzz/mutator.h"
#include "tests/fuzz/samples.h"

namespace orvane::fuzz {
namespace {

constexpr const char* kServiceName = "fuzz.connection";
/// Far longer than any run should take, and shorter than libFuzzer's time-out.
constexpr int kPatienceMilliseconds = 10'000;
constexpr std::size_t kMostRequests = 8;
constexpr std::size_t kScriptHeaderSize = 3;
constexpr std::size_t kRecordHeaderSize = 4;
constexpr std::size_t kLengthSize = 4;

/// The client that the frames are for.
enum class Layer : std::uint8_t {
  kConnection,     ///< a bare connection
  kConnectClient,  ///< the auto-asset channel's client, with proxies and a delegate
  kCatalogue,      ///< the catalogue's manager, which resends an interrupted request once
};
constexpr std::uint8_t kLayerCount = 3;

/// @name The frames that a record describes
/// @{
constexpr std::uint8_t kFirstMessageKind = 0x80;
constexpr std::uint8_t kFirstRequestKind = 0xc0;
constexpr std::uint8_t kFirstUnknownKind = 0xe0;
constexpr std::uint8_t kFirstUnknownSerial = 0xf0;

std::uint64_t kindOf(std::uint8_t code) {
  if (code < kFirstMessageKind) {
    return static_cast<std::uint64_t>(FrameKind::kReply);
  }
  if (code < kFirstRequestKind) {
    return static_cast<std::uint64_t>(FrameKind::kMessage);
  }
  if (code < kFirstUnknownKind) {
    return static_cast<std::uint64_t>(FrameKind::kRequest);
  }
  return code - kFirstUnknownKind + 3;
}

/// One of the requests' serials, or one that none of them has.
std::uint64_t serialOf(std::uint8_t code, const std::vector<std::uint64_t>& serials) {
  if (code < kFirstUnknownSerial) {
    return serials[code % serials.size()];
  }
  const std::uint64_t unknown[] = {0, serials.back() + 1, serials.back() + (1ULL << 32),
                                   std::numeric_limits<std::uint64_t>::max()};
  return unknown[code % std::size(unknown)];
}

/// @}

struct Script {
  Layer layer = Layer::kConnection;
  std::size_t requestCount = 1;
  /// Bit k: request k has a progress proxy.
  std::uint8_t proxies = 0;
  std::span<const std::uint8_t> records;
};

Script scriptOf(std::span<const std::uint8_t> input) {
  if (input.size() < kScriptHeaderSize) {
    return {};
  }
  return {.layer = static_cast<Layer>(input[0] % kLayerCount),
          .requestCount = 1 + input[1] % kMostRequests,
          .proxies = input[2],
          .records = input.subspan(kScriptHeaderSize)};
}

/// The bytes that the service sends for `records`.
std::vector<std::uint8_t> streamOf(std::span<const std::uint8_t> records,
                                   const std::vector<std::uint64_t>& serials) {
  std::vector<std::uint8_t> stream;
  while (records.size() >= kRecordHeaderSize) {
    const std::size_t length = records[2] << 8 | records[3];
    // A length, and the start of an array of three.
    std::vector<std::uint8_t> frame(kLengthSize, 0);
    frame.push_back(0x83);
    appendEncoded(frame, kindOf(records[0]));
    appendEncoded(frame, serialOf(records[1], serials));
    const std::size_t declared = frame.size() - kLengthSize + length;
    for (std::size_t index = 0; index < kLengthSize; ++index) {
      frame[index] = static_cast<std::uint8_t>(declared >> (8 * (kLengthSize - 1 - index)));
    }
    records = records.subspan(kRecordHeaderSize);
    // A body that the input cuts short is a frame cut short.
    const auto body = records.first(std::min(length, records.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    records = records.subspan(body.size());
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  // Some bytes of a length, without the rest of the frame.
  stream.insert(stream.end(), records.size(), 0);
  return stream;
}

std::string describe(const Incoming& incoming) {
  if (incoming.error) {
    return formatText("%@ %lld", incoming.error->domain(), incoming.error->code());
  }
  return Value(incoming.message.decodeEntries(propertyListClasses())).description();
}

/// What the client must make of the stream: each step in the order in which it happens.
struct Model {
  struct Step {
    /// kEnd is the event that the end of the stream raises.
    enum Kind : std::uint8_t { kReply, kInterrupted, kEvent, kEnd } kind;
    std::size_t request = 0;  ///< for a reply, and an interruption
    Encoded message;          ///< for a reply, and an event
  };

  std::vector<Step> steps;
  std::vector<std::size_t> interrupted;
};

Model modelOf(const std::vector<std::uint8_t>& stream, const std::vector<std::uint64_t>& serials) {
  std::vector<Frame> frames;
  FrameReader().feed(stream, frames);
  std::map<std::uint64_t, std::size_t> inFlight;
  for (std::size_t index = 0; index < serials.size(); ++index) {
    inFlight.emplace(serials[index], index);
  }

  Model model;
  for (Frame& frame : frames) {
    if (frame.kind == FrameKind::kMessage) {
      model.steps.push_back({.kind = Model::Step::kEvent, .message = std::move(frame.message)});
      continue;
    }
    const auto request = inFlight.find(frame.serial);
    if (frame.kind != FrameKind::kReply || request == inFlight.end()) {
      break;
    }
    model.steps.push_back(
        {.kind = Model::Step::kReply, .request = request->second, .message = frame.message});
    inFlight.erase(request);
  }
  // The service hangs up, if the client has not already.
  for (const auto& [serial, request] : inFlight) {
    model.steps.push_back({.kind = Model::Step::kInterrupted, .request = request});
    model.interrupted.push_back(request);
  }
  model.steps.push_back({.kind = Model::Step::kEnd});
  return model;
}

/// What the client's callbacks report, checked as it happens against what is due.
class Observer {
 public:
  /// Nothing is due until then.
  void expect(std::vector<std::string> expected) {
    const std::lock_guard lock(mutex_);
    expected_ = std::move(expected);
  }

  void see(const std::string& observation) {
    const std::lock_guard lock(mutex_);
    if (seen_ == expected_.size() || expected_[seen_] != observation) {
      std::fprintf(stderr, "saw \"%s\" where \"%s\" was due\n", observation.c_str(),
                   seen_ == expected_.size() ? "nothing" : expected_[seen_].c_str());
      require(false, "the client does what the frames call for, and nothing else");
    }
    ++seen_;
    changed_.notify_all();
  }

  void waitForAll() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::milliseconds(kPatienceMilliseconds),
                           [&] { return seen_ == expected_.size(); })) {
      std::fprintf(stderr, "still waiting for \"%s\"\n", expected_[seen_].c_str());
      require(false, "every request is answered");
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> expected_;
  std::size_t seen_ = 0;
};

/// @name The service's end
/// Every wait is bounded.
/// @{
const Descriptor& listener() {
  static const auto& socket = *new Descriptor(standin::listenAs(kServiceName, 4));
  return socket;
}

/// libFuzzer's alarm for its time-out cuts a wait short now and then.
bool isReady(const Descriptor& socket, short events, int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  pollfd ready{.fd = socket.number(), .events = events};
  int result = 0;
  while ((result = poll(&ready, 1, milliseconds)) < 0 && errno == EINTR) {
    milliseconds = static_cast<int>(std::max<std::int64_t>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                 std::chrono::steady_clock::now())
               .count()));
  }
  return result == 1;
}

void awaitReady(const Descriptor& socket, short events, const char* expectation) {
  require(isReady(socket, events, kPatienceMilliseconds), expectation);
}

FrameSocket acceptClient() {
  awaitReady(listener(), POLLIN, "the client connects");
  return FrameSocket(Descriptor(accept4(listener().number(), nullptr, nullptr, SOCK_CLOEXEC)));
}

/// Reads exactly `count` requests.
std::vector<Frame> readRequests(FrameSocket& socket, std::size_t count) {
  std::vector<Frame> frames;
  while (frames.size() < count) {
    awaitReady(socket.descriptor(), POLLIN, "the client sends its requests");
    require(socket.receive(Blocking::kNo, frames), "the client's stream is sound");
  }
  require(frames.size() == count, "the client sends no more than it is asked to");
  for (const Frame& frame : frames) {
    require(frame.kind == FrameKind::kRequest, "the client sends requests");
  }
  return frames;
}

/// Stops early when the client hangs up, as it does at a fault in the stream.
void sendAll(const Descriptor& socket, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    awaitReady(socket, POLLOUT, "the client reads");
    const auto sent = sendSome(socket, bytes, Blocking::kNo);
    if (!sent) {
      return;
    }
    bytes = bytes.subspan(*sent);
  }
}

/// Ends the stream, and waits for the client to end its own. A client that has not yet read the
/// end when the next run begins would send that run's requests into a dead socket.
void hangUp(FrameSocket& socket) {
  shutdown(socket.descriptor().number(), SHUT_WR);
  std::vector<Frame> frames;
  do {
    awaitReady(socket.descriptor(), POLLIN, "the client reads the end of the stream");
  } while (socket.receive(Blocking::kNo, frames));
  require(frames.empty(), "the client sends nothing after the end of the stream");
}

/// Which request of the script a frame of the client's is.
std::size_t requestIn(const Frame& frame) {
  Encoded request = frame.message.entry("request");
  if (!request.isPresent()) {
    request = envelope::contentsOf(frame.message).message.entry("request");
  }
  return request.decode(classes<Number>()).unsignedValue();
}
/// @}

/// Appends what the callbacks of the layer under test see of one step, if anything.
using Wording = std::function<void(const Model::Step& step, std::vector<std::string>& expected)>;

/// Serves the client's requests with the script's frames, and then hangs up. A client that
/// `resends` has the interrupted requests come again on a new connection, which is hung up on at
/// once. Returns once the observer has seen all that is due.
void serve(const Script& script, Observer& observer, const Wording& wording, bool resends = false) {
  Model model;
  {
    FrameSocket socket = acceptClient();
    std::vector<std::uint64_t> serials;
    for (const Frame& frame : readRequests(socket, script.requestCount)) {
      require(requestIn(frame) == serials.size(), "the requests are sent in order");
      serials.push_back(frame.serial);
    }
    const std::vector<std::uint8_t> stream = streamOf(script.records, serials);
    model = modelOf(stream, serials);

    std::vector<std::string> expected;
    for (const Model::Step& step : model.steps) {
      wording(step, expected);
    }
    observer.expect(std::move(expected));
    sendAll(socket.descriptor(), stream);
    hangUp(socket);
  }
  if (resends && !model.interrupted.empty()) {
    FrameSocket socket = acceptClient();
    std::size_t index = 0;
    for (const Frame& frame : readRequests(socket, model.interrupted.size())) {
      require(requestIn(frame) == model.interrupted[index++],
              "the interrupted requests come again");
    }
    hangUp(socket);
  }
  observer.waitForAll();
  require(!isReady(listener(), POLLIN, 0), "the client connects only to send");
}

const std::string& interruption() {
  static const auto& text =
      *new std::string(describe({.error = makeConnectionError(ConnectionError::kInterrupted)}));
  return text;
}

std::string describe(const Value& reply) {
  if (const Ref<Error> error = reply.object<Error>()) {
    return describe({.error = error});
  }
  return reply.description();
}

std::string replyText(std::size_t request, const std::string& text = {}) {
  return formatText("reply %lu", request) + (text.empty() ? "" : " " + text);
}

void runConnection(const Script& script) {
  const auto observer = std::make_shared<Observer>();
  const auto see = [observer](std::string label) {
    return [observer, label = std::move(label)](const Incoming& incoming) {
      observer->see(label + " " + describe(incoming));
    };
  };
  Connection connection({.serviceName = kServiceName, .eventHandler = see("event")});
  for (std::size_t request = 0; request < script.requestCount; ++request) {
    connection.send({{"request", request}}, see(replyText(request)));
  }
  serve(script, *observer, [](const Model::Step& step, std::vector<std::string>& expected) {
    switch (step.kind) {
      case Model::Step::kReply:
        expected.push_back(replyText(step.request, describe({.message = step.message})));
        break;
      case Model::Step::kInterrupted:
        expected.push_back(replyText(step.request, interruption()));
        break;
      case Model::Step::kEvent:
        expected.push_back("event " + describe({.message = step.message}));
        break;
      case Model::Step::kEnd:
        expected.push_back("event " + interruption());
        break;
    }
  });
}

/// Tells the observer what the auto-asset channel's client hands on besides replies.
class Delegate final : public BrindleConnectClientDelegate {
 public:
  explicit Delegate(Ref<Observer> observer) : observer_(std::move(observer)) {}

  void connectionClosed() override { observer_->see("closed"); }
  void handleResponse(const std::optional<BrindleConnectMessage>& /*response*/,
                      const Ref<Error>& /*error*/) override {
    observer_->see("a reply without a callback");
  }
  void handleMessage(const BrindleConnectMessage& message) override {
    observer_->see("message " + message.messageName);
  }

 private:
  Ref<Observer> observer_;
};

/// What the auto-asset channel's client makes of an event while `proxies` are attached.
std::optional<std::string> eventText(const Encoded& message,
                                     const std::map<std::uint64_t, std::size_t>& proxies) {
  // A report for a request that has ended, or for none, is dropped.
  if (const Encoded ticket = message.entry(envelope::kProxyKey); ticket.isPresent()) {
    const auto proxy = proxies.find(ticket.decode(classes<Number>()).unsignedValue());
    if (proxy == proxies.end()) {
      return std::nullopt;
    }
    return formatText("report %lu", proxy->second);
  }
  const envelope::Contents contents = envelope::contentsOf(message);
  if (!contents.holdsMessage()) {
    return std::nullopt;
  }
  return "message " + std::string(contents.messageName.text());
}

void runConnectClient(const Script& script) {
  const auto observer = std::make_shared<Observer>();
  const auto delegate = std::make_shared<Delegate>(observer);
  const auto client = BrindleConnectClient::initWithClientPolicy(
      {.serviceName = kServiceName, .delegate = delegate, .proxyObjectClasses = everyClass()});

  // The client numbers its proxies from 1. Reports, replies and the delegate's calls all go to
  // its one delivery queue.
  std::map<std::uint64_t, std::size_t> proxies;
  for (std::size_t request = 0; request < script.requestCount; ++request) {
    Ref<BrindleConnectClientProxy> proxy;
    if ((script.proxies >> request & 1) != 0) {
      proxies.emplace(proxies.size() + 1, request);
      proxy = std::make_shared<BrindleConnectClientProxy>(
          BrindleConnectClientProxy{.genericBlock = [observer, request](const Value& /*report*/) {
            observer->see(formatText("report %lu", request));
          }});
    }
    client->connectClientSendServerMessage(
        {.messageName = "request", .message = {{"request", request}}}, std::move(proxy),
        [observer, request](const std::optional<BrindleConnectMessage>& /*response*/,
                            const Ref<Error>& /*error*/) { observer->see(replyText(request)); });
  }
  serve(script, *observer, [&proxies](const Model::Step& step, std::vector<std::string>& expected) {
    switch (step.kind) {
      case Model::Step::kReply:
      case Model::Step::kInterrupted:
        std::erase_if(proxies, [&](const auto& proxy) { return proxy.second == step.request; });
        expected.push_back(replyText(step.request));
        break;
      case Model::Step::kEvent:
        if (auto text = eventText(step.message, proxies)) {
          expected.push_back(std::move(*text));
        }
        break;
      case Model::Step::kEnd:
        expected.emplace_back("closed");
        break;
    }
  });
}

ZVVyxManager& catalogueManager() {
  static auto& manager = ZVVyxManager::initWithServiceName(
      kServiceName, Queue::serial("com.torvex.Orvane.fuzz.callback"));
  return manager;
}

void runCatalogue(const Script& script) {
  const auto observer = std::make_shared<Observer>();
  for (std::size_t request = 0; request < script.requestCount; ++request) {
    catalogueManager().sendAsync(Dictionary{{"request", request}},
                                 [observer, request](const Value& reply) {
                                   observer->see(replyText(request, describe(reply)));
                                 });
  }
  std::vector<std::string> resent;
  serve(
      script, *observer,
      [&resent](const Model::Step& step, std::vector<std::string>& expected) {
        switch (step.kind) {
          case Model::Step::kReply:
            expected.push_back(replyText(step.request, describe({.message = step.message})));
            break;
          case Model::Step::kInterrupted:
            // Sent once more, and then hung up on at once.
            resent.push_back(replyText(step.request, interruption()));
            break;
          case Model::Step::kEvent:
            break;
          case Model::Step::kEnd:
            expected.insert(expected.end(), resent.begin(), resent.end());
            break;
        }
      },
      /*resends=*/true);
}

}  // namespace

namespace {

/// @name Seeds
/// @{
constexpr std::uint8_t kReplyTo = 0x00;
constexpr std::uint8_t kEvent = kFirstMessageKind;
constexpr std::uint8_t kRequest = kFirstRequestKind;
constexpr std::uint8_t kUnknownKind = kFirstUnknownKind + 1;
constexpr std::uint8_t kUnknownSerial = kFirstUnknownSerial + 1;

struct SeedFrame {
  std::uint8_t kind;
  std::uint8_t serial;
  std::string body;
  /// Bytes of the body that the stream leaves out.
  std::size_t cut = 0;
};

std::string bodyOf(const Dictionary& message) { return std::string(archive(message)->text()); }

Data seedOf(Layer layer, std::size_t requestCount, const std::vector<SeedFrame>& frames) {
  std::string seed{static_cast<char>(layer), static_cast<char>(requestCount - 1), '\xff'};
  for (const auto& [kind, serial, body, cut] : frames) {
    seed += {static_cast<char>(kind), static_cast<char>(serial),
             static_cast<char>(body.size() >> 8), static_cast<char>(body.size())};
    seed += body.substr(0, body.size() - cut);
  }
  return Data(std::string_view(seed));
}

/// What each layer's service would send: a reply and two kinds of event.
struct Bodies {
  std::string reply;
  std::string event;
  std::string other;
};

Bodies bodiesFor(Layer layer, Random& random) {
  const auto sample = [&](const Class& recordClass) { return sampleRecord(recordClass, random); };
  switch (layer) {
    case Layer::kConnection:
      return {bodyOf({{"text", "reply"}}), bodyOf({{"text", "event"}}), bodyOf({})};
    case Layer::kConnectClient:
      return {
          bodyOf(
              envelope::wrap({.messageName = "ZV-AUTO(REPLY):CURRENT_STATUS",
                              .message = {{"found", sample(ZVAutoAssetInfoFound::staticClass())}}},
                             kFailureKey, sample(Error::staticClass()))),
          bodyOf({{envelope::kProxyKey, 1},
                  {envelope::kReportKey, sample(ZVAutoAssetStatus::staticClass())}}),
          bodyOf(envelope::wrap({.messageName = "ZV-AUTO:NOTIFICATION", .message = {}})),
      };
    case Layer::kCatalogue:
      break;
  }
  return {bodyOf({{"Result", 0}, {"messageAction", 1}}),
          bodyOf({{"messageAction", ZV_UPDATE_DOWNLOAD_PROGRESS},
                  {"progress", sampleValue(propertyListClasses(), random)}}),
          bodyOf({{"Result", 2}})};
}
/// @}

}  // namespace

std::vector<Data> prepare() {
  listener();
  Random random;
  std::vector<Data> seeds;
  for (std::uint8_t layer = 0; layer < kLayerCount; ++layer) {
    const auto [reply, event, other] = bodiesFor(static_cast<Layer>(layer), random);
    const std::vector<std::pair<std::size_t, std::vector<SeedFrame>>> scripts = {
        {3, {{kReplyTo, 0, reply}, {kReplyTo, 1, other}, {kReplyTo, 2, reply}}},
        {3,
         {{kEvent, 0, event},
          {kReplyTo, 2, reply},
          {kEvent, 0, other},
          {kReplyTo, 0, reply},
          {kEvent, 0, event},
          {kReplyTo, 1, other}}},
        {2, {{kReplyTo, 0, reply}, {kReplyTo, 0, reply}, {kReplyTo, 1, reply}}},
        {2, {{kReplyTo, kUnknownSerial, reply}, {kReplyTo, 0, reply}}},
        {2, {{kReplyTo, 1, reply}, {kUnknownKind, 0, reply}}},
        {1, {{kRequest, 0, reply}}},
        {2, {{kReplyTo, 0, reply}, {kReplyTo, 1, reply, /*cut=*/reply.size() / 2}}},
        {1, {{kEvent, 0, event}, {kEvent, 0, std::string(2, '\0'), 2}}},
    };
    for (const auto& [requestCount, frames] : scripts) {
      seeds.push_back(seedOf(static_cast<Layer>(layer), requestCount, frames));
    }
  }
  return seeds;
}

// Mostly changes one record: its kind or serial, its body, or whether it is there at all.
std::string mutate(std::string_view input, Random& random) {
  std::vector<std::string_view> records;
  for (std::size_t at = kScriptHeaderSize; at + kRecordHeaderSize <= input.size();) {
    const std::size_t length =
        static_cast<std::uint8_t>(input[at + 2]) << 8 | static_cast<std::uint8_t>(input[at + 3]);
    records.push_back(input.substr(at, kRecordHeaderSize + length));
    at += records.back().size();
  }
  if (records.empty() || random() % 8 == 0) {
    return mutateBytes(input);
  }

  const std::size_t chosen = random() % records.size();
  std::string record(records[chosen]);
  const auto rest = [&](std::size_t from) {
    std::string joined;
    for (std::size_t index = from; index < records.size(); ++index) {
      joined.append(records[index]);
    }
    return joined;
  };
  std::string mutated(input.substr(0, records[chosen].data() - input.data()));
  switch (random() % 4) {
    case 0:
      record[random() % 2] = static_cast<char>(random());
      return mutated + record + rest(chosen + 1);
    case 1:
      return mutated + record + record + rest(chosen + 1);
    case 2:
      return mutated + rest(chosen + 1);
    default:
      break;
  }
  std::string body = mutateArchive(record.substr(kRecordHeaderSize), random);
  body.resize(std::min<std::size_t>(body.size(), 0xffff));
  record.resize(kRecordHeaderSize);
  record[2] = static_cast<char>(body.size() >> 8);
  record[3] = static_cast<char>(body.size());
  return mutated + record + body + rest(chosen + 1);
}

void run(const Data& input) {
  const Script script = scriptOf(input.bytes());
  switch (script.layer) {
    case Layer::kConnection:
      runConnection(script);
      break;
    case Layer::kConnectClient:
      runConnectClient(script);
      break;
    case Layer::kCatalogue:
      runCatalogue(script);
      break;
  }
}

}  // namespace orvane::fuzz

/*
 * Opens a service's socket and accepts its clients on one thread, which hands each to a callback.
 * The callback runs on that same thread, so the next client waits until it returns.
 */
#include "standin/listener.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "platform/ipc/socket.h"
#include "platform/system/files.h"

namespace orvane::standin {

Descriptor listenAs(std::string_view serviceName, int backlog) {
  const auto address = serviceAddress(serviceName);
  if (!address) {
    throw std::runtime_error("no usable socket address for " + std::string(serviceName));
  }
  const std::string path = address->sun_path;
  createDirectories(path.substr(0, path.rfind('/')));
  // A socket file left by an earlier listener would make bind() fail. Having none to remove is
  // fine, so the result is ignored.
  unlink(path.c_str());

  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.isOpen() ||
      bind(socket.number(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
      listen(socket.number(), backlog) != 0) {
    throw std::system_error(errno, std::generic_category(), path);
  }
  return socket;
}

Listener::Listener(std::string_view serviceName, std::function<void(Descriptor client)> serve)
    : socket_(listenAs(serviceName, SOMAXCONN)), thread_([this, serve = std::move(serve)] {
        while (true) {
          Descriptor client(accept4(socket_.number(), nullptr, nullptr, SOCK_CLOEXEC));
          if (client.isOpen()) {
            // Other errors, such as an interrupted call or a client that gave up early, lead to
            // another try.
            serve(std::move(client));
          } else if (errno == EINVAL) {
            return;  // The socket has been shut down.
          }
        }
      }) {}

Listener::~Listener() {
  // Shutting down first makes the waiting accept4() fail with EINVAL, which ends the loop. Without
  // it, join() would wait forever.
  shutDown(socket_);
  thread_.join();
}

}  // namespace orvane::standin

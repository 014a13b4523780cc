#include "platform/ipc/socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/system/root.h"
#include "platform/system/system_call.h"

namespace orvane {
namespace {

bool hasTrustedPeer(const Descriptor& socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket.number(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         (peer.uid == 0 || (hasRootOverride() && peer.uid == geteuid()));
}

int flagsFor(Blocking blocking) { return blocking == Blocking::kYes ? 0 : MSG_DONTWAIT; }

std::optional<std::size_t> bytesMoved(ssize_t result) {
  if (result > 0) {
    return static_cast<std::size_t>(result);
  }
  if (result < 0 && errno == EAGAIN) {
    return 0;
  }
  return std::nullopt;
}

}  // namespace

std::optional<sockaddr_un> serviceAddress(std::string_view serviceName) {
  const std::string path = rootedPath("/run/orvane/" + std::string(serviceName));
  sockaddr_un address{.sun_family = AF_UNIX};
  if (serviceName.empty() || serviceName.find('/') != std::string_view::npos ||
      serviceName.find('\0') != std::string_view::npos || path.size() >= sizeof address.sun_path) {
    return std::nullopt;
  }
  path.copy(address.sun_path, path.size());
  return address;
}

ConnectAttempt connectToService(std::string_view serviceName, bool isPrivileged) {
  const std::optional<sockaddr_un> address = serviceAddress(serviceName);
  if (!address) {
    return {.error = Error::fromErrno(EINVAL, "the service has no usable socket address")};
  }
  Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.isOpen() || connect(socket.number(), reinterpret_cast<const sockaddr*>(&*address),
                                  sizeof *address) != 0) {
    return {.error = errno == EAGAIN ? nullptr : Error::fromErrno(errno, address->sun_path)};
  }
  if (isPrivileged && !hasTrustedPeer(socket)) {
    return {.error = Error::fromErrno(EPERM, "the service is not run by a trusted user")};
  }
  // From here on each transfer says for itself whether it may block.
  fcntl(socket.number(), F_SETFL, 0);
  return {.socket = std::move(socket)};
}

// Transfers are made as plain system calls. The C library's wrappers would make each a point at
// which a thread may be cancelled, at the price of two atomic operations a call.

std::optional<std::size_t> sendSome(const Descriptor& socket, std::span<const std::uint8_t> bytes,
                                    Blocking blocking) {
  return bytesMoved(retryInterrupted([&] {
    return syscall(SYS_sendto, socket.number(), bytes.data(), bytes.size(),
                   flagsFor(blocking) | MSG_NOSIGNAL, nullptr, 0);
  }));
}

std::optional<std::size_t> receiveSome(const Descriptor& socket, std::span<std::uint8_t> buffer,
                                       Blocking blocking) {
  return bytesMoved(retryInterrupted([&] {
    return syscall(SYS_recvfrom, socket.number(), buffer.data(), buffer.size(), flagsFor(blocking),
                   nullptr, nullptr);
  }));
}

bool hasInput(const Descriptor& socket) {
  std::uint8_t byte = 0;
  const auto result = retryInterrupted([&] {
    return syscall(SYS_recvfrom, socket.number(), &byte, 1, MSG_PEEK | MSG_DONTWAIT, nullptr,
                   nullptr);
  });
  return result >= 0 || errno != EAGAIN;
}

void shutDown(const Descriptor& socket) { shutdown(socket.number(), SHUT_RDWR); }

}  // namespace orvane

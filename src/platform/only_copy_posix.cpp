// The running copy holds an abstract Unix socket: the kernel drops the name
// with the process, so nothing is written and a copy that died blocks nothing.
#include "platform/only_copy.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace platform {
namespace {

constexpr char kFront[] = "front";

// Per user and per display: two desktops, or two test servers, each get their copy.
sockaddr_un OnlyCopyAddress(socklen_t& length) {
  auto env = [](const char* name) {
    const char* value = std::getenv(name);
    return std::string(value ? value : "");
  };
  std::string name = "bimbleboo/" + std::to_string(getuid()) + "/" + env("WAYLAND_DISPLAY") + "/" + env("DISPLAY");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading zero byte puts the name in the abstract namespace.
  name.resize(std::min(name.size(), sizeof address.sun_path - 1));
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

void AnswerLaterStarts(int listener, std::function<void()> comeToFront) {
  for (;;) {
    int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    char request[sizeof kFront] = {};
    ssize_t got = recv(peer, request, sizeof request - 1, 0);
    close(peer);
    if (got == static_cast<ssize_t>(sizeof kFront - 1) && std::memcmp(request, kFront, got) == 0) comeToFront();
  }
}

}  // namespace

bool ClaimOnlyCopy(std::function<void()> comeToFront) {
  socklen_t length = 0;
  sockaddr_un address = OnlyCopyAddress(length);
  int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return true;  // no guard to be had: the game still plays
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
    if (listen(listener, 4) != 0) return true;
    std::thread(AnswerLaterStarts, listener, std::move(comeToFront)).detach();
    return true;
  }
  const bool taken = errno == EADDRINUSE;
  close(listener);
  if (!taken) return true;
  int caller = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (caller >= 0) {
    if (connect(caller, reinterpret_cast<const sockaddr*>(&address), length) == 0)
      (void)send(caller, kFront, sizeof kFront - 1, MSG_NOSIGNAL);
    close(caller);
  }
  return false;
}

}  // namespace platform

// The running copy holds an abstract Unix socket: the kernel drops the name
// with the process, so nothing is written and a copy that died blocks nothing.
// Abstract names carry no permissions, so anyone could take ours: both ends
// ask the kernel who is at the other end, and only the same user counts.
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/only_copy.h"

namespace platform {
namespace {

constexpr char kFront[] = "front";
// A start that connects and says nothing is given up after this long, so
// that it cannot keep later starts from being answered.
constexpr suseconds_t kPeerPatienceUs = 500'000;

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

// Whether the process at the other end of a connected socket runs as this user.
bool SameUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

void AnswerLaterStarts(int listener, std::function<void()> comeToFront) {
  for (;;) {
    int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    if (SameUser(peer)) {
      timeval patience{0, kPeerPatienceUs};
      setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
      char request[sizeof kFront] = {};
      ssize_t got = recv(peer, request, sizeof request - 1, 0);
      if (got == static_cast<ssize_t>(sizeof kFront - 1) && std::memcmp(request, kFront, got) == 0) comeToFront();
    }
    close(peer);
  }
}

// A copy started at the same moment may hold the name but not listen yet.
bool Connect(int caller, const sockaddr_un& address, socklen_t length) {
  for (int tries = 1;; ++tries) {
    if (connect(caller, reinterpret_cast<const sockaddr*>(&address), length) == 0) return true;
    if (errno != ECONNREFUSED || tries == 5) return false;
    usleep(20'000);
  }
}

// Asks the copy holding the name to come forward; false when the holder is
// not this user's game (another user's process, or one that does not answer).
bool AskRunningCopyToFront(const sockaddr_un& address, socklen_t length) {
  int caller = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (caller < 0) return false;
  const bool ours = Connect(caller, address, length) && SameUser(caller);
  if (ours) (void)send(caller, kFront, sizeof kFront - 1, MSG_NOSIGNAL);
  close(caller);
  return ours;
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
  if (AskRunningCopyToFront(address, length)) return false;
  std::fprintf(stderr,
               "bimbleboo: the name that keeps the game to one copy is held by another user; starting anyway\n");
  return true;
}

}  // namespace platform

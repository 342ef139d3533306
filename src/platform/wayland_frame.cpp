#include "platform/wayland_frame.h"

#include <SDL_syswm.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Two buffers take turns; a third is made only while the compositor still
// holds both (it gives one back once it has shown the other).
constexpr int kMaxBuffers = 3;
// Past this many small areas a buffer is behind by, it is brought up whole.
constexpr std::size_t kMaxBehind = 64;

struct Buffer {
  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  bool busy = false;         // the compositor reads it until it gives it back
  bool behindWhole = true;   // written never, or behind by more than areas
  std::vector<SDL_Rect> behind;  // changed since it was last written
  std::uint64_t shown = 0;   // when it was last committed, to pick the oldest
};

}  // namespace

struct WaylandFrame::State {
  SDL_Window* window = nullptr;
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  // Our objects' events wait in a queue of their own, so that neither SDL's
  // dispatching nor ours runs the other's handlers.
  wl_event_queue* queue = nullptr;
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  wl_shm_pool* pool = nullptr;
  int fd = -1;
  void* memory = MAP_FAILED;
  std::size_t size = 0;
  int width = 0, height = 0, stride = 0;
  int made = 0;
  Buffer buffers[kMaxBuffers];
  std::uint64_t commits = 0;

  ~State() {
    for (Buffer& b : buffers)
      if (b.buffer) wl_buffer_destroy(b.buffer);
    if (pool) wl_shm_pool_destroy(pool);
    if (shm) wl_shm_destroy(shm);
    if (registry) wl_registry_destroy(registry);
    if (queue) wl_event_queue_destroy(queue);
    if (memory != MAP_FAILED) munmap(memory, size);
    if (fd >= 0) close(fd);
  }
};

namespace {

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto* s = static_cast<WaylandFrame::State*>(data);
  if (std::strcmp(interface, wl_shm_interface.name) == 0 && s->shm == nullptr)
    s->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void OnGlobalGone(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalGone};

void OnRelease(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
const wl_buffer_listener kBufferListener = {OnRelease};

bool MakeBuffer(WaylandFrame::State& s) {
  Buffer& b = s.buffers[s.made];
  const std::size_t bytes = static_cast<std::size_t>(s.stride) * static_cast<std::size_t>(s.height);
  b.buffer = wl_shm_pool_create_buffer(s.pool, static_cast<std::int32_t>(bytes * s.made), s.width, s.height, s.stride,
                                       WL_SHM_FORMAT_XRGB8888);
  if (b.buffer == nullptr) return false;
  b.pixels = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s.memory) + bytes * s.made);
  wl_buffer_add_listener(b.buffer, &kBufferListener, &b);
  ++s.made;
  return true;
}

Buffer* FreeBuffer(WaylandFrame::State& s) {
  wl_display_dispatch_queue_pending(s.display, s.queue);  // what SDL's reading brought in
  for (int i = 0; i < s.made; ++i)
    if (!s.buffers[i].busy) return &s.buffers[i];
  if (s.made < kMaxBuffers && MakeBuffer(s)) return &s.buffers[s.made - 1];
  // All held: one round trip gives the compositor the chance to give one
  // back; past that the oldest is written over rather than waited for (a
  // compositor may keep the buffers of a window it does not show).
  wl_display_roundtrip_queue(s.display, s.queue);
  Buffer* oldest = &s.buffers[0];
  for (int i = 0; i < s.made; ++i) {
    if (!s.buffers[i].busy) return &s.buffers[i];
    if (s.buffers[i].shown < oldest->shown) oldest = &s.buffers[i];
  }
  return oldest;
}

void CopyRect(const WaylandFrame::State& s, Buffer& b, const std::uint32_t* pixels, int pitch, SDL_Rect r) {
  const SDL_Rect all{0, 0, s.width, s.height};
  if (!SDL_IntersectRect(&r, &all, &r)) return;
  for (int y = r.y; y < r.y + r.h; ++y)
    std::memcpy(b.pixels + static_cast<std::ptrdiff_t>(y) * (s.stride / 4) + r.x,
                reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch + r.x * 4,
                static_cast<std::size_t>(r.w) * 4);
}

}  // namespace

WaylandFrame::WaylandFrame() = default;
WaylandFrame::~WaylandFrame() = default;

bool WaylandFrame::Open(SDL_Window* window, int width, int height, std::string& why) {
  // Every compositor offers shared memory; the tests of the other paths refuse it.
  const char* refused = SDL_getenv("BB_TEST_NO_SHARED_FRAME");
  if (refused != nullptr && *refused != '\0') {
    why = "shared memory refused (BB_TEST_NO_SHARED_FRAME)";
    return false;
  }
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND || info.info.wl.display == nullptr ||
      info.info.wl.surface == nullptr) {
    why = "not a native Wayland window";
    return false;
  }
  auto s = std::make_unique<State>();
  s->window = window;
  s->display = info.info.wl.display;
  s->surface = info.info.wl.surface;
  s->width = width;
  s->height = height;
  s->stride = width * 4;
  s->queue = wl_display_create_queue(s->display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(s->display));
  if (s->queue == nullptr || wrapper == nullptr) {
    if (wrapper) wl_proxy_wrapper_destroy(wrapper);
    why = "no Wayland event queue of our own";
    return false;
  }
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), s->queue);
  s->registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_registry_add_listener(s->registry, &kRegistryListener, s.get());
  if (wl_display_roundtrip_queue(s->display, s->queue) < 0 || s->shm == nullptr) {
    why = "the compositor offers no shared-memory buffers";
    return false;
  }
  // Room for every buffer at once; pages are only taken as buffers are written.
  s->size = static_cast<std::size_t>(s->stride) * static_cast<std::size_t>(height) * kMaxBuffers;
  s->fd = memfd_create("bimbleboo-frame", MFD_CLOEXEC);
  if (s->fd < 0 || ftruncate(s->fd, static_cast<off_t>(s->size)) != 0 ||
      (s->memory = mmap(nullptr, s->size, PROT_READ | PROT_WRITE, MAP_SHARED, s->fd, 0)) == MAP_FAILED) {
    why = "no shared memory for the frame";
    return false;
  }
  s->pool = wl_shm_create_pool(s->shm, s->fd, static_cast<std::int32_t>(s->size));
  if (s->pool == nullptr || !MakeBuffer(*s) || !MakeBuffer(*s)) {
    why = "the compositor made no buffers";
    return false;
  }
  state_ = std::move(s);
  return true;
}

void WaylandFrame::Close() { state_.reset(); }

void WaylandFrame::Present(const std::uint32_t* pixels, int pitch, const std::vector<SDL_Rect>* areas) {
  State& s = *state_;
  // A surface without its window's role must not get a buffer: showing the
  // window again would then be a protocol error.
  const bool shown = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_SHOWN) != 0;
  for (int i = 0; i < s.made; ++i) {
    Buffer& b = s.buffers[i];
    if (!shown || areas == nullptr || b.behind.size() + areas->size() > kMaxBehind) {
      b.behindWhole = true;
      b.behind.clear();
    } else if (!b.behindWhole) {
      b.behind.insert(b.behind.end(), areas->begin(), areas->end());
    }
  }
  if (!shown) return;  // every buffer is brought up whole once it shows again
  Buffer& b = *FreeBuffer(s);
  if (b.behindWhole) {
    CopyRect(s, b, pixels, pitch, SDL_Rect{0, 0, s.width, s.height});
  } else {
    for (const SDL_Rect& r : b.behind) CopyRect(s, b, pixels, pitch, r);
  }
  b.behindWhole = false;
  b.behind.clear();

  wl_surface_attach(s.surface, b.buffer, 0, 0);
  // The compositor recomposes only what changed (surfaces older than version
  // 4 know damage only in their own units: the whole of it then).
  if (areas != nullptr && wl_proxy_get_version(reinterpret_cast<wl_proxy*>(s.surface)) >= 4) {
    for (const SDL_Rect& r : *areas) wl_surface_damage_buffer(s.surface, r.x, r.y, r.w, r.h);
  } else {
    wl_surface_damage(s.surface, 0, 0, INT32_MAX, INT32_MAX);
  }
  wl_surface_commit(s.surface);
  b.busy = true;
  b.shown = ++s.commits;
  wl_display_flush(s.display);
}

}  // namespace platform

/* Watches a program from outside on a wlroots desktop (sway), as the
 * compositor shows it, for bench/run.sh: the Wayland side of xprobe.c.
 *
 *   wlprobe wait-pixels TIMEOUT_MS x,y,r,g,b ...
 *       Copies the screen until every listed pixel is within 40 of its
 *       colour; prints "ready <t>" (or "timeout <t>").
 *   wlprobe keys INTERVAL_MS x,y,w,h KEY ...
 *       Types each key (a letter or digit) through a virtual keyboard,
 *       INTERVAL_MS apart, and asks the compositor for a copy of the screen
 *       at its next change (screencopy with damage) until the area changed;
 *       prints one "key" line per key: when it was sent and when the copy
 *       that first showed the area changed arrived.
 *
 * Every time <t> is CLOCK_MONOTONIC in microseconds, as in xprobe.c.
 */
#define _GNU_SOURCE
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include "probe_clock.h"

/* Exit code 2 is the same code main returns after printing its usage line. */
static void die(const char* why) {
  fprintf(stderr, "wlprobe: %s\n", why);
  exit(2);
}

/* ---- the desktop's globals --------------------------------------------- */

static struct wl_display* display;
/* Globals bound by `global` during the first roundtrip; each stays null if the desktop does not
   announce that interface. */
static struct wl_shm* shm;
static struct wl_seat* seat;
static struct wl_output* output;
static struct zwlr_screencopy_manager_v1* copier;
static struct zwp_virtual_keyboard_manager_v1* keyboards;

/* The first seat and the first output announced are kept. For shm and the two managers, a later
   announcement would replace an earlier one. The screencopy manager is bound at version 2, so the
   events added in version 3 are never sent. */
static void global(void* data, struct wl_registry* r, uint32_t name, const char* iface, uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(iface, wl_shm_interface.name) == 0)
    shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
  else if (strcmp(iface, wl_seat_interface.name) == 0 && !seat)
    seat = wl_registry_bind(r, name, &wl_seat_interface, 1);
  else if (strcmp(iface, wl_output_interface.name) == 0 && !output)
    output = wl_registry_bind(r, name, &wl_output_interface, 1);
  else if (strcmp(iface, zwlr_screencopy_manager_v1_interface.name) == 0)
    copier = wl_registry_bind(r, name, &zwlr_screencopy_manager_v1_interface, 2);
  else if (strcmp(iface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    keyboards = wl_registry_bind(r, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

/* A removed global is ignored; the probe keeps the objects it bound at start. */
static void global_remove(void* data, struct wl_registry* r, uint32_t name) {
  (void)data;
  (void)r;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

/* The roundtrip makes sure every global has been announced before the checks. The seat and
   keyboard manager are only required later by make_keyboard, so wait-pixels still works on a
   desktop without a virtual keyboard. */
static void connect_desktop(void) {
  display = wl_display_connect(NULL);
  if (!display) die("no Wayland display");
  wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
  wl_display_roundtrip(display);
  if (!shm || !output || !copier) die("the desktop offers no screen copies (wlr-screencopy)");
}

/* ---- screen copies ----------------------------------------------------- */

struct shot {
  /* Made once by make_buffer, from the size given in the first copy's buffer event, and reused for
     every later copy into the same shot. */
  struct wl_buffer* buffer;
  uint8_t* pixels;
  uint32_t format, width, height, stride;
  /* got_buffer: the format and size are known; done: the pixels have arrived; failed also sets the
     other two, so whichever wait is running ends. */
  int got_buffer, done, failed;
  /* Taken when the ready event is handled, not the compositor's own timestamp, so it is on the
     same clock as `sent`. */
  int64_t at; /* when the copy arrived */
};

/* Records the shared-memory layout the compositor asks for; the copy request can only be sent once
   this has arrived. */
static void frame_buffer(void* data, struct zwlr_screencopy_frame_v1* f, uint32_t format, uint32_t w, uint32_t h,
                         uint32_t stride) {
  (void)f;
  struct shot* s = data;
  s->format = format;
  s->width = w;
  s->height = h;
  s->stride = stride;
  s->got_buffer = 1;
}

static void frame_flags(void* data, struct zwlr_screencopy_frame_v1* f, uint32_t flags) {
  (void)data;
  (void)f;
  (void)flags;
}

static void frame_ready(void* data, struct zwlr_screencopy_frame_v1* f, uint32_t hi, uint32_t lo, uint32_t ns) {
  (void)f;
  (void)hi;
  (void)lo;
  (void)ns;
  struct shot* s = data;
  s->at = now_us();
  s->done = 1;
}

/* Setting all three flags ends both waits in copy_screen; the failure is then seen through
   `failed`. */
static void frame_failed(void* data, struct zwlr_screencopy_frame_v1* f) {
  (void)f;
  struct shot* s = data;
  s->failed = s->done = s->got_buffer = 1;
}

static void frame_damage(void* data, struct zwlr_screencopy_frame_v1* f, uint32_t x, uint32_t y, uint32_t w,
                         uint32_t h) {
  (void)data;
  (void)f;
  (void)x;
  (void)y;
  (void)w;
  (void)h;
}

/* Sent only at version 3 and later; the probe binds version 2. */
static void frame_dmabuf(void* data, struct zwlr_screencopy_frame_v1* f, uint32_t format, uint32_t w, uint32_t h) {
  (void)data;
  (void)f;
  (void)format;
  (void)w;
  (void)h;
}

static void frame_buffer_done(void* data, struct zwlr_screencopy_frame_v1* f) {
  (void)data;
  (void)f;
}

static const struct zwlr_screencopy_frame_v1_listener frame_listener = {
    frame_buffer, frame_flags, frame_ready, frame_failed, frame_damage, frame_dmabuf, frame_buffer_done};

/* The memory is mapped shared, so the pixels the compositor writes are visible at s->pixels
   without any further read. */
static void make_buffer(struct shot* s) {
  size_t size = (size_t)s->stride * s->height;
  int fd = memfd_create("wlprobe", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, (off_t)size) != 0) die("no memory for a screen copy");
  s->pixels = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, (int32_t)size);
  s->buffer = wl_shm_pool_create_buffer(pool, 0, (int32_t)s->width, (int32_t)s->height, (int32_t)s->stride, s->format);
  /* The wl_buffer keeps its own hold on the memory, so the pool and the descriptor can be released
     right away. */
  wl_shm_pool_destroy(pool);
  close(fd);
}

/* Handles the desktop's events until *flag is set; false at the deadline. */
static int dispatch_until(const int* flag, int64_t deadline) {
  /* prepare_read only succeeds once the queue is empty, so queued events are dispatched first.
     Otherwise poll could wait for data that has already been read. */
  while (!*flag) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    /* Whole milliseconds for poll; anything under 1 ms left counts as the deadline having passed. */
    int64_t left_ms = (deadline - now_us()) / 1000;
    struct pollfd p = {wl_display_get_fd(display), POLLIN, 0};
    /* On timeout or a poll error the prepared read must be cancelled. The flag is returned as it
       stands, so an event handled just before the deadline still counts. */
    if (left_ms <= 0 || poll(&p, 1, (int)left_ms) <= 0) {
      wl_display_cancel_read(display);
      return *flag;
    }
    if (wl_display_read_events(display) != 0) die("the desktop went away");
    wl_display_dispatch_pending(display);
  }
  return 1;
}

/* One copy of the screen into s, by the deadline; with `on_change` the
 * compositor holds it until something on the screen changes. */
static int copy_screen(struct shot* s, int on_change, int64_t deadline) {
  /* A new frame object for each copy; the overlay-cursor argument 0 leaves the pointer out of the
     picture. */
  struct zwlr_screencopy_frame_v1* f = zwlr_screencopy_manager_v1_capture_output(copier, 0, output);
  s->got_buffer = s->done = s->failed = 0;
  zwlr_screencopy_frame_v1_add_listener(f, &frame_listener, s);
  int ok = dispatch_until(&s->got_buffer, deadline) && !s->failed;
  /* Only the first successful copy allocates. Later copies assume the output keeps the size and
     format of that first one. */
  if (ok && !s->buffer) make_buffer(s);
  if (ok) {
    if (on_change)
      zwlr_screencopy_frame_v1_copy_with_damage(f, s->buffer);
    else
      zwlr_screencopy_frame_v1_copy(f, s->buffer);
    /* With copy_with_damage, `done` may only arrive when the screen changes, so the deadline is
       what ends a wait on an unchanged screen. */
    ok = dispatch_until(&s->done, deadline) && !s->failed;
  }
  zwlr_screencopy_frame_v1_destroy(f);
  return ok;
}

/* A pixel as r, g, b; the formats wlroots copies into are 32-bit XRGB or XBGR. */
static void pixel(const struct shot* s, int x, int y, int rgb[3]) {
  /* Four bytes per pixel; rows are stride bytes apart, which may be more than width * 4. */
  uint32_t p = *(const uint32_t*)(s->pixels + (size_t)y * s->stride + (size_t)x * 4);
  int swap = s->format == WL_SHM_FORMAT_XBGR8888 || s->format == WL_SHM_FORMAT_ABGR8888;
  /* For XRGB, red is bits 16-23 and blue bits 0-7. For XBGR those two bytes trade places: p =
     0x00112233 gives r=0x11, b=0x33 for XRGB and r=0x33, b=0x11 for XBGR. */
  rgb[swap ? 2 : 0] = (int)((p >> 16) & 255);
  rgb[1] = (int)((p >> 8) & 255);
  rgb[swap ? 0 : 2] = (int)(p & 255);
}

/* ---- wait-pixels ------------------------------------------------------- */

static int wait_pixels(int argc, char** argv) {
  /* A return of -1 makes main print its usage line. */
  if (argc < 2) return -1;
  int64_t end = now_us() + (int64_t)atoi(argv[0]) * 1000;
  struct shot s = {0};
  /* Each pass takes a fresh copy. A failed copy leaves `all` false, and the loop then tries again
     until the timeout. */
  while (now_us() < end) {
    int all = copy_screen(&s, 0, end);
    for (int i = 1; i < argc && all; ++i) {
      int x, y, r, g, b, c[3];
      if (sscanf(argv[i], "%d,%d,%d,%d,%d", &x, &y, &r, &g, &b) != 5) return -1;
      /* Bad coordinates end the command as a usage error instead of reading outside the copy. */
      if (x < 0 || y < 0 || x >= (int)s.width || y >= (int)s.height) return -1;
      pixel(&s, x, y, c);
      /* Each channel may differ by up to 40; the first pixel that misses ends this pass. */
      all = abs(c[0] - r) <= 40 && abs(c[1] - g) <= 40 && abs(c[2] - b) <= 40;
    }
    if (all) {
      printf("ready %lld\n", (long long)s.at);
      return 0;
    }
    usleep(2000);
  }
  /* Still exit 0: the driver tells the outcome by the "ready" or "timeout" word. */
  printf("timeout %lld\n", (long long)now_us());
  return 0;
}

/* ---- keys -------------------------------------------------------------- */

/* The evdev code of a letter or digit on a US keyboard. */
static int key_code(const char* name) {
  /* Each letter's position in this string is its index into `codes`. */
  static const char letters[] =
      "qwertyuiop"
      "asdfghjkl"
      "zxcvbnm";
  static const int codes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                              33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
  /* Only a single character is accepted. Digits are computed: '1'..'9' give 2..10, so '3' gives 2
     + 2 = 4, and '0' gives 11. */
  if (name[0] == '\0' || name[1] != '\0') return -1;
  if (name[0] >= '1' && name[0] <= '9') return 2 + (name[0] - '1');
  if (name[0] == '0') return 11;
  const char* at = strchr(letters, name[0]);
  return at ? codes[at - letters] : -1;
}

static struct zwp_virtual_keyboard_v1* make_keyboard(void) {
  if (!seat || !keyboards) die("the desktop offers no virtual keyboard");
  struct xkb_context* ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  /* The keymap is a US layout, matching the codes key_code returns. */
  struct xkb_rule_names us = {NULL, NULL, "us", NULL, NULL};
  struct xkb_keymap* map = ctx ? xkb_keymap_new_from_names(ctx, &us, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
  char* text = map ? xkb_keymap_get_as_string(map, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
  if (!text) die("no keymap");
  /* The keymap text is sent with its terminating NUL, and the size passed with it includes that
     byte. */
  size_t size = strlen(text) + 1;
  int fd = memfd_create("wlprobe-keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != (ssize_t)size) die("no memory for the keymap");
  struct zwp_virtual_keyboard_v1* kb = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, seat);
  zwp_virtual_keyboard_v1_keymap(kb, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
  /* The roundtrip makes the compositor take the keymap before its descriptor is closed below. */
  wl_display_roundtrip(display);
  close(fd);
  free(text);
  xkb_keymap_unref(map);
  xkb_context_unref(ctx);
  return kb;
}

/* Compares the area row by row against the saved copy, aw * 4 bytes from column ax each row. Both
   buffers have the same stride, so one offset serves both. */
static int area_differs(const struct shot* a, const uint8_t* before, int ax, int ay, int aw, int ah) {
  for (int y = ay; y < ay + ah; ++y)
    if (memcmp(a->pixels + (size_t)y * a->stride + (size_t)ax * 4, before + (size_t)y * a->stride + (size_t)ax * 4,
               (size_t)aw * 4) != 0)
      return 1;
  return 0;
}

static int keys(int argc, char** argv) {
  if (argc < 3) return -1;
  int interval_ms = atoi(argv[0]), ax, ay, aw, ah;
  if (sscanf(argv[1], "%d,%d,%d,%d", &ax, &ay, &aw, &ah) != 4) return -1;
  struct zwp_virtual_keyboard_v1* kb = make_keyboard();
  struct shot s = {0};
  /* The first copy gives the screen size for the area check and the starting picture for the first
     key. */
  if (!copy_screen(&s, 0, now_us() + 5000000)) die("the screen cannot be copied");
  if (ax < 0 || ay < 0 || ax + aw > (int)s.width || ay + ah > (int)s.height) return -1;
  uint8_t* before = malloc((size_t)s.stride * s.height);
  int64_t next = now_us();
  for (int i = 2; i < argc; ++i) {
    int code = key_code(argv[i]);
    if (code < 0) die("only letters and digits can be typed");
    /* The reference is the last copy taken, which after the first key is the frame that showed the
       previous key's change. */
    memcpy(before, s.pixels, (size_t)s.stride * s.height);
    sleep_until(next);
    int64_t sent = now_us();
    /* Press and release are sent together, with the send time in milliseconds as the event time. */
    zwp_virtual_keyboard_v1_key(kb, (uint32_t)(sent / 1000), (uint32_t)code, WL_KEYBOARD_KEY_STATE_PRESSED);
    zwp_virtual_keyboard_v1_key(kb, (uint32_t)(sent / 1000), (uint32_t)code, WL_KEYBOARD_KEY_STATE_RELEASED);
    wl_display_flush(display);
    int64_t frame = -1;
    int changed = 0, copies = 0;
    /* Copies stop at 90% of the interval: with 500 ms, 450 ms after sending. This leaves room
       before the next key. frame stays -1 and changed 0 if no copy by then shows a difference. */
    while (copy_screen(&s, 1, sent + (int64_t)interval_ms * 900)) {
      ++copies;
      if (area_differs(&s, before, ax, ay, aw, ah)) {
        frame = s.at;
        changed = 1;
        break;
      }
    }
    printf("key %s sent=%lld frame=%lld copies=%d changed=%d\n", argv[i], (long long)sent, (long long)frame, copies,
           changed);
    fflush(stdout);
    /* The next key is scheduled from the actual send time, so a late send pushes later keys back
       too. */
    next = sent + (int64_t)interval_ms * 1000;
  }
  free(before);
  zwp_virtual_keyboard_v1_destroy(kb);
  wl_display_roundtrip(display);
  return 0;
}

/* A missing subcommand, an unknown one, or a -1 from either one all end in the usage line and exit
   code 2. */
int main(int argc, char** argv) {
  if (argc >= 2) {
    connect_desktop();
    int rc = -1;
    if (strcmp(argv[1], "wait-pixels") == 0) rc = wait_pixels(argc - 2, argv + 2);
    if (strcmp(argv[1], "keys") == 0) rc = keys(argc - 2, argv + 2);
    if (rc == 0) return 0;
  }
  fprintf(stderr, "usage: wlprobe wait-pixels|keys ... (see the top of wlprobe.c)\n");
  return 2;
}

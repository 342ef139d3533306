/* Watches a program from outside, as the X server sees it, for bench/run.sh.
 *
 *   xprobe wait-pixels TIMEOUT_MS x,y,r,g,b ...
 *       Polls the screen until every listed pixel is within 40 of its colour;
 *       prints "ready <t>".
 *   xprobe keys WINDOW_NAME INTERVAL_MS x,y,w,h AUDIO_FILE|- KEY ...
 *       Sends each key with XTest, INTERVAL_MS apart, and follows the named
 *       window's DAMAGE events; prints one "key" line per key, then one
 *       "audio" line per write the game's disk audio driver made.
 *   xprobe rate INTERVAL_MS COUNT KEY ...
 *       Sends COUNT keys INTERVAL_MS apart, cycling through the list.
 *
 * Every time <t> is CLOCK_MONOTONIC in microseconds, the clock Python's
 * time.monotonic() reads, so the driver can line them up with its own.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "probe_clock.h"

static Display* open_display(void) {
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "xprobe: cannot open the display\n");
    exit(2);
  }
  return dpy;
}

/* ---- wait-pixels ------------------------------------------------------- */

static int pixel_matches(Display* dpy, int x, int y, int r, int g, int b) {
  XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!img) return 0;
  unsigned long p = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  int pr = (int)((p >> 16) & 255), pg = (int)((p >> 8) & 255), pb = (int)(p & 255);
  return abs(pr - r) <= 40 && abs(pg - g) <= 40 && abs(pb - b) <= 40;
}

static int wait_pixels(int argc, char** argv) {
  Display* dpy = open_display();
  int64_t deadline = now_us() + (int64_t)atoi(argv[0]) * 1000;
  for (;;) {
    int all = 1;
    for (int i = 1; i < argc && all; ++i) {
      int x, y, r, g, b;
      if (sscanf(argv[i], "%d,%d,%d,%d,%d", &x, &y, &r, &g, &b) != 5) return 2;
      all = pixel_matches(dpy, x, y, r, g, b);
    }
    int64_t t = now_us();
    if (all) {
      printf("ready %lld\n", (long long)t);
      return 0;
    }
    if (t > deadline) {
      printf("timeout %lld\n", (long long)t);
      return 1;
    }
    usleep(5000);
  }
}

/* ---- key sending ------------------------------------------------------- */

static KeyCode keycode_of(Display* dpy, const char* name) {
  KeySym sym = XStringToKeysym(name);
  KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
  if (!code) {
    fprintf(stderr, "xprobe: no key for \"%s\"\n", name);
    exit(2);
  }
  return code;
}

static void send_key(Display* dpy, KeyCode code, Bool down) {
  XTestFakeKeyEvent(dpy, code, down, CurrentTime);
  XFlush(dpy);
}

static int rate(int argc, char** argv) {
  Display* dpy = open_display();
  int64_t interval = (int64_t)atoi(argv[0]) * 1000;
  int count = atoi(argv[1]);
  int64_t t = now_us();
  for (int i = 0; i < count; ++i, t += interval) {
    KeyCode code = keycode_of(dpy, argv[2 + i % (argc - 2)]);
    sleep_until(t);
    send_key(dpy, code, True);
    sleep_until(t + 30000);
    send_key(dpy, code, False);
  }
  XSync(dpy, False);
  return 0;
}

/* ---- the disk audio file, watched for writes -------------------------- */

enum { kMaxAudioWrites = 1 << 16 };
static struct {
  int64_t t;
  int64_t size;
} audio_writes[kMaxAudioWrites];
static int audio_count;
static const char* audio_path;

static void* watch_audio(void* arg) {
  (void)arg;
  int in = inotify_init();
  int fd = open(audio_path, O_RDONLY);
  if (in < 0 || fd < 0 || inotify_add_watch(in, audio_path, IN_MODIFY) < 0) {
    fprintf(stderr, "xprobe: cannot watch %s\n", audio_path);
    return NULL;
  }
  char buf[4096];
  while (read(in, buf, sizeof buf) > 0) {
    int64_t t = now_us();
    struct stat st;
    if (fstat(fd, &st) != 0 || audio_count >= kMaxAudioWrites) continue;
    audio_writes[audio_count].t = t;
    audio_writes[audio_count].size = st.st_size;
    __atomic_store_n(&audio_count, audio_count + 1, __ATOMIC_RELEASE);
  }
  return NULL;
}

/* ---- keys, frames and the picture's area ------------------------------ */

static Window find_named(Display* dpy, Window w, const char* name) {
  char* title = NULL;
  if (XFetchName(dpy, w, &title) && title) {
    int same = strcmp(title, name) == 0;
    XFree(title);
    if (same) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable) return w;
    }
  }
  Window root, parent, *kids = NULL;
  unsigned int n = 0;
  Window found = 0;
  if (XQueryTree(dpy, w, &root, &parent, &kids, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i) found = find_named(dpy, kids[i], name);
    if (kids) XFree(kids);
  }
  return found;
}

typedef struct {
  int x, y, w, h;
} Area;

/* A cheap fingerprint of what the area shows now. */
static uint64_t area_print(Display* dpy, Window w, Area a) {
  XImage* img = XGetImage(dpy, w, a.x, a.y, (unsigned)a.w, (unsigned)a.h, AllPlanes, ZPixmap);
  if (!img) return 0;
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < a.h; y += 2)
    for (int x = 0; x < a.w; x += 2) h = (h ^ (XGetPixel(img, x, y) & 0xffffff)) * 1099511628211ull;
  XDestroyImage(img);
  return h;
}

static int overlaps(const XRectangle* r, Area a) {
  return r->x < a.x + a.w && a.x < r->x + r->width && r->y < a.y + a.h && a.y < r->y + r->height;
}

static int keys(int argc, char** argv) {
  Display* dpy = open_display();
  int ev_base, err_base;
  if (!XDamageQueryExtension(dpy, &ev_base, &err_base)) {
    fprintf(stderr, "xprobe: the X server has no DAMAGE extension\n");
    return 2;
  }
  Window win = find_named(dpy, DefaultRootWindow(dpy), argv[0]);
  if (!win) {
    fprintf(stderr, "xprobe: no window named \"%s\"\n", argv[0]);
    return 2;
  }
  int64_t interval = (int64_t)atoi(argv[1]) * 1000;
  Area area;
  if (sscanf(argv[2], "%d,%d,%d,%d", &area.x, &area.y, &area.w, &area.h) != 4) return 2;
  pthread_t watcher;
  if (strcmp(argv[3], "-") != 0) {
    audio_path = argv[3];
    pthread_create(&watcher, NULL, watch_audio, NULL);
  }
  XDamageCreate(dpy, win, XDamageReportRawRectangles);
  XSync(dpy, False);

  int64_t t = now_us() + 300000;
  for (int i = 4; i < argc; ++i, t += interval) {
    KeyCode code = keycode_of(dpy, argv[i]);
    uint64_t before = area_print(dpy, win, area);
    sleep_until(t);
    while (XPending(dpy)) { /* damage from before the key is not its frame */
      XEvent e;
      XNextEvent(dpy, &e);
    }
    int64_t sent = now_us();
    send_key(dpy, code, True);
    int released = 0, damages = 0;
    int64_t first_damage = -1, frame = -1;
    /* Follow the damage for most of the interval; the first report over the
       picture's area after which the area no longer shows the old picture is
       the key's frame. The time is taken when the report arrives, before the
       area is read back. */
    for (int64_t end = sent + interval * 8 / 10, now = sent; now < end; now = now_us()) {
      if (!released && now > sent + 30000) {
        send_key(dpy, code, False);
        released = 1;
      }
      if (!XPending(dpy)) {
        struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
        int64_t wait = (released ? end : sent + 30000) - now;
        poll(&p, 1, (int)(wait / 1000) + 1);
        if (!XPending(dpy)) continue;
      }
      XEvent e;
      XNextEvent(dpy, &e);
      int64_t arrived = now_us();
      if (e.type != ev_base + XDamageNotify) continue;
      XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
      ++damages;
      if (first_damage < 0) first_damage = arrived;
      if (frame < 0 && overlaps(&d->area, area) && area_print(dpy, win, area) != before) frame = arrived;
    }
    if (!released) send_key(dpy, code, False);
    uint64_t after = area_print(dpy, win, area);
    printf("key %s sent=%lld frame=%lld first_damage=%lld damages=%d changed=%d\n", argv[i], (long long)sent,
           (long long)frame, (long long)first_damage, damages, after != before);
    fflush(stdout);
  }
  int n = __atomic_load_n(&audio_count, __ATOMIC_ACQUIRE);
  for (int i = 0; i < n; ++i)
    printf("audio %lld %lld\n", (long long)audio_writes[i].t, (long long)audio_writes[i].size);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "wait-pixels") == 0) return wait_pixels(argc - 2, argv + 2);
  if (argc >= 6 && strcmp(argv[1], "keys") == 0) return keys(argc - 2, argv + 2);
  if (argc >= 5 && strcmp(argv[1], "rate") == 0) return rate(argc - 2, argv + 2);
  fprintf(stderr, "usage: xprobe wait-pixels|keys|rate ... (see the top of xprobe.c)\n");
  return 2;
}

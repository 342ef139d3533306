/* The clock of the probes (xprobe.c, wlprobe.c): CLOCK_MONOTONIC in
 * microseconds, the clock Python's time.monotonic() reads, so that the
 * driver can line their times up with its own. */
#pragma once
#include <stdint.h>
#include <time.h>
#include <unistd.h>

static inline int64_t now_us(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (int64_t)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
}

static inline void sleep_until(int64_t t) {
  for (int64_t left = t - now_us(); left > 0; left = t - now_us()) usleep((useconds_t)left);
}

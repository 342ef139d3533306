/*
 * Gives the program the Windows sticky, filter and toggle keys settings through one shared
 * SystemSettings object, which reads each structure with SystemParametersInfoW and writes it back
 * with new flags. The first call to SystemAccessSettings also installs crash and terminate
 * handlers that call RestoreAccessHotkeys, then pass control to the handlers they replaced.
 */
#include "platform/access_hotkeys.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

namespace platform {
namespace {

// Reads and writes the three settings whole, as read, with only the flags
// changed; the last argument 0 keeps every change out of the user's profile.
class SystemSettings final : public AccessSettings {
 public:
  // Sets cbSize before each read, as the call requires, and keeps the structure for Set; on
  // failure, flags is left untouched.
  bool Get(AccessFeature feature, std::uint32_t& flags) override {
    switch (feature) {
      case AccessFeature::StickyKeys:
        sticky_.cbSize = sizeof sticky_;
        if (!SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof sticky_, &sticky_, 0)) return false;
        flags = sticky_.dwFlags;
        return true;
      case AccessFeature::FilterKeys:
        filter_.cbSize = sizeof filter_;
        if (!SystemParametersInfoW(SPI_GETFILTERKEYS, sizeof filter_, &filter_, 0)) return false;
        flags = filter_.dwFlags;
        return true;
      case AccessFeature::ToggleKeys:
        toggle_.cbSize = sizeof toggle_;
        if (!SystemParametersInfoW(SPI_GETTOGGLEKEYS, sizeof toggle_, &toggle_, 0)) return false;
        flags = toggle_.dwFlags;
        return true;
    }
    return false;
  }

  // Sends back the structure that the last Get for this feature stored, so a Get must come first
  // for its other fields and cbSize to be filled.
  bool Set(AccessFeature feature, std::uint32_t flags) override {
    switch (feature) {
      case AccessFeature::StickyKeys: {
        STICKYKEYS s = sticky_;
        s.dwFlags = flags;
        return SystemParametersInfoW(SPI_SETSTICKYKEYS, sizeof s, &s, 0) != FALSE;
      }
      case AccessFeature::FilterKeys: {
        FILTERKEYS f = filter_;
        f.dwFlags = flags;
        return SystemParametersInfoW(SPI_SETFILTERKEYS, sizeof f, &f, 0) != FALSE;
      }
      case AccessFeature::ToggleKeys: {
        TOGGLEKEYS t = toggle_;
        t.dwFlags = flags;
        return SystemParametersInfoW(SPI_SETTOGGLEKEYS, sizeof t, &t, 0) != FALSE;
      }
    }
    return false;
  }

 private:
  STICKYKEYS sticky_{};
  FILTERKEYS filter_{};
  TOGGLEKEYS toggle_{};
};

LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
std::terminate_handler previousTerminate = nullptr;

// A crash must not leave the user's shortcuts switched off for the rest of the session.
LONG WINAPI RestoreOnCrash(EXCEPTION_POINTERS* info) {
  RestoreAccessHotkeys();
  return previousFilter ? previousFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void RestoreOnTerminate() {
  RestoreAccessHotkeys();
  if (previousTerminate) previousTerminate();
  // A terminate handler must not return, so abort ends the process if the previous handler does
  // return.
  std::abort();
}

}  // namespace

AccessSettings& SystemAccessSettings() {
  static SystemSettings settings;
  // A static local's initializer runs once, so only the first call installs the handlers.
  static bool watching = [] {
    previousFilter = SetUnhandledExceptionFilter(&RestoreOnCrash);
    previousTerminate = std::set_terminate(&RestoreOnTerminate);
    return true;
  }();
  (void)watching;
  return settings;
}

}  // namespace platform

#pragma once
#include <array>
#include <cstdint>

namespace platform {

// Windows' accessibility shortcuts open a dialog or change the keyboard under
// a child's hands: Shift pressed five times (Sticky Keys), right Shift held
// eight seconds (Filter Keys), Num Lock held five seconds (Toggle Keys).
enum class AccessFeature { StickyKeys, FilterKeys, ToggleKeys };
inline constexpr std::array<AccessFeature, 3> kAccessFeatures = {AccessFeature::StickyKeys, AccessFeature::FilterKeys,
                                                                 AccessFeature::ToggleKeys};

// The bits the three features share in their settings' flags.
inline constexpr std::uint32_t kFeatureOn = 0x1;
inline constexpr std::uint32_t kHotkeyActive = 0x4;
inline constexpr std::uint32_t kConfirmHotkey = 0x8;

// Where the features' settings live: the system, or a fake in tests.
class AccessSettings {
 public:
  virtual ~AccessSettings() = default;
  // False when the setting cannot be read (or the system has no such feature).
  virtual bool Get(AccessFeature feature, std::uint32_t& flags) = 0;
  // Changes the setting for this session only, never the user's profile; false on failure.
  virtual bool Set(AccessFeature feature, std::uint32_t flags) = 0;
};

// True when the game's suspension takes this feature's shortcut away: the
// feature is off and its shortcut (or the shortcut's confirmation) is on.
bool SuspensionQuiets(std::uint32_t flags);

// While suspended, a feature that is off has no shortcut (nor its
// confirmation); a feature that is on is the user's and left alone. Restore
// puts back exactly what was read, for every setting that was changed.
class AccessHotkeys {
 public:
  explicit AccessHotkeys(AccessSettings& settings) : settings_(&settings) {}
  void Suspend();
  // Safe in any state and more than once.
  void Restore();
  void UseSettings(AccessSettings& settings) { settings_ = &settings; }

 private:
  AccessSettings* settings_;
  std::array<std::uint32_t, 3> read_{};
  std::array<bool, 3> changed_{};
};

// The game's own suspension, over the system's settings: in while the
// keyboard filter is in, put back when the filter goes and when the process
// ends by any way (on Windows an unhandled crash too).
void SuspendAccessHotkeys();
void RestoreAccessHotkeys();
// For a thread other than the game's, which may have stopped while holding
// the suspension's lock: waits a moment for it, then restores regardless.
void RestoreAccessHotkeysFromAnyThread();
// The settings the game's suspension works on; tests hand in a fake.
void UseAccessSettings(AccessSettings& settings);

// The system's settings (on systems without these features: none to read).
AccessSettings& SystemAccessSettings();

}  // namespace platform

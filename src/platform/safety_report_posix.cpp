// The parent's safety report on Linux: each fact is read from the desktop the
// game would start on, through connections of its own that are closed again.
// Nothing is shown, written or changed; the one exception is the X probe for
// keys another program holds, which asks for each key and gives back at once
// what it got, so that nothing stays held.
#include "platform/safety_report.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#if BB_HAVE_X11
#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include "platform/x11_grabs.h"
#include "platform/x11_keys.h"
#endif
#if BB_HAVE_WAYLAND
#include <wayland-client.h>
#endif
#if BB_HAVE_DBUS
#include <dbus/dbus.h>
#endif

namespace platform {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// --- Wayland: what the compositor offers in its registry --------------------
struct WaylandGlobals {
  bool inhibitor = false;
  int outputs = 0;
};

#if BB_HAVE_WAYLAND
void OnGlobal(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
  auto* globals = static_cast<WaylandGlobals*>(data);
  if (std::strcmp(interface, "zwp_keyboard_shortcuts_inhibit_manager_v1") == 0) globals->inhibitor = true;
  if (std::strcmp(interface, "wl_output") == 0) ++globals->outputs;
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{&OnGlobal, &OnGlobalRemove};

std::optional<WaylandGlobals> ReadWayland() {
  std::unique_ptr<wl_display, void (*)(wl_display*)> display(wl_display_connect(nullptr), &wl_display_disconnect);
  if (!display) return std::nullopt;
  std::unique_ptr<wl_registry, void (*)(wl_registry*)> registry(wl_display_get_registry(display.get()),
                                                                &wl_registry_destroy);
  WaylandGlobals globals;
  wl_registry_add_listener(registry.get(), &kRegistryListener, &globals);
  if (wl_display_roundtrip(display.get()) < 0) return std::nullopt;
  return globals;
}
#else
std::optional<WaylandGlobals> ReadWayland() { return std::nullopt; }
#endif

// --- X11: keys other programs hold, the console switch ----------------------
#if BB_HAVE_X11
// A listed key that cannot be held with every modifier is held by another
// program with some: the grabs that succeed are given back at once.
std::vector<std::string> KeysHeldElsewhere(Display* display, bool (*listed)(std::uint32_t)) {
  const ::Window root = DefaultRootWindow(display);
  const std::vector<X11Key> keys = KeyboardKeys(display, [listed](unsigned long keysym) {
    const std::uint32_t vk = VirtualKeyFromKeysym(keysym);
    return vk != 0 && listed(vk);
  });
  std::vector<KeyGrab> asked;
  for (const X11Key& k : keys) asked.push_back({k.code, AnyModifier});
  const std::vector<KeyGrab> refused = GrabKeys(display, root, asked);
  for (const X11Key& k : keys) XUngrabKey(display, k.code, AnyModifier, root);
  XSync(display, False);
  std::vector<std::string> names;
  for (const KeyGrab& r : refused)
    for (const X11Key& k : keys)
      if (k.code == r.keycode && XKeysymToString(k.sym)) names.push_back(XKeysymToString(k.sym));
  return names;
}

// What the keymap gives Ctrl+Alt+F1: the server's own switch to the first console, or F1.
std::optional<bool> ConsoleSwitchKeys(Display* display) {
  const KeyCode f1 = XKeysymToKeycode(display, XK_F1);
  if (f1 == 0) return std::nullopt;
  XkbDescPtr keymap = XkbGetMap(display, XkbAllClientInfoMask, XkbUseCoreKbd);
  if (keymap == nullptr) return std::nullopt;
  unsigned int consumed = 0;
  KeySym sym = NoSymbol;
  XkbTranslateKeyCode(keymap, f1, ControlMask | Mod1Mask, &consumed, &sym);
  XkbFreeKeyboard(keymap, 0, True);
  return sym == XF86XK_Switch_VT_1;
}

void ReadX11(DesktopFacts& facts, bool (*listed)(std::uint32_t)) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  facts.keysHeldElsewhere = KeysHeldElsewhere(display, listed);
  // Under Wayland the compositor, not the X keymap, decides about the console.
  if (facts.session == Session::X11) facts.consoleSwitchKeys = ConsoleSwitchKeys(display);
  XCloseDisplay(display);
}
#else
void ReadX11(DesktopFacts&, bool (*)(std::uint32_t)) {}
#endif

// Displays as SDL gives them to the game, through its X11 driver.
int CountX11Displays() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  int count = 0;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    count = SDL_GetNumVideoDisplays();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return count < 0 ? 0 : count;
}

// --- GNOME: the answer it keeps in xdg-desktop-portal's permission store ----
#if BB_HAVE_DBUS
ShortcutsAnswer AnswerIn(DBusMessage* reply) {
  DBusMessageIter args, table;
  if (!dbus_message_iter_init(reply, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY)
    return ShortcutsAnswer::Unknown;
  dbus_message_iter_recurse(&args, &table);
  for (; dbus_message_iter_get_arg_type(&table) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&table)) {
    DBusMessageIter entry, values;
    dbus_message_iter_recurse(&table, &entry);
    const char* app = nullptr;
    dbus_message_iter_get_basic(&entry, &app);
    if (std::strcmp(app, kMenuEntry) != 0 || !dbus_message_iter_next(&entry)) continue;
    dbus_message_iter_recurse(&entry, &values);
    for (; dbus_message_iter_get_arg_type(&values) == DBUS_TYPE_STRING; dbus_message_iter_next(&values)) {
      const char* value = nullptr;
      dbus_message_iter_get_basic(&values, &value);
      if (std::strcmp(value, "GRANTED") == 0) return ShortcutsAnswer::Allowed;
      if (std::strcmp(value, "DENIED") == 0) return ShortcutsAnswer::Denied;
    }
  }
  return ShortcutsAnswer::NotAsked;
}

ShortcutsAnswer ReadGnomeAnswer() {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (bus == nullptr) {
    dbus_error_free(&error);
    return ShortcutsAnswer::Unknown;
  }
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.impl.portal.PermissionStore",
                                                   "/org/freedesktop/impl/portal/PermissionStore",
                                                   "org.freedesktop.impl.portal.PermissionStore", "Lookup");
  const char* table = "gnome";
  const char* id = "shortcuts-inhibitor";
  dbus_message_append_args(call, DBUS_TYPE_STRING, &table, DBUS_TYPE_STRING, &id, DBUS_TYPE_INVALID);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 3000, &error);
  ShortcutsAnswer answer = ShortcutsAnswer::Unknown;
  if (reply != nullptr) {
    answer = AnswerIn(reply);
    dbus_message_unref(reply);
  } else if (dbus_error_has_name(&error, "org.freedesktop.portal.Error.NotFound")) {
    answer = ShortcutsAnswer::NotAsked;  // no program was ever asked
  }
  dbus_error_free(&error);
  dbus_message_unref(call);
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return answer;
}
#else
ShortcutsAnswer ReadGnomeAnswer() { return ShortcutsAnswer::Unknown; }
#endif

// The menu entry in the user's or the system's application folders.
bool MenuEntryInstalled() {
  std::string home = Env("XDG_DATA_HOME");
  if (home.empty() && !Env("HOME").empty()) home = Env("HOME") + "/.local/share";
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::stringstream all(home + ":" + dirs);
  std::error_code ignored;
  for (std::string dir; std::getline(all, dir, ':');)
    if (!dir.empty() && std::filesystem::exists(dir + "/applications/" + kMenuEntry, ignored)) return true;
  return false;
}

bool IsGnome(const std::string& desktop) {
  std::stringstream names(desktop);
  for (std::string name; std::getline(names, name, ':');)
    if (name == "GNOME") return true;
  return false;
}

// The session the game's own start-up would pick: a native Wayland window
// first, X11 where that cannot open; the user's SDL_VIDEODRIVER decides.
Session PickSession(const std::string& driver, bool wayland, bool x11) {
  const bool waylandDesktop = !Env("WAYLAND_DISPLAY").empty();
  const bool x11Asked = driver.rfind("x11", 0) == 0;
  if (driver.rfind("wayland", 0) == 0) return wayland ? Session::WaylandNative : Session::NoDisplay;
  if (!x11Asked && !driver.empty()) return Session::NoDisplay;  // a driver without a desktop
  if (!x11Asked && wayland) return Session::WaylandNative;
  if (!x11) return Session::NoDisplay;
  return waylandDesktop ? Session::XWayland : Session::X11;
}

bool X11Reachable() {
#if BB_HAVE_X11
  if (Display* display = XOpenDisplay(nullptr)) {
    XCloseDisplay(display);
    return true;
  }
#endif
  return false;
}

}  // namespace

DesktopFacts ObserveDesktop(bool (*listed)(std::uint32_t vkCode)) {
  DesktopFacts facts;
  facts.desktop = Env("XDG_CURRENT_DESKTOP");
  facts.videoDriver = Env("SDL_VIDEODRIVER");
  const bool waylandAsked = !Env("WAYLAND_DISPLAY").empty() || facts.videoDriver.rfind("wayland", 0) == 0;
  const std::optional<WaylandGlobals> wayland = waylandAsked ? ReadWayland() : std::nullopt;
  // X is asked about only where the game would use it: on a Wayland desktop
  // opening it can start XWayland, and GNOME's may keep the caller waiting.
  const bool x11Asked = facts.videoDriver.rfind("x11", 0) == 0;
  const bool x11 = wayland.has_value() && !x11Asked ? false : X11Reachable();
  facts.session = PickSession(facts.videoDriver, wayland.has_value(), x11);
  facts.gnome = IsGnome(facts.desktop);
  if (facts.session == Session::WaylandNative) {
    facts.inhibitorOffered = wayland->inhibitor;
    facts.displays = wayland->outputs;
    if (facts.gnome) {
      facts.gnomeAnswer = ReadGnomeAnswer();
      facts.menuEntryInstalled = MenuEntryInstalled();
    }
  } else if (facts.session == Session::X11 || facts.session == Session::XWayland) {
    ReadX11(facts, listed);
    facts.displays = CountX11Displays();
  }
  return facts;
}

}  // namespace platform

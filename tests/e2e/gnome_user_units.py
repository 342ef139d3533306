"""Stands in, on the test desktop's session bus, for the one thing gnome-shell
asks of the systemd user manager at start: whether the input-method daemon
is a user unit. In a real GNOME session it is, and the shell starts nothing.

Without an answer the shell starts ibus-daemon itself, running a JavaScript
function in the forked child before exec; now and then (about one start in
forty here) that child deadlocks and the shell waits on it for ever, with
XWayland never answering. Every other unit is unknown, as without systemd.

Owns org.freedesktop.systemd1 on the bus of DBUS_SESSION_BUS_ADDRESS and
serves until the bus goes.
"""
from gi.repository import Gio, GLib

NAME = "org.freedesktop.systemd1"
PATH = "/org/freedesktop/systemd1"
UNITS = {"org.freedesktop.IBus.session.GNOME.service":
         PATH + "/unit/org_2efreedesktop_2eIBus_2esession_2eGNOME_2eservice"}
INTERFACE = Gio.DBusNodeInfo.new_for_xml("""
<node><interface name="org.freedesktop.systemd1.Manager">
  <method name="GetUnit"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
</interface></node>""").interfaces[0]


def on_call(_bus, _sender, _path, _interface, method, params, invocation):
    unit = params.unpack()[0]
    if method == "GetUnit" and unit in UNITS:
        invocation.return_value(GLib.Variant("(o)", (UNITS[unit],)))
    else:
        invocation.return_dbus_error("org.freedesktop.systemd1.NoSuchUnit", f"Unit {unit} not loaded.")


def main():
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.register_object(PATH, INTERFACE, on_call)
    bus.connect("closed", lambda *_: loop.quit())
    Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, None, lambda *_: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()

"""Drops a file onto an X window as a file manager does, through the XDND protocol."""
import time

from Xlib import X, display
from Xlib.protocol import event


def drop_file(display_name, target_id, path, timeout=10, vanish=False):
    """Offers `path` as a text/uri-list to window `target_id` under the pointer and drops it there;
    returns once the window has said it is finished with the drop, or, with `vanish`, as soon as
    the file is handed over, the source window going away before the target's answer (a file
    manager closed at that moment)."""
    d = display.Display(display_name)
    try:
        atom = d.intern_atom
        root = d.screen().root
        source = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        target = d.create_resource_object("window", target_id)
        source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)

        def send(kind, data):
            message = event.ClientMessage(window=target, client_type=atom(kind), data=(32, data + [0] * (5 - len(data))))
            target.send_event(message, event_mask=0)
            d.flush()

        pointer = root.query_pointer()
        send("XdndEnter", [source.id, 5 << 24, atom("text/uri-list")])
        send("XdndPosition", [source.id, 0, (pointer.root_x << 16) | pointer.root_y, X.CurrentTime,
                              atom("XdndActionCopy")])
        end = time.monotonic() + timeout
        dropped = False
        while time.monotonic() < end:
            while d.pending_events():
                e = d.next_event()
                if e.type == X.ClientMessage and e.client_type == atom("XdndStatus") and not dropped:
                    send("XdndDrop", [source.id, 0, X.CurrentTime])
                    dropped = True
                elif e.type == X.SelectionRequest:
                    uri = ("file://" + path + "\r\n").encode()
                    e.requestor.change_property(e.property, e.target, 8, uri)
                    notify = event.SelectionNotify(time=e.time, requestor=e.requestor, selection=e.selection,
                                                   target=e.target, property=e.property)
                    e.requestor.send_event(notify, event_mask=0)
                    d.flush()
                    if vanish:
                        return
                elif e.type == X.ClientMessage and e.client_type == atom("XdndFinished"):
                    return  # only now may the source window go: the target still writes to it before
            time.sleep(0.02)
        raise AssertionError("the window did not take the drop")
    finally:
        d.close()

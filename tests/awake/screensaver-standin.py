#!/usr/bin/python3
"""A stand-in for a desktop's org.freedesktop.ScreenSaver on the session bus.

Writes one line per event to the file given, flushed as it happens:
  ready
  inhibit COOKIE SENDER "APPLICATION" "REASON"
  uninhibit COOKIE SENDER
  gone SENDER          (a client that had called it left the bus)
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.ScreenSaver"


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.log = log
        self.cookie = 0
        self.callers = set()
        bus.add_signal_receiver(self.owner_changed, "NameOwnerChanged", "org.freedesktop.DBus")

    def write(self, line):
        self.log.write(line + "\n")
        self.log.flush()

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="u", sender_keyword="sender")
    def Inhibit(self, application, reason, sender=None):
        self.cookie += 1
        self.callers.add(sender)
        self.write(f'inhibit {self.cookie} {sender} "{application}" "{reason}"')
        return dbus.UInt32(self.cookie)

    @dbus.service.method(INTERFACE, in_signature="u", sender_keyword="sender")
    def UnInhibit(self, cookie, sender=None):
        self.write(f"uninhibit {int(cookie)} {sender}")

    def owner_changed(self, name, old_owner, new_owner):
        if name in self.callers and not new_owner:
            self.write(f"gone {name}")


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    log = open(sys.argv[1], "a", buffering=1)
    service = ScreenSaver(bus, log)
    name = dbus.service.BusName(INTERFACE, bus)  # noqa: F841 (held while it runs)
    service.write("ready")
    GLib.MainLoop().run()


main()

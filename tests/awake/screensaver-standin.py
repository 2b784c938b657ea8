#!/usr/bin/python3
"""A stand-in for a desktop's org.freedesktop.ScreenSaver on the session bus.

Writes one line per event to the file given, flushed as it happens:
  ready
  inhibit COOKIE SENDER "APPLICATION" "REASON"
  answered COOKIE      (when the answer to Inhibit goes out)
  uninhibit COOKIE SENDER
  gone SENDER          (a client that had called it left the bus)

While a file named as the log plus ".slow" exists, Inhibit answers only after
SLOW_MS, as a busy desktop may.
"""
import os
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = "org.freedesktop.ScreenSaver"
SLOW_MS = 10000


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

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="u", sender_keyword="sender",
                         async_callbacks=("reply", "error"))
    def Inhibit(self, application, reason, sender=None, reply=None, error=None):
        self.cookie += 1
        cookie = self.cookie
        self.callers.add(sender)
        self.write(f'inhibit {cookie} {sender} "{application}" "{reason}"')

        def answer():
            self.write(f"answered {cookie}")
            reply(dbus.UInt32(cookie))
            return False

        if os.path.exists(self.log.name + ".slow"):
            GLib.timeout_add(SLOW_MS, answer)
        else:
            answer()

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

"""The fault driver, a program that fails on purpose after a key (tests/window/fault_driver.cpp,
tests/web/fault_driver.cpp), as its tests see it: its name, its picture and its message."""

from facts import TEXTS
from picture import PALETTE_RGB

FAULT_DRIVER = "fault_driver"  # the executable's name: its window's title and the name in the message


def fault_message(line):
    return "%s %s [%d%s]\r\n" % (TEXTS["fault"], FAULT_DRIVER, line, TEXTS["fault_line"])


def fault_driver_painted(view):
    if view.at(200, 150) != PALETTE_RGB[12]:
        return "the driver's red box is not shown"
    return None

#!/usr/bin/python3
"""The demonstration window in Python: the demo's own form (demo/unit1.ui), a label, a button,
an edit box and the aqua bar LED that each click on the button toggles.

    ./demo.sh --python          (or: PYTHONPATH=build/python /usr/bin/python3 python/demo.py)
"""

import os
import sys

from PyQt6 import uic
from PyQt6.QtGui import QIcon, QPixmap
from PyQt6.QtWidgets import QApplication, QWidget

import ledcontrol

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "demo", "unit1.ui")


class TForm1(QWidget):
    """The window; its layout and every setting of the LED come from the form."""

    def __init__(self):
        super().__init__()
        # The form connects Button1 to Form1.Button1Click; PyQt6's uic looks a receiver other
        # than the form's class up as an attribute of the window.
        self.Form1 = self
        uic.loadUi(FORM, self)

    def Button1Click(self):
        self.bgraLedEx1.SetActive(not self.bgraLedEx1.Active())


def led_icon():
    """The control's own look in aqua, as the window's icon."""
    led = ledcontrol.TbgraLedEx()
    led.SetColor(ledcontrol.clAqua)
    led.resize(64, 64)
    led.RenderControl()
    return QIcon(QPixmap.fromImage(led.BufferImage()))


def main():
    # Qt's X11 and Wayland plugins abort without a display; say what to do instead.
    if not any(os.environ.get(name) for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")):
        print(f"{sys.argv[0]}: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
              f"run it under a virtual X server: xvfb-run -a {sys.argv[0]}", file=sys.stderr)
        return 1
    app = QApplication(sys.argv)
    app.setWindowIcon(led_icon())
    form1 = TForm1()
    form1.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())

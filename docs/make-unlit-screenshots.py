#!/usr/bin/python3
"""Regenerates docs/unlit-light.png and docs/unlit-dark.png: unlit lamps of every status colour
on Fusion's light palette and on a dark one, as they are by default and with readableUnlit (at
least 3:1 contrast against the window), a lit lamp of each colour beside them.

    PYTHONPATH=BUILD_DIR/python QT_QPA_PLATFORM=offscreen docs/make-unlit-screenshots.py
"""

import os
import sys

from PyQt6.QtGui import QColor, QPalette
from PyQt6.QtWidgets import QApplication, QGridLayout, QLabel, QStyleFactory, QWidget

import ledcontrol

COLOURS = ["red", "#ffbf00", "lime", "dodgerblue", "blue", "grey"]
HERE = os.path.dirname(os.path.abspath(__file__))


def dark_palette(light):
    """The dark palette applications give Fusion: a window of #353535."""
    dark = QPalette(light)
    for role, colour in ((QPalette.ColorRole.Window, QColor(53, 53, 53)), (QPalette.ColorRole.WindowText, QColor("white")),
                         (QPalette.ColorRole.Base, QColor(35, 35, 35)), (QPalette.ColorRole.Text, QColor("white")),
                         (QPalette.ColorRole.Button, QColor(53, 53, 53)), (QPalette.ColorRole.ButtonText, QColor("white"))):
        dark.setColor(role, colour)
    return dark


def panel(palette):
    window = QWidget()
    window.setPalette(palette)
    window.setAutoFillBackground(True)
    grid = QGridLayout(window)
    rows = (("lit", True, False), ("unlit", False, False), ("unlit, readableUnlit", False, True))
    for row, (caption, active, readable) in enumerate(rows):
        grid.addWidget(QLabel(caption), row, 0)
        for column, colour in enumerate(COLOURS, start=1):
            led = ledcontrol.TbgraLedEx()
            led.setFixedSize(24, 24)
            led.setColor(QColor(colour))
            led.setActive(active)
            led.setReadableUnlit(readable)
            grid.addWidget(led, row, column)
    return window


def main():
    app = QApplication(sys.argv)
    fusion = QStyleFactory.create("Fusion")
    app.setStyle(fusion)
    light = fusion.standardPalette()
    for name, palette in (("light", light), ("dark", dark_palette(light))):
        window = panel(palette)
        window.show()
        app.processEvents()
        window.grab().save(os.path.join(HERE, f"unlit-{name}.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())

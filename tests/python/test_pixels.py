"""The lamp Python shows is the library's lamp: the widget's buffer equals ledrender's picture
for the same parameters, whichever way Python set them."""

import pytest
from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor, QImage, QPainter

import ledcontrol
from conftest import rgba_bytes


def by_qcolor(led, name):
    led.setColor(QColor(name))


def by_cl_constant(led, name):
    led.SetColor(getattr(ledcontrol, "cl" + name.capitalize()))


def by_property(led, name):
    assert led.setProperty("color", QColor(name))


# (size, shape, lit, bright, colour name, how the colour is set)
CASES = [
    ((24, 24), "round", True, True, "aqua", by_qcolor),
    ((24, 24), "round", False, True, "aqua", by_cl_constant),
    ((30, 20), "square", True, False, "red", by_property),
    ((88, 12), "square", True, False, "aqua", by_cl_constant),
    ((88, 12), "square", False, False, "aqua", by_qcolor),
    ((17, 33), "round", True, True, "fuchsia", by_property),
    ((40, 40), "square", False, True, "lime", by_cl_constant),
]


def set_up(led, size, shape, lit, bright, colour, set_colour):
    led.resize(*size)
    set_colour(led, colour)
    led.SetBgraLedType(ledcontrol.ledSquare if shape == "square" else ledcontrol.ledRound)
    led.setActive(lit)
    led.setProperty("Bright", bright)
    led.show()


@pytest.mark.parametrize("size, shape, lit, bright, colour, set_colour", CASES,
                         ids=[f"{c[1]}-{c[0][0]}x{c[0][1]}-{'lit' if c[2] else 'unlit'}-{c[5].__name__}"
                              for c in CASES])
def test_buffer_equals_ledrender(qtbot, led, ledrender, size, shape, lit, bright, colour, set_colour):
    set_up(led, size, shape, lit, bright, colour, set_colour)
    qtbot.waitExposed(led)
    expected = ledrender(size=size, type=shape, active=lit, bright=bright, color=QColor(colour).name())
    assert rgba_bytes(led.BufferImage()) == rgba_bytes(expected)


def test_painted_widget_shows_the_buffer(qtbot, ledrender):
    """What reaches the screen: the LED painted over an opaque parent is ledrender's picture
    composited over the parent's colour."""
    from PyQt6.QtWidgets import QWidget

    background = QColor(40, 60, 80)
    parent = QWidget()
    qtbot.addWidget(parent)
    parent.setAutoFillBackground(True)
    palette = parent.palette()
    palette.setColor(parent.backgroundRole(), background)
    parent.setPalette(palette)
    parent.resize(100, 40)
    led = ledcontrol.TbgraLedEx(parent)
    led.setGeometry(6, 8, 88, 24)
    led.SetColor(ledcontrol.clAqua)
    parent.show()
    qtbot.waitExposed(parent)

    expected = QImage(100, 40, QImage.Format.Format_ARGB32_Premultiplied)
    expected.fill(background)
    painter = QPainter(expected)
    painter.drawImage(QPoint(6, 8), ledrender(size=(88, 24), color="clAqua"))
    painter.end()
    assert rgba_bytes(parent.grab().toImage()) == rgba_bytes(expected)

"""A Python subclass overrides the hooks the C++ class calls: the change hook, the render and
paint hooks, and the virtual setters."""

from PyQt6.QtCore import QPoint
from PyQt6.QtGui import QColor

import ledcontrol


class Recording(ledcontrol.TbgraLedEx):
    def __init__(self):
        super().__init__()
        self.calls = []

    def DoChange(self):
        self.calls.append("DoChange")
        super().DoChange()            # OnChange still comes

    def RenderControl(self):
        self.calls.append("RenderControl")
        super().RenderControl()

    def SetColor(self, value):
        self.calls.append(("SetColor", value))
        super().SetColor(value)


def test_change_and_render_hooks_reach_python(qtbot):
    led = Recording()
    qtbot.addWidget(led)
    changes = []
    led.OnChange.connect(changes.append)

    led.calls.clear()
    led.SetActive(False)
    assert led.calls == ["RenderControl", "DoChange"]
    assert changes == [led]
    # The C++ slot calls the virtual setter, which is the Python one.
    led.calls.clear()
    led.setColor(ledcontrol.clRed)
    assert ("SetColor", ledcontrol.clRed) in led.calls and led.Color() == ledcontrol.clRed


def test_render_override_replaces_the_lamp(qtbot):
    class Blank(ledcontrol.TbgraLedEx):
        def RenderControl(self):
            pass                      # no lamp at all

    for cls, rendered in ((ledcontrol.TbgraLedEx, True), (Blank, False)):
        led = cls()
        qtbot.addWidget(led)
        led.show()
        qtbot.waitExposed(led)
        led.SetColor(ledcontrol.clRed)
        assert led.BufferImage().isNull() != rendered, cls.__name__


def test_paint_override_draws_on_the_canvas(qtbot):
    class Marked(ledcontrol.TbgraLedEx):
        def Paint(self):
            super().Paint()
            self.Canvas().fillRect(0, 0, 4, 4, QColor("magenta"))  # over the lamp

    led = Marked()
    qtbot.addWidget(led)
    led.resize(24, 24)
    image = led.grab().toImage()
    assert image.pixelColor(QPoint(1, 1)) == QColor("magenta")
    assert image.pixelColor(QPoint(12, 12)) != QColor("magenta")

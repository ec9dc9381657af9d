"""A segmented level bar for a status panel, on the LED library's buffered control base.

`segments` blocks in a row, the first value% of them lit in `color`, the rest dim. The look is
drawn with QPainter into the base's buffer in RenderControl(), which runs only when the value,
the segments, the colour or the size change; every paint only composites the buffer, and the
base batches updates, draws the debug marks and the form designer's outline.

    PYTHONPATH=<where ledcontrol is installed> /usr/bin/python3 levelbar.py
"""

import sys

from PyQt6.QtCore import QRectF, QSize, Qt, pyqtProperty, pyqtSignal
from PyQt6.QtGui import QColor, QPainter
from PyQt6.QtWidgets import QSizePolicy

import ledcontrol


class LevelBar(ledcontrol.TbgraBaseControlEx):
    valueChanged = pyqtSignal(int)
    segmentsChanged = pyqtSignal(int)
    colorChanged = pyqtSignal(QColor)

    def __init__(self, parent=None):
        super().__init__(parent)
        self._value = 0
        self._segments = 10
        self._color = QColor(0, 200, 80)
        self.setSizePolicy(QSizePolicy.Policy.Expanding, QSizePolicy.Policy.Fixed)

    def sizeHint(self):
        return QSize(120, 16)

    # Properties for Designer, .ui files and style sheets (qproperty-color).
    def getValue(self):
        return self._value

    def setValue(self, value):
        value = max(0, min(100, int(value)))
        if value == self._value:
            return
        self._value = value
        self.Redraw()  # render once now; paints until the next change only composite
        self.valueChanged.emit(value)

    value = pyqtProperty(int, getValue, setValue, notify=valueChanged)

    def getSegments(self):
        return self._segments

    def setSegments(self, segments):
        segments = max(1, min(50, int(segments)))
        if segments == self._segments:
            return
        self._segments = segments
        self.Redraw()
        self.segmentsChanged.emit(segments)

    segments = pyqtProperty(int, getSegments, setSegments, notify=segmentsChanged)

    def getColor(self):
        return QColor(self._color)

    def setColor(self, color):
        color = QColor(color)
        if not color.isValid() or color == self._color:
            return
        self._color = color
        self.Redraw()
        self.colorChanged.emit(color)

    color = pyqtProperty(QColor, getColor, setColor, notify=colorChanged)

    def RenderControl(self):
        size = self.BufferSize()  # device pixels: crisp on a 2x screen
        with ledcontrol.ControlBuffer.Painter(self.RenderBuffer(), size) as painter:
            self.draw(painter, size, self._value, self._segments, self._color)
        super().RenderControl()  # last: the debug marks go over the look

    @staticmethod
    def draw(painter, size, value, segments, color):
        """The look at `size` device pixels, the same in C++ (LevelBar::Draw)."""
        if size.isEmpty():
            return
        painter.setRenderHint(QPainter.RenderHint.Antialiasing)
        painter.setPen(Qt.PenStyle.NoPen)
        gap = max(1.0, size.height() / 8.0)
        width = (size.width() - gap * (segments - 1)) / segments
        radius = min(width, float(size.height())) / 4
        lit = (value * segments + 50) // 100
        dim = QColor(color)
        dim.setAlpha(60)  # translucent: the panel shows through an unlit segment
        for i in range(segments):
            painter.setBrush(color if i < lit else dim)
            painter.drawRoundedRect(QRectF(i * (width + gap), 0, width, size.height()), radius, radius)


def main():
    from PyQt6.QtWidgets import QApplication, QHBoxLayout, QSlider, QVBoxLayout, QWidget

    app = QApplication(sys.argv)
    window = QWidget(windowTitle="Tank level")
    bar = LevelBar()
    bar.setValue(40)
    alarm = ledcontrol.TbgraLedEx()
    alarm.setColor("red")
    alarm.setActive(False)
    slider = QSlider(Qt.Orientation.Horizontal)
    slider.setRange(0, 100)
    slider.setValue(bar.value)
    slider.valueChanged.connect(bar.setValue)
    bar.valueChanged.connect(lambda value: alarm.setActive(value > 80))

    row = QHBoxLayout()
    row.addWidget(bar)
    row.addWidget(alarm)
    layout = QVBoxLayout(window)
    layout.addLayout(row)
    layout.addWidget(slider)
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())

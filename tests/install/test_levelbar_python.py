"""The Python level bar example (examples/levelbar_python), against the installed package only
(PYTHONPATH is the prefix's package folder): its buffer holds exactly what QPainter draws on a
plain image; a repaint renders nothing; a nested batch of updates composites once; Debug lays
the marks over the drawing. And what an exception raised in a Python RenderControl() does.

Run by install_and_consume.cmake: pytest with pytest-qt, LEVELBAR_EXAMPLE naming the example's
folder.
"""

import os
import signal
import subprocess
import sys
import textwrap

import pytest
from PyQt6.QtCore import QSize
from PyQt6.QtGui import QColor, QImage, QPainter
from PyQt6.QtWidgets import QApplication

sys.path.insert(0, os.environ["LEVELBAR_EXAMPLE"])
from levelbar import LevelBar  # noqa: E402

import ledcontrol  # noqa: E402


def reference(size, value, segments, color):
    """What QPainter draws on a plain transparent image, in the buffer's straight alpha."""
    image = QImage(size, QImage.Format.Format_ARGB32_Premultiplied)
    image.fill(0)
    painter = QPainter(image)
    LevelBar.draw(painter, size, value, segments, color)
    painter.end()
    return image.convertToFormat(QImage.Format.Format_RGBA8888)


class CountingBar(LevelBar):
    def __init__(self):
        super().__init__()
        self.renders = self.composites = self.update_requests = 0

    def RenderControl(self):
        self.renders += 1
        super().RenderControl()

    def DrawControl(self):
        if self.Canvas() is not None:
            self.composites += 1
        super().DrawControl()

    def UpdateControl(self):
        self.update_requests += 1
        super().UpdateControl()


def test_the_package_is_the_installed_one():
    prefix = os.path.realpath(os.environ["LEDCONTROL_PREFIX"])
    assert os.path.realpath(ledcontrol.__file__).startswith(prefix + os.sep), ledcontrol.__file__


@pytest.mark.parametrize("size, value, segments, color", [
    ((120, 16), 40, 10, QColor(0, 200, 80)),
    ((37, 9), 100, 7, QColor(255, 128, 0)),
    ((200, 31), 3, 12, QColor(30, 60, 250)),
    ((5, 5), 0, 1, QColor(255, 0, 0)),
])
def test_the_buffer_holds_qpainters_drawing(qtbot, size, value, segments, color):
    bar = LevelBar()
    qtbot.addWidget(bar)
    bar.setSegments(segments)
    bar.setColor(color)
    bar.setValue(value)
    bar.show()                         # a hidden widget gets its resize event when shown
    bar.resize(*size)
    assert bar.BufferSize() == QSize(*size)
    buffer = bar.BufferImage()
    assert buffer.format() == QImage.Format.Format_RGBA8888
    assert buffer == reference(QSize(*size), value, segments, color)


def test_a_repaint_renders_nothing_and_a_batch_composites_once(qtbot):
    bar = CountingBar()
    qtbot.addWidget(bar)
    bar.resize(120, 16)
    bar.setValue(50)
    bar.show()
    qtbot.waitExposed(bar)

    QApplication.processEvents()
    renders, composites = bar.renders, bar.composites
    bar.repaint()
    bar.repaint()
    assert (bar.renders, bar.composites) == (renders, composites + 2)
    bar.setValue(50)
    assert bar.renders == renders
    bar.setValue(70)
    assert bar.renders == renders + 1

    QApplication.processEvents()
    composites, requests = bar.composites, bar.update_requests
    bar.BeginUpdate()
    bar.BeginUpdate()
    bar.setValue(10)
    bar.repaint()
    bar.setValue(20)
    bar.EndUpdate()
    bar.repaint()
    QApplication.processEvents()
    assert bar.composites == composites
    bar.EndUpdate()
    QApplication.processEvents()
    assert (bar.composites, bar.update_requests) == (composites + 1, requests + 1)


def test_debug_lays_the_marks_over_the_drawing(qtbot):
    bar = LevelBar()
    qtbot.addWidget(bar)
    bar.setValue(70)
    bar.show()
    bar.resize(120, 16)
    plain = bar.BufferImage()
    bar.SetDebug(True)
    marked = bar.BufferImage()
    bar.SetDebug(False)
    assert bar.BufferImage() == plain

    w, h = plain.width(), plain.height()
    cx, cy = w // 2 - 1, h // 2 - 1
    changed = [(x, y) for y in range(h) for x in range(w) if plain.pixel(x, y) != marked.pixel(x, y)]
    assert len(changed) > w + h
    assert all(plain.pixel(x, y) ^ marked.pixel(x, y) == 0xFFFF0000 for x, y in changed)
    assert all(x in (0, w - 1, cx) or y in (0, h - 1, cy) for x, y in changed)
    assert (w // 4, cy) in changed and (cx, h // 4) in changed


class Failing(ledcontrol.TbgraBaseControlEx):
    def RenderControl(self):
        raise RuntimeError("render failed")


@pytest.mark.qt_no_exception_capture
def test_an_exception_in_render_reaches_the_excepthook_and_the_program_goes_on(qtbot, monkeypatch):
    # With an excepthook of the program's own (as GUI programs install), PyQt hands it the
    # exception and C++ goes on after the call.
    seen = []
    monkeypatch.setattr(sys, "excepthook", lambda *info: seen.append(info))
    bar = Failing()
    qtbot.addWidget(bar)
    bar.show()
    bar.resize(30, 10)                 # RenderControl() through C++'s resize handling
    renders = len(seen)
    bar.Redraw()
    assert renders >= 1 and len(seen) == renders + 1
    assert all(info[0] is RuntimeError and str(info[1]) == "render failed" for info in seen)
    bar.SetDebug(True)                 # the control still works
    assert bar.Debug() and len(seen) == renders + 2


def test_with_pythons_own_excepthook_pyqt_ends_the_process():
    # PyQt6 (6.4) ends the process (qFatal(), so abort()) after printing the traceback when the
    # hook is Python's default one: the exception cannot be raised across C++ frames.
    code = textwrap.dedent("""
        import sys
        from PyQt6.QtWidgets import QApplication
        import ledcontrol

        class Failing(ledcontrol.TbgraBaseControlEx):
            def RenderControl(self):
                raise RuntimeError("render failed")

        app = QApplication([])
        Failing().Redraw()
        print("still running")
    """)
    result = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)
    assert "RuntimeError: render failed" in result.stderr
    assert "still running" not in result.stdout
    assert result.returncode == -signal.SIGABRT

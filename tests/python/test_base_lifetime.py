"""A buffered control's buffer and the painters on it end with the control: Python keeps its
objects, but sip knows they are gone, and using one raises RuntimeError instead of reaching
freed memory."""

import gc

import pytest
from PyQt6 import sip
from PyQt6.QtCore import QCoreApplication, QEvent, QSize
from PyQt6.QtGui import QColor
from PyQt6.QtWidgets import QWidget

import ledcontrol


class Bar(ledcontrol.TbgraBaseControlEx):
    """A subclass that keeps what it rendered with, as a careless one would."""

    def RenderControl(self):
        self.kept = self.RenderBuffer()
        with ledcontrol.ControlBuffer.Painter(self.kept, self.BufferSize()) as painter:
            painter.fillRect(0, 0, 8, 8, QColor("blue"))
        super().RenderControl()


def bar_without_parent():
    bar = Bar()
    return bar, bar


def bar_on_a_parent():
    parent = QWidget()
    return Bar(parent), parent


# Each ending takes the only reference to the control's owner (the control or its parent).
def delete_through_sip(owners):
    sip.delete(owners.pop())          # the parent, when there is one: its child goes with it


def delete_later(owners):
    owners.pop().deleteLater()
    QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete.value)


def drop_the_last_reference(owners):
    owners.pop()                      # a control Python owns dies with its last reference
    gc.collect()


ENDINGS = [
    pytest.param(bar_without_parent, delete_through_sip, id="sip.delete"),
    pytest.param(bar_on_a_parent, delete_through_sip, id="parent deleted"),
    pytest.param(bar_without_parent, delete_later, id="deleteLater"),
    pytest.param(bar_on_a_parent, delete_later, id="parent deleteLater"),
    pytest.param(bar_without_parent, drop_the_last_reference, id="last reference dropped"),
]


def kill(make, end, keep):
    """Makes a rendered control, lets `keep(bar)` take what it wants, ends the control the
    way `end` does and returns what was kept."""
    bar, owner = make()
    bar.resize(8, 8)
    bar.Redraw()
    kept = keep(bar)
    owners = [owner]
    del bar, owner
    end(owners)
    return kept


@pytest.mark.parametrize("make, end", ENDINGS)
def test_the_buffer_ends_with_its_control(qapp, make, end):
    buffer, rendered_with = kill(make, end, lambda bar: (bar.RenderBuffer(), bar.kept))
    assert buffer is rendered_with    # one Python object per buffer
    assert sip.isdeleted(buffer)
    with pytest.raises(RuntimeError, match="deleted"):
        buffer.Size()
    with pytest.raises(RuntimeError, match="deleted"):
        buffer.Clear(QSize(4, 4))
    with pytest.raises(RuntimeError, match="deleted"):
        ledcontrol.ControlBuffer.Painter(buffer, QSize(4, 4))


def open_painter(bar):
    return ledcontrol.ControlBuffer.Painter(bar.RenderBuffer(), QSize(8, 8))


def ended_painter(bar):
    painter = open_painter(bar)
    painter.End()
    return painter


@pytest.mark.parametrize("make, end", ENDINGS)
@pytest.mark.parametrize("keep", [open_painter, ended_painter])
def test_a_painter_ends_with_its_control(qapp, make, end, keep):
    painter = kill(make, end, keep)
    assert sip.isdeleted(painter)
    with pytest.raises(RuntimeError, match="deleted"):
        painter.fillRect(0, 0, 2, 2, QColor("red"))
    with pytest.raises(RuntimeError, match="deleted"):
        painter.End()
    with pytest.raises(RuntimeError, match="deleted"):
        painter.__exit__(None, None, None)
    del painter
    gc.collect()                      # and collecting it reaches nothing either


def test_a_painter_collected_after_its_control_reaches_nothing(qapp):
    bar = Bar()
    painter = open_painter(bar)
    sip.delete(bar)
    del painter
    gc.collect()
    # Still alive and well: a new control renders as ever.
    bar = Bar()
    bar.resize(8, 8)
    bar.Redraw()
    assert bar.BufferImage().pixelColor(4, 4) == QColor("blue")
    sip.delete(bar)


def test_buffer_and_painter_live_as_long_as_the_control(qtbot):
    bar = Bar()
    qtbot.addWidget(bar)
    bar.resize(8, 8)
    bar.Redraw()
    buffer = bar.RenderBuffer()
    del bar.kept
    gc.collect()
    assert not sip.isdeleted(buffer) and buffer is bar.RenderBuffer()
    with ledcontrol.ControlBuffer.Painter(buffer, QSize(6, 5)) as painter:
        painter.fillRect(0, 0, 6, 5, QColor("red"))
    assert not sip.isdeleted(painter)
    assert buffer.Size() == QSize(6, 5)
    assert buffer.Image().pixelColor(3, 3) == QColor("red")

"""A status from Python: the state map on the widget, the delegate in a view, the lamp icon."""

import pytest
from PyQt6.QtCore import QSize, Qt
from PyQt6.QtGui import QColor, QImage, QStandardItem, QStandardItemModel
from PyQt6.QtWidgets import QTableView

import ledcontrol


def test_set_state_gives_the_mapped_look_with_each_signal_once(qtbot):
    led = ledcontrol.TbgraLedEx()
    qtbot.addWidget(led)
    led.setStateMap(ledcontrol.LedStateMap.StatusLamps())
    states, colours = [], []
    led.stateChanged.connect(states.append)
    led.colorChanged.connect(colours.append)
    led.setState(3)
    led.setState(3)
    assert (led.state(), led.color(), led.isActive(), led.blinkInterval()) == (3, QColor(255, 0, 0), True, 500)
    assert states == [3] and len(colours) == 1


def test_a_state_map_from_a_dict_refuses_what_is_no_look():
    status = ledcontrol.LedStateMap({0: ledcontrol.LedLook(QColor("grey"), False), 2: ledcontrol.LedLook(QColor("orange"))})
    assert status.States() == [0, 2] and len(status) == 2
    assert status.Look(0) == ledcontrol.LedLook(QColor("grey"), False, 0)
    with pytest.raises(TypeError):
        ledcontrol.LedStateMap({"one": ledcontrol.LedLook()})
    with pytest.raises(TypeError):
        ledcontrol.LedStateMap({1: "red"})


def test_the_delegate_draws_the_lamp_of_each_rows_state(qtbot):
    model = QStandardItemModel()
    for state in (0, 1, 2):
        item = QStandardItem()
        item.setData(state, Qt.ItemDataRole.DisplayRole)
        model.appendRow(item)
    view = QTableView()
    qtbot.addWidget(view)
    view.setModel(model)
    lamps = ledcontrol.LedDelegate(view)
    lamps.setStateMap(ledcontrol.LedStateMap.StatusLamps())
    view.setItemDelegateForColumn(0, lamps)
    assert view.itemDelegateForColumn(0) is lamps
    assert [lamps.lookAt(model.index(row, 0)).color for row in range(3)] == [
        QColor(128, 128, 128), QColor(0, 255, 0), QColor(255, 191, 0)]
    view.show()
    qtbot.waitExposed(view)
    image = view.viewport().grab().toImage()
    centre = view.visualRect(model.index(1, 0)).center() * image.devicePixelRatio()
    lit = image.pixelColor(centre)
    assert lit.green() > 200 and lit.red() < 60  # the lime lamp, not the cell's background


@pytest.mark.parametrize("size", [16, 24, 32])
def test_the_icon_is_the_lamp_at_the_size_asked_for(qtbot, size):
    icon = ledcontrol.LedIcon(QColor("red"), True, ledcontrol.ledSquare)
    pixmap = icon.pixmap(QSize(size, size))
    assert pixmap.size() == QSize(size, size)
    led = ledcontrol.TbgraLedEx()
    qtbot.addWidget(led)
    led.setColor(QColor("red"))
    led.setLedType(ledcontrol.ledSquare)
    led.resize(size, size)
    led.RenderControl()
    expected = led.BufferImage()
    assert expected.size() == pixmap.size()
    premultiplied = QImage.Format.Format_ARGB32_Premultiplied
    assert pixmap.toImage().convertToFormat(premultiplied) == expected.convertToFormat(premultiplied)

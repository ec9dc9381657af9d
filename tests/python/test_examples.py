"""The Python examples run against the package as it is: the device table's lamps, menu, caption
and LED come from the one state map, its names included."""

import importlib.util
import os

from PyQt6.QtCore import Qt

import ledcontrol
from conftest import REPO


def load(relative):
    found = importlib.util.spec_from_file_location(os.path.basename(relative)[:-3], os.path.join(REPO, relative))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def test_device_table_follows_the_selected_devices_state(qtbot):
    devicetable = load("examples/devicetable/python/devicetable.py")
    window, view, led, caption, menu = devicetable.build_window()
    qtbot.addWidget(window)
    status = devicetable.status_map()
    # The menu's entries are the map's states, by the names the map gives them.
    assert [a.text() for a in menu.actions()] == [status.Look(s).Name() for s in status.States()] == [
        "Off", "Running", "Warning", "Fault"]
    # Row 2 (the compressor, state 3) is selected: the LED shows the fault's look and name.
    assert (led.ledState(), led.color().name(), led.blinkInterval(), caption.text()) == (3, "#ff0000", 500, "Fault")
    view.selectRow(4)
    assert (led.ledState(), led.isActive(), caption.text()) == (0, False, "Off")
    menu.actions()[2].trigger()   # the chiller now warns
    model = view.model()
    # The status cells are read and shown as their states' names, the others as their text.
    spoken = Qt.ItemDataRole.AccessibleTextRole
    assert (model.index(4, 0).data(), model.index(4, 0).data(Qt.ItemDataRole.ToolTipRole)) == (2, "Warning")
    assert [model.index(row, 0).data(spoken) for row in range(3)] == ["Running", "Warning", "Fault"]
    assert (model.index(4, 0).data(spoken), model.index(4, 1).data(spoken)) == ("Warning", None)
    assert isinstance(model, ledcontrol.LedAccessibleTableModel) and model.nameColumn() == 1
    assert model.headerData(0, Qt.Orientation.Horizontal, spoken) == "Status: 1 Fault, 3 Warning"
    # The table says a fault when it comes; the selected device's LED does not say it again.
    assert not any(led.stateMap().Look(s).Announce() for s in status.States()) and status.Look(3).Announce()
    assert (led.ledState(), caption.text()) == (2, "Warning")
    assert view.itemDelegateForColumn(0).lookAt(model.index(4, 0)) == status.Look(2)
    assert isinstance(view.itemDelegateForColumn(0), ledcontrol.LedDelegate)

#!/usr/bin/env python3
"""A table of devices whose status column is a lamp (LedDelegate), a status menu with lamp icons
(LedIcon), and one LED widget that follows the selected device's state (setLedState). The
states' names come from the map itself (each LedLook's name), so the menu and the caption say
what the lamps show, and the view's model is a LedAccessibleTableModel: a screen reader reads each
status cell, and its tooltip shows, the state's name rather than its number; a device going to
Fault is said once by its name ("Compressor: Fault"), and the Status header sums up the table
("Status: 1 Fault, 2 Warning, 1 Off").

    python3 devicetable.py     (with the ledcontrol package installed, or PYTHONPATH=<build>/python)
"""

import sys

from PyQt6.QtCore import Qt
from PyQt6.QtGui import QStandardItem, QStandardItemModel
from PyQt6.QtWidgets import (QAbstractItemView, QApplication, QHBoxLayout, QLabel, QMainWindow,
                             QTableView, QVBoxLayout, QWidget)

import ledcontrol

DEVICES = [("Pump 1", "Basement", 1), ("Pump 2", "Basement", 2), ("Compressor", "Roof", 3),
           ("Boiler", "Basement", 1), ("Chiller", "Roof", 0), ("Fan coil 4", "Floor 2", 1),
           ("Door 12", "Lobby", 2), ("UPS", "Server room", 1)]


def status_map():
    """The states a device reports, each with its look and name, written as QML writes them."""
    return ledcontrol.LedStateMap({
        0: {"color": "grey", "active": False, "name": "Off"},
        1: {"color": ledcontrol.clLime, "name": "Running"},
        2: {"color": "#ffbf00", "name": "Warning"},
        3: {"color": ledcontrol.clRed, "blinkInterval": 500, "name": "Fault", "announce": True},
    })


def build_window():
    """The window and the parts a caller (or a test) looks at."""
    status = status_map()

    devices = QStandardItemModel(0, 3)
    devices.setHorizontalHeaderLabels(["Status", "Device", "Location"])
    for name, place, state in DEVICES:
        lamp = QStandardItem()
        lamp.setData(state, Qt.ItemDataRole.DisplayRole)  # the state the delegate maps to a look
        lamp.setEditable(False)
        devices.appendRow([lamp, QStandardItem(name), QStandardItem(place)])

    window = QMainWindow()
    window.setWindowTitle("Devices")
    view = QTableView()
    lamps = ledcontrol.LedDelegate(view)
    lamps.setStateMap(status)
    # The status cells read as their states' names ("Fault"), to screen readers and as tooltips.
    spoken = ledcontrol.LedAccessibleTableModel(view)
    spoken.setSourceModel(devices)
    spoken.setDelegateForColumn(0, lamps)
    # A device going to Fault through the model is said once by its name: "Compressor: Fault".
    spoken.setNameColumn(1)
    view.setModel(spoken)
    view.setItemDelegateForColumn(0, lamps)
    view.setSelectionBehavior(QAbstractItemView.SelectionBehavior.SelectRows)
    view.verticalHeader().hide()
    view.verticalHeader().setDefaultSectionSize(24)
    view.resizeColumnToContents(0)
    view.horizontalHeader().setStretchLastSection(True)

    # The selected device's status as a widget, from the same map, but quiet: the table says a
    # fault when it comes, and selecting a row that is in Fault is no news. The caption is its name.
    quiet = ledcontrol.LedStateMap(status)
    for state in quiet.States():
        look = quiet.Look(state)
        look.SetAnnounce(False)
        quiet.Insert(state, look)
    led = ledcontrol.TbgraLedEx()
    led.setStateMap(quiet)
    caption = QLabel()
    led.ledStateChanged.connect(lambda state: caption.setText(status.Look(state).Name()))
    view.selectionModel().currentRowChanged.connect(
        lambda current, _previous: led.setLedState(devices.index(current.row(), 0).data()))

    # A menu that sets the selected device's status, each entry with its lamp and name.
    menu = window.menuBar().addMenu("&Status")
    for state in status.States():
        look = status.Look(state)
        action = menu.addAction(ledcontrol.LedIcon(look), look.Name())

        def set_state(_checked=False, state=state):
            row = view.currentIndex().row()
            if row >= 0:
                devices.setData(devices.index(row, 0), state)
                led.setLedState(state)
        action.triggered.connect(set_state)

    central = QWidget()
    layout = QVBoxLayout(central)
    layout.addWidget(view)
    selected = QHBoxLayout()
    selected.addWidget(QLabel("Selected:"))
    selected.addWidget(led)
    selected.addWidget(caption)
    selected.addStretch()
    layout.addLayout(selected)
    window.setCentralWidget(central)
    window.resize(420, 320)
    view.selectRow(2)
    return window, view, led, caption, menu


def main():
    app = QApplication(sys.argv)
    window, *_ = build_window()
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())

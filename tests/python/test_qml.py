"""The QML module LedControl from a PyQt6 engine, found through ledcontrol.qml_import_path()."""

import os

import pytest
from PyQt6.QtCore import QUrl, qInstallMessageHandler
from PyQt6.QtGui import QColor
from PyQt6.QtQml import QQmlApplicationEngine, QQmlComponent, QQmlEngine
from PyQt6.QtQuick import QQuickItem, QQuickWindow  # noqa: F401 (the engine's objects as such)

import ledcontrol

if ledcontrol.qml_import_path() is None:
    pytest.skip("the QML module LedControl was not built (no Qt Quick)", allow_module_level=True)

QML = b"""
import QtQuick
import LedControl

Window {
    width: 120; height: 40; visible: true
    Led { objectName: "bar"; x: 16; y: 14; width: 88; height: 12
          ledType: Led.Square; bright: false; color: "aqua" }
}
"""


def test_import_path_holds_the_module():
    assert os.path.isfile(os.path.join(ledcontrol.qml_import_path(), "LedControl", "qmldir"))


def test_led_loads_without_warnings(qtbot, ledrender):
    messages = []
    previous = qInstallMessageHandler(lambda kind, context, text: messages.append(text))
    try:
        engine = QQmlApplicationEngine()
        engine.warnings.connect(lambda errors: messages.extend(e.toString() for e in errors))
        engine.addImportPath(ledcontrol.qml_import_path())
        engine.loadData(QML, QUrl("inline.qml"))
        assert len(engine.rootObjects()) == 1, messages
        window = engine.rootObjects()[0]
        qtbot.waitExposed(window)
        assert isinstance(window, QQuickWindow)
        bar = window.findChild(QQuickItem, "bar")
        assert bar is not None
        assert (bar.property("active"), bar.property("color")) == (True, QColor("aqua"))
        # The frame shows the widget's lamp: the bar's opaque middle is ledrender's pixel.
        expected = ledrender(size=(88, 12), type="square", bright=False, color="clAqua").pixelColor(44, 6)
        assert expected.alpha() == 255
        assert window.grabWindow().pixelColor(16 + 44, 14 + 6) == expected
    finally:
        qInstallMessageHandler(previous)
    # Qt's notes about the machine (no XDG_RUNTIME_DIR, ...) are not the module's warnings.
    assert [m for m in messages if "XDG_RUNTIME_DIR" not in m] == []


# (the shape written in QML, what Python reads, then a value Python writes, what it reads back)
LED_TYPES = [
    ("Led.Round", ledcontrol.LedType.Round, ledcontrol.LedType.Square, ledcontrol.LedType.Square),
    ("Led.Square", ledcontrol.LedType.Square, 0, ledcontrol.LedType.Round),
]


@pytest.mark.parametrize("written, read, python_writes, read_back", LED_TYPES)
def test_led_type_reads_as_a_led_type(qtbot, written, read, python_writes, read_back):
    engine = QQmlEngine()
    engine.addImportPath(ledcontrol.qml_import_path())
    component = QQmlComponent(engine)
    component.setData(f"import LedControl\nLed {{ ledType: {written} }}".encode(), QUrl("led.qml"))
    item = component.create()
    assert item is not None, [e.toString() for e in component.errors()]
    value = item.property("ledType")
    # A LedType, which is an int too: 0 and 1 as the C++ enum has them.
    assert (type(value), value, int(value)) == (ledcontrol.LedType, read, int(read))
    assert item.setProperty("ledType", python_writes)
    assert item.property("ledType") == read_back
    item.deleteLater()

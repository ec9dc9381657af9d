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


def create_led(engine, properties=""):
    component = QQmlComponent(engine)
    component.setData(f"import LedControl\nLed {{ {properties} }}".encode(), QUrl("led.qml"))
    item = component.create()
    assert item is not None, [e.toString() for e in component.errors()]
    return item


@pytest.fixture
def engine():
    engine = QQmlEngine()
    engine.addImportPath(ledcontrol.qml_import_path())
    return engine


# (the shape written in QML, what Python reads, then a value Python writes, what it reads back)
LED_TYPES = [
    ("Led.Round", ledcontrol.TbgraLedType.ledRound, ledcontrol.TbgraLedType.Square, ledcontrol.ledSquare),
    ("Led.Square", ledcontrol.ledSquare, 0, ledcontrol.TbgraLedType.Round),
]


@pytest.mark.parametrize("written, read, python_writes, read_back", LED_TYPES)
def test_led_type_reads_as_the_one_shape_enumeration(qtbot, engine, written, read, python_writes, read_back):
    item = create_led(engine, f"ledType: {written}")
    value = item.property("ledType")
    # The widget's, the delegate's and the icon's shape: one enumeration, whose QML names are
    # aliases of the same members.
    assert (type(value), value) == (ledcontrol.TbgraLedType, read)
    assert ledcontrol.TbgraLedType.Round is ledcontrol.ledRound and ledcontrol.TbgraLedEx.TbgraLedType is ledcontrol.TbgraLedType
    assert item.setProperty("ledType", python_writes)
    assert item.property("ledType") == read_back
    item.deleteLater()


def test_a_cl_constant_is_the_colour_it_names(qtbot, engine):
    item = create_led(engine)
    assert item.setProperty("color", ledcontrol.clRed)
    assert item.property("color") == QColor("#ff0000")   # not the QRgb 0x0000FF, blue
    item.deleteLater()


def test_led_state_and_a_map_from_python(qtbot, engine):
    item = create_led(engine)
    states = []
    item.ledStateChanged.connect(states.append)
    assert item.setProperty("stateMap", {"3": {"color": "red", "blinkInterval": 500, "name": "Fault"},
                                         "unknown": {"color": "purple", "active": False}})
    assert item.setProperty("ledState", 3)
    assert (item.property("color"), item.property("blinkInterval"), states) == (QColor("red"), 500, [3])
    item.setProperty("ledState", 4)
    assert (item.property("color"), item.property("active")) == (QColor("purple"), False)
    # The map as QML reads it is the map Python reads.
    assert ledcontrol.LedStateMap.FromVariant(item.property("stateMap")).Look(3).Name() == "Fault"
    item.deleteLater()

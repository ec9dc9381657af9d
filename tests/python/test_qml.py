"""The QML module LedControl from a PyQt6 engine, found through ledcontrol.qml_import_path()."""

import os

import pytest
from PyQt6.QtCore import QUrl, qInstallMessageHandler
from PyQt6.QtGui import QColor
from PyQt6.QtQml import QQmlApplicationEngine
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

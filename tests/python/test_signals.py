"""Signals and slots across the boundary: Qt's connections reach the LED's slots, and its change
signals reach Python with Python values."""

from PyQt6.QtCore import Qt
from PyQt6.QtGui import QColor
from PyQt6.QtWidgets import QCheckBox

import ledcontrol


def test_check_box_switches_the_led_once_per_toggle(qtbot, led):
    box = QCheckBox()
    qtbot.addWidget(box)
    box.setChecked(True)
    box.toggled.connect(led.setActive)
    seen, changes = [], []
    led.activeChanged.connect(seen.append)
    led.OnChange.connect(changes.append)

    box.setChecked(False)
    assert (led.Active(), seen) == (False, [False])
    assert changes == [led]  # OnChange hands over the LED itself, as a TbgraLedEx
    box.setChecked(True)
    assert (led.Active(), seen) == (True, [False, True])


def test_change_signals_carry_python_values(led):
    received = {}
    led.colorChanged.connect(lambda value: received.setdefault("colorChanged", value))
    led.ledTypeChanged.connect(lambda value: received.setdefault("ledTypeChanged", value))
    led.brightChanged.connect(lambda value: received.setdefault("brightChanged", value))
    led.reflectionChanged.connect(lambda value: received.setdefault("reflectionChanged", value))
    led.parentColorChanged.connect(lambda value: received.setdefault("parentColorChanged", value))
    led.blinkIntervalChanged.connect(lambda value: received.setdefault("blinkIntervalChanged", value))
    led.debugChanged.connect(lambda value: received.setdefault("debugChanged", value))
    led.ledStateChanged.connect(lambda value: received.setdefault("ledStateChanged", value))

    led.setColor(Qt.GlobalColor.blue)  # an explicit colour also ends ParentColor
    led.setLedType(ledcontrol.ledSquare)
    led.setBright(False)
    led.setReflection(False)
    led.setBlinkInterval(250)
    led.setDebug(True)
    led.setLedState(7)
    assert (led.isActive(), led.ledType(), led.isBright(), led.hasReflection(), led.blinkInterval(),
            led.isDebug(), led.ledState()) == (True, ledcontrol.ledSquare, False, False, 250, True, 7)
    assert received == {
        "colorChanged": QColor("blue"),  # the Qt face's colour signal carries a QColor
        "parentColorChanged": False,
        "ledTypeChanged": ledcontrol.TbgraLedType.ledSquare,
        "brightChanged": False,
        "reflectionChanged": False,
        "blinkIntervalChanged": 250,
        "debugChanged": True,
        "ledStateChanged": 7,
    }
    assert type(received["ledTypeChanged"]) is ledcontrol.TbgraLedType


def test_toggle_on_off_and_batched_updates(led):
    seen = []
    led.activeChanged.connect(seen.append)
    led.toggle()
    led.on()
    led.off()
    led.off()  # no change, no signal
    assert seen == [False, True, False]

    led.BeginUpdate()
    assert led.IsUpdating()
    led.SetActive(True)
    led.SetReflection(False)
    led.EndUpdate()
    assert (led.IsUpdating(), led.Active(), led.Reflection()) == (False, True, False)


def test_properties_and_signals_as_constructor_keywords(qtbot):
    seen = []
    led = ledcontrol.TbgraLedEx(Active=False, LedType=ledcontrol.ledSquare, activeChanged=seen.append)
    qtbot.addWidget(led)
    assert (led.Active(), led.LedType()) == (False, ledcontrol.ledSquare)
    led.toggle()
    assert seen == [True]


# (property, a value other than the one it has) for every property the LED publishes
PROPERTIES = [
    ("Active", False),
    ("LedType", ledcontrol.ledSquare),
    ("Bright", False),
    ("Reflection", False),
    ("ParentColor", False),            # before the colours, which end it too
    ("Color", ledcontrol.clFuchsia),
    ("color", QColor("#123456")),
    ("BlinkInterval", 300),
    ("Debug", True),
    ("ledState", 2),
]


def test_every_property_by_name(led):
    for name, value in PROPERTIES:
        assert led.property(name) != value, name
        assert led.setProperty(name, value), name
        assert led.property(name) == value, name


def test_one_spelling_for_the_state(led):
    """The LED's state is ledState everywhere, so that QML's Item.state keeps its meaning; the
    shape is the one enumeration, under the widget's names too."""
    for old in ("state", "setState", "stateChanged"):
        assert not hasattr(led, old), old
    assert ledcontrol.TbgraLedEx.TbgraLedType is ledcontrol.TbgraLedType
    assert (ledcontrol.TbgraLedEx.ledSquare, ledcontrol.TbgraLedType.Square) == (ledcontrol.ledSquare,) * 2
    assert not hasattr(ledcontrol, "LedType")

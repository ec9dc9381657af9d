"""The Python face against the table every face runs (tests/faces/cases.json): the same stored
values, the same refusals in the same words, and the pixels ledrender (the C++ widget) draws.

Table-driven: a row added to cases.json runs here as it is. A value is written as Python writes
it: a colour as a QColor ("" an invalid one), the name of a cl constant ("clRed") as that
constant, anything else as JSON has it. PYTHON_CASES adds rows of the same form that only Python
can write."""

import enum
import json
import os

import pytest
from PyQt6.QtCore import QtMsgType
from PyQt6.QtGui import QColor

import ledcontrol
from conftest import rgba_bytes

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "faces", "cases.json")
with open(TABLE, encoding="utf-8") as table_file:
    TABLE_DATA = json.load(table_file)
NAMES = TABLE_DATA["properties"]["widget"]

# Rows of the table's form for what only Python has: colour values as objects of their own.
PYTHON_CASES = [
    {"name": "clRed constant", "property": "color", "value": "clRed", "stored": "#ff0000"},
    {"name": "clBlue constant", "property": "color", "value": "clBlue", "stored": "#0000ff"},
    {"name": "clNone constant", "property": "color", "value": "clNone", "stored": "#000000"},
    {"name": "shape by the enumeration", "property": "shape", "value": ledcontrol.TbgraLedType.Square, "stored": 1},
]
CASES = TABLE_DATA["cases"] + PYTHON_CASES


def written(case):
    """The value as Python writes it."""
    value = case["value"]
    if case["property"] == "color" and isinstance(value, str):
        if value.startswith("cl") and isinstance(getattr(ledcontrol, value, None), ledcontrol.TColor):
            return getattr(ledcontrol, value)
        return QColor(value) if value else QColor()
    return value


def stored(value):
    """A value read back, in the table's terms."""
    if isinstance(value, QColor):
        return value.name()
    if isinstance(value, enum.Enum):  # a shape reads back as the enumeration, the table holds its number
        return value.value
    if isinstance(value, int) and not isinstance(value, bool):
        return int(value)
    return value


@pytest.mark.parametrize("case", CASES, ids=[c["name"] for c in CASES])
def test_the_table(led, qtlog, ledrender, case):
    if case["property"] not in NAMES:
        pytest.skip(f"the widget has no property for {case['property']}")
    name = NAMES[case["property"]]
    if "stateMap" in case:  # a row may give the map its states are read through, as QML writes one
        led.setStateMap(ledcontrol.LedStateMap(case["stateMap"]))
    before = stored(led.property(name))
    led.setProperty(name, written(case))

    refused = "refused" in case
    assert stored(led.property(name)) == (before if refused else case["stored"])
    warnings = [r.message for r in qtlog.records
                if r.type == QtMsgType.QtWarningMsg and "XDG_RUNTIME_DIR" not in r.message]
    assert len(warnings) == (1 if refused else 0), warnings
    if refused:
        assert case["refused"] in warnings[0], warnings

    led.RenderControl()
    expected = ledrender(size=(24, 24), active=led.ShownLit(), type="square" if led.LedType() == ledcontrol.ledSquare else "round",
                         bright=led.Bright(), reflection=led.Reflection(), color=led.color().name())
    assert rgba_bytes(led.BufferImage()) == rgba_bytes(expected)

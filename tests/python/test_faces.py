"""The Python face against the table every face runs (tests/faces/cases.json): the same stored
values, the same refusals in the same words, and the pixels ledrender (the C++ widget) draws."""

import enum
import json
import os

import pytest
from PyQt6.QtCore import QtMsgType
from PyQt6.QtGui import QColor

from conftest import rgba_bytes
from ledcontrol import TbgraLedEx

TABLE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "faces", "cases.json")
with open(TABLE, encoding="utf-8") as table_file:
    TABLE_DATA = json.load(table_file)
NAMES = TABLE_DATA["properties"]["widget"]


def written(case):
    """The value as the table writes it: a colour is a QColor ("" is an invalid one)."""
    if case["property"] == "color":
        return QColor(case["value"]) if case["value"] else QColor()
    return case["value"]


def stored(value):
    if isinstance(value, QColor):
        return value.name()
    if isinstance(value, bool):
        return value
    if isinstance(value, enum.Enum):  # a shape reads back as the enum, the table holds its number
        return value.value
    return int(value)


@pytest.mark.parametrize("case", TABLE_DATA["cases"], ids=[c["name"] for c in TABLE_DATA["cases"]])
def test_the_table(led, qtlog, ledrender, case):
    name = NAMES[case["property"]]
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
    expected = ledrender(size=(24, 24), active=led.ShownLit(), type="square" if led.LedType() == TbgraLedEx.TbgraLedType.ledSquare else "round",
                         bright=led.Bright(), reflection=led.Reflection(), color=led.color().name())
    assert rgba_bytes(led.BufferImage()) == rgba_bytes(expected)

"""A status from Python: the state map on the widget, the delegate in a view, the lamp icon, the
look image; maps from dicts read and refused as QML's are."""

import re
import subprocess
import sys
import textwrap

import pytest
from PyQt6.QtCore import QSize, Qt, QtMsgType
from PyQt6.QtGui import QColor, QImage, QStandardItem, QStandardItemModel
from PyQt6.QtWidgets import QTableView

import ledcontrol
from ledcontrol import LedLook, LedStateMap


def warnings_of(qtlog):
    return [r.message for r in qtlog.records
            if r.type == QtMsgType.QtWarningMsg and "XDG_RUNTIME_DIR" not in r.message]


def test_set_led_state_gives_the_mapped_look_with_each_signal_once(qtbot):
    led = ledcontrol.TbgraLedEx()
    qtbot.addWidget(led)
    led.setStateMap(LedStateMap.StatusLamps())
    states, colours = [], []
    led.ledStateChanged.connect(states.append)
    led.colorChanged.connect(colours.append)
    led.setLedState(3)
    led.setLedState(3)
    assert (led.ledState(), led.color(), led.isActive(), led.blinkInterval()) == (3, QColor(255, 0, 0), True, 500)
    assert states == [3] and len(colours) == 1
    assert led.property("ledState") == 3


def test_a_state_the_map_lacks_shows_the_unknown_look(qtbot):
    led = ledcontrol.TbgraLedEx()
    qtbot.addWidget(led)
    status = LedStateMap({1: {"color": "lime"}, "unknown": {"color": "purple", "active": False}})
    led.setStateMap(status)
    led.setLedState(1)
    led.setLedState(42)
    assert (led.color(), led.isActive()) == (QColor("purple"), False)
    assert status.Look(42) == status.UnknownLook() and 42 not in status and 1 in status


def test_a_look_has_one_spelling_for_each_field():
    look = LedLook(QColor("red"), active=False, blinkInterval=500, name="Fault")
    look.SetAnnounce(True)
    assert (look.Color(), look.Active(), look.BlinkInterval(), look.Name(), look.Announce()) == (
        QColor("red"), False, 500, "Fault", True)
    assert (look.IsValid(), look.Check(), LedLook.MinBlinkInterval) == (True, "", 20)
    look.SetBlinkInterval(5)
    assert not look.IsValid() and "5 is not a blink interval" in look.Check()
    for old in ("color", "lit", "blinkIntervalMs"):
        assert not hasattr(look, old), old


# The map of a dict, as QML writes one; what it reads.
MAPS = [
    ({0: LedLook(QColor("grey"), False, name="Off"), 2: LedLook("orange")},
     {0: (QColor("grey"), False, 0, "Off"), 2: (QColor("orange"), True, 0, "")}),
    ({3: {"color": "red", "blinkInterval": 500, "name": "Fault"}},
     {3: (QColor("red"), True, 500, "Fault")}),
    ({"3": {"color": ledcontrol.clRed, "active": False}, -7: {"color": Qt.GlobalColor.blue}},
     {3: (QColor("red"), False, 0, ""), -7: (QColor("blue"), True, 0, "")}),
    ({1: {"color": QColor("#123456"), "blinkInterval": 20.0}}, {1: (QColor("#123456"), True, 20, "")}),
    ({}, {}),
]


@pytest.mark.parametrize("written, looks", MAPS, ids=[str(list(m[0])) for m in MAPS])
def test_a_map_from_a_dict_reads_as_qml_reads_it(written, looks):
    status = LedStateMap(written)
    assert status.States() == sorted(looks) and len(status) == len(looks)
    read = {state: (status.Look(state).Color(), status.Look(state).Active(), status.Look(state).BlinkInterval(),
                    status.Look(state).Name()) for state in status.States()}
    assert read == looks
    assert LedStateMap.FromVariant(status.ToVariant()) == status


def test_the_unknown_key_sets_the_unknown_look():
    status = LedStateMap({"unknown": LedLook("purple", False, name="No contact")})
    assert status.IsEmpty() and status.UnknownLook() == LedLook("purple", False, name="No contact")
    assert LedStateMap().UnknownLook() == LedLook(QColor(128, 128, 128), False, name="Unknown")


# (a dict with something off, the core's words for it): refused whole, as QML's Led refuses it.
BAD_MAPS = [
    ({"one": LedLook()}, '"one" is not a state'),
    ({True: LedLook()}, '"True" is not a state'),
    ({1.5: LedLook()}, '"1.5" is not a state'),
    ({1 << 40: LedLook()}, '"1099511627776" is not a state'),
    ({1: "red"}, "state 1 maps to 'red', not a look"),
    ({1: None}, "state 1 maps to None, not a look"),
    ({1: {"colour": "red"}}, 'state 1: "colour" is not a field of a look'),
    ({1: {"color": "nonsense"}}, 'state 1: "nonsense" is not a colour'),
    ({1: {"color": 0xFF0000}}, "state 1: color is a colour or its name"),
    ({1: {"active": 1}}, "state 1: active is true or false"),
    ({1: {"blinkInterval": 5}}, "state 1: 5 is not a blink interval"),
    ({1: {"blinkInterval": float("nan")}}, "state 1: blinkInterval is whole milliseconds"),
    ({1: {"name": 3}}, "state 1: name is a string"),
    ({1: LedLook(QColor(255, 0, 0, 10))}, "state 1: #0aff0000 has alpha 10; a colour value is opaque"),
    ({0: LedLook("lime"), "unknown": {"blinkInterval": -1}}, "the unknown look: -1 is not a blink interval"),
]


@pytest.mark.parametrize("written, words", BAD_MAPS, ids=[b[1] for b in BAD_MAPS])
def test_a_map_with_anything_off_is_refused_whole_in_the_cores_words(written, words):
    with pytest.raises(ValueError, match="^" + words.replace("(", r"\(").replace(")", r"\)")):
        LedStateMap(written)
    with pytest.raises(ValueError, match=words.replace("(", r"\(").replace(")", r"\)")):
        LedStateMap.FromVariant(written)


def test_from_variant_refuses_what_is_no_map():
    with pytest.raises(ValueError, match="is not a map of states to looks"):
        LedStateMap.FromVariant(5)


CONVERSIONS_HOLD_THEIR_OWN_REFERENCES = """
    import gc
    import ledcontrol

    class Emptying:
        # A key whose conversion empties the dict it is a key of, freeing the values.
        def __init__(self, owner, number):
            self.owner, self.number = owner, number
        def __hash__(self):
            return self.number
        def __index__(self):
            self.owner.clear()
            gc.collect()
            [bytearray(64) for _ in range(10000)]   # reuse what was freed
            return self.number

    looks = {}
    looks[Emptying(looks, 1)] = ledcontrol.LedLook("".join(["r", "ed"]), True, 500, "".join(["Fa", "ult"]))
    looks[Emptying(looks, 2)] = {"color": "".join(["bl", "ue"]), "name": "".join(["Ca", "lm"])}
    fields = {}
    fields["color"] = "".join(["li", "me"])
    fields[Emptying(fields, 3)] = "".join(["x"] * 100)
    status = ledcontrol.LedStateMap(looks)
    print(status.States(), status.Look(1).Name(), status.Look(1).Color().name(), status.Look(2).Name())
    try:
        ledcontrol.LedStateMap({4: fields})
    except ValueError as refused:
        print(refused)
"""


def test_a_dict_emptied_while_it_is_read_is_read_as_it_was():
    """A key's __index__ runs Python code that may free the dict's values: the conversion reads
    its own references to them, never freed memory (a crash or garbage before)."""
    run = subprocess.run([sys.executable, "-c", textwrap.dedent(CONVERSIONS_HOLD_THEIR_OWN_REFERENCES)],
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stderr
    assert run.stdout.splitlines() == [
        "[1, 2] Fault #ff0000 Calm",
        'state 4: "3" is not a field of a look (color, active, blinkInterval, name, announce)']


def status_table(qtbot, states):
    """A table of one column of `states`, drawn by a delegate with the status lamps."""
    model = QStandardItemModel()
    for state in states:
        item = QStandardItem()
        item.setData(state, Qt.ItemDataRole.DisplayRole)
        model.appendRow(item)
    view = QTableView()
    qtbot.addWidget(view)
    view.setModel(model)
    lamps = ledcontrol.LedDelegate(view)
    lamps.setStateMap(LedStateMap.StatusLamps())
    view.setItemDelegateForColumn(0, lamps)
    return model, view, lamps


def test_the_delegate_draws_the_lamp_of_each_rows_state(qtbot):
    model, view, lamps = status_table(qtbot, (0, 1, 2, 9))
    assert view.itemDelegateForColumn(0) is lamps
    assert [lamps.lookAt(model.index(row, 0)).Color() for row in range(4)] == [
        QColor(128, 128, 128), QColor(0, 255, 0), QColor(255, 191, 0), QColor(128, 128, 128)]
    assert lamps.lookAt(model.index(3, 0)) == LedStateMap.StatusLamps().UnknownLook()
    view.show()
    qtbot.waitExposed(view)
    image = view.viewport().grab().toImage()
    centre = view.visualRect(model.index(1, 0)).center() * image.devicePixelRatio()
    lit = image.pixelColor(centre)
    assert lit.green() > 200 and lit.red() < 60  # the lime lamp, not the cell's background


def test_the_delegates_roles_have_one_spelling_each(qtbot):
    lamps = ledcontrol.LedDelegate()
    lamps.setActiveRole(Qt.ItemDataRole.UserRole)
    lamps.setLedStateRole(Qt.ItemDataRole.UserRole + 1)
    lamps.setBright(False)
    lamps.setReflection(False)
    assert (lamps.activeRole(), lamps.ledStateRole(), lamps.isBright(), lamps.hasReflection()) == (
        Qt.ItemDataRole.UserRole, Qt.ItemDataRole.UserRole + 1, False, False)
    assert (lamps.property("activeRole"), lamps.property("ledStateRole")) == (
        Qt.ItemDataRole.UserRole, Qt.ItemDataRole.UserRole + 1)
    for old in ("litRole", "setLitRole", "stateRole", "setStateRole"):
        assert not hasattr(lamps, old), old


def test_the_delegate_edits_a_state_with_the_maps_names(qtbot):
    model, view, lamps = status_table(qtbot, (1,))
    view.show()
    qtbot.waitExposed(view)
    view.edit(model.index(0, 0))
    editor = view.indexWidget(model.index(0, 0))
    assert [editor.itemText(i) for i in range(editor.count())] == ["Off", "Running", "Warning", "Fault"]
    assert editor.currentText() == "Running"
    editor.setCurrentIndex(3)
    lamps.setModelData(editor, model, model.index(0, 0))
    assert model.index(0, 0).data() == 3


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
    by_look = ledcontrol.LedIcon(LedLook("red"), shape=ledcontrol.ledSquare).pixmap(QSize(size, size))
    assert by_look.toImage() == pixmap.toImage()
    look = ledcontrol.LedLookImage.Get(QSize(size, size), ledcontrol.ledSquare, LedLook("red"))
    assert look.Image().convertToFormat(premultiplied) == expected.convertToFormat(premultiplied)


def test_the_icon_and_the_look_image_refuse_what_no_lamp_shows(qtlog):
    assert ledcontrol.LedIcon(LedLook("red", True, 5)).isNull()
    assert ["5 is not a blink interval" in w for w in warnings_of(qtlog)] == [True]
    assert ledcontrol.LedLookImage.Get(QSize(0, 8), ledcontrol.ledRound, LedLook()).IsNull()
    assert ledcontrol.LedLookImage().IsNull() and ledcontrol.LedLookImage().DeviceSize() == QSize(0, 0)


def test_the_icon_takes_bright_and_reflection_by_name():
    plain = ledcontrol.LedIcon("red", active=True, shape=ledcontrol.ledRound, bright=False, reflection=False)
    shiny = ledcontrol.LedIcon("red")
    assert plain.pixmap(QSize(24, 24)).toImage() != shiny.pixmap(QSize(24, 24)).toImage()


def test_lamp_cells_read_in_words_through_the_accessible_model(qtbot, qtlog):
    source = QStandardItemModel(0, 2)
    for state, lit in ((1, True), (3, False), (99, True)):
        status, power = QStandardItem(), QStandardItem()
        status.setData(state, Qt.ItemDataRole.DisplayRole)
        power.setData(lit, Qt.ItemDataRole.DisplayRole)
        source.appendRow([status, power])
    view = QTableView()
    qtbot.addWidget(view)
    status_lamps, power_lamps = ledcontrol.LedDelegate(view), ledcontrol.LedDelegate(view)
    status_lamps.setStateMap(LedStateMap.StatusLamps())
    spoken = ledcontrol.LedAccessibleModel(view)
    spoken.setSourceModel(source)
    spoken.setDelegateForColumn(0, status_lamps)
    spoken.setDelegateForColumn(1, power_lamps)
    view.setModel(spoken)

    def column(number, role=Qt.ItemDataRole.AccessibleTextRole):
        return [spoken.index(row, number).data(role) for row in range(3)]

    assert column(0) == column(0, Qt.ItemDataRole.ToolTipRole) == ["Running", "Fault", "Unknown"]
    assert column(1) == ["lit", "unlit", "lit"]
    assert column(0, Qt.ItemDataRole.DisplayRole) == [1, 3, 99]
    changed = []
    spoken.wordsChanged.connect(lambda: changed.append(True))
    spoken.setLitText("on")
    spoken.setUnlitText("")   # refused, with the core's warning
    assert (column(1), spoken.unlitText(), changed) == (["on", "unlit", "on"], "unlit", [True])
    assert len(warnings_of(qtlog)) == 1 and "refused" in warnings_of(qtlog)[0]
    assert spoken.delegateForColumn(0) is status_lamps and spoken.delegateForColumn(2) is None


def test_a_fed_fault_is_summed_up_in_the_tables_header(qtbot):
    source = QStandardItemModel(0, 2)
    source.setHorizontalHeaderLabels(["Status", "Device"])
    for state, name in ((1, "Pump"), (2, "Fan"), (0, "Door")):
        lamp = QStandardItem()
        lamp.setData(state, Qt.ItemDataRole.DisplayRole)
        source.appendRow([lamp, QStandardItem(name)])
    view = QTableView()
    qtbot.addWidget(view)
    lamps = ledcontrol.LedDelegate(view)
    lamps.setStateMap(LedStateMap.StatusLamps())
    spoken = ledcontrol.LedAccessibleTableModel(view, nameColumn=1)
    spoken.setSourceModel(source)
    spoken.setDelegateForColumn(0, lamps)
    view.setModel(spoken)
    view.setItemDelegateForColumn(0, lamps)
    assert isinstance(spoken, ledcontrol.LedAccessibleModel) and spoken.nameColumn() == 1

    def header():
        words = spoken.headerData(0, Qt.Orientation.Horizontal, Qt.ItemDataRole.AccessibleTextRole)
        assert words == spoken.headerText(0)
        return words

    assert header() == "Status: 1 Warning, 1 Off"
    with qtbot.waitSignal(spoken.headerDataChanged):
        source.setData(source.index(0, 0), 3)   # the pump fails
    assert header() == "Status: 1 Fault, 1 Warning, 1 Off"
    # Only the status column sums up; the others, and the display text, are the source's.
    assert spoken.headerData(1, Qt.Orientation.Horizontal, Qt.ItemDataRole.AccessibleTextRole) is None
    assert spoken.headerData(0, Qt.Orientation.Horizontal) == "Status"
    # Normal states are not counted, an announced one always is.
    for normal, words in (([0, 1, 2], "Status: 1 Fault"), ([0, 1, 2, 3], "Status: 1 Fault"),
                          ([], "Status: 1 Fault, 1 Warning, 1 Off")):
        spoken.setNormalStates(normal)
        assert header() == words, normal
    spoken.setNormalStates((0, 1, 2))
    source.setData(source.index(0, 0), 1)
    assert header() == "Status: all normal"


# (the call on a fresh model, the exception, its words)
REFUSED = [
    (lambda m: m.setNameColumn(1.5), TypeError, "setNameColumn(): 1.5 is not a whole number"),
    (lambda m: m.setNameColumn(2 ** 40), ValueError, "1099511627776 is not a whole number within int"),
    (lambda m: m.setNormalStates("12"), TypeError, "setNormalStates(): '12' is not a list of states"),
    (lambda m: m.setNormalStates([1, None]), TypeError, "setNormalStates(): [1, None]: None is not a whole number"),
    (lambda m: m.setNormalStates((1, 2 ** 40)), ValueError, "(1, 1099511627776): 1099511627776 is not a whole number within int"),
    (lambda m: m.setProperty("nameColumn", 1.5), TypeError, "setProperty('nameColumn'): 1.5 is not a whole number"),
    (lambda m: m.setProperty("normalStates", 3), TypeError, "setProperty('normalStates'): 3 is not a list of states"),
    (lambda m: type(m)(nameColumn=2 ** 40), ValueError, "nameColumn=1099511627776 is not a whole number within int"),
    (lambda m: type(m)(normalStates=[0.5]), TypeError, "normalStates=[0.5]: 0.5 is not a whole number"),
]


@pytest.mark.parametrize("kind", ["LedAccessibleModel", "LedAccessibleTableModel"])
def test_name_column_and_normal_states_round_trip_and_refuse_in_words(qtbot, kind):
    model = getattr(ledcontrol, kind)(nameColumn=2, normalStates=[0, 1])
    assert (model.nameColumn(), model.normalStates(), model.property("normalStates")) == (2, [0, 1], [0, 1])
    changes = []
    model.nameColumnChanged.connect(lambda: changes.append("nameColumn"))
    model.normalStatesChanged.connect(lambda: changes.append("normalStates"))
    assert model.setProperty("nameColumn", -1) and model.setProperty("normalStates", (3,))
    model.setNameColumn(-1)          # no change, no signal
    model.setNormalStates(iter([3]))
    assert (model.nameColumn(), model.normalStates(), changes) == (-1, [3], ["nameColumn", "normalStates"])
    for call, error, words in REFUSED:
        with pytest.raises(error, match=re.escape(words)):
            call(model)
        assert (model.nameColumn(), model.normalStates()) == (-1, [3])

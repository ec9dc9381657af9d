"""Any Python value, into every field of a look, a state map and every setter: accepted (and read
back as given), or refused with ValueError or TypeError in words that show the value. Never a
crash, in a fresh process as in one where Qt's types are all made.

A crash ends pytest, so the values that once crashed run in interpreters of their own. The
property tests are bounded and derandomized; LEDCONTROL_HYPOTHESIS_EXAMPLES raises the count
(scripts/fuzz.sh does).
"""

import operator
import os
import subprocess
import sys
import tempfile
import textwrap

import pytest

# Hypothesis caches what it learns about Unicode in HYPOTHESIS_STORAGE_DIRECTORY, by default in
# the folder it runs in: never the source tree (CTest and scripts/fuzz.sh name the build's).
os.environ.setdefault("HYPOTHESIS_STORAGE_DIRECTORY", os.path.join(tempfile.gettempdir(), "ledcontrol-hypothesis"))
from hypothesis import HealthCheck, given, settings, strategies as st  # noqa: E402
from PyQt6.QtCore import Qt  # noqa: E402
from PyQt6.QtGui import QColor  # noqa: E402

import ledcontrol  # noqa: E402
from ledcontrol import LedDelegate, LedLook, LedStateMap, TColor  # noqa: E402

EXAMPLES = int(os.environ.get("LEDCONTROL_HYPOTHESIS_EXAMPLES", "20"))
BOUNDED = settings(max_examples=EXAMPLES, deadline=None, derandomize=True, database=None,
                   suppress_health_check=list(HealthCheck))


# --- what the words must show ------------------------------------------------------------

def shown(value):
    """The text of `value` a refusal must carry: its repr() (the start of it: a long one is cut
    short), or for a value whose repr() fails, its type's name."""
    try:
        text = repr(value)
    except Exception:  # noqa: BLE001 (hostile or too deep: the words name the type)
        return [type(value).__name__]
    texts = [text[:100]]
    if isinstance(value, str):
        texts.append(value[:100])
    if isinstance(value, int) and not isinstance(value, bool):
        texts += [str(int(value)), f"0x{int(value):06X}"]   # colour values are shown as $BBGGRR
    elif hasattr(type(value), "__index__") and not isinstance(value, bool):
        try:
            texts.append(str(operator.index(value)))      # a state read through __index__
        except Exception:  # noqa: BLE001
            pass
    if isinstance(value, QColor) and value.isValid():
        texts.append(value.name(QColor.NameFormat.HexArgb))
    return texts


def assert_refused_in_words(refusal, value):
    message = str(refusal)
    assert isinstance(refusal, (ValueError, TypeError)), repr(refusal)
    assert any(text in message for text in shown(value)), (message, shown(value))


# --- the values ------------------------------------------------------------------------

class IndexRaises:
    def __index__(self):
        raise RuntimeError("no number here")

    def __repr__(self):
        return "IndexRaises()"


class IndexHuge:
    def __index__(self):
        return 2 ** 70

    def __repr__(self):
        return "IndexHuge()"


class ReprRaises:
    def __repr__(self):
        raise RuntimeError("no words here")


class EqRaises:
    def __eq__(self, other):
        raise RuntimeError("not comparable")

    __hash__ = object.__hash__

    def __repr__(self):
        return "EqRaises()"


class ReprHuge:
    def __repr__(self):
        return "ReprHuge" + "!" * 100_000


def holding_itself(kind):
    if kind == "list":
        value = [1]
        value.append(value)
    else:
        value = {"color": "red"}
        value["look"] = value
    return value


def nested(depth):
    value = []
    for _ in range(depth):
        value = [value]
    return value


LEAVES = st.one_of(
    st.none(), st.booleans(),
    st.integers(), st.sampled_from([2 ** 31 - 1, 2 ** 31, -2 ** 31 - 1, 2 ** 63, 2 ** 70, -2 ** 70, 0xFFFF0000]),
    st.floats(allow_nan=True, allow_infinity=True), st.sampled_from([0.5, 500.0, 1e15, 1e300]),
    st.text(max_size=8), st.sampled_from(["red", "#ff8000", "nonsense", "", "\ud800", "3\x004"]),
    st.binary(max_size=8),
    st.builds(QColor, st.integers(0, 255), st.integers(0, 255), st.integers(0, 255), st.integers(0, 255)),
    st.just(QColor()), st.sampled_from(list(Qt.GlobalColor)),
    st.sampled_from([ledcontrol.clRed, ledcontrol.clBtnFace, ledcontrol.clNone, TColor(0x0000FF)]),
    st.sampled_from([ledcontrol.ledRound, ledcontrol.ledSquare]),
    st.builds(IndexRaises), st.builds(IndexHuge), st.builds(ReprRaises), st.builds(EqRaises), st.builds(ReprHuge),
    st.sampled_from(["list", "dict"]).map(holding_itself), st.builds(nested, st.just(10_000)),
)
VALUES = st.recursive(
    LEAVES,
    lambda children: st.one_of(st.lists(children, max_size=3), st.tuples(children, children),
                               st.dictionaries(st.one_of(st.text(max_size=6), st.integers()), children, max_size=3)),
    max_leaves=6)


# --- a look's fields, in a map ---------------------------------------------------------------

def read_back(field, value, look):
    """The look a map read from {field: value} holds, as that field was given."""
    if field == "color":
        return look.Color().isValid() and look.Color().alpha() == 255
    if field == "blinkInterval":
        return look.BlinkInterval() == int(value)
    if field in ("active", "announce"):
        return (look.Active() if field == "active" else look.Announce()) is value
    if field == "name":
        return look.Name() == value or "\ud800" in value   # PyQt gives a lone surrogate back as "?"
    return False   # no other field is read


FIELDS = ["color", "active", "blinkInterval", "name", "announce", "colour"]


@pytest.mark.parametrize("field", FIELDS)
@BOUNDED
@given(value=VALUES)
def test_any_value_in_any_field_is_read_or_refused_in_words(field, value):
    for read in (LedStateMap, LedStateMap.FromVariant):
        try:
            looks = read({1: {field: value}})
        except Exception as refusal:  # noqa: BLE001 (the kind of refusal is what is checked)
            if field == "colour":
                assert isinstance(refusal, ValueError) and '"colour" is not a field' in str(refusal)
            else:
                assert_refused_in_words(refusal, value)
        else:
            assert read_back(field, value, looks.Look(1)), (field, value)


def hashable(value):
    try:
        hash(value)
    except TypeError:
        return False
    return True


@BOUNDED
@given(key=VALUES.filter(hashable), look=VALUES)
def test_any_key_and_look_are_read_or_refused_in_words(key, look):
    try:
        looks = LedStateMap({key: look})
    except Exception as refusal:  # noqa: BLE001
        assert isinstance(refusal, (ValueError, TypeError)), repr(refusal)
        message = str(refusal)
        # The words show the key, or what it maps to (the look, or one of its fields).
        parts = [key, look] + (list(look.keys()) + list(look.values()) if isinstance(look, dict) else [])
        assert any(text in message for part in parts for text in shown(part)), (message, key, look)
    else:
        assert len(looks) == (0 if isinstance(key, str) and key == "unknown" else 1)


@BOUNDED
@given(value=VALUES.filter(lambda value: not isinstance(value, dict)))
def test_anything_but_a_dict_is_no_map(value):
    with pytest.raises(ValueError) as refused:
        LedStateMap.FromVariant(value)
    assert "is not a map of states to looks" in str(refused.value)
    assert_refused_in_words(refused.value, value)


@BOUNDED
@given(value=VALUES)
def test_membership_answers_for_any_value(value):
    looks = LedStateMap.StatusLamps()
    assert (value in looks) is (isinstance(value, int) and -2 ** 31 <= value < 2 ** 31 and int(value) in looks.States())


# --- every setter ---------------------------------------------------------------------------

def unchanged_or(expected):
    return lambda before, value, after: after in (before, expected(value))


# (name, what it is called on, the call, the getter, whether the value read back fits)
SETTERS = [
    ("SetActive", "led", lambda o, v: o.SetActive(v), lambda o: o.Active(), lambda b, v, a: a == bool(v)),
    ("setActive", "led", lambda o, v: o.setActive(v), lambda o: o.Active(), lambda b, v, a: a == bool(v)),
    ("SetBright", "led", lambda o, v: o.SetBright(v), lambda o: o.Bright(), lambda b, v, a: a == bool(v)),
    ("setReflection", "led", lambda o, v: o.setReflection(v), lambda o: o.Reflection(), lambda b, v, a: a == bool(v)),
    ("SetParentColor", "led", lambda o, v: o.SetParentColor(v), lambda o: o.ParentColor(), lambda b, v, a: a == bool(v)),
    ("setReadableUnlit", "led", lambda o, v: o.setReadableUnlit(v), lambda o: o.readableUnlit(), lambda b, v, a: a == bool(v)),
    ("SetDebug", "led", lambda o, v: o.SetDebug(v), lambda o: o.Debug(), lambda b, v, a: a == bool(v)),
    ("SetBgraLedType", "led", lambda o, v: o.SetBgraLedType(v), lambda o: o.LedType(), lambda b, v, a: a == v),
    ("setLedType", "led", lambda o, v: o.setLedType(v), lambda o: o.LedType(), lambda b, v, a: a == v),
    ("SetBlinkInterval", "led", lambda o, v: o.SetBlinkInterval(v), lambda o: o.BlinkInterval(), unchanged_or(int)),
    ("setBlinkInterval", "led", lambda o, v: o.setBlinkInterval(v), lambda o: o.BlinkInterval(), unchanged_or(int)),
    ("setUnlitBrightness", "led", lambda o, v: o.setUnlitBrightness(v), lambda o: o.unlitBrightness(), unchanged_or(int)),
    ("setLedState", "led", lambda o, v: o.setLedState(v), lambda o: o.ledState(), lambda b, v, a: a == int(v)),
    ("SetColor", "led", lambda o, v: o.SetColor(v), lambda o: o.Color(), lambda b, v, a: isinstance(a, TColor)),
    ("setColor", "led", lambda o, v: o.setColor(v), lambda o: o.color(), lambda b, v, a: isinstance(a, QColor)),
    ("setStateMap", "led", lambda o, v: o.setStateMap(v), lambda o: o.stateMap(), lambda b, v, a: a == v),
    ("setProperty", "led", lambda o, v: o.setProperty("stateMap", v), lambda o: o.stateMap(), lambda b, v, a: True),
    *[(f"TbgraLedEx({keyword}=)", "led", lambda o, v, k=keyword: ledcontrol.TbgraLedEx(**{k: v}), lambda o: None,
       lambda b, v, a: True) for keyword in ("Color", "color", "Active", "LedType", "stateMap")],
    ("LedLook", "look", lambda o, v: LedLook(v), lambda o: None, lambda b, v, a: True),
    ("LedLook.SetColor", "look", lambda o, v: o.SetColor(v), lambda o: o.Color(), lambda b, v, a: isinstance(a, QColor)),
    ("LedLook.SetActive", "look", lambda o, v: o.SetActive(v), lambda o: o.Active(), lambda b, v, a: a == bool(v)),
    ("LedLook.SetBlinkInterval", "look", lambda o, v: o.SetBlinkInterval(v), lambda o: o.BlinkInterval(), lambda b, v, a: a == int(v)),
    ("LedLook.SetName", "look", lambda o, v: o.SetName(v), lambda o: o.Name(), lambda b, v, a: a == (v or "") or "\ud800" in v),
    ("LedLook.SetAnnounce", "look", lambda o, v: o.SetAnnounce(v), lambda o: o.Announce(), lambda b, v, a: a == bool(v)),
    ("LedStateMap.Insert", "map", lambda o, v: o.Insert(v, LedLook()), lambda o: o.States(), lambda b, v, a: int(v) in a),
    ("LedStateMap.Remove", "map", lambda o, v: o.Remove(v), lambda o: o.States(), lambda b, v, a: int(v) not in a),
    ("LedStateMap.SetUnknownLook", "map", lambda o, v: o.SetUnknownLook(v), lambda o: o.UnknownLook(), lambda b, v, a: a == v),
    ("LedDelegate.setColor", "delegate", lambda o, v: o.setColor(v), lambda o: o.color(), lambda b, v, a: isinstance(a, QColor)),
    ("LedDelegate.setActiveRole", "delegate", lambda o, v: o.setActiveRole(v), lambda o: o.activeRole(), lambda b, v, a: a == int(v)),
    ("LedDelegate.setLedType", "delegate", lambda o, v: o.setLedType(v), lambda o: o.ledType(), lambda b, v, a: a == v),
    ("LedDelegate.setBright", "delegate", lambda o, v: o.setBright(v), lambda o: o.isBright(), lambda b, v, a: a == bool(v)),
    ("LedDelegate.setStateMap", "delegate", lambda o, v: o.setStateMap(v), lambda o: o.stateMap(), lambda b, v, a: a == v),
    ("LedDelegate.setProperty", "delegate", lambda o, v: o.setProperty("color", v), lambda o: o.color(), lambda b, v, a: True),
    ("LedAccessibleModel.setNameColumn", "model", lambda o, v: o.setNameColumn(v), lambda o: o.nameColumn(),
     lambda b, v, a: a == (operator.index(v) if operator.index(v) >= -1 else b)),
    ("LedAccessibleModel.setNormalStates", "model", lambda o, v: o.setNormalStates(v), lambda o: o.normalStates(),
     lambda b, v, a: a == [operator.index(s) for s in v]),
    *[(f"LedAccessibleModel.setProperty({name})", "model", lambda o, v, n=name: o.setProperty(n, v), getter,
       lambda b, v, a: True) for name, getter in (("nameColumn", lambda o: o.nameColumn()),
                                                  ("normalStates", lambda o: o.normalStates()))],
    *[(f"LedAccessibleTableModel({keyword}=)", "model", lambda o, v, k=keyword: ledcontrol.LedAccessibleTableModel(**{k: v}),
       lambda o: None, lambda b, v, a: True) for keyword in ("nameColumn", "normalStates")],
    ("LedIcon", "look", lambda o, v: ledcontrol.LedIcon(v), lambda o: None, lambda b, v, a: True),
    ("TColor", "look", lambda o, v: TColor(v), lambda o: None, lambda b, v, a: True),
]


@pytest.fixture(scope="module")
def targets(qapp):
    led = ledcontrol.TbgraLedEx()
    yield {"led": led, "look": LedLook(), "map": LedStateMap.StatusLamps(), "delegate": LedDelegate(),
           "model": ledcontrol.LedAccessibleTableModel()}
    led.deleteLater()


@pytest.mark.parametrize("name, target, call, getter, fits", SETTERS, ids=[s[0] for s in SETTERS])
def test_any_value_into_any_setter(targets, name, target, call, getter, fits):
    obj = targets[target]

    @BOUNDED
    @given(value=VALUES)
    def check(value):
        before = getter(obj)
        try:
            call(obj, value)
        except Exception as refusal:  # noqa: BLE001
            assert_refused_in_words(refusal, value)
            assert getter(obj) == before
        else:
            assert fits(before, value, getter(obj)), (name, value, getter(obj))

    check()


# --- the values that once crashed, each in a fresh process -----------------------------------

FRESH = """
    import sys
    from PyQt6.QtWidgets import QApplication
    import ledcontrol
    from ledcontrol import LedStateMap, LedDelegate, TbgraLedEx
    cyclic = [1]; cyclic.append(cyclic)
    looping = {{"color": "red"}}; looping["x"] = looping
    deep = []
    for _ in range(100_000):
        deep = [deep]
    app = QApplication([]) if {widget} else None   # a widget's call makes the application first
    try:
        {call}
    except (ValueError, TypeError) as refusal:
        print("ValueError" if isinstance(refusal, ValueError) else "TypeError", refusal)
    else:
        print("accepted")
"""

# (the call, made first thing in its process, the exception and the words it raises)
FIRST_CALLS = [
    *[(f'LedStateMap({{1: {{"color": {v}}}}})', "ValueError", f"state 1: color is a colour or its name, not {shown}")
      for v, shown in (("None", "None"), ("0xff", "255"), ("1.5", "1.5"), ("True", "True"), ("[]", "[]"),
                       ("b'red'", "b'red'"))],
    ('LedStateMap({1: {"name": cyclic}})', "ValueError", "state 1: name is a string, not [1, [...]]"),
    ('LedStateMap({1: {"name": deep}})', "ValueError", "state 1: name is a string, not a list nested too deep to show"),
    ("LedStateMap.FromVariant(cyclic)", "ValueError", "[1, [...]] is not a map of states to looks"),
    ('LedStateMap({1: {"blinkInterval": 2**70}})', "ValueError", "state 1: 1180591620717411303424 is not a blink interval"),
    ("TbgraLedEx().setProperty('stateMap', {'1': looping})", "ValueError", "setProperty('stateMap'): {'1': {"),
    ("TbgraLedEx(stateMap=deep)", "ValueError", "stateMap=: a list nested too deep to show is nested deeper"),
    ("LedDelegate().setProperty('color', cyclic)", "ValueError", "setProperty('color'): [1, [...]] holds itself"),
    ("TbgraLedEx().SetBlinkInterval(2**70)", "ValueError", "1180591620717411303424 is not a whole number within int"),
    ("ledcontrol.LedLook(None)", "TypeError", "LedLook(), color: None is not a colour"),
    ("LedDelegate().setLedType(1)", "TypeError", "setLedType(): 1 is not a TbgraLedType"),
]


def test_values_that_crashed_are_refused_in_words_in_a_fresh_process():
    # All at once: each waits for its own interpreter, not for the others'.
    runs = [(call, error, words, subprocess.Popen(
        [sys.executable, "-c", textwrap.dedent(FRESH).format(call=call, widget="TbgraLedEx" in call or "LedDelegate" in call)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)) for call, error, words in FIRST_CALLS]
    for call, error, words, run in runs:
        out, err = run.communicate(timeout=120)
        assert run.returncode == 0, (call, run.returncode, err[-2000:])
        assert out.startswith(error + " ") and words in out, (call, out)

"""What editors and type checkers see: help() lists every overload with what it is for, and the
package ships the type stub sip-build writes, beside the extension, marked as typed."""

import ast
import os
import re
import pydoc
import subprocess
import sys
import textwrap

import pytest

import ledcontrol
from ledcontrol import TbgraLedEx

PACKAGE = os.path.dirname(os.path.abspath(ledcontrol.__file__))
STUB = os.path.join(PACKAGE, "_ledcontrol.pyi")

def names_in(text):
    """The names a type or default is made of, each without its module or class qualifier:
    how a tool spells a union, qualifies a name or spaces it is the tool's, not the meaning."""
    names = {TYPING_ALIASES.get(n, n) for n in re.findall(r"(?:\w+\.)*(\w+)", text)}
    return frozenset(names) - {"Union", "Optional", "None"}


# typing's names for the built-in containers, which newer tools write as the built-ins.
TYPING_ALIASES = {"Dict": "dict", "List": "list", "Tuple": "tuple", "Set": "set"}


def split_top_level(text):
    """`text` split at the commas outside brackets."""
    parts, depth, start = [], 0, 0
    for i, char in enumerate(text):
        depth += char in "([{"
        depth -= char in ")]}"
        if char == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return [p.strip() for p in parts if p.strip()]


def parameters(signature):
    """The parameters of one help() signature line, `name(params)[ -> result]`, as (name, the
    type's names, the default's names or None), self left out."""
    inside = signature[signature.index("(") + 1:signature.rindex(")")]
    result = []
    for part in split_top_level(inside):
        if part == "self":
            continue
        name, _, rest = part.partition(":")
        annotation, _, default = rest.partition("=")
        result.append((name.strip(), names_in(annotation), names_in(default) if default else None))
    return result


def overload_lines(text, name):
    """The lines of help() text that start an overload of `name` (qualified or not)."""
    lines = [line.strip() for line in text.splitlines()]
    # pydoc's heading, `name(...) method of ...`, is no overload.
    return [line for line in lines if re.match(rf"(?:\w+\.)*{name}\((?!\.\.\.\))", line)]


def P(name, *types, default=None):
    """An expected parameter: its name, the names its type is made of, its default's names."""
    return (name, frozenset(types), frozenset(default) if default is not None else None)


COLOUR = ("QColor", "GlobalColor", "int", "str", "TColor")
# (method, each overload's parameters as help() gives them, and as the stub writes them)
OVERLOADS = [
    ("setColor", [[P("value", "QColor")], [P("value", "GlobalColor")], [P("name", "str")], [P("value", "TColor")]],
                 ["value: QtGui.QColor", "value: QtCore.Qt.GlobalColor", "name: str", "value: ledcontrol.TColor"]),
    ("SetColor", [[P("value", "int")], [P("value", "GlobalColor")], [P("value", "QColor")]],
                 ["value: int", "value: QtCore.Qt.GlobalColor", "value: QtGui.QColor"]),
]


def stub_overloads(name):
    """The parameters of each stub overload of TbgraLedEx.name, as written."""
    with open(STUB) as file:
        tree = ast.parse(file.read())
    led = next(n for n in tree.body if isinstance(n, ast.ClassDef) and n.name == "TbgraLedEx")
    return [", ".join(f"{a.arg}: {ast.unparse(a.annotation)}" for a in f.args.args[1:])
            for f in led.body if isinstance(f, ast.FunctionDef) and f.name == name
            and any(ast.unparse(d) == "typing.overload" for d in f.decorator_list)]


@pytest.mark.parametrize("name, in_help, in_stub", OVERLOADS, ids=[o[0] for o in OVERLOADS])
def test_help_and_stub_list_every_overload(name, in_help, in_stub):
    text = pydoc.render_doc(getattr(TbgraLedEx, name), renderer=pydoc.plaintext)
    starts = overload_lines(text, name)
    assert [parameters(line) for line in starts] == in_help, text
    # Each overload says what it is for, below its signature.
    lines = [line.strip() for line in text.splitlines()]
    at = [lines.index(line) for line in starts]
    assert all(lines[i + 1] and not re.match(rf"(?:\w+\.)*{name}\(", lines[i + 1]) for i in at), text
    assert stub_overloads(name) == in_stub


def test_stub_and_marker_are_in_the_package():
    assert os.path.isfile(os.path.join(PACKAGE, "py.typed"))
    assert any(f.startswith("_ledcontrol.") and f.endswith(".so") for f in os.listdir(PACKAGE))
    with open(STUB) as file:
        stub = file.read()
    for line in ("clRed: ledcontrol.TColor", "def Color(self) -> ledcontrol.TColor: ...",
                 "def BufferImage(self) -> QtGui.QImage: ..."):
        assert line in stub, line
    assert "def Buffer(self)" not in stub
    # One shape enumeration, its QML names among its members; no other.
    assert stub.count("(enum.Enum)") == 1 and "class TbgraLedType(enum.Enum)" in stub
    assert "Square = ... # type: LedControl.TbgraLedType" in stub


TYPICAL = """
    from PyQt6.QtCore import Qt
    from PyQt6.QtGui import QColor
    import ledcontrol
    from ledcontrol import TbgraLedEx, TColor

    led = TbgraLedEx(Color=ledcontrol.clRed)
    led.setColor(Qt.GlobalColor.green)
    led.setColor(QColor("#ff8000"))
    led.setColor("orange")
    led.setColor(ledcontrol.clAqua)
    led.SetColor(0x0000FF)
    led.SetColor(QColor(255, 0, 0))
    led.SetBgraLedType(ledcontrol.ledSquare)
    led.setLedType(TbgraLedEx.ledRound)
    colour: TColor = led.Color()
    led.activeChanged.connect(print)
    print(colour.Value(), led.BufferImage().size(), ledcontrol.qml_import_path())

    shape: ledcontrol.TbgraLedType = led.ledType()
    led.setLedType(ledcontrol.TbgraLedType.Square)
    look = ledcontrol.LedLook(ledcontrol.clRed, True, 500, "Fault")
    look.SetColor("red")
    status = ledcontrol.LedStateMap({0: look, 3: {"color": "red", "blinkInterval": 500}})
    led.setStateMap(status)
    led.setLedState(3)
    led.ledStateChanged.connect(print)
    icon = ledcontrol.LedIcon(ledcontrol.clRed, shape=ledcontrol.ledSquare, bright=False)
    icon = ledcontrol.LedIcon(status.Look(3), reflection=False)
    lamps = ledcontrol.LedDelegate()
    lamps.setColor(ledcontrol.clAqua)
    lamps.setActiveRole(lamps.ledStateRole())
    spoken = ledcontrol.LedAccessibleModel()
    spoken.setDelegateForColumn(0, lamps)
    spoken.setLitText("on")
    word: str = spoken.lampText(spoken.index(0, 0))
    table = ledcontrol.LedAccessibleTableModel(nameColumn=1)
    table.setNameColumn(-1)
    table.setNormalStates((0, 1))
    normal: list[int] = table.normalStates()
    summary: str = table.headerText(0) + str(table.nameColumn())
    name: str = status.Look(3).Name()
"""
WRONG = """
    import ledcontrol
    led = ledcontrol.TbgraLedEx()
    led.setColor(0xFF0000)
    led.SetColor("red")
"""
# The old spellings and the fourth shape enumeration are gone; a number is no shape.
GONE = """
    import ledcontrol
    led = ledcontrol.TbgraLedEx()
    led.setState(1)
    led.setLedType(1)
    ledcontrol.LedType.Round
    ledcontrol.LedDelegate().setLitRole(0)
"""


def test_type_checker_takes_typical_use_and_flags_numbers(tmp_path):
    # A prerequisite, not an option: without mypy (python3-mypy) the check fails rather than vanish.
    import mypy  # noqa: F401
    results = {}
    for name, code in (("typical", TYPICAL), ("wrong", WRONG), ("gone", GONE)):
        (tmp_path / f"{name}.py").write_text(textwrap.dedent(code))
        run = subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir", os.devnull,
                              str(tmp_path / f"{name}.py")], capture_output=True, text=True)
        results[name] = run.stdout
    assert "Success" in results["typical"], results["typical"]
    assert results["wrong"].count("No overload variant") == 2, results["wrong"]
    for line, words in ((4, '"TbgraLedEx" has no attribute "setState"'), (5, 'incompatible type "int"'),
                        (6, 'has no attribute "LedType"'), (7, '"LedDelegate" has no attribute "setLitRole"')):
        assert f"gone.py:{line}: error:" in results["gone"] and words in results["gone"], results["gone"]


# (callable, each overload's parameters in help(), in order: C++'s words, the one shape type)
HELP = [
    (lambda: ledcontrol.LedIcon, "LedIcon", [
        [P("look", "LedLook"), P("shape", "TbgraLedType", default=["ledRound"]),
         P("bright", "bool", default=["True"]), P("reflection", "bool", default=["True"])],
        [P("color", *COLOUR, default=["QColor", "0", "255"]), P("active", "bool", default=["True"]),
         P("shape", "TbgraLedType", default=["ledRound"]), P("bright", "bool", default=["True"]),
         P("reflection", "bool", default=["True"])]]),
    (lambda: ledcontrol.LedLook, "LedLook", [
        [],
        [P("color", *COLOUR), P("active", "bool", default=["True"]), P("blinkInterval", "int", default=["0"]),
         P("name", "str", default=[])],
        [P("other", "LedLook")]]),
    (lambda: ledcontrol.LedStateMap, "LedStateMap", [
        [], [P("looks", "dict")], [P("other", "LedStateMap")]]),
]


@pytest.mark.parametrize("target, name, overloads", HELP, ids=["LedIcon", "LedLook", "LedStateMap"])
def test_help_names_the_one_vocabulary(target, name, overloads):
    """help() shows each overload in C++'s words (active, bright, reflection, the one shape),
    each with what it takes."""
    text = target().__doc__
    assert [parameters(line) for line in overload_lines(text, name)] == overloads, text

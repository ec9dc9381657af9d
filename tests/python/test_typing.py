"""What editors and type checkers see: help() lists every overload with what it is for, and the
package ships the type stub sip-build writes, beside the extension, marked as typed."""

import ast
import importlib.util
import os
import pydoc
import subprocess
import sys
import textwrap

import pytest

import ledcontrol
from ledcontrol import TbgraLedEx

PACKAGE = os.path.dirname(os.path.abspath(ledcontrol.__file__))
STUB = os.path.join(PACKAGE, "_ledcontrol.pyi")

# (method, the parameters help() and the stub show, one per overload, in order)
OVERLOADS = [
    ("setColor", ["value: QColor", "value: Qt.GlobalColor", "name: str", "value: ledcontrol.TColor"],
                 ["value: QtGui.QColor", "value: QtCore.Qt.GlobalColor", "name: str", "value: ledcontrol.TColor"]),
    ("SetColor", ["value: int", "value: Qt.GlobalColor", "value: QColor"],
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
    lines = [line.strip() for line in text.splitlines()]
    at = [i for i, line in enumerate(lines) if line.startswith(f"{name}(self, ")]
    assert [lines[i] for i in at] == [f"{name}(self, {p})" for p in in_help], text
    # Each overload says what it is for, below its signature.
    assert all(lines[i + 1] and not lines[i + 1].startswith(name) for i in at), text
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
    # A prerequisite, not an option: without mypy the check fails rather than vanish.
    assert importlib.util.find_spec("mypy"), "mypy is missing: python3-mypy (scripts/install-deps.sh)"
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


# (callable, the start of each overload's line in help(), in order)
HELP = [
    (lambda: ledcontrol.LedIcon, ["LedIcon(look: LedControl.LedLook, shape: LedControl.TbgraLedType = LedControl.ledRound, bright: bool = True, reflection: bool = True)",
                                  "LedIcon(color: Union[QColor, Qt.GlobalColor, int, str, ledcontrol.TColor] = QColor(0,255,0), active: bool = True, shape: LedControl.TbgraLedType"]),
    (lambda: ledcontrol.LedLook, ["LedControl.LedLook()",
                                  "LedControl.LedLook(color: Union[QColor, Qt.GlobalColor, int, str, ledcontrol.TColor], active: bool = True, blinkInterval: int = 0, name: str = '')",
                                  "LedControl.LedLook(other: LedControl.LedLook)"]),
    (lambda: ledcontrol.LedStateMap, ["LedControl.LedStateMap()", "LedControl.LedStateMap(looks: Dict)",
                                      "LedControl.LedStateMap(other: LedControl.LedStateMap)"]),
]


@pytest.mark.parametrize("target, signatures", HELP, ids=["LedIcon", "LedLook", "LedStateMap"])
def test_help_names_the_one_vocabulary(target, signatures):
    """help() shows each overload in C++'s words (active, bright, reflection, the one shape),
    each with what it takes."""
    text = target().__doc__
    lines = [line.strip() for line in text.splitlines()]
    starts = [line for line in lines if line.startswith(signatures[0].split("(")[0] + "(")]
    assert len(starts) == len(signatures), text
    assert all(line.startswith(signature) for line, signature in zip(starts, signatures)), text

"""What editors and type checkers see: help() lists every overload with what it is for, and the
package ships the type stub sip-build writes, beside the extension, marked as typed."""

import ast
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
"""
WRONG = """
    import ledcontrol
    led = ledcontrol.TbgraLedEx()
    led.setColor(0xFF0000)
    led.SetColor("red")
"""


def test_type_checker_takes_typical_use_and_flags_numbers(tmp_path):
    pytest.importorskip("mypy", reason="mypy (Debian's python3-mypy) checks the stub when installed")
    results = {}
    for name, code in (("typical", TYPICAL), ("wrong", WRONG)):
        (tmp_path / f"{name}.py").write_text(textwrap.dedent(code))
        run = subprocess.run([sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir", os.devnull,
                              str(tmp_path / f"{name}.py")], capture_output=True, text=True)
        results[name] = run.stdout
    assert "Success" in results["typical"], results["typical"]
    assert results["wrong"].count("No overload variant") == 2, results["wrong"]

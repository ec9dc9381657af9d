"""The demo's Designer form (demo/unit1.ui) in Python: through uic.loadUi and through the code
pyuic6 writes. Both import the LED from the module named by the form's header, bgraexled."""

import subprocess
import sys

import pytest
from PyQt6 import uic
from PyQt6.QtWidgets import QWidget

import ledcontrol
from conftest import DEMO_UI


class Form(QWidget):
    """The form's top-level widget. The form connects Button1 to Form1's Button1Click, and
    PyQt6's uic finds a receiver other than the form's class as an attribute of the widget."""

    def __init__(self):
        super().__init__()
        self.Form1 = self
        self.clicks = 0

    def Button1Click(self):
        self.clicks += 1
        self.bgraLedEx1.SetActive(not self.bgraLedEx1.Active())


def load_with_uic(form):
    uic.loadUi(DEMO_UI, form)


def load_with_pyuic6_code(form):
    code = subprocess.run([sys.executable, "-m", "PyQt6.uic.pyuic", DEMO_UI],
                          check=True, capture_output=True, text=True).stdout
    assert "from bgraexled import TbgraLedEx" in code
    namespace = {}
    exec(compile(code, "ui_unit1.py", "exec"), namespace)
    ui = namespace["Ui_TForm1"]()
    ui.setupUi(form)
    form.bgraLedEx1 = ui.bgraLedEx1
    form.Button1 = ui.Button1


@pytest.mark.parametrize("load", [load_with_uic, load_with_pyuic6_code])
def test_demo_form_has_the_saved_led(qtbot, load):
    form = Form()
    qtbot.addWidget(form)
    load(form)
    led = form.bgraLedEx1
    assert isinstance(led, ledcontrol.TbgraLedEx)
    assert led.parent().objectName() == "Panel1"
    saved = (led.Active(), led.LedType(), led.Bright(), led.Reflection(), led.Color(),
             led.Debug(), led.ParentColor(), led.geometry().getRect())
    assert saved == (True, ledcontrol.ledSquare, False, True, ledcontrol.clAqua, False, False,
                     (96, 15, 88, 12))

    form.Button1.click()
    form.Button1.click()
    form.Button1.click()
    assert (form.clicks, led.Active()) == (3, False)

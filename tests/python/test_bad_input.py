"""Wrong input other than colours (test_colours.py has those): a Python exception, or the
library's refusal (one warning, no change), and the process goes on."""

import pytest
from PyQt6.QtCore import QtMsgType

import ledcontrol


def state(led):
    return (led.Active(), led.LedType(), led.Bright(), led.Reflection(), led.Color(),
            led.ParentColor(), led.BlinkInterval(), led.Debug())


# (what is done, the exception Python raises)
RAISES = [
    (lambda led: led.SetBgraLedType(17), TypeError),
    (lambda led: led.setLedType(1), TypeError),          # an int is not a shape
    (lambda led: led.setLedType(ledcontrol.TbgraLedType.ledSquare.value), TypeError),
    (lambda led: ledcontrol.LedDelegate(led).setLedType(1), TypeError),
    (lambda led: ledcontrol.LedIcon("red", True, 1), TypeError),
    (lambda led: led.SetBlinkInterval("fast"), TypeError),
    (lambda led: led.SetBlinkInterval(1 << 40), ledcontrol.OutOfRangeError),  # also an OverflowError
    (lambda led: led.SetActive("yes"), TypeError),
    (lambda led: led.setColor(0xFF0000), TypeError),     # one of each from the colours' table
    (lambda led: led.SetColor(0xFFFF0000), ValueError),
]


@pytest.mark.parametrize("call, error", RAISES)
def test_raises_and_changes_nothing(led, call, error):
    before = state(led)
    with pytest.raises(error):
        call(led)
    assert state(led) == before


# (what is done, words of the warning the library gives)
REFUSED = [
    (lambda led: led.SetBlinkInterval(-5), "is not a blink interval"),
    (lambda led: led.setProperty("LedType", 17), "is not a shape"),
    (lambda led: led.setColor("nonsense"), "invalid"),
]


@pytest.mark.parametrize("call, words", REFUSED)
def test_refused_with_one_warning(led, qtlog, call, words):
    before = state(led)
    call(led)
    warnings = [r.message for r in qtlog.records
                if r.type == QtMsgType.QtWarningMsg and "XDG_RUNTIME_DIR" not in r.message]
    assert len(warnings) == 1 and words in warnings[0], warnings
    assert state(led) == before


def test_goes_on_after_bad_input(led):
    for call, error in RAISES:
        with pytest.raises(error):
            call(led)
    for call, _ in REFUSED:
        call(led)
    led.SetColor(ledcontrol.clRed)
    led.SetBlinkInterval(100)
    assert (led.Color(), led.BlinkInterval()) == (ledcontrol.clRed, 100)

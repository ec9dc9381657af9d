"""Every way Python gives the LED a colour, against every kind of colour input: what C++ takes
Python takes, what C++ refuses while compiling Python raises, and what the library refuses at run
time it refuses from Python too (one warning, nothing changes).

A number means $BBGGRR to the control's face (SetColor, Color=, the Color property, TColor), and
nothing to the Qt face (setColor, color=), where QColor would read it as 0xRRGGBB. A TColor (a cl
constant) is the colour it names wherever a colour is taken, the widget's or not: LedLook,
LedIcon, LedDelegate.setColor, a map's "color", the `color` property.
"""

import pytest
from PyQt6.QtCore import Qt, QtMsgType
from PyQt6.QtGui import QColor
from PyQt6.QtWidgets import QApplication

import ledcontrol
from ledcontrol import TbgraLedEx, TColor

# Outcomes besides a colour value (the Color() the LED then has) and an exception class.
WARNED = "a warning, nothing changes"              # setProperty also returns False
REFUSED = "refused without a word, nothing changes"  # setProperty returns False, as in C++
# The Qt face's `color` is a QColor: a system colour becomes the application palette's colour.
BTN_FACE = "the application palette's button colour"


# Each call gives `value` to a new lime LED and returns the LED that has it.
def by_setColor(qtbot, value):
    led = new_led(qtbot)
    led.setColor(value)
    return led, None


def by_SetColor(qtbot, value):
    led = new_led(qtbot)
    led.SetColor(value)
    return led, None


def by_Color_keyword(qtbot, value):
    led = TbgraLedEx(Color=value)
    qtbot.addWidget(led)
    return led, None


def by_color_keyword(qtbot, value):
    led = TbgraLedEx(color=value)
    qtbot.addWidget(led)
    return led, None


def by_setProperty(qtbot, value):
    led = new_led(qtbot)
    return led, led.setProperty("Color", value)


def new_led(qtbot):
    led = TbgraLedEx()
    qtbot.addWidget(led)
    return led


CALLS = [by_setColor, by_SetColor, by_Color_keyword, by_color_keyword, by_setProperty]

LIME = 0x00FF00           # every new LED's colour
RED, BLUE = 0x0000FF, 0xFF0000
QRGB_BLUE = QColor(0, 0, 255).rgb()   # 0xFF0000FF: a QRgb, with its alpha byte

# (input, then per call: setColor, SetColor, Color=, color=, setProperty("Color"), TColor(input))
TABLE = [
    (ledcontrol.clRed,         RED,        RED,           RED,           RED,       RED,       RED),
    (TColor(0xFF0000),         BLUE,       BLUE,          BLUE,          BLUE,      BLUE,      BLUE),
    (ledcontrol.clBtnFace,     0x8000000F, 0x8000000F,    0x8000000F,    BTN_FACE,  0x8000000F, 0x8000000F),
    (ledcontrol.clNone,        0x1FFFFFFF, 0x1FFFFFFF,    0x1FFFFFFF,    0x000000,  0x1FFFFFFF, 0x1FFFFFFF),
    (0xFF0000,                 TypeError,  BLUE,          BLUE,          TypeError, BLUE,      BLUE),
    (QRGB_BLUE,                TypeError,  ValueError,    ValueError,    TypeError, WARNED,    ValueError),
    (0x1000000,                TypeError,  ValueError,    ValueError,    TypeError, WARNED,    ValueError),
    (-1,                       TypeError,  OverflowError, OverflowError, TypeError, WARNED,    OverflowError),
    (1 << 32,                  TypeError,  OverflowError, OverflowError, TypeError, REFUSED,   OverflowError),
    (True,                     TypeError,  TypeError,     TypeError,     TypeError, REFUSED,   TypeError),
    (1.5,                      TypeError,  TypeError,     TypeError,     TypeError, REFUSED,   TypeError),
    (Qt.Key.Key_A,             TypeError,  TypeError,     TypeError,     TypeError, REFUSED,   TypeError),
    ("red",                    RED,        TypeError,     TypeError,     TypeError, RED,       TypeError),
    ("#ff8000",                0x0080FF,   TypeError,     TypeError,     TypeError, 0x0080FF,  TypeError),
    ("nonsense",               WARNED,     TypeError,     TypeError,     TypeError, WARNED,    TypeError),
    (Qt.GlobalColor.red,       RED,        RED,           TypeError,     RED,       REFUSED,   TypeError),
    (QColor("red"),            RED,        RED,           TypeError,     RED,       RED,       TypeError),
    (QColor(255, 0, 0, 10),    WARNED,     WARNED,        TypeError,     WARNED,    WARNED,    TypeError),
    (QColor(),                 WARNED,     WARNED,        TypeError,     WARNED,    WARNED,    TypeError),
    # An empty QVariant resets a property in Qt: TColor() is clBlack.
    (None,                     TypeError,  TypeError,     TypeError,     TypeError, 0x000000,  TypeError),
]

CASES = [(value, call, outcome) for value, *outcomes in TABLE for call, outcome in zip(CALLS, outcomes)]


def warnings_of(qtlog):
    return [r.message for r in qtlog.records
            if r.type == QtMsgType.QtWarningMsg and "XDG_RUNTIME_DIR" not in r.message]


@pytest.mark.parametrize("value, call, outcome", CASES,
                         ids=[f"{call.__name__[3:]}({value!r})" for value, call, _ in CASES])
def test_colour_input(qtbot, qtlog, value, call, outcome):
    if isinstance(outcome, type):
        with pytest.raises(outcome):
            call(qtbot, value)
        return
    led, returned = call(qtbot, value)
    warnings = warnings_of(qtlog)
    if outcome == BTN_FACE:
        outcome = ledcontrol.QRgbToColor(QApplication.palette().button().color().rgb())
    if outcome in (WARNED, REFUSED):
        assert (led.Color(), returned, len(warnings)) == (LIME, False if call is by_setProperty else None,
                                                           1 if outcome is WARNED else 0), warnings
    else:
        assert (led.Color(), returned, warnings) == (outcome, True if call is by_setProperty else None, [])
        assert type(led.Color()) is TColor


@pytest.mark.parametrize("value, outcome", [(row[0], row[-1]) for row in TABLE],
                         ids=[repr(row[0]) for row in TABLE])
def test_tcolor_constructor(value, outcome):
    if isinstance(outcome, type):
        with pytest.raises(outcome):
            TColor(value)
    else:
        assert (TColor(value), type(TColor(value))) == (outcome, TColor)


def test_refusals_say_what_to_write(led):
    """The messages name the right call, as the C++ compiler's does."""
    with pytest.raises(TypeError, match=r"QColor\(0xRRGGBB\)") as qt_face:
        led.setColor(QRGB_BLUE)
    assert "SetColor(0xBBGGRR)" in str(qt_face.value)
    with pytest.raises(ValueError, match=r"0xFF0000FF is not a colour value.*QColor\(rgb\)"):
        led.SetColor(QRGB_BLUE)
    with pytest.raises(TypeError, match=r"color=QColor\(0xRRGGBB\)"):
        TbgraLedEx(color=0xFF0000)


def test_colour_values_come_back_as_tcolor(qtbot, led):
    """What Python reads is a TColor, so it goes back into setColor() as it came."""
    other = new_led(qtbot)
    led.SetColor(0x0080FF)
    other.setColor(led.Color())
    assert (other.Color(), other.property("Color"), ledcontrol.RGBToColor(255, 128, 0)) == (0x0080FF,) * 3
    assert all(type(c) is TColor for c in (other.Color(), other.property("Color"), ledcontrol.clAqua,
                                           ledcontrol.RGBToColor(1, 2, 3), ledcontrol.StringToColor("clRed")[1]))
    assert (repr(ledcontrol.clRed), str(ledcontrol.clRed)) == ("TColor(0x0000FF)", "255")


def look_color(value):
    return ledcontrol.LedLook(value).Color()


def look_set_color(value):
    look = ledcontrol.LedLook()
    look.SetColor(value)
    return look.Color()


def map_color(value):
    return ledcontrol.LedStateMap({1: {"color": value}}).Look(1).Color()


def delegate_color(value):
    lamps = ledcontrol.LedDelegate()
    lamps.setColor(value)
    return lamps.color()


def icon_color(value):
    """The colour whose icon is the icon of `value`, found among the expected ones."""
    image = ledcontrol.LedIcon(value).pixmap(16, 16).toImage()
    for name in ("#ff0000", "#0000ff", "#ff8000", "#00ff00"):
        if ledcontrol.LedIcon(QColor(name)).pixmap(16, 16).toImage() == image:
            return QColor(name)
    return None


def property_color(value):
    led = TbgraLedEx()
    led.setProperty("color", value)
    color = led.color()
    led.deleteLater()
    return color


TAKERS = [look_color, look_set_color, map_color, delegate_color, icon_color, property_color]

# (input, the colour every taker reads it as). A cl constant is the colour it names, never the
# QRgb of its number (clRed is 0x0000FF: blue as a QRgb).
EVERY_TAKER = [
    (ledcontrol.clRed, QColor("#ff0000")),
    (ledcontrol.clBlue, QColor("#0000ff")),
    (ledcontrol.RGBToColor(255, 128, 0), QColor("#ff8000")),
    (TColor(0x0000FF), QColor("#ff0000")),
    ("red", QColor("#ff0000")),
    (Qt.GlobalColor.blue, QColor("#0000ff")),
    (QColor("#ff8000"), QColor("#ff8000")),
]


@pytest.mark.parametrize("take", TAKERS)
@pytest.mark.parametrize("value, colour", EVERY_TAKER, ids=[repr(v) for v, _ in EVERY_TAKER])
def test_every_colour_parameter_takes_a_cl_constant_as_its_colour(qapp, take, value, colour):
    if take is property_color and isinstance(value, Qt.GlobalColor):
        colour = QColor("lime")   # Qt converts no Qt.GlobalColor to a property's QColor, in C++ neither
    assert take(value) == colour


@pytest.mark.parametrize("take", [look_color, look_set_color, map_color, delegate_color, property_color])
def test_a_system_colour_is_the_application_palettes(qapp, take):
    assert take(ledcontrol.clBtnFace) == QApplication.palette().button().color()
    assert take(ledcontrol.clHighlight) == QApplication.palette().highlight().color()


def test_a_plain_int_is_what_cpp_makes_of_it(qapp, led):
    """Outside the widget's own setColor, C++ takes a number as QColor's QRgb; Python does the
    same, and the widget's setColor refuses one as C++ does not compile it."""
    assert (look_color(0xFF0000), delegate_color(0xFF0000)) == (QColor("#ff0000"),) * 2
    with pytest.raises(TypeError, match=r"QColor\(0xRRGGBB\)"):
        led.setColor(0xFF0000)
    with pytest.raises(ValueError, match="color is a colour or its name"):
        map_color(0xFF0000)   # a map's "color" is a colour or a name, as in QML


def test_an_unknown_name_is_a_look_no_lamp_shows(qapp):
    look = ledcontrol.LedLook("nonsense")
    assert not look.Color().isValid() and not look.IsValid()

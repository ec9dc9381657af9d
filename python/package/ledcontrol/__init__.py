"""The LED indicator widget for PyQt6: the C++ library's TbgraLedEx, pixel for pixel.

    from PyQt6.QtWidgets import QApplication
    import ledcontrol

    app = QApplication([])
    led = ledcontrol.TbgraLedEx()
    led.SetColor(ledcontrol.clAqua)        # $BBGGRR int, Qt.GlobalColor or QColor
    led.setColor("orange")                 # QColor, Qt.GlobalColor, a name or a TColor
    led.activeChanged.connect(print)
    led.toggle()

Colour values are ints, $BBGGRR as in C++ (clAqua == 0xFFFF00); the cl constants, RGBToColor()
and Color() give them as TColor, an int that every colour parameter takes as the colour it names
(LedLook(clRed) is red), while a plain int raises TypeError where C++ does not compile one
(setColor: QColor would read it as 0xRRGGBB).

The shape is one enumeration for every face, TbgraLedType: ledRound and ledSquare (Round and
Square as QML spells them), also TbgraLedEx.ledRound and here ledRound. A status: LedStateMap of
LedLook values (or of dicts, as QML writes them), the widget's setLedState(), the LedDelegate of
item views and its LedAccessibleModel (cells read in words; LedAccessibleTableModel for a table,
whose header sums up the lamps), LedIcon. qml_import_path() names the folder that holds the QML module LedControl.
"""

import os as _os

from ._ledcontrol import *  # noqa: F401,F403 (the classes, the cl colours, the colour functions)
from ._ledcontrol import TbgraLedEx
from ._types import OutOfRangeError, TColor  # noqa: F401
from . import _location
from ._ledcontrol import LedControl as _LedControl

# The library's namespace LedControl; here at the top level.
TbgraLedType = _LedControl.TbgraLedType
LedLook = _LedControl.LedLook
LedStateMap = _LedControl.LedStateMap
LedLookImage = _LedControl.LedLookImage
LedDelegate = _LedControl.LedDelegate
LedAccessibleModel = _LedControl.LedAccessibleModel
LedAccessibleTableModel = _LedControl.LedAccessibleTableModel

ledRound = TbgraLedType.ledRound
ledSquare = TbgraLedType.ledSquare
# In the class too, as C++ has them (TbgraLedEx::TbgraLedType, TbgraLedEx::ledSquare) and as
# pyuic6 writes a form's value: the same enumeration, not another one.
TbgraLedEx.TbgraLedType = TbgraLedType
TbgraLedEx.ledRound = ledRound
TbgraLedEx.ledSquare = ledSquare


def qml_import_path():
    """The folder to add to a QML engine's import path (engine.addImportPath) for
    `import LedControl`, or None when the QML module was not built."""
    if _location.QML_IMPORT_PATH is None:
        return None
    here = _os.path.dirname(_os.path.abspath(__file__))
    return _os.path.normpath(_os.path.join(here, _location.QML_IMPORT_PATH))

"""The package's own Python type TColor, made by the extension as it converts C++ values.

Pure Python that imports nothing of the package, so the extension can import it while the
package itself is still being imported.
"""

import enum as _enum


def _shown(value):
    """The value as a refusal shows it: its repr(), cut short; a type's name when repr() fails."""
    try:
        text = repr(value)
    except Exception:  # noqa: BLE001 (a hostile or too deep value still gets its words)
        return f"a {type(value).__name__} whose repr() fails"
    return text if len(text) <= 200 else text[:200] + "..."


class OutOfRangeError(ValueError, OverflowError):
    """A number past what its parameter holds (a colour value past 0..0xFFFFFFFF, an int past
    C++'s int): a ValueError, as every refused value is, and an OverflowError, as Python's own
    int conversions raise for one."""


class TColor(int):
    """A colour value of the control's own, as in C++: $BBGGRR (0x0000FF is red, 0xFF0000 blue),
    a system colour (clBtnFace), clNone or clDefault.

    TColor(0x0000FF) checks its number and raises ValueError for one that is no colour value
    (a QRgb such as 0xFFFF0000, say). The cl constants, RGBToColor() and Color() are TColors.
    It is an int: SetColor() takes either, while setColor(), the Qt face, takes a TColor but no
    plain int, which QColor would read as 0xRRGGBB. Wherever else a colour is taken (LedLook,
    LedIcon, LedDelegate.setColor, the color property), a TColor is the colour it names.
    """

    __slots__ = ()

    def __new__(cls, value=0):
        if isinstance(value, (bool, _enum.Enum)) or not isinstance(value, int):
            raise TypeError(f"a colour value is an int ($BBGGRR), not {_shown(value)}")
        if not 0 <= value <= 0xFFFFFFFF:
            raise OutOfRangeError(f"a colour value is 0..0xFFFFFFFF ($BBGGRR), not {value}")
        if not TColor.IsColorValue(value):
            raise ValueError(f"0x{value:06X} is not a colour value ($BBGGRR, a system colour, clNone or "
                             "clDefault); for a QRgb write QColor(rgb)")
        return super().__new__(cls, value)

    @staticmethod
    def IsColorValue(value):
        """$BBGGRR, a system colour, clNone or clDefault: the numbers that mean a colour."""
        return (0 <= value <= 0xFFFFFF or (value & ~0xFF) == 0x80000000
                or value in (0x1FFFFFFF, 0x20000000))

    def Value(self):
        """The number, a plain int."""
        return int(self)

    def __repr__(self):
        return "TColor(0x%06X)" % int(self)

    # A number where text is asked for (print, f-strings), as for any int.
    __str__ = int.__repr__

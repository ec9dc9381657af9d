"""The module a form's TbgraLedEx comes from in Python.

Forms name the LED's C++ header, bgraexled.h; PyQt6's uic.loadUi and the code pyuic6 writes
import the class from the module of that name (`from bgraexled import TbgraLedEx`).
"""

from ledcontrol import TbgraBaseControlEx, TbgraLedEx, TbgraLedType, ledRound, ledSquare  # noqa: F401

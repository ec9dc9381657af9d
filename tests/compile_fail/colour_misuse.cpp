// Compiled once per case by CTest; every case but `control` must be refused by the compiler,
// with the message its test expects. `control` shows the rest of the file is sound.

#include "bgraexled.h"

void Use(TbgraLedEx &led, int runtimeNumber)
{
#if defined(CASE_control)
    led.SetColor(0x00FF00);                       // a constant is a $BBGGRR value
    led.SetColor(clBtnFace);                      // a system colour
    led.SetColor(0x80000005);                     // one written as a number
    led.SetColor(clDefault);
    led.setColor(Qt::red);
    led.setColor(QColor(qRgb(255, 0, 0)));        // a QRgb, said so
    led.setColor(clRed);
    led.SetColor(QColor(1, 2, 3));
    led.SetColor(TColor::FromValue(quint32(runtimeNumber)));  // a run-time value, said so
#elif defined(CASE_runtime_int)
    led.SetColor(runtimeNumber);
#elif defined(CASE_number_qt_setter)
    led.setColor(0xFF0000);                       // red to QColor, blue as $BBGGRR: no guess
#elif defined(CASE_qrgb_qt_setter)
    led.setColor(qRgb(255, 0, 0));
#elif defined(CASE_runtime_int_qt_setter)
    led.setColor(runtimeNumber);
#elif defined(CASE_qrgb_as_colour_value)
    led.SetColor(qRgb(255, 0, 0));                // a QRgb's alpha byte: no colour value
#elif defined(CASE_no_colour_constant)
    led.SetColor(0xFFFF0000);
#elif defined(CASE_int_to_colour)
    TColor colour = runtimeNumber;
    led.SetColor(colour);
#elif defined(CASE_unrelated_enum)
    led.SetColor(Qt::AlignLeft);
#elif defined(CASE_boolean)
    led.setColor(true);
#elif defined(CASE_unrelated_enum_qt_setter)
    led.setColor(Qt::AlignLeft);
#endif
    (void)led;
    (void)runtimeNumber;
}

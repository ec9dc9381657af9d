// Compiled once per case by CTest; every case but `control` must be refused by the compiler,
// with the message its test expects. `control` shows the rest of the file is sound.

#include "bgraexled.h"

void Use(TbgraLedEx &led, int runtimeNumber)
{
#if defined(CASE_control)
    led.SetColor(0x00FF00);                       // a constant is a $BBGGRR value
    led.setColor(Qt::red);
    led.SetColor(QColor(1, 2, 3));
    led.setColor(TColor::FromValue(quint32(runtimeNumber)));  // a run-time value, said so
#elif defined(CASE_runtime_int)
    led.SetColor(runtimeNumber);
#elif defined(CASE_runtime_int_qt_setter)
    led.setColor(runtimeNumber);
#elif defined(CASE_int_to_colour)
    TColor colour = runtimeNumber;
    led.SetColor(colour);
#elif defined(CASE_unrelated_enum)
    led.SetColor(Qt::AlignLeft);
#elif defined(CASE_boolean)
    led.setColor(true);
#endif
    (void)led;
    (void)runtimeNumber;
}

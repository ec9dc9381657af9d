#include "bgraexledlook.h"
#include "ledicon.h"

#include "bgraexled.h"
#include "ledlookicon.h"

using namespace LedControl;

QIcon LedIcon()
{
    TbgraLedEx led;  // the control's own look, in aqua
    led.SetColor(clAqua);
    return LedLookIcon(LedLookOf(led, QSize(64, 64)));
}

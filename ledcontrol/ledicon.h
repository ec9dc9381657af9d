#pragma once

/**
 * @file
 * A lamp as an icon: LedControl::LedIcon().
 */

#include "ledcontrol_global.h"
#include "ledlook.h"
#include "ledshape.h"

#include <QColor>
#include <QIcon>

namespace LedControl {

/**
 * An icon of a lamp showing `look` (its colour, lit or unlit; a blinking look shows the blink
 * clock's phase at the moment it is drawn), round or square, with a glow around it while lit
 * (`bright`) and a highlight on its upper part (`reflection`): for a QAction, a menu, a tab, a
 * QSystemTrayIcon or a model's Qt::DecorationRole.
 *
 * The icon draws the LED's own look at exactly the size and device pixel ratio Qt asks for (a
 * 16 x 16 icon on a 2x screen is a 32 x 32 lamp), shared through the look store with every LED
 * that shows it; it keeps no pixmaps of its own. The disabled mode is the application style's
 * disabled form of the lamp (QStyle::generatedIconPixmap); without a QApplication, the lamp in
 * grey at half opacity. A look that LedLook::Check() refuses, or a shape that is neither, is
 * refused with a warning and gives a null icon.
 *
 * @code
 * action->setIcon(LedControl::LedIcon(Qt::red));
 * item->setData(LedControl::LedIcon(map.Look(state), LedControl::ledSquare), Qt::DecorationRole);
 * @endcode
 */
LEDCONTROL_EXPORT QIcon LedIcon(const LedLook &look, TbgraLedType shape = ledRound, bool bright = true,
                                bool reflection = true);

/**
 * An icon of a lamp of `color` (opaque; lime by default), lit or unlit (`active`): LedIcon() of
 * `LedLook(color, active)`.
 */
LEDCONTROL_EXPORT QIcon LedIcon(const QColor &color = QColor(0, 255, 0), bool active = true,
                                TbgraLedType shape = ledRound, bool bright = true, bool reflection = true);

} // namespace LedControl

#pragma once

/**
 * @file
 * A lamp as an icon: LedControl::LedIcon().
 */

#include "bgraexled.h"
#include "ledcontrol_global.h"

#include <QColor>
#include <QIcon>

namespace LedControl {

/**
 * An icon of a lamp, for a QAction, a menu, a tab, a QSystemTrayIcon or a model's
 * Qt::DecorationRole: `color` (opaque; lime by default), lit or unlit, round or square, with a
 * glow around it while lit and a highlight on its upper part.
 *
 * The icon draws the LED's own look at exactly the size and device pixel ratio Qt asks for (a
 * 16 x 16 icon on a 2x screen is a 32 x 32 lamp), shared through the look store with every LED
 * that shows it; it keeps no pixmaps of its own. The disabled mode is the application style's
 * disabled form of the lamp (QStyle::generatedIconPixmap); without a QApplication, the lamp in
 * grey at half opacity. An invalid or translucent colour gives a null icon.
 *
 * @code
 * action->setIcon(LedControl::LedIcon(Qt::red));
 * item->setData(LedControl::LedIcon(QColor(255, 191, 0), true, ledSquare), Qt::DecorationRole);
 * @endcode
 */
LEDCONTROL_EXPORT QIcon LedIcon(const QColor &color = QColor(0, 255, 0), bool lit = true,
                                TbgraLedEx::TbgraLedType shape = TbgraLedEx::ledRound, bool glow = true,
                                bool highlight = true);

} // namespace LedControl

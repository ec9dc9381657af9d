// The application icon is a lit round aqua LED with a glow, drawn by the control.
#include "ledicon.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(LedIcon, ShowsALitAquaLampOnATransparentGround)
{
    const QIcon icon = LedIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(64, 64).toImage().convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(image.size(), QSize(64, 64));

    // The glow of a 64 x 64 lamp ends 32 pixels from the centre: the corners stay clear.
    for (QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 63), QPoint(63, 63)})
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();

    // The middle is the lit body next to its gradient centre, below the highlight: opaque,
    // nearly full aqua ($FFFF00 is red 0, green and blue 255).
    const QColor middle = image.pixelColor(32, 32);
    EXPECT_EQ(middle.alpha(), 255);
    EXPECT_EQ(middle.red(), 0);
    EXPECT_GE(middle.green(), 240);
    EXPECT_EQ(middle.green(), middle.blue());
}

} // namespace

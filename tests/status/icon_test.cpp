// The lamp icon: its pixmaps are the renderer's at each size and pixel ratio Qt asks for, painted
// too, and its disabled mode is the style's disabled form.

#include "internals.h"
#include "ledicon.h"
#include "ledicon_p.h"
#include "ledlookrender_p.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <gtest/gtest.h>

using namespace LedControl;

namespace {

// The renderer's premultiplied image of a lamp of `side` device pixels.
QImage Rendered(int side, const QColor &color, bool lit, TLedLook::Shape shape)
{
    TLedLook look;
    look.width = look.height = side;
    look.shape = shape;
    look.lit = lit;
    look.glow = look.highlight = true;
    look.color = BGRA(quint8(color.red()), quint8(color.green()), quint8(color.blue()), 255);
    TBGRABitmap pixels;
    QImage composited;
    RenderLedLook(look, pixels, composited);
    return composited;
}

struct IconCase {
    int size;
    qreal ratio;
    bool lit;
    bool square;
};

class IconPixels : public testing::TestWithParam<IconCase> {};

TEST_P(IconPixels, EqualTheRenderersAtTheSizeAndRatioAskedFor)
{
    const IconCase c = GetParam();
    const QColor amber(255, 191, 0);
    const QIcon icon = LedIcon(amber, c.lit, c.square ? ledSquare : ledRound);
    const QPixmap pixmap = icon.pixmap(QSize(c.size, c.size), c.ratio);
    const int side = qRound(c.size * c.ratio);
    ASSERT_EQ(pixmap.size(), QSize(side, side));
    EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
    const QImage expected = Rendered(side, amber, c.lit, c.square ? TLedLook::Shape::Square : TLedLook::Shape::Round);
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);

    // Painted into a picture of that ratio, as a menu or a view paints it.
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(c.ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(0, 0, c.size, c.size));
    painter.end();
    canvas.setDevicePixelRatio(1);
    EXPECT_EQ(canvas, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPixels,
                         testing::Values(IconCase{16, 1, true, false}, IconCase{24, 1, false, false},
                                         IconCase{32, 1, true, true}, IconCase{16, 2, true, false},
                                         IconCase{24, 2, true, true}, IconCase{32, 2, false, true}));

TEST(LedIconModes, DisabledIsTheStylesDisabledFormAndABadColourIsNoIcon)
{
    const QIcon icon = LedIcon(Qt::red);
    const QPixmap normal = icon.pixmap(QSize(24, 24), 1.0);
    const QPixmap disabled = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled);
    QStyleOption option;
    option.palette = QApplication::palette();
    const QPixmap styled = QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
    EXPECT_NE(disabled.toImage(), normal.toImage());
    EXPECT_EQ(disabled.toImage(), styled.toImage());

    EXPECT_TRUE(LedIcon(QColor(255, 0, 0, 100)).isNull());
    EXPECT_TRUE(LedIcon(QColor()).isNull());
    EXPECT_TRUE(LedIcon(LedLook(Qt::red), TbgraLedType(7)).isNull());
    EXPECT_TRUE(LedIcon(LedLook(QColor(Qt::red), true, 5)).isNull());
}

// Qt 6.8 began passing logical sizes to icon engines; a library built on one Qt runs on others,
// so the reading is the running Qt's.
TEST(LedIconSizes, FollowTheConventionOfTheQtThatRuns)
{
    EXPECT_EQ(QtPassesLogicalIconSizes(), QLibraryInfo::version() >= QVersionNumber(6, 8));
    struct Case {
        QSize asked;
        qreal scale;
        bool logical;
        QSize device;
    };
    for (const Case &c : {Case{QSize(16, 16), 2.0, false, QSize(16, 16)}, Case{QSize(16, 16), 2.0, true, QSize(32, 32)},
                          Case{QSize(24, 24), 1.5, true, QSize(36, 36)}, Case{QSize(24, 24), 1.0, true, QSize(24, 24)},
                          Case{QSize(32, 32), 1.0, false, QSize(32, 32)}})
        EXPECT_EQ(IconDeviceSize(c.asked, c.scale, c.logical), c.device);

    // What the engine draws at a 2x request is a lamp of the device size, whichever Qt runs.
    const QPixmap pixmap = LedIcon(Qt::red).pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(pixmap.size(), QSize(32, 32));
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
}

} // namespace

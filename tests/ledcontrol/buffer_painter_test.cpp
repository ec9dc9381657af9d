// A control's look drawn with QPainter into its buffer: the buffer holds exactly QPainter's
// drawing in straight alpha, the picture painted is the composited form as it is (no conversion
// back), a size the buffer cannot take leaves it empty, and the base ends a painting left open
// before laying the debug marks over it.

#include "controlbuffer.h"
#include "bgraexbase.h"

#include <gtest/gtest.h>

#include <QPainter>

using LedControl::ControlBuffer;

namespace {

void DrawSample(QPainter &painter, QSize size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 40, 90, 140));  // translucent, antialiased edges
    painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1.3, size.height() - 0.7));
}

QImage Reference(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawSample(painter, size);
    painter.end();
    return image.convertToFormat(QImage::Format_RGBA8888);
}

struct PaintCase {
    QSize size;
    QSize expected;  // the buffer's size afterwards
};

class BufferPainter : public ::testing::TestWithParam<PaintCase> {};

TEST_P(BufferPainter, HoldsQPaintersDrawingOrNothing)
{
    ControlBuffer buffer;
    buffer.Clear(QSize(3, 3));
    {
        ControlBuffer::Painter painter(buffer, GetParam().size);
        EXPECT_TRUE(painter.isActive());
        EXPECT_TRUE(buffer.IsPainting());
        DrawSample(painter, GetParam().size);
    }
    EXPECT_FALSE(buffer.IsPainting());
    EXPECT_EQ(buffer.Size(), GetParam().expected);
    if (GetParam().expected.isEmpty()) {
        EXPECT_TRUE(buffer.IsEmpty());
        EXPECT_TRUE(buffer.Image().isNull());
        EXPECT_TRUE(buffer.Composited().isNull());
    } else {
        EXPECT_EQ(buffer.Image(), Reference(GetParam().size));
    }
}

INSTANTIATE_TEST_SUITE_P(ControlBuffer, BufferPainter,
                         ::testing::Values(PaintCase{{24, 24}, {24, 24}}, PaintCase{{88, 12}, {88, 12}},
                                           PaintCase{{1, 1}, {1, 1}}, PaintCase{{0, 5}, {0, 0}},
                                           PaintCase{{-4, 4}, {0, 0}},
                                           PaintCase{{1 << 13, 1 << 13}, {0, 0}}));  // past MaxPixels

TEST(ControlBuffer, ThePicturePaintedIsTheCompositedFormUnconverted)
{
    ControlBuffer buffer;
    ControlBuffer::Painter painter(buffer, QSize(30, 20));
    DrawSample(painter, QSize(30, 20));
    const QImage *painted = static_cast<const QImage *>(painter.device());
    const QImage expected = painted->copy();
    painter.End();
    painter.End();  // a second End() does nothing
    EXPECT_EQ(buffer.Composited(), expected);
    const uchar *const bits = buffer.Composited().constBits();
    // The next paint converts nothing: the same pixels come back.
    EXPECT_EQ(buffer.Composited().constBits(), bits);
    EXPECT_EQ(buffer.Composited().format(), QImage::Format_ARGB32_Premultiplied);
}

class LeftOpen : public TbgraBaseControlEx {
public:
    void RenderControl() override
    {
        ControlBuffer::Painter painter(RenderBuffer(), BufferSize());
        painter.fillRect(QRect(QPoint(0, 0), BufferSize()), QColor(0, 0, 255));
        TbgraBaseControlEx::RenderControl();  // the painter is still open here
    }
};

TEST(ControlBuffer, TheBaseEndsAPaintingLeftOpenAndMarksOverIt)
{
    LeftOpen control;
    control.show();
    control.resize(10, 8);
    control.SetDebug(true);
    const QImage image = control.BufferImage();
    ASSERT_EQ(image.size(), QSize(10, 8));
    EXPECT_FALSE(static_cast<const TbgraBaseControlEx &>(control).RenderBuffer().IsPainting());
    EXPECT_EQ(image.pixelColor(2, 1), QColor(0, 0, 255));  // the drawing
    // The outline's exclusive-or with opaque red over opaque blue: red in, alpha out.
    EXPECT_EQ(image.pixel(2, 0), qRgba(255, 0, 255, 0));
}

} // namespace

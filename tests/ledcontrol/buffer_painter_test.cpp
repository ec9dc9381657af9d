// A control's look drawn with QPainter into its buffer: the buffer holds exactly QPainter's
// drawing in straight alpha, the picture painted is the composited form as it is (no conversion
// back), a size the buffer cannot take leaves it empty, the base ends a painting left open
// before laying the debug marks over it, a second painter while one is open is refused, and a
// painter that outlives its buffer reaches nothing.

#include "controlbuffer.h"
#include "bgraexbase.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QStringList>

#include <memory>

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

// Qt's warnings while alive.
class Warnings {
public:
    Warnings() : previous(qInstallMessageHandler(&Warnings::Catch)) { caught().clear(); }
    ~Warnings() { qInstallMessageHandler(previous); }
    static QStringList &caught()
    {
        static QStringList list;
        return list;
    }

private:
    static void Catch(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg)
            caught() << message;
    }
    QtMessageHandler previous;
};

struct NestedCase {
    const char *name;
    QSize inner;  // the size the second painter asks for
};

class NestedPainter : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedPainter, IsRefusedWithAWarningAndTheOpenOneGoesOn)
{
    const QSize size(20, 10);
    ControlBuffer buffer;
    ControlBuffer::Painter outer(buffer, size);
    outer.fillRect(QRect(QPoint(0, 0), size), QColor(255, 0, 0));
    {
        Warnings warnings;
        ControlBuffer::Painter inner(buffer, GetParam().inner);
        inner.fillRect(QRect(0, 0, 40, 40), QColor(0, 0, 255));
        inner.End();
        ASSERT_EQ(warnings.caught().size(), 1) << warnings.caught().join('\n').toStdString();
        EXPECT_TRUE(warnings.caught().front().contains("refused")) << warnings.caught().front().toStdString();
    }
    EXPECT_TRUE(buffer.IsPainting()) << "the refused painter ended nothing";
    ASSERT_TRUE(outer.isActive());
    outer.fillRect(QRect(5, 2, 4, 3), QColor(0, 255, 0));
    outer.End();

    const QImage image = buffer.Image();
    ASSERT_EQ(image.size(), size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool patch = QRect(5, 2, 4, 3).contains(x, y);
            ASSERT_EQ(image.pixelColor(x, y), patch ? QColor(0, 255, 0) : QColor(255, 0, 0)) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(ControlBuffer, NestedPainter,
                         ::testing::Values(NestedCase{"SameSize", {20, 10}}, NestedCase{"OtherSize", {64, 48}},
                                           NestedCase{"EmptySize", {0, 0}}),
                         [](const ::testing::TestParamInfo<NestedCase> &info) { return info.param.name; });

TEST(ControlBuffer, ASecondBeginPaintIsRefusedAndTheOpenDrawingKept)
{
    ControlBuffer buffer;
    QImage &open = buffer.BeginPaint(QSize(6, 4));
    QPainter painter(&open);
    painter.fillRect(0, 0, 6, 4, QColor(0, 0, 255));
    Warnings warnings;
    QImage &refused = buffer.BeginPaint(QSize(30, 30));
    EXPECT_NE(&refused, &open);
    EXPECT_EQ(warnings.caught().size(), 1);
    painter.fillRect(1, 1, 2, 2, QColor(255, 255, 0));
    painter.end();
    buffer.EndPaint();
    const QImage image = buffer.Image();
    ASSERT_EQ(image.size(), QSize(6, 4));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 0));
}

TEST(ControlBuffer, APainterOutlivingItsBufferIsEndedWithIt)
{
    auto buffer = std::make_unique<ControlBuffer>();
    ControlBuffer::Painter painter(*buffer, QSize(16, 16));
    painter.fillRect(0, 0, 16, 16, QColor(0, 0, 255));
    buffer.reset();  // the sanitizers see any later touch of the freed buffer
    EXPECT_FALSE(painter.isActive());
    painter.End();   // reaches nothing; nor does the destructor
}

TEST(ControlBuffer, EndPaintEndsThePainterStillOpen)
{
    ControlBuffer buffer;
    ControlBuffer::Painter painter(buffer, QSize(4, 4));
    painter.fillRect(0, 0, 4, 4, QColor(0, 0, 255));
    buffer.EndPaint();
    EXPECT_FALSE(painter.isActive());
    // A new drawing is the buffer's own: ending the old painter now leaves it alone.
    ControlBuffer::Painter next(buffer, QSize(3, 3));
    painter.End();
    EXPECT_TRUE(buffer.IsPainting());
    EXPECT_TRUE(next.isActive());
    next.End();
    EXPECT_EQ(buffer.Size(), QSize(3, 3));
}

} // namespace

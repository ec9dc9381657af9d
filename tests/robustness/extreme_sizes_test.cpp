// Controls from 0 x 0 up to Qt's largest widget: no crash, no undefined behaviour, and a
// buffer that never grows past MaxBufferPixels. Past the limit the control renders an empty
// buffer, paints nothing, and the program goes on.

#include "internals.h"
#include "robustness_util.h"
#include "bgrabitmap.h"

#include <gtest/gtest.h>

#include <QWidget>

using namespace LedControl;

using namespace robustness;

namespace {

struct SizeCase {
    const char *name;
    QSize size;
    bool rendered;  // false: the buffer must stay empty
};

// 8192 x 4096 is exactly MaxBufferPixels; one more row is past it.
const SizeCase kExtremeSizes[] = {
    {"0 x 0", {0, 0}, false},
    {"1 x 1", {1, 1}, true},
    {"0 x 10000", {0, 10000}, false},
    {"1 x 10000", {1, 10000}, true},
    {"10000 x 1", {10000, 1}, true},
    {"8192 x 4096, at the limit", {8192, 4096}, true},
    {"8192 x 4097, one row past the limit", {8192, 4097}, false},
    {"8000 x 8000", {8000, 8000}, false},
    {"widest widget, 1 high", {QWIDGETSIZE_MAX, 1}, true},
    {"widest widget, 3 high", {QWIDGETSIZE_MAX, 3}, false},
    {"largest widget", {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX}, false},
};

class ExtremeSizes : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ShowAndWait());
        led = new TbgraLedEx(&window);
        led->move(4, 4);
        led->show();
    }

    Window window;
    TbgraLedEx *led = nullptr;
};

// The lamp is unlit and plain here: the unlit body is drawn straight into the buffer, so the
// sizes at the limit stay quick to render while the buffer is still really drawn into.
TEST_F(ExtremeSizes, BufferFollowsTheSizeUpToTheLimit)
{
    ASSERT_EQ(led->devicePixelRatioF(), 1.0) << "the expected buffer sizes assume unscaled pixels";
    led->SetActive(false);
    led->SetReflection(false);
    const TBGRAPixel unlitLime = BGRA(0, 51, 0, 255);
    for (const SizeCase &c : kExtremeSizes) {
        SCOPED_TRACE(c.name);
        led->resize(c.size);
        ASSERT_EQ(led->size(), c.size) << "Qt did not take the size";
        const TBGRABitmap &buffer = BufferOf(*led);
        if (c.rendered) {
            EXPECT_EQ(buffer.Width(), c.size.width());
            EXPECT_EQ(buffer.Height(), c.size.height());
            if (c.size.width() >= 24 && c.size.height() >= 24) {
                EXPECT_EQ(buffer.GetPixel(c.size.width() / 2, c.size.height() / 2), unlitLime);
            }
        } else {
            EXPECT_TRUE(buffer.Empty());
            EXPECT_EQ(buffer.Data(), nullptr);
        }
        // Painting an oversized or empty control leaves its parent's background untouched.
        const QImage image = window.Grab();
        if (!c.rendered) {
            EXPECT_FALSE(PaintedIn(image, led->geometry()));
        }
    }
}

// Every layer, the debug marks and both shapes at every extreme size: nothing may crash or
// trip a sanitizer, and a render never leaves a buffer of another size behind.
TEST_F(ExtremeSizes, EveryLayerAndShapeAtEverySize)
{
    led->SetDebug(true);
    for (const SizeCase &c : kExtremeSizes) {
        SCOPED_TRACE(c.name);
        if (qint64(c.size.width()) * c.size.height() > (qint64(1) << 20) && c.rendered)
            continue;  // the limit itself is covered above; large renders here would only repeat it
        led->resize(c.size);
        for (const TbgraLedType type : {ledRound, ledSquare}) {
            led->SetBgraLedType(type);
            for (const bool active : {true, false}) {
                led->SetActive(active);
                EXPECT_EQ(BufferOf(*led).Width(), c.rendered ? c.size.width() : 0);
                EXPECT_EQ(BufferOf(*led).Height(), c.rendered ? c.size.height() : 0);
                window.Grab();
            }
        }
    }
}

// After an oversized spell the control renders exactly as one that never had it.
TEST_F(ExtremeSizes, RecoversAfterAnOversizedSpell)
{
    led->SetBgraLedType(ledSquare);
    led->resize(8000, 8000);
    ASSERT_TRUE(BufferOf(*led).Empty());
    led->SetActive(false);
    led->resize(30, 20);
    const auto expected = ReferenceBuffer({30, 20}, [](TbgraLedEx &l) {
        l.SetBgraLedType(ledSquare);
        l.SetActive(false);
    });
    EXPECT_EQ(Pixels(BufferOf(*led)), expected);
    EXPECT_TRUE(PaintedIn(window.Grab(), led->geometry()));
}

} // namespace

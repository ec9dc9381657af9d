// What the window shows: the LED's buffer composited onto the panel, partly hidden by the button.
#include "internals.h"
#include "shown_form.h"

#include "bgraexled.h"
#include "bgrabitmap.h"

#include <QFrame>
#include <QImage>
#include <QPushButton>

#include <cstdlib>

using namespace LedControl;

namespace {

using FormPainting = ShownForm;

// Rows of the LED (panel rows 15 to 23) not covered by the button, which starts at panel row 24.
constexpr int kUncoveredLedRows = 24 - 15;

// Straight-alpha source-over onto an opaque background, rounded.
int Over(int source, int alpha, int background)
{
    return (source * alpha + background * (255 - alpha) + 127) / 255;
}

bool Near(int a, int b)
{
    return std::abs(a - b) <= 2; // the painter's premultiplication and blending round twice
}

// Checks every LED pixel that the button leaves visible against the buffer laid over `background`.
void ExpectBufferOverBackground(const QImage &window, const TbgraLedEx &led, QColor background)
{
    const TBGRABitmap &buffer = BufferOf(led);
    ASSERT_EQ(buffer.Width(), led.width());
    int mismatches = 0;
    for (int y = 0; y < kUncoveredLedRows; ++y) {
        for (int x = 0; x < buffer.Width(); ++x) {
            const TBGRAPixel p = buffer.GetPixel(x, y);
            const QColor shown = window.pixelColor(led.mapTo(led.window(), QPoint(x, y)));
            const bool ok = Near(shown.red(), Over(p.red, p.alpha, background.red()))
                            && Near(shown.green(), Over(p.green, p.alpha, background.green()))
                            && Near(shown.blue(), Over(p.blue, p.alpha, background.blue()));
            if (!ok && ++mismatches <= 5)
                ADD_FAILURE() << "LED pixel " << x << "," << y << " shows " << shown.name().toStdString()
                              << " for buffer (" << int(p.red) << "," << int(p.green) << ","
                              << int(p.blue) << "," << int(p.alpha) << ")";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(FormPainting, LedShowsItsBufferOverThePanelLitAndUnlit)
{
    // The body's middle, panel (140, 21): aqua when lit, aqua darkened by 80 % when unlit.
    const struct {
        const char *state;
        QColor body;
    } states[] = {{"lit", QColor(0, 255, 255)}, {"unlit", QColor(0, 51, 51)}};
    const QColor background = form.Panel1->palette().color(QPalette::Window);
    for (const auto &state : states) {
        SCOPED_TRACE(state.state);
        const QImage window = form.grab().toImage();
        EXPECT_EQ(window.pixelColor(140, 21), state.body);
        ExpectBufferOverBackground(window, *form.bgraLedEx1, background);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    }
}

TEST_F(FormPainting, ButtonHidesTheLedsBottomRows)
{
    // The lamp leaves its bottom rows transparent; the debug marks fill them, so a LED stacked
    // above the button would show there.
    TbgraLedEx &led = *form.bgraLedEx1;
    led.SetDebug(true);
    ASSERT_EQ(BufferOf(led).GetPixel(40, 11), BGRA(255, 0, 0));
    const QImage withLed = form.grab().toImage();
    led.hide();
    const QImage withoutLed = form.grab().toImage();

    const QRect underButton(96, 24, 88, 3); // the LED's x-range, panel rows 24 to 26
    EXPECT_EQ(withLed.copy(underButton), withoutLed.copy(underButton));
    // Above the button the LED does show, so the two pictures can tell it apart.
    EXPECT_NE(withLed.copy(96, 15, 88, 9), withoutLed.copy(96, 15, 88, 9));
}

} // namespace

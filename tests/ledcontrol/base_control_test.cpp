// The buffered control base: construction, Debug, batch updates, the exclusive-or
// debug marks in the buffer and the composite with its outlines on the parent's surface.

#include "internals.h"
#include "bgraexbase_p.h"
#include "ledcontrol_test_util.h"
#include "bgrabitmap.h"

#include <QPainter>

#include <vector>

using namespace LedControl;

using namespace ledtest;

namespace {

// The colour channels differ, so a mark that flips the wrong channel shows up. A marked pixel
// turns from (10, 20, 30, 255) into (245, 20, 30, 0): red and alpha are xor-ed with 255, green and
// blue stay.
constexpr TBGRAPixel kFill{10, 20, 30, 255};

// Design mode as a control on a form Qt Designer edits has it (the Designer tests see it come).
void DesignMode(TbgraBaseControlEx &control, bool on)
{
    // The flag is written straight into the private part, which by itself asks for no repaint, so
    // the next line has to. Nothing is rendered here, and DesignModeDrawsADashedBlackOutline
    // relies on that when it expects zero renders.
    TbgraBaseControlExPrivate::Get(control).designMode = on;
    control.Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Construction, Debug, Redraw, UpdateControl

TEST(BaseControl, ConstructedWithoutParentHasEmptyBufferAndNoFlags)
{
    ProbeBase b;
    EXPECT_FALSE(b.Debug());
    EXPECT_EQ(b.UpdateCount(), 0);
    EXPECT_FALSE(b.IsUpdating());
    EXPECT_FALSE(b.IsDesignMode());
    EXPECT_EQ(BufferOf(b).Width(), 0);
    EXPECT_EQ(BufferOf(b).Height(), 0);
    EXPECT_TRUE(BufferOf(b).Empty());
}

// A parent alone brings no first render: the buffer stays empty until something renders the
// control.
TEST(BaseControl, ConstructedWithParentHasEmptyBuffer)
{
    QWidget parent;
    ProbeBase b(&parent);
    EXPECT_TRUE(BufferOf(b).Empty());
    EXPECT_EQ(BufferOf(b).Width(), 0);
    EXPECT_EQ(BufferOf(b).Height(), 0);
}

TEST(BaseControl, DebugChangeRendersThenInvalidates)
{
    ProbeBase b;
    // The control is hidden, and Qt holds back the resize event of a hidden widget until it is
    // shown. The resize therefore leaves nothing in the log, and the "RI" below comes from
    // SetDebug() alone.
    b.resize(24, 24);
    b.SetDebug(true);
    EXPECT_TRUE(b.Debug());
    EXPECT_EQ(b.log, "RI");

    b.Reset();
    b.SetDebug(false);
    EXPECT_FALSE(b.Debug());
    EXPECT_EQ(b.log, "RI");
}

TEST(BaseControl, DebugSetToCurrentValueDoesNothing)
{
    ProbeBase b;
    b.resize(24, 24);
    // Debug starts out false, so this is already a set to the current value; the second half
    // checks the same for true.
    b.SetDebug(false);
    EXPECT_EQ(b.renders, 0);
    EXPECT_EQ(b.invalidates, 0);

    b.SetDebug(true);
    b.Reset();
    b.SetDebug(true);
    EXPECT_EQ(b.renders, 0);
    EXPECT_EQ(b.invalidates, 0);
    EXPECT_TRUE(b.Debug());
}

TEST(BaseControl, RedrawRendersThenInvalidates)
{
    ProbeBase b;
    b.Redraw();
    EXPECT_EQ(b.log, "RI");
}

TEST(BaseControl, UpdateControlInvalidatesWithoutRendering)
{
    ProbeBase b;
    b.UpdateControl();
    EXPECT_EQ(b.log, "UI");
}

TEST(BaseControl, DestRectIsTheClientArea)
{
    ProbeBase b;
    b.resize(37, 19);
    // The buffer is made much smaller than the control, so a destination taken from the buffer
    // would give 5 x 5 here instead of 37 x 19.
    b.bufferSize = QSize(5, 5);
    b.Redraw();
    EXPECT_EQ(b.DestRect(), QRect(0, 0, 37, 19));
}

// ---------------------------------------------------------------------------------------------
// BeginUpdate / EndUpdate

TEST(BaseControl, NestedUpdatesInvalidateOnceAtTheOutermostEnd)
{
    ProbeBase b;
    b.BeginUpdate();
    b.BeginUpdate();
    EXPECT_EQ(b.UpdateCount(), 2);
    EXPECT_TRUE(b.IsUpdating());
    EXPECT_EQ(b.log, "");

    b.EndUpdate();
    EXPECT_EQ(b.UpdateCount(), 1);
    EXPECT_TRUE(b.IsUpdating());
    EXPECT_EQ(b.log, "") << "the inner EndUpdate must not repaint";

    // The repaint goes through UpdateControl(), hence U before I, so a descendant that overrides
    // it sees the end of the batch too.
    b.EndUpdate();
    EXPECT_EQ(b.UpdateCount(), 0);
    EXPECT_FALSE(b.IsUpdating());
    EXPECT_EQ(b.log, "UI") << "the outermost EndUpdate asks for exactly one repaint, without rendering";

    b.Reset();
    b.EndUpdate();
    EXPECT_EQ(b.UpdateCount(), 0) << "the count never goes below zero";
    EXPECT_EQ(b.log, "");

    // Had the extra EndUpdate counted down to -1, this BeginUpdate would leave the control
    // not updating, and the following EndUpdate would not repaint.
    b.BeginUpdate();
    EXPECT_TRUE(b.IsUpdating());
    b.EndUpdate();
    EXPECT_EQ(b.log, "UI");
}

TEST(BaseControl, EndUpdateWithoutBeginIsIgnored)
{
    ProbeBase b;
    b.EndUpdate();
    b.EndUpdate();
    EXPECT_EQ(b.UpdateCount(), 0);
    EXPECT_EQ(b.log, "");
}

// An open update holds back the painting, not the rendering: SetDebug() logs its "RI" at once, and
// EndUpdate() then adds "UI" without a second render.
TEST(BaseControl, SettersStillRenderWhileUpdating)
{
    ProbeBase b;
    b.resize(8, 8);
    b.BeginUpdate();
    b.SetDebug(true);
    EXPECT_EQ(b.log, "RI");
    b.EndUpdate();
    EXPECT_EQ(b.log, "RIUI");
}

// ---------------------------------------------------------------------------------------------
// The exclusive-or debug marks in the buffer (base RenderControl)

struct MarksCase {
    int w, h;       // buffer size
    // Written out as literals, so the rounding under test is not repeated in the test. A value of
    // -1 lies before the first pixel and means that this line is absent. DebugCanvas uses the same
    // struct with w and h as the control's size.
    int row, col;   // expected: round(h * 0.5) - 1 and round(w * 0.5) - 1, halves to even
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages, so it has to stay in the namespace of MarksCase.
void PrintTo(const MarksCase &c, std::ostream *os)
{
    *os << c.w << "x" << c.h;
}

// Reference: count how often the three marking steps (cross row, cross column, outline) hit each pixel; odd counts are xor-ed.
std::vector<TBGRAPixel> ExpectedMarks(const MarksCase &c, TBGRAPixel fill)
{
    std::vector<int> hits(std::size_t(c.w) * std::size_t(c.h), 0);
    // Clips to the buffer, which is what turns a row or column of -1 into no line at all.
    auto hit = [&](int x, int y) {
        if (x >= 0 && x < c.w && y >= 0 && y < c.h)
            ++hits[std::size_t(y) * std::size_t(c.w) + std::size_t(x)];
    };
    for (int x = 0; x < c.w; ++x)
        hit(x, c.row);
    for (int y = 0; y < c.h; ++y)
        hit(c.col, y);
    // A buffer one pixel wide or high gets no outline. Its two opposite sides would fall on the
    // same pixels and cancel out.
    if (c.w > 1 && c.h > 1) {
        for (int x = 0; x < c.w; ++x) {
            hit(x, 0);
            hit(x, c.h - 1);
        }
        // The corners were already hit by the two rows above. Starting at 0 here would hit them
        // twice and predict unmarked corners.
        for (int y = 1; y < c.h - 1; ++y) {
            hit(0, y);
            hit(c.w - 1, y);
        }
    }
    const TBGRAPixel xored{quint8(fill.red ^ 255), fill.green, fill.blue, quint8(fill.alpha ^ 255)};
    std::vector<TBGRAPixel> out;
    // Two xors restore the pixel, so just the parity counts. In the 24 x 24 case (11, 11) lies on
    // both arms of the cross and keeps the fill, as does (0, 11), where the row meets the outline.
    // In the 2 x 2 case (0, 0) is hit three times and is marked, while (1, 0) is hit twice and is
    // not.
    for (int h : hits)
        out.push_back(h % 2 ? xored : fill);
    return out;
}

class DebugMarks : public testing::TestWithParam<MarksCase> {};

void ExpectMarks(const TBGRABitmap &buf, const MarksCase &c, TBGRAPixel fill)
{
    // The sizes have to match before any pixel is read. A failed ASSERT leaves this helper, not
    // the test that called it.
    ASSERT_EQ(buf.Width(), c.w);
    ASSERT_EQ(buf.Height(), c.h);
    const std::vector<TBGRAPixel> expected = ExpectedMarks(c, fill);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const TBGRAPixel want = expected[std::size_t(y) * std::size_t(c.w) + std::size_t(x)];
            // The count runs on past the eighth wrong pixel; only the messages stop there, so the
            // check below still reports the full number.
            if (buf.GetPixel(x, y) != want && ++wrong <= 8)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << testing::PrintToString(buf.GetPixel(x, y))
                              << ", expected " << testing::PrintToString(want);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_P(DebugMarks, OpaqueFillIsXoredAtTheCrossAndOutline)
{
    const MarksCase c = GetParam();
    ProbeBase b;
    // The control keeps at least one pixel each way even in the 0 x 0 case. The buffer's size is
    // set apart from it on the next line.
    b.resize(std::max(c.w, 1), std::max(c.h, 1));
    b.bufferSize = QSize(c.w, c.h);
    b.fill = kFill;
    b.SetDebug(true);
    ExpectMarks(BufferOf(b), c, kFill);
}

TEST_P(DebugMarks, TransparentFillBecomesOpaqueRed)
{
    const MarksCase c = GetParam();
    ProbeBase b;
    b.resize(std::max(c.w, 1), std::max(c.h, 1));
    b.bufferSize = QSize(c.w, c.h);
    // With red and alpha both 0, the xor gives 255 for each: opaque red. Where two lines meet, the
    // pixel goes back to transparent.
    b.fill = BGRAPixelTransparent;
    b.SetDebug(true);
    ExpectMarks(BufferOf(b), c, BGRAPixelTransparent);
}

// The odd sizes tell rounding halves to even from rounding them up. In the 1 x 4 case the row is
// round(2.0) - 1 = 1 and there is neither column nor outline, so (0, 1) is the one pixel marked.
INSTANTIATE_TEST_SUITE_P(BaseControl, DebugMarks,
                         testing::Values(MarksCase{24, 24, 11, 11},
                                         MarksCase{25, 27, 13, 11},   // 13.5 -> 14, 12.5 -> 12
                                         MarksCase{27, 25, 11, 13},
                                         MarksCase{23, 21, 9, 11},    // 10.5 -> 10, 11.5 -> 12
                                         MarksCase{5, 3, 1, 1},       // 1.5 -> 2, 2.5 -> 2
                                         MarksCase{3, 5, 1, 1},
                                         MarksCase{2, 2, 0, 0},       // lines meet the outline at every pixel
                                         MarksCase{1, 4, 1, -1},      // 0.5 -> 0: no column; no outline
                                         MarksCase{4, 1, -1, 1},
                                         MarksCase{1, 1, -1, -1},     // nothing at all
                                         MarksCase{0, 0, -1, -1}),
                         [](const testing::TestParamInfo<MarksCase> &info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names and needs them unique within the suite, so the size is
                             // written as W24H24.
                             return "W" + std::to_string(info.param.w) + "H" + std::to_string(info.param.h);
                         });

TEST(BaseControl, DebugMarksUseTheBufferSizeNotTheControlSize)
{
    ProbeBase b;
    b.resize(24, 24);
    b.bufferSize = QSize(10, 6);
    b.fill = kFill;
    b.SetDebug(true);
    // The cross follows from the buffer: 6 * 0.5 - 1 = 2 and 10 * 0.5 - 1 = 4. Worked out from the
    // 24 x 24 control, it would be at 11, outside this buffer.
    ExpectMarks(BufferOf(b), MarksCase{10, 6, 2, 4}, kFill);
}

TEST(BaseControl, BaseRenderWithoutDebugLeavesTheBufferAlone)
{
    ProbeBase b;
    b.resize(6, 4);
    // Each pixel gets a value of its own, with an alpha below 255, so a shifted, cleared or marked
    // pixel cannot pass for its neighbour.
    b.content = [](TBGRABitmap &buf) {
        for (int y = 0; y < buf.Height(); ++y)
            for (int x = 0; x < buf.Width(); ++x)
                buf.SetPixel(x, y, BGRA(quint8(x * 40), quint8(y * 60), 7, quint8(100 + x)));
    };
    b.Redraw();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(BufferOf(b).GetPixel(x, y), BGRA(quint8(x * 40), quint8(y * 60), 7, quint8(100 + x)))
                << "at " << x << ", " << y;
}

TEST(BaseControl, DebugMarksDoNotResizeTheBuffer)
{
    // A descendant that leaves the buffer as it is: the base version must not size it.
    class Keeper : public TbgraBaseControlEx {
    public:
        // Calls the base and nothing else, so any size the buffer had afterwards would come from
        // the base. The marks also have to cope with an empty buffer here.
        void RenderControl() override { TbgraBaseControlEx::RenderControl(); }
    } k;
    k.resize(24, 24);
    k.SetDebug(true);
    EXPECT_TRUE(BufferOf(k).Empty());
}

// ---------------------------------------------------------------------------------------------
// Painting onto the parent

const QColor kParent(0, 160, 0);

// The control's pixel (x, y) in the grabbed parent image.
QRgb At(const QImage &img, const QWidget &control, int x, int y)
{
    // x() and y() are relative to the parent, so the control has to be a direct child of the
    // grabbed widget, and the image has to hold one pixel per widget unit.
    return img.pixel(control.x() + x, control.y() + y);
}

bool Near(QRgb a, QRgb b, int tolerance)
{
    // Compares each colour channel on its own; alpha is left out.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Every pixel of the parent outside the control's rectangle shows the parent's colour.
void ExpectParentOutside(const QImage &img, const QRect &control)
{
    // An empty QRect contains no point, so passing QRect() checks the whole image, the control's
    // own area included. The tests use that to show that the control painted nothing.
    int wrong = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!control.contains(x, y) && img.pixel(x, y) != Opaque(kParent) && ++wrong <= 5)
                ADD_FAILURE() << "parent pixel (" << x << ", " << y << ") is " << Hex(img.pixel(x, y));
    EXPECT_EQ(wrong, 0);
}

TEST(BasePaint, TransparentPixelsShowTheParentOpaqueShowTheBuffer)
{
    Host host(kParent);
    ProbeBase b(&host.widget);
    b.setGeometry(8, 4, 24, 16);
    // Three bands: transparent, opaque blue, red at half alpha.
    b.content = [](TBGRABitmap &buf) {
        for (int y = 0; y < buf.Height(); ++y)
            for (int x = 0; x < buf.Width(); ++x)
                buf.SetPixel(x, y, x < 8 ? BGRAPixelTransparent : x < 16 ? BGRA(20, 40, 200, 255) : BGRA(255, 0, 0, 128));
    };
    ASSERT_TRUE(host.Show());
    b.Redraw();
    const QImage img = host.Grab();

    // Straight alpha blended over the parent: 255*128/255 and 160*127/255.
    const QRgb half = qRgb(128, 80, 0);
    // 160 * 127 / 255 is about 79.7, hence the 80. Blending may round at more than one step, so
    // the half-alpha band gets a tolerance of 2, while the other two bands have to match exactly.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const QRgb got = At(img, b, x, y);
            if (x < 8)
                ASSERT_EQ(Hex(got), Hex(Opaque(kParent))) << "transparent pixel " << x << ", " << y;
            else if (x < 16)
                ASSERT_EQ(Hex(got), Hex(qRgb(20, 40, 200))) << "opaque pixel " << x << ", " << y;
            else
                ASSERT_TRUE(Near(got, half, 2)) << "half-alpha pixel " << x << ", " << y << " is " << Hex(got);
        }
    ExpectParentOutside(img, b.geometry());
}

TEST(BasePaint, BufferOfAnotherSizeIsScaledToTheClientArea)
{
    Host host(kParent);
    ProbeBase b(&host.widget);
    b.setGeometry(5, 7, 20, 16);
    b.bufferSize = QSize(2, 2);
    b.content = [](TBGRABitmap &buf) {
        buf.SetPixel(0, 0, BGRA(255, 0, 0));
        buf.SetPixel(1, 0, BGRA(0, 0, 255));
        buf.SetPixel(0, 1, BGRA(255, 255, 0));
        buf.SetPixel(1, 1, BGRA(255, 255, 255));
    };
    ASSERT_TRUE(host.Show());
    b.Redraw();
    ASSERT_EQ(BufferOf(b).Width(), 2);
    EXPECT_EQ(b.DestRect(), QRect(0, 0, 20, 16));
    const QImage img = host.Grab();

    // Indexed by lower half, then right half. Each of the 2 x 2 buffer pixels covers 10 x 8 pixels
    // of the 20 x 16 control, so the sample at (8, 9) takes quadrant[1][0], yellow.
    const QRgb quadrant[2][2] = {{qRgb(255, 0, 0), qRgb(0, 0, 255)}, {qRgb(255, 255, 0), qRgb(255, 255, 255)}};
    // Stay a pixel clear of the quadrant borders, where a smoothing filter may mix.
    for (int y : {0, 3, 6, 9, 12, 15})
        for (int x : {0, 4, 8, 11, 15, 19})
            EXPECT_EQ(Hex(At(img, b, x, y)), Hex(quadrant[y >= 8][x >= 10])) << "at " << x << ", " << y;
    ExpectParentOutside(img, b.geometry());
}

TEST(BasePaint, RepaintShowsTheNewlyRenderedBuffer)
{
    Host host(kParent);
    ProbeBase b(&host.widget);
    b.setGeometry(0, 0, 10, 10);
    b.fill = BGRA(0, 0, 255);
    ASSERT_TRUE(host.Show());
    b.Redraw();
    EXPECT_EQ(Hex(At(host.Grab(), b, 5, 5)), Hex(qRgb(0, 0, 255)));

    b.fill = BGRA(255, 0, 0);
    b.Redraw();
    EXPECT_EQ(Hex(At(host.Grab(), b, 5, 5)), Hex(qRgb(255, 0, 0))) << "a stale composite was painted";

    b.resize(14, 14);   // a new size renders a new buffer too
    b.fill = BGRA(255, 255, 0);
    b.Redraw();
    // This is the last pixel of the new size and lies outside the old 10 x 10 area, so a composite
    // kept at the old size would miss it.
    EXPECT_EQ(Hex(At(host.Grab(), b, 13, 13)), Hex(qRgb(255, 255, 0)));
}

TEST(BasePaint, EmptyBufferDrawsNothing)
{
    Host host(kParent);
    ProbeBase b(&host.widget);
    b.setGeometry(4, 4, 20, 20);
    // The control still covers 20 x 20 pixels, so the paint does run and has to cope with a buffer
    // that has none.
    b.bufferSize = QSize(0, 0);
    ASSERT_TRUE(host.Show());
    b.Redraw();
    ExpectParentOutside(host.Grab(), QRect());
}

// The pixels of an outline of a w x h control, and the pixels of its debug cross.
struct Line {
    const char *name;
    // Kept in order along the line, because ExpectBrokenLines() measures runs of ink by walking
    // the list from point to point.
    std::vector<QPoint> points;
};

std::vector<Line> OutlineLines(int w, int h)
{
    Line top{"top", {}}, right{"right", {}}, bottom{"bottom", {}}, left{"left", {}};
    // Both loops take in the corners, so each corner belongs to two lines. That does no harm here:
    // each line is judged alone, with no parity to upset as in ExpectedMarks().
    for (int x = 0; x < w; ++x) {
        top.points.push_back({x, 0});
        bottom.points.push_back({x, h - 1});
    }
    for (int y = 0; y < h; ++y) {
        left.points.push_back({0, y});
        right.points.push_back({w - 1, y});
    }
    return {top, right, bottom, left};
}

// Checks that every pixel of the control is either the parent's colour or, on one of `lines`,
// `ink`; that each line has ink and gaps; and returns the longest run of ink along each line.
void ExpectBrokenLines(const QImage &img, const QWidget &c, const std::vector<Line> &lines, QRgb ink,
                       int maxRunAtMost, int maxRunAtLeast)
{
    // A mask indexed [y][x] that joins all lines, so a pixel where two of them cross may be inked
    // by either.
    std::vector<std::vector<bool>> onLine(std::size_t(c.height()), std::vector<bool>(std::size_t(c.width()), false));
    for (const Line &l : lines)
        for (const QPoint &p : l.points)
            onLine[std::size_t(p.y())][std::size_t(p.x())] = true;
    int wrong = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const QRgb got = At(img, c, x, y);
            // Both colours have to match exactly, so a smoothed line with in-between shades fails
            // as well.
            const bool ok = got == Opaque(kParent) || (onLine[std::size_t(y)][std::size_t(x)] && got == ink);
            if (!ok && ++wrong <= 8)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Hex(got)
                              << (onLine[std::size_t(y)][std::size_t(x)] ? " on a line" : " off the lines");
        }
    EXPECT_EQ(wrong, 0);
    for (const Line &l : lines) {
        int inked = 0, gaps = 0, run = 0, maxRun = 0;
        for (const QPoint &p : l.points) {
            if (At(img, c, p.x(), p.y()) == ink) {
                ++inked;
                // The run grows before it is compared, and a gap sets it back to 0: ink, ink, gap,
                // ink gives runs of 2 and 1 and a maximum of 2.
                maxRun = std::max(maxRun, ++run);
            } else {
                ++gaps;
                run = 0;
            }
        }
        EXPECT_GT(inked, 0) << l.name << " line has no ink";
        EXPECT_GT(gaps, 0) << l.name << " line is not broken into dashes or dots";
        // A bound of 0 switches that check off. The dashed outline passes 0 and 3, a lower bound
        // alone; the dotted lines pass 2 and 0, an upper bound alone.
        if (maxRunAtMost > 0) {
            EXPECT_LE(maxRun, maxRunAtMost) << l.name;
        }
        if (maxRunAtLeast > 0) {
            EXPECT_GE(maxRun, maxRunAtLeast) << l.name;
        }
    }
}

TEST(BasePaint, DesignModeDrawsADashedBlackOutline)
{
    Host host(kParent);
    ProbeBase b(&host.widget);
    b.setGeometry(8, 8, 24, 20);
    ASSERT_TRUE(host.Show());
    // Clears what showing the control has logged, so the counts below belong to the change of
    // design mode.
    b.Reset();
    DesignMode(b, true);
    EXPECT_TRUE(b.IsDesignMode());
    EXPECT_GE(b.invalidates, 1);
    // The outline is drawn when the control is painted and is not part of the buffer, so no render
    // is needed for it.
    EXPECT_EQ(b.renders, 0);
    const QImage img = host.Grab();

    EXPECT_EQ(Hex(At(img, b, 0, 0)), Hex(qRgb(0, 0, 0))) << "the outline starts at (0, 0) with a dash";
    // Dashes are longer than dots: somewhere along each side three pixels in a row are black.
    ExpectBrokenLines(img, b, OutlineLines(24, 20), qRgb(0, 0, 0), 0, 3);
    ExpectParentOutside(img, b.geometry());

    DesignMode(b, false);
    ExpectParentOutside(host.Grab(), QRect());
}

class DebugCanvas : public testing::TestWithParam<MarksCase> {};

TEST_P(DebugCanvas, DrawsADottedRedOutlineAndCross)
{
    const MarksCase m = GetParam();
    Host host(kParent);
    ProbeBase b(&host.widget);
    // Here the case's width and height size the control itself: the lines painted on the canvas
    // are placed by the control's size, with the same rounding as the marks in the buffer.
    b.setGeometry(6, 5, m.w, m.h);
    b.bufferSize = QSize(0, 0);   // no buffer, so only the canvas marks show
    ASSERT_TRUE(host.Show());
    b.SetDebug(true);
    const QImage img = host.Grab();

    const QRgb red = qRgb(255, 0, 0);
    // Each line starts with a dot.
    EXPECT_EQ(Hex(At(img, b, 0, 0)), Hex(red));
    EXPECT_EQ(Hex(At(img, b, m.col, 0)), Hex(red)) << "vertical line at x = " << m.col;
    EXPECT_EQ(Hex(At(img, b, 0, m.row)), Hex(red)) << "horizontal line at y = " << m.row;

    std::vector<Line> lines = OutlineLines(m.w, m.h);
    Line vertical{"vertical cross", {}}, horizontal{"horizontal cross", {}};
    for (int y = 0; y < m.h; ++y)
        vertical.points.push_back({m.col, y});
    for (int x = 0; x < m.w; ++x)
        horizontal.points.push_back({x, m.row});
    lines.push_back(vertical);
    lines.push_back(horizontal);
    // Dots: isolated pixels; two in a row only where two lines cross.
    ExpectBrokenLines(img, b, lines, red, 2, 0);
    ExpectParentOutside(img, b.geometry());
}

// A width of 25 gives 12.5, which goes to the even 12 and so to column 11; rounding up would give
// 12. A height of 27 gives 13.5, then 14, then row 13.
INSTANTIATE_TEST_SUITE_P(BasePaint, DebugCanvas,
                         testing::Values(MarksCase{24, 24, 11, 11}, MarksCase{25, 27, 13, 11}, MarksCase{27, 25, 11, 13}),
                         [](const testing::TestParamInfo<MarksCase> &info) {
                             return "W" + std::to_string(info.param.w) + "H" + std::to_string(info.param.h);
                         });

TEST(BasePaint, NothingOfTheControlIsPaintedWhileUpdating)
{
    Host host(kParent);
    ProbeBase b(&host.widget);
    b.setGeometry(8, 8, 24, 24);
    b.fill = BGRA(0, 0, 255);
    ASSERT_TRUE(host.Show());
    // Design mode, Debug and an opaque buffer are all on, so whichever of them slipped through
    // during the update would show against the parent's colour.
    DesignMode(b, true);
    b.SetDebug(true);
    b.Redraw();

    b.BeginUpdate();
    b.BeginUpdate();
    ExpectParentOutside(host.Grab(), QRect());
    b.EndUpdate();
    // One update is still open after the inner EndUpdate(), so even a paint forced by the grab has
    // to leave the control out.
    ExpectParentOutside(host.Grab(), QRect());
    b.EndUpdate();

    const QImage img = host.Grab();
    // (5, 5) is clear of the outline and of the cross at 11, so it shows the plain blue of the
    // buffer.
    EXPECT_EQ(Hex(At(img, b, 5, 5)), Hex(qRgb(0, 0, 255))) << "the buffer is painted again after EndUpdate";
    // Design mode alone puts a black dash at (0, 0), so red here means that the debug outline
    // shows in its place when both are on.
    EXPECT_EQ(Hex(At(img, b, 0, 0)), Hex(qRgb(255, 0, 0))) << "and the outline";
}

TEST(BasePaint, OnPaintDrawsUnderTheBufferAndStillRunsWhileUpdating)
{
    Host host(kParent);
    ProbeBase b(&host.widget);
    b.setGeometry(8, 8, 20, 10);
    b.content = [](TBGRABitmap &buf) {
        for (int y = 0; y < buf.Height(); ++y)
            for (int x = 0; x < buf.Width(); ++x)
                buf.SetPixel(x, y, x < 10 ? BGRAPixelTransparent : BGRA(0, 0, 255));
    };
    int paints = 0;
    QObject::connect(&b, &TbgraBaseControlEx::OnPaint, [&](QPainter *canvas) {
        ++paints;
        // A failed ASSERT returns from this lambda only. The test goes on, and the missing fill
        // then fails the colour checks below.
        ASSERT_NE(canvas, nullptr);
        canvas->fillRect(QRect(0, 0, 20, 10), QColor(200, 0, 200));
    });
    ASSERT_TRUE(host.Show());
    b.Redraw();

    // Showing the control may already have painted it, so the count starts again just before the
    // grab.
    paints = 0;
    QImage img = host.Grab();
    EXPECT_GE(paints, 1);
    EXPECT_EQ(Hex(At(img, b, 3, 5)), Hex(qRgb(200, 0, 200))) << "transparent buffer shows the OnPaint drawing";
    EXPECT_EQ(Hex(At(img, b, 15, 5)), Hex(qRgb(0, 0, 255))) << "the buffer lies over the OnPaint drawing";

    b.BeginUpdate();
    paints = 0;
    img = host.Grab();
    EXPECT_GE(paints, 1) << "OnPaint runs even while updating";
    // The same pixel was blue a moment ago. It now shows the OnPaint colour and not the parent's
    // green, so just the buffer has been left out.
    EXPECT_EQ(Hex(At(img, b, 15, 5)), Hex(qRgb(200, 0, 200))) << "but the buffer is held back";
    b.EndUpdate();
}

} // namespace

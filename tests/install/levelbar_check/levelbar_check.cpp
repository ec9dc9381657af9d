// The level bar example, built against the installed package: its buffer holds exactly what
// QPainter draws on a plain image of the buffer's size; a repaint renders nothing; a nested
// batch of updates composites once, after the outer EndUpdate(); Debug lays the marks over the
// drawing and takes them away again.
#include "levelbar.h"

#include <QApplication>
#include <QPainter>

#include <cstdio>

namespace {

int failures = 0;

void Expect(bool ok, const char *what)
{
    if (!ok) {
        std::printf("failed: %s\n", what);
        ++failures;
    }
}

class CountingBar : public LevelBar {
public:
    int renders = 0;
    int composites = 0;
    int updateRequests = 0;
    void RenderControl() override
    {
        ++renders;
        LevelBar::RenderControl();
    }
    void DrawControl() override
    {
        if (Canvas())
            ++composites;
        LevelBar::DrawControl();
    }
    void UpdateControl() override
    {
        ++updateRequests;
        LevelBar::UpdateControl();
    }
};

// What QPainter draws on a plain transparent image, in the buffer's straight alpha.
QImage Reference(QSize size, int value, int segments, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    LevelBar::Draw(painter, size, value, segments, color);
    painter.end();
    return image.convertToFormat(QImage::Format_RGBA8888);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // Sizes and values, with antialiased edges and translucent segments, where straight and
    // premultiplied alpha differ.
    struct Case {
        QSize size;
        int value;
        int segments;
        QColor color;
    };
    const Case cases[] = {
        {{120, 16}, 40, 10, QColor(0, 200, 80)},
        {{37, 9}, 100, 7, QColor(255, 128, 0)},
        {{200, 31}, 3, 12, QColor(30, 60, 250)},
        {{5, 5}, 0, 1, QColor(255, 0, 0)},
    };
    for (const Case &c : cases) {
        LevelBar bar;
        bar.setSegments(c.segments);
        bar.setColor(c.color);
        bar.setValue(c.value);
        bar.show();  // a hidden widget gets its resize event when shown
        bar.resize(c.size);
        const QImage buffer = bar.BufferImage();
        Expect(bar.BufferSize() == c.size, "the buffer has the control's size at a pixel ratio of 1");
        Expect(buffer.format() == QImage::Format_RGBA8888, "BufferImage() is straight RGBA8888");
        if (buffer != Reference(c.size, c.value, c.segments, c.color)) {
            std::printf("%dx%d value %d: the buffer differs from QPainter's drawing\n", c.size.width(),
                        c.size.height(), c.value);
            Expect(false, "the buffer holds QPainter's drawing");
        }
    }

    CountingBar bar;
    bar.show();
    bar.resize(120, 16);
    bar.setValue(50);
    QApplication::processEvents();

    // A repaint composites the buffer and renders nothing.
    const int renders = bar.renders;
    const int composites = bar.composites;
    bar.repaint();
    bar.repaint();
    Expect(bar.renders == renders, "a repaint renders nothing");
    Expect(bar.composites == composites + 2, "each repaint composites the buffer");
    bar.setValue(50);
    Expect(bar.renders == renders, "setting the value it has renders nothing");
    bar.setValue(70);
    Expect(bar.renders == renders + 1, "a new value renders once");

    // Two BeginUpdate() and two EndUpdate(): nothing composited until the outer one, then once.
    QApplication::processEvents();
    const int before = bar.composites;
    const int requests = bar.updateRequests;
    bar.BeginUpdate();
    bar.BeginUpdate();
    bar.setValue(10);
    bar.repaint();
    bar.setValue(20);
    bar.EndUpdate();
    bar.repaint();
    QApplication::processEvents();
    Expect(bar.composites == before, "nothing is composited while an update is open");
    bar.EndUpdate();
    QApplication::processEvents();
    Expect(bar.composites == before + 1, "the outer EndUpdate() composites once");
    Expect(bar.updateRequests == requests + 1, "the outer EndUpdate() asks for one repaint");

    // Debug: the red exclusive-or marks lie over the drawing, on its outline and centre cross
    // only, and go again with Debug.
    const QImage plain = bar.BufferImage();
    bar.SetDebug(true);
    const QImage marked = bar.BufferImage();
    bar.SetDebug(false);
    Expect(bar.BufferImage() == plain, "Debug off restores the drawing");
    const int w = plain.width(), h = plain.height();
    const int cx = w / 2 - 1, cy = h / 2 - 1;  // 120 x 16: no half to round
    int marks = 0;
    bool onlyRed = true, onlyOnLines = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb a = plain.pixel(x, y), b = marked.pixel(x, y);
            if (a == b)
                continue;
            ++marks;
            onlyRed = onlyRed && (a ^ b) == 0xFFFF0000u;  // alpha and red flipped
            onlyOnLines = onlyOnLines && (x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == cx || y == cy);
        }
    Expect(marks > w + h, "Debug marks the outline and the cross");
    Expect(onlyRed, "each mark flips red and alpha over the drawing");
    Expect(onlyOnLines, "the marks are on the outline and the centre cross only");
    Expect(plain.pixel(w / 4, cy) != marked.pixel(w / 4, cy) && plain.pixel(cx, h / 4) != marked.pixel(cx, h / 4),
           "the cross runs through the drawing");

    std::printf("levelbar check: %s\n", failures ? "FAILED" : "ok");
    return failures == 0 ? 0 : 1;
}

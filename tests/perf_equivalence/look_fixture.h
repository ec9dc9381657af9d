#pragma once

// Helpers for comparing LEDs rendered through the cache of looks with LEDs drawn from scratch.

#include "bgraexled.h"
#include "bitmap_pixels.h"
#include "led_setup.h"
#include "ledlookcache_p.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace looktest {

using ::MakeLed;

// Sizes, shapes, states, highlights, debug marks and colours (system colours and clDefault
// among them) in many combinations.
inline std::vector<LedSetup> ManyLooks()
{
    const QSize sizes[] = {{1, 1}, {5, 5}, {7, 7}, {16, 16}, {24, 24}, {25, 13}, {13, 25}, {88, 12}, {64, 64}};
    const TColor colours[] = {clLime, clRed, clAqua, LedControl::RGBToColor(0x33, 0x77, 0xAA), clBtnFace, clDefault, clWhite};
    std::vector<LedSetup> looks;
    std::size_t n = 0;
    for (const QSize size : sizes)
        for (const TbgraLedType type : {ledRound, ledSquare})
            for (int state = 0; state < 3; ++state)
                for (const bool reflection : {true, false})
                    for (const bool debug : {false, true}) {
                        LedSetup l;
                        l.width = size.width();
                        l.height = size.height();
                        l.type = type;
                        l.active = state != 2;
                        l.bright = state == 0;
                        l.reflection = reflection;
                        l.debug = debug;
                        l.color = colours[n++ % std::size(colours)];
                        looks.push_back(l);
                    }
    return looks;
}

// What painting the LED shows, through Qt's own paint path.
inline QImage Painted(TbgraLedEx &led)
{
    QImage image(led.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    led.render(&image);
    return image;
}

// An LED logging its hooks: R = RenderControl, I = Invalidate, C = OnChange.
class LoggingLed : public TbgraLedEx {
public:
    explicit LoggingLed(QWidget *parent = nullptr) : TbgraLedEx(parent)
    {
        QObject::connect(this, &TbgraLedEx::OnChange, this, [this] { log += 'C'; });
    }
    std::string log;

    void RenderControl() override
    {
        log += 'R';
        TbgraLedEx::RenderControl();
    }
    void Invalidate() override
    {
        log += 'I';
        TbgraLedEx::Invalidate();
    }
};

// Puts the store's defaults back around each test: on, the default recent capacity, empty.
class CacheTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        LedControl::LedLookCache &cache = LedControl::LedLookCache::Instance();
        cache.SetEnabled(true);
        cache.SetRecentCapacity(LedControl::LedLookCache::DefaultRecentCapacity);
        cache.Clear();
    }
    static void Uncached() { LedControl::LedLookCache::Instance().SetEnabled(false); }
    static void Cached() { LedControl::LedLookCache::Instance().SetEnabled(true); }
};

} // namespace looktest

#pragma once

// Helpers for comparing LEDs rendered through the cache of looks with LEDs drawn from scratch.

#include "bgraexled.h"
#include "led_setup.h"
#include "ledlookcache.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace looktest {

using Look = LedSetup;

inline void Apply(TbgraLedEx &led, const Look &l) { ApplySetup(led, l); }
using ::MakeLed;

inline std::vector<TBGRAPixel> Pixels(const TBGRABitmap &bmp)
{
    std::vector<TBGRAPixel> pixels;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x)
            pixels.push_back(bmp.GetPixel(x, y));
    return pixels;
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

// Sets the store's capacity for one test and puts the default back afterwards.
class CacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        LedLookCache::Instance().SetCapacity(LedLookCache::DefaultCapacity);
        LedLookCache::Instance().Clear();
    }
    void TearDown() override
    {
        LedLookCache::Instance().SetCapacity(LedLookCache::DefaultCapacity);
        LedLookCache::Instance().Clear();
    }
    static void Uncached() { LedLookCache::Instance().SetCapacity(0); }
    static void Cached() { LedLookCache::Instance().SetCapacity(LedLookCache::DefaultCapacity); }
};

} // namespace looktest

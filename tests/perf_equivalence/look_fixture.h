#pragma once

// Helpers for comparing LEDs rendered through the cache of looks with LEDs drawn from scratch.

#include "bgraexled.h"
#include "ledlookcache.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace looktest {

struct Look {
    int width = 24;
    int height = 24;
    TbgraLedType type = ledRound;
    bool active = true;
    bool bright = true;
    bool reflection = true;
    TColor color = clLime;
    bool debug = false;
};

inline std::ostream &operator<<(std::ostream &os, const Look &l)
{
    return os << l.width << "x" << l.height << (l.type == ledSquare ? " square" : " round")
              << (l.active ? " lit" : " unlit") << (l.bright ? " bright" : "") << (l.reflection ? " reflection" : "")
              << (l.debug ? " debug" : "") << " colour $" << std::hex << l.color << std::dec;
}

inline void Apply(TbgraLedEx &led, const Look &l)
{
    led.resize(l.width, l.height);
    led.SetActive(l.active);
    led.SetBright(l.bright);
    led.SetReflection(l.reflection);
    led.SetBgraLedType(l.type);
    led.SetColor(l.color);
    led.SetDebug(l.debug);
}

// A hidden LED in the look. A hidden widget gets no resize event, so it is rendered explicitly.
inline std::unique_ptr<TbgraLedEx> MakeLed(const Look &l)
{
    auto led = std::make_unique<TbgraLedEx>();
    Apply(*led, l);
    led->RenderControl();
    return led;
}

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

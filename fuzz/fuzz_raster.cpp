// Fuzzes the raster engine: two bitmaps of arbitrary size go through every operation with
// arbitrary coordinates, radii, colours and gradient anchors (NaN, infinities, huge, negative).
// Beyond the sanitizers' own checks, each step verifies what must hold for any input.

#include "bgrabitmap.h"
#include "fuzz_input.h"
#include "layers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <utility>
#include <vector>

using namespace LedControl;

namespace {

// Bitmaps the harness allocates stay small so each input runs fast; sizes the engine must
// refuse without allocating (their byte count overflows) are let through.
constexpr std::uint64_t kMaxFuzzPixels = 1u << 16;
// The first pixel count whose bytes no longer fit PTRDIFF_MAX: the division rounds down, so one
// pixel more is too many.
constexpr std::uint64_t kRefusedPixels = std::uint64_t(PTRDIFF_MAX) / sizeof(TBGRAPixel) + 1;

void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Copies the pixels out, so a snapshot taken before an operation can be compared with the result
// exactly. An empty bitmap gives an empty vector.
std::vector<TBGRAPixel> Pixels(const TBGRABitmap &b)
{
    if (b.Empty())
        return {};
    // Each side is widened before the product, which could otherwise overflow int.
    return {b.Data(), b.Data() + std::size_t(b.Width()) * std::size_t(b.Height())};
}

void CheckShape(const TBGRABitmap &b)
{
    Require(b.Width() >= 0 && b.Height() >= 0, "size is never negative");
    // Checked both ways: an empty bitmap must have null data, and null data must mean empty.
    Require(b.Empty() == (b.Data() == nullptr), "an empty bitmap has no pixels and only it");
    Require(!b.Empty() || (b.Width() == 0 && b.Height() == 0), "an empty bitmap is 0 x 0");
}

TBGRAPixel Pixel(FuzzInput &in)
{
    // Raw bytes, so colour channels may hold anything, also under an alpha of zero.
    return in.Raw<TBGRAPixel>();
}

TPointF Point(FuzzInput &in)
{
    const double x = in.Double();
    return {x, in.Double()};
}

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The corners come in no particular order and the radii may be negative, infinite or NaN, as the
// drawing has to cope with each of them.
TLayerShape Shape(FuzzInput &in)
{
    TLayerShape shape;
    shape.kind = TLayerShape::Kind(in.Byte() % 3);
    shape.x1 = in.Double();
    shape.y1 = in.Double();
    shape.x2 = in.Double();
    shape.y2 = in.Double();
    shape.rx = in.Double();
    shape.ry = in.Double();
    return shape;
}

// Picture sizes stay small: the step-by-step drawing allocates the whole picture.
TLayer Layer(FuzzInput &in)
{
    if (in.Bool()) {
        const TLayerShape shape = Shape(in);
        // The shape is read in its own statement first, because C++ leaves the order of evaluating
        // arguments open and the same input must always give the same layer.
        return TLayer::Fill(shape, Pixel(in));
    }
    // The remainder keeps the sign, so w and h run from -99 to 99 (INT_MAX gives 47, INT_MIN gives
    // -48), while x and y keep the full int range.
    const int x = in.Int(), y = in.Int(), w = in.Int() % 100, h = in.Int() % 100;
    const TBGRAPixel c1 = Pixel(in), c2 = Pixel(in);
    const TGradientType type = in.Bool() ? TGradientType::gtRadial : TGradientType::gtLinear;
    const TPointF o1 = Point(in), o2 = Point(in);
    return TLayer::Gradient(x, y, w, h, c1, c2, type, o1, o2, Shape(in));
}

void Resize(FuzzInput &in, TBGRABitmap &b)
{
    const int w = in.Int();
    const int h = in.Int();
    // Negative sides count as zero here; converted directly, -1 would become a huge unsigned
    // number. The product of two ints always fits 64 bits.
    const std::uint64_t count = std::uint64_t(std::max(w, 0)) * std::uint64_t(std::max(h, 0));
    // Skips the sizes between the two limits: 256 x 256 is 65536 pixels and still runs, 257 x 256
    // is 65792 and does not.
    if (count > kMaxFuzzPixels && count < kRefusedPixels)
        return;
    b.SetSize(w, h);
    CheckShape(b);
    if (count == 0 || count >= kRefusedPixels)
        Require(b.Empty(), "a zero or unaddressable size leaves the bitmap empty");
    else
        Require(b.Width() == w && b.Height() == h, "an ordinary size is taken as given");
}

void Step(FuzzInput &in, TBGRABitmap &a, TBGRABitmap &b)
{
    const std::uint8_t op = in.Byte();
    // The top bit picks the target and the whole byte modulo 13 the operation: 11 and 128 both
    // draw layers, the first on a, the second on b.
    TBGRABitmap &target = (op & 0x80) ? b : a;
    TBGRABitmap &other = (op & 0x80) ? a : b;
    const auto before = Pixels(target);
    const int w = target.Width(), h = target.Height();

    switch (op % 13) {
    case 0:
        // Leaves at once, since the closing check demands the size from before the step.
        Resize(in, target);
        return;
    case 1: {
        const TBGRAPixel c = Pixel(in);
        target.Fill(c);
        for (const TBGRAPixel &p : Pixels(target))
            Require(p == c, "Fill sets every pixel");
        break;
    }
    case 2: {
        const TBGRAPixel c1 = Pixel(in);
        // Equal end colours give a result that is known for any anchors, even NaN ones, so about
        // half the runs can be checked pixel by pixel.
        const bool same = in.Bool();
        const TBGRAPixel c2 = same ? c1 : Pixel(in);
        const TGradientType type = in.Bool() ? TGradientType::gtRadial : TGradientType::gtLinear;
        const TPointF o1 = Point(in), o2 = Point(in);
        target.GradientFill(c1, c2, type, o1, o2);
        if (same)
            for (const TBGRAPixel &p : Pixels(target))
                Require(p == c1, "a gradient between equal colours is that colour everywhere");
        break;
    }
    case 3: {
        const double cx = in.Double(), cy = in.Double(), rx = in.Double(), ry = in.Double();
        target.FillEllipseAntialias(cx, cy, rx, ry, Pixel(in));
        // Negative radii are not among the cases that must draw nothing.
        if (!AllFinite({cx, cy, rx, ry}) || rx == 0 || ry == 0)
            Require(Pixels(target) == before, "a degenerate ellipse draws nothing");
        break;
    }
    case 4: {
        const double x1 = in.Double(), y1 = in.Double(), x2 = in.Double(), y2 = in.Double();
        const double rx = in.Double(), ry = in.Double();
        target.FillRoundRectAntialias(x1, y1, x2, y2, rx, ry, Pixel(in));
        // An infinite radius is only larger than half the rectangle, so it is clamped like one.
        if (!AllFinite({x1, y1, x2, y2}) || std::isnan(rx) || std::isnan(ry) || x1 == x2 || y1 == y2)
            Require(Pixels(target) == before, "a degenerate rectangle draws nothing");
        break;
    }
    case 5:
        // No pixel rule is checked here, only the shape and size after the switch. The two bitmaps
        // often differ in size.
        target.ApplyMask(other);
        break;
    case 6: {
        const int x = in.Int(), y = in.Int();
        const bool clear = in.Bool();
        // Wiping the other bitmap makes the expected result known: nothing may change at any
        // offset.
        if (clear)
            other.Fill(BGRAPixelTransparent);
        target.PutImage(x, y, other);
        if (clear || other.Empty())
            Require(Pixels(target) == before, "compositing nothing changes nothing");
        break;
    }
    case 7:
    case 8: {
        // Each exclusive-or twice with the same arguments gives the pixels back.
        const int p1 = in.Int(), p2 = in.Int(), p3 = in.Int(), p4 = in.Int();
        const TBGRAPixel c = Pixel(in);
        for (int pass = 0; pass < 2; ++pass) {
            if (op % 13 == 7) {
                // A pixel where the two lines cross is toggled twice in one pass, which still
                // cancels out over both passes.
                target.XorHorizLine(p1, p2, p3, c);
                target.XorVertLine(p1, p2, p3, c);
            } else {
                target.XorRectangle(p1, p2, p3, p4, c);
            }
        }
        Require(Pixels(target) == before, "a repeated exclusive-or restores the pixels");
        break;
    }
    case 9: {
        const int x = in.Int(), y = in.Int();
        const TBGRAPixel c = Pixel(in);
        target.SetPixel(x, y, c);
        // Uses the size from before the write; outside it the read must give transparent, whatever
        // colour was written.
        const bool inside = x >= 0 && y >= 0 && x < w && y < h;
        Require(target.GetPixel(x, y) == (inside ? c : BGRAPixelTransparent),
                "a pixel reads back as written, and as transparent outside");
        break;
    }
    case 10: {
        const TBGRAPixel source = Pixel(in);
        TBGRAPixel dest = Pixel(in);
        const TBGRAPixel original = dest;
        TBGRABitmap::BlendPixel(dest, source);
        // The order matters when both are transparent but differ in colour bytes: the target must
        // then stay as it is, not take the source. Partial alphas over a visible target have no
        // expected value here.
        if (source.alpha == 0)
            Require(dest == original, "a transparent source leaves the target");
        else if (source.alpha == 255 || original.alpha == 0)
            Require(dest == source, "an opaque source, or a transparent target, takes the source");
        return;
    }
    case 11: {
        // A stack of layers drawn row by row leaves exactly what its separate steps leave.
        std::vector<TLayer> layers;
        for (int n = 1 + in.Byte() % 4; n > 0; --n)
            layers.push_back(Layer(in));
        // The comparisons need a share to keep its pixels when the other side is drawn on: steps
        // is drawn first, and target must still hold the old picture afterwards.
        TBGRABitmap steps = target.Share();
        DrawLayersStepByStep(steps, layers);
        // Twice: nothing one drawing leaves behind changes the next.
        TBGRABitmap again = target.Share();
        DrawLayers(target, layers);
        Require(Pixels(target) == Pixels(steps), "layers drawn row by row match their steps");
        DrawLayers(again, layers);
        Require(Pixels(again) == Pixels(steps), "layers drawn again match their steps");
        break;
    }
    default:
        // The references still name the same variables, whose contents are now exchanged, so w and
        // h no longer describe target and the step returns before they are compared.
        std::swap(a, b);
        CheckShape(a);
        CheckShape(b);
        return;
    }
    CheckShape(target);
    Require(target.Width() == w && target.Height() == h, "drawing never resizes");
}

} // namespace

// Both bitmaps live for one input and carry their pixels and sizes from step to step, so a later
// operation works on what earlier ones left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput in(data, size);
    // Sides run from 0 to 39, so empty bitmaps occur from the start.
    TBGRABitmap a(in.Byte() % 40, in.Byte() % 40);
    TBGRABitmap b(in.Byte() % 40, in.Byte() % 40);
    // The data may end inside a step; its remaining reads give zero and the step still completes.
    for (int steps = 0; steps < 48 && !in.Done(); ++steps)
        Step(in, a, b);
    return 0;
}

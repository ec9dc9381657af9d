/*
 * Supplies the fixtures and readings the benchmarks share. The size and state tables feed the
 * registration loops, and the name builders label each combination. The cache switch acts on one
 * process-wide instance and stays as last set, while the memory readings are snapshots that
 * callers subtract.
 */
#include "bench_support.h"

#include <QFile>
#include <malloc.h>

#include "bitmapimage_p.h"
#include "ledlookcache_p.h"

using namespace LedControl;

namespace bench {

const std::vector<QSize> &LampSizes()
{
    static const std::vector<QSize> sizes{{16, 16}, {24, 24}, {64, 64}, {256, 256}, {1024, 1024}, {88, 12}};
    return sizes;
}

const std::vector<LampState> &LampStates()
{
    static const std::vector<LampState> states{LampState::LitGlow, LampState::Lit, LampState::Unlit};
    return states;
}

const char *StateName(LampState state)
{
    switch (state) {
    case LampState::LitGlow: return "lit_glow";
    case LampState::Lit: return "lit";
    case LampState::Unlit: return "unlit";
    }
    return "?";
}

const char *ShapeName(TbgraLedType shape)
{
    return shape == ledSquare ? "square" : "round";
}

std::string CaseName(const char *group, TbgraLedType shape, LampState state, QSize size)
{
    return std::string(group) + '/' + ShapeName(shape) + '/' + StateName(state) + '/'
        + std::to_string(size.width()) + 'x' + std::to_string(size.height());
}

std::string CaseName(const char *group, QSize size)
{
    return std::string(group) + '/' + std::to_string(size.width()) + 'x' + std::to_string(size.height());
}

std::unique_ptr<TbgraLedEx> MakeLed(QSize size, TbgraLedType shape, LampState state, QWidget *parent)
{
    auto led = std::make_unique<TbgraLedEx>(parent);
    led->resize(size);
    led->SetBgraLedType(shape);
    // LitGlow sets both flags, Lit only the active one, Unlit neither. Rendering comes last, so
    // the buffer shows the final size and look.
    led->SetBright(state == LampState::LitGlow);
    led->SetActive(state != LampState::Unlit);
    led->RenderControl();
    return led;
}

QImage PremultipliedCopy(const TBGRABitmap &buffer)
{
    return BitmapImageView(buffer).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawEveryRender()
{
    LedLookCache::Instance().SetEnabled(false);
}

void ShareRenderedLooks()
{
    LedLookCache::Instance().SetEnabled(true);
}

double ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files in /proc report a size of 0, so the loop ends on an empty read rather than by size.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // From "VmRSS:   5120 kB" the cut leaves "5120", which gives 5120 * 1024 = 5242880 bytes.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024.0;
    }
    return 0;
}

double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out the blocks malloc maps directly, as it does for large requests; hblkhd
    // adds them.
    return double(info.uordblks + info.hblkhd);
}

} // namespace bench

#pragma once

// What the benchmarks share: the lamp sizes and states measured, LEDs set up for them, and
// names the report script can parse ("Group/shape/state/WxH").

#include "bgrabitmap.h"
#include "bgraexled.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <string>
#include <vector>

using namespace LedControl;

namespace bench {

// The square sizes and the demonstration program's 88 x 12.
const std::vector<QSize> &LampSizes();

enum class LampState { LitGlow, Lit, Unlit };
const std::vector<LampState> &LampStates();
const char *StateName(LampState state);
const char *ShapeName(TbgraLedType shape);

// "Group/round/lit_glow/24x24", or "Group/24x24" without shape and state.
std::string CaseName(const char *group, TbgraLedType shape, LampState state, QSize size);
std::string CaseName(const char *group, QSize size);

// A hidden LED of the given size and look, rendered once.
std::unique_ptr<TbgraLedEx> MakeLed(QSize size, TbgraLedType shape, LampState state, QWidget *parent = nullptr);

// The LED's buffer as the premultiplied image a cached-image widget would keep.
QImage PremultipliedCopy(const TBGRABitmap &buffer);

// Turns the process-wide cache of rendered looks off, so every render draws, or back on.
void DrawEveryRender();
void ShareRenderedLooks();

// Each file of the suite registers its benchmarks here; bench_main.cpp calls them all.
void RegisterRenderBenchmarks();
void RegisterFirstRenderBenchmarks();
void RegisterPaintBenchmarks();
void RegisterPanelBenchmarks();
void RegisterMemoryBenchmarks();
void RegisterRecolourBenchmarks();
void RegisterStatusBenchmarks();
void RegisterDelegateMemoryBenchmarks();
void RegisterQuickBenchmarks();  // only with the QML module (LEDCONTROL_BENCH_QUICK)

// Bytes in a mebibyte, for the counters reported in MiB.
inline constexpr double kMiB = 1024.0 * 1024.0;

// The process's resident set in bytes, from /proc/self/status; 0 where there is none.
double ResidentBytes();
// The heap's bytes in use (malloc's own count).
double HeapInUse();

} // namespace bench

#pragma once

#include "ledcontrolcore_global.h"

// Drawing a look: the lamp's layers and the whole render. Needs no widget and no application.

#include "ledlook_p.h"

#include "layers.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <span>

namespace LedControl {

// A look's layers, bottom first, held in place (a render allocates nothing for them).
class TLedLayers {
public:
    std::span<const TLayer> All() const & { return std::span(layers_).first(count_); }
    // A view into a temporary would dangle (as in a range-for over LedLookLayers(look).All()).
    std::span<const TLayer> All() const && = delete;
    void Add(const TLayer &layer) { layers_[count_++] = layer; }

private:
    std::array<TLayer, 3> layers_{};  // glow, body, highlight at most
    std::size_t count_ = 0;
};

// The glow (lit with glow), the body (a gradient cut to its shape when lit, a flat darker fill
// when not) and the highlight, sized and placed for the look's buffer.
LEDCONTROLCORE_AUTOTEST_EXPORT TLedLayers LedLookLayers(const TLedLook &look);

// Sizes `buffer` to the look, clears it, draws the layers and then the debug marks if the look
// has them.
LEDCONTROLCORE_AUTOTEST_EXPORT void RenderLedLook(const TLedLook &look, TBGRABitmap &buffer);
// The same, and `composited` made the buffer's premultiplied form (UpdatePremultiplied).
LEDCONTROLCORE_AUTOTEST_EXPORT void RenderLedLook(const TLedLook &look, TBGRABitmap &buffer, QImage &composited);

} // namespace LedControl

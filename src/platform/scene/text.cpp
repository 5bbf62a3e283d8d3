/*
 * Measures the text with the engine's font metrics, passing a width of 0 in place of the element's
 * when wrapping is off.
 */
#include "platform/scene/text.h"

#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/font_metrics.h"

namespace Platform {

Vec2 Text::MeasuredSize() const {
    const FontMetrics* metrics = GetEngine().Fonts();
    if (metrics == nullptr) {
        return {};
    }
    return metrics->Measure(text, font, fontSize, wrap ? GetElement().Size().x : 0);
}

}  // namespace Platform

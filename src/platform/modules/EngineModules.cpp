/*
 * Connects an engine to its drawer and keeps text measuring in step with it: installing a drawer
 * also installs a measure that asks it, and removing the drawer removes that measure.
 */
#include "platform/modules/EngineModules.h"

#include "platform/core/Engine.h"
#include "platform/media/UiDrawer.h"
#include "platform/ui/TextMetrics.h"

namespace platform {

EngineModules::EngineModules(Engine& engine) : _engine(engine), _tweens(engine.time()) {}

EngineModules::~EngineModules() { stopDrawing(); }

EngineModules& EngineModules::of(Engine& engine) { return static_cast<EngineModules&>(engine.modules()); }

bool EngineModules::draw() { return _drawer && _drawer->drawIfChanged(); }

media::UiDrawer& EngineModules::drawWith(media::Renderer& renderer) {
    _drawer = std::make_shared<media::UiDrawer>(_engine, renderer);
    // The weak pointer keeps the measure from prolonging the drawer's life; with the drawer gone,
    // or unable to tell, the estimate answers.
    textmetrics::install([weak = std::weak_ptr<media::UiDrawer>(_drawer)](const Text& text, float widthUnits) {
        const std::shared_ptr<media::UiDrawer> live = weak.lock();
        const std::optional<float> height = live ? live->textHeight(text, widthUnits) : std::nullopt;
        return height ? *height : textmetrics::estimatedHeight(text, widthUnits);
    });
    return *_drawer;
}

void EngineModules::stopDrawing() {
    // Without a drawer here, the installed measure is left alone.
    if (!_drawer) return;
    _drawer.reset();
    textmetrics::install({});
}

std::unique_ptr<FrameModules> makeFrameModules(Engine& engine) { return std::make_unique<EngineModules>(engine); }

} // namespace platform

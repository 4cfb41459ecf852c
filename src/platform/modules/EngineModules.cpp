/*
 * Ties the per-frame modules to one engine and switches drawing on and off, keeping the drawer and
 * the installed text measure in step.
 */
#include "platform/modules/EngineModules.h"

#include "platform/core/Engine.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiDrawer.h"

namespace platform {

EngineModules::EngineModules(Engine& engine) : _engine(engine), _tweens(engine.time()) {}

EngineModules::~EngineModules() { stopDrawing(); }

// The cast is unchecked: it holds only while the engine's modules come from makeFrameModules.
EngineModules& EngineModules::of(Engine& engine) { return static_cast<EngineModules&>(engine.modules()); }

bool EngineModules::draw() { return _drawer && _drawer->drawIfChanged(); }

UiDrawer& EngineModules::drawWith(drawing::Renderer& renderer) {
    _drawer = std::make_shared<UiDrawer>(_engine, renderer);
    // The weak pointer keeps the measure from prolonging the drawer's life; without a live drawer
    // or a size from it, the estimate answers.
    textmetrics::install([weak = std::weak_ptr<UiDrawer>(_drawer)](const Text& text, float widthUnits) {
        const std::shared_ptr<UiDrawer> live = weak.lock();
        const std::optional<Vec2> size = live ? live->textSize(text, widthUnits) : std::nullopt;
        return size ? *size : textmetrics::estimatedSize(text, widthUnits);
    });
    return *_drawer;
}

void EngineModules::stopDrawing() {
    if (!_drawer) return;
    _drawer.reset();
    textmetrics::install({});
}

std::unique_ptr<FrameModules> makeFrameModules(Engine& engine) { return std::make_unique<EngineModules>(engine); }

} // namespace platform

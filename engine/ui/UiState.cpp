#include "engine/ui/UiState.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine::ui_detail {

namespace {
std::weak_ptr<UiState>& Current() {
    static std::weak_ptr<UiState> current;
    return current;
}
}  // namespace

UiState::UiState() = default;
UiState::~UiState() = default;

UiState& UiState::Get() {
    Engine& engine = Engine::Get();
    if (auto s = Current().lock(); s && s->engine == &engine) return *s;
    auto fresh = std::make_shared<UiState>();
    fresh->engine = &engine;
    // Input before the network pump and Update; canvases and layouts after tweens, so that
    // LateUpdate and the next frame's raycasts see the settled tree.
    engine.AddSystem(Phase::Input, [fresh](double) { ProcessInput(*fresh); });
    engine.AddSystem(Phase::Tweens, [fresh](double) {
        RefreshCanvases(*fresh, false);
        FlushLayouts(*fresh);
    });
    Current() = fresh;
    return *fresh;
}

UiState* UiState::Peek() {
    auto s = Current().lock();
    if (!s || !Engine::Exists() || s->engine != &Engine::Get()) return nullptr;
    return s.get();
}

}  // namespace engine::ui_detail

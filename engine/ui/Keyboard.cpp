#include "engine/ui/Keyboard.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

struct KeyboardState {
    Engine* engine = nullptr;
    bool held = false;
    float heightRatio = Keyboard::kDefaultHeightRatio;
};

std::weak_ptr<KeyboardState>& Current() {
    static std::weak_ptr<KeyboardState> current;
    return current;
}

// Null when nothing was set for this engine: the defaults apply.
const KeyboardState* Peek() {
    auto s = Current().lock();
    return s && Engine::Exists() && s->engine == &Engine::Get() ? s.get() : nullptr;
}

KeyboardState& Get() {
    Engine& engine = Engine::Get();
    if (auto s = Current().lock(); s && s->engine == &engine) return *s;
    auto fresh = std::make_shared<KeyboardState>();
    fresh->engine = &engine;
    // The engine keeps the state through a system that does nothing, so it ends with the
    // engine and a later engine at the same address starts from the defaults.
    engine.AddSystem(Phase::Input, [fresh](double) {});
    Current() = fresh;
    return *fresh;
}

}  // namespace

bool Keyboard::visible() {
    const KeyboardState* s = Peek();
    return (s && s->held) || InputField::focused() != nullptr;
}

void Keyboard::SetVisible(bool shown) {
    Get().held = shown;
}

float Keyboard::visibleHeightRatio() {
    if (!visible()) return 0;
    const KeyboardState* s = Peek();
    return s ? s->heightRatio : kDefaultHeightRatio;
}

void Keyboard::SetVisibleHeightRatio(float ratio) {
    Get().heightRatio = ratio >= 0 ? std::min(ratio, 1.0f) : 0.0f;
}

float Keyboard::visibleHeight() {
    return visibleHeightRatio() * float(Screen::height());
}

}  // namespace engine

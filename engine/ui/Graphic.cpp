#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiState.h"

namespace engine {

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::AlphaAt(gameObject());
}

void Graphic::SetLayoutDirty() {
    // An object that is not live gets its pass when it becomes live.
    if (isActiveAndEnabled()) ui_detail::MarkLayoutFor(this, true);
}

void Graphic::OnEnable() {
    SetLayoutDirty();
}
void Graphic::OnDisable() {
    ui_detail::MarkLayoutFor(this, false);
}

}  // namespace engine

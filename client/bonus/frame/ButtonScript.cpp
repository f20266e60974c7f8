/*
 * Turns pointer events into clicks and picture changes for a button drawn as a canvas image or a
 * world sprite. A down sets pDown, and an up raises the click only if it finds pDown set. Sprite
 * and colour changes look for the canvas image first and fall back to the world renderer, so with
 * neither present they do nothing.
 */
#include "client/bonus/frame/ButtonScript.h"

#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace client {

void ButtonScript::OnPointerDown(engine::PointerEventData&) {
    if (!interactable) return;
    pDown = true;
    // The toggle flips on the way down, so the up already sees the new state when it picks the
    // picture and raises the click.
    if (canFixed) Pressed = !Pressed;
    if (!pressedSprite.empty()) ShowSprite(pressedSprite);
}

void ButtonScript::OnPointerUp(engine::PointerEventData&) {
    if (!interactable || !pDown) return;
    pDown = false;
    if (!canFixed) Pressed = false;
    ShowReleasedSprite();
    // A handler may destroy the button: nothing of it is read after these.
    engine::Ref<ButtonScript> self(this);
    clickEvent.Invoke();
    if (clickEventAction && self) clickEventAction(*this);
}

void ButtonScript::ShowReleasedSprite() {
    // Needs both pictures set. A toggle left on keeps pressedSprite, and any other release shows
    // DisableSprite; normalSprite comes back through Release.
    if (normalSprite.empty() || pressedSprite.empty()) return;
    ShowSprite(Pressed ? pressedSprite : DisableSprite);
}

void ButtonScript::Release() {
    engine::Log::Debug("release");
    Pressed = false;
    if (!normalSprite.empty()) ShowSprite(normalSprite);
}

bool ButtonScript::HasSpriteRenderer() const {
    return GetComponent<engine::Image>() || GetComponent<engine::SpriteRenderer>();
}

std::string ButtonScript::sprite() const {
    if (const auto* picture = GetComponent<engine::Image>()) return picture->sprite;
    if (const auto* world = GetComponent<engine::SpriteRenderer>()) return world->sprite;
    return {};
}

void ButtonScript::ShowSprite(const std::string& name) {
    if (auto* picture = GetComponent<engine::Image>())
        picture->sprite = name;
    else if (auto* world = GetComponent<engine::SpriteRenderer>())
        world->sprite = name;
}

void ButtonScript::SetSpriteColor(engine::Color color) {
    if (auto* picture = GetComponent<engine::Image>())
        picture->color = color;
    else if (auto* world = GetComponent<engine::SpriteRenderer>())
        world->color = color;
}

}  // namespace client

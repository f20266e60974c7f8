#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiEvent.h"

namespace client {

// A touch target of a bonus game's touch pad: the event system brings it the pointer's down
// and up; a press that began on it raises its click when the finger lifts. In toggle mode
// (canFixed) each press flips Pressed. The pictures are optional: with none set the button
// changes no sprite. Games that want neither pictures nor a toggle use it as it is.
class ButtonScript : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
  public:
    bool canFixed = false;
    bool isClicked = false;
    bool interactable = true;
    engine::UiEvent<> clickEvent;
    std::function<void(ButtonScript&)> clickEventAction;
    std::string normalSprite, pressedSprite, DisableSprite;
    bool pDown = false;
    bool Pressed = false;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    virtual void Release();

    // The picture on the button's object (a canvas image or a world sprite), if any.
    bool HasSpriteRenderer() const;
    std::string sprite() const;
    void ShowSprite(const std::string& name);
    void SetSpriteColor(engine::Color color);

  protected:
    // The picture once a press ends; a variant with other pictures overrides it.
    virtual void ShowReleasedSprite();
};

// The card pick's target: no pictures of its own; it never picks the card itself.
class CardButton : public ButtonScript {};

// The gift box's target, with its normal, pressed and spent pictures.
class BoxSpriteButton : public ButtonScript {};

}  // namespace client

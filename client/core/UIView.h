#pragma once

#include "client/core/ApiView.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace client {

// Base of every splash canvas: a view is visible exactly when its canvas is enabled. Its
// panel, the object the pop tweens move, is its first child. The canvases are the account
// screens, request views all, so they carry the view pattern's state.
class UIView : public ApiView {
  public:
    engine::Ref<engine::Canvas> canvas;

    virtual void Show();
    virtual void Hide();
    virtual void ShowAnimated();
    virtual void HideAnimated();
    void setActiveTrue() { UIView::Show(); }
    void setActiveFalse() { UIView::Hide(); }
    void ShowPopAnimation(engine::GameObject* popup);
    void closePopAnimation(engine::GameObject* popup);
    bool IsShown() const { return canvas && canvas->enabled(); }
    engine::GameObject* Panel() const;

  protected:
    void Awake() override;
};

}  // namespace client

#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>

#include "client/records/wallet/MarketingTemplate.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

// The lobby's marketing templates: queued once per run after the coach marks are done,
// shown one after another from the picture cache, each with its action button.
class MarketingTemplateController : public engine::Behaviour {
  public:
    static inline engine::Ref<MarketingTemplateController> instance;

    engine::Ref<engine::Canvas> currentCanvas;
    engine::Ref<engine::CanvasGroup> currentCanvasGroup;
    engine::Ref<engine::GameObject> containerTrans;
    engine::Ref<engine::Image> showImage;
    engine::Ref<engine::Button> redirectButton;
    engine::Ref<engine::Text> txtName;
    std::array<std::string, 2> redirectSpriteList{"btn_template_plain", "btn_template_action"};
    std::deque<MarketingTempleteList> marketingTemplatesQueue;
    MarketingTemplateTags currentTemplateTag = MarketingTemplateTags::NO_ACTION;
    // The picture on screen.
    std::shared_ptr<engine::Texture2D> shownPicture;

    void ShowMarketingTemplate();
    void DisableMarketingTemplate();
    void RedirectButtonClick();
    void DisableHelper(bool continueFlow);

    // For the screens a template opens: on their close the next template follows.
    static void ShowNextIfQueued();
    // The stored list as queued: by sortOrder (ties as answered), tags only.
    static std::deque<MarketingTempleteList> Queue(
        const std::vector<AllMarketingTemplatePlayerModule::Response>& list);

  protected:
    void Awake() override { instance = this; }
    void Start() override { StartRoutine(QueueTemplates()); }

  private:
    engine::Routine QueueTemplates();
    void HideCanvas();
    void RunAction(MarketingTemplateTags tag);
};

}  // namespace client

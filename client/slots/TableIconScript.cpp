/*
 * Fills the info panel's pay-table and bonus items shortly after they start: after a short delay
 * the symbol code is looked up in the shared icon setter's catalogue and its picture faded in. A
 * bonus item also grows to fit a long description.
 */
#include "client/slots/TableIconScript.h"

#include "client/slots/SlotData.h"
#include "client/slots/SlotIconSetter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client {

namespace {

constexpr double kTableIconDelay = 0.1;
constexpr double kBonusIconDelay = 0.01;
constexpr float kIconFadeTime = 0.2f;

// The catalogue's normal picture of the code, faded in.
void ShowSymbol(engine::Image* image, const std::string& code) {
    if (!image) return;
    const SlotIconSetter* setter = SlotIconSetter::Instance.get();
    if (setter && setter->slotDataSO)
        image->sprite = setter->slotDataSO->GetSymbolSpriteFromCode(code, false);
    engine::Tween::Fade(image, 1, kIconFadeTime);
}

}  // namespace

void TableIconScript::Start() {
    // SetIcons reads iconId when the delay ends, so a code assigned until then still counts.
    Invoke("SetIcons", kTableIconDelay, [this] { SetIcons(); });
}

void TableIconScript::SetIcons() {
    ShowSymbol(iconImage.get(), iconId);
}

void TableBonusScript::Start() {
    Invoke("SetIcons", kBonusIconDelay, [this] { SetIcons(); });
}

void TableBonusScript::SetIcons() {
    ShowSymbol(iconImage.get(), iconId);
    if (!valueText) return;
    const float height = valueText->preferredHeight();
    engine::RectTransform* rt = gameObject()->rectTransform();
    // A text 300 high makes the item 400 tall; at 250 or less the item keeps its height.
    if (height <= kTallTextHeight || !rt) return;
    rt->sizeDelta.y = height + kTallItemMargin;
    engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace client

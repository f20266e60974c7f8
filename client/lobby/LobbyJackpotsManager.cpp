/*
 * Shows the jackpots of the selected currency as a strip of panels and keeps their values fresh.
 * GetAllJackpots fetches the list, and UpdateLobbyJackpotByTokenSelection filters it, copies the
 * template for each match and chooses a still or a scrolling row. RefreshLoop then has the panels
 * fetch their values at intervals, and a panel counts from its old value to the new one. Replies
 * arrive in callbacks that hold a Ref, since the object that asked may be gone by then.
 */
#include "client/lobby/LobbyJackpotsManager.h"

#include <cstdio>
#include <cstdlib>

#include "client/core/GlobalUtils.h"
#include "client/wallet/LobbyJackpotViews.h"
#include "engine/Prefs.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;

namespace {

constexpr const char* kCurrencyKey = "LastSelectedCurrencyToPlay";

void Hide(GameObject* go) {
    if (go) go->SetActive(false);
}

}  // namespace

// ---- one panel ----

void LobbyJackpotIndividualPanel::SetData(const std::string& id, const std::string& sprite,
                                          const std::string& gameTokenType,
                                          const std::string& name) {
    _id = id;
    // Only the two known currencies become a sprite tag; anything else draws none.
    const bool known = gameTokenType == "GAME_TOKEN" || gameTokenType == "SWEEP_TOKEN";
    textMeshGameTokenSpriteTag = known ? "<sprite name=" + gameTokenType + ">" : "";
    // Escaped, so that mark-up characters in a name show as text.
    if (txtName) txtName->SetText(engine::RichText::Escape(name));
    if (txtValue) txtValue->SetText("0.00");
    if (imgPanel && !sprite.empty()) imgPanel->sprite = sprite;
    // The value kept from an earlier reply is shown until a new one arrives. Text that is no
    // number parses as 0 and leaves "0.00" in place.
    const double stored = std::strtod(engine::Prefs::GetString(StoreKey(id), "0").c_str(), nullptr);
    if (stored > 0 && txtValue)
        txtValue->SetText(textMeshGameTokenSpriteTag + GlobalUtils::F2(stored));
}

void LobbyJackpotIndividualPanel::UpdateValue(bool animate, float duration) {
    // These fields are read when the reply arrives, not now, so a later call made before then also
    // decides how the earlier reply is shown.
    showIncrementalAnimation = animate;
    textIncrementDurtion = duration;
    if (!FindLobbyJackpotByIdView::instance) return;
    FindLobbyJackpotByIdView::instance->FindLobbyJackpotById(
        _id, [self = engine::Ref<LobbyJackpotIndividualPanel>(this)](
                 const FindLobbyJackpotByIdModule::Response& data) {
            if (self) self->JackpotValueData(data);
        });
}

void LobbyJackpotIndividualPanel::Show(double value) {
    if (txtValue) txtValue->SetText(textMeshGameTokenSpriteTag + GlobalUtils::F2(value));
}

void LobbyJackpotIndividualPanel::JackpotValueData(
    const FindLobbyJackpotByIdModule::Response& data) {
    engine::Prefs::SetString(StoreKey(_id), GlobalUtils::General(data.piggyTokens));
    engine::Transcript::Emit("jackpot value", {{"id", _id},
                                               {"value", GlobalUtils::F2(data.piggyTokens)},
                                               {"counted", showIncrementalAnimation}});
    if (!showIncrementalAnimation) {
        Show(data.piggyTokens);
        _value = data.piggyTokens;
        return;
    }
    TextAnimationEffect(data.piggyTokens);
}

void LobbyJackpotIndividualPanel::TextAnimationEffect(double value) {
    if (_value == value) return;
    // A fall takes 2 seconds; a rise takes the duration given to UpdateValue.
    const float duration = value < _value ? 2.0f : textIncrementDurtion;
    countUp_.Kill();
    // A running count updates _value as it goes, so a new one starts from the number on display
    // and does not jump. From 100 to 160, t = 0.5 shows 130.
    const double from = _value;
    countUp_ = engine::Tween::Float(this, 0, 1, duration, [this, from, value](float t) {
        _value = from + (value - from) * double(t);
        Show(_value);
    });
}

// ---- the strip ----

void LobbyJackpotsManager::Awake() {
    // The first manager stays; a later one destroys its own object and leaves instance alone.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    HideAll();
}

void LobbyJackpotsManager::HideAll() {
    Hide(blackBGPanel.get());
    Hide(transformJackpotContainerStatic ? transformJackpotContainerStatic->gameObject() : nullptr);
    Hide(transformJackpotContainerScrollView ? transformJackpotContainerScrollView->gameObject()
                                             : nullptr);
    Hide(panelTemplate ? panelTemplate->gameObject() : nullptr);
}

void LobbyJackpotsManager::Start() {
    GetAllJackpots();
}

void LobbyJackpotsManager::OnDisable() {
    if (refresh_) StopRoutine(refresh_);
}

void LobbyJackpotsManager::GetAllJackpots() {
    if (!GetAllLobbyJackpotView::instance) return;
    GetAllLobbyJackpotView::instance->GetAllLobbyJackpot(
        [self = engine::Ref<LobbyJackpotsManager>(this)](
            const std::vector<GetAllLobbyJackpotModule::Response>& list) {
            if (self) self->GetAllLobbyJackpot(list);
        });
}

void LobbyJackpotsManager::GetAllLobbyJackpot(
    const std::vector<GetAllLobbyJackpotModule::Response>& list) {
    // The full list is kept, all currencies included, so that a change of currency can rebuild the
    // strip without another request.
    lobbyJackpotList = list;
    UpdateLobbyJackpotByTokenSelection();
}

void LobbyJackpotsManager::UpdateLobbyJackpotByTokenSelection() {
    HideAll();
    // The loop walks listJackpots and the tween belongs to the old layout, so both end before the
    // panels are replaced. Without this stop, each rebuild would add another loop.
    if (refresh_) StopRoutine(refresh_);
    tweenScrollAnimation.Kill();
    for (auto& panel : listJackpots)
        if (panel) engine::Destroy(panel->gameObject());
    listJackpots.clear();

    const std::string currency = engine::Prefs::GetString(kCurrencyKey, "GAME_TOKEN");
    std::vector<const GetAllLobbyJackpotModule::Response*> kept;
    for (const auto& jackpot : lobbyJackpotList)
        if (jackpot.gameTokenType == currency) kept.push_back(&jackpot);
    // An empty sprite list has to stop here, since its size is the divisor in the index step
    // below.
    if (kept.empty() || !panelTemplate || spritePanelList.empty()) {
        engine::Transcript::Emit("jackpot strip",
                                 {{"currency", currency}, {"count", 0}, {"layout", "hidden"}});
        return;
    }
    const int n = int(kept.size());
    const float width =
        gameObject()->rectTransform() ? gameObject()->rectTransform()->rect().width : 0;
    const float panelWidth = panelTemplate->gameObject()->rectTransform()->sizeDelta.x;
    const float gap = horizontalLayoutGroupJackpotContainerStatic
                          ? horizontalLayoutGroupJackpotContainerStatic->spacing
                          : 0;
    // Four panels 200 wide with a gap of 20 need 4 * 200 + 3 * 20 = 860: a strip 900 wide holds
    // them still, one 800 wide scrolls.
    const bool fits = width >= float(n) * panelWidth + float(n - 1) * gap;
    engine::RectTransform* row =
        fits ? transformJackpotContainerStatic.get() : transformJackpotContainerScrollView.get();
    for (const auto* jackpot : kept) {
        GameObject* copy =
            engine::Instantiate(panelTemplate->gameObject(), row ? row->gameObject() : nullptr);
        auto* panel = copy ? copy->GetComponent<LobbyJackpotIndividualPanel>() : nullptr;
        if (!panel) continue;
        // Steps before use and wraps: with 3 sprites, 2 is followed by 0. The index is a field, so
        // a rebuild goes on from the last sprite used.
        currentSpriteIndex = (currentSpriteIndex + 1) % int(spritePanelList.size());
        panel->SetData(jackpot->id, spritePanelList[size_t(currentSpriteIndex)],
                       jackpot->gameTokenType, jackpot->name);
        listJackpots.emplace_back(panel);
        copy->SetActive(true);
    }
    if (blackBGPanel) blackBGPanel->SetActive(true);
    if (row) row->gameObject()->SetActive(true);
    if (!fits) StartScroll(n, panelWidth, gap);
    engine::Transcript::Emit(
        "jackpot strip",
        {{"currency", currency}, {"count", n}, {"layout", fits ? "still" : "scroll"}});
    // First values are requested at once and put up without counting, because the loop started
    // below waits a full interval before its own first request.
    for (auto& panel : listJackpots) panel->UpdateValue(false, 20);
    refresh_ = StartRoutine(RefreshLoop());
}

void LobbyJackpotsManager::StartScroll(int count, float panelWidth, float gap) {
    engine::RectTransform* row = transformJackpotContainerScrollView.get();
    if (!row) return;
    const float width = gameObject()->rectTransform()->rect().width;
    const float length = float(count) * panelWidth + float(count - 1) * gap;
    // With a width of 800 and a length of 860 the row goes from 400 to -1260 in 50 seconds, then
    // jumps back to 400. The time is fixed, so a longer row moves faster.
    row->anchoredPosition.x = width / 2;
    tweenScrollAnimation = engine::Tween::AnchorPosX(row, -width / 2 - length, 50)
                               .SetEase(engine::Ease::Linear)
                               .SetLoops(-1, engine::LoopType::Restart);
}

engine::Routine LobbyJackpotsManager::RefreshLoop() {
    for (;;) {
        co_await engine::WaitSeconds(apiCallInterval);
        // The interval is also the counting time, so a rising value reaches its target at about
        // the time the next reply is due.
        for (auto& panel : listJackpots)
            if (panel) panel->UpdateValue(true, apiCallInterval);
    }
}

}  // namespace client

/*
 * Builds the leave panel and runs its question. GameLeavePanel assembles the screen and wires it
 * to a LeaveGameControl on the root; Update counts down, and the buttons or the end of the count
 * lead to yes_BtnClicked or no_BtnClicked. Both finish in ScaleOutAndDestroy, which shrinks the
 * inner panel and then destroys the whole screen.
 */
#include "client/lobby/LeaveGameControl.h"

#include "client/core/GlobalData.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "client/core/AnimationManager.h"
#include "client/core/GameEvents.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "client/core/SceneLoader.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Selectable.h"

namespace client {

using engine::GameObject;

void LeaveGameControl::Awake() {
    if (!gameLeavePanel) return;
    engine::Transform* t = gameLeavePanel->transform();
    // A pop of half a second: up to 1.2 in 0.25 s, then back to 1 in 0.25 s. The Ref is tested
    // because the panel may be destroyed before the first half ends.
    engine::Tween::Scale(t, effectScale, 0.25f).OnComplete([r = engine::Ref<engine::Transform>(t)] {
        if (r) engine::Tween::Scale(r.get(), endScale, 0.25f);
    });
}

void LeaveGameControl::OnEnable() {
    GlobalUtils::OnChangeCanvasRes(canvasScaler.get());
    if (canvasRef) canvasRef->planeDistance = GlobalData::isGameInPortraitMode ? 40.0f : 80.0f;
}

void LeaveGameControl::Update() {
    // From 15 the count runs for about 14.2 seconds. Rounding shows 14.6 as 15 and 0.9 as 01. Once
    // the value is at 0.8 or below, the next Update writes 00:00 and answers No.
    if (timeToHidePanel > 0.8f) {
        timeToHidePanel -= float(engine::Time::deltaTime());
        if (timerTxt)
            timerTxt->SetText(
                fmt::format("00:<color=#FFFF00>{:02}</color>", std::lround(timeToHidePanel)));
        return;
    }
    if (timerTxt) timerTxt->SetText("00:00");
    no_BtnClicked();
}

void LeaveGameControl::no_BtnClicked() {
    // Stops Update, which would otherwise answer No again in the following frames while the panel
    // shrinks.
    SetEnabled(false);
    ScaleOutAndDestroy();
}

void LeaveGameControl::yes_BtnClicked() {
    if (GameEvents::homeLobbyButtonPressed.HasHandlers())
        GameEvents::homeLobbyButtonPressed.Invoke();
    ScaleOutAndDestroy();
    if (SceneLoader::instance) SceneLoader::instance->OnNextScene("LobbyScene");
}

void LeaveGameControl::ScaleOutAndDestroy() {
    // The callback runs when the shrinking ends; a scene change may have removed the screen by
    // then, so it holds a Ref and tests it.
    engine::Ref<GameObject> screen(gameObject());
    AnimationManager::ScaleOutPopup(gameLeavePanel.get(), [screen] {
        if (screen) engine::Destroy(screen.get());
    });
    if (!gameLeavePanel) engine::Destroy(gameObject());
}

namespace {

GameObject* Box(const char* name, GameObject* parent, engine::Vec2 size, engine::Vec2 pos) {
    auto* go = GameObject::CreateUI(name, parent);
    go->rectTransform()->sizeDelta = size;
    go->rectTransform()->anchoredPosition = pos;
    return go;
}

engine::Text* Caption(const char* name, GameObject* parent, const std::string& text, int size,
                      engine::Vec2 pos) {
    auto* t = Box(name, parent, {900, 80}, pos)->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->SetText(text);
    t->alignment = engine::TextAnchor::MiddleCenter;
    // The box is 900 wide, far wider than a button's 260. The Yes label, centred at -170, spans
    // -620 to 280 and would otherwise catch presses meant for the No button at 40 to 300.
    t->raycastTarget = false;
    return t;
}

// A button whose press runs one of the panel's answers.
void Answer(const char* name, GameObject* panel, LeaveGameControl* control, const char* label,
            const char* sprite, float x, void (LeaveGameControl::*answer)()) {
    auto* go = Box(name, panel, {260, 90}, {x, -170});
    go->AddComponent<engine::Image>()->sprite = sprite;
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = go->GetComponent<engine::Image>();
    Caption("Label", go, label, 36, {0, 0});
    button->onClick.AddPersistentListener<LeaveGameControl>(
        control, [answer](LeaveGameControl& c) { (c.*answer)(); });
}

GameObject* GameLeavePanel() {
    auto* root = scene::ScreenCanvas("UI_GameLeavePanel", 450);
    auto* canvas = root->GetComponent<engine::Canvas>();
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    auto* panel = Box("Panel", root, {1000, 560}, {0, 0});
    panel->AddComponent<engine::Image>()->sprite = "leave_panel";
    // Placed on the root and not on the inner panel, so that destroying its object removes the
    // canvas too.
    auto* control = root->AddComponent<LeaveGameControl>();
    control->gameLeavePanel = panel;
    control->canvasRef = canvas;
    control->canvasScaler = scaler;
    Caption("Message", panel, "Do you want to go back to the lobby?", 40, {0, 120});
    control->timerTxt = Caption("Timer", panel, "", 34, {0, 10});
    Answer("YesButton", panel, control, "YES", "btn_green", -170,
           &LeaveGameControl::yes_BtnClicked);
    Answer("NoButton", panel, control, "NO", "btn_red", 170, &LeaveGameControl::no_BtnClicked);
    return root;
}

}  // namespace

void RegisterGameLeavePanel() {
    engine::Resources::Register(LeaveGameControl::kGameLeavePanel, GameLeavePanel);
}

}  // namespace client

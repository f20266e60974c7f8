/*
 * Both drivers take the bonus object and a caller-supplied wait, tap buttons by scene path through
 * EventSystem, and read the game's own components to learn when the next tap may come. The wait
 * tells whether its condition held within the given limit, so a stalled step ends the play early:
 * false from the wheel, an empty string from the duel.
 */
#pragma once

// The Rajmora slot's two games played as a player would: the wheel spun until no spin is
// left and its panel collected, the duel spun turn about until its game-over panel shows
// and collected.
#include <functional>
#include <string>

#include "client/bonus/games_c/rajmora_duel/RajmoraDuel.h"
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelSpin.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace test_support {

using RunUntil = std::function<bool(const std::function<bool()>&, double)>;

inline bool ShownAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::FindInScenes(path);
    return go && go->activeInHierarchy();
}

inline bool PlayRajmoraWheel(engine::GameObject* bonus, const RunUntil& run) {
    auto* wheel = bonus ? bonus->GetComponent<client::rajmora_wheel::RajmoraWheelSpin>() : nullptr;
    if (!wheel) return false;
    // Read once before the first tap, so a list that changes during play can't alter the number of
    // turns.
    const int spins = int(wheel->NextExpoNo.size());
    for (int spin = 0; spin < spins; ++spin) {
        if (!run([&] { return wheel->isStopped && wheel->spinBtn->interactable; }, 10))
            return false;
        if (!engine::EventSystem::ClickPath(bonus->Path() + "/SpinButton")) return false;
        // Stopped alone could still be left over from before the tap; the counter shows this spin
        // was taken, 1 after the first.
        if (!run([&] { return wheel->cntr == spin + 1 && wheel->isStopped; }, 15)) return false;
    }
    const std::string collect = bonus->Path() + "/CongoPanel/CollectButton";
    return run([&] { return ShownAt(collect); }, 15) && engine::EventSystem::ClickPath(collect);
}

// The game-over panel that showed, or empty.
inline std::string PlayRajmoraDuel(engine::GameObject* bonus, const RunUntil& run) {
    using namespace client::rajmora_duel;
    auto* slot = bonus ? bonus->GetComponent<SlotController>() : nullptr;
    auto* states = bonus ? bonus->GetComponent<GameStateManager>() : nullptr;
    auto* ui = bonus ? bonus->GetComponent<UIManager>() : nullptr;
    if (!slot || !states || !ui) return {};
    // The bound allows both sides their full spins plus two spare turns, so a duel that never ends
    // can't loop forever.
    for (int turn = 0; turn < 2 * UIManager::kMaxSpinsPerSide + 2 && !states->IsOver(); ++turn) {
        const std::string button =
            slot->curCharacter == ReelCharacter::Rajmora ? "/RajmoraButton" : "/VortagButton";
        if (!run([&] { return ui->spinBtn->interactable; }, 10)) return {};
        if (!engine::EventSystem::ClickPath(bonus->Path() + button)) return {};
        if (!run([&] { return !slot->spinning; }, 30)) return {};
    }
    // The name comes from the higher final score, not from the scene, so if another panel shows,
    // the wait below runs out and the result is empty.
    const std::string panel =
        "GameOver_" +
        std::to_string(UIManager::GameOverPanelOf(std::max(ui->rajmoraScore, ui->vortagScore)));
    const std::string collect = bonus->Path() + "/" + panel + "/CollectButton";
    if (!run([&] { return ShownAt(collect); }, 20)) return {};
    // The panel has grown in.
    run([] { return false; }, 0.6);
    if (!engine::EventSystem::ClickPath(collect)) return {};
    return panel;
}

}  // namespace test_support

/*
 * Plays celebration particles and their sounds, either directly or by name through the hooks that
 * Awake installs for the win pop-ups. PlayEffect copies the template for the current orientation,
 * adds the copy to a shared list and starts a routine that stops it, waits for the last particles
 * and destroys it. StopAllEffect only hides the copies and leaves their removal to those routines.
 * Disabling ends the routines, so it destroys the copies itself.
 */
#include "client/slots/EffectManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "client/core/AudioManager.h"
#include "client/core/GlobalData.h"
#include "client/slots/SlotGamePopups.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Transcript.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace client {

using engine::ParticleSystem;
using engine::Ref;

namespace {

// The order must match the values of EffectType, because the index is cast both ways: index 4 is
// CoinMegaWin. The spelling is the lookup key for ParseEffectType, so changing a name here breaks
// callers that pass the old one.
constexpr std::array<const char*, 9> kEffectNames = {
    "ConffetyShower", "ConffetyBlast",   "FireCracker",      "CoinBigWin",      "CoinMegaWin",
    "CoinJackPot",    "GameTokenBigWin", "GameTokenMegaWin", "GameTokenJackPot"};

constexpr float kTestShowTime = 4;

}  // namespace

const char* ToString(EffectType type) {
    // A negative value turns into a huge index, so the one comparison below catches both ends of
    // the range.
    const auto index = size_t(type);
    return index < kEffectNames.size() ? kEffectNames[index] : "";
}

std::optional<EffectType> ParseEffectType(std::string_view name) {
    for (size_t i = 0; i < kEffectNames.size(); ++i)
        if (name == kEffectNames[i]) return EffectType(i);
    return std::nullopt;
}

void EffectManager::Awake() {
    // An instance that is not kept returns here and leaves the hooks as they are.
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    // The hooks capture nothing and look up the instance when called, so they do nothing once it
    // is gone.
    WinPopupEffects::PlayEffect = [](const std::string& name, float showTime) {
        const std::optional<EffectType> type = ParseEffectType(name);
        if (!type) {
            engine::Log::Warning("EffectManager: no effect type {}", name);
            return;
        }
        if (instance) instance->PlayEffect(*type, showTime);
    };
    WinPopupEffects::StopAllEffect = [] {
        if (instance) instance->StopAllEffect();
    };
}

void EffectManager::OnDisable() {
    // The routines that would end the copies stop here, so the copies end now.
    for (const Ref<ParticleSystem>& effect : effectListObj)
        if (effect) engine::Destroy(effect->gameObject());
    effectListObj.clear();
}

void EffectManager::OnDestroy() {
    // A surplus instance going away must not clear the hooks that belong to the kept one.
    if (instance.id() != id()) return;
    WinPopupEffects::PlayEffect = nullptr;
    WinPopupEffects::StopAllEffect = nullptr;
}

const EffectContainer* EffectManager::FindEffect(EffectType type) const {
    for (const EffectContainer& container : effects)
        if (container.effectType == type) return &container;
    return nullptr;
}

engine::Transform* EffectManager::getParent(engine::Transform* parent) const {
    return parent ? parent : transform();
}

void EffectManager::ChangeParticleRenderedLayer(engine::Transform* parentTransform,
                                                int orderLayer) {
    if (!parentTransform) return;
    for (int i = 0; i < parentTransform->childCount(); ++i)
        if (auto* renderer = parentTransform->GetChild(i)->GetComponent<engine::Renderer>())
            renderer->sortingOrder = orderLayer;
}

void EffectManager::PlayEffect(EffectType type, float showTime, engine::Transform* parent,
                               int orderLayer) {
    const EffectContainer* container = FindEffect(type);
    // The landscape template is needed even in portrait: without it the effect is skipped silently
    // in both orientations.
    if (!container || !container->landscapeEffect) return;
    const ParticleSystem* original = GlobalData::isGameInPortraitMode
                                         ? container->portriatEffect.get()
                                         : container->landscapeEffect.get();
    // Only portrait can get here without a template, since the landscape one was checked above.
    if (!original) {
        engine::Log::Warning("EffectManager: {} has no portrait variant", ToString(type));
        return;
    }
    ParticleSystem* effect = engine::Instantiate(original, getParent(parent)->gameObject());
    if (!effect) return;
    // Ends itself once its last particle is gone, whatever the template says.
    effect->stopAction = ParticleSystem::StopAction::Destroy;
    if (orderLayer != 0) ChangeParticleRenderedLayer(effect->transform(), orderLayer);
    effect->gameObject()->SetActive(true);
    effect->Play();
    // Listed before its routine starts, because that routine takes it off the list again.
    effectListObj.emplace_back(effect);
    // With a show time of 4 s, the copy is told to stop at 4 s and is destroyed at 6.5 s at the
    // latest.
    StartRoutine(StopEffect(effect, showTime));
    engine::Transcript::Emit("effect play", {{"type", ToString(type)}});
    PlaySound(*container);
}

void EffectManager::PlaySound(const EffectContainer& container) {
    engine::AudioSource* source = audioSource.get();
    if (!container.effectAudio || !source || !AudioManager::IsSFX()) return;
    // Read on each play, so a changed volume setting applies from the next effect on.
    source->volume = AudioManager::SFXVolume();
    source->PlayOneShot(container.effectAudio);
}

engine::Routine EffectManager::StopEffect(Ref<ParticleSystem> ps, float showTime) {
    // The Ref is a by-value parameter, so the coroutine keeps its own copy across the waits. It is
    // tested after each wait because the effect may have destroyed itself.
    co_await engine::WaitSeconds(showTime);
    if (ps) ps->Stop();
    co_await engine::WaitSeconds(kFadeOutTime);
    // Also clears out entries whose copies are already gone.
    std::erase_if(effectListObj, [&ps](const Ref<ParticleSystem>& e) { return e == ps || !e; });
    if (ps) engine::Destroy(ps->gameObject());
}

void EffectManager::StopAllEffect() {
    for (const Ref<ParticleSystem>& effect : effectListObj)
        if (effect) effect->gameObject()->SetActive(false);
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

void EffectManager::PlayPS(int numberKey) {
    constexpr EffectType kKeys[] = {EffectType::CoinBigWin,     EffectType::CoinMegaWin,
                                    EffectType::CoinJackPot,    EffectType::ConffetyBlast,
                                    EffectType::ConffetyShower, EffectType::FireCracker};
    // Other keys are ignored; key 4 reads index 3 and plays ConffetyBlast.
    if (numberKey < 1 || numberKey > int(std::size(kKeys))) return;
    PlayEffect(kKeys[numberKey - 1], kTestShowTime);
}

}  // namespace client

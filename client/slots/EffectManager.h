#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace client {

// The celebrations; the coin variants serve sweep tokens, the game-token variants game tokens.
enum class EffectType {
    ConffetyShower = 0,
    ConffetyBlast = 1,
    FireCracker = 2,
    CoinBigWin = 3,
    CoinMegaWin = 4,
    CoinJackPot = 5,
    GameTokenBigWin = 6,
    GameTokenMegaWin = 7,
    GameTokenJackPot = 8
};

const char* ToString(EffectType type);
// The type of that exact name, or nothing.
std::optional<EffectType> ParseEffectType(std::string_view name);

// One celebration: its particle templates per orientation and an optional sound.
struct EffectContainer {
    EffectType effectType = EffectType::ConffetyShower;
    engine::Ref<engine::ParticleSystem> landscapeEffect;
    engine::Ref<engine::ParticleSystem> portriatEffect;
    engine::AudioClip effectAudio;
};

// Plays the particle celebrations for the whole app run: a copy of the template that fits
// the orientation plays for a show time, stops emitting and is destroyed a little later.
// The first instance survives scene loads and takes the win pop-ups' effect hooks.
class EffectManager : public engine::Behaviour {
  public:
    static inline engine::Ref<EffectManager> instance;
    // How long a stopped effect keeps its last particles before it goes.
    static constexpr float kFadeOutTime = 2.5f;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<EffectContainer> effects;                            // searched in order
    std::vector<engine::Ref<engine::ParticleSystem>> effectListObj;  // the copies playing now

    // parent null: under the manager's own object. orderLayer 0 keeps the template's sorting.
    void PlayEffect(EffectType type, float showTime, engine::Transform* parent = nullptr,
                    int orderLayer = 0);
    // Hides every copy (each still goes at its own time) and silences the effect sounds.
    void StopAllEffect();
    const EffectContainer* FindEffect(EffectType type) const;
    engine::Transform* getParent(engine::Transform* parent) const;
    // The direct children of parentTransform that draw get that sorting order.
    static void ChangeParticleRenderedLayer(engine::Transform* parentTransform, int orderLayer);
    engine::Routine StopEffect(engine::Ref<engine::ParticleSystem> ps, float showTime);
    // A developer's aid: number keys 1 to 6 play a celebration for 4 s.
    void PlayPS(int numberKey);

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void PlaySound(const EffectContainer& container);
};

}  // namespace client

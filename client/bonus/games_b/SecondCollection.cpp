#include "client/bonus/games_b/SecondCollection.h"

#include "client/bonus/games_b/fruzzle/FruzzleBonus.h"
#include "client/bonus/games_b/glintmere/GlintmereBonus.h"
#include "client/bonus/games_b/howlridge/HowlridgeBonus.h"
#include "client/bonus/games_b/pawmont/PawmontBonus.h"
#include "client/bonus/games_b/railcoin/RailcoinBonus.h"
#include "client/core/AudioManager.h"
#include "engine/ui/Resources.h"

namespace client {

namespace games_b {

void PlaySfx(const std::string& name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(name);
}

}  // namespace games_b

void RegisterSecondCollection() {
    engine::Resources::Register(glintmere::kGlintmereTemplate, glintmere::BuildGlintmereBonus);
    engine::Resources::Register(fruzzle::kFruzzleTemplate, fruzzle::BuildFruzzleBonus);
    engine::Resources::Register(pawmont::kPawmontTemplate, pawmont::BuildPawmontBonus);
    engine::Resources::Register(howlridge::kHowlridgeTemplate, howlridge::BuildHowlridgeBonus);
    engine::Resources::Register(railcoin::kRailcoinTemplate, railcoin::BuildRailcoinBonus);
}

void BuildSecondCollectionSlotExtras(engine::GameObject* root, const std::string& gameCode) {
    if (gameCode == "RLCN") railcoin::BuildRailcoinSlotExtras(root);
}

}  // namespace client

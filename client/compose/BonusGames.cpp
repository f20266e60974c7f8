/*
 * Fills the engine's template registry with the bonus games, so that later code can ask for a game
 * by name without including its header. Some games export a name constant and a build function,
 * which are paired here; the others bring a registration function of their own, which is simply
 * called. No scene is built while this runs: the registry receives functions, not objects. Two
 * games also hand over a builder for extra parts of a slot scene, keyed by a four-letter code
 * instead of a template name.
 */
#include "client/compose/BonusGames.h"

#include "client/bonus/games_a/brimvale/BrimvaleScene.h"
#include "client/bonus/games_a/deepmaw/DeepmawScene.h"
#include "client/bonus/games_a/grovelin/GrovelinScene.h"
#include "client/bonus/games_a/hivora/HivoraScene.h"
#include "client/bonus/games_a/lumfest/LumfestScene.h"
#include "client/bonus/games_a/meadowick/MeadowickScene.h"
#include "client/bonus/games_a/quillon/QuillonScene.h"
#include "client/bonus/games_a/ringmora/RingmoraScene.h"
#include "client/bonus/games_a/saltrove/SaltroveScene.h"
#include "client/bonus/games_a/vaultrix/VaultrixScene.h"
#include "client/bonus/games_b/blorbix/BlorbixGame.h"
#include "client/bonus/games_b/fangmoor/FangmoorBonus.h"
#include "client/bonus/games_b/fruzzle/FruzzleBonus.h"
#include "client/bonus/games_b/glintmere/GlintmereBonus.h"
#include "client/bonus/games_b/howlridge/HowlridgeBonus.h"
#include "client/bonus/games_b/lanternis/LanternisBonus.h"
#include "client/bonus/games_b/opulenza/OpulenzaBonus.h"
#include "client/bonus/games_b/oraclyn/OraclynBonus.h"
#include "client/bonus/games_b/pawmont/PawmontBonus.h"
#include "client/bonus/games_b/railcoin/RailcoinBonus.h"
#include "client/bonus/games_b/sandglyph/SandglyphBonus.h"
#include "client/bonus/games_b/sombrita/SombritaBonus.h"
#include "client/bonus/games_b/yulemark/YulemarkBonus.h"
#include "client/bonus/games_c/andorak/AndorakBonus.h"
#include "client/bonus/games_c/arenox/ArenoxBonus.h"
#include "client/bonus/games_c/calavra/CalavraBonus.h"
#include "client/bonus/games_c/cloverkin/CloverkinBonus.h"
#include "client/bonus/games_c/contrabo/ContraboScene.h"
#include "client/bonus/games_c/kickblaze/KickblazeBonus.h"
#include "client/bonus/games_c/lassoria/LassoriaBonus.h"
#include "client/bonus/games_c/rajmora_duel/RajmoraDuelScene.h"
#include "client/bonus/games_c/rajmora_wheel/RajmoraWheelScene.h"
#include "client/bonus/games_c/tuskan/TuskanBonus.h"
#include "client/bonus/games_c/tzolkan/TzolkanBonus.h"
#include "client/slots/SlotScene.h"
#include "engine/ui/Resources.h"

namespace client {

namespace {

// Each line must take its constant and its builder from the same namespace. The compiler can't
// notice a mismatched pair if the builders share a signature, and the wrong game would then open
// under that name.
void RegisterSecondCollection() {
    engine::Resources::Register(glintmere::kGlintmereTemplate, glintmere::BuildGlintmereBonus);
    engine::Resources::Register(fruzzle::kFruzzleTemplate, fruzzle::BuildFruzzleBonus);
    engine::Resources::Register(pawmont::kPawmontTemplate, pawmont::BuildPawmontBonus);
    engine::Resources::Register(howlridge::kHowlridgeTemplate, howlridge::BuildHowlridgeBonus);
    engine::Resources::Register(railcoin::kRailcoinTemplate, railcoin::BuildRailcoinBonus);
    engine::Resources::Register(fangmoor::kFangmoorTemplate, fangmoor::BuildFangmoorBonus);
    engine::Resources::Register(lanternis::kLanternisTemplate, lanternis::BuildLanternisBonus);
    engine::Resources::Register(oraclyn::kOraclynTemplate, oraclyn::BuildOraclynBonus);
    engine::Resources::Register(opulenza::kOpulenzaTemplate, opulenza::BuildOpulenzaBonus);
    engine::Resources::Register(sandglyph::kSandglyphTemplate, sandglyph::BuildSandglyphBonus);
    engine::Resources::Register(sombrita::kSombritaTemplate, sombrita::BuildSombritaBonus);
    engine::Resources::Register(yulemark::kYulemarkTemplate, yulemark::BuildYulemarkBonus);
    // This game exposes a registration function instead of a name and builder pair, so its key is
    // chosen in its own code and can't be read off here.
    blorbix::RegisterBlorbixScene();
}

}  // namespace

// Has to run before the first lookup of a bonus template, since a name is unknown until its line
// here has run. A new game needs its include above and one call in this list, or one pair in the
// helper if it exports a constant and a builder.
void RegisterBonusGames() {
    vaultrix::RegisterVaultrixBonus();
    brimvale::RegisterBrimvaleBonus();
    saltrove::RegisterSaltroveBonus();
    ringmora::RegisterRingmoraBonus();
    meadowick::RegisterMeadowickBonus();
    deepmaw::RegisterDeepmawBonus();
    hivora::RegisterHivoraBonus();
    quillon::RegisterQuillonBonus();
    lumfest::RegisterLumfestBonus();
    grovelin::RegisterGrovelinBonus();
    RegisterSecondCollection();
    andorak::RegisterAndorakBonus();
    arenox::RegisterArenoxBonus();
    tzolkan::RegisterTzolkanBonus();
    lassoria::RegisterLassoria();
    kickblaze::RegisterKickblaze();
    rajmora_wheel::RegisterRajmoraWheelBonus();
    rajmora_duel::RegisterRajmoraDuelBonus();
    contrabo::RegisterContraboBonus();
    tuskan::RegisterTuskanBonus();
    cloverkin::RegisterCloverkinBonus();
    calavra::RegisterCalavraBonus();
    // The builder is passed by name and not called here. These two games appear twice in the
    // registration: once for the bonus itself and once for what they contribute to the slot scene.
    RegisterSlotScenePart("MDWK", meadowick::BuildMeadowickCreatures);
    RegisterSlotScenePart("RLCN", railcoin::BuildRailcoinSlotExtras);
}

}  // namespace client

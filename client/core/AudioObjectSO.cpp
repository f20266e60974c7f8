/*
 * Builds the app's sound catalogue and the mixer it plays through. AppMixer finds or creates the
 * mixer with its two groups and its snapshots, and DefaultAudioCatalogue asks it for those groups
 * before filling a list of entries from three tables of names, one for each way of playing. An
 * entry can then be looked up by name with GetAudioAssetsByName and bound to a source with
 * SetSource, which applies the entry's settings to it. Groups and entries are found by plain
 * strings, so the text must match exactly on both sides.
 */
#include "client/core/AudioObjectSO.h"

#include <string_view>

namespace client {

// The entry keeps a reference to the source as well as configuring it, so later code can reach the
// source from the entry. Binding a second source replaces that reference but leaves the first
// source as it was set. The pointer is written through at once and must not be null.
void AudioAssets::SetSource(engine::AudioSource* audioSource) {
    source = audioSource;
    audioSource->playOnAwake = false;
    audioSource->volume = 0;
    audioSource->clip = clip;
    // isLooped is read at this moment; changing it afterwards does not reach the source until
    // SetSource runs again.
    audioSource->loop = isLooped;
    audioSource->outputAudioMixerGroup = mixerGroup;
}

// A linear scan with a case-sensitive comparison: "UI_CLICK" is found, "ui_click" gives null. The
// result points into the audioAssets vector, so it stops being valid once the vector is destroyed
// or reallocates, for example when an entry is appended. Don't hold it across changes to the
// catalogue.
AudioAssets* AudioObjectSO::GetAudioAssetsByName(const std::string& audioName) {
    // The loop variable has to be a reference; with a copy, the returned address would be that of
    // a local that is gone on return.
    for (auto& a : audioAssets)
        if (a.clipName == audioName) return &a;
    return nullptr;
}

engine::AudioMixer* AppMixer() {
    // A mixer already known under this name is returned untouched, so groups and snapshots are set
    // up only on the call that creates it. Edits to the snapshot table therefore don't reach a
    // mixer that already exists.
    if (auto* mixer = engine::AudioMixer::Find("AppMixer")) return mixer;
    auto* mixer = engine::AudioMixer::Create("AppMixer");
    // The groups must exist before the snapshots, which set a volume for each of them.
    // DefaultAudioCatalogue looks them up again by these two names, so a rename has to be made in
    // both places.
    auto* music = mixer->AddGroup("Music");
    auto* sfx = mixer->AddGroup("SFX");
    // Each snapshot is a mix of the two groups; ducking lowers the music under pop-ups.
    const struct {
        // The rows below are filled by position: name, then music level, then effects level.
        // Swapping the two floats would swap the levels without a compile error. The "fadeOutSnap"
        // row therefore means music at 0.3 and effects at 1.
        const char* name;
        float music, sfx;
    } snapshots[] = {{"fadeInSnap", 1, 1},         {"fadeOutSnap", 0.3f, 1},
                     {"baseMusic_Snap", 1, 1},     {"freeSpinBase_Snap", 1, 1},
                     {"bonusMusic_Snap", 0.8f, 1}, {"popUpSnap", 0.5f, 1}};
    // s.music and s.sfx are the levels of the row, while the bare names music and sfx are the
    // group pointers. For "bonusMusic_Snap" this sets the Music group to 0.8 and the SFX group to
    // 1.
    for (const auto& s : snapshots) {
        auto* snap = mixer->AddSnapshot(s.name);
        snap->SetVolume(music, s.music);
        snap->SetVolume(sfx, s.sfx);
    }
    return mixer;
}

// Each call builds a new catalogue, while the groups in its entries come from the mixer that
// AppMixer returns. Entries are added in the order music, looped effects, one-shot effects. Since
// the lookup stops at the first match, a name put in two tables would resolve to the earlier one,
// so a music entry would hide an effect.
AudioObjectSO DefaultAudioCatalogue() {
    engine::AudioMixer* mixer = AppMixer();
    engine::AudioMixerGroup* music = mixer->FindGroup("Music");
    engine::AudioMixerGroup* sfx = mixer->FindGroup("SFX");
    // Music loops; effects play once for their length.
    static constexpr std::string_view kMusic[] = {
        "BASE_BG",   "BONUS_BG", "FREE_SPIN_BG",       "FORTUNE_WHEEL_BG",       "LOBBY_BG",
        "TUSKAN_BG", "WAR_BG",   "BONUS_BG_PLANE_FLY", "BONUS_BG_BEACH_AMBIENCE"};
    // These go to the effects group like the one-shots but carry the loop flag, so whoever starts
    // one also has to stop it. A name belongs here or in kEffects, not in both, because the table
    // decides the flag.
    static constexpr std::string_view kLoopedEffects[] = {
        "REEL_SPIN", "BIG_WIN_POPUP_LOOP", "MEGA_WIN_POPUP_LOOP", "SUPER_WIN_POPUP_LOOP"};
    // Some names differ only by an underscore and are still separate sounds: "BONUS_WIN_POPUP" and
    // "BONUS_WIN_POP_UP", "CONSOLATION_POPUP" and "CONSOLATION_POP_UP". The exact lookup doesn't
    // take one for the other, so callers must use the spelling of the entry they want. A new
    // one-shot effect only needs its name added here.
    static constexpr std::string_view kEffects[] = {"CLICK_SPIN",
                                                    "REEL_STOP",
                                                    "FREESPIN_POPUP",
                                                    "FREE_SPIN_TRANS",
                                                    "BONUS_POPUP",
                                                    "BASE_TO_BONUS_TRANS",
                                                    "BONUS_TO_BASE_TRANS",
                                                    "PAYLINE_MATCH",
                                                    "BONUS_SYMBOL_HILIGHT",
                                                    "SCATTER_SYMBOL_HILIGHT",
                                                    "JACKPOT_SYMBOL_HILIGHT",
                                                    "FEATURE_CLICK",
                                                    "UI_CLICK",
                                                    "MENU_OPEN",
                                                    "MENU_CLOSE",
                                                    "COIN_SOUND",
                                                    "COLLECT_BONUS",
                                                    "WRONG_TAP",
                                                    "GAME_TOKEN",
                                                    "BIG_WIN_POPUP_IN",
                                                    "BIG_WIN_POPUP_OUT",
                                                    "MEGA_WIN_POPUP_IN",
                                                    "MEGA_WIN_POPUP_OUT",
                                                    "SUPER_WIN_POPUP_IN",
                                                    "SUPER_WIN_POPUP_OUT",
                                                    "CONSOLATION_POPUP",
                                                    "TIME_UP_POPUP",
                                                    "BONUS_WIN_POPUP",
                                                    "CHAT_SEND",
                                                    "CHAT_RECEIVED",
                                                    "NOTIFICATION_RECEIVED",
                                                    "COMING_SOON_POPUP",
                                                    "ANTICIPATION_REEL_1",
                                                    "ANTICIPATION_REEL_2",
                                                    "ANTICIPATION_REEL_3",
                                                    "ANTICIPATION_REEL_4",
                                                    "ANTICIPATION_REEL_5",
                                                    "JACKPOT_ADD",
                                                    "COIN_SHOWER",
                                                    "BONUS_INSTRUCTION",
                                                    "BONUS_INSTRUCTION_OUT",
                                                    "BONUS_SPIN_CLICK",
                                                    "FORTUNE_SPIN_CLICK",
                                                    "ROULETTE_SPIN",
                                                    "CARD_REVEAL",
                                                    "HIGHER_THAN_POSITIVE",
                                                    "HIGHER_THAN_NEGATIVE",
                                                    "HELP_IN",
                                                    "HELP_OUT",
                                                    "CHICKEN_TAP",
                                                    "CHICKEN_RUN",
                                                    "BONUS_EGG_VALUE",
                                                    "ROOSTER_SHOCK",
                                                    "ROOSTER_SAD",
                                                    "ROOSTER_LAUGH",
                                                    "SHIP_OPEN",
                                                    "SHIP_PAYOUT",
                                                    "SCORE_COLLECT",
                                                    "SCORE_DEEPMAW",
                                                    "DEEPMAW_TAP_SCORE",
                                                    "DEEPMAW_MULTIPLIER",
                                                    "LIFE_INCREASE",
                                                    "LIFE_DECREASE",
                                                    "DICE_POINTS",
                                                    "TUSKAN_COIN_ADD",
                                                    "SWIRL",
                                                    "WILDMULTIPLIER_1X",
                                                    "WILDMULTIPLIER_2X",
                                                    "WILDMULTIPLIER_3X",
                                                    "LAND_RJMR_WHEEL",
                                                    "LAND_RJMR_DUEL",
                                                    "LAND_RJMR_PICK",
                                                    "ARROW_HIT",
                                                    "ARROW_BLOCK",
                                                    "TAP_ON_BRICK",
                                                    "BRICK_COINS",
                                                    "DICE_ROLL",
                                                    "ROLL_BUTTON_CLICK",
                                                    "BOW_STREACH",
                                                    "BOW_RELEASE",
                                                    "TUSKAN_SCREECH",
                                                    "TUSKAN_TREASURE",
                                                    "TAP_ON_BAG",
                                                    "TAP_REVEAL_BOX",
                                                    "REVEAL_BOX_OPEN",
                                                    "FORTUNE_TING",
                                                    "CHECK_POINT",
                                                    "TAP_ON_BALL",
                                                    "BALL_FAIL",
                                                    "PLANE_DOOR_OPEN",
                                                    "COUNT_DOWN_MUSIC",
                                                    "LR_CLICK",
                                                    "SWEEP",
                                                    "CORRECT_DROP",
                                                    "MISS_DROP",
                                                    "INSTRUCTION_IN",
                                                    "INSTRUCTION_OUT",
                                                    "DOG_DIG",
                                                    "DIG_SOUND",
                                                    "POSITIVE_DIG",
                                                    "NEGATIVE_DIG",
                                                    "PUFF",
                                                    "NUMBER_HILIGHT",
                                                    "SELECT_NUMBER",
                                                    "PATTERN_DRAW",
                                                    "GREEN_LIGHT",
                                                    "RED_LIGHT",
                                                    "GREEN_LIGHT_BLINKING",
                                                    "RED_LIGHT_BLINKING",
                                                    "SAFE_OPEN_COIN",
                                                    "TREASURE_BOX_OPEN",
                                                    "CHANCES_LEFT",
                                                    "PINATA_HIT",
                                                    "PINATA_SCORE",
                                                    "COFFIN_OPEN",
                                                    "COFFIN_PRICE",
                                                    "COFFIN_COINS_COLLECT",
                                                    "PICK_ENVELOPE",
                                                    "REVEAL_ENVELOPE",
                                                    "PICK_CARD",
                                                    "REVEAL_CARD",
                                                    "REVEAL_ARTEFACT",
                                                    "BOX_TAP",
                                                    "BOX_OPEN",
                                                    "BOX_ADD",
                                                    "BOX_SCORE",
                                                    "PLAY",
                                                    "SELECT_SPOT",
                                                    "NUMBER_MATCH",
                                                    "BALL_DRAW",
                                                    "MATCH_BALL",
                                                    "FIRE_BALL",
                                                    "CLEAN_EFFECT",
                                                    "CLEAR_BALL_TUNNEL",
                                                    "CUESTAR_BALL_RACK_FILL",
                                                    "TRAIL_WITH_HILIGHT",
                                                    "BONUS_WIN_POP_UP",
                                                    "CONSOLATION_POP_UP"};
    AudioObjectSO so;
    // The lambda captures by reference, so its calls all append to the same so. Fields it doesn't
    // set keep their defaults: canControllThroughSoundButtons stays true, and source is filled in
    // later by SetSource.
    auto add = [&](std::string_view name, SoundType type, bool loop, engine::AudioMixerGroup* group,
                   float length) {
        AudioAssets a;
        // clipName is set first because the clip on the next line takes its name from it; in the
        // other order the clip would be made with an empty name. The text is copied into an owned
        // string, so the entry doesn't depend on the table.
        a.clipName = std::string(name);
        a.clip = engine::AudioClip{a.clipName, length};
        a.mixerGroup = group;
        a.isLooped = loop;
        a.soundType = type;
        so.audioAssets.push_back(std::move(a));
    };
    for (auto n : kMusic) add(n, SoundType::Music, true, music, 60);
    // Same type and group as the plain effects; the loop flag and the length of 2 are what set
    // these apart.
    for (auto n : kLoopedEffects) add(n, SoundType::SFX, true, sfx, 2);
    for (auto n : kEffects) add(n, SoundType::SFX, false, sfx, 1);
    return so;
}

}  // namespace client

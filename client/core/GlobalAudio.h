/*
 * Gives the sound names one spelling for all callers, as compile-time strings, and an enum that
 * tells effects from music. Nothing here loads or plays a sound.
 */
#pragma once

namespace client {

// The values are written out, so reordering the enumerators would not change them. Being a scoped
// enum, it needs a cast to become an integer.
enum class SoundType { SFX = 0, Music = 1 };

// The shared sound names.
struct GlobalAudio {
    // These are pointers to characters: == between two of them compares addresses, so compare the
    // text through std::string or std::string_view.
    static constexpr const char* baseMusic = "BASE_BG";
    static constexpr const char* bonusMusic = "BONUS_BG";
    static constexpr const char* freeSpinMusic = "FREE_SPIN_BG";
    static constexpr const char* reelSpinSFX = "REEL_SPIN";
    static constexpr const char* clickSpinSFX = "CLICK_SPIN";
    static constexpr const char* stopSpinSFX = "REEL_STOP";
    static constexpr const char* freeSpinPopUP = "FREESPIN_POPUP";
    static constexpr const char* freeSpinTransition = "FREE_SPIN_TRANS";
    static constexpr const char* bonusPopUP = "BONUS_POPUP";
    // The bonus has a name for each direction, there and back, while free spins have a single
    // transition name.
    static constexpr const char* baseToBonusTransition = "BASE_TO_BONUS_TRANS";
    static constexpr const char* bonusToBaseTransition = "BONUS_TO_BASE_TRANS";
    static constexpr const char* paylineMatch = "PAYLINE_MATCH";
    // The spelling HILIGHT is part of the value here and in the scatter name; a lookup by text has
    // to match it.
    static constexpr const char* bonusSymbolHilight = "BONUS_SYMBOL_HILIGHT";
    static constexpr const char* scatterSymbolHilight = "SCATTER_SYMBOL_HILIGHT";
    static constexpr const char* featureClick = "FEATURE_CLICK";
    static constexpr const char* uiClick = "UI_CLICK";
    static constexpr const char* menuOpen = "MENU_OPEN";
    static constexpr const char* menuClose = "MENU_CLOSE";
    static constexpr const char* coinSound = "COIN_SOUND";
    static constexpr const char* collectBonus = "COLLECT_BONUS";
    static constexpr const char* wrongTap = "WRONG_TAP";
    static constexpr const char* gameToken = "GAME_TOKEN";
    // Each win size has three names, In, Loop and Out, so a new size needs all three to fit the
    // pattern.
    static constexpr const char* bigWinIn = "BIG_WIN_POPUP_IN";
    static constexpr const char* bigWinLoop = "BIG_WIN_POPUP_LOOP";
    static constexpr const char* bigWinOut = "BIG_WIN_POPUP_OUT";
    static constexpr const char* megaWinIn = "MEGA_WIN_POPUP_IN";
    static constexpr const char* megaWinLoop = "MEGA_WIN_POPUP_LOOP";
    static constexpr const char* megaWinOut = "MEGA_WIN_POPUP_OUT";
    static constexpr const char* superWinIn = "SUPER_WIN_POPUP_IN";
    static constexpr const char* superWinLoop = "SUPER_WIN_POPUP_LOOP";
    static constexpr const char* superWinOut = "SUPER_WIN_POPUP_OUT";
    static constexpr const char* consolationPopUp = "CONSOLATION_POPUP";
    static constexpr const char* timeUpPopUp = "TIME_UP_POPUP";
    static constexpr const char* bonusWinPopUp = "BONUS_WIN_POPUP";
    static constexpr const char* chatSend = "CHAT_SEND";
    static constexpr const char* chatReceived = "CHAT_RECEIVED";
    static constexpr const char* notificationReceived = "NOTIFICATION_RECEIVED";
};

}  // namespace client

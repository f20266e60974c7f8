#pragma once

#include <functional>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace client {

// What the subsystems below the lobby ask of the lobby's classes. Each lobby class fills its
// hooks when it awakes, and they reach its current instance, so a call does nothing while
// there is none.
struct LobbyHooks {
    // LobbyManager: the header reads the profile again (false: there is no header); the
    // unread-chat badge.
    static inline std::function<bool()> TryToGetProfileResponse = [] { return false; };
    static inline std::function<void(int)> OnDisplayUnReadChatCount = [](int) {};
    // PlayerProfileManager: the profile tab, the statistics tab through the tab menu, and the
    // verify button of the phone (or the e-mail) turned into its check mark.
    static inline std::function<void()> OnProfileClick = [] {};
    static inline std::function<void()> OnStatisticsTab = [] {};
    static inline std::function<void(bool phone)> OnContactVerified = [](bool) {};
    // ViewLobbyCanvas: the special-offer icon (none without the canvas) and the redeem button.
    static inline std::function<engine::GameObject*()> SpecialOfferIcon =
        []() -> engine::GameObject* { return nullptr; };
    static inline std::function<void(engine::Button*)> OnRedeemCashClick = [](engine::Button*) {};
    // ViewChooseSweepTokenSuggestionNotification: hides its toast.
    static inline std::function<void()> HideSweepTokenSuggestionNotification = [] {};
    // ViewSettingCanvas: opens its About Us (or else its privacy policy) panel.
    static inline std::function<void(bool aboutUs)> OpenAboutUsOrPolicy = [](bool) {};
};

}  // namespace client

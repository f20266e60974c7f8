#pragma once

#include <functional>
#include <string>

#include "client/core/SlotGameTokenType.h"
#include "engine/GameObject.h"

namespace engine {
class Text;
}  // namespace engine

namespace client {

class PlayWithTutorial;

// The browser build's first scene: it takes the hosting page's hand-over (refresh token,
// lobby code, the game to open), signs in from it, shows both balances and the currency
// choice, and on a currency tap starts the named game's initialisation chain.
class WebGLSplashViewController : public engine::Behaviour {
  public:
    static inline engine::Ref<WebGLSplashViewController> instance;
    // The scene object and operation the page calls.
    static constexpr const char* kPageObject = "WebGLSplash";
    static constexpr const char* kReceiveOperation = "ReceivePlayerData";
    // What the page stand-in hands over once the splash has started; empty: nothing.
    static inline std::string pendingPlayerData;

    engine::Ref<PlayWithTutorial> tutorialScript;
    engine::Ref<engine::Text> txtSweepToken, txtGameToken;
    engine::Ref<engine::GameObject> panelTokenSelection;
    std::string refreshTokenValue, lobbyCodeValue, gameIdValue;
    SlotGameTokenType gameTokenType = SlotGameTokenType::GAME_TOKEN;
    std::string sceneName;
    // (game id, contains jackpot, currency name): used only without a slot game initialiser.
    std::function<void(const std::string&, bool, const std::string&)> initializationEvent;

    // The page's call; "" when taken, else why not (a refused hand-over stores nothing).
    std::string ReceivePlayerData(const std::string& jsonData);
    void ReceivePlayerDataEditor();
    void EnableTokenSelectionPanel();
    void UpdateTokens();
    void OnSweepTokenButtonTap();
    void OnGameTokenButtonTap();
    void CallAPIInitialization();
    void LoadScene();

    // The currency hint of this splash, when there is one.
    static void StartCurrencyHint();
    static void StopCurrencyHint();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

  private:
    void SwitchTokenMethodAndPlay();
    void GenerateAccessToken();
    void EnableLoaderPanel();
    void ChooseCurrency(SlotGameTokenType type);
};

}  // namespace client

#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace client {

// Launches portrait games, shows the lobby's rotate prompt before a portrait scene is
// activated, and turns the screen with a short tween of the overlay's canvas scaling.
class OrientationManager : public engine::Behaviour {
  public:
    static inline engine::Ref<OrientationManager> Instance;

    // The lobby's pieces a portrait launch uses, filled in when the app is composed. The
    // game's initialisation chain (game code, game id, jackpot, category):
    static inline std::function<void(const std::string&, const std::string&, bool,
                                     const std::string&)>
        startGameChain;
    // The lobby's rotate prompt, when there is one: its panel and the image that turns.
    struct RotatePrompt {
        engine::GameObject* panel = nullptr;
        engine::GameObject* image = nullptr;
    };
    static inline std::function<RotatePrompt()> rotatePrompt;

    std::string gameCode, gameID, gameCategory;
    bool containsJackPot = false;
    int orientationTime = 7;
    bool skrillSceneOrientation = false;

    void LoadGameForPortraitGames(const std::string& _gameCode, const std::string& _gameID,
                                  bool _containsJackPot, const std::string& _gameCategory);
    void ChangeScene();
    void ShowLoading(engine::ScreenOrientation screenOrientationToChangeTo, float delay);
    void ChangeOrientation(engine::ScreenOrientation screenOrientationToChangeTo);
    void setScreenOrientation();
    void changeOrintetionOnSkrill();
    void skrillChangeOrientation();

  protected:
    void Awake() override;

  private:
    engine::Routine Launch();
    engine::Routine HandOver();
};

// Tablet-specific values for a camera's size and an object's position and scale. Each one
// switches itself off when it is created; nothing applies them.
class IPadCameraSizeHandler : public engine::Behaviour {
  public:
    float newSize = 5;

  protected:
    void Awake() override { SetEnabled(false); }
};

class IPadObjectPositionHandler : public engine::Behaviour {
  public:
    engine::Vec3 newPosition{1, 1, 1};

  protected:
    void Awake() override { SetEnabled(false); }
};

class IPadObjectScaleHandler : public engine::Behaviour {
  public:
    engine::Vec3 newScale;

  protected:
    void Awake() override { SetEnabled(false); }
};

}  // namespace client

/*
 * Declares the two behaviours behind the lobby's jackpot strip: a panel that shows one jackpot,
 * and a manager that holds the panels, the list of jackpots and the sprites for their backgrounds.
 * A panel gets its identity through SetData and its value from a reply record through
 * JackpotValueData. The manager keeps two containers, one static and one scrolling, and is reached
 * through its static instance.
 */
#pragma once

#include <string>
#include <vector>

#include "client/records/wallet/LobbyJackpot.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace engine {
class HorizontalLayoutGroup;
class Image;
class Text;
}  // namespace engine

namespace client {

// One jackpot of the lobby strip: its name and its value, counted up on refresh.
class LobbyJackpotIndividualPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> imgPanel;
    engine::Ref<engine::Text> txtName, txtValue;
    std::string _id;
    double _value = 0;
    bool showIncrementalAnimation = false;
    float textIncrementDurtion = 1;
    std::string textMeshGameTokenSpriteTag;

    const std::string& ID() const { return _id; }
    void SetData(const std::string& id, const std::string& sprite, const std::string& gameTokenType,
                 const std::string& name);
    void UpdateValue(bool showIncrementalAnimation, float duration);
    void JackpotValueData(const FindLobbyJackpotByIdModule::Response& data);

    // The prefix sets these keys apart from other stored ones: id "7" gives
    // "LOBBY_JACKPOT_INDIVIDUAL_7".
    static std::string StoreKey(const std::string& id) { return "LOBBY_JACKPOT_INDIVIDUAL_" + id; }

  private:
    void TextAnimationEffect(double value);
    void Show(double value);
    engine::TweenHandle countUp_;
};

// The lobby's strip of jackpots in the chosen currency: a still row when they fit, an
// endless scroll when they do not, every value refreshed every 20 s.
class LobbyJackpotsManager : public engine::Behaviour {
  public:
    static inline engine::Ref<LobbyJackpotsManager> instance;

    engine::Ref<engine::GameObject> blackBGPanel;
    engine::Ref<LobbyJackpotIndividualPanel> panelTemplate;
    engine::Ref<engine::RectTransform> transformJackpotContainerStatic;
    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroupJackpotContainerStatic;
    engine::Ref<engine::RectTransform> transformJackpotContainerScrollView;
    std::vector<std::string> spritePanelList;
    std::vector<engine::Ref<LobbyJackpotIndividualPanel>> listJackpots;
    std::vector<GetAllLobbyJackpotModule::Response> lobbyJackpotList;
    float apiCallInterval = 20;
    // Starts at -1, which is no valid index into spritePanelList, so it must be advanced before it
    // picks a sprite.
    int currentSpriteIndex = -1;
    engine::TweenHandle tweenScrollAnimation;

    void GetAllJackpots();
    void GetAllLobbyJackpot(const std::vector<GetAllLobbyJackpotModule::Response>& list);
    void UpdateLobbyJackpotByTokenSelection();
    // Pause and play act on the tween the handle holds at that moment. The count-up of a panel has
    // its own handle, countUp_, and is not touched.
    void PauseScrollAnimation() { tweenScrollAnimation.Pause(); }
    void PlayScrollAniamtion() { tweenScrollAnimation.Play(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    void HideAll();
    void StartScroll(int count, float panelWidth, float gap);
    engine::Routine RefreshLoop();
    engine::RoutineHandle refresh_;
};

}  // namespace client

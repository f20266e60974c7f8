#pragma once

#include "client/core/ApiView.h"

namespace client {

// The game server's word on the player's identity verification: fetched when the lobby
// starts, after each status patch of the verification screen, and on the settings button,
// which then opens the screen once the answer is stored.
class CheckKycStatusView : public ApiView {
  public:
    static inline engine::Ref<CheckKycStatusView> instance;
    static constexpr const char* kScreen = "CommonScreens/UI_VeriffCanvas";

    bool isFromButtonClickOpen = false;
    // The screen now open: a further tap on the button reuses it.
    static inline engine::Ref<engine::GameObject> openScreen;

    void GetKycStatus(bool isFromButtonClick);
    void RecallAPI();
    // A verified player needs no fetch: the screen opens at once when asked for.
    static void OpenVeriffScreen();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client

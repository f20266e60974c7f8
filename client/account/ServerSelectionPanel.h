#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace client {

// The test builds' start screen: a list of server environments and a custom address. It
// passes straight on to the splash; the choice it keeps is read by nothing else, and the
// endpoint table never takes these addresses (no typed or plain-HTTP address gets a token).
class ServerSelectionPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Dropdown> dropDownServerSelection;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> objectCustomUrlExample;
    engine::Ref<engine::Button> btnStartGame;
    std::vector<std::string> serverList, serverURLList, serverAWSURLList;
    std::string AwsURL;
    int32_t selectionIndex = 0;

    ServerSelectionPanel();
    void ServerSelectionUpdated(int index);
    void TapOnStartGame();

  protected:
    void Awake() override;
};

}  // namespace client

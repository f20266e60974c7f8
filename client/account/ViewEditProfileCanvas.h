#pragma once

#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/records/account/AccountRecords.h"
#include "client/records/account/PlayerProfile.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace client {

// The profile editor: filled from the stored profile, kept in step with the country and state
// lists, checked, and sent back whole with a PUT.
class ViewEditProfileCanvas : public ApiView {
  public:
    static inline engine::Ref<ViewEditProfileCanvas> instance;

    std::string countryCode;  // id of the country last picked, for the states request
    engine::Ref<engine::GameObject> editProfileScreen;
    engine::Ref<engine::InputField> displayNameFld, emailIdFld, phNoFld, skrilEmailId, cashAppId;
    engine::Ref<engine::Text> firstNameFld, sweepTokenFld, gameTokenFld, countrytxt, stateTxt,
        countryCodeTxt;
    engine::Ref<engine::GameObject> countryCodeParent;
    engine::Ref<engine::Dropdown> countryDrpDwn, stateDrpDwn;
    engine::Ref<engine::GameObject> stateListObj, countryListObj, phNoObj;
    engine::Ref<engine::Image> proPic;
    engine::Ref<engine::GameObject> CashAppId, SkrillId;

    void OnDisaplyEditScreen();
    void OnDrpValueChangedTest(engine::Dropdown* dropdown);
    void OnStateValueChanged(engine::Dropdown* dropdown);
    void OnChangeValue(engine::InputField* field);
    void Btn_UpdatePlayerProfile();
    void OnHideEditProScreen();
    void RecallAPI() { StartRequest(TryToGetResponse()); }

    // What the panel shows, as the save reads it.
    struct Form {
        std::string displayName, email, phone, skrillEmailId, cashAppId, countryText, stateText,
            dialCode;
        std::string photoId;  // the avatar grid's confirmed id; empty keeps the stored one
        int countryIndex = 0, stateIndex = 0;
    };
    Form ReadForm() const;
    // The first failed check's message, "" when the form may be sent.
    static std::string CheckForm(const Form& form);
    // The body of the save: the form over the stored profile, ids from the stored lists.
    static UpdatePlayerProfileModule::Request CreateBody(
        const Form& form, const PlayerProfile::Player& stored,
        const std::vector<GetCountriesModule::Response>& countries,
        const std::vector<StatesModule::Data>& states);

  protected:
    void Awake() override;
    engine::Task<ChangeSeen> ConfirmChange() override;

  private:
    engine::Routine TryToGetResponse();
    void ErrorHandlingPopUp(int64_t code);
    void Saved();
    UpdatePlayerProfileModule::Request sent_;  // the save under way
};

}  // namespace client

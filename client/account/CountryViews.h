#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/core/ApiView.h"
#include "client/records/account/AccountRecords.h"
#include "engine/ui/Dropdown.h"

namespace client {

// The lobby's country list, stored in the response store; no overlay, retries only.
class CountryListView : public ApiView {
  protected:
    engine::Task<std::optional<std::vector<GetCountriesModule::Response>>> FetchCountryList();
};

// The country list of the lobby, for the editor's drop-down and its ids and dial codes.
class GetCountriesView : public CountryListView {
  public:
    static inline engine::Ref<GetCountriesView> instance;
    std::vector<std::string> countryNameList;  // entry 0 is "Select"
    engine::Ref<engine::Dropdown> countryDrpDwn;

    void On_GetCountryList() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { On_GetCountryList(); }
    // The names as the drop-down lists them.
    static std::vector<std::string> NameList(const std::vector<GetCountriesModule::Response>& list);

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

// Each distinct dial code of the country list, in the server's order.
class GetDialCodeView : public CountryListView {
  public:
    static inline engine::Ref<GetDialCodeView> instance;
    std::vector<std::string> dailCodeNameList;
    engine::Ref<engine::Dropdown> dialCodeDrpDwn;

    void On_GetDialCodeList() { StartRoutine(TryToGetResponse()); }
    void RecallAPI() { On_GetDialCodeList(); }
    static std::vector<std::string> DialCodes(
        const std::vector<GetCountriesModule::Response>& list);

  protected:
    void Awake() override;
    void Start() override { On_GetDialCodeList(); }

  private:
    engine::Routine TryToGetResponse();
};

// The states of one country.
class GetStatesView : public ApiView {
  public:
    static inline engine::Ref<GetStatesView> instance;
    std::vector<std::string> stateNameList;
    engine::Ref<engine::Dropdown> stateDrpDwn;
    std::string country_Code;

    void Btn_GetStates(const std::string& countryCode);
    void RecallAPI() { StartRoutine(TryToGetResponse()); }

  protected:
    void Awake() override;

  private:
    engine::Routine TryToGetResponse();
};

}  // namespace client

/*
 * Loads the country list and the states of one country, and fills the profile editor's dropdowns
 * with them. The country and dial-code views share FetchCountryList, which stores the answer in
 * Classes and returns nothing on failure; each then derives its own option list. States are
 * fetched separately, for the country given to Btn_GetStates, and the player's saved state is then
 * preselected.
 */
#include "client/account/CountryViews.h"

#include "client/account/NameMatch.h"
#include "client/account/ViewEditProfileCanvas.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"

namespace client {

namespace {

// Clears first, because AddOptions would otherwise append a repeated fetch to the old entries.
void ReplaceOptions(const engine::Ref<engine::Dropdown>& dropdown,
                    const std::vector<std::string>& names) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
}

// Scale matters as well as activity: an editor that is active but scaled to zero counts as hidden.
bool EditorShown() {
    ViewEditProfileCanvas* editor = ViewEditProfileCanvas::instance.get();
    return editor && editor->editProfileScreen && editor->editProfileScreen->activeInHierarchy() &&
           editor->editProfileScreen->transform()->localScale.x > 0;
}

}  // namespace

// The "Select" entry shifts everything by one: the country at list index 0 becomes option 1.
std::vector<std::string> GetCountriesView::NameList(
    const std::vector<GetCountriesModule::Response>& list) {
    std::vector<std::string> names{"Select"};
    for (const auto& country : list) names.push_back(country.name);
    return names;
}

void GetCountriesView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

engine::Task<std::optional<std::vector<GetCountriesModule::Response>>>
CountryListView::FetchCountryList() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::GetList<GetCountriesModule::Response>(
        WebApiUrls::GetCountriesResponseURL,
        MessageHandler({}, [this](int64_t code) { RetryOrShowFixedDialog(code); }));
    // An empty result tells the caller to stop and leave its current options alone.
    if (!isResponseSuccess || !res) co_return std::nullopt;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->getCountriesModuleRes = *res;
    co_return res;
}

engine::Routine GetCountriesView::TryToGetResponse() {
    auto res = co_await FetchCountryList();
    if (!res) co_return;
    countryNameList = NameList(*res);
    // The options are in place before the editor is told to display itself.
    ReplaceOptions(countryDrpDwn, countryNameList);
    engine::Log::Debug("Country id Added");
    if (ViewEditProfileCanvas::instance) ViewEditProfileCanvas::instance->OnDisaplyEditScreen();
}

// Countries can share a dial code, so repeats are dropped in first-seen order: +1, +44, +1 gives
// +1, +44. An index into this list is therefore not an index into the country list.
std::vector<std::string> GetDialCodeView::DialCodes(
    const std::vector<GetCountriesModule::Response>& list) {
    std::vector<std::string> codes;
    for (const auto& country : list)
        if (std::find(codes.begin(), codes.end(), country.dialCode) == codes.end())
            codes.push_back(country.dialCode);
    return codes;
}

void GetDialCodeView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

engine::Routine GetDialCodeView::TryToGetResponse() {
    auto res = co_await FetchCountryList();
    if (!res) co_return;
    dailCodeNameList = DialCodes(*res);
    ReplaceOptions(dialCodeDrpDwn, dailCodeNameList);
}

void GetStatesView::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
}

void GetStatesView::Btn_GetStates(const std::string& countryCode) {
    // Kept in a member because the routine takes the country from there, not from an argument.
    country_Code = countryCode;
    // An empty id would ask for the list of no country.
    if (countryCode.empty()) return;
    // With the editor hidden the states load in the background, without blocking the screen.
    if (EditorShown()) ApiLoader::OnApiLoaderActive(true, 0, 1);
    StartRoutine(TryToGetResponse());
}

engine::Routine GetStatesView::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    // The country sits in the middle of the path, so "US" ends the address with "US/state".
    auto res = co_await WebRequest::Post<StatesModule::Response>(
        WebApiUrls::GetStatesResponseURL + WebRequest::EscapeURL(country_Code) + "/state",
        engine::WriteJson(StatesModule::Request{WebRequest::accessToken}),
        MessageHandler({}, [this](int64_t code) { NotFoundErrorHandling(code); }));
    if (!isResponseSuccess || !res) co_return;
    // Lowered even if Btn_GetStates did not raise it, as the editor's visibility may have changed
    // meanwhile.
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->statesModuleRes = *res;
    stateNameList.clear();
    for (const auto& state : res->data) stateNameList.push_back(state.name);
    ReplaceOptions(stateDrpDwn, stateNameList);
    // The conditional yields a temporary string, which this reference keeps alive until the
    // routine ends.
    const std::string& wanted =
        Classes::instance ? Classes::instance->playerProfRes.player.state : std::string();
    // Index 0 is a real state, as this list has no "Select" entry. A negative index means no match
    // and leaves the caption and selection untouched.
    if (int index = MatchName(stateNameList, wanted); index >= 0) {
        if (ViewEditProfileCanvas* editor = ViewEditProfileCanvas::instance.get())
            if (editor->stateTxt)
                editor->stateTxt->SetText(engine::RichText::Escape(stateNameList[index]));
        // Set without notifying, so that listeners do not take the preselection for a choice by
        // the player.
        if (stateDrpDwn) stateDrpDwn->SetValueWithoutNotify(index);
    }
}

}  // namespace client

/*
 * Shows the stored player profile in an edit form and sends the edited version back to the server.
 * OnDisplyEditScreen fills the widgets from Classes::playerProfRes; on saving, CheckForm tests a
 * snapshot from ReadForm, and TryToGetResponse reads the form again and has CreateBody merge it
 * with the stored profile. The request is kept in sent_ before it goes out, because both
 * ConfirmChange and Saved work from it. Country and state travel as shown text and are turned back
 * into ids by name, so the text labels are part of the form's data and not just display.
 */
#include "client/account/ViewEditProfileCanvas.h"

#include "client/account/CountryViews.h"
#include "client/account/NameMatch.h"
#include "client/account/ProfilePhoto.h"
#include "client/account/RegistrationView.h"
#include "client/account/ViewAvatarPanel.h"
#include "client/core/AnimationManager.h"
#include "client/core/ApiLoader.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "client/core/GlobalUtils.h"
#include "client/core/InputValidationUtil.h"
#include "client/core/LobbyHooks.h"
#include "client/core/WebApiUrls.h"
#include "engine/Log.h"
#include "engine/Transcript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace client {

namespace {

std::string Input(const engine::Ref<engine::InputField>& field) {
    // A widget that is not set reads as empty text, which CheckForm reports like a field left
    // blank.
    return field ? field->text() : std::string();
}

void SetInput(const engine::Ref<engine::InputField>& field, const std::string& value) {
    if (field) field->SetText(value);
}

std::string Shown(const engine::Ref<engine::Text>& text) {
    // Reads the plain text and not the escaped source, because labels written by SetShownText are
    // read back into the form and sent.
    return text ? text->plainText() : std::string();
}

void SetShownText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(engine::RichText::Escape(value));
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

// Characters, not bytes.
size_t Length(const std::string& s) {
    size_t n = 0;
    // In UTF-8 each continuation byte has the bits 10xxxxxx; the mask 0xC0 keeps the top two bits,
    // and such bytes are not counted. "Zoé" is four bytes, the last two being C3 A9, and counts as
    // 3, so it passes the minimum length in CheckForm.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> Names(const std::vector<StatesModule::Data>& states) {
    std::vector<std::string> names;
    // Keeps the order of the states, so an index found among the names is also valid in the list
    // they came from.
    for (const auto& state : states) names.push_back(state.name);
    return names;
}

const std::vector<GetCountriesModule::Response>& StoredCountries() {
    // The function returns a reference, so the empty list must outlive the call.
    static const std::vector<GetCountriesModule::Response> none;
    return Classes::instance ? Classes::instance->getCountriesModuleRes : none;
}

// A locked row is drawn at half strength.
void Lock(const engine::Ref<engine::GameObject>& row) {
    if (!row) return;
    // An existing group is used again, so locking a row twice adds no second one. This only dims
    // the row; the caller has to turn off the widgets' interactable flag itself.
    auto* group = row->GetComponent<engine::CanvasGroup>();
    if (!group) group = row->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
}

}  // namespace

void ViewEditProfileCanvas::Awake() {
    instance = this;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
    hidesOverlayOnError = true;
    // Only these objects are hidden. The fields skrilEmailId and cashAppId are still filled by
    // OnDisplyEditScreen and read by ReadForm, so the stored values go back with a save.
    if (!GlobalData::isIosSeletion) {
        SetActive(CashAppId, false);
        SetActive(SkrillId, false);
    }
}

void ViewEditProfileCanvas::OnDisaplyEditScreen() {
    if (!Classes::instance) return;
    const PlayerProfile::Response& profile = Classes::instance->playerProfRes;
    const PlayerProfile::Player& player = profile.player;
    SetInput(displayNameFld, player.displayName);
    SetShownText(firstNameFld, player.firstName + " " + player.lastName);
    SetShownText(sweepTokenFld, GlobalUtils::Number(profile.statistics.currentTokens.sweepTokens));
    SetShownText(gameTokenFld, GlobalUtils::Number(profile.statistics.currentTokens.gameTokens));

    const auto* countries = GetCountriesView::instance.get();
    // An empty id and "0" both mean that no country is set; "0" is what CreateBody sends in that
    // case. Without a country list there is nothing to match, and the result is -1 as well.
    const int country = player.countryId.empty() || player.countryId == "0" || !countries
                            ? -1
                            : MatchName(countries->countryNameList, player.country, 1);
    if (country < 0) {
        if (countryDrpDwn) countryDrpDwn->SetValueWithoutNotify(0);
        SetShownText(countrytxt, "Select");
    } else {
        SetShownText(countrytxt, countries->countryNameList[country]);
        // Set without notifying, like the other dropdown values here, so change listeners stay
        // quiet. OnDrpValueChangedTest would put "Select" in the state label and request the
        // states again.
        if (countryDrpDwn) countryDrpDwn->SetValueWithoutNotify(country);
        // This is the country's id, not its place in the list; Btn_GetStates is later called with
        // it.
        countryCode = player.countryId;
    }
    const auto* states = GetStatesView::instance.get();
    if (player.stateId.empty() || player.stateId == "0") {
        if (stateDrpDwn) stateDrpDwn->SetValueWithoutNotify(0);
        SetShownText(stateTxt, "Select");
    } else {
        SetActive(stateListObj, true);
        // The list of states may be absent or may not hold the player's state. Then the stored
        // name is shown and the dropdown keeps its value, which is enough because CreateBody goes
        // by the label's text.
        if (int state = states ? MatchName(states->stateNameList, player.state) : -1; state >= 0) {
            SetShownText(stateTxt, states->stateNameList[state]);
            if (stateDrpDwn) stateDrpDwn->SetValueWithoutNotify(state);
        } else {
            SetShownText(stateTxt, player.state);
        }
    }
    // A verified phone fixes the country and state along with the number. The flags stop the
    // input, and Lock only makes the rows look locked; nothing in this method unlocks them again.
    if (player.phoneVerified) {
        if (phNoFld) phNoFld->interactable = false;
        if (countryDrpDwn) countryDrpDwn->interactable = false;
        if (stateDrpDwn) stateDrpDwn->interactable = false;
        for (auto* row : {&countryListObj, &stateListObj, &phNoObj}) Lock(*row);
    }
    SetInput(skrilEmailId, player.skrillEmailId);
    SetInput(cashAppId, player.cashAppId);
    SetInput(emailIdFld, player.email);
    SetInput(phNoFld, player.phone);
    SetActive(countryCodeParent, true);
    SetShownText(countryCodeTxt, player.dialCode);
    if (proPic) ShowPlayerPhoto(proPic.get(), player.photoId);
    // For an uploaded photo AvatarIndex gives -1, ToggleOf then returns null, and no avatar is
    // marked.
    if (ViewAvatarPanel* avatars = ViewAvatarPanel::instance.get())
        if (engine::Toggle* toggle =
                avatars->ToggleOf(ViewAvatarPanel::AvatarIndex(player.photoId)))
            toggle->SetIsOnWithoutNotify(true);
}

void ViewEditProfileCanvas::OnDrpValueChangedTest(engine::Dropdown* dropdown) {
    if (!dropdown) return;
    SetActive(stateListObj, true);
    SetActive(phNoObj, true);
    const int index = dropdown->value();
    // Guards against a value past the end: index 3 with three options gives an empty caption.
    const std::string caption =
        index < static_cast<int>(dropdown->options.size()) ? dropdown->options[index].text : "";
    const auto& countries = StoredCountries();
    std::vector<std::string> names;
    // Built in the order of countries, so the index from MatchName serves for both lists.
    for (const auto& country : countries) names.push_back(country.name);
    if (int match = MatchName(names, caption); match >= 0) {
        countryCode = countries[match].id;
        SetActive(countryCodeParent, true);
        SetShownText(countryCodeTxt, countries[match].dialCode);
    }
    // Entry 0 means no country. It hides the state, phone and dial code again, even when the block
    // above has just shown the dial code. For another entry the state label is reset, since the
    // old state belonged to the previous country, and the states are requested for countryCode,
    // which the match above must have set by then.
    if (index != 0) {
        SetShownText(countrytxt, caption);
        SetShownText(stateTxt, "Select");
        if (GetStatesView::instance) GetStatesView::instance->Btn_GetStates(countryCode);
    } else {
        SetActive(stateListObj, false);
        SetActive(phNoObj, false);
        SetActive(countryCodeParent, false);
        SetShownText(countryCodeTxt, "");
    }
}

void ViewEditProfileCanvas::OnStateValueChanged(engine::Dropdown* dropdown) {
    // An empty list has no entry to read, so the label keeps its text.
    if (!dropdown || dropdown->options.empty()) return;
    SetShownText(stateTxt, dropdown->options[dropdown->value()].text);
}

void ViewEditProfileCanvas::OnChangeValue(engine::InputField* field) {
    if (!field) return;
    std::string ruled = RegistrationView::FirstLetterRule(field->text());
    // Written back only when the rule changed something. If SetText raises another change event,
    // that pass finds the text already in order and stops.
    if (ruled != field->text()) field->SetText(ruled);
}

ViewEditProfileCanvas::Form ViewEditProfileCanvas::ReadForm() const {
    Form form;
    form.displayName = Input(displayNameFld);
    form.email = Input(emailIdFld);
    form.phone = Input(phNoFld);
    form.skrillEmailId = Input(skrilEmailId);
    form.cashAppId = Input(cashAppId);
    form.countryText = Shown(countrytxt);
    form.stateText = Shown(stateTxt);
    form.dialCode = Shown(countryCodeTxt);
    form.countryIndex = countryDrpDwn ? countryDrpDwn->value() : 0;
    // Stays empty when there is no avatar panel or no avatar was chosen; CreateBody then keeps the
    // stored photo.
    if (ViewAvatarPanel::instance) form.photoId = ViewAvatarPanel::instance->photoId;
    form.stateIndex = stateDrpDwn ? stateDrpDwn->value() : 0;
    return form;
}

// Returns the message of the first rule that fails, so the order of the tests decides what the
// player sees; empty text means the form may be sent.
std::string ViewEditProfileCanvas::CheckForm(const Form& form) {
    if (form.displayName.empty()) return "Display name should not be empty";
    if (Length(form.displayName) <= 2) return "Display name should be minimum 3 characters";
    // A missing dropdown is read as 0 by ReadForm and fails here too.
    if (form.countryIndex <= 0) return "Country should not be empty";
    std::string message;
    // This address is optional, so it is tested only when filled in; ValidateEmail supplies the
    // message.
    if (!form.skrillEmailId.empty() &&
        !InputValidationUtil::ValidateEmail(form.skrillEmailId, message))
        return message;
    if (form.phone.empty()) return "Phone number should not be empty";
    return {};
}

// Depends on its arguments alone. What the screen edits comes from the form and the rest is copied
// from the stored profile, so that the request carries the whole record and not just the changes.
UpdatePlayerProfileModule::Request ViewEditProfileCanvas::CreateBody(
    const Form& form, const PlayerProfile::Player& stored,
    const std::vector<GetCountriesModule::Response>& countries,
    const std::vector<StatesModule::Data>& states) {
    UpdatePlayerProfileModule::Request body;
    const bool hasCountry = form.countryIndex != 0;
    body.city = stored.city;
    body.country = hasCountry ? form.countryText : "";
    body.dialCode = form.dialCode;
    body.displayName = form.displayName;
    body.firstName = stored.firstName;
    body.lastName = stored.lastName;
    body.phone = form.phone;
    body.photoId = form.photoId.empty() ? stored.photoId : form.photoId;
    body.email = form.email;
    body.skrillEmailId = form.skrillEmailId;
    body.cashAppId = form.cashAppId;
    body.state = hasCountry ? form.stateText : "";
    if (hasCountry) {
        // A name that matches nothing keeps the stored id: a list index is never an id.
        std::vector<std::string> names;
        for (const auto& country : countries) names.push_back(country.name);
        // If the label matches entry 4 and that entry's id is "39", the request carries "39". The
        // label decides here, not the dropdown's index.
        const int country = MatchName(names, form.countryText);
        body.countryId = country >= 0 ? countries[country].id : stored.countryId;
        const int state = MatchName(Names(states), form.stateText);
        body.stateId = state >= 0 ? states[state].id : stored.stateId;
    } else {
        // OnDisplyEditScreen reads "0" back as nothing selected.
        body.countryId = "0";
        body.stateId = "0";
    }
    body.zipCode = stored.zipCode;
    body.gender = stored.gender.empty() ? "NONE" : stored.gender;
    // The server's own fields go back as they are, so a save never cancels a deletion.
    body.deleteRequested = stored.deleteRequested;
    body.accountDeletionScheduledAt = stored.accountDeletionScheduledAt;
    body.facebookId = stored.facebookId;
    body.twitterId = stored.twitterId;
    body.googleId = stored.googleId;
    body.playerRegistrationType = stored.playerRegistrationType;
    body.tags = stored.tags;
    body.address = stored.address;
    body.dob = stored.dob;
    body.isPromoted = stored.isPromoted;
    body.depositLimit = stored.depositLimit;
    body.depositLimitDays = stored.depositLimitDays;
    return body;
}

void ViewEditProfileCanvas::Btn_UpdatePlayerProfile() {
    // Stops before any request is made, so a rejected form leaves the overlay and sent_ untouched.
    if (std::string failed = CheckForm(ReadForm()); !failed.empty())
        return ShowDialog(ConstantMessages::TitleAlertMsg, failed);
    StartRequest(TryToGetResponse());
}

engine::Routine ViewEditProfileCanvas::TryToGetResponse() {
    recallMethodName = "RecallAPI";
    engine::Log::Debug(std::string(ConstantMessages::ApiName) +
                       WebApiUrls::UpdatePlayerProfileResponseURL);
    ApiLoader::OnApiLoaderActive(true, 0, 1);
    // Empty records used when there is no Classes instance. They are static, so the references
    // passed to CreateBody refer to lasting objects.
    static const PlayerProfile::Player noPlayer;
    static const StatesModule::Response noStates;
    const UpdatePlayerProfileModule::Request body = CreateBody(
        ReadForm(), Classes::instance ? Classes::instance->playerProfRes.player : noPlayer,
        StoredCountries(),
        Classes::instance ? Classes::instance->statesModuleRes.data : noStates.data);
    // Kept before the wait, because ConfirmChange may need it when no answer arrives.
    sent_ = body;
    auto res = co_await WebRequest::Put<UpdatePlayerProfileModule::Response>(
        WebApiUrls::UpdatePlayerProfileResponseURL, engine::WriteJson(body),
        MessageHandler(
            [](const std::string& msg) {
                // Fills the record from which ErrorHandlingPopUp takes its message for status 400.
                if (Classes::instance) StoreError(msg, Classes::instance->updatePlayerProfileError);
            },
            [this](int64_t code) { ErrorHandlingPopUp(code); }));
    // A failure ends here without reaching Saved; for status 400 ErrorHandlingPopUp takes the
    // overlay down.
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    ApiLoader::OnApiLoaderActive(false, 0, 1);
    if (Classes::instance) Classes::instance->updatePlayerProfileRes = *res;
    Saved();
}

// A save whose answer was lost: the profile read again says whether it holds what was sent.
engine::Task<ApiView::ChangeSeen> ViewEditProfileCanvas::ConfirmChange() {
    // Despite its name, ReadBalances yields a whole profile. If that read fails too, neither
    // outcome is proven, and the result is Unknown.
    auto profile = co_await ReadBalances();
    if (!profile) co_return ChangeSeen::Unknown;
    const PlayerProfile::Player& p = profile->player;
    // One difference is enough for NotDone. If the phone was changed and the profile still has the
    // old number, the save did not arrive, even though the other six fields agree.
    if (p.displayName != sent_.displayName || p.phone != sent_.phone ||
        p.countryId != sent_.countryId || p.stateId != sent_.stateId ||
        p.skrillEmailId != sent_.skrillEmailId || p.cashAppId != sent_.cashAppId ||
        p.photoId != sent_.photoId)
        co_return ChangeSeen::NotDone;
    // Gives a confirmed save the same ending as an answered one.
    Saved();
    co_return ChangeSeen::Done;
}

// Shared by both ways a save can succeed. The ids it reports come from sent_, since the confirmed
// path has no answer to read them from.
void ViewEditProfileCanvas::Saved() {
    if (editProfileScreen) AnimationManager::ScaleOutPopup(editProfileScreen.get());
    ShowDialog("Success", "Profile updated successfully!");
    engine::Transcript::Emit(
        "profile saved",
        {{"countryId", sent_.countryId}, {"stateId", sent_.stateId}, {"photoId", sent_.photoId}});
    LobbyHooks::OnProfileClick();
}

void ViewEditProfileCanvas::ErrorHandlingPopUp(int64_t code) {
    engine::Log::Debug("Update Profile: " + std::to_string(code));
    if (code == 400) {
        const UpdatePlayerProfileModule::Error error =
            Classes::instance ? Classes::instance->updatePlayerProfileError
                              : UpdatePlayerProfileModule::Error{};
        engine::Log::Debug("Message + " + error.message);
        // Taken down before the early return below, so a validation error without details does not
        // leave the overlay up.
        ApiLoader::OnApiLoaderActive(false, 0, 1);
        std::string message = error.message;
        if (message == "VALIDATION ERROR") {
            const auto& d = error.fieldErrorDetails;
            // The general text is replaced by a detail for one field, and the order of this list
            // sets which field is preferred. When the result is empty, no dialog is shown.
            message = FirstFieldDetail({d.displayName, d.country, d.state, d.phone, d.city});
            if (message.empty()) return;
        }
        // The server's text is escaped, so markup characters in it appear as they are.
        return ShowDialog(ConstantMessages::TitleAlertMsg, engine::RichText::Escape(message));
    }
    NotFoundErrorHandling(code);
}

void ViewEditProfileCanvas::OnHideEditProScreen() {
    // Neither saves nor resets: typed values stay in the fields until OnDisplyEditScreen fills
    // them from the profile again.
    if (editProfileScreen) AnimationManager::ScaleOutPopup(editProfileScreen.get());
}

}  // namespace client

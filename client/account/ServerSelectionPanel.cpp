/*
 * Offers a fixed table of server environments in a dropdown and keeps the chosen index, with a
 * typed custom address, in the preferences. The constructor reads the settings into three parallel
 * lists, so one index means the same environment in each. Awake asks for the splash scene first,
 * then still wires the controls and applies the stored choice. Changing the dropdown alters only
 * the members and controls; the preferences are written when start is tapped.
 */
#include "client/account/ServerSelectionPanel.h"

#include "client/core/WebRequest.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/Settings.h"

namespace client {

namespace {

constexpr const char* kIndexKey = "SERVER_SELECTION_INDEX";
constexpr const char* kCustomKey = "CUSTOM_SERVER_URL";

struct Environment {
    const char* name;
    const char* urlSetting;
    const char* stage;  // the socket gateway's stage; "" for none
};

// The addresses are settings; these are their names.
constexpr Environment kEnvironments[] = {
    {"Local 172", "serverUrlLocal172", ""},
    {"Local API", "serverUrlLocalApi", ""},
    {"Dev", "serverUrlDev", "dev"},
    {"Demo", "serverUrlDemo", "demo"},
    {"QA", "serverUrlQa", "qa"},
    {"Prod", "serverUrlProd", "production"},
    {"Custom", "", ""},
};

}  // namespace

ServerSelectionPanel::ServerSelectionPanel() {
    const engine::Settings& settings = engine::Settings::Global();
    const std::string gateway = settings.GetString("socketGatewayUrl");
    for (const Environment& env : kEnvironments) {
        serverList.push_back(env.name);
        // An entry without a setting name still gets a slot, an empty one, so the indices of the
        // lists stay aligned.
        serverURLList.push_back(*env.urlSetting ? settings.GetString(env.urlSetting) : "");
        // A gateway "G" and the stage "dev" give "G/dev"; without a gateway or a stage the slot is
        // empty.
        serverAWSURLList.push_back(*env.stage && !gateway.empty() ? gateway + "/" + env.stage : "");
    }
}

void ServerSelectionPanel::Awake() {
    engine::SceneManager::LoadScene("SplashScene");
    if (dropDownServerSelection) {
        dropDownServerSelection->ClearOptions();
        dropDownServerSelection->AddOptions(serverList);
        dropDownServerSelection->onValueChanged.AddListener(
            this, [this](int index) { ServerSelectionUpdated(index); });
    }
    if (btnStartGame) btnStartGame->onClick.AddListener(this, [this] { TapOnStartGame(); });
    const int stored = int(engine::Prefs::GetInt(kIndexKey, 0));
    // Set silently, so the listener added above does not run; the direct call below applies the
    // index once, even without a dropdown.
    if (dropDownServerSelection) dropDownServerSelection->SetValueWithoutNotify(stored);
    ServerSelectionUpdated(stored);
}

void ServerSelectionPanel::ServerSelectionUpdated(int index) {
    // The index may come from the preferences; outside 0 to 6 it is dropped and the earlier
    // selection stays.
    if (index < 0 || index >= int(serverList.size())) return;
    selectionIndex = index;
    // An environment whose setting is missing has an empty address too, so the name must also
    // match.
    const bool custom = serverURLList[index].empty() && serverList[index] == "Custom";
    if (inputField) inputField->interactable = custom;
    if (objectCustomUrlExample) objectCustomUrlExample->SetActive(custom);
    if (custom) {
        if (inputField) inputField->SetText(engine::Prefs::GetString(kCustomKey, ""));
        return;
    }
    if (inputField) inputField->SetText(serverURLList[index]);
    AwsURL = serverAWSURLList[index];
}

void ServerSelectionPanel::TapOnStartGame() {
    // Another server: its tokens and settings go, the project's way (the push token stays).
    if (engine::Prefs::GetInt(kIndexKey, 0) != selectionIndex) WebRequest::ClearStoredSession();
    if (serverList[selectionIndex] == "Custom" && inputField)
        engine::Prefs::SetString(kCustomKey, inputField->text());
    // Written only after the comparison above, which needs the index of the previous start.
    engine::Prefs::SetInt(kIndexKey, selectionIndex);
    engine::Prefs::Save();
    engine::SceneManager::LoadScene("SplashScene");
}

}  // namespace client

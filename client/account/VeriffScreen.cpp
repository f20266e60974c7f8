// The verification screen's template: the form, the photo step and the result.
#include "client/account/AccountWidgets.h"
#include "client/account/UI_Veriff.h"
#include "client/core/SceneBuilding.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Resources.h"

namespace client {

using engine::GameObject;
using engine::Vec2;
using scene::UI;

using namespace account_widgets;

namespace {

// A photo button: its placeholder pictures, and the picture it shows once a photo is taken.
engine::Button* PhotoButton(const char* name, GameObject* parent, Vec2 pos, const char* caption,
                            void (UI_Veriff::*open)(engine::Image*)) {
    auto* button = scene::Press(name, parent, "kyc_photo_frame", {420, 420}, pos);
    GameObject* go = button->gameObject();
    scene::Picture("BorderImage", go, "kyc_photo_border", {420, 420});
    scene::Picture("PersonIcon", go, "kyc_person_icon", {200, 200}, {0, 40});
    Label("DescIcon", go, {400, 60}, {0, -150}, caption);
    // Starts with no sprite and inactive, so the border, icon and caption are what a new screen
    // shows.
    auto* photo = scene::Picture("Photo", go, "", {400, 400});
    photo->gameObject()->SetActive(false);
    // Bound to the display picture, so each copy of the screen hands over its own.
    button->onClick.AddPersistentListener<engine::Image>(photo, [open](engine::Image& display) {
        // The view is looked up from the picture at the moment of the click; with no UI_Veriff
        // above it the click does nothing. The member pointer open decides which camera method
        // runs, and that method receives the picture to fill.
        if (auto* v = display.gameObject()->GetComponentInParent<UI_Veriff>()) (v->*open)(&display);
    });
    return button;
}

// Builds the whole tree under one root and fills the view's references on the way. The three step
// containers are siblings of equal size at the same place, so a step is changed by switching one
// off and another on.
GameObject* VeriffCanvas() {
    auto* root = scene::ScreenCanvas("UI_VeriffCanvas", 400);
    auto* panel = UI("Panel", root, {1700, 1000});
    panel->AddComponent<engine::Image>()->sprite = "kyc_panel";
    // At zero scale the panel is active but not visible until something scales it up.
    panel->transform()->localScale = {0, 0, 0};
    // Added before the widgets, because the references and click handlers below need this pointer.
    auto* view = panel->AddComponent<UI_Veriff>();
    // Despite its name, camRef receives the root's Canvas component.
    view->camRef = root->GetComponent<engine::Canvas>();
    Label("Title", panel, {900, 80}, {0, 440}, "VERIFY YOUR IDENTITY");
    OnClick(Button("CloseButton", panel, {780, 440}, "X"), view, &UI_Veriff::OnDestroyCloneObj);

    // The opening sequence picks the step; until then none shows.
    auto* form = UI("Form", panel, {1600, 850}, {0, -40});
    form->SetActive(false);
    view->container_1 = form;
    view->firstNameInp = Field("FirstName", form, {-350, 300}, "First Name");
    view->lastNameInp = Field("LastName", form, {350, 300}, "Last Name");
    Label("BirthLabel", form, {600, 60}, {-350, 200}, "Date of Birth");
    // The three lists are 260 wide and stand 280 apart, at -550, -270 and 10, which leaves a gap
    // of 20 between neighbours.
    view->yearDropDown = DropDown("Year", form, {-550, 120}, {260, 70});
    view->monthDropDown = DropDown("Month", form, {-270, 120}, {260, 70});
    view->dayDropDown = DropDown("Day", form, {10, 120}, {260, 70});
    view->IdTypeSelectionDrop = DropDown("DocumentType", form, {-350, 0});
    view->documentIDInp = Field("DocumentId", form, {350, 0}, "Document Number");
    view->CountryDrop = DropDown("Country", form, {-350, -100});
    OnClick(Button("NextButton", form, {0, -300}, "NEXT"), view, &UI_Veriff::OnNextButtonClick);

    auto* photos = UI("Photos", panel, {1600, 850}, {0, -40});
    photos->SetActive(false);
    view->container_2 = photos;
    // The three buttons differ in name, place, caption and camera method. They are 420 wide and
    // 500 apart, so 80 stays free between them.
    view->faceImageButton = PhotoButton("FaceButton", photos, {-500, 100}, "Your face",
                                        &UI_Veriff::CameraOpenForFace);
    view->frontImageButton = PhotoButton("FrontButton", photos, {0, 100}, "Document front",
                                         &UI_Veriff::CameraOpenForFront);
    view->backImageButton = PhotoButton("BackButton", photos, {500, 100}, "Document back",
                                        &UI_Veriff::CameraOpenForBack);
    view->submitButton = Button("SubmitButton", photos, {0, -300}, "SUBMIT");
    // A CanvasGroup acts on the button and its children together, so the caption fades along with
    // the frame.
    view->submitButton->gameObject()->AddComponent<engine::CanvasGroup>();
    OnClick(view->submitButton.get(), view, &UI_Veriff::OnSubmitButtonClick);

    auto* result = UI("Result", panel, {1600, 850}, {0, -40});
    result->SetActive(false);
    view->container_3 = result;
    // One row for each outcome box. The view gets no reference to the boxes here, only to their
    // parent container_3, so code that needs one must find it among the children; keep the names
    // and the order stable.
    const struct {
        const char* name;
        const char* text;
    } outcomes[] = {
        {"VerifiedContainer", "Your identity is verified."},
        {"InProgressContainer", "Your verification is in progress.<br>We will let you know."},
        {"ExpiredContainer", "Your verification has expired.<br>Please verify again."},
    };
    for (const auto& o : outcomes) {
        // The boxes share one position and all start inactive, so only one should be switched on
        // at a time.
        auto* box = UI(o.name, result, {1400, 400}, {0, 100});
        Label("Message", box, {1400, 200}, {0, 0}, o.text);
        box->SetActive(false);
    }
    OnClick(Button("OkButton", result, {0, -300}, "OK"), view, &UI_Veriff::OnOKButtonClick);
    return root;
}

}  // namespace

void RegisterVeriffCanvas() {
    // The function is registered, not a finished screen: the tree is built when VeriffCanvas is
    // called.
    engine::Resources::Register("CommonScreens/UI_VeriffCanvas", VeriffCanvas);
}

}  // namespace client

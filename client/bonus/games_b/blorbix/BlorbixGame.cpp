/*
 * Runs a colour game whose outcome is drawn before the first tap. Init picks the winning alien and
 * builds a shuffled list of colours in which only that alien's colour occurs often enough to fill
 * its steps. Each tap takes the next colour from the list, whichever button was pressed, and
 * PlayWithDelay carries it through jar, pipes and machine to the matching alien. The tag ties
 * these parts together, and the manager's isTapActivated keeps rounds from overlapping until the
 * alien has taken its step. The last part of the code builds the scene and wires these objects to
 * one another.
 */
#include "client/bonus/games_b/blorbix/BlorbixGame.h"

#include <algorithm>

#include "client/bonus/frame/BonusEffects.h"
#include "client/core/GlobalUtils.h"
#include "client/core/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace client::blorbix {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Random;
using engine::Vec3;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kNone{0, 0, 0, 0};
// Longer than the first wait of 1.5 s in PlayWithDelay, so the glow starts to flicker half a
// second before the pressed button settles on its colour.
constexpr float kFlashTime = 2;

}  // namespace

// The names also serve as object names in the scene and as the tag in the win record, so changing
// one changes those too. A value outside the enum gives "None" as well.
const char* TagName(AlienTag tag) {
    switch (tag) {
        case AlienTag::Yellow: return "Yellow";
        case AlienTag::Blue: return "Blue";
        case AlienTag::Pink: return "Pink";
        case AlienTag::Purpal: return "Purpal";
        case AlienTag::None: break;
    }
    return "None";
}

// ---- alien ----

bool UFOAlien::OnAlineSelected() {
    // The count goes up first, so lights and sizes are read one apart. After the first step
    // selectedNum is 1: light 0 and size 1 are on and the rest are off. After the third it is 3:
    // light 2, size 3, and with maxStarAmount 3 the result is true. alienSize therefore needs one
    // entry more than greenLight.
    ++selectedNum;
    for (size_t i = 0; i < greenLight.size(); ++i)
        if (GameObject* l = greenLight[i].get()) l->SetActive(int(i) == selectedNum - 1);
    for (size_t i = 0; i < alienSize.size(); ++i)
        if (GameObject* s = alienSize[i].get()) s->SetActive(int(i) == selectedNum);
    return selectedNum >= maxStarAmount;
}

// ---- jars ----

void ColorJar::Init(Color colour) {
    currentJarLavel = 3;
    SetEnableJar(colour);
}

// The glass is tinted white to show its own picture, and only the liquid takes the colour. This
// also undoes SetGray at the end of a round.
void ColorJar::SetEnableJar(Color colour) {
    if (engine::Image* j = jar.get()) j->color = kWhite;
    if (engine::Image* l = liquid.get()) l->color = colour;
}

void ColorJar::SetGray() {
    if (engine::Image* j = jar.get()) j->color = grayColor;
    if (engine::Image* l = liquid.get()) l->color = grayColor;
}

void ColorJar::StartJarAnimation() {
    StartRoutine(Pour());
}

// Lowers the liquid by one level. The level drops before the wait, so it is already counted while
// the liquid still stands. From 3 the pours go to levels 2, 1 and 0, which levelScale turns into
// heights of 0.7, 0.4 and 0.1; further pours stay at 0.
engine::Routine ColorJar::Pour() {
    currentJarLavel = std::max(currentJarLavel - 1, 0);
    co_await engine::WaitSeconds(1);
    engine::Image* l = liquid.get();
    if (!l || currentJarLavel >= int(levelScale.size())) co_return;
    const Vec3 from = l->transform()->localScale, to = levelScale[size_t(currentJarLavel)];
    for (float t = 0; t < 1;) {
        co_await engine::NextFrame();
        t += float(engine::Time::deltaTime()) * speed;
        // The liquid is fetched again after each frame, as it may have gone during the wait.
        // Capping t at 1 makes the last step land exactly on the target, however long the frame
        // was.
        if ((l = liquid.get())) l->transform()->localScale = from + (to - from) * std::min(t, 1.0f);
    }
}

// ---- pipes ----

void PathFollower_Blorbix::Flow() {
    StartRoutine(FlowRoutine());
}

// Sends numberOfSpawnObject drops down the pipe, offset seconds apart. The colour is read as each
// drop is made, so callers set liquidColor before they call Flow. A path with fewer than two
// points or a missing template sends nothing.
engine::Routine PathFollower_Blorbix::FlowRoutine() {
    if (path.size() < 2 || !liquidObject) co_return;
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        const Vec3 d = path[i] - path[i - 1];
        length += std::hypot(d.x, d.y);
    }
    // The time follows from the length, so drops move at the same pace in long and short pipes:
    // 1200 pixels at speed 600 take 2 s. The floor of 1 keeps a zero speed from dividing by zero.
    const float duration = length / std::max(speed, 1.0f);
    for (int n = 0; n < numberOfSpawnObject; ++n) {
        GameObject* drop = engine::Instantiate(liquidObject.get(), gameObject());
        drop->transform()->SetPosition(path.front());
        drop->SetActive(true);
        if (auto* image = drop->GetComponent<engine::Image>()) image->color = liquidColor;
        engine::Ref<GameObject> ref = drop;
        // The drop already stands on the first point, so the tween gets only the points after it.
        // Each drop is destroyed when it arrives; the reference covers one that went earlier with
        // its scene.
        engine::Tween::Path(drop->transform(), {path.begin() + 1, path.end()}, duration,
                            engine::PathType::CatmullRom)
            .OnComplete([ref] {
                if (GameObject* d = ref.get()) engine::Destroy(d);
            });
        co_await engine::WaitSeconds(offset);
    }
}

// ---- buttons ----

void TapButtonMachine::SetWhite() {
    if (engine::Image* s = buttonSprite.get()) s->color = kWhite;
}

void TapButtonMachine::OnTap() {
    BX_GamePlayManager* m = BX_GamePlayManager::instance.get();
    // A tap counts only while the list has colours left and no round is running. The check comes
    // before anything else, so a refused tap neither uses up a colour nor starts the pipes.
    if (!m || m->currentTapCount >= int(m->tapIndexs.size()) || !m->isTapActivated) return;
    m->OnButtonColorAnimationPlay(buttonCount);
    Invoke("Pipes", waitTime, [this] {
        for (auto& p : paths)
            if (PathFollower_Blorbix* pipe = p.get()) pipe->Flow();
    });
}

// ---- manager ----

void BX_GamePlayManager::Start() {
    // Set before Init, since the buttons reach the manager only through this reference.
    instance = this;
    Init();
}

// Tags start at 1 and colours at 0: Yellow (1) reads entry 0 and Purpal (4) entry 3. None becomes
// -1 and gives the clear colour, as does a tag beyond the list.
Color BX_GamePlayManager::GetColorFormTag(AlienTag tag) const {
    const int i = int(tag) - 1;
    return i >= 0 && i < int(lightColors.size()) ? lightColors[size_t(i)] : kNone;
}

AlienTag BX_GamePlayManager::GetCurretTapTag() const {
    return currentTapCount < int(tapIndexs.size()) ? tapIndexs[size_t(currentTapCount)]
                                                   : AlienTag::None;
}

// Builds the list that decides the game. The winner gets as many copies as it has steps; with 3
// steps, a draw of 1 leaves another alien 2 copies and a draw of 3 leaves it none. The four aliens
// of the scene thus give between 3 and 9 taps. The winner's last copy is always in the list, and
// no other alien can finish before it.
std::vector<AlienTag> BX_GamePlayManager::SetTapIndex(
    const std::vector<std::pair<AlienTag, int>>& list, int winner) {
    std::vector<AlienTag> taps;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto [tag, steps] = list[i];
        // The others fall one step short at least.
        const int copies = int(i) == winner ? steps : steps - Random::Range(1, steps);
        taps.insert(taps.end(), size_t(std::max(copies, 0)), tag);
    }
    std::vector<AlienTag> shuffled;
    std::vector<bool> taken(taps.size(), false);
    for (size_t k = 0; k < taps.size(); ++k) {
        int source;
        // Draws again until it hits an entry not yet taken. One is always left, because the loop
        // runs once per entry, and an empty list never gets here.
        do source = Random::Range(0, int(taps.size()) - 1);
        while (taken[size_t(source)]);
        taken[size_t(source)] = true;
        shuffled.push_back(taps[size_t(source)]);
    }
    return shuffled;
}

// The winner's amount is exactly tokenAmount, while the others show a random one around it: with
// 25, anything from 12.5 to 37.5. totalAlienCount has to match the number of aliens, as winIndex
// is drawn from it and then used to index them.
void BX_GamePlayManager::SetAlienData() {
    alienTokenData.clear();
    winIndex = Random::Range(0, totalAlienCount - 1);
    for (int i = 0; i < totalAlienCount; ++i)
        alienTokenData.push_back(i == winIndex ? tokenAmount
                                               : Random::Range(0.5f * tokenAmount, 1.5f * tokenAmount));
}

// The order matters: SetAlienData draws winIndex, which SetTapIndex needs for the list and the
// labels need for their amounts. The pairs are taken in the order of aliens, so an index means the
// same alien in both.
void BX_GamePlayManager::Init() {
    currentTapCount = 0;
    isTapActivated = true;
    won = false;
    SetAlienData();
    std::vector<std::pair<AlienTag, int>> list;
    for (auto& a : aliens)
        if (UFOAlien* alien = a.get()) list.emplace_back(alien->myTag, alien->maxStarAmount);
    tapIndexs = SetTapIndex(list, winIndex);
    if (winIndex < int(list.size())) winTag = list[size_t(winIndex)].first;
    for (size_t i = 0; i < aliens.size() && i < alienTokenData.size(); ++i)
        if (UFOAlien* alien = aliens[i].get())
            if (engine::Text* t = alien->rewardText.get()) t->SetText(GlobalUtils::F2(alienTokenData[i]));
    for (auto& b : buttons)
        if (TapButtonMachine* button = b.get()) button->SetWhite();
    for (auto& j : jars)
        if (ColorJar* jar = j.get()) jar->Init(GetColorFormTag(jar->jarTag));
}

// Starts a round. selectedButton only decides which button lights up at the end; the colour comes
// from the list.
void BX_GamePlayManager::OnButtonColorAnimationPlay(int selectedButton) {
    // Has to be read before currentTapCount goes up below, or the round would play the next
    // colour.
    currentTag = GetCurretTapTag();
    // Every button flashes random colours for 2 s.
    for (auto& b : buttons)
        if (TapButtonMachine* button = b.get()) {
            engine::Ref<TapButtonMachine> ref = button;
            button->InvokeRepeating("Flash", 0, button->colorChangeSpeed, [this, ref] {
                if (TapButtonMachine* bt = ref.get(); bt && bt->buttonSprite && !lightColors.empty())
                    bt->buttonSprite->color =
                        lightColors[size_t(Random::Range(0, int(lightColors.size()) - 1))];
            });
        }
    const AlienTag tag = currentTag;
    // Ends the flashing by the name it was started under. The pressed button then shows the drawn
    // colour and the others turn grey. The tag is captured by value, so this step does not depend
    // on the manager's current one.
    Invoke("ButtonTap", kFlashTime, [this, selectedButton, tag] {
        for (auto& b : buttons)
            if (TapButtonMachine* button = b.get()) {
                button->CancelInvoke("Flash");
                if (engine::Image* s = button->buttonSprite.get())
                    s->color = button->buttonCount == selectedButton ? GetColorFormTag(tag) : kGrey;
            }
    });
    // Closes the taps for the whole round. PlayWithDelay opens them again, but only if the alien
    // still has steps to go.
    isTapActivated = false;
    ++currentTapCount;
    StartRoutine(PlayWithDelay(tag));
}

// Four rounds of a quarter second of blending and a quarter second of rest, then the glow settles
// on the drawn colour. That is a little over 2 s in all, so it is still running when the jar
// begins to pour.
engine::Routine BX_GamePlayManager::Flicker(AlienTag tag) {
    for (int round = 0; round < 4; ++round) {
        engine::Image* glow = lightGlow.get();
        if (!glow || lightColors.empty()) break;
        const Color from = glow->color;
        const Color to = lightColors[size_t(Random::Range(0, int(lightColors.size()) - 1))];
        for (float t = 0; t < 1;) {
            co_await engine::NextFrame();
            t = std::min(1.0f, t + float(engine::Time::deltaTime()) / 0.25f);
            // The alpha rises and falls within one blend: 0 at the start, 1 when t is 0.5 and 0 at
            // the end. Each round therefore begins and ends invisible, and the change to a new
            // random colour does not jump.
            if ((glow = lightGlow.get()))
                glow->color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                               from.b + (to.b - from.b) * t, 1 - std::abs(2 * t - 1)};
        }
        co_await engine::WaitSeconds(0.25);
    }
    co_await engine::WaitSeconds(0.25);
    if (engine::Image* glow = lightGlow.get()) glow->color = GetColorFormTag(tag);
}

// The timeline of a round, in seconds after the tap: the glow flickers from 1.5, the jar pours
// from 3.5, drops leave for the jar at 4.5 and for the alien machine at 5.5. The lamp lights and
// drops go to the alien at 7, the alien steps at 8, and jars and buttons are restored at 9. The
// waits add up, so changing one shifts all that follows.
engine::Routine BX_GamePlayManager::PlayWithDelay(AlienTag tag) {
    co_await engine::WaitSeconds(1.5);
    // Started beside this routine and not awaited, so the flicker does not delay the steps below.
    StartRoutine(Flicker(tag));
    co_await engine::WaitSeconds(2);
    for (auto& j : jars)
        if (ColorJar* jar = j.get()) {
            if (jar->jarTag == tag) {
                jar->SetEnableJar(GetColorFormTag(tag));
                jar->StartJarAnimation();
            } else {
                jar->SetGray();
            }
        }
    co_await engine::WaitSeconds(1);
    for (auto& p : machineToJarPath)
        if (PathFollower_Blorbix* pipe = p.get(); pipe && pipe->pipeTag == tag) {
            pipe->liquidColor = GetColorFormTag(tag);
            pipe->Flow();
        }
    co_await engine::WaitSeconds(1);
    if (PathFollower_Blorbix* pipe = machineToMachinePath.get()) {
        pipe->liquidColor = GetColorFormTag(tag);
        pipe->Flow();
    }
    co_await engine::WaitSeconds(1.5);
    if (engine::Image* light = machineLight.get()) light->color = GetColorFormTag(tag);
    for (auto& p : alienMachinePaths)
        if (PathFollower_Blorbix* pipe = p.get(); pipe && pipe->pipeTag == tag) {
            pipe->liquidColor = GetColorFormTag(tag);
            pipe->Flow();
        }
    Invoke("LightOff", 1, [this] {
        if (engine::Image* light = machineLight.get()) light->color = kNone;
    });
    co_await engine::WaitSeconds(1);
    for (auto& a : aliens)
        if (UFOAlien* alien = a.get(); alien && alien->myTag == tag) {
            // On the winning step the taps stay closed, which ends the game. In every other case
            // the next tap is allowed from here.
            if (alien->OnAlineSelected())
                OnGameOver(tag);
            else
                isTapActivated = true;
        }
    co_await engine::WaitSeconds(1);
    for (auto& j : jars)
        if (ColorJar* jar = j.get()) jar->SetEnableJar(GetColorFormTag(jar->jarTag));
    for (auto& b : buttons)
        if (TapButtonMachine* button = b.get()) button->SetWhite();
}

// Swaps the whole dome of the winning alien for the broken one.
void BX_GamePlayManager::OnGameOver(AlienTag tag) {
    won = true;
    engine::Log::Info("{}Is Win", TagName(tag));
    engine::Transcript::Emit("blorbix win", {{"tag", std::string(TagName(tag))}});
    for (auto& a : aliens)
        if (UFOAlien* alien = a.get(); alien && alien->myTag == tag) {
            if (GameObject* dome = alien->uFOsprite.get()) dome->SetActive(false);
            if (GameObject* broken = alien->brackGlass.get()) broken->SetActive(true);
        }
}

// ---- scene ----

namespace {

using scene::Picture;
using scene::Press;
using scene::UI;
using scene::Words;

constexpr AlienTag kTags[] = {AlienTag::Yellow, AlienTag::Blue, AlienTag::Pink, AlienTag::Purpal};
// In the order of kTags and of the enum, because GetColorFormTag finds a colour by its tag's
// number. Reordering one list alone would mix up jars, drops and aliens.
constexpr Color kColours[] = {{1, 0.9f, 0.1f, 1}, {0.2f, 0.4f, 1, 1}, {1, 0.4f, 0.7f, 1},
                              {0.6f, 0.2f, 0.9f, 1}};

PathFollower_Blorbix* Pipe(GameObject* parent, const char* name, AlienTag tag, Vec3 from, Vec3 to,
                           GameObject* drop) {
    auto* pipe = GameObject::Create(name, parent)->AddComponent<PathFollower_Blorbix>();
    pipe->pipeTag = tag;
    // Both inner control points are the same one, halfway across and 80 above the higher end, so
    // the pipe arches over. From (0, 0) to (400, 100) it is (200, 180).
    const Vec3 mid{(from.x + to.x) / 2, std::max(from.y, to.y) + 80, 0};
    BezierCurve::GetBezierCurve(from, mid, mid, to, pipe->path);
    pipe->liquidObject = drop;
    return pipe;
}

}  // namespace

void BuildBlorbixScene(engine::Scene&) {
    GameObject* root = scene::ScreenCanvas(kBlorbixScene, 0);
    // Kept inactive while the parts are made and switched on in the last step, when the lists that
    // Init reads are full.
    root->SetActive(false);
    Picture("Background", root, "blorbix_lab", {1920, 1080});
    auto* game = root->AddComponent<BX_GamePlayManager>();
    game->lightColors.assign(std::begin(kColours), std::end(kColours));
    auto* drop = Picture("DropTemplate", root, "blorbix_drop", {24, 24});
    // The template stays hidden; FlowRoutine shows each copy it makes.
    drop->gameObject()->SetActive(false);

    auto* aliens = UI("Aliens", root, {1600, 300}, {0, 320});
    auto* jars = UI("Jars", root, {1200, 240}, {-200, -60});
    auto* pipes = GameObject::Create("Pipes", root);
    auto* machine = UI("ColorMachine", root, {240, 240}, {600, -60});
    game->lightGlow = Picture("Glow", machine, "blorbix_glow", {240, 240});
    auto* alienMachine = UI("AlienMachine", root, {200, 160}, {0, 120});
    game->machineLight = Picture("Light", alienMachine, "blorbix_machine_light", {200, 160});
    game->machineLight->color = kNone;
    auto* buttons = UI("Buttons", root, {1200, 160}, {0, -400});
    for (int i = 0; i < 4; ++i) {
        const AlienTag tag = kTags[i];
        // Columns 400 apart around the middle: -600, -200, 200 and 600. The buttons use the same
        // x, so each stands below an alien.
        const float x = float(i) * 400 - 600;
        auto* alienGo = UI(TagName(tag), aliens, {260, 280}, {x, 0});
        auto* alien = alienGo->AddComponent<UFOAlien>();
        alien->myTag = tag;
        // Goes with the four sizes and three lights made below and with the three levels of a jar;
        // a change to one needs the others.
        alien->maxStarAmount = 3;
        for (int s = 0; s <= 3; ++s) {
            auto* size = Picture(("Size_" + std::to_string(s)).c_str(), alienGo, "blorbix_alien",
                                 {100.0f + 30 * s, 100.0f + 30 * s});
            size->color = kColours[i];
            size->gameObject()->SetActive(s == 0);
            alien->alienSize.emplace_back(size->gameObject());
        }
        for (int s = 0; s < 3; ++s) {
            auto* light = Picture(("Light_" + std::to_string(s + 1)).c_str(), alienGo,
                                  "blorbix_step_light", {30, 30}, {float(s - 1) * 40, -120});
            light->gameObject()->SetActive(false);
            alien->greenLight.emplace_back(light->gameObject());
        }
        alien->uFOsprite = Picture("Dome", alienGo, "blorbix_dome", {260, 280})->gameObject();
        auto* broken = Picture("BrokenDome", alienGo, "blorbix_dome_broken", {260, 280});
        broken->gameObject()->SetActive(false);
        alien->brackGlass = broken->gameObject();
        alien->rewardText = Words("Reward", alienGo, "", 40, {260, 60}, {0, 160});
        game->aliens.emplace_back(alien);

        auto* jarGo = UI(("Jar_" + std::string(TagName(tag))).c_str(), jars, {160, 220},
                         {float(i) * 300 - 450, 0});
        auto* jar = jarGo->AddComponent<ColorJar>();
        jar->jarTag = tag;
        jar->jar = Picture("Glass", jarGo, "blorbix_jar", {160, 220});
        jar->liquid = Picture("Liquid", jarGo, "blorbix_liquid", {140, 200});
        game->jars.emplace_back(jar);

        // The pipes keep world points, so both ends must be in place before they are read. Moving
        // an object afterwards does not move its pipe.
        const Vec3 jarAt = jarGo->transform()->position(), machineAt = machine->transform()->position();
        const Vec3 alienAt = alienGo->transform()->position();
        const Vec3 alienMachineAt = alienMachine->transform()->position();
        game->machineToJarPath.emplace_back(
            Pipe(pipes, "JarPipe", tag, machineAt, jarAt, drop->gameObject()));
        game->alienMachinePaths.emplace_back(
            Pipe(pipes, "AlienPipe", tag, alienMachineAt, alienAt, drop->gameObject()));

        engine::Button* press = Press(("Button_" + std::to_string(i + 1)).c_str(), buttons,
                                      "blorbix_button", {200, 140}, {x, 0});
        auto* button = press->gameObject()->AddComponent<TapButtonMachine>();
        button->buttonCount = i;
        button->buttonSprite = press->GetComponent<engine::Image>();
        button->paths.emplace_back(Pipe(pipes, "ButtonPipe", tag, press->transform()->position(),
                                        machineAt, drop->gameObject()));
        press->onClick.AddListener(button, [button] { button->OnTap(); });
        game->buttons.emplace_back(button);
    }
    game->machineToMachinePath =
        Pipe(pipes, "MachinePipe", AlienTag::None, machine->transform()->position(),
             alienMachine->transform()->position(), drop->gameObject());
    root->SetActive(true);
}

void RegisterBlorbixScene() {
    engine::SceneManager::Register(kBlorbixScene, BuildBlorbixScene);
}

}  // namespace client::blorbix

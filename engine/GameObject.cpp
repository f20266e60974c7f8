/*
 * Builds, reparents, searches, clones and destroys the objects of the scene tree, and works out
 * positions for plain and rectangle transforms. An object is owned by its parent's children_ or,
 * at the top, by its scene's roots_; Detach takes that ownership out and AttachTo puts it back
 * elsewhere. Changes that can switch components on or off end in Refresh, which tells the
 * components of the subtree. Destroy marks objects dead at once but leaves freeing them to the
 * engine's queue, so lists here can still hold dying entries. World positions are not stored: they
 * are computed up the parent chain on each call.
 */
#include "engine/GameObject.h"

#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

// Counts up from 1, so the first type asked for gets 1 and 0 is not handed out.
uint32_t detail::NextComponentType() {
    static uint32_t last = 0;
    return ++last;
}

// ---- creation and hierarchy ----

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return CreateWith(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent) {
    return CreateWith(std::move(name), parent, true);
}

// Attaches the transform before anything else, which keeps it at the front of components_;
// CloneTree finds a copy's transform by that position.
GameObject* GameObject::CreateWith(std::string name, GameObject* parent, bool rect) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* go = owned.get();
    if (rect)
        go->Attach(std::make_unique<RectTransform>(),
                   [](const Component& c) -> std::unique_ptr<Component> {
                       // The cast holds because the cloner is stored on the very component it was
                       // passed in with.
                       return std::make_unique<RectTransform>(static_cast<const RectTransform&>(c));
                   });
    else
        go->Attach(std::make_unique<Transform>(),
                   [](const Component& c) -> std::unique_ptr<Component> {
                       return std::make_unique<Transform>(static_cast<const Transform&>(c));
                   });
    go->transform_ = static_cast<Transform*>(go->components_.front().get());
    go->transform_->type_ =
        rect ? detail::ComponentType<RectTransform>() : detail::ComponentType<Transform>();
    Scene* scene = parent ? parent->scene_ : SceneManager::TargetScene();
    go->AttachTo(parent, scene, std::move(owned), -1);
    return go;
}

// Children go first, then components from last to first, so the transform outlives the components
// added after it.
GameObject::~GameObject() {
    // Routines and delayed calls end before any member they might touch goes away.
    // (Not those whose destroy hooks ran: they stopped everything then, and a dead behaviour
    // can start nothing new.)
    for (auto& c : components_)
        if (auto* b = detail::ComponentCast<Behaviour>::From(c.get()); b && !b->destroyedHooksRun_)
            b->StopTimed();
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

RectTransform* GameObject::rectTransform() const {
    return detail::ComponentCast<RectTransform>::From(transform_);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

// Changes this object's own flag alone; children keep theirs, and activeInHierarchy combines the
// flags up the chain.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || !IsAlive()) return;
    activeSelf_ = value;
    Refresh();
}

// Does nothing until the scene is loaded. Inactive objects are included, since they too may have
// to change state.
void GameObject::Refresh() {
    if (!scene_ || !scene_->isLoaded()) return;
    std::vector<GameObject*> all;
    CollectSubtree(all, true);
    // The component list is taken as handles before any RefreshState runs, because such a call may
    // destroy components or change the tree; those gone by their turn are skipped.
    std::vector<Ref<Component>> comps;
    for (GameObject* g : all)
        for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& ref : comps)
        if (Component* c = ref.get()) c->RefreshState();
}

// Walks breadth first with out itself as the queue: A with children B and C, and D under B, gives
// A, B, C, D. Entries already in out are kept and not expanded. The loop goes by index because
// push_back may reallocate the vector.
void GameObject::CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    size_t start = out.size();
    out.push_back(const_cast<GameObject*>(this));
    for (size_t i = start; i < out.size(); ++i) {
        for (auto& child : out[i]->children_) {
            if (child->dying_) continue;
            // The own flag is enough here, as the parents were already found active.
            if (!includeInactive && !child->activeSelf_) continue;
            out.push_back(child.get());
        }
    }
}

// Hands ownership to the caller, who must attach the result again or the object is deleted with
// it. Clears parent_ but leaves scene_, and returns null when the object is not in its list. An
// object without a parent must have a scene.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            parent_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

// The scene argument counts only without a parent. A negative index or one past the end appends:
// with 3 siblings, 5 becomes 3.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self,
                          int index) {
    parent_ = parent;
    SetSceneRecursive(parent ? parent->scene_ : scene);
    auto& list = parent ? parent->children_ : scene_->roots_;
    if (index < 0 || index > int(list.size())) index = int(list.size());
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before Detach, since the position is computed through the old parents. Local rotation
    // and scale are left as they are, so only the position is held.
    Vec3 world = transform_->position();
    Scene* scene = parent ? parent->scene_ : scene_;
    auto owned = Detach();
    if (!owned) return;
    AttachTo(parent, scene, std::move(owned), -1);
    if (worldPositionStays) transform_->SetPosition(world);
    // The new ancestors may be active where the old ones were not, or the reverse.
    if (IsAlive() && !dying_) Refresh();
}

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    Scene* scene = scene_;
    GameObject* parent = parent_;
    auto owned = Detach();
    if (!owned) return;
    // The index counts in the list without this object: moving A to 2 in A, B, C inserts into B, C
    // and gives B, C, A. Negative values become 0 here, because AttachTo would take them as
    // append.
    AttachTo(parent, scene, std::move(owned), std::max(index, 0));
}

// An empty path gives this object, and empty parts are skipped, so "a//b" equals "a/b". Inactive
// children are found, dying ones are not. The first child with a matching name is taken without
// going back: if a later sibling "a" holds the "b", "a/b" gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (!c->dying_ && c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::FindInScenes(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Unlike Find below a root, this goes on to further roots of the same name when the rest of
    // the path fails. For "/UI/Panel" the root is "UI" and the rest "Panel"; for "UI" the rest is
    // empty and Find returns the root itself.
    for (Scene* s : Engine::Get().loadedScenes())
        for (auto& r : s->roots_) {
            if (r->dying_ || r->name != root) continue;
            if (GameObject* found = r->Find(rest)) return found;
        }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name + "/" + path;
    return path;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, Component::Cloner cloner) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->cloner_ = cloner;
    components_.push_back(std::move(c));
    // Outside a loaded scene the component waits for a later Refresh, as with the transform that
    // CreateWith attaches before the object has its place.
    if (scene_ && scene_->isLoaded() && IsAlive()) raw->RefreshState();
    return raw;
}

// Marks without freeing. dying_ is set before any hook runs, so searches from a hook already pass
// this object over; parents are marked before their children.
void GameObject::MarkDeadRecursive() {
    dying_ = true;
    for (auto& c : components_) {
        c->MarkDestroyed();
        c->OnDestroyNow();
    }
    MarkDestroyed();
    for (auto& child : children_) child->MarkDeadRecursive();
}

// ---- instantiate, destroy ----

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& src, RefRemap& remap,
                                                  std::vector<GameObject*>& made) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(src.name));
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->activeSelf_ = src.activeSelf_;
    remap.Add(src.id(), copy->id());
    made.push_back(copy.get());
    for (auto& c : src.components_) {
        // The transform passes this test for a live object, as Destroy refuses one on its own, so
        // front() below is still the transform.
        if (!c->IsAlive() || !c->cloner_) continue;
        auto cc = c->cloner_(*c);
        remap.Add(c->id(), cc->id());
        cc->gameObject_ = copy.get();
        cc->cloner_ = c->cloner_;
        // Added directly and not through Attach, so no component of the copy changes state before
        // its references are remapped.
        copy->components_.push_back(std::move(cc));
    }
    copy->transform_ = static_cast<Transform*>(copy->components_.front().get());
    for (auto& child : src.children_) {
        if (child->dying_) continue;
        auto cc = CloneTree(*child, remap, made);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) return nullptr;
    RefRemap remap;
    std::vector<GameObject*> made;
    detail::RefLog refs;
    std::unique_ptr<GameObject> copy;
    {
        // Every handle the copies make is noted while they are made.
        struct Logging {
            // Puts the previous log back on leaving the block, even by an exception, so an
            // Instantiate inside another does not lose the outer one's log.
            detail::RefLog* outer;
            ~Logging() { detail::refLog = outer; }
        } logging{std::exchange(detail::refLog, &refs)};
        copy = GameObject::CloneTree(*original, remap, made);
    }
    copy->name += "(Clone)";
    // Waits until the whole tree is copied, since a handle may point to an object cloned later
    // than its holder.
    for (RefBase* ref : refs.made) remap.ApplyTo(*ref);
    for (GameObject* g : made)
        for (auto& c : g->components_) c->OnRemap(remap);
    GameObject* raw = copy.get();
    Vec3 world = original->transform()->position();
    Scene* scene = parent ? parent->scene_ : SceneManager::TargetScene();
    raw->AttachTo(parent, scene, std::move(copy), -1);
    if (worldPositionStays) raw->transform()->SetPosition(world);
    // Comes last, so components wake up with their references, parent and position in place.
    raw->Refresh();
    return raw;
}

void Destroy(Object* obj, double delay) {
    if (!obj || !obj->IsAlive()) return;
    if (delay > 0) {
        // A handle and not a raw pointer: the object may be destroyed before the delay ends, and
        // the call then gets null and returns.
        Ref<Object> ref(obj);
        // Gives each delayed destroy its own name among the engine's global calls, which are
        // cancelled by name.
        static uint64_t counter = 0;
        Engine::Get().InvokeGlobal("__destroy" + std::to_string(++counter), delay,
                                   [ref] { Destroy(ref.get()); });
        return;
    }
    if (auto* go = detail::AsGameObject(obj)) {
        go->MarkDeadRecursive();
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->gameObject() && c == c->gameObject()->transform())
            return;  // a transform goes with its object
        c->MarkDestroyed();
        c->OnDestroyNow();
    }
    Engine::Get().QueueDestroy(obj);
}

// Moves the whole tree: called on a child, it climbs to the root and takes that along with
// everything under it.
void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->IsAlive()) return;
    while (obj->parent_) obj = obj->parent_;
    Scene* persistent = Engine::Get().persistentScene();
    if (obj->scene_ == persistent) return;
    auto owned = obj->Detach();
    if (owned) obj->AttachTo(nullptr, persistent, std::move(owned), -1);
}

// ---- transforms ----

namespace {
// Positive degrees turn x towards y: (1, 0) by 90 gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * Mathf::PI / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

Vec3 Transform::EffectiveLocalPosition() const {
    return localPosition;
}
void Transform::SetEffectiveLocalPosition(Vec3 local) {
    localPosition = local;
}

// A plain sum that is not wrapped: 270 under a parent at 180 gives 450.
float Transform::worldRotationZ() const {
    float z = localEulerAngles.z;
    for (Transform* p = parent(); p; p = p->parent()) z += p->localEulerAngles.z;
    return z;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent()) s = s.Scale(p->localScale);
    return s;
}

// Scales, rotates, then offsets, and repeats in each parent. With scale 2, rotation 90 and
// position (10, 0), the point (1, 0) becomes (2, 0), (0, 2) and then (10, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled = local.Scale(localScale);
    Vec2 xy = Rotate(scaled.xy(), localEulerAngles.z);
    Vec3 inParent = Vec3(xy.x, xy.y, scaled.z) + EffectiveLocalPosition();
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first: (10, 2) in the same setting goes
// to (0, 2), (2, 0) and back to (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 d = inParent - EffectiveLocalPosition();
    Vec2 xy = Rotate(d.xy(), -localEulerAngles.z);
    // A zero scale has no inverse; that axis gives 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(xy.x, localScale.x), div(xy.y, localScale.y), div(d.z, localScale.z)};
}

// Starts from the parent, because an object's own scale and rotation do not move its origin.
Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(EffectiveLocalPosition()) : EffectiveLocalPosition();
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetEffectiveLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

int Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject()->GetChild(index);
    return c ? c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* g = gameObject()->Find(path);
    return g ? g->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
    return gameObject()->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // Far past the end of any real list, so AttachTo clamps it to an append.
    gameObject()->SetSiblingIndex(1 << 30);
}

namespace {
RectTransform* AsRect(Transform* t) {
    return t ? detail::ComponentCast<RectTransform>::From(t) : nullptr;
}
}  // namespace

RectTransform::Rect RectTransform::rect() const {
    float w = sizeDelta.x, h = sizeDelta.y;
    if (const RectTransform* p = AsRect(parent())) {
        const Rect pr = p->rect();
        w = pr.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
        h = pr.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    }
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec3 RectTransform::EffectiveLocalPosition() const {
    auto* p = AsRect(parent());
    if (!p) return {anchoredPosition.x, anchoredPosition.y, localPosition.z};
    Rect pr = p->rect();
    // The anchor reference point inside the parent, then the offset from it.
    float ax = Mathf::Lerp(anchorMin.x, anchorMax.x, pivot.x);
    // The pivot picks the point between the anchors. For a parent 800 wide with x at -400, anchors
    // 0.25 to 0.75 and pivot 0 give -400 + 200 = -200, to which anchoredPosition is added.
    float ay = Mathf::Lerp(anchorMin.y, anchorMax.y, pivot.y);
    return {pr.x + pr.width * ax + anchoredPosition.x, pr.y + pr.height * ay + anchoredPosition.y,
            localPosition.z};
}

void RectTransform::SetEffectiveLocalPosition(Vec3 local) {
    // Taking the current offset away leaves the anchor point, with z at 0. With that point at
    // -200, a local x of -150 is stored as an anchoredPosition of 50.
    Vec3 base =
        EffectiveLocalPosition() - Vec3(anchoredPosition.x, anchoredPosition.y, localPosition.z);
    anchoredPosition = {local.x - base.x, local.y - base.y};
    localPosition.z = local.z;
}

// Leaves out roots that are destroyed but not yet freed.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        if (!r->Dying()) out.push_back(r.get());
    return out;
}

}  // namespace engine

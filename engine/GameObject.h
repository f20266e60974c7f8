#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Scene;
class Engine;

// Old-to-new ids of an instantiated tree, for components that hold handles into it. The
// copy's Ref handles are remapped by the engine; a component overrides OnRemap only for what
// is not a Ref (an id kept some other way, a handle shared with the original).
class RefRemap {
  public:
    template <class T>
    void Apply(Ref<T>& ref) const {
        ApplyTo(ref);
    }
    void Add(ObjectId from, ObjectId to) { map_[Key(from)] = to; }

  private:
    friend GameObject* Instantiate(const GameObject*, GameObject*, bool);
    void ApplyTo(RefBase& ref) const {
        if (!ref.id_.Valid()) return;
        auto it = map_.find(Key(ref.id_));
        if (it != map_.end())
            ref.id_ = ObjectTable::Get().Lookup(it->second) ? it->second : ObjectId{};
    }
    static uint64_t Key(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }
    std::unordered_map<uint64_t, ObjectId> map_;
};

namespace detail {
uint32_t NextComponentType();
// A number for each component class, given when its first instance is added.
template <class T>
uint32_t ComponentType() {
    static const uint32_t type = NextComponentType();
    return type;
}
template <class T>
struct ComponentCast;
}  // namespace detail

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& o) : Object(o), type_(o.type_) {}

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    template <class T>
    T* GetComponent() const;

    // What the event system found this component's type to be (handler interfaces, UI
    // parts), worked out once per component instead of by casts on every tap; 0: not yet.
    uint32_t eventRoles() const { return eventRoles_; }
    void SetEventRoles(uint32_t roles) const { eventRoles_ = roles; }

  protected:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(Object*, double);
    friend GameObject* Instantiate(const GameObject*, GameObject*, bool);
    // Called on a copy made by Instantiate, after its Ref handles were pointed into the copied
    // tree, for a handle into the tree kept some other way.
    virtual void OnRemap(const RefRemap&) {}
    virtual void RefreshState() {}
    virtual void OnDestroyNow() {}

  private:
    template <class T>
    friend struct detail::ComponentCast;
    GameObject* gameObject_ = nullptr;
    uint32_t type_ = 0;  // detail::ComponentType of the class it was made as; 0: not known
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    Cloner cloner_ = nullptr;
    mutable uint32_t eventRoles_ = 0;
};

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& o)
        : Component(o),
          enabled_(o.enabled_),
          hasUpdate_(o.hasUpdate_),
          hasLateUpdate_(o.hasLateUpdate_) {}
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return live_; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle) { routines_.Stop(handle); }
    void StopAllRoutines() { routines_.StopAll(); }

    // Delayed calls by name; scheduling a name already pending replaces it.
    void Invoke(const std::string& name, double delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, double delay, double interval,
                         std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Entry points called by the engine; they do the bookkeeping, then the hook.
    void CallStart();
    void CallUpdate() { Update(); }
    void CallLateUpdate() { LateUpdate(); }
    void CallApplicationFocus(bool focus) { OnApplicationFocus(focus); }
    bool started() const { return started_; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scheduler;
    template <class T>
    friend struct HookProbe;
    void RefreshState() final;
    void OnDestroyNow() final;
    void StopTimed();
    void FinalHooks();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool destroyedHooksRun_ = false;
    // Whether the class overrides Update and LateUpdate; set by AddComponent, so the frame
    // passes skip behaviours that would only run the empty base hooks.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    int32_t liveIndex_ = -1;  // places in the engine's lists, -1 when not on one
    int32_t updateIndex_ = -1;
    int32_t lateUpdateIndex_ = -1;
    struct InvokeRecord;
    static void Unqueue(InvokeRecord& record);
    std::unordered_map<std::string, std::shared_ptr<InvokeRecord>> invokes_;
    RoutineSet routines_;  // last: routines end while the other members still live
};

class Transform : public Component {
  public:
    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees
    Vec3 localScale = Vec3::One();

    Vec3 position() const;
    void SetPosition(Vec3 world);
    // Position in the parent's space; for a RectTransform derived from its anchors.
    Vec3 LocalPosition() const { return EffectiveLocalPosition(); }
    void SetLocalPosition(Vec3 local) { SetEffectiveLocalPosition(local); }
    Vec3 lossyScale() const;
    float worldRotationZ() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

  protected:
    // Position in the parent's space; a RectTransform derives it from its anchors.
    virtual Vec3 EffectiveLocalPosition() const;
    virtual void SetEffectiveLocalPosition(Vec3 local);
};

class RectTransform : public Transform {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    // The rectangle in local space, from the parent's rectangle and the anchors.
    Rect rect() const;

  protected:
    Vec3 EffectiveLocalPosition() const override;
    void SetEffectiveLocalPosition(Vec3 local) override;

  private:
};

class GameObject final : public Object {
  public:
    // A new object under parent, or at the root of the scene being built or the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The same with a RectTransform, for UI.
    static GameObject* CreateUI(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    void SetActive(bool value);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    Scene* scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A descendant by slash-separated path of names, e.g. "Panel/OkButton".
    GameObject* Find(std::string_view path) const;
    // A live root object of any loaded scene by name, or a path starting at one.
    static GameObject* FindInScenes(std::string_view path);
    // Slash-separated names from the scene root, for transcripts and tests.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend GameObject* Instantiate(const GameObject*, GameObject*, bool);
    friend void Destroy(Object*, double);
    friend void DontDestroyOnLoad(GameObject*);

    explicit GameObject(std::string n) : name(std::move(n)) {}
    static GameObject* CreateWith(std::string name, GameObject* parent, bool rect);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, RefRemap& remap,
                                                 std::vector<GameObject*>& made);
    Component* Attach(std::unique_ptr<Component> c, Component::Cloner cloner);
    void Refresh();  // lifecycle of every component in the subtree, after a change
    void CollectSubtree(std::vector<GameObject*>& out, bool includeInactive) const;
    std::unique_ptr<GameObject> Detach();
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self, int index);
    void SetSceneRecursive(Scene* s);
    void MarkDeadRecursive();
    bool Dying() const { return dying_; }

    bool activeSelf_ = true;
    bool dying_ = false;
    bool detaching_ = false;  // leaving its list of siblings at the end of this frame
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Deep copy of an object tree with every component's values. The root's name gets "(Clone)".
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
template <class T>
T* Instantiate(const T* component, GameObject* parent = nullptr) {
    if (!component || !component->IsAlive()) return nullptr;
    GameObject* copy = Instantiate(component->gameObject(), parent);
    if (!copy) return nullptr;
    // The copy lists only the components that could be copied, so find it by kind and order
    // among those of the same type.
    const auto originals = component->gameObject()->template GetComponents<T>();
    const auto copies = copy->template GetComponents<T>();
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i)
        if (originals[i] == component) return copies[i];
    return nullptr;
}

namespace detail {
// GameObject is final, so an object is one exactly when that is its type: no cast search.
inline GameObject* AsGameObject(Object* obj) {
    return typeid(*obj) == typeid(GameObject) ? static_cast<GameObject*>(obj) : nullptr;
}
}  // namespace detail

// The handle reads empty at once; hooks run and memory goes at the end of the frame.
void Destroy(Object* obj, double delay = 0);
inline void Destroy(GameObject* obj, double delay = 0) {
    Destroy(static_cast<Object*>(obj), delay);
}
void DontDestroyOnLoad(GameObject* obj);

// ---- templates ----

namespace detail {
// A component as a T, or null. For each class a component is made as, where its T part sits
// is found by one dynamic_cast the first time and read from a table after that.
template <class T>
struct ComponentCast {
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNone = INT32_MIN + 1;
    static inline std::vector<int32_t> offsets;

    static T* From(Component* c) {
        if constexpr (std::is_same_v<T, Component>) {
            return c;
        } else {
            const uint32_t type = c->type_;
            if constexpr (std::is_base_of_v<Component, T>)
                if (type == ComponentType<T>()) return static_cast<T*>(c);
            if (type < offsets.size() && offsets[type] != kUnknown) {
                const int32_t offset = offsets[type];
                return offset == kNone ? nullptr
                                       : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
            }
            return Learn(c, type);
        }
    }

  private:
    // The first question for a class: one dynamic_cast, kept in the table.
    [[gnu::noinline]] static T* Learn(Component* c, uint32_t type) {
        T* t = dynamic_cast<T*>(c);
        if (type == 0) return t;
        if (type >= offsets.size()) offsets.resize(type + 1, kUnknown);
        offsets[type] =
            t ? int32_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kNone;
        return t;
    }
};
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Whether a behaviour class overrides Update or LateUpdate: the member its name reaches is
// Behaviour's own unless some class on the way redeclares it. A friend of Behaviour names
// Behaviour's protected hook through T; a redeclared protected one is named through a class
// derived from T. A final class with a protected override, or a private one, counts as
// overriding.
template <class T>
struct HookProbe {
    struct Derived : std::conditional_t<std::is_final_v<T>, Behaviour, T> {
        static constexpr bool Own() {
            if constexpr (requires { &Derived::Update; })
                return !std::is_same_v<decltype(&Derived::Update), void (Behaviour::*)()>;
            else
                return true;
        }
        static constexpr bool OwnLate() {
            if constexpr (requires { &Derived::LateUpdate; })
                return !std::is_same_v<decltype(&Derived::LateUpdate), void (Behaviour::*)()>;
            else
                return true;
        }
    };
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        else if constexpr (std::is_final_v<T>)
            return true;
        else
            return Derived::Own();
    }
    static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        else if constexpr (std::is_final_v<T>)
            return true;
        else
            return Derived::OwnLate();
    }
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    made->type_ = detail::ComponentType<T>();
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        Behaviour* b = made.get();
        b->hasUpdate_ = HookProbe<T>::OverridesUpdate();
        b->hasLateUpdate_ = HookProbe<T>::OverridesLateUpdate();
    }
    return static_cast<T*>(Attach(std::move(made), cloner));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (T* t = detail::ComponentCast<T>::From(c.get()); t && c->IsAlive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (T* t = detail::ComponentCast<T>::From(c.get()); t && c->IsAlive()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectSubtree(all, includeInactive);
    for (GameObject* g : all)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> all;
    CollectSubtree(all, includeInactive);
    std::vector<T*> out;
    for (GameObject* g : all)
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine

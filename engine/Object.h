#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// Index plus generation: a slot reused by a later object never matches an old id.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool Valid() const { return generation != 0; }
};

class Object;
void Destroy(Object* obj, double delay);

// Every live engine object has a slot; a destroyed object's slot reads empty at once,
// although its memory lives until the end of the frame.
class ObjectTable {
  public:
    // Constant-initialised: no guard on the hot path of every handle look-up.
    static ObjectTable& Get() { return instance_; }
    ObjectId Register(Object* obj);
    void MarkDead(ObjectId id);
    void Release(ObjectId id);
    Object* Lookup(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return (s.generation == id.generation && s.alive) ? s.object : nullptr;
    }
    size_t LiveCount() const { return live_; }
    // Counts every object that has died, so a caller can tell whether any did since it last
    // looked.
    uint64_t Deaths() const { return deaths_; }

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
        bool alive = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
    uint64_t deaths_ = 0;
    static ObjectTable instance_;
};

constinit inline ObjectTable ObjectTable::instance_;

class Object {
  public:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects are made and freed by the thousand (a scene's worth in one frame): their
    // memory comes from slabs of same-sized blocks, and a slab goes back to the allocator
    // whole once its last block is freed. Main thread only.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(p, align);
    }
    // Bytes of slabs held, in use or not; for tests.
    static size_t SlabBytes();

    ObjectId id() const { return id_; }
    int64_t GetInstanceID() const { return (int64_t(id_.generation) << 32) | id_.index; }
    // False from the moment Destroy is called.
    bool IsAlive() const { return ObjectTable::Get().Lookup(id_) == this; }

  protected:
    friend class Engine;
    friend class GameObject;
    friend void Destroy(Object*, double);
    void MarkDestroyed() { ObjectTable::Get().MarkDead(id_); }

  private:
    ObjectId id_;
};

class RefBase;
namespace detail {
// While Instantiate copies a tree, the handles the copies make are noted here (and dropped
// again when one dies within the copy, e.g. a container's temporary): those are the copy's
// own handles, which the copy's remap then points at the copied objects. Null otherwise.
struct RefLog {
    std::vector<RefBase*> made;
};
constinit inline RefLog* refLog = nullptr;
void NoteRef(RefBase* ref);
void ForgetRef(RefBase* ref);
}  // namespace detail

// What every Ref<T> is: the id, and the note to a copy in progress that one was made.
class RefBase {
  public:
    ObjectId id() const { return id_; }

  protected:
    constexpr RefBase() { Note(); }
    constexpr explicit RefBase(ObjectId id) : id_(id) { Note(); }
    constexpr RefBase(const RefBase& o) : id_(o.id_) { Note(); }
    constexpr RefBase& operator=(const RefBase&) = default;
    constexpr ~RefBase() {
        if (!std::is_constant_evaluated() && detail::refLog) [[unlikely]]
            detail::ForgetRef(this);
    }
    ObjectId id_;

  private:
    friend class RefRemap;
    constexpr void Note() {
        if (!std::is_constant_evaluated() && detail::refLog) [[unlikely]]
            detail::NoteRef(this);
    }
};

// A handle to an engine object that reads empty once the object is destroyed. A component's
// handles into its own tree follow a copy made by Instantiate to the copied objects, wherever
// the component keeps them (members, containers, structs in containers).
template <class T>
class Ref : public RefBase {
  public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(const T* obj) : RefBase(obj ? obj->id() : ObjectId{}) {}
    template <class U>
    Ref(const Ref<U>& other) : RefBase(other.id()) {
        static_assert(std::is_base_of_v<T, U>);
    }

    T* get() const { return static_cast<T*>(ObjectTable::Get().Lookup(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void Reset() { id_ = {}; }
};

}  // namespace engine

#include "engine/Object.h"

#include <cstdlib>
#include <utility>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
#define CASINO_PLAIN_OBJECT_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CASINO_PLAIN_OBJECT_MEMORY 1
#endif
#endif

// Left out under AddressSanitizer, so a use after free is still caught there.
#ifndef CASINO_PLAIN_OBJECT_MEMORY
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kLargestPooled = 512;  // bigger objects go straight to the allocator
constexpr size_t kClasses = kLargestPooled / kGrain + 1;
constexpr size_t kSlabBytes = 32 * 1024;

struct Slab;
// Before every block: the slab it belongs to, and the next free block while it is free.
// Sixteen bytes, so the object after it keeps the allocator's alignment.
struct BlockHeader {
    Slab* owner;
    BlockHeader* next;
};

struct Slab {
    Slab* prev = nullptr;  // among its class's slabs with a free block
    Slab* next = nullptr;
    BlockHeader* freed = nullptr;
    char* unused = nullptr;  // the first block never handed out
    char* end = nullptr;
    uint32_t live = 0;
    uint32_t block = 0;  // bytes a block takes, header included
    bool listed = false;
};
constexpr size_t kFirstBlock = (sizeof(Slab) + 15) / 16 * 16;

struct SizeClass {
    Slab* open = nullptr;   // slabs with a free block, the one last freed into first
    Slab* spare = nullptr;  // one empty slab kept, so making and freeing one object a frame
                            // does not take and return a slab each time
};

struct Slabs {
    SizeClass classes[kClasses];
    size_t bytes = 0;
};
// Trivially destructible: an object freed while the program exits still finds its slab.
constinit Slabs slabs;

void List(SizeClass& c, Slab* s) {
    s->prev = nullptr;
    s->next = c.open;
    if (c.open) c.open->prev = s;
    c.open = s;
    s->listed = true;
}

void Unlist(SizeClass& c, Slab* s) {
    if (s->prev)
        s->prev->next = s->next;
    else
        c.open = s->next;
    if (s->next) s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->listed = false;
}

void Rewind(Slab* s) {
    s->freed = nullptr;
    s->unused = reinterpret_cast<char*>(s) + kFirstBlock;
}

Slab* NewSlab(size_t block) {
    void* mem = std::malloc(kSlabBytes);
    if (!mem) throw std::bad_alloc();
    Slab* s = new (mem) Slab;
    Rewind(s);
    s->end = static_cast<char*>(mem) + kSlabBytes;
    s->block = uint32_t(block);
    slabs.bytes += kSlabBytes;
    return s;
}

}  // namespace
#endif

void* Object::operator new(std::size_t size) {
#ifndef CASINO_PLAIN_OBJECT_MEMORY
    if (size <= kLargestPooled) {
        const size_t index = (size + kGrain - 1) / kGrain;
        SizeClass& c = slabs.classes[index];
        Slab* s = c.open;
        if (!s) {
            s = c.spare ? std::exchange(c.spare, nullptr)
                        : NewSlab(sizeof(BlockHeader) + index * kGrain);
            List(c, s);
        }
        BlockHeader* h;
        if (s->freed) {
            h = s->freed;
            s->freed = h->next;
        } else {
            h = reinterpret_cast<BlockHeader*>(s->unused);
            s->unused += s->block;
        }
        ++s->live;
        if (!s->freed && s->unused + s->block > s->end) Unlist(c, s);
        h->owner = s;
        h->next = nullptr;
        return h + 1;
    }
#endif
    return ::operator new(size);
}

void Object::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifndef CASINO_PLAIN_OBJECT_MEMORY
    if (size <= kLargestPooled) {
        BlockHeader* h = static_cast<BlockHeader*>(p) - 1;
        Slab* s = h->owner;
        SizeClass& c = slabs.classes[(size + kGrain - 1) / kGrain];
        if (--s->live == 0) {
            if (s->listed) Unlist(c, s);
            if (!c.spare) {
                Rewind(s);
                c.spare = s;
            } else {
                slabs.bytes -= kSlabBytes;
                std::free(s);
            }
            return;
        }
        h->next = s->freed;
        s->freed = h;
        if (!s->listed) List(c, s);
        return;
    }
#endif
    ::operator delete(p, size);
}

size_t Object::SlabBytes() {
#ifndef CASINO_PLAIN_OBJECT_MEMORY
    return slabs.bytes;
#else
    return 0;
#endif
}

ObjectId ObjectTable::Register(Object* obj) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = obj;
    s.alive = true;
    if (++s.generation == 0) s.generation = 1;
    ++live_;
    return {index, s.generation};
}

void ObjectTable::MarkDead(ObjectId id) {
    if (id.index < slots_.size() && slots_[id.index].generation == id.generation &&
        slots_[id.index].alive) {
        slots_[id.index].alive = false;
        --live_;
        ++deaths_;
    }
}

void ObjectTable::Release(ObjectId id) {
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
    MarkDead(id);
    Slot& s = slots_[id.index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // old handles never match again
    free_.push_back(id.index);
}

Object::Object() : id_(ObjectTable::Get().Register(this)) {}
Object::Object(const Object&) : id_(ObjectTable::Get().Register(this)) {}
Object::~Object() {
    ObjectTable::Get().Release(id_);
}

void detail::NoteRef(RefBase* ref) {
    refLog->made.push_back(ref);
}

void detail::ForgetRef(RefBase* ref) {
    // A temporary is nearly always the last handle noted.
    auto& made = refLog->made;
    for (size_t i = made.size(); i-- > 0;)
        if (made[i] == ref) {
            made.erase(made.begin() + std::ptrdiff_t(i));
            return;
        }
}

}  // namespace engine

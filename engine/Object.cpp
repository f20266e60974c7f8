#include "engine/Object.h"

namespace engine {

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

}  // namespace engine

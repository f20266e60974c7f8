#include "client/core/Classes.h"

#include "engine/Singleton.h"

namespace client {

void Classes::Awake() {
    engine::Singleton::KeepFirst(instance, this);
}

}  // namespace client

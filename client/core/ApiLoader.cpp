#include "client/core/ApiLoader.h"

#include "engine/Transcript.h"

namespace client {

void ApiLoader::OnApiLoaderActive(bool isAPIStatus, float, float) {
    if (shown_ == isAPIStatus) return;
    shown_ = isAPIStatus;
    engine::Transcript::Emit(isAPIStatus ? "busy on" : "busy off");
}

}  // namespace client

#include "client/lobby/OutsideLink.h"

#include "engine/Application.h"
#include "engine/Transcript.h"

namespace client {

bool OpenOutsideLink(const std::string& url) {
    const bool accepted = engine::Application::OpenURL(url);
    engine::Transcript::Emit("link open", {{"url", url}, {"accepted", accepted}});
    return accepted;
}

}  // namespace client

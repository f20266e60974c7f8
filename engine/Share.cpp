#include "engine/Share.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/Transcript.h"
#include "engine/Tween.h"

namespace engine {

namespace {

ShareSheet*& Current() {
    static ShareSheet* sheet = nullptr;
    return sheet;
}

DesktopShareSheet& Desktop() {
    static DesktopShareSheet sheet;
    return sheet;
}

}  // namespace

ShareSheet* Share::current() {
    return Current() ? Current() : &Desktop();
}

void Share::SetCurrent(ShareSheet* sheet) {
    Current() = sheet;
}

void Share::Open(const ShareRequest& request, ShareDone done) {
    const std::string name = std::filesystem::path(request.filePath).filename().string();
    if (request.subject.empty())
        Transcript::Emit("share", {{"file", name},
                                   {"width", request.width},
                                   {"height", request.height},
                                   {"text", TranscriptValue::Quoted(request.text)}});
    else
        Transcript::Emit("share", {{"file", name},
                                   {"width", request.width},
                                   {"height", request.height},
                                   {"text", TranscriptValue::Quoted(request.text)},
                                   {"subject", TranscriptValue::Quoted(request.subject)}});
    current()->Share(request, std::move(done));
}

void DesktopShareSheet::Share(const ShareRequest& request, ShareDone done) {
    const std::string& data = Application::persistentDataPath();
    std::string result = "completed";
    if (data.empty()) {
        result = "failed";
    } else {
        const std::string outbox = data + "/share-outbox";
        const std::string name = std::filesystem::path(request.filePath).filename().string();
        std::ifstream in(request.filePath, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto error = MakePrivateFolder(outbox);
        if (!error) error = WritePrivateFile(outbox, name, bytes.str());
        const std::string words =
            request.link.empty() ? request.text : request.text + "\n" + request.link;
        if (!error) error = WritePrivateFile(outbox, name + ".txt", words);
        if (error) {
            Log::Warning("share: " + *error);
            result = "failed";
        }
    }
    Tween::DelayedCallGlobal(0, [done = std::move(done), result] {
        if (done) done(result, "desktop");
    });
}

ScriptedShareSheet::ScriptedShareSheet() : previous_(Current()) {
    Current() = this;
}

ScriptedShareSheet::~ScriptedShareSheet() {
    Current() = previous_;
}

void ScriptedShareSheet::Share(const ShareRequest& request, ShareDone done) {
    requests_.push_back(request);
    pending_.push_back(std::move(done));
}

void ScriptedShareSheet::Answer(const std::string& result, const std::string& app) {
    if (pending_.empty()) return;
    ShareDone done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    if (done) done(result, app);
}

}  // namespace engine

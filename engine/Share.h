#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What the client hands the device's share sheet: a picture file and the text with it.
struct ShareRequest {
    std::string filePath;
    std::string text;
    std::string subject;  // empty: none
    int width = 0, height = 0;
    std::string link;  // an address shared with the text; empty: none
};

// The share sheet answers once: the result ("completed", "cancelled", ...) and the app chosen.
using ShareDone = std::function<void(const std::string& result, const std::string& app)>;

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request, ShareDone done) = 0;
};

// The desktop stand-in: copies the picture into <data folder>/share-outbox/ with the text
// beside it (<name>.txt, the link on a line of its own after it) and reports "completed" on
// the next frame.
class DesktopShareSheet final : public ShareSheet {
  public:
    void Share(const ShareRequest& request, ShareDone done) override;
};

// Test hook: while alive, shares go here and are kept; Answer() reports back.
class ScriptedShareSheet final : public ShareSheet {
  public:
    ScriptedShareSheet();
    ~ScriptedShareSheet() override;
    ScriptedShareSheet(const ScriptedShareSheet&) = delete;
    ScriptedShareSheet& operator=(const ScriptedShareSheet&) = delete;

    void Share(const ShareRequest& request, ShareDone done) override;
    const std::vector<ShareRequest>& requests() const { return requests_; }
    // Answers the oldest share not answered yet.
    void Answer(const std::string& result, const std::string& app);

  private:
    ShareSheet* previous_ = nullptr;
    std::vector<ShareRequest> requests_;
    std::vector<ShareDone> pending_;
};

// The device's share sheet; notes each share in the transcript (the file by name only).
struct Share {
    static void Open(const ShareRequest& request, ShareDone done);
    static ShareSheet* current();
    static void SetCurrent(ShareSheet* sheet);  // nullptr: the desktop stand-in
};

}  // namespace engine

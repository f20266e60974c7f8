/*
 * Keeps the marketing picture cache on disk in step with the server's template list. FetchRoutine
 * stores the list, then CheckForAvailablityFromCache records what the disk holds, strikes out what
 * is still listed, starts downloads for new pictures and deletes the rest. The folder layout, tag
 * and then picture id, is the cache's only index, so the names must be usable as path segments.
 */
#include "client/wallet/AllMarketingTemplatePlayerView.h"

#include <algorithm>
#include <system_error>

#include "client/account/SignInHooks.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PrivateFiles.h"
#include "engine/Singleton.h"

namespace client {

namespace fs = std::filesystem;

void AllMarketingTemplatePlayerView::Awake() {
    // Set before the check for a second copy; this does no harm, because the hook goes through
    // instance and not through the object that set it.
    SignInHooks::FetchMarketingTemplates = [] {
        if (instance) instance->TryToGetResponse();
    };
    if (!engine::Singleton::KeepFirstDestroyLater(instance, this)) return;
    RegisterRecall("RecallAPI", [this] { RecallAPI(); });
}

fs::path AllMarketingTemplatePlayerView::Root() {
    return fs::path(engine::Application::persistentDataPath()) / "MarketingTemplate";
}

fs::path AllMarketingTemplatePlayerView::PicturePath(const std::string& tagText,
                                                     const std::string& imageId) {
    return Root() / tagText / imageId / "attachment.jpg";
}

bool AllMarketingTemplatePlayerView::SafeFolderName(const std::string& name) {
    // "." and ".." would pass the character test below yet lead out of the folder, so they are
    // refused by name. A slash is not in the allowed set, so "a/b" fails too.
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    // The parameter is unsigned char because isalnum is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
}

engine::Routine AllMarketingTemplatePlayerView::FetchRoutine() {
    recallMethodName = "RecallAPI";
    auto res = co_await WebRequest::GetList<AllMarketingTemplatePlayerModule::Response>(
        WebApiUrls::AllMarketingTemplate,
        [this](const std::string& msg, bool value, const WebExchange*) {
            engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
            isResponseSuccess = value;
        });
    if (!isResponseSuccess || !res) co_return;
    isResponseSuccess = false;
    if (Classes::instance) Classes::instance->allMarketingTemplateModuleRes = *res;
    CheckForAvailablityFromCache();
}

void AllMarketingTemplatePlayerView::CheckForAvailablityFromCache() {
    std::error_code ec;
    const fs::path root = Root();
    // With an empty data path Root() would be a relative path, and the cache would land in the
    // working directory.
    if (engine::Application::persistentDataPath().empty()) {
        engine::Log::Warning("marketing templates: no data folder, pictures are not cached");
        return;
    }
    if (auto error = engine::MakePrivateFolder(root.string()))
        engine::Log::Warning("marketing picture folder: " + *error);
    // The list starts as everything on disk and ends as what is stale. With A and B on disk and B
    // and C on the server, B is struck out, C is downloaded and A is deleted.
    statusHandleList.clear();
    for (const auto& tagDir : fs::directory_iterator(root, ec)) {
        if (!tagDir.is_directory()) continue;
        // An older build left these open to everyone.
        engine::NarrowToOwner(tagDir.path().string());
        const std::string tagText = tagDir.path().filename().string();
        for (const auto& pictureDir : fs::directory_iterator(tagDir.path(), ec)) {
            if (!pictureDir.is_directory()) continue;
            engine::NarrowToOwner(pictureDir.path().string());
            engine::NarrowToOwner((pictureDir.path() / "attachment.jpg").string());
            MarketingTempleteList entry;
            entry.imageId = pictureDir.path().filename().string();
            // A folder whose tag is not recognised is still recorded, so it can be deleted like
            // the others.
            entry.actionURL =
                ParseMarketingTemplateTag(tagText).value_or(MarketingTemplateTags::NO_ACTION);
            entry.path = pictureDir.path().string();
            statusHandleList.push_back(std::move(entry));
        }
    }
    const auto& templates = Classes::instance
                                ? Classes::instance->allMarketingTemplateModuleRes
                                : std::vector<AllMarketingTemplatePlayerModule::Response>{};
    for (const auto& t : templates) ManageCreateDirectory(t.actionUrl, t.imageId);
    // Must come after the loop above, which takes the pictures still listed out of
    // statusHandleList. An empty server list strikes out nothing, so every recorded folder goes.
    for (const auto& stale : statusHandleList) fs::remove_all(stale.path, ec);
}

void AllMarketingTemplatePlayerView::ManageCreateDirectory(const std::string& tagText,
                                                           const std::string& imageId) {
    if (!SafeFolderName(tagText) || !SafeFolderName(imageId)) {
        engine::Log::Warning("marketing template with an unusable tag or picture id skipped");
        return;
    }
    auto cached = std::find_if(statusHandleList.begin(), statusHandleList.end(),
                               [&](const auto& entry) { return entry.imageId == imageId; });
    if (cached != statusHandleList.end()) {
        statusHandleList.erase(cached);
        return;
    }
    std::error_code ec;
    // A picture listed twice under one tag arrives here the second time, its entry already struck
    // out; the folder check then stops it.
    const fs::path folder = Root() / tagText / imageId;
    // A folder counts as cached even when its download failed: it is not fetched again.
    if (fs::exists(folder, ec)) return;
    // Made before the download starts, so a repeated listing finds the folder and does not start a
    // second download.
    if (auto error = engine::MakePrivateFolder(folder.string())) {
        engine::Log::Warning("marketing template folder could not be made: " + *error);
        return;
    }
    StartRoutine(TryToGetTextureResponse(imageId, folder));
}

// Both arguments are taken by value: the routine outlives the call that started it, and folder is
// a local of that caller.
engine::Routine AllMarketingTemplatePlayerView::TryToGetTextureResponse(std::string imageId,
                                                                        fs::path folder) {
    auto texture = co_await WebRequest::GetRemoteTexture(
        WebApiUrls::DownloadImageResponseURL + WebRequest::EscapeURL(imageId) + "/attachment.jpg");
    if (!texture) co_return;
    // The picture is encoded again as JPEG, so the file matches its fixed name whatever format was
    // received.
    const std::vector<uint8_t> jpg = texture->EncodeToJPG();
    if (auto error = engine::WritePrivateFile(
            folder.string(), "attachment.jpg",
            std::string_view(reinterpret_cast<const char*>(jpg.data()), jpg.size())))
        engine::Log::Warning("marketing picture could not be written: " + *error);
}

}  // namespace client

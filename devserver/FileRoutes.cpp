/*
 * Keeps uploaded pictures in memory and serves them back through routes wrapped in WithPlayer,
 * which supplies the player. A file is two entries under one id: its record in state.uploads and
 * its bytes in state.pictures. Upload writes both and Delete removes both, so the two maps must be
 * changed together.
 */
#include "devserver/Routes.h"

namespace devserver {

namespace {

// 5 * 1,048,576 = 5,242,880 bytes; a file of exactly this size is still accepted.
constexpr size_t kMaxFileBytes = size_t(5) << 20;

// The picture's type by its first bytes, never by the name it was sent under; "" for
// anything else.
std::string PictureType(const std::string& bytes) {
    // The full eight-byte PNG signature; the line below needs just the three bytes a JPEG starts
    // with. Shorter content simply doesn't match.
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return "image/png";
    if (bytes.starts_with(std::string_view("\xff\xd8\xff", 3))) return "image/jpeg";
    return {};
}

// Returns the first part with this name, or nullptr. The pointer leads into the request and is
// valid only as long as that is.
const FormPart* FindPart(const ApiRequest& request, const char* name) {
    for (const FormPart& part : request.parts)
        if (part.name == name) return &part;
    return nullptr;
}

Reply Upload(State& state, const ApiRequest& request, Player& player) {
    const FormPart* file = FindPart(request, "file");
    // A part without a file name is an ordinary form field, so it does not count as a picture even
    // when it is called "file".
    if (!file || file->fileName.empty() || file->content.empty())
        return Rejected(state, "file", "A picture file is required");
    if (file->content.size() > kMaxFileBytes)
        return Rejected(state, "file", "The file must not exceed 5 MB");
    const std::string type = PictureType(file->content);
    if (type.empty()) return Rejected(state, "file", "Only PNG and JPEG pictures are accepted");
    const FormPart* action = FindPart(request, "actionType");

    const std::string id = state.accounts.NewRecordId();
    State::UploadedFile record;
    record.ownerKey = player.id;
    record.name = id + (type == "image/png" ? ".png" : ".jpg");
    // Only the last segment of the sent name is kept: it is shown, never used as a path.
    const size_t slash = file->fileName.find_last_of("/\\");
    record.originalName =
        slash == std::string::npos ? file->fileName : file->fileName.substr(slash + 1);
    record.contentType = type;
    // actionType is optional and taken only from a plain field; one sent as a file is ignored.
    record.actionType = action && action->fileName.empty() ? action->content : std::string();
    state.pictures[id] = file->content;
    Json body = {{"id", id},
                 {"name", record.name},
                 {"originalName", record.originalName},
                 {"contentType", record.contentType}};
    // The record is moved from here, so the reply body has to be built before this line.
    state.uploads[id] = std::move(record);
    return JsonReply(200, body);
}

// Only the owner may delete; anyone else learns no more than that the file is not there.
Reply Delete(State& state, const ApiRequest& request, Player& player) {
    const std::string& id = request.pathParams.at("id");
    auto upload = state.uploads.find(id);
    if (upload == state.uploads.end() || upload->second.ownerKey != player.id)
        return ErrorReply(404, "No file " + id, state.Now());
    state.uploads.erase(upload);
    state.pictures.erase(id);
    return JsonReply(200, {{"message", "File deleted"}});
}

// Looks only in state.pictures and takes the type from the bytes again, so it does not depend on
// the upload record. The {name} part of the path is not read; the id alone selects the picture.
Reply Download(State& state, const ApiRequest& request) {
    const std::string& id = request.pathParams.at("id");
    auto picture = state.pictures.find(id);
    if (picture == state.pictures.end()) return ErrorReply(404, "No file " + id, state.Now());
    std::string type = PictureType(picture->second);
    return Reply{200, picture->second, type.empty() ? "application/octet-stream" : type};
}

}  // namespace

void AddFileRoutes(Router& router, State& state) {
    router.Add("POST", "auth/v1/file/upload",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Upload(state, request, player);
               }));
    router.Add("DELETE", "auth/v1/file/upload/{id}",
               WithPlayer(state, [&state](const ApiRequest& request, Player& player) {
                   return Delete(state, request, player);
               }));
    router.Add("GET", "auth/v1/file/download/{id}/{name}",
               WithPlayer(state, [&state](const ApiRequest& request, Player&) {
                   return Download(state, request);
               }));
}

}  // namespace devserver

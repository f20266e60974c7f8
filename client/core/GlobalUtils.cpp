#include "client/core/GlobalUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <openssl/evp.h>

#include <vector>

#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Canvas.h"

namespace client {

namespace {

constexpr std::string_view kLobbyCodeKey = "LOBBY_CODE";

}  // namespace

std::string GlobalUtils::F2(double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    return buf;
}

std::string GlobalUtils::General(double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", amount);
    return buf;
}

std::string GlobalUtils::DeviceActionForHeader() {
    return StoredLobbyCode() + "_" + DeviceType();
}

bool GlobalUtils::IsLobbyCode(std::string_view code) {
    return !code.empty() && code.size() <= 32 &&
           std::all_of(code.begin(), code.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

void GlobalUtils::StoreLobbyCode(std::string_view code) {
    if (IsLobbyCode(code)) return engine::Prefs::SetString(kLobbyCodeKey, code);
    engine::Log::Warning("the lobby code of the reply is not of the expected form; not stored");
    engine::Prefs::DeleteKey(kLobbyCodeKey);
}

std::string GlobalUtils::StoredLobbyCode() {
    std::string code = engine::Prefs::GetString(kLobbyCodeKey);
    if (code.empty() || IsLobbyCode(code)) return code;
    engine::Log::Warning("the stored lobby code is not of the expected form; dropped");
    engine::Prefs::DeleteKey(kLobbyCodeKey);
    return {};
}

std::string GlobalUtils::Base64Encode(std::string_view text) {
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    out.resize(n > 0 ? size_t(n) : 0);
    return out;
}

std::string GlobalUtils::Base64Decode(std::string_view base64) {
    std::string in;
    in.reserve(base64.size());
    for (char c : base64)
        if (c != '\n' && c != '\r' && c != ' ') in.push_back(c);
    if (in.empty() || in.size() % 4 != 0) return {};
    std::string out(in.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(in.data()), int(in.size()));
    if (n < 0) return {};
    // EVP_DecodeBlock counts "=" padding as zero bytes.
    size_t pad = (in.back() == '=') + (in.size() > 1 && in[in.size() - 2] == '=');
    out.resize(size_t(n) - pad);
    return out;
}

void GlobalUtils::CreateTextFileAndAppendString(std::string_view receiveMsg) {
    if (!GlobalData::jsonStoreInTextFile) return;
    bool isError = receiveMsg.find(ConstantMessages::ErrorData) != std::string_view::npos;
    engine::Log::Write(isError ? engine::LogLevel::Warning : engine::LogLevel::Debug, receiveMsg);
}

}  // namespace client

namespace client {

void GlobalUtils::OnChangeCanvasRes(engine::CanvasScaler* canvasReff) {
    if (!canvasReff) return;
    bool portrait = GlobalData::isGameInPortraitMode;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->name == "LobbyScene") portrait = false;
    canvasReff->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvasReff->referenceResolution =
        portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080};
    canvasReff->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
}

}  // namespace client

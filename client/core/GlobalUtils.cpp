/*
 * Gathers stateless helpers for number texts, the lobby code, Base64, request logging and canvas
 * scaling. The lobby code is checked by IsLobbyCode both when stored and when read, so
 * DeviceActionForHeader builds its header from a code of the right form or from an empty one.
 * Logging and scaling take their switches from GlobalData.
 */
#include "client/core/GlobalUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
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

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 gives "0.3". From 1e15 upward the
// text takes exponent form.
std::string GlobalUtils::General(double amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", amount);
    return buf;
}

std::string GlobalUtils::Number(double value) {
    char buf[64];
    // Writes the shortest text that reads back as the same double, whatever the locale; unlike
    // General it keeps rounding residue, as in 0.30000000000000004.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string GlobalUtils::DeviceActionForHeader() {
    // Without a stored code the result is "_ANDROID".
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
    // An empty value is returned first, so a player without a code causes no warning.
    if (code.empty() || IsLobbyCode(code)) return code;
    engine::Log::Warning("the stored lobby code is not of the expected form; dropped");
    engine::Prefs::DeleteKey(kLobbyCodeKey);
    return {};
}

std::string GlobalUtils::Base64Encode(std::string_view text) {
    // Four characters for each three bytes begun: 4 bytes give 4 * (6 / 3) = 8. EVP_EncodeBlock
    // also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((text.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    out.resize(n > 0 ? size_t(n) : 0);
    return out;
}

std::string GlobalUtils::Base64Decode(std::string_view base64) {
    // Strict: the alphabet only (no blanks or line breaks), whole quads, "=" only as the last
    // one or two characters and only where the length needs it, unused bits zero. So each
    // byte string has exactly one text that reads as it.
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (base64.empty() || base64.size() % 4 != 0) return {};
    const size_t pad = base64.ends_with("==") ? 2 : base64.ends_with('=') ? 1 : 0;
    const std::string_view body = base64.substr(0, base64.size() - pad);
    if (body.find_first_not_of(kAlphabet) != std::string_view::npos) return {};
    if (pad) {
        // The last character before the padding carries bits that belong to no byte: four with
        // "==", two with "=". In "QQ==" Q is 16, whose low four bits are zero, so it passes;
        // "QR==" has 17 and is refused, though it would decode to the same "A".
        const size_t last = kAlphabet.find(body.back());
        if ((pad == 2 && (last & 0x0F)) || (pad == 1 && (last & 0x03))) return {};
    }
    // Sized for full quads, padding included: "QQ==" decodes to 3 bytes and is then cut by 2 to 1.
    std::string out(base64.size() / 4 * 3, '\0');
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(base64.data()), int(base64.size()));
    if (n < 0 || size_t(n) < pad) return {};
    // EVP_DecodeBlock counts "=" padding as zero bytes.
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
    // The lobby overrules the flag, which may still be set from a portrait game. The scene is
    // matched by name, so renaming it would end this exception.
    if (active && active->name == "LobbyScene") portrait = false;
    canvasReff->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvasReff->referenceResolution =
        portrait ? engine::Vec2{1080, 1920} : engine::Vec2{1920, 1080};
    canvasReff->matchWidthOrHeight = portrait ? 0.0f : 1.0f;
}

}  // namespace client

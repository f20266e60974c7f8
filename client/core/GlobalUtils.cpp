#include "client/core/GlobalUtils.h"

#include <openssl/evp.h>

#include <vector>

#include "client/core/ConstantMessages.h"
#include "client/core/GlobalData.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace client {

std::string GlobalUtils::DeviceActionForHeader() {
    return engine::Prefs::GetString("LOBBY_CODE", "") + "_" + DeviceType();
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

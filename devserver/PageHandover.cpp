#include "devserver/PageHandover.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "devserver/Reply.h"
#include "devserver/Server.h"
#include "devserver/SlotGames.h"
#include "devserver/State.h"

namespace devserver {

std::optional<std::string> PageEncipher(const std::string& key, const std::string& iv,
                                        const std::string& text) {
    if (key.size() != 32 || iv.size() != 16) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    std::vector<unsigned char> out(text.size() + 16);
    int written = 0, last = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &written,
                          reinterpret_cast<const unsigned char*>(text.data()),
                          int(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    const int length = written + last;
    std::string base64(size_t(4 * ((length + 2) / 3)) + 1, '\0');
    const int encoded =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), out.data(), length);
    base64.resize(size_t(encoded));
    return base64;
}

std::string PageHandoverJson(State& state, const std::string& key, const std::string& iv) {
    auto cipher = [&](const std::string& text) {
        auto out = PageEncipher(key, iv, text);
        if (!out)
            throw std::invalid_argument("the player-data key must be 32 characters, its IV 16");
        return *out;
    };
    Player* demo = state.accounts.FindByLogin(kDemoEmail);
    if (!demo) throw std::logic_error("no demo player");
    if (SlotGames().empty()) throw std::logic_error("no slot game");
    const Session session = state.accounts.SignIn(*demo, state.Now(), false);
    Json handover;
    handover[cipher("refreshToken")] = cipher(session.refresh.token);
    handover[cipher("lobbyCode")] = cipher(demo->lobbyCode.empty() ? kLobbyCode : demo->lobbyCode);
    handover[cipher("gameId")] = cipher(SlotGames().front().id);
    return handover.dump();
}

}  // namespace devserver

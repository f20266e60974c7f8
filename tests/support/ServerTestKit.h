#pragma once

// Speaking the local game server's wire contract directly over loopback HTTP: a client, the
// sign-in body, and readers for what comes back.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace test_support {

// Keep-alive with Nagle off (on, a keep-alive request waits about 40 ms); short time-outs so a
// hung route fails the test instead of stalling it.
inline std::unique_ptr<httplib::Client> LoopbackClient(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(2);
    client->set_read_timeout(5);
    return client;
}

// Null when nothing arrived, discarded when the body is not JSON.
inline nlohmann::json BodyOf(const httplib::Result& result) {
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
}

// 0 when nothing arrived.
inline int Status(const httplib::Result& result) {
    return result ? result->status : 0;
}

// A control action of the test server; its status (0 when nothing arrived).
inline int PostControl(httplib::Client& control, const std::string& action,
                       const nlohmann::json& body) {
    return Status(control.Post("/__control/" + action, body.dump(), "application/json"));
}

inline int64_t Cents(const nlohmann::json& tokens) {
    return std::llround(tokens.get<double>() * 100.0);
}

inline httplib::Headers Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

// The device fields the app sends with sign-in and registration.
inline nlohmann::json DeviceInfo() {
    return {{"browser", ""}, {"device", "ANDROID"}, {"deviceId", ""}, {"deviceType", "MOBILE"},
            {"ip", ""},      {"userAgent", ""}};
}

inline std::string LoginBody(const std::string& email, const std::string& password,
                             bool logOutOthers = true,
                             const nlohmann::json& deviceInfo = DeviceInfo()) {
    return nlohmann::json{{"deviceInfo", deviceInfo},
                          {"email", email},
                          {"password", password},
                          {"isEncrypt", false},
                          {"logOutFromOtherSession", logOutOthers}}
        .dump();
}

// A new player's registration body: Ada Lovelace under the given e-mail address.
inline nlohmann::json RegistrationBody(const std::string& email, const std::string& password,
                                       const std::string& inviteCode = "") {
    return {{"deviceInfo", DeviceInfo()},
            {"confirmPassword", password},
            {"email", email},
            {"firstName", "Ada"},
            {"lastName", "Lovelace"},
            {"password", password},
            {"playerRegistrationType", "APP_REGISTRATION"},
            {"isEncrypt", false},
            {"inviteCode", inviteCode}};
}

}  // namespace test_support

/*
 * Carries a refresh token out and the server's text back, as msg rather than message.
 */
#pragma once

#include <string>

#include "engine/Json.h"

namespace client {

struct Logout {
    struct Request {
        std::string refreshToken;
    };
    struct Response {
        std::string msg;
    };
};

CASINO_RECORD(Logout::Request, refreshToken)
CASINO_RECORD(Logout::Response, msg)

}  // namespace client

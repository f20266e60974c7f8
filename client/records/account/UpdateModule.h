/*
 * Holds the start-up version answer as one record, with a review and a production version string
 * for each platform, and names its fields for JSON.
 */
#pragma once

#include <string>

#include "engine/Json.h"

namespace client {

// The published app versions, asked for at start-up.
struct UpdateModule {
    struct android {
        std::string review;
        std::string production;
    };
    struct ios {
        std::string review;
        std::string production;
    };
    struct Response {
        bool deleted = false;
        std::string id;
        // The type is written qualified because the member takes the same name.
        UpdateModule::android android;
        UpdateModule::ios ios;
        bool shopStatus = false;
    };
};

CASINO_RECORD(UpdateModule::android, review, production)
CASINO_RECORD(UpdateModule::ios, review, production)
CASINO_RECORD(UpdateModule::Response, deleted, id, android, ios, shopStatus)

}  // namespace client

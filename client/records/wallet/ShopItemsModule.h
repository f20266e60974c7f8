#pragma once

#include <string>

#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// One shop package; the answer is an array of Response. "CUSTOM" marks a special offer.
struct ShopItemsModule {
    struct Response {
        engine::Json createdAt, updatedAt, createdBy, updatedBy;
        bool deleted = false;
        std::string id, name, code;
        double amount = 0, sweepToken = 0, gameToken = 0;
        std::string description;
        double discountAmount = 0;
        std::string type;
    };
    using Error = ServerError<engine::Json>;
};

CASINO_RECORD(ShopItemsModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              name, code, amount, sweepToken, gameToken, description, discountAmount, type)

}  // namespace client

/*
 * Plain data records for the shop's package list and its error body, each listed field by field in
 * CASINO_RECORD.
 */
#pragma once

#include <string>

#include "engine/Json.h"

namespace client {

// One shop package; the answer is an array of Response. "CUSTOM" marks a special offer.
struct ShopItemsModule {
    struct Response {
        // Held as raw Json, so the record commits to no type for these four.
        engine::Json createdAt, updatedAt, createdBy, updatedBy;
        bool deleted = false;
        std::string id, name, code;
        double amount = 0, sweepToken = 0, gameToken = 0;
        std::string description;
        double discountAmount = 0;
        std::string type;
    };
    struct Error {
        std::string timestamp, status;
        int code = 0;
        engine::Json error;
        std::string message;
        engine::Json fieldErrorDetails;
    };
};

// The list repeats the struct's members, so a field added above has to be added here too.
CASINO_RECORD(ShopItemsModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              name, code, amount, sweepToken, gameToken, description, discountAmount, type)
CASINO_RECORD(ShopItemsModule::Error, timestamp, status, code, error, message, fieldErrorDetails)

}  // namespace client

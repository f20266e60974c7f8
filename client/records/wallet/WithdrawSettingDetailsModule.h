/*
 * Defines a plain data record with no logic: a reply body whose fields are listed again in a
 * record macro, and an error type that carries raw JSON.
 */
#pragma once

#include <string>

#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// The lobby's purchase and withdraw settings: channel flags, identity-check rule, the
// sweep-token rate and limits.
struct WithdrawSettingDetailsModule {
    struct Response {
        engine::Json createdAt, updatedAt, createdBy, updatedBy, deleted;
        // These start at 0, withdrawApprovalRequired included, so a 0 can be a real figure or a
        // field that was never filled in.
        double amount = 0, sweepTokens = 0, minimumAmountWithdrawal = 0,
               withdrawApprovalRequired = 0, perTransactionLimit = 0, perDayTransactionLimit = 0;
        bool withdrawFromWinOnly = false, kycRequired = false, skrillPurchase = false,
             bankAccountPurchase = false, cashAppPurchase = false, skrillWithdraw = false,
             bankAccountWithdraw = false, cashAppWithdraw = false, isDailyBonusExpirable = false,
             paySafePurchase = false, paySafeWithdraw = false, verifiedPlayers = false;
    };
    using Error = ServerError<engine::Json>;
};

// The list names all the fields of Response; a field added above has to be added here too to
// become part of the record.
CASINO_RECORD(WithdrawSettingDetailsModule::Response, createdAt, updatedAt, createdBy, updatedBy,
              deleted, amount, sweepTokens, minimumAmountWithdrawal, withdrawApprovalRequired,
              perTransactionLimit, perDayTransactionLimit, withdrawFromWinOnly, kycRequired,
              skrillPurchase, bankAccountPurchase, cashAppPurchase, skrillWithdraw,
              bankAccountWithdraw, cashAppWithdraw, isDailyBonusExpirable, paySafePurchase,
              paySafeWithdraw, verifiedPlayers)

}  // namespace client

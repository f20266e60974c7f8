#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/records/account/AccountRecords.h"
#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// Withdraw requests as the history lists them; the withdraw answer carries the same records.
struct WithdrawRequestHistoryModule {
    struct Request {
        std::string text;
        int pageNumber = 0;
        int pageSize = 25;
        std::string directionId = "DESC";
        engine::Json sortById;
        std::string playerId, paymentProvider, withdrawStatus;
    };
    struct Lobby {
        std::string id, code, name, lobbyType, url, description;
        std::vector<std::string> location;
    };
    struct Parent {
        std::string userId, userType;
    };
    struct Player {
        engine::Json createdAt, updatedAt, createdBy;
        std::string updatedBy;
        bool deleted = false;
        std::string id, playerId, firstName, lastName, displayName, email;
        Lobby lobby;
        std::string phone, dialCode, city, state, stateId, country, countryId, photoId;
        bool active = false, emailVerified = false, phoneVerified = false;
        std::string zipCode, playerReputations, gender;
        bool deleteRequested = false;
        engine::Json accountDeletionScheduledAt, facebookId, twitterId, googleId;
        std::string playerRegistrationType;
        engine::Json tags;
        std::string address;
        engine::Json dob;
        bool isPromoted = false;
        double depositLimit = 0;
        int depositLimitDays = 0;
        bool kycVerified = false;
        std::string ipAddress;
        Parent parent;
        bool photoVerified = false;
        std::string cashAppId, skrillEmailId;
    };
    struct BankAccountDetails {
        std::string accountHolderName, accountNumber, bankName, routingNumber;
    };
    struct Datum {
        engine::Json createdAt, updatedAt;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, requestId;
        Player player;
        Lobby lobby;
        std::string skrillAccountEmail;
        BankAccountDetails bankAccountDetails;
        std::string paymentProvider;
        double amount = 0, sweepTokens = 0;
        std::string withdrawStatus, paymentStatus, paymentResponse, notes;
        engine::Json attachmentId, approvedDate, approvedBy;
    };
    struct MetaData {
        int totalElements = 0, totalPages = 0;
    };
    struct Response {
        std::vector<Datum> data;
        MetaData metaData;
    };
    using Error = ServerError<NoFieldDetails>;
};

CASINO_RECORD(WithdrawRequestHistoryModule::Request, text, pageNumber, pageSize, directionId,
              sortById, playerId, paymentProvider, withdrawStatus)
CASINO_RECORD(WithdrawRequestHistoryModule::Lobby, id, code, name, lobbyType, url, description,
              location)
CASINO_RECORD(WithdrawRequestHistoryModule::Parent, userId, userType)
CASINO_RECORD(WithdrawRequestHistoryModule::Player, createdAt, updatedAt, createdBy, updatedBy,
              deleted, id, playerId, firstName, lastName, displayName, email, lobby, phone,
              dialCode, city, state, stateId, country, countryId, photoId, active, emailVerified,
              phoneVerified, zipCode, playerReputations, gender, deleteRequested,
              accountDeletionScheduledAt, facebookId, twitterId, googleId, playerRegistrationType,
              tags, address, dob, isPromoted, depositLimit, depositLimitDays, kycVerified,
              ipAddress, parent, photoVerified, cashAppId, skrillEmailId)
CASINO_RECORD(WithdrawRequestHistoryModule::BankAccountDetails, accountHolderName, accountNumber,
              bankName, routingNumber)
CASINO_RECORD(WithdrawRequestHistoryModule::Datum, createdAt, updatedAt, createdBy, updatedBy,
              deleted, id, requestId, player, lobby, skrillAccountEmail, bankAccountDetails,
              paymentProvider, amount, sweepTokens, withdrawStatus, paymentStatus, paymentResponse,
              notes, attachmentId, approvedDate, approvedBy)
CASINO_RECORD(WithdrawRequestHistoryModule::MetaData, totalElements, totalPages)
CASINO_RECORD(WithdrawRequestHistoryModule::Response, data, metaData)

// The withdraw request and its answer.
struct WithdrawCashModule {
    struct DeviceInfo {
        std::string device = "ANDROID", deviceId, deviceType = "MOBILE", ip;
    };
    using BankAccountDetails = WithdrawRequestHistoryModule::BankAccountDetails;
    struct Request {
        // Whole cents as doubles: a float loses a cent above about 131072.
        double amount = 0;
        DeviceInfo deviceInfo;
        std::string paymentProvider, playerId;
        double tipTokens = 0;
        // Filled for a bank account only.
        std::optional<BankAccountDetails> bankAccountDetails;
        std::optional<std::string> cashAppId;
    };
    struct Response {
        int64_t createdAt = 0, updatedAt = 0;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, requestId;
        WithdrawRequestHistoryModule::Player player;
        WithdrawRequestHistoryModule::Lobby lobby;
        std::string skrillAccountEmail;
        engine::Json bankAccountDetails;
        std::string paymentProvider;
        double amount = 0, sweepTokens = 0;
        std::string withdrawStatus, paymentStatus, paymentResponse, notes;
        engine::Json attachmentId, approvedDate, approvedBy;
    };
    using Error = ServerError<NoFieldDetails>;
};

CASINO_RECORD(WithdrawCashModule::DeviceInfo, device, deviceId, deviceType, ip)
CASINO_RECORD(WithdrawCashModule::Request, amount, deviceInfo, paymentProvider, playerId, tipTokens,
              bankAccountDetails, cashAppId)
CASINO_RECORD(WithdrawCashModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              requestId, player, lobby, skrillAccountEmail, bankAccountDetails, paymentProvider,
              amount, sweepTokens, withdrawStatus, paymentStatus, paymentResponse, notes,
              attachmentId, approvedDate, approvedBy)

}  // namespace client

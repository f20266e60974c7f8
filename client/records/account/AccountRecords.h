/*
 * Holds the data that account calls send and get back: one-time codes, password changes, account
 * deletion, profile edits, and the country and state lists. A module struct is just a scope
 * grouping the shapes of one call, so short names like Request can repeat without clashing. Where
 * errors go through ServerError, its parameter gives the shape of the per-field texts. The
 * CASINO_RECORD lines at the end name the fields again, so a field added, renamed or removed in a
 * struct needs the same edit there.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// Parameter for ServerError where a call has no per-field errors, as in CheckKycStatusModule.
struct NoFieldDetails {};

// A confirmation that only carries the server's text.
struct MessageResponse {
    std::string message;
};

struct GenerateOtpModule {
    struct Request {
        std::string otpReceiverType;  // "EMAIL" or "PHONE"
    };
    // Not a ServerError, so a failed request for a code brings one text and nothing per field.
    struct Error {
        std::string message;
    };
};

struct VerifyOtpModule {
    struct Request {
        std::string otp, otpReceiverType;
    };
    // Mirrors the request's field names, so a bad code and a bad receiver type can be told apart.
    struct FieldErrorDetails {
        std::string otp, otpReceiverType;
    };
    using Error = ServerError<FieldErrorDetails>;
};

struct ForgotPasswordModule {
    struct Request {
        std::string email, otp, newPassword, confirmPassword;
        bool isEncrypt = false;
    };
    // Covers newPassword alone; a complaint about email, otp or confirmPassword has no slot of its
    // own here.
    struct FieldErrorDetails {
        std::string newPassword;
    };
    using Error = ServerError<FieldErrorDetails>;
};

struct ChangePasswordModule {
    struct Request {
        std::string currentPassword, newPassword, confirmPassword;
        bool isEncrypt = false;
    };
    struct FieldErrorDetails {
        std::string newPassword, currentPassword, confirmPassword;
    };
    using Error = ServerError<FieldErrorDetails>;
};

// The three deletion requests share their records.
struct DeleteAccountModule {
    struct Response {
        std::string message;
        // A point in time, not a count of days: subtract the current epoch ms and divide by
        // 86,400,000, so a difference of 172,800,000 is two days.
        int64_t dayRemainingToDelete = 0;  // epoch ms of the scheduled deletion
    };
    using Error = ServerError<engine::Json>;
};

struct UpdatePlayerProfileModule {
    // Has no mark for "unchanged": a field left alone holds an empty string, 0 or false. Each
    // field has a namesake of the same type in PlayerProfile::Player, so current values can be
    // copied over before the edited ones are set.
    struct Request {
        std::string city, country, countryId, dialCode, displayName, firstName, lastName, phone,
            photoId, email, skrillEmailId, cashAppId, state, stateId, zipCode, gender;
        bool deleteRequested = false;
        std::string accountDeletionScheduledAt, facebookId, twitterId, googleId,
            playerRegistrationType;
        std::vector<std::string> tags;
        std::string address;
        int64_t dob = 0;
        bool isPromoted = false;
        double depositLimit = 0;
        int32_t depositLimitDays = 0;
    };
    struct Response {
        std::string id, playerId, displayName, email, phone, dialCode, state, stateId, country,
            countryId, photoId;
        bool emailVerified = false, phoneVerified = false;
    };
    struct FieldErrorDetails {
        std::string displayName, country, state, phone, city;
    };
    using Error = ServerError<FieldErrorDetails>;
};

struct GetCountriesModule {
    // Describes a single country, while StatesModule::Response wraps its whole list in data.
    struct Response {
        engine::Json createdAt, updatedAt;
        std::string createdBy, updatedBy;
        bool deleted = false;
        std::string id, code, name, latitude, longitude, dialCode;
        bool active = false;
    };
};

struct StatesModule {
    struct Request {
        std::string accessToken;
    };
    struct Data {
        std::string id, name;
    };
    struct Response {
        std::vector<StatesModule::Data> data;
    };
};

// An empty record still gets its line, with no field names after the type.
CASINO_RECORD(NoFieldDetails)
CASINO_RECORD(MessageResponse, message)
CASINO_RECORD(GenerateOtpModule::Request, otpReceiverType)
CASINO_RECORD(GenerateOtpModule::Error, message)
CASINO_RECORD(VerifyOtpModule::Request, otp, otpReceiverType)
CASINO_RECORD(VerifyOtpModule::FieldErrorDetails, otp, otpReceiverType)
CASINO_RECORD(ForgotPasswordModule::Request, email, otp, newPassword, confirmPassword, isEncrypt)
CASINO_RECORD(ForgotPasswordModule::FieldErrorDetails, newPassword)
CASINO_RECORD(ChangePasswordModule::Request, currentPassword, newPassword, confirmPassword,
              isEncrypt)
CASINO_RECORD(ChangePasswordModule::FieldErrorDetails, newPassword, currentPassword,
              confirmPassword)
CASINO_RECORD(DeleteAccountModule::Response, message, dayRemainingToDelete)
CASINO_RECORD(UpdatePlayerProfileModule::Request, city, country, countryId, dialCode, displayName,
              firstName, lastName, phone, photoId, email, skrillEmailId, cashAppId, state, stateId,
              zipCode, gender, deleteRequested, accountDeletionScheduledAt, facebookId, twitterId,
              googleId, playerRegistrationType, tags, address, dob, isPromoted, depositLimit,
              depositLimitDays)
CASINO_RECORD(UpdatePlayerProfileModule::Response, id, playerId, displayName, email, phone,
              dialCode, state, stateId, country, countryId, photoId, emailVerified, phoneVerified)
CASINO_RECORD(UpdatePlayerProfileModule::FieldErrorDetails, displayName, country, state, phone,
              city)
CASINO_RECORD(GetCountriesModule::Response, createdAt, updatedAt, createdBy, updatedBy, deleted, id,
              code, name, latitude, longitude, dialCode, active)
CASINO_RECORD(StatesModule::Request, accessToken)
CASINO_RECORD(StatesModule::Data, id, name)
CASINO_RECORD(StatesModule::Response, data)

}  // namespace client

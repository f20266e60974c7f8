#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace devserver {

// One session of the verification service's stand-in.
struct KycSession {
    std::string id;
    std::string playerKey;  // the vendorData it was opened with: a player's record id
    std::string firstName, lastName, dateOfBirth, documentNumber, documentType, country;
    std::set<std::string> photos;  // contexts uploaded: "face", "document-front", "document-back"
    std::string status = "created";  // created, started, submitted, approved, declined, ...
    int64_t createdAtMs = 0, updatedAtMs = 0, submittedAtMs = 0;
    std::string decisionCode;  // once decided: 9001 approved, 9102 declined, 9104 expired
    bool deleted = false;
};

// The stand-in's sessions and what the control endpoint set for the next decisions.
struct KycService {
    std::map<std::string, KycSession> sessions;
    std::map<std::string, std::string> latestByPlayer;  // player record id -> session id
    std::string decisionCode = "9001";  // what a submitted session is decided as
    int64_t decisionDelayMs = 0;        // how long after the submit
};

}  // namespace devserver

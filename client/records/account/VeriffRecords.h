/*
 * Gives the bodies of a verification session their JSON shape: the person and document that go in,
 * the session that comes back, the image uploads and the status change. Several outer records hold
 * a single object, because the real fields sit one level down under a key such as verification or
 * image. The CASINO_RECORD lists repeat the member names, so a member and its entry there must
 * change together.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Json.h"

namespace client {

// The verification service's session records, field for field as the service names them.
struct Person {
    std::string firstName, lastName, dateOfBirth;
};
struct Document {
    std::string number, type, country;
};
struct PassDataVerification {
    std::string callback;
    Person person;
    Document document;
    std::string vendorData, timestamp;
};
struct PassedJsonData {
    PassDataVerification verification;
};

struct Verification {
    std::string id, url, sessionToken, baseUrl;
};
struct JsonDataGet {
    std::string status;
    Verification verification;
};

struct ImageUploadData {
    std::string content, context, timestamp;
    // Starts true, so a caller that leaves it alone sends true.
    bool inflowFeedback = true;
};
struct ImageUpload {
    ImageUploadData image;
};

struct UploadImageResponseData {
    std::string id, name, context;
    // Raw JSON here, though the upload itself sends its timestamp as text; check the kind before
    // reading it as a string.
    engine::Json timestamp;
    int32_t size = 0;
    std::string mimetype, url, sessionId;
};
struct UploadImageResponse {
    std::string status;
    UploadImageResponseData image;
};

struct PatchVerification {
    std::string status, timestamp;
};
struct PatchVerificationPassData {
    PatchVerification verification;
};

CASINO_RECORD(Person, firstName, lastName, dateOfBirth)
CASINO_RECORD(Document, number, type, country)
CASINO_RECORD(PassDataVerification, callback, person, document, vendorData, timestamp)
CASINO_RECORD(PassedJsonData, verification)
CASINO_RECORD(Verification, id, url, sessionToken, baseUrl)
CASINO_RECORD(JsonDataGet, status, verification)
CASINO_RECORD(ImageUploadData, content, context, timestamp, inflowFeedback)
CASINO_RECORD(ImageUpload, image)
CASINO_RECORD(UploadImageResponseData, id, name, context, timestamp, size, mimetype, url, sessionId)
CASINO_RECORD(UploadImageResponse, status, image)
CASINO_RECORD(PatchVerification, status, timestamp)
CASINO_RECORD(PatchVerificationPassData, verification)

}  // namespace client

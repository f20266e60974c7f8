#pragma once

#include <string>

#include "client/records/core/ServerError.h"
#include "engine/Json.h"

namespace client {

// The merchant's cash app id and the file id of its QR code picture.
struct GetCashAppDetailsModule {
    struct Response {
        std::string cashAppId, qrCodeImageId;
    };
    using Error = ServerError<engine::Json>;
};

// Whether a coupon code applies to a package, and the package's price with it.
struct ApplyCouponModule {
    struct Request {
        std::string code, lobbyPackageId;
    };
    struct Response {
        bool couponValid = false;
        double finalPackageAmount = 0, discountedPercentage = 0;
    };
    using Error = ServerError<engine::Json>;
};

// A payment the server initiates with the provider: its transaction id and hosted page.
struct GetPaymentURLModule {
    struct DeviceInfo {
        std::string device, deviceId, deviceType = "MOBILE", ip;
    };
    struct Request {
        std::string couponCode;
        DeviceInfo deviceInfo;
        std::string deviceType = "MOBILE";
        std::string lobbyPackageId;
        std::string paymentProvider = "SKRILL";
    };
    struct Response {
        std::string id, handleUrl;
    };
    using Error = ServerError<engine::Json>;
};

// The status and cancel answers are not read.
struct GetPayemtStatusModule {
    using Response = engine::Json;
};
struct CancelSkrillTransactionModule {
    using Response = engine::Json;
};

CASINO_RECORD(GetCashAppDetailsModule::Response, cashAppId, qrCodeImageId)
CASINO_RECORD(ApplyCouponModule::Request, code, lobbyPackageId)
CASINO_RECORD(ApplyCouponModule::Response, couponValid, finalPackageAmount, discountedPercentage)
CASINO_RECORD(GetPaymentURLModule::DeviceInfo, device, deviceId, deviceType, ip)
CASINO_RECORD(GetPaymentURLModule::Request, couponCode, deviceInfo, deviceType, lobbyPackageId,
              paymentProvider)
CASINO_RECORD(GetPaymentURLModule::Response, id, handleUrl)

}  // namespace client

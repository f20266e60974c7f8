#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "devserver/Reply.h"

namespace devserver {

// One package of the lobby's shop; prices and grants in integer cents.
struct ShopPackage {
    std::string id, name, code, type;  // type "CUSTOM": a special offer
    int64_t amountCents = 0;           // list price
    int64_t discountCents = 0;         // reduced price; 0: none
    int64_t gameTokenCents = 0, sweepTokenCents = 0;
};

// A coupon code; an empty packageId applies it to every package.
struct Coupon {
    std::string code;
    int64_t percent = 0;
    std::string packageId;
};

enum class PaymentStatus { Pending, Paid, Cancelled };

// A payment the player initiated; the hosted page knows it by its session key only.
struct Payment {
    std::string id;
    std::string playerKey;
    std::string packageId;
    std::string couponCode;
    std::string session;
    int64_t amountCents = 0;
    PaymentStatus status = PaymentStatus::Pending;
    bool credited = false;
};

// A payment session asked for directly at the provider (no game-server transaction).
struct DirectSession {
    std::string transactionId;
    std::string amount;
};

struct Shop {
    explicit Shop(uint64_t seed);

    std::vector<ShopPackage> packages;
    std::vector<Coupon> coupons;
    // The lobby's purchase and withdraw settings record, as the wire shows it.
    Json settings;
    std::string cashAppId, qrCodeImageId;
    std::map<std::string, Payment> payments;              // by transaction id
    std::map<std::string, DirectSession> directSessions;  // by session id
    int64_t lastPaymentNumber = 5000;
    // Control: Pay sends the browser back with an msid but leaves the payment pending.
    bool payLeavesPending = false;
    std::mt19937_64 random;

    const ShopPackage* FindPackage(const std::string& id) const;
    // The price the player pays before a coupon: the discount when it is below the list price.
    static int64_t PayableCents(const ShopPackage& package);
    // A session key that names nothing else.
    std::string NewSessionKey();
};

// The QR code picture of the cash app details.
inline constexpr const char* kCashAppQrPictureId = "5b0c9e2a-7d41-4f3e-9a86-c2d1e0f3a4b5";

}  // namespace devserver

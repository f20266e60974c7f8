#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Router.h"
#include "devserver/State.h"

namespace devserver {

// Shared by the game routes.
// Cents as the server's decimal token amount.
double Tokens(int64_t cents);
Json Ladder(const std::vector<int64_t>& cents);
// A query parameter, trimmed; "" when absent.
std::string QueryValue(const ApiRequest& request, const char* name);
// 400 "VALIDATION ERROR" naming the field.
Reply Rejected(State& state, const char* field, const char* reason);
Reply GameNotFound(State& state);
// One "@" with something before it and a dotted domain after it; no blanks.
bool LooksLikeEmail(const std::string& email);

// common/v1/...: app version, global settings, push-token save.
void AddCommonRoutes(Router& router, State& state);
// player/v1/...: registration, login, token refresh, logout, profile.
void AddAccountRoutes(Router& router, State& state);
// player/v1/player/...: profile edit, one-time codes, password change and reset, account
// deletion.
void AddProfileRoutes(Router& router, State& state);
// The country list, a country's states and their dial codes.
void AddCountryRoutes(Router& router, State& state);
// content/...: the downloadable-content catalogue and its entries, by hash or key.
void AddContentRoutes(Router& router, State& state);
// The signed-in lobby: slot and keno game lists, activity log, marketing templates.
void AddLobbyRoutes(Router& router, State& state);
// engine/v1/...: slot game set-up, game sessions and spins.
void AddSlotRoutes(Router& router, State& state);
// engine/v1/game/feature/play/...: the bonus plays that spins open, from their data to the
// close that credits the win.
void AddBonusRoutes(Router& router, State& state);
// chat/v1/chat-request/...: the player's chat with the lobby's support, its messages,
// read-all, unread counts and pings; the agent stand-in answers through the chat socket.
void AddChatRoutes(Router& router, State& state);

// Chat socket frames, Base64 JSON with the kind in "topic".
std::string ChatMessageFrame(State& state, const Chat& chat, const ChatMessage& message);
std::string ReadAllUpdateFrame(State& state, const Chat& chat);
std::string UnreadCountFrame(State& state, const Chat& chat);
// The control endpoint's chat-push body: {"kind": "message"|"read"|"unread"|"raw",
// "player": id (default the demo player), "text": ..., "attachments": n, "frame": raw text,
// "chat": id}; queues an agent message, read notice or raw frame for the player's sockets.
Reply ChatPushControl(State& state, const std::string& body);

// Around the lobby: today's winnings, referral levels, invitations, the public contact
// request and the attachment download.
void AddLobbyServicesRoutes(Router& router, State& state);
// Notes a win of a spin or a bonus close in the player's winnings of the server's day.
void NoteWin(State& state, const Player& player, Currency currency, int64_t cents);
// The control endpoint's lobby-services actions: POST ref-bonus (the referral answer, or
// {} for none), POST marketing-templates ([{imageId, actionUrl, sortOrder}]; unknown
// pictures get the sample one), GET invitations ({invitations, contactRequests}). Nothing
// when the action is not one of them.
std::optional<Reply> LobbyServicesControl(State& state, const std::string& method,
                                          const std::string& action, const std::string& body);
// The shop: purchase settings, packages, coupons, the cash app's details and payments, with
// the payment provider's hosted page, its return address and its direct session.
void AddShopRoutes(Router& router, State& state);
// The control endpoint's shop body: {"settings": {flag: value, ...}, "payLeavesPending": true,
// "cashAppId": "...", "qrCodeImageId": "..."}; answers the settings record.
Reply ShopControl(State& state, const std::string& body);
// support/v1/...: the ticket types and ticket creation.
void AddSupportRoutes(Router& router, State& state);
// auth/v1/file/...: picture uploads (PNG or JPEG, 5 MB at most), their deletion by the
// owner and downloads.
void AddFileRoutes(Router& router, State& state);

// kyc/v1/sessions/...: the outside verification service's stand-in, and the player's
// verification status (player/v1/player/veriff/<id>).
void AddKycRoutes(Router& router, State& state);
// The control endpoint's kyc-decision body: {"code": "9001"|"9102"|"9104", "delaySeconds": n}
// for the sessions submitted from then on.
Reply KycDecisionControl(State& state, const std::string& body);

// keno/v1/...: keno game set-up, play sessions, draws and the extra ball.
void AddKenoRoutes(Router& router, State& state);

// The control endpoint's force-draw body: {"drawn": [20 numbers, the last the fireball],
// "features": ["EB", "CW"], "bigWin": true, "megaWin": true, "extraDrawn": [3 numbers],
// "extraSize": 10, 15 or 20}.
Reply ForceDrawControl(State& state, const std::string& body);

// The control endpoint's force-spin body: {"game": "HRNS", "grid": [["M1", ...], ...],
// "freeSpins": 8, "bonus": true, a bonus code or a list of codes, "jackpot": true or a
// jackpot type}.
Reply ForceSpinControl(State& state, const std::string& body);

// The control endpoint's force-bonus body: the next play of the bonus code gets these
// numbers. {"code": "VLTX_LOCKER", "chances": 0, "totalCents": 800, "optionCents": [...],
// "multipliers": [...], "duration": "01:30", "optionCodes": [...]}; all but code optional.
Reply ForceBonusControl(State& state, const std::string& body);

// The control endpoint's outbox: every one-time code sent, oldest first.
Reply OutboxControl(State& state);

// The player record of the sign-in answer, or with profile the longer one of the profile.
Json PlayerRecord(const Player& player, bool profile);
Json StatisticsRecord(const Player& player, bool profile);

// PUT player/v1/player/profile, checked against the country list.
Reply UpdateProfile(State& state, const ApiRequest& request, Player& player);

}  // namespace devserver

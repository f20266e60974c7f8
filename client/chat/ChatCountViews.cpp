#include "client/chat/ChatCountViews.h"

#include <charconv>

#include "client/chat/LiveChatOrSupportView.h"
#include "client/core/Classes.h"
#include "client/core/ConstantMessages.h"
#include "client/core/WebApiUrls.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Singleton.h"

namespace client {

std::string CurrentTimeStamp() {
    return std::to_string(engine::Clock::NowUtcMs() / 1000);
}

void SilentChatRequestView::OnWebReqMessage(const std::string& msg, bool value,
                                            const WebExchange*) {
    engine::Log::Debug(std::string(ConstantMessages::ResponseData) + msg);
    isResponseSuccess = value;
}

bool SilentChatRequestView::TakeSuccess() {
    const bool ok = isResponseSuccess;
    isResponseSuccess = false;
    return ok;
}

void SilentChatRequestView::Announce(const std::string& url) {
    engine::Log::Debug(std::string(ConstantMessages::ApiName) + url);
    recallMethodName = "RecallAPI";
}

engine::Routine UnreadCountChatView::Fetch() {
    Announce(WebApiUrls::UnreadCountChat);
    auto res = co_await WebRequest::Get<UnreadCountChatModule::Response>(
        WebApiUrls::UnreadCountChat, MessageCallback());
    if (!TakeSuccess() || !res) co_return;
    if (Classes::instance) Classes::instance->unreadCountChatModuleRes = *res;
    if (LiveChatOrSupportView::instance)
        LiveChatOrSupportView::instance->OnDisplayNotifiationCount(res->unreadCount);
}

engine::Routine UnreadCountSupportView::Fetch() {
    Announce(WebApiUrls::UnreadCountSupport);
    auto res = co_await WebRequest::GetString(WebApiUrls::UnreadCountSupport, MessageCallback());
    if (!TakeSuccess() || !res) co_return;
    // A body that is not a bare decimal integer leaves the count as it was.
    int32_t value = 0;
    const char* begin = res->data();
    const char* end = begin + res->size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) {
        engine::Log::Warning("unread support count: not a number");
        co_return;
    }
    if (Classes::instance) Classes::instance->unreadCountSupportModuleRes.unreadCount = value;
}

void ReadAllMessagesView::Btn_ReadAllMessages(const std::string& id) {
    chatPosId = id;
    TryToGetResponse();
}

engine::Routine ReadAllMessagesView::Fetch() {
    Announce(WebApiUrls::ReadAllMessages);
    auto res = co_await WebRequest::GetList<ReadAllMessagesModule::Response>(
        WebApiUrls::ReadAllMessages + WebRequest::EscapeURL(chatPosId), MessageCallback());
    if (!TakeSuccess() || !res) co_return;
    if (Classes::instance) Classes::instance->readAllMessagesModuleRes = *res;
}

void ReadAllSupportMessagesView::Btn_ReadAllSupportMessages(const std::string& obj) {
    supportId = obj;
    TryToGetResponse();
}

engine::Routine ReadAllSupportMessagesView::Fetch() {
    Announce(WebApiUrls::ReadAllSupport);
    auto res = co_await WebRequest::GetList<ReadAllSupportMessagesModule::Response>(
        WebApiUrls::ReadAllSupport + WebRequest::EscapeURL(supportId), MessageCallback());
    if (!TakeSuccess() || !res) co_return;
    if (displayCount) displayCount->SetActive(false);
    if (Classes::instance) Classes::instance->readAllSupportMessagesModuleRes = *res;
}

void OnlinePingForChatView::Awake() {
    engine::Singleton::KeepFirst(instance, this);
}

void OnlinePingForChatView::Start() {
    // A later view hands its start to the first one, so one repetition runs.
    if (instance && instance.get() != this) {
        instance->StartPinging();
        return;
    }
    StartPinging();
}

void OnlinePingForChatView::StartPinging() {
    playerId = Classes::instance ? Classes::instance->playerProfRes.player.id : std::string();
    CancelInvoke("Btn_OnlinePingForChat");
    InvokeRepeating("Btn_OnlinePingForChat", 0, kInterval, [this] { Btn_OnlinePingForChat(); });
}

engine::Routine OnlinePingForChatView::Fetch() {
    // Without a signed-in player there is nobody to report online.
    if (playerId.empty()) co_return;
    std::string url = WebApiUrls::OnlinePingForChat + WebRequest::EscapeURL(playerId) +
                      "&requesterType=PLAYER&t=" + CurrentTimeStamp();
    Announce(url);
    co_await WebRequest::GetString(std::move(url), MessageCallback());
    TakeSuccess();
}

engine::Routine TypingForChatView::Fetch() {
    if (chatRequestId.empty()) co_return;
    std::string url = WebApiUrls::TypingForChat + WebRequest::EscapeURL(chatRequestId) +
                      "&requesterId=" + WebRequest::EscapeURL(posRequesterId) +
                      "&requesterType=PLAYER&t=" + CurrentTimeStamp();
    Announce(WebApiUrls::TypingForChat);
    co_await WebRequest::GetString(std::move(url), MessageCallback());
    TakeSuccess();
}

}  // namespace client

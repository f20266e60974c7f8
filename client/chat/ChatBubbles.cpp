#include "client/chat/ChatBubbles.h"

#include <cstdio>

#include "client/core/WebApiUrls.h"
#include "client/core/WebRequest.h"
#include "engine/Clock.h"
#include "engine/Transcript.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace client {

using engine::GameObject;

void ChatDetails::OnMessageRead(int index) {
    if (index > 0 && messageReadby) messageReadby->sprite = msgRead;
}

namespace {

const char* KindName(BubbleKind kind) {
    switch (kind) {
        case BubbleKind::Fetched:
            return "fetched";
        case BubbleKind::Unread:
            return "unread";
        case BubbleKind::Live:
            return "live";
        case BubbleKind::History:
            return "history";
    }
    return "";
}

engine::Text* TextAt(GameObject* root, const std::string& path) {
    GameObject* go = path.empty() ? nullptr : root->Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
}

void SetActiveAt(GameObject* root, const std::string& path, bool on) {
    if (GameObject* go = root->Find(path)) go->SetActive(on);
}

engine::Image* ImageAt(GameObject* root, const std::string& path) {
    GameObject* go = root->Find(path);
    return go ? go->GetComponent<engine::Image>() : nullptr;
}

engine::Vec2 Measure(GameObject* go) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(go->rectTransform());
    const auto r = go->rectTransform()->rect();
    return {r.width, r.height};
}

}  // namespace

std::string ChatBubbleBuilder::TimeText(int64_t ms, bool dashed) {
    // Whole seconds, an exact half to the even one.
    int64_t seconds = ms / 1000;
    int64_t rest = ms % 1000;
    if (rest < 0) rest += 1000, seconds -= 1;
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    const engine::LocalDateTime t = engine::Clock::ToLocal(seconds * 1000);
    char buffer[32];
    if (dashed)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day,
                      t.hour, t.minute);
    else
        std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d", t.day, t.month, t.year,
                      t.hour, t.minute);
    return buffer;
}

namespace {
void FollowPlaceholder(ChatBubblePlace* place) {
    if (!place->placeholder) return;
    auto* rt = place->gameObject()->rectTransform();
    rt->anchoredPosition = {rt->anchoredPosition.x, place->placeholder->anchoredPosition.y};
}
}  // namespace

void ChatBubbleBuilder::Rearrange(GameObject* parent) {
    if (!parent) return;
    auto* list = parent->GetComponent<ChatBubblePlaces>();
    if (!list || !list->complete) {
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* place = parent->GetChild(i)->GetComponent<ChatBubblePlace>())
                FollowPlaceholder(place);
        return;
    }
    // Bubbles destroyed or moved elsewhere since leave the list.
    std::erase_if(list->places, [parent](const engine::Ref<ChatBubblePlace>& ref) {
        ChatBubblePlace* place = ref.get();
        if (!place || place->gameObject()->parent() != parent) return true;
        FollowPlaceholder(place);
        return false;
    });
}

void ChatBubbleBuilder::ListPlace(GameObject* parent, ChatBubblePlace* place) {
    auto* list = parent->GetComponent<ChatBubblePlaces>();
    if (!list) {
        list = parent->AddComponent<ChatBubblePlaces>();
        // Bubbles placed before the list began are not in it.
        for (int i = 0; i < parent->childCount() && list->complete; ++i)
            if (auto* other = parent->GetChild(i)->GetComponent<ChatBubblePlace>())
                list->complete = other == place;
    }
    list->places.emplace_back(place);
}

namespace {

engine::Routine FetchPicture(std::string id, engine::Ref<engine::Image> image,
                             std::function<void(const std::string&)> onTap) {
    auto texture = co_await WebRequest::GetRemoteTexture(WebApiUrls::DownloadImageResponseURL +
                                                         WebRequest::EscapeURL(id) +
                                                         "/attachment.jpg");
    // A picture that cannot be had leaves the loading mark; nothing is reported.
    if (!texture || !image) co_return;
    const std::string sprite = ChatBubbleBuilder::AttachmentSprite(id);
    engine::Sprites::Set(sprite, texture);
    image->SetEnabled(true);
    image->sprite = sprite;
    if (GameObject* loading = image->gameObject()->Find("LoadingImg")) loading->SetActive(false);
    if (auto* button = image->gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener(image.get(), [onTap, sprite] {
            if (onTap) onTap(sprite);
        });
}

}  // namespace

void ChatBubbleBuilder::LoadPicture(const std::string& attachmentId, engine::Image* image) {
    if (!image || !owner) return;
    if (GameObject* loading = image->gameObject()->Find("LoadingImg")) loading->SetActive(true);
    if (GameObject* part = image->gameObject()->parent()) part->SetActive(true);
    owner->StartRoutine(FetchPicture(attachmentId, image, onPictureTap));
}

engine::Task<> ChatBubbleBuilder::Build(ChatBubbleSpec spec,
                                        std::function<void(GameObject*)> made) {
    const bool live = spec.kind == BubbleKind::Live;
    if (!live) co_await engine::EndOfFrame();
    engine::Ref<GameObject> parent = content ? content->gameObject() : nullptr;
    GameObject* source = spec.own ? ownTemplate.get() : otherTemplate.get();
    if (!parent || !source) co_return;
    const std::string name = spec.name.empty() ? std::to_string(spec.createdAt) : spec.name;
    engine::Ref<GameObject> bubble = engine::Instantiate(source, parent.get());
    last = bubble;
    if (bubbles) bubbles->push_back(bubble);
    bubble->SetActive(true);
    bubble->name = name;
    if (spec.kind == BubbleKind::History) bubble->transform()->SetAsFirstSibling();
    bubble->transform()->localScale = {1, 1, 1};
    if (made) made(bubble.get());

    // The read mark: fetched and history bubbles from their readers.
    if (spec.own && (spec.kind == BubbleKind::Fetched || spec.kind == BubbleKind::History))
        if (auto* details = bubble->GetComponent<ChatDetails>()) details->OnMessageRead(spec.readers);

    // The picture part.
    engine::Image* photo = ImageAt(bubble.get(), look.picturePath);
    const bool ownRule = spec.own && spec.kind != BubbleKind::Unread;
    if (live && spec.own) {
        SetActiveAt(bubble.get(), look.picturePart, false);
        if (photo) photo->SetEnabled(false);
        if (!spec.pendingPicture.empty() && photo) {
            SetActiveAt(bubble.get(), look.picturePart, true);
            photo->SetEnabled(true);
            photo->sprite = spec.pendingPicture;
            if (auto* button = photo->gameObject()->GetComponent<engine::Button>())
                button->onClick.AddListener(photo, [tap = onPictureTap, s = spec.pendingPicture] {
                    if (tap) tap(s);
                });
        }
    } else if (!spec.attachmentId.empty()) {
        SetActiveAt(bubble.get(), look.picturePart, true);
        LoadPicture(spec.attachmentId, photo);
    } else if (!ownRule) {
        SetActiveAt(bubble.get(), look.picturePart, false);
        if (photo) photo->SetEnabled(false);
    }

    if (spec.text.empty()) SetActiveAt(bubble.get(), look.textPart, false);
    engine::Text* description = TextAt(bubble.get(), look.textPath);
    if (description) description->SetText(engine::RichText::Escape(spec.text));

    // Measured a frame later; too wide a text is capped and measured again.
    co_await engine::EndOfFrame();
    if (!bubble || !parent) co_return;
    engine::Vec2 size = Measure(bubble.get());
    GameObject* descriptionObject = bubble->Find(look.textPath);
    auto* cap = descriptionObject ? descriptionObject->GetComponent<engine::LayoutElement>() : nullptr;
    if (size.x > look.widthCap && cap) {
        cap->SetEnabled(true);
        cap->preferredWidth = look.widthCap;
        cap->SetDirty();
        co_await engine::EndOfFrame();
        if (!bubble || !parent) co_return;
        size = Measure(bubble.get());
    } else if (cap) {
        cap->SetEnabled(false);
    }

    // The placeholder takes the bubble's place in the layout.
    GameObject* holder = GameObject::CreateUI(name + "_Temp", parent.get());
    auto* holderRect = holder->rectTransform();
    holderRect->pivot = {0, 1};
    holderRect->sizeDelta = size;
    auto* holderLayout = holder->AddComponent<engine::LayoutElement>();
    holderLayout->preferredHeight = size.y;
    holderLayout->preferredWidth = size.x;
    if (spec.kind == BubbleKind::History) holder->transform()->SetSiblingIndex(1);
    if (helpers) helpers->push_back(holder);
    if (auto* own = bubble->GetComponent<engine::LayoutElement>()) {
        own->ignoreLayout = true;
        own->SetDirty();
    } else {
        bubble->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    }
    auto* place = bubble->GetComponent<ChatBubblePlace>();
    if (!place) place = bubble->AddComponent<ChatBubblePlace>();
    place->placeholder = holderRect;
    place->own = spec.own;
    ListPlace(parent.get(), place);
    engine::LayoutRebuilder::MarkLayoutForRebuild(holderRect);

    // The time: a picture-only bubble shows it on its picture when it can.
    const std::string time = look.timePath.empty() ? std::string()
                                                   : TimeText(spec.createdAt, look.dashedDates);
    engine::Text* timeText = nullptr;
    const bool pictureOnly = spec.text.empty() && (!spec.attachmentId.empty() ||
                                                   (live && !spec.pendingPicture.empty()));
    if (pictureOnly && !look.timePath.empty())
        timeText = TextAt(bubble.get(), look.pictureTimePath);
    if (!timeText) timeText = TextAt(bubble.get(), look.timePath);
    if (timeText) timeText->SetText(time);

    co_await engine::EndOfFrame();
    if (!bubble || !parent) co_return;
    // The frame's own pass has laid the placeholder out; only what changed since is redone,
    // not the whole conversation again for each bubble.
    engine::Canvas::ForceUpdateCanvases();
    const float width = content->rect().width;
    auto* rt = bubble->rectTransform();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    const engine::Vec2 bubbleSize = {rt->rect().width, rt->rect().height};
    const bool right = spec.atRight.value_or(spec.own);
    rt->anchoredPosition = {right ? width - bubbleSize.x : 0, holderRect->anchoredPosition.y};
    Rearrange(parent.get());
    const std::string side = spec.own ? look.ownSide : look.otherSide;
    const std::string picture = !spec.attachmentId.empty()    ? spec.attachmentId
                                : !spec.pendingPicture.empty() ? "pending"
                                                               : "";
    using engine::TranscriptValue;
    if (look.announceKind)
        engine::Transcript::Emit(look.transcriptKind, {{"side", side},
                                                       {"kind", KindName(spec.kind)},
                                                       {"time", TranscriptValue::Quoted(time)},
                                                       {"text", TranscriptValue::Quoted(spec.text)},
                                                       {"picture", picture}});
    else
        engine::Transcript::Emit(look.transcriptKind,
                                 {{"side", side},
                                  {"text", TranscriptValue::Quoted(spec.text)},
                                  {"picture", picture}});
}

}  // namespace client

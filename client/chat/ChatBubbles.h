#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace client {

// The read mark of one bubble the player sent.
class ChatDetails : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> messageReadby;
    std::string msgRead = "chat_read";

    // Above 0 readers the mark takes the "read" look; otherwise nothing changes.
    void OnMessageRead(int index);
    bool IsRead() const { return messageReadby && messageReadby->sprite == msgRead; }
};

// A bubble's own placeholder: the content's layout places the placeholder and the bubble
// follows it, so bubbles with equal times never take each other's place.
class ChatBubblePlace : public engine::Behaviour {
  public:
    engine::Ref<engine::RectTransform> placeholder;
    bool own = false;
};

// The placed bubbles of one conversation's content, as the builder placed them, so that
// rearranging reads those alone instead of every child's components. A copy lists none of
// the copied bubbles and is not relied on.
class ChatBubblePlaces : public engine::Behaviour {
  public:
    std::vector<engine::Ref<ChatBubblePlace>> places;
    bool complete = true;

    ChatBubblePlaces() = default;
    ChatBubblePlaces(const ChatBubblePlaces& other) : engine::Behaviour(other), complete(false) {}
};

enum class BubbleKind { Fetched, Unread, Live, History };

// Where a template keeps its parts, and how the conversation shows them.
struct ChatBubbleLook {
    float widthCap = 460;
    std::string textPart = "ChatParent";
    std::string textPath = "ChatParent/ChatDescription";
    std::string timePath = "ChatParent/DateTime";  // empty: no time shown
    std::string picturePart = "PhotoImageContainer";
    std::string picturePath = "PhotoImageContainer/PhotoImage";
    std::string pictureTimePath = "PhotoImageContainer/DateTime";
    bool dashedDates = false;  // "yyyy-MM-dd HH:mm"; else "dd/MM/yyyy HH:mm"
    // The transcript kind and the words for the two sides.
    std::string transcriptKind = "chat bubble";
    std::string ownSide = "own", otherSide = "agent";
    bool announceKind = true;
};

struct ChatBubbleSpec {
    std::string text;  // plain; escaped for the label
    std::string attachmentId;
    bool own = false;
    int64_t createdAt = 0;
    int readers = 0;
    BubbleKind kind = BubbleKind::Fetched;
    std::string pendingPicture;  // an own live bubble: the sprite of the pending upload
    std::string name;            // empty: createdAt in decimal
    std::optional<bool> atRight;  // empty: own bubbles stand at the right edge
};

// The one recipe for conversation bubbles (chat window, history pages, ticket
// conversations): a copy of the side's template, measured a frame later and capped in
// width, a placeholder of its size in the content's layout, the time text, the picture,
// and the bubble moved to its placeholder at the side's edge.
class ChatBubbleBuilder {
  public:
    ChatBubbleLook look;
    engine::Ref<engine::GameObject> ownTemplate, otherTemplate;
    engine::Ref<engine::RectTransform> content;
    // Runs picture downloads; the conversation's view.
    engine::Ref<engine::Behaviour> owner;
    // Every bubble, and every placeholder, join these lists when given.
    std::vector<engine::Ref<engine::GameObject>>* bubbles = nullptr;
    std::vector<engine::Ref<engine::GameObject>>* helpers = nullptr;
    // A tap on a bubble's picture, with the picture's sprite.
    std::function<void(const std::string&)> onPictureTap;
    engine::Ref<engine::GameObject> last;

    // Builds one bubble over the next frames (a live one starts at once); `made` sees it
    // as soon as it exists.
    engine::Task<> Build(ChatBubbleSpec spec, std::function<void(engine::GameObject*)> made = {});

    // Moves every bubble of parent to its placeholder's height.
    static void Rearrange(engine::GameObject* parent);
    // Lists a placed bubble under parent for Rearrange.
    static void ListPlace(engine::GameObject* parent, ChatBubblePlace* place);
    // Local time to the minute, the seconds rounded half to even.
    static std::string TimeText(int64_t createdAtMs, bool dashed);
    // Fetches an attachment's picture into image; a tap then shows it full size.
    void LoadPicture(const std::string& attachmentId, engine::Image* image);

    static std::string AttachmentSprite(const std::string& id) { return "attachment:" + id; }
};

}  // namespace client

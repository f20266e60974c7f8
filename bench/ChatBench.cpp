// The live chat's conversation, built headless from the lobby's chat panel: laying in a
// conversation of N bubbles one after the other, as a fetched chat is shown, and adding one
// more bubble beside 500.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "client/chat/ChatBubbles.h"
#include "client/chat/ChatScene.h"
#include "client/chat/ChatViews.h"
#include "engine/Engine.h"
#include "engine/Transcript.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Starts the conversation's routines.
class Driver : public engine::Behaviour {};

class ChatRun {
  public:
    ChatRun() {
        client::BuildLiveChatPanel();
        auto* window = client::FindByIdWithMessagesView::instance.get();
        engine::GameObject* frame = engine::GameObject::FindInScenes("LiveChatCanvas/ChatWindow");
        if (!window || !frame) return;
        frame->transform()->localScale = {1, 1, 1};
        frame->SetActive(true);
        if (engine::GameObject* history = frame->Find("Conversation")) history->SetActive(true);
        // As the window prepares its builder for a conversation.
        builder_.ownTemplate = window->playerchatHitoryContainsBtn;
        builder_.otherTemplate = window->adminchatHitoryContainsBtn;
        builder_.content = window->openChatContent;
        builder_.look.widthCap = 460;
        driver_ = engine::GameObject::Create("Driver")->AddComponent<Driver>();
        builder_.owner = driver_;
        engine_.Step(kFrame);
        ok_ = builder_.content && builder_.ownTemplate && builder_.otherTemplate;
    }
    bool ok() const { return ok_; }

    // One bubble after the other, each built to the end before the next starts.
    void LayIn(int count) {
        bool done = false;
        driver_->StartRoutine(Bubbles(count, &done));
        for (int i = 0; i < count * 10 && !done; ++i) engine_.Step(kFrame);
    }
    int bubbles() const {
        return builder_.content ? builder_.content->gameObject()->childCount() : 0;
    }

  private:
    engine::Routine Bubbles(int count, bool* done) {
        for (int i = 0; i < count; ++i) {
            client::ChatBubbleSpec spec;
            spec.own = i % 3 == 0;
            spec.text = "Message " + std::to_string(next_) +
                        (i % 2 ? " with a longer line of words that the width cap wraps twice "
                                 "over before it ends"
                               : "");
            spec.createdAt = 1700000000000 + int64_t(next_++) * 1000;
            co_await builder_.Build(std::move(spec));
        }
        *done = true;
    }

    engine::Engine engine_{engine::EngineOptions{.seed = 5}};
    engine::TranscriptCapture capture_;
    client::ChatBubbleBuilder builder_;
    engine::Ref<Driver> driver_;
    int next_ = 0;
    bool ok_ = false;
};

void BM_ChatLayIn(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<ChatRun>();
        if (!run->ok()) {
            state.SkipWithError("the chat window was not built");
            return;
        }
        state.ResumeTiming();
        run->LayIn(int(state.range(0)));
        state.PauseTiming();
        state.counters["children"] = run->bubbles();
        run.reset();
        state.ResumeTiming();
    }
}

// The frames that build one bubble (about three) beside 500 others.
void BM_ChatAddBubbleAt500(benchmark::State& state) {
    ChatRun run;
    if (!run.ok()) {
        state.SkipWithError("the chat window was not built");
        return;
    }
    run.LayIn(500);
    for (auto _ : state) run.LayIn(1);
    state.counters["children"] = run.bubbles();
}

BENCHMARK(BM_ChatLayIn)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatAddBubbleAt500)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

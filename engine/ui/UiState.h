#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class RectTransform;
class Scene;

namespace ui_detail {

// The pointer as the event system tracks it between events.
struct PointerState {
    Vec2 position;
    bool pressed = false;
    Ref<GameObject> enter;                 // the object under the pointer
    std::vector<Ref<GameObject>> hovered;  // enter and the ancestors that got an enter
    Ref<GameObject> press;                 // receives up, and the click
    Ref<GameObject> rawPress;
    Ref<GameObject> drag;
    Ref<GameObject> lastPress;
    Vec2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1;
};

struct PointerCommand {
    enum class Kind : uint8_t { Move, Down, Up } kind;
    Vec2 position;
};

// Everything the UI keeps per engine. The engine owns it through the closures of the two
// systems it registers, so it ends with the engine, templates included.
struct UiState {
    // The state of the current engine, made (and its systems registered) on first use.
    static UiState& Get();
    // The same without making one: null while the engine goes away.
    static UiState* Peek();

    Engine* engine = nullptr;

    std::vector<Ref<Canvas>> canvases;  // enabled canvases in loaded scenes
    bool canvasesChanged = true;
    uint64_t screenVersion = ~uint64_t(0);

    std::vector<Ref<RectTransform>> dirtyLayouts;
    std::unordered_set<uint64_t> dirtyIds;
    // Rebuilt by force under a group: the next pass over their root places them again.
    std::vector<Ref<RectTransform>> forcedLayouts;

    std::vector<PointerCommand> inputQueue;
    Vec2 mousePosition;
    bool mouseHeld = false;
    int64_t downFrame = -1;
    int64_t upFrame = -1;
    // Keys queued for the next input phase, and the frame each last went down in.
    std::vector<int> keyQueue;
    std::unordered_map<int, int64_t> keyDownFrame;

    bool eventsEnabled = true;
    float dragThreshold = 10;
    PointerState pointer;

    std::unordered_map<std::string, std::function<GameObject*()>> builders;
    std::unordered_map<std::string, Ref<GameObject>> templates;
    std::unique_ptr<Scene> templateScene;  // never loaded

    UiState();
    ~UiState();
};

// Implemented beside the classes they serve.
void ProcessInput(UiState& state);                     // EventSystem.cpp
void RefreshCanvases(UiState& state, bool force);      // Canvas.cpp
void FlushLayouts(UiState& state);                     // Layout.cpp
void MarkLayout(UiState& state, RectTransform* rect);  // Layout.cpp
// For a layout component or a graphic that changed, was enabled or is going away: its own
// rectangle, or its parent's when its object is being destroyed. create is false in
// OnDisable, which also runs while the engine goes away.
void MarkLayoutFor(const Component* c, bool create);  // Layout.cpp

}  // namespace ui_detail
}  // namespace engine

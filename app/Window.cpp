/*
 * Opens a desktop window, turns its SDL events into engine input and shows software-rendered
 * pictures of the screen in it. Opening creates the SDL window and renderer, and a caller gets an
 * object only if both exist, so the other methods use them unchecked. Pumping maps mouse points
 * from window to screen coordinates before queuing them, while typed text and editing keys go
 * straight to the focused input field. Presenting first resizes the window if the engine's screen
 * has changed, then draws a picture at the renderer's output size and copies it through a
 * streaming texture that is kept between frames.
 */
#include "app/Window.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"

namespace app {

namespace {

// Half the screen's pixels on each side: a 1920x1080 screen fits a desktop.
constexpr int kShrink = 2;

}  // namespace

// The SDL handles start null so that a half-finished opening can be destroyed at any point.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    int screenWidth = 0, screenHeight = 0;
    // True between a left press seen by this window and its release.
    bool held = false;

    // Destroying a renderer also frees its textures, so the texture has to go first and the window
    // last.
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        // The video subsystem stays up to the process's end: quitting it unloads the X11
        // libraries SDL opened, and what they still hold then reads as leaked.
        if (window) SDL_DestroyWindow(window);
    }

    // The window follows the screen's proportions when it turns or changes size.
    void FollowScreen() {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        // Compares with the last screen size seen, not the window's size, so a window the user has
        // resized keeps its size until the screen itself changes.
        if (w == screenWidth && h == screenHeight) return;
        screenWidth = w;
        screenHeight = h;
        SDL_SetWindowSize(window, std::max(w / kShrink, 1), std::max(h / kShrink, 1));
    }

    // A window point as a screen point: (0, 0) at the lower left, in the screen's pixels.
    engine::Vec2 ToScreen(int x, int y) const {
        // Uses the window's current size, so clicks still land correctly after a resize. In a
        // 960x540 window over a 1920x1080 screen, (240, 135) becomes x = 240 * 1920 / 960 = 480
        // and y = (540 - 135) * 1080 / 540 = 810. The lower bound of 1 prevents a division by
        // zero.
        int w = 1, h = 1;
        SDL_GetWindowSize(window, &w, &h);
        w = std::max(w, 1);
        h = std::max(h, 1);
        return {float(x) * float(engine::Screen::width()) / float(w),
                float(h - y) * float(engine::Screen::height()) / float(h)};
    }
};

std::unique_ptr<Window> Window::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nobody anything.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL can initialise successfully with one of these drivers, so the success of the call above
    // does not prove that there is a display.
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev" || driver.empty()) {
        error = "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<Window> self(new Window);
    self->impl_ = std::make_unique<Impl>();
    Impl& s = *self->impl_;
    const int w = std::max(engine::Screen::width() / kShrink, 1);
    const int h = std::max(engine::Screen::height() / kShrink, 1);
    s.window = SDL_CreateWindow("Casino", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
    if (s.window) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.window || !s.renderer) {
        // The error text is copied before the return destroys self, whose clean-up makes further
        // SDL calls.
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Recorded so that the first Present does not resize a window that was just created at this
    // size.
    s.screenWidth = engine::Screen::width();
    s.screenHeight = engine::Screen::height();
    SDL_StartTextInput();
    return self;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Window::~Window() = default;

bool Window::PumpEvents() {
    Impl& s = *impl_;
    // Starts true on each call: a close is reported by the call that drains its event, and the
    // rest of the queue is still handled.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    s.held = true;
                    engine::Input::QueuePointerDown(s.ToScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release without a press seen here is dropped, so the queue gets no pointer up
                // without its pointer down.
                if (e.button.button == SDL_BUTTON_LEFT && s.held) {
                    s.held = false;
                    engine::Input::QueuePointerUp(s.ToScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves are queued whether or not the button is held.
                engine::Input::QueuePointerMove(s.ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_TEXTINPUT:
                if (auto* field = engine::InputField::focused()) field->TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // Escape is queued even while a field has the focus; Backspace and Return produce
                // no text event, so they are handled as keys.
                if (e.key.keysym.sym == SDLK_ESCAPE) {
                    engine::Input::QueueKeyPress(engine::KeyCode::Escape);
                } else if (auto* field = engine::InputField::focused()) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
                    if (e.key.keysym.sym == SDLK_RETURN) field->Submit();
                }
                break;
            default:
                break;
        }
    }
    return open;
}

void Window::Present() {
    Impl& s = *impl_;
    s.FollowScreen();
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(s.renderer, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The texture must match the picture's size exactly, so a new output size replaces it. After a
    // failed creation it is null, and the next frame tries again.
    if (!s.texture || w != s.textureWidth || h != s.textureHeight) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        // RGBA bytes in memory order.
        s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_STREAMING, w, h);
        s.textureWidth = w;
        s.textureHeight = h;
    }
    if (!s.texture) return;
    const engine::Texture2D picture = engine::SoftwareRenderer::DrawScreen(w, h);
    // The pitch is the byte length of one row, four bytes a pixel: 960 pixels make 3840 bytes.
    SDL_UpdateTexture(s.texture, nullptr, picture.rgba.data(), w * 4);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
}

}  // namespace app

/*
 * Parses a text of player steps and plays them against the running engine. ParseScript turns each
 * line into a step or stops at the first error; StartScript records transcript lines and starts
 * Run, a coroutine that performs the steps in order and yields to the engine between frames. The
 * recorded lines link the two sides: waits move forward through them, while guards search them
 * all. A step that cannot be done asks the application to quit with a failure code, and a script
 * that reaches its end quits with 0. An engine must exist before StartScript is called.
 */
#include "app/ScriptDriver.h"

#include "app/Pictures.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string_view>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/PageBridge.h"
#include "engine/Settings.h"
#include "engine/Transcript.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransformUtility.h"

namespace app {

namespace {

std::string Trim(const std::string& s) {
    // Carriage returns count as blanks, so a script with Windows line ends parses the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits off the first word.
std::string Word(std::string& rest) {
    // Leaves the remainder trimmed at its ends but untouched inside: "type Box a  b" yields "type"
    // and leaves "Box a  b". With nothing left it returns an empty string, which callers take as a
    // missing argument.
    rest = Trim(rest);
    size_t space = rest.find_first_of(" \t");
    std::string word = rest.substr(0, space);
    rest = space == std::string::npos ? std::string() : Trim(rest.substr(space));
    return word;
}

std::optional<double> Seconds(const std::string& text) {
    auto value = engine::Settings::ParseDouble(text);
    // The negated range also refuses NaN, for which both comparisons are false.
    if (!value || !(*value >= 0 && *value <= 1e6)) return std::nullopt;
    return value;
}

// Transcript lines seen since the script started, for waits to match.
struct Seen {
    // Kept whole, including lines that waits have passed, because a guard looks at the entire
    // history.
    std::vector<std::string> lines;
    // Index of the first line no wait has examined. With lines A, B, C, a wait for B leaves it at
    // 2, so a later wait for A needs a new A.
    size_t consumed = 0;
};

// Requests the quit but does not stop the script: the caller must leave the coroutine itself, or
// the following steps would still run.
void Fail(const ScriptStep& step, const std::string& why) {
    std::cerr << "casino-client: script line " << step.line << ": " << why << '\n';
    engine::Application::Quit(kExitScriptFailed);
}

// A step's pattern. One without any regular-expression syntax (most name a transcript kind)
// is searched for as plain text, which finds the same lines without the regex engine. Only
// the start of a long line is looked at: the regex matcher recurses per character.
class LineMatcher {
  public:
    explicit LineMatcher(const std::string& pattern) : text_(pattern) {
        // The regex is built once per matcher, not once per line. Its constructor throws on a bad
        // pattern, which ParseScript has ruled out by compiling each pattern beforehand.
        if (pattern.find_first_of("\\^$.|?*+()[]{}") != std::string::npos) regex_.emplace(pattern);
    }
    bool operator()(const std::string& line) const {
        // A view, so long lines are not copied. Text beyond the first 4096 characters cannot
        // match.
        const std::string_view head = std::string_view(line).substr(0, 4096);
        if (!regex_) return head.find(text_) != std::string_view::npos;
        return std::regex_search(head.begin(), head.end(), *regex_);
    }

  private:
    std::string text_;
    std::optional<std::regex> regex_;
};

bool SeenMatching(const Seen& seen, const std::string& pattern) {
    const LineMatcher matches(pattern);
    return std::any_of(seen.lines.begin(), seen.lines.end(), matches);
}

// The screen point at the middle of the object (its rectangle, else its enabled 2D collider),
// when the object or something inside it is on top there, as for a click.
std::optional<engine::Vec2> PressPoint(const std::string& path) {
    // Gives nothing for a missing or inactive object, for one with neither a rectangle nor an
    // enabled collider, and for one covered by something else.
    engine::GameObject* go = engine::GameObject::FindInScenes(path);
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    std::optional<engine::Vec2> at;
    if (go->rectTransform()) {
        at = engine::RectTransformUtility::WorldCenter(go->rectTransform());
    } else if (auto* collider = go->GetComponent<engine::Collider2D>();
               collider && collider->isActiveAndEnabled()) {
        at = engine::Physics2D::WorldToScreen(collider->worldCenter());
    }
    if (!at) return std::nullopt;
    // The topmost hit is often a child, such as a label on a button, so the walk goes up through
    // the parents until it meets the object or runs out.
    for (engine::GameObject* g = engine::EventSystem::Raycast(*at).gameObject; g; g = g->parent())
        if (g == go) return at;
    return std::nullopt;
}

// False (and the script failed) when the picture cannot be written.
bool Shoot(const ScriptStep& step, const std::string& folder, const std::string& name) {
    const std::string file = folder + "/" + name + ".png";
    // The transcript line is written after the file, so it names a picture that exists.
    if (auto error = SaveScreenshot(file)) {
        Fail(step, "screenshot " + *error);
        return false;
    }
    engine::Transcript::Emit("screenshot", {{"name", name}});
    return true;
}

std::string LineName(int line) {
    std::string digits = std::to_string(line);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "line-" + digits;
}

// The parameters are taken by value because the coroutine outlives the call that starts it:
// references would dangle after the first co_await.
engine::Routine Run(std::vector<ScriptStep> steps, std::shared_ptr<Seen> seen, std::string shots) {
    for (const ScriptStep& step : steps) {
        // A "when" step is skipped if nothing matched, an "unless" step if something did;
        // comparing the match with the flag covers both. A skipped step takes no frame and no
        // picture.
        if (!step.when.empty() && SeenMatching(*seen, step.when) == step.unless) continue;
        // Without a screenshots folder a shot is no step at all: the run keeps its timing.
        if (step.kind == ScriptStep::Kind::Shot && shots.empty()) continue;
        switch (step.kind) {
            case ScriptStep::Kind::Wait: {
                const LineMatcher matches(step.text);
                const double deadline = engine::Clock::Seconds() + step.seconds;
                bool found = false;
                while (!found) {
                    // The step of the loop runs after a match too, so the matching line is used up
                    // and the next wait starts behind it. Lines written before this wait began
                    // still count if no earlier wait passed them.
                    for (; seen->consumed < seen->lines.size() && !found; ++seen->consumed)
                        found = matches(seen->lines[seen->consumed]);
                    if (found) break;
                    // Tested after the scan, so even a wait of 0 seconds looks at the lines
                    // already there. The deadline is in engine time, not real time.
                    if (engine::Clock::Seconds() > deadline) {
                        Fail(step, "no transcript line matched \"" + step.text + "\" in time");
                        co_return;
                    }
                    co_await engine::NextFrame();
                }
                break;
            }
            case ScriptStep::Kind::Key:
                engine::Input::QueueKeyPress(engine::KeyCode::Escape);
                break;
            case ScriptStep::Kind::Click:
                if (!engine::EventSystem::ClickPath(step.path)) {
                    Fail(step, "nothing to tap at " + step.path);
                    co_return;
                }
                break;
            case ScriptStep::Kind::Type: {
                engine::GameObject* go = engine::GameObject::FindInScenes(step.path);
                auto* field = go ? go->GetComponent<engine::InputField>() : nullptr;
                if (!field || !field->IsInteractable()) {
                    Fail(step, "no input field to type into at " + step.path);
                    co_return;
                }
                field->Select();
                field->TypeText(step.text);
                break;
            }
            case ScriptStep::Kind::Hold: {
                const auto at = PressPoint(step.path);
                if (!at) {
                    Fail(step, "nothing to hold at " + step.path);
                    co_return;
                }
                // The point is found once, so the release happens where the press did even if the
                // object has moved meanwhile.
                engine::EventSystem::PointerDown(*at);
                co_await engine::WaitSeconds(step.seconds);
                engine::EventSystem::PointerUp(*at);
                break;
            }
            case ScriptStep::Kind::Drag: {
                const auto at = PressPoint(step.path);
                if (!at) {
                    Fail(step, "nothing to drag at " + step.path);
                    co_return;
                }
                // Queued, so games that poll the pointer see it held and moving too.
                engine::Input::QueuePointerDown(*at);
                co_await engine::NextFrame();
                const double start = engine::Clock::Seconds();
                const size_t n = step.offsets.size();
                auto along = [&](double elapsed) {
                    // Each offset is reached at its share of the time, linearly from the last.
                    const double leg = step.seconds / double(n);
                    // With 1 second and offsets 100,0 and 100,50, a leg lasts 0.5 s. At 0.75 s f
                    // is 1.5, so i is 1 and t is 0.5, giving 100,25 from the start. A drag of 0
                    // seconds has no leg to divide by and goes straight to the last offset.
                    double f = leg > 0 ? elapsed / leg : double(n);
                    if (f >= double(n)) f = double(n);
                    // At the very end f equals n, which is one past the last offset; the limit
                    // keeps i valid and t becomes 1.
                    const size_t i = std::min(size_t(f), n - 1);
                    const double t = f - double(i);
                    const auto from =
                        i == 0 ? std::pair<double, double>{0, 0} : step.offsets[i - 1];
                    const auto& to = step.offsets[i];
                    return *at + engine::Vec2{float(from.first + (to.first - from.first) * t),
                                              float(from.second + (to.second - from.second) * t)};
                };
                for (double elapsed = 0; elapsed < step.seconds;
                     elapsed = engine::Clock::Seconds() - start) {
                    engine::Input::QueuePointerMove(along(elapsed));
                    co_await engine::NextFrame();
                }
                // Frames rarely fall exactly on the end time, so the last position is queued
                // explicitly before the release.
                const engine::Vec2 end = along(step.seconds);
                engine::Input::QueuePointerMove(end);
                engine::Input::QueuePointerUp(end);
                break;
            }
            case ScriptStep::Kind::Choose: {
                engine::GameObject* go = engine::GameObject::FindInScenes(step.path);
                auto* dropdown = go ? go->GetComponent<engine::Dropdown>() : nullptr;
                // The order of the tests matters: Choose is reached with a valid, interactable
                // drop-down. stoi cannot throw here, since the parser admits one to six digits.
                if (!dropdown || !dropdown->IsInteractable() ||
                    !dropdown->Choose(std::stoi(step.text))) {
                    Fail(step, "no drop-down entry " + step.text + " to choose at " + step.path);
                    co_return;
                }
                break;
            }
            case ScriptStep::Kind::Submit: {
                engine::GameObject* go = engine::GameObject::FindInScenes(step.path);
                auto* field = go ? go->GetComponent<engine::InputField>() : nullptr;
                if (!field || !field->IsInteractable()) {
                    Fail(step, "no input field to submit at " + step.path);
                    co_return;
                }
                field->Submit();
                break;
            }
            case ScriptStep::Kind::Page:
                // A refused call is the page's business, not a failed step: its transcript
                // line says so.
                engine::PageBridge::Deliver(step.path, step.operation, step.text);
                break;
            case ScriptStep::Kind::Advance:
                co_await engine::WaitSeconds(step.seconds);
                break;
            case ScriptStep::Kind::Shot:
                if (!Shoot(step, shots, step.path)) co_return;
                break;
            case ScriptStep::Kind::End:
                // Leaves at once, so an end step gets no closing frame and no picture.
                engine::Application::Quit(0);
                co_return;
        }
        // Gives the engine a frame to act on the step before the picture is taken and the next
        // step begins. A shot step has already made its picture and gets no second one.
        co_await engine::NextFrame();
        if (!shots.empty() && step.kind != ScriptStep::Kind::Shot &&
            !Shoot(step, shots, LineName(step.line)))
            co_return;
    }
    engine::Application::Quit(0);
}

}  // namespace

// The result holds either the steps or an error, not both. An empty text is valid and yields no
// steps.
ParsedScript ParseScript(const std::string& text) {
    ParsedScript out;
    std::istringstream in(text);
    std::string raw;
    // Blank and comment lines are counted too, so the numbers in messages and picture names agree
    // with the file.
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string rest = Trim(raw);
        if (rest.empty() || rest[0] == '#') continue;
        auto error = [&](const std::string& why) {
            out.error = "line " + std::to_string(line) + ": " + why;
            out.steps.clear();
            return out;
        };
        // A placeholder; each verb's branch assigns the whole step anew.
        ScriptStep step{ScriptStep::Kind::End, 0, "", "", 0, ""};
        step.line = line;
        std::string when;
        const bool unless = rest.rfind("unless ", 0) == 0;
        if (unless || rest.rfind("when ", 0) == 0) {
            // "when /ready/ click Play" splits into the pattern "ready" and the step "click Play".
            // The pattern ends at the next slash, so it cannot contain one. One guard is read per
            // line; a second would be taken for an unknown verb.
            const std::string guard = unless ? "unless" : "when";
            rest = Trim(rest.substr(guard.size() + 1));
            size_t close =
                rest.size() > 1 && rest[0] == '/' ? rest.find('/', 1) : std::string::npos;
            if (close == std::string::npos)
                return error("expected: " + guard + " /<pattern>/ <step>");
            when = rest.substr(1, close - 1);
            rest = Trim(rest.substr(close + 1));
            // Compiled just to see whether it is valid. Otherwise the mistake would surface as an
            // exception in the middle of the run.
            try {
                std::regex check(when);
            } catch (const std::regex_error&) {
                return error("not a regular expression: " + when);
            }
        }
        const std::string verb = Word(rest);
        if (verb == "wait") {
            auto s = Seconds(Word(rest));
            // The pattern is the rest of the line and may hold spaces.
            if (!s || rest.empty()) return error("expected: wait <seconds> <pattern>");
            try {
                std::regex check(rest);
            } catch (const std::regex_error&) {
                return error("not a regular expression: " + rest);
            }
            step = {ScriptStep::Kind::Wait, *s, "", rest, line, ""};
        } else if (verb == "click") {
            if (rest.empty()) return error("expected: click <path>");
            step = {ScriptStep::Kind::Click, 0, rest, "", line, ""};
        } else if (verb == "type") {
            // The path is a single word here, as the text follows it. Empty text is accepted.
            std::string path = Word(rest);
            if (path.empty()) return error("expected: type <path> <text>");
            step = {ScriptStep::Kind::Type, 0, path, rest, line, ""};
        } else if (verb == "hold") {
            // The seconds come last: a path may hold spaces.
            const size_t space = rest.find_last_of(" \t");
            auto s = space == std::string::npos ? std::nullopt : Seconds(rest.substr(space + 1));
            if (!s) return error("expected: hold <path> <seconds>");
            step = {ScriptStep::Kind::Hold, *s, Trim(rest.substr(0, space)), "", line, ""};
        } else if (verb == "drag") {
            // Path and seconds are single words, because a varying number of offsets comes after
            // them.
            std::string path = Word(rest);
            auto s = Seconds(Word(rest));
            std::vector<std::pair<double, double>> offsets;
            bool good = !path.empty() && s.has_value();
            // An empty word marks the end of the line. The first bad offset clears good and ends
            // the loop; NaN fails the limits in the same way as a value that is too large.
            for (std::string offset = Word(rest); good && !offset.empty(); offset = Word(rest)) {
                const size_t comma = offset.find(',');
                auto dx = comma == std::string::npos
                              ? std::nullopt
                              : engine::Settings::ParseDouble(offset.substr(0, comma));
                auto dy = comma == std::string::npos
                              ? std::nullopt
                              : engine::Settings::ParseDouble(offset.substr(comma + 1));
                good = dx && dy && std::abs(*dx) <= 1e5 && std::abs(*dy) <= 1e5;
                if (good) offsets.emplace_back(*dx, *dy);
            }
            if (!good || offsets.empty())
                return error("expected: drag <path> <seconds> <dx,dy> ...");
            step = {ScriptStep::Kind::Drag, *s, path, "", line, "", false, std::move(offsets)};
        } else if (verb == "key") {
            if (rest != "escape") return error("expected: key escape");
            step = {ScriptStep::Kind::Key, 0, "", rest, line, ""};
        } else if (verb == "choose") {
            std::string path = Word(rest);
            const std::string index = Word(rest);
            // Six digits at the most keep the number far below the range of int, so the conversion
            // during the run cannot overflow.
            if (path.empty() || index.empty() ||
                index.find_first_not_of("0123456789") != std::string::npos || index.size() > 6)
                return error("expected: choose <path> <index>");
            step = {ScriptStep::Kind::Choose, 0, path, index, line, ""};
        } else if (verb == "submit") {
            if (rest.empty()) return error("expected: submit <path>");
            step = {ScriptStep::Kind::Submit, 0, rest, "", line, ""};
        } else if (verb == "page") {
            std::string object = Word(rest);
            std::string operation = Word(rest);
            if (object.empty() || operation.empty())
                return error("expected: page <object> <operation> <text>");
            // The object's name travels in the path field and the remaining text in the text
            // field; the operation has a field of its own.
            step = {ScriptStep::Kind::Page, 0, object, rest, line, ""};
            step.operation = operation;
        } else if (verb == "advance") {
            auto s = Seconds(Word(rest));
            if (!s) return error("expected: advance <seconds>");
            step = {ScriptStep::Kind::Advance, *s, "", "", line, ""};
        } else if (verb == "shot") {
            // The name becomes part of a file path in Shoot, so the check here is what keeps the
            // picture inside the screenshots folder.
            if (!IsPictureName(rest))
                return error("expected: shot <name> (letters, digits, '.', '_', '-')");
            step = {ScriptStep::Kind::Shot, 0, rest, "", line, ""};
        } else if (verb == "end") {
            step = {ScriptStep::Kind::End, 0, "", "", line, ""};
        } else {
            return error("unknown step \"" + verb + "\"");
        }
        // Set after the branches, since each of them overwrites the whole step, guard included.
        step.when = when;
        step.unless = unless;
        out.steps.push_back(std::move(step));
    }
    return out;
}

void StartScript(std::vector<ScriptStep> steps, std::string screenshotsDir) {
    // Owned jointly by the listener and the coroutine, so it stays valid whichever of them goes
    // first.
    auto seen = std::make_shared<Seen>();
    // Added before the routine starts, so lines caused by the first step are already recorded.
    engine::Transcript::AddListener(
        [seen](const std::string& line) { seen->lines.push_back(line); });
    engine::Engine::Get().StartGlobalRoutine(
        Run(std::move(steps), seen, std::move(screenshotsDir)));
}

}  // namespace app

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A plain-text script of player steps, one per line ('#' starts a comment):
//   wait <seconds> <regular expression>   a transcript line matching it, within that much
//                                          virtual time from this step
//   click <object path>                    a tap on the object, through the event system
//   type <object path> <text>              text typed into the input field there
//   hold <object path> <seconds>           a press on the object held that long, then let go
//   drag <object path> <seconds> DX,DY ... a press at the object's centre moved through the
//                                          pixel offsets from there (x right, y up), evenly
//                                          over the seconds, then let go
//   key escape                             a press of the device's back key
//   choose <object path> <index>           the drop-down there set to entry index
//   submit <object path>                   the input field there submitted (its end edit)
//   page <object> <operation> <text>       a call from the hosting page through the page
//                                          bridge (the text is the rest of the line)
//   advance <seconds>                      let virtual time pass
//   shot <name>                            a picture of the screen as <screenshots>/<name>.png
//                                          (nothing without a screenshots folder)
//   end                                    stop the client (exit code 0)
//   when /<pattern>/ <step>                the step only if a transcript line seen so far
//                                          matches the pattern
//   unless /<pattern>/ <step>              the step only if no line seen so far matches it
// A step that fails stops the client with exit code 3 and a message on standard error.
struct ScriptStep {
    enum class Kind { Wait, Click, Type, Hold, Key, Advance, End, Choose, Submit, Drag, Page, Shot };
    Kind kind;
    double seconds = 0;
    std::string path;  // the object of a click, type, hold, choose or submit; a shot's name
    std::string text;  // the pattern of a wait, the text of a type, the index of a choose
    int line = 0;
    std::string when;     // non-empty: run only if a line seen so far matches it
    bool unless = false;  // the other way round: only if no line seen so far matches
    std::vector<std::pair<double, double>> offsets{};  // a drag's way, from the press point
    std::string operation{};                           // a page call's operation
};

// The steps, or the first error ("line 3: ...").
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::string error;
};
ParsedScript ParseScript(const std::string& text);

// Starts running the steps alongside the frame loop; the client stops when they end. With a
// screenshots folder, a picture of the screen follows every step as line-NNNN.png (its line).
void StartScript(std::vector<ScriptStep> steps, std::string screenshotsDir = {});

inline constexpr int kExitScriptFailed = 3;

}  // namespace app

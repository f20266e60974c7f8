/*
 * Parses rich-text markup into styled spans, and counts, wraps and cuts the resulting plain text
 * by code points. Parse walks the input once: tags change a running style, and characters join the
 * last span while its style still matches. Strip joins the spans into the text that layout and
 * character counts work on. Measure caches that text with its line figures, and preferredHeight
 * keeps its latest wrapped line count in the same cache.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {

namespace RichText {

namespace {

constexpr size_t kMaxTag = 32;  // longer brackets are text, not tags

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which bytes of UTF-8 text can be where char
    // is signed; hence the cast.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<Color> ParseHexColor(std::string_view v) {
    // The length test keeps a lone quote from matching itself as both ends, which would make
    // size() - 2 wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty() || v.front() != '#') return std::nullopt;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque color: "#ff0000" becomes 1, 0, 0, 1.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.size() / 2; ++i) {
        unsigned value = 0;
        const char* first = v.data() + i * 2;
        auto [ptr, ec] = std::from_chars(first, first + 2, value, 16);
        // from_chars stops quietly at the first character that is not a hex digit: "1g" yields 1
        // with ptr one short, so the end position is checked too.
        if (ec != std::errc() || ptr != first + 2) return std::nullopt;
        channel[i] = float(value) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

// "#rrggbb", "#rrggbbaa" or one of the names rich text knows ("yellow", "white", ...).
std::optional<Color> ParseColor(std::string_view v) {
    if (auto hex = ParseHexColor(v)) return hex;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    const std::string name = Lower(v);
    for (const Named& n : kNames)
        if (n.name == name) return n.color;
    return std::nullopt;
}

// The style in force while parsing. Colors and sizes are stacks, so a closing tag returns to the
// enclosing value; bold and italic are nesting depths, so in <b><b>x</b>y</b> the y is still bold.
struct Style {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
};

enum class Tag : uint8_t { None, Style, LineBreak };

// Applies one tag's body (between the brackets) to the style.
Tag ApplyTag(std::string_view body, Style& style) {
    const std::string tag = Lower(body);
    if (tag == "br" || tag == "br/" || tag == "br /") return Tag::LineBreak;
    if (tag == "b") {
        ++style.bold;
    } else if (tag == "i") {
        ++style.italic;
    } else if (tag == "/b") {
        // Held at 0 so that a stray closing tag does not cancel the next opening one.
        style.bold = std::max(0, style.bold - 1);
    } else if (tag == "/i") {
        style.italic = std::max(0, style.italic - 1);
    } else if (tag == "/color") {
        if (!style.colors.empty()) style.colors.pop_back();
    } else if (tag == "/size") {
        if (!style.sizes.empty()) style.sizes.pop_back();
    } else if (tag.starts_with("color=")) {
        auto c = ParseColor(body.substr(6));
        if (!c) return Tag::None;
        style.colors.push_back(*c);
    } else if (tag.starts_with("size=")) {
        int size = 0;
        std::string_view v = std::string_view(tag).substr(5);
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The whole value must be a positive number: "12px" is refused, and so is 0, which in a
        // Span means the text's own size. A refused tag stays visible as text.
        if (ec != std::errc() || ptr != v.data() + v.size() || size <= 0) return Tag::None;
        style.sizes.push_back(size);
    } else {
        return Tag::None;
    }
    return Tag::Style;
}

// Compares the style in effect, not the nesting, so a second <b> inside a first starts no new
// span. It must agree with SpanOf: a field they treated differently would make Parse open a span
// for each character.
bool SameStyle(const Span& span, const Style& style) {
    const std::optional<Color> color =
        style.colors.empty() ? std::nullopt : std::optional<Color>(style.colors.back());
    return span.color == color && span.bold == (style.bold > 0) &&
           span.italic == (style.italic > 0) &&
           span.size == (style.sizes.empty() ? 0 : style.sizes.back());
}

Span SpanOf(const Style& style) {
    Span s;
    if (!style.colors.empty()) s.color = style.colors.back();
    s.bold = style.bold > 0;
    s.italic = style.italic > 0;
    s.size = style.sizes.empty() ? 0 : style.sizes.back();
    return s;
}

}  // namespace

std::vector<Span> Parse(std::string_view in) {
    std::vector<Span> spans;
    Style style;
    // Opens a span only when there is a character to put in it, so "<b></b>" yields none. The
    // returned reference lasts until the next span is pushed, so it is used at once and not kept.
    auto current = [&]() -> std::string& {
        if (spans.empty() || !SameStyle(spans.back(), style)) spans.push_back(SpanOf(style));
        return spans.back().text;
    };
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        if (c == '<') {
            const size_t close = in.find('>', i + 1);
            const size_t open = in.find('<', i + 1);
            // Another '<' before the '>' means this one opens no tag: in "a < b <i>c</i>" the
            // first stays text and <i> still works. When no further '<' exists, open is npos, the
            // largest value, and the test passes.
            if (close != std::string_view::npos && close - i - 1 <= kMaxTag && close < open) {
                const Tag tag = ApplyTag(in.substr(i + 1, close - i - 1), style);
                if (tag == Tag::LineBreak) current() += '\n';
                if (tag != Tag::None) {
                    i = close + 1;
                    continue;
                }
            }
        } else if (c == '&') {
            if (in.substr(i, 4) == "&lt;") {
                current() += '<';
                // Steps past the whole entity, so decoded output is not read again: "&amp;lt;"
                // becomes "&lt;", not '<'.
                i += 4;
                continue;
            }
            if (in.substr(i, 5) == "&amp;") {
                current() += '&';
                i += 5;
                continue;
            }
        }
        current() += c;
        ++i;
    }
    std::erase_if(spans, [](const Span& s) { return s.text.empty(); });
    return spans;
}

std::string Strip(std::string_view markup) {
    std::string out;
    for (const Span& s : Parse(markup)) out += s.text;
    return out;
}

std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // '>' needs no escaping, since Parse looks for it only after a '<'.
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace RichText

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    Forget();
    SetLayoutDirty();
}

void Text::SetFontSize(int value) {
    if (value == fontSize_) return;
    // The cache stays valid: its lengths are code points, whatever the font size, and the wrapped
    // count is checked against the line capacity on each use.
    fontSize_ = value;
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    Forget();
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode value) {
    if (value == overflow_) return;
    overflow_ = value;
    SetLayoutDirty();
}

std::string Text::plainText() const {
    return richText_ ? RichText::Strip(text_) : text_;
}

std::vector<RichText::Span> Text::spans() const {
    if (richText_) return RichText::Parse(text_);
    if (text_.empty()) return {};
    RichText::Span s;
    s.text = text_;
    return {s};
}

namespace {
struct Metric {
    size_t longest = 0;  // code points
    size_t lines = 0;
};
Metric MeasurePlain(const std::string& plain) {
    Metric m;
    if (plain.empty()) return m;
    size_t line = 0;
    // Each '\n' opens a further line, even at the very end: "ab\n" has two lines, the longest 2.
    m.lines = 1;
    for (unsigned char c : plain) {
        if (c == '\n') {
            m.longest = std::max(m.longest, line);
            line = 0;
            ++m.lines;
        } else if ((c & 0xC0) != 0x80) {
            ++line;  // a lead byte starts a code point; continuation bytes don't
        }
    }
    // The last line has no '\n' after it to record its length.
    m.longest = std::max(m.longest, line);
    return m;
}

// Lines of a non-empty text when at most perLine code points fit a line: greedy, by words.
size_t WrappedLines(const std::string& plain, size_t perLine) {
    // perLine must be at least 1, as it is a divisor below. With 5 per line, "ab cde fghijkl"
    // takes four lines: "ab", "cde", "fghij", "kl".
    size_t lines = 1;
    size_t used = 0;  // code points on the current line
    size_t gap = 0;   // spaces since the last word
    size_t i = 0;
    while (i < plain.size()) {
        const char c = plain[i];
        if (c == '\n' || c == ' ') {
            if (c == '\n') {
                ++lines;
                used = gap = 0;
            } else {
                ++gap;
            }
            ++i;
            continue;
        }
        size_t word = 0;
        for (; i < plain.size() && plain[i] != ' ' && plain[i] != '\n'; ++i)
            if ((static_cast<unsigned char>(plain[i]) & 0xC0) != 0x80) ++word;
        // Spaces count only once a word follows them on the same line, so trailing spaces never
        // add a line.
        size_t end = used + gap + word;
        if (used > 0 && end > perLine) {
            ++lines;
            end = word;
        }
        if (end > perLine) {
            // Subtracting 1 keeps an exact fit from opening an empty line: 10 code points at 5 per
            // line add one line and leave 5 used, not 0.
            const size_t extra = (end - 1) / perLine;
            lines += extra;
            end -= extra * perLine;
        }
        used = end;
        gap = 0;
    }
    return lines;
}
}  // namespace

const Text::Measured& Text::Measure() const {
    if (!measured_.valid) {
        measured_.plain = plainText();
        const Metric m = MeasurePlain(measured_.plain);
        measured_.longest = m.longest;
        measured_.lines = m.lines;
        // 0 marks the wrapped count as not yet taken; preferredHeight never asks for fewer than 1
        // per line.
        measured_.wrapWidth = 0;
        measured_.valid = true;
    }
    return measured_;
}

float Text::preferredWidth() const {
    return float(Measure().longest) * float(fontSize_) * kCharWidth;
}

float Text::preferredHeight() const {
    const Measured& m = Measure();
    size_t lines = m.lines;
    const float charWidth = float(fontSize_) * kCharWidth;
    // A font size of 0 or less would make the division below meaningless, so wrapping is skipped.
    if (overflow_ == HorizontalWrapMode::Wrap && lines > 0 && charWidth > 0) {
        const float width = rectTransform() ? rectTransform()->rect().width : 0;
        // At size 14 a character is 7 wide, so a width of 100 holds 14. A rectangle narrower than
        // one character still gets one per line.
        const size_t perLine = size_t(std::max(1.0f, std::floor(width / charWidth)));
        if (m.wrapWidth != perLine) {
            // m refers to measured_ itself, so the count written here is what m.wrapLines reads
            // below.
            measured_.wrapLines = WrappedLines(m.plain, perLine);
            measured_.wrapWidth = perLine;
        }
        lines = m.wrapLines;
    }
    return float(lines) * float(fontSize_) * kLineHeight;
}

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int Text::characterCount() const {
    int count = 0;
    for (char c : plainText())
        if (!IsContinuationByte(c)) ++count;
    return count;
}

std::string Text::visibleText() const {
    std::string plain = plainText();
    if (maxVisibleCharacters < 0) return plain;
    int seen = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        if (IsContinuationByte(plain[i])) continue;
        // The cut falls on the first byte of the character after the last visible one, so no
        // multi-byte character is split: a limit of 2 on "aéb" returns the three bytes of "aé".
        if (seen++ == maxVisibleCharacters) return plain.substr(0, i);
    }
    return plain;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The rich-text subset texts understand. Tags: <br> (also <br/>) is a line break;
// <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <b>, <i> and <size=N> style what they
// enclose. Tag names are case-insensitive; anything else in angle brackets is plain text.
// Two entities are decoded, so outside text can be shown as it is: &lt; reads as '<' and
// &amp; as '&'.
namespace RichText {

struct Span {
    std::string text;  // line breaks as '\n'
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
};

std::vector<Span> Parse(std::string_view markup);
// The text a player reads: tags removed, <br> as '\n', entities decoded.
std::string Strip(std::string_view markup);
// Neutralises markup in outside text (a player's name, a server message): '&' becomes &amp;
// and '<' becomes &lt;, so Strip(Escape(s)) == s and nothing in s can open a tag.
std::string Escape(std::string_view text);

}  // namespace RichText

enum class HorizontalWrapMode : uint8_t { Wrap, Overflow };

// A label. The layout metric is deterministic and needs no font: a character (a UTF-8 code
// point) is fontSize * 0.5 wide and a line fontSize * 1.2 high. Lines break at line breaks
// and, when wrapping, wherever the next word would cross the rectangle's width. An empty
// text measures 0 by 0.
class Text : public Graphic {
  public:
    static constexpr float kCharWidth = 0.5f;   // of fontSize
    static constexpr float kLineHeight = 1.2f;  // of fontSize

    std::string font;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // As set, markup included.
    const std::string& text() const { return text_; }
    // The setters ask for a layout pass when the value changes.
    void SetText(std::string value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int value);
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    // Wrap breaks a line before a word that would not fit the width (the spaces there go; a
    // word longer than a line breaks anywhere). Overflow breaks only at line breaks.
    HorizontalWrapMode horizontalOverflow() const { return overflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode value);

    // What a player reads: with rich text on, RichText::Strip of the text; else the text.
    std::string plainText() const;
    std::vector<RichText::Span> spans() const;
    // The longest line without wrapping.
    float preferredWidth() const;
    // The lines at the rectangle's current width; layout passes set widths before heights.
    float preferredHeight() const;

    // Typewriters reveal a text by raising how many of its characters show; below 0 all do.
    int maxVisibleCharacters = -1;
    // The characters a player reads (code points of plainText, line breaks included).
    int characterCount() const;
    // What shows under maxVisibleCharacters.
    std::string visibleText() const;

  private:
    // What a layout pass asks of the text, kept until the text or its markup rule changes.
    struct Measured {
        bool valid = false;
        std::string plain;
        size_t longest = 0;  // code points of the longest line
        size_t lines = 0;
        size_t wrapWidth = 0;  // code points a line held when wrapLines was counted; 0: none
        size_t wrapLines = 0;
    };
    const Measured& Measure() const;
    void Forget() { measured_.valid = false; }

    std::string text_;
    int fontSize_ = 14;
    bool richText_ = true;
    HorizontalWrapMode overflow_ = HorizontalWrapMode::Overflow;
    mutable Measured measured_;
};

}  // namespace engine

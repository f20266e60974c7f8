/*
 * Drives the rich text functions directly, then a Text component that shows and measures the
 * result. Strip gives the plain characters, Parse gives the same content as styled spans, and
 * Escape prepares outside text to sit inside markup, so one test runs all three on the same
 * string. The component test reuses one label for its rows, setting the rich flag and the text
 * again each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

TEST(RichTextTest, StripRemovesKnownTagsAndKeepsEverythingElse) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A tag goes only when its argument is valid: five hex digits or an unlisted colour word leave
    // it as text, though its closing tag still goes. Of the entities here, &amp; and &lt; are
    // decoded; &nbsp; and &gt; stay.
    for (Case c : {Case{"A<br>B", "A\nB"}, Case{"A<br/>B<BR>C<br />D", "A\nB\nC\nD"},
                   Case{"<color=#FF0000>Red</color> win", "Red win"},
                   Case{"<color=#ff000080>half</color>", "half"},
                   Case{"<b>Big</b> <i>win</i> <size=40>!</size>", "Big win !"},
                   Case{"<foo>bar</foo>", "<foo>bar</foo>"}, Case{"1 < 2 > 0", "1 < 2 > 0"},
                   Case{"<color=red>x</color>", "x"}, Case{"<color=reddish>x</color>", "<color=reddish>x"},
                   Case{"<color=#12345>x", "<color=#12345>x"}, Case{"<size=big>x", "<size=big>x"},
                   Case{"a<br", "a<br"}, Case{"Tom &amp; Jerry &lt;3", "Tom & Jerry <3"},
                   Case{"&nbsp;&gt;", "&nbsp;&gt;"}, Case{"", ""}}) {
        EXPECT_EQ(RichText::Strip(c.markup), c.plain) << c.markup;
    }
}

TEST(RichTextTest, SpansCarryColourAndStyle) {
    auto spans = RichText::Parse(
        "Win <color=#FFD700>100</color> coins<br><b><color=#00FF0080>free</color></b>");
    // The break adds a newline to the span before it, so there are four spans, not five.
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].text, "Win ");
    EXPECT_FALSE(spans[0].color.has_value());
    EXPECT_EQ(spans[1].text, "100");
    ASSERT_TRUE(spans[1].color.has_value());
    EXPECT_FLOAT_EQ(spans[1].color->r, 1);
    // D7 in the markup is 215, and the 80 in the last colour is 128.
    EXPECT_FLOAT_EQ(spans[1].color->g, 215.0f / 255);
    EXPECT_FLOAT_EQ(spans[1].color->b, 0);
    EXPECT_FLOAT_EQ(spans[1].color->a, 1);
    EXPECT_EQ(spans[2].text, " coins\n");
    EXPECT_EQ(spans[3].text, "free");
    EXPECT_TRUE(spans[3].bold);
    EXPECT_FLOAT_EQ(spans[3].color->a, 128.0f / 255);
}

TEST(RichTextTest, EscapedOutsideTextReadsAsItWasAndOpensNoTag) {
    for (const char* outside : {"<color=#FF0000>fake</color>", "a<br>b", "&lt;", "Tom & Jerry",
                                "<<>>", "</b></color>", ""}) {
        SCOPED_TRACE(outside);
        const std::string markup = "<b>" + RichText::Escape(outside) + "</b><br>";
        EXPECT_EQ(RichText::Strip(markup), std::string(outside) + "\n");
        for (const auto& span : RichText::Parse(markup)) {
            EXPECT_FALSE(span.color.has_value());
            // The final break lies outside the bold pair, so its span is exempt.
            if (span.text != "\n") EXPECT_TRUE(span.bold);
        }
    }
}

TEST(TextTest, KeepsMarkupAndMeasuresWhatAPlayerReads) {
    Engine e;
    auto* text = GameObject::CreateUI("Label")->AddComponent<Text>();
    text->SetFontSize(10);
    struct Case {
        const char* text;
        bool rich;
        const char* plain;
        float width, height;
    };
    for (Case c :
         {Case{"AB<br>CDE", true, "AB\nCDE", 15, 24}, Case{"AB<br>CDE", false, "AB<br>CDE", 45, 12},
          Case{"<color=#FFFFFF>1 000</color>", true, "1 000", 25, 12},
          Case{"\xE2\x82\xAC\xE2\x82\xAC", true, "\xE2\x82\xAC\xE2\x82\xAC", 10,
               12},  // two euro signs
          Case{"one\ntwo\n", true, "one\ntwo\n", 15, 36}, Case{"", true, "", 0, 0}}) {
        SCOPED_TRACE(c.text);
        text->SetSupportRichText(c.rich);
        text->SetText(c.text);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->plainText(), c.plain);
        EXPECT_FLOAT_EQ(text->preferredWidth(), c.width);
        EXPECT_FLOAT_EQ(text->preferredHeight(), c.height);
    }
}

}  // namespace

/*
 * Pins how records, enums and bare values travel between C++ and JSON text. ReadJson parses and
 * converts in one go and gives back a result that carries either the value or an error naming the
 * place of the trouble, FromJson does the conversion half on a parsed tree, ParseJson the parsing
 * half, and WriteJson goes the other way. Everything feeds the type tables, while Player, whose
 * defaults differ from zero, shows when a default was kept. The later tests feed broken, oversized
 * and deeply nested text, which has to come back as an error.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Status { ACTIVE, CLOSED };
// The names double as the JSON text of the values, and errors list them in the order given here.
// Numbers are refused, so 0 does not read as ACTIVE.
CASINO_ENUM(Status, ACTIVE, CLOSED)

struct Line {
    int64_t amount = 0;
    std::string symbol;
    bool operator==(const Line&) const = default;
};
// The argument order is the order in which the keys are written, so moving a name here changes the
// output text.
CASINO_RECORD(Line, amount, symbol)

struct Player {
    // These defaults differ from what value-initialisation would give ("", 0, ACTIVE), so a reader
    // that reset a field instead of leaving it alone would fail the null test.
    std::string id = "none";
    int64_t balance = 7;
    std::optional<double> bonus;
    std::vector<Line> items;
    std::map<std::string, int> counts;
    Json extra;
    Status status = Status::CLOSED;
    bool operator==(const Player&) const = default;
};
CASINO_RECORD(Player, id, balance, bonus, items, counts, extra, status)

// One field of every supported kind, for the type tables.
struct Everything {
    bool b = false;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Status status = Status::ACTIVE;
    std::vector<Line> lines;
    std::vector<std::vector<int>> grid;
    std::map<std::string, int> counts;
    std::optional<Line> best;
};
CASINO_RECORD(Everything, b, i8, u8, i32, u32, i64, u64, f, d, s, status, lines, grid, counts, best)

TEST(JsonTest, WrongTypesFailWithTheFieldPath) {
    // Paths join record fields and map keys with a dot and put array positions in brackets, so the
    // bad "x" in [[1],[2,"x"]] is grid[1][1]. Range errors echo the number as it was parsed:
    // 9223372036854775808 is 2^63, which still fits an unsigned 64-bit integer and prints in full,
    // while 18446744073709551616 is 2^64, which does not and prints as a rounded double.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"i32":"5"})", "i32: expected integer, got string"},
        {R"({"i32":3.99})", "i32: expected integer, got 3.99"},
        {R"({"i32":true})", "i32: expected integer, got boolean"},
        {R"({"i32":1e20})", "i32: 1e+20 is out of range for int32"},
        {R"({"i32":2147483648})", "i32: 2147483648 is out of range for int32"},
        {R"({"i8":-129})", "i8: -129 is out of range for int8"},
        {R"({"u8":256})", "u8: 256 is out of range for uint8"},
        {R"({"u32":-1})", "u32: -1 is out of range for uint32"},
        {R"({"u64":-1.0})", "u64: -1.0 is out of range for uint64"},
        {R"({"u64":18446744073709551616})",
         "u64: 1.8446744073709552e+19 is out of range for uint64"},
        {R"({"i64":9223372036854775808})", "i64: 9223372036854775808 is out of range for int64"},
        {R"({"b":0})", "b: expected boolean, got number"},
        {R"({"b":"true"})", "b: expected boolean, got string"},
        {R"({"s":5})", "s: expected string, got number"},
        {R"({"s":{}})", "s: expected string, got object"},
        {R"({"d":"1.5"})", "d: expected number, got string"},
        {R"({"d":false})", "d: expected number, got boolean"},
        {R"({"f":1e39})", "f: 1e+39 is out of range for float"},
        {R"({"status":"OPEN"})", R"(status: expected one of ACTIVE, CLOSED, got "OPEN")"},
        {R"({"status":0})", "status: expected string, got number"},
        {R"({"lines":{}})", "lines: expected array, got object"},
        {R"({"lines":[1]})", "lines[0]: expected object, got number"},
        {R"({"lines":[{"amount":1},{"amount":"2"}]})",
         "lines[1].amount: expected integer, got string"},
        {R"({"grid":[[1],[2,"x"]]})", "grid[1][1]: expected integer, got string"},
        {R"({"counts":{"gold":1,"silver":[]}})", "counts.silver: expected integer, got array"},
        {R"({"best":{"symbol":7}})", "best.symbol: expected string, got number"},
    };
    for (const auto& [text, error] : cases) {
        auto result = ReadJson<Everything>(text);
        EXPECT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error, error) << text;
    }
}

TEST(JsonTest, NumbersConvertOnlyWhenExactAndInRange) {
    // Integer fields accept a number written as a fraction or exponent when its value is whole:
    // 3.0 gives 3 and 1e2 gives 100. The other integers sit exactly on a limit of their type, one
    // step inside the values refused above, such as -128 against -129.
    auto result = ReadJson<Everything>(
        R"({"i32":3.0,"i8":-128,"u8":255,"u32":1e2,"i64":-9223372036854775808,
            "u64":18446744073709551615,"d":5,"f":0.5})");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result->i32, 3);
    EXPECT_EQ(result->i8, -128);
    EXPECT_EQ(result->u8, 255);
    EXPECT_EQ(result->u32, 100u);
    EXPECT_EQ(result->i64, INT64_MIN);
    EXPECT_EQ(result->u64, UINT64_MAX);
    EXPECT_EQ(result->d, 5.0);
    // 0.5 has an exact binary form, so comparing with == is sound here.
    EXPECT_EQ(result->f, 0.5f);
}

TEST(JsonTest, NullsAndMissingKeysKeepDefaults) {
    const Player defaults;
    // An explicit null must act like an absent key, so both texts have to produce the same
    // untouched Player.
    for (const char* text :
         {"{}", R"({"id":null,"balance":null,"bonus":null,"items":null,"counts":null,
                    "extra":null,"status":null})"}) {
        auto result = ReadJson<Player>(text);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(*result, defaults) << text;
    }

    // A null array element keeps its slot and becomes a default Line, so later elements do not
    // shift: two entries in, two entries out.
    auto elements = ReadJson<Player>(R"({"items":[null,{"amount":null,"symbol":"A"}]})");
    ASSERT_TRUE(elements.ok()) << elements.error;
    EXPECT_EQ(elements->items, (std::vector<Line>{{0, ""}, {0, "A"}}));
}

TEST(JsonTest, UnknownKeysAreIgnoredAndRawValuesKept) {
    auto result = ReadJson<Player>(
        R"({"surprise":{"deep":[1,2]},"id":"p1","balance":12,"extra":{"a":[1,"x",null],"b":2.5}})");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result->id, "p1");
    EXPECT_EQ(result->balance, 12);
    // Comparing parsed trees rather than text leaves spacing out of the check. The null inside the
    // array must survive, unlike a null given to a typed field.
    EXPECT_EQ(result->extra, Json::parse(R"({"a":[1,"x",null],"b":2.5})"));
}

TEST(JsonTest, WritesEveryFieldInDeclarationOrderCompact) {
    Player player;
    // Differs from the default "none", so the output shows that an empty string is written out and
    // not skipped.
    player.id = "";
    player.balance = -3;
    EXPECT_EQ(WriteJson(player),
              R"({"id":"","balance":-3,"bonus":null,"items":[],"counts":{},"extra":null,)"
              R"("status":"CLOSED"})");

    Everything all;
    // Widened to double, 0.1f is 0.10000000149011612. The expected text is 0.1, so floats have to
    // be written with the digits a float needs.
    all.f = 0.1f;
    // Comes out as 2.0, which keeps a whole double recognisable as a floating-point number.
    all.d = 2;
    all.u64 = UINT64_MAX;
    all.s = "\"quoted\"";
    all.lines = {{5, "W"}};
    all.grid = {{1, 2}, {}};
    // std::map sorts its keys, so "a" is written first although "b" is listed first.
    all.counts = {{"b", 2}, {"a", 1}};
    all.best = Line{1, "X"};
    EXPECT_EQ(WriteJson(all),
              R"({"b":false,"i8":0,"u8":0,"i32":0,"u32":0,"i64":0,"u64":18446744073709551615,)"
              R"("f":0.1,"d":2.0,"s":"\"quoted\"","status":"ACTIVE",)"
              R"("lines":[{"amount":5,"symbol":"W"}],"grid":[[1,2],[]],"counts":{"a":1,"b":2},)"
              R"("best":{"amount":1,"symbol":"X"}})");
}

TEST(JsonTest, WriteThenReadGivesTheSameRecord) {
    Player player;
    player.id = "p-\xC3\xA9";
    // Far above 2^53, so a trip through double would lose the low digits and break the comparison
    // below.
    player.balance = INT64_MAX;
    player.bonus = 0.1;
    player.items = {{1, "A"}, {-2, ""}};
    player.counts = {{"gold", 3}};
    player.extra = Json::parse(R"({"k":[true,null,{"n":1.5}]})");
    player.status = Status::ACTIVE;

    auto back = ReadJson<Player>(WriteJson(player));
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back, player);
}

TEST(JsonTest, WritingNeverThrowsOnBadText) {
    // The byte FF can never occur in UTF-8. It is replaced by U+FFFD, the three bytes EF BF BD,
    // and the text around it is kept.
    Line line{1, "bad \xFF byte"};
    EXPECT_EQ(WriteJson(line), "{\"amount\":1,\"symbol\":\"bad \xEF\xBF\xBD byte\"}");
    // 9 matches no listed enumerator, so there is no name to write. As a field, the null would
    // read back as the default.
    EXPECT_EQ(WriteJson(static_cast<Status>(9)), "null");
}

TEST(JsonTest, TopLevelArraysAndBareValues) {
    auto lines = ReadJson<std::vector<Line>>(R"([{"amount":1},{"symbol":"B"}])");
    ASSERT_TRUE(lines.ok()) << lines.error;
    EXPECT_EQ(*lines, (std::vector<Line>{{1, ""}, {0, "B"}}));

    EXPECT_EQ(ReadJson<double>("12.5").value, 12.5);
    EXPECT_EQ(ReadJson<int64_t>(" 42 ").value, 42);
    EXPECT_EQ(ReadJson<bool>("true").value, true);
    EXPECT_EQ(ReadJson<std::string>(R"("hi")").value, "hi");
    EXPECT_EQ(ReadJson<Status>(R"("CLOSED")").value, Status::CLOSED);
    EXPECT_EQ((ReadJson<std::map<std::string, double>>(R"({"a":1,"b":0.5})").value),
              (std::map<std::string, double>{{"a", 1}, {"b", 0.5}}));

    // For an optional, null is a valid value meaning empty. A bare Line refuses it in the table
    // below, although a null Line inside an array is accepted.
    auto none = ReadJson<std::optional<Line>>("null");
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(*none, std::nullopt);

    // With no enclosing field the message has no path in front, and an error inside a top-level
    // array starts directly with the index.
    const std::pair<std::string, std::string> errors[] = {
        {ReadJson<Line>("null").error, "expected object, got null"},
        {ReadJson<Line>("[1]").error, "expected object, got array"},
        {ReadJson<int>("12.5").error, "expected integer, got 12.5"},
        {ReadJson<std::vector<Line>>(R"([{},{"amount":"x"}])").error,
         "[1].amount: expected integer, got string"},
    };
    for (const auto& [actual, expected] : errors) EXPECT_EQ(actual, expected);
}

TEST(JsonTest, ReadsFromAnAlreadyParsedValue) {
    Json message = Json::parse(R"({"type":"line","body":{"amount":4,"symbol":"Z"}})");
    auto line = FromJson<Line>(message["body"]);
    ASSERT_TRUE(line.ok()) << line.error;
    EXPECT_EQ(*line, (Line{4, "Z"}));
}

// Builds well-formed text when open and close match, so depth alone can get it refused: Nested(2,
// "[", "]") is [[1]].
std::string Nested(size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += open;
    text += "1";
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonTest, HostileTextIsAnErrorNotACrash) {
    // Covers text that stops early, a surplus brace, a raw NUL inside a string, broken UTF-8, a
    // lone surrogate, a number too big for double and extreme nesting. The NUL case passes its
    // length of 12, since a plain C string would end at the NUL.
    const std::string cases[] = {
        "",
        "{",
        R"({"id":"p)",
        "[1,2",
        "nul",
        "-",
        R"({"id":1}})",
        std::string("{\"id\":\"a\0b\"}", 12),
        "\"\xFF\"",
        "\"\xC3\"",
        R"("\ud800")",
        "1e999",
        std::string(10000, '['),
        Nested(10000, "[", "]"),
        Nested(10000, R"({"a":)", "}"),
    };
    for (const std::string& text : cases) {
        auto result = ReadJson<Player>(text);
        EXPECT_FALSE(result.ok()) << text.substr(0, 20);
        EXPECT_FALSE(result.error.empty()) << text.substr(0, 20);
        // Several cases, such as "[1,2", would not suit a Player even if they parsed. Asking
        // ParseJson as well proves that the text itself is refused.
        EXPECT_FALSE(ParseJson(text).ok()) << text.substr(0, 20);
    }
}

TEST(JsonTest, NestingIsCappedAtTheLimit) {
    // The limit is inclusive, and the innermost 1 does not count as a level. The message below
    // also ties kMaxJsonDepth to 256, so changing the constant means changing this text.
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth, "[", "]")).ok());
    auto deeper = ParseJson(Nested(kMaxJsonDepth + 1, "[", "]"));
    EXPECT_FALSE(deeper.ok());
    EXPECT_EQ(deeper.error, "nested deeper than 256 levels");
}

TEST(JsonTest, ParseErrorsDoNotEchoTheInput) {
    // The text ends inside the string, so the secret is the last thing the parser reads. An error
    // quoting that token would carry it into wherever errors are shown.
    auto result = ReadJson<Player>(R"({"token":"s3cr3t-value)");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("parse error"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("s3cr3t"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace engine

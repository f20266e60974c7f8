/*
 * Checks small client helpers by direct calls, with no server or running engine: the device header
 * value, Base64 in both directions, a two-level dictionary and the test for empty lists. The
 * device header test alone touches shared state, the stored preferences, and closes them before
 * and after so that neither a former test nor a later one sees its lobby code.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GlobalUtils.h"
#include "client/core/MultiKeyDictionary.h"
#include "client/core/UtilityCheckEmpty.h"
#include "engine/Prefs.h"

using namespace client;

namespace {

TEST(GlobalUtilsTest, DeviceActionIsTheStoredLobbyCodeAndTheDeviceType) {
    engine::Prefs::Close();
    // With no stored code the prefix is empty but the underscore stays, so the value is the suffix
    // alone.
    EXPECT_EQ(GlobalUtils::DeviceActionForHeader(), "_ANDROID");
    engine::Prefs::SetString("LOBBY_CODE", "VS");
    EXPECT_EQ(GlobalUtils::DeviceActionForHeader(), "VS_ANDROID");
    engine::Prefs::Close();
}

TEST(GlobalUtilsTest, Base64RoundTripsUtf8AndRejectsBadInput) {
    const struct {
        const char* text;
        const char* base64;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"Grüße", "R3LDvMOfZQ=="}};
    // The cases cover both padding lengths, none, and text of more than one byte per character.
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalUtils::Base64Encode(c.text), c.base64);
        EXPECT_EQ(GlobalUtils::Base64Decode(c.base64), c.text);
    }
    EXPECT_EQ(GlobalUtils::Base64Decode("abc"), "");   // not a multiple of four
    EXPECT_EQ(GlobalUtils::Base64Decode("a*c="), "");  // not Base64
    // Strict: one text per byte string, nothing else taken.
    const std::string bad[] = {"Zm9v Zm9v",
                               "Zm9v\nZm9v",
                               "Zm9v\r\n",
                               " Zm9v",
                               "Zm9v\t",
                               "Zg",
                               "Zg=",
                               "Zg===",
                               "Zm8==",
                               "Zm8",
                               "Zh==",
                               "Zm9=",
                               "Z===",
                               "====",
                               "Zg==Zg==",
                               "Zm=v",
                               "Zm-v",
                               "Zm_v",
                               std::string("Zm9v\0", 5),
                               std::string("Zg==\0\0\0\0", 8)};
    // Bad text decodes to an empty string. "Zh==" has the right shape, but h is 33, binary 100001,
    // and its low four bits are left over and must be zero; in "Zg==" g is 32 and they are. The
    // explicit lengths in the list keep the zero bytes in the strings.
    for (const std::string& text : bad) EXPECT_EQ(GlobalUtils::Base64Decode(text), "") << text;
}

TEST(MultiKeyDictionaryTest, IndexingInsertsButContainsKeyDoesNot) {
    MultiKeyDictionary<std::string, int, double> table;
    EXPECT_FALSE(table.ContainsKey("reel", 1));
    EXPECT_TRUE(table.empty());
    // Indexing with the outer key alone already creates an empty inner table, which the count of 1
    // shows; a mere lookup should therefore use ContainsKey.
    auto& inner = table["reel"];
    EXPECT_TRUE(inner.empty());
    EXPECT_EQ(table.count("reel"), 1u);
    table["reel"][1] = 2.5;
    EXPECT_TRUE(table.ContainsKey("reel", 1));
    EXPECT_FALSE(table.ContainsKey("reel", 2));
}

TEST(UtilityCheckEmptyTest, EmptyOrAbsentListsHaveNoValue) {
    std::vector<int> empty, one{1};
    std::optional<std::vector<int>> absent;
    EXPECT_FALSE(UtilityCheckEmpty::ObjectHasValue(empty));
    EXPECT_TRUE(UtilityCheckEmpty::ObjectHasValue(one));
    EXPECT_FALSE(UtilityCheckEmpty::ObjectHasValue(absent));
    // The cast gives the null pointer a type, so that an overload or template taking a pointer can
    // be chosen.
    EXPECT_FALSE(UtilityCheckEmpty::ObjectHasValue(static_cast<const int*>(nullptr)));
}

}  // namespace

/*
 * Runs a table of log-like texts through Redact and compares the whole result, then asks
 * IsSecretKey directly about single key names. Each row becomes a test of its own: the table feeds
 * the parameterised fixture, and the row's name becomes the test's name. The rows cover JSON, form
 * bodies, query strings, header lines and free text. Many pair a secret with a harmless neighbour,
 * so blanking too much fails just as blanking too little does.
 */
#include "engine/Redact.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One row of the table. To cover a new input form, add a row; the test body stays as it is.
struct Case {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    const char* text;
    // The full output, including what must stay untouched. For {"otp": 123456, "n": 1} the bare
    // number turns into the quoted "***", which keeps the text valid JSON, while n and the spacing
    // stay as they were. null, true and false are not blanked, and neither is an empty form value,
    // yet an empty JSON string is.
    const char* expected;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// parameter. Without it the struct would be printed as raw bytes, which here are pointer values.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class RedactTest : public testing::TestWithParam<Case> {};

TEST_P(RedactTest, BlanksSecretsAndKeepsTheRest) {
    // An exact match, so punctuation around a secret counts too: in "password: hunter2 (retry)"
    // the value ends at the space and " (retry)" survives. A bare value runs on over a key inside
    // it: password=xtoken=1 gives password=***, with no second match at token.
    EXPECT_EQ(Redact(GetParam().text), GetParam().expected);
}

// clang-format off
const Case kCases[] = {
    // JSON
    {"JsonString", R"({"password":"hunter2","user":"bob"})", R"({"password":"***","user":"bob"})"},
    {"JsonSpacesAroundColon", R"({"otp" :  "123456"})", R"({"otp" :  "***"})"},
    {"JsonNumber", R"({"otp": 123456, "n": 1})", R"({"otp": "***", "n": 1})"},
    {"JsonNewlinesAroundColon", "{\"token\"\n  :\n  \"abc\"}", "{\"token\"\n  :\n  \"***\"}"},
    {"JsonKeyCaseInsensitive", R"({"AccessToken":"a","REFRESHTOKEN":"b"})", R"({"AccessToken":"***","REFRESHTOKEN":"***"})"},
    {"JsonEscapedQuoteInValue", R"({"password":"a\"b,c","x":1})", R"({"password":"***","x":1})"},
    {"JsonEmptyValue", R"({"password":""})", R"({"password":"***"})"},
    {"JsonNullKept", R"({"token":null,"otp":true})", R"({"token":null,"otp":true})"},
    {"JsonSingleQuoted", "{'password': 'x y'}", "{'password': '***'}"},
    {"JsonEscapedInsideString", R"(body="{\"password\":\"a\\\"b\",\"u\":1}")", R"(body="{\"password\":\"***\",\"u\":1}")"},
    {"JsonUnterminatedValue", R"({"token":"abcdef)", R"({"token":"***)"},
    // Keys that end in a secret's name, and ones that only start with it
    {"SuffixToken", R"({"fcmToken":"f","tokenType":"Bearer","expires":3})", R"({"fcmToken":"***","tokenType":"Bearer","expires":3})"},
    {"SuffixPassword", R"({"newPassword":"n","passwordHint":"h"})", R"({"newPassword":"***","passwordHint":"h"})"},
    {"BankNumbers", R"({"accountHolderName":"Ann","accountNumber":"12345678","bankName":"B","routingNumber":"021000021"})",
                    R"({"accountHolderName":"***","accountNumber":"***","bankName":"***","routingNumber":"***"})"},
    // Personal data
    {"Profile", R"({"firstName":"Ann","lastName":"Lee","displayName":"AnnL","phone":"5550100","dialCode":"+1","zipCode":"62701","address":"1 Main St","dob":631152000000,"emailVerified":true})",
                R"({"firstName":"***","lastName":"***","displayName":"AnnL","phone":"***","dialCode":"+1","zipCode":"***","address":"***","dob":"***","emailVerified":true})"},
    {"FormNames", "pay_from_email=a%40b.com&firstname=Ann&lastname=Lee&country=USA", "pay_from_email=***&firstname=***&lastname=***&country=USA"},
    {"EmailInAPath", "url=http://h/reset-password/demo%40example.com status=200", "url=http://h/reset-password/*** status=200"},
    {"EmailInFreeText", "code sent to demo.one+x@mail.example.com.", "code sent to ***."},
    {"EmailUnderAnyKey", R"({"login":"Demo@Example.COM","skrillEmailId":"s@p.io"})", R"({"login":"***","skrillEmailId":"***"})"},
    {"AtWithoutAnAddress", "user@localhost and @home and a@.b", "user@localhost and @home and a@.b"},
    {"DocumentNumber", R"({"documentNumber":"AB12345","dateOfBirth":"1990-01-01"})", R"({"documentNumber":"***","dateOfBirth":"***"})"},
    {"SnakeCaseToken", "access_token=a&token_type=bearer", "access_token=***&token_type=bearer"},
    // Query strings and form bodies
    {"Query", "/api/login?token=abc&x=1", "/api/login?token=***&x=1"},
    {"FormBody", "user=bob&password=p%40ss&remember=1", "user=bob&password=***&remember=1"},
    {"QueryInsideQuotedUrl", R"(url="https://h/x?otp=99")", R"(url="https://h/x?otp=***")"},
    {"FragmentAfterHash", "https://h/cb#access_token=xyz&state=s", "https://h/cb#access_token=***&state=s"},
    {"EmptyFormValueKept", "token=&x=1", "token=&x=1"},
    {"FlagsAndNullKept", "hasToken=true otp=false token=null", "hasToken=true otp=false token=null"},
    // Header lines
    {"AuthorizationHeader", "Authorization: Bearer xyz.abc", "Authorization: ***"},
    {"AuthorizationHeaderLowerCase", "authorization:Basic Ym9iOnB3", "authorization:***"},
    {"HeaderBlock", "Accept: */*\r\nAuthorization: Bearer xyz\r\nX-Auth-Token: t1\r\nHost: h",
                    "Accept: */*\r\nAuthorization: ***\r\nX-Auth-Token: ***\r\nHost: h"},
    // Free text
    {"FreeTextColon", "login failed, password: hunter2 (retry)", "login failed, password: *** (retry)"},
    {"FreeTextEquals", "retry with otp = 4321", "retry with otp = ***"},
    {"FreeTextScheme", "refresh token: Bearer abc then retry", "refresh token: *** then retry"},
    {"Several", "token=a otp=b password=c user=d", "token=*** otp=*** password=*** user=d"},
    {"AlreadyBlanked", "Authorization: *** next", "Authorization: *** next"},
    {"NameWithoutValue", "the token expired; enter your password", "the token expired; enter your password"},
    {"NoSecret", "t=1.250 dialog title=\"OOPS!!\"", "t=1.250 dialog title=\"OOPS!!\""},
    {"Empty", "", ""},
    // A body cut off after a key, then a header: the header's value still goes.
    {"CutOffBeforeAHeader", "{\"password\":\nAuthorization: Bearer xyz", "{\"password\":\n\"***\" ***"},
    {"CutOffBeforeAMember", "{\"password\":\n\"refreshToken\":\"r1\"}", "{\"password\":\n\"***\":\"***\"}"},
    {"BareValueHoldingAKey", "password=xtoken=1 next", "password=*** next"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Texts, RedactTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A key counts as secret by how it ends, without regard to case: fcmToken ends in token and
// passes, as do OTP and Proxy-Authorization. The key is streamed into each check because the loop
// would otherwise not say which name failed.
TEST(RedactKeyTest, SecretKeysEndInASecretName) {
    for (const char* key : {"password", "OTP", "token", "accessToken", "refreshToken",
                            "Authorization", "Proxy-Authorization", "fcmToken", "id_token"})
        EXPECT_TRUE(IsSecretKey(key)) << key;
    // Personal data is treated like credentials, so these names must give the same answer as the
    // passwords and tokens above.
    for (const char* key : {"email", "skrillEmailId", "phone", "firstName", "lastName", "zipCode",
                            "address", "dob", "bankName", "accountHolderName"})
        EXPECT_TRUE(IsSecretKey(key)) << key;
    // Near misses: tokenType and passwordHint only start with a secret's name, tokens has one
    // letter too many, and author is merely the beginning of Authorization. The empty key must be
    // turned down as well.
    for (const char* key : {"tokenType", "tokens", "passwordHint", "user", "author", "",
                            "emailVerified", "displayName", "dialCode", "country"})
        EXPECT_FALSE(IsSecretKey(key)) << key;
}

}  // namespace
}  // namespace engine

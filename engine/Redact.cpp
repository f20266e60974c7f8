#include "engine/Redact.h"

#include <array>
#include <bit>
#include <cstdint>

namespace engine {

namespace {

// Personal data is kept out of logs as credentials are: the player's contact details,
// names, address, birth date, identity document and bank account.
constexpr std::array<std::string_view, 19> kSecretSuffixes = {
    "password",          "otp",      "token",   "authorization", "accountnumber", "routingnumber",
    "accountholdername", "bankname", "email",   "emailid",       "phone",         "phonenumber",
    "firstname",         "lastname", "address", "zipcode",       "dob",           "dateofbirth",
    "documentnumber"};
constexpr std::string_view kMask = "***";

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool IsKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    s.remove_prefix(s.size() - suffix.size());
    for (size_t i = 0; i < s.size(); ++i)
        if (Lower(s[i]) != suffix[i]) return false;
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && EndsWithNoCase(a, b);
}

// For each lower-case first letter, the suffixes that start with it (bit i: kSecretSuffixes[i]).
constexpr std::array<uint32_t, 256> SuffixesByFirstLetter() {
    std::array<uint32_t, 256> table{};
    for (size_t i = 0; i < kSecretSuffixes.size(); ++i)
        table[static_cast<unsigned char>(kSecretSuffixes[i][0])] |= uint32_t(1) << i;
    return table;
}
constexpr std::array<uint32_t, 256> kSuffixesByFirstLetter = SuffixesByFirstLetter();

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EndsWithNoCase(s.substr(0, prefix.size()), prefix);
}

// Most lines hold no secret at all; skip the scan for them. One pass: at each character only
// the suffixes starting with that letter are compared.
bool MayHoldSecret(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = Lower(text[i]);
        if (c == '@') return true;
        const std::string_view rest = text.substr(i);
        if (c == '%' && StartsWithNoCase(rest, "%40")) return true;
        for (uint32_t bits = kSuffixesByFirstLetter[static_cast<unsigned char>(c)]; bits != 0;
             bits &= bits - 1)
            if (StartsWithNoCase(rest, kSecretSuffixes[size_t(std::countr_zero(bits))]))
                return true;
    }
    return false;
}

bool IsSpace(char c, bool crossLines) {
    return c == ' ' || c == '\t' || (crossLines && (c == '\n' || c == '\r'));
}

bool EndsUnquotedValue(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '&':
        case ',':
        case ';':
        case '"':
        case '\'':
        case '\\':
        case '}':
        case ']':
        case ')':
        case '<':
        case '>':
            return true;
        default:
            return false;
    }
}

size_t CountBackslashes(std::string_view text, size_t from) {
    size_t i = from;
    while (i < text.size() && text[i] == '\\') ++i;
    return i - from;
}

// Escape depth of a quote preceded by `backslashes`: 0 for ", 1 for \", 2 for \\\" and so on.
int QuoteDepth(size_t backslashes) {
    int depth = 0;
    while (backslashes > 0) {
        if (backslashes % 2 == 0) return -1;
        backslashes = (backslashes - 1) / 2;
        ++depth;
    }
    return depth;
}

enum class QuoteKind { Closes, Escaped, OuterEnds };

// What a quote preceded by `run` backslashes means inside a string quoted at `depth`.
QuoteKind ClassifyQuote(size_t run, int depth) {
    for (; depth > 0; --depth) {
        if (run % 2 == 0) return QuoteKind::OuterEnds;
        run = (run - 1) / 2;
    }
    return run % 2 == 0 ? QuoteKind::Closes : QuoteKind::Escaped;
}

struct Span {
    size_t begin, end;  // the characters to blank
};

// A string value whose content starts at `begin`; an unterminated one runs to the line's end.
Span QuotedValue(std::string_view text, size_t begin, char quote, int depth) {
    const size_t closeLen = (size_t(1) << depth) - 1;
    for (size_t j = begin; j < text.size(); ++j) {
        char c = text[j];
        if (c == '\n' || c == '\r') return {begin, j};
        if (c != quote) continue;
        size_t run = 0;
        while (j - run > begin && text[j - run - 1] == '\\') ++run;
        switch (ClassifyQuote(run, depth)) {
            case QuoteKind::Closes:
                return {begin, j - closeLen};
            case QuoteKind::OuterEnds:
                return {begin, j};
            case QuoteKind::Escaped:
                break;
        }
    }
    return {begin, text.size()};
}

size_t LineEnd(std::string_view text, size_t from) {
    size_t end = text.find_first_of("\r\n", from);
    return end == std::string_view::npos ? text.size() : end;
}

size_t UnquotedEnd(std::string_view text, size_t from) {
    size_t end = from;
    while (end < text.size() && !EndsUnquotedValue(text[end])) ++end;
    return end;
}

bool IsAuthScheme(std::string_view word) {
    for (std::string_view scheme : {"bearer", "basic", "token", "digest"})
        if (EqualsNoCase(word, scheme)) return true;
    return false;
}

bool IsLiteral(std::string_view word) {
    return word == "null" || word == "true" || word == "false";
}

bool IsEmailLocalChar(char c) {
    return IsKeyChar(c) || c == '.' || c == '+' || c == '%';
}

bool IsDomainChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// An e-mail address is personal wherever it stands, under any key or none and in a request
// address, where it is percent-encoded ("a%40b.com").
std::string MaskEmails(std::string text) {
    std::string out;
    size_t copied = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        size_t atLen = 0;
        if (text[at] == '@')
            atLen = 1;
        else if (text[at] == '%' && EqualsNoCase(std::string_view(text).substr(at, 3), "%40"))
            atLen = 3;
        if (atLen == 0) continue;
        size_t begin = at;
        while (begin > copied && IsEmailLocalChar(text[begin - 1])) --begin;
        size_t end = at + atLen;
        while (end < text.size() && IsDomainChar(text[end])) ++end;
        while (end > at + atLen && text[end - 1] == '.') --end;
        const std::string_view domain = std::string_view(text).substr(at + atLen, end - at - atLen);
        const size_t dot = domain.find('.');
        if (begin == at || dot == std::string_view::npos || dot == 0) continue;
        out.append(text, copied, begin - copied);
        out.append(kMask);
        copied = end;
        at = end - 1;
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

}  // namespace

bool IsSecretKey(std::string_view key) {
    for (auto suffix : kSecretSuffixes)
        if (EndsWithNoCase(key, suffix)) return true;
    return false;
}

std::string Redact(std::string_view text) {
    if (!MayHoldSecret(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        if (!IsKeyChar(text[i])) {
            ++i;
            continue;
        }
        const size_t keyBegin = i;
        while (i < n && IsKeyChar(text[i])) ++i;
        std::string_view key = text.substr(keyBegin, i - keyBegin);
        if (!IsSecretKey(key)) continue;

        size_t p = i;
        bool quotedKey = false;
        if (keyBegin > 0 && (text[keyBegin - 1] == '"' || text[keyBegin - 1] == '\'')) {
            size_t q = p + CountBackslashes(text, p);
            if (q < n && (text[q] == '"' || text[q] == '\'')) {
                quotedKey = true;
                p = q + 1;
            }
        }
        while (p < n && IsSpace(text[p], quotedKey)) ++p;
        if (p >= n || (text[p] != ':' && text[p] != '=')) continue;
        const char separator = text[p++];
        while (p < n && IsSpace(text[p], quotedKey)) ++p;
        if (p >= n || p < copied || text.substr(p).starts_with(kMask)) continue;

        Span span{p, p};
        bool bare = false;  // an unquoted value; in JSON its mask gets quotes
        size_t slashes = CountBackslashes(text, p);
        size_t q = p + slashes;
        int depth = QuoteDepth(slashes);
        if (q < n && depth >= 0 && (text[q] == '"' || (text[q] == '\'' && depth == 0))) {
            span = QuotedValue(text, q + 1, text[q], depth);
        } else {
            if (text[p] == '{' || text[p] == '[') continue;
            size_t end = UnquotedEnd(text, p);
            // A flag or a null reveals nothing and tells a reader whether a secret was there.
            if (IsLiteral(text.substr(p, end - p))) continue;
            if (EndsWithNoCase(key, "authorization") && separator == ':') {
                end = LineEnd(text, p);
            } else if (IsAuthScheme(text.substr(p, end - p))) {
                size_t next = end;
                while (next < n && IsSpace(text[next], false)) ++next;
                size_t credentialEnd = UnquotedEnd(text, next);
                if (credentialEnd > next) end = credentialEnd;
            }
            if (end == p) continue;
            span = {p, end};
            bare = true;
        }
        out.append(text.substr(copied, span.begin - copied));
        out.append(bare && quotedKey ? "\"***\"" : kMask);
        copied = span.end;
        // A text cut off after a key takes the next key for its value: scan the value again.
        i = span.begin;
    }
    out.append(text.substr(copied));
    return MaskEmails(std::move(out));
}

}  // namespace engine

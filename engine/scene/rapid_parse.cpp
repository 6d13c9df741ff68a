#include "engine/scene/rapid_parse.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace st {
namespace {

// Strict JSON (kParseDefaultFlags), validated UTF-8, numbers handed over as text so that they
// convert as nlohmann converts them, and an explicit stack instead of recursion so that deep
// nesting cannot exhaust the thread's stack.
constexpr unsigned kFlags = rapidjson::kParseDefaultFlags | rapidjson::kParseValidateEncodingFlag |
                            rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;

// Passes the parser's events to the document, turning number text into numbers.
class DocumentFiller {
public:
    explicit DocumentFiller(rapidjson::Document& doc) : doc_(doc) {}

    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned u) { return doc_.Uint(u); }
    bool Int64(std::int64_t i) { return doc_.Int64(i); }
    bool Uint64(std::uint64_t u) { return doc_.Uint64(u); }
    bool Double(double d) { return doc_.Double(d); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    bool StartObject() { return doc_.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { return doc_.EndObject(n); }
    bool StartArray() { return doc_.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return doc_.EndArray(n); }

    // nlohmann: an integer token is an unsigned (or, with a minus, signed) 64-bit integer when it
    // fits, anything else a double rounded correctly. A double out of range (1e400, 1e-400)
    // stops the parse: nlohmann's own handling of those decides.
    bool RawNumber(const char* s, rapidjson::SizeType n, bool /*copy*/) {
        const char* end = s + n;
        if (std::none_of(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; })) {
            if (*s == '-') {
                std::int64_t i = 0;
                const auto [p, ec] = std::from_chars(s, end, i);
                if (ec == std::errc() && p == end) return doc_.Int64(i);
            } else {
                std::uint64_t u = 0;
                const auto [p, ec] = std::from_chars(s, end, u);
                if (ec == std::errc() && p == end) return doc_.Uint64(u);
            }
        }
        double d = 0;
        const auto [p, ec] = std::from_chars(s, end, d);
        return ec == std::errc() && p == end && doc_.Double(d);
    }

private:
    rapidjson::Document& doc_;
};

unsigned HexValue(const char* p) {
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = p[i];
        v = v * 16 + unsigned(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
}

// RapidJSON takes "\uDC00" alone and writes the lone surrogate out; nlohmann rejects it. Only
// called on text RapidJSON accepted, where every backslash starts a well-formed escape.
bool HasLoneLowSurrogate(std::string_view text) {
    for (std::size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i)) {
        if (text[i + 1] != 'u') {
            i += 2;
            continue;
        }
        const unsigned cp = HexValue(text.data() + i + 2);
        if (cp >= 0xDC00 && cp <= 0xDFFF) return true;
        i += cp >= 0xD800 && cp <= 0xDBFF ? 12 : 6;  // a high half is followed by its low half
    }
    return false;
}

}  // namespace

RapidParse ParseWithRapidJson(std::string_view text, rapidjson::Document& doc) {
    std::size_t skipped = 0;
    if (text.starts_with("\xEF\xBB\xBF")) skipped = 3;  // as nlohmann does
    const std::string_view body = text.substr(skipped);
    // Both parsers stop at a NUL byte, each by its own rules; text holding one is left to nlohmann.
    if (const std::size_t nul = body.find('\0'); nul != std::string_view::npos) return {false, skipped + nul};

    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document& target) {
        rapidjson::MemoryStream in(body.data(), body.size());
        DocumentFiller filler(target);
        rapidjson::Reader reader;
        result = reader.Parse<kFlags>(in, filler);
        return !result.IsError();
    };
    doc.Populate(generate);
    if (result.IsError()) return {false, skipped + result.Offset()};
    if (HasLoneLowSurrogate(body)) return {false, 0};
    return {true, 0};
}

}  // namespace st

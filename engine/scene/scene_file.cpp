/*
 * Turns scene text into a load result and words the errors on the way. A file is read whole, then
 * parsed by RapidJSON; if that declines, nlohmann's parser either accepts the text or supplies the
 * message. Both routes end in BuildScene, with parsing counted as the first half of the progress
 * and building as the second. Failures to read or parse come back as a single error in a result
 * without a scene. The name checks at the top serve paths, which can reach an object only by a
 * usable and unshared name.
 */
#include "engine/scene/scene_file.h"

#include "engine/core/log.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/scene/rapid_parse.h"
#include "engine/scene/scene_builder.h"

namespace st {

// Empty parts drop out with their separators. With all of them set the text reads
// "a.json:/objects/0: Player: Person.iNo: message"; without a component the field stands alone.
std::string SceneLoadError::ToString() const {
    std::string s = file;
    if (!pointer.empty()) s += ":" + pointer;
    s += ": ";
    if (!object.empty()) s += object + ": ";
    if (!component.empty()) s += component + (field.empty() ? ": " : "." + field + ": ");
    else if (!field.empty()) s += field + ": ";
    return s + message;
}

std::string SceneLoadResult::ErrorText() const {
    std::string out;
    for (const auto& e : errors) out += OneLine(e.ToString()) + "\n";
    return out;
}

const char* ObjectNameProblem(std::string_view name) {
    if (name.empty()) return "an object name must not be empty";
    if (name == "." || name == "..") return "an object cannot be named '.' or '..' (paths use them to move)";
    if (name.find('/') != std::string_view::npos) return "an object name cannot hold '/' (paths use it)";
    if (name.find_first_not_of(" \t\r\n") == std::string_view::npos) return "an object name must not be blank";
    // The bytes are taken as unsigned because a signed char would make UTF-8 bytes from 0x80 up
    // negative, and so below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "an object name must not hold control characters";
    return nullptr;
}

std::vector<std::string> DuplicateSiblingNames(const Scene& scene) {
    std::vector<std::string> out;
    auto check = [&](const std::vector<GameObject*>& siblings, const std::string& where) {
        std::unordered_map<std::string_view, int> seen;
        for (const GameObject* o : siblings) {
            // Reports at the second sighting only, so three siblings with one name give one
            // message.
            if (++seen[o->name()] == 2)
                out.push_back("two objects named " + QuoteText(o->name()) + " " + where +
                              " (a path reaches only the first)");
        }
    };
    check(scene.roots(), "at the top level");
    for (const auto& o : scene.objects()) check(o->children(), "under " + QuoteText(o->Path()));
    return out;
}

// out is assigned only on success; a failure leaves it as it was and sets error.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    // The system takes the path as a C string and would stop at the NUL, opening a different file
    // from the one named.
    if (path.find('\0') != std::string::npos) {
        error = "a file name holds no NUL character";
        return false;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file passes this test and is reported by the failed open below. Directories, pipes
    // and devices stop here, before an open or read could block on them.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = QuoteText(path) + " is not a regular file";
        return false;
    }
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxSceneFileBytes) {
        error = QuoteText(path) + " is larger than " + std::to_string(kMaxSceneFileBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + QuoteText(path);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only bad() counts as a read failure. An empty file makes the insertion fail on ss, not on
    // in, and so yields empty text, which is left to the parser to judge.
    if (in.bad()) {
        error = "cannot read " + QuoteText(path);
        return false;
    }
    out = ss.str();
    return true;
}

namespace {

std::string LineColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Length of the well-formed UTF-8 sequence at s[i], 0 when the byte there does not start one.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    // Past the end this reads as 0, which no tail range accepts, so a sequence cut short gives 0
    // without reading outside s.
    const auto byte = [&](std::size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    const unsigned b0 = byte(0);
    const auto tail = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(k) >= lo && byte(k) <= hi; };
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) return tail(1) ? 2 : 0;
    // The narrower range for the second byte here, and after 0xF0, refuses overlong forms; the one
    // after 0xF4 stops at U+10FFFF.
    if (b0 == 0xE0) return tail(1, 0xA0) && tail(2) ? 3 : 0;
    if (b0 == 0xED) return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;  // no surrogates
    if (b0 >= 0xE1 && b0 <= 0xEF) return tail(1) && tail(2) ? 3 : 0;
    if (b0 == 0xF0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
    if (b0 >= 0xF1 && b0 <= 0xF3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
    if (b0 == 0xF4) return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
    return 0;
}

// The parser quotes what it last read, which for a file that is not UTF-8 holds the offending
// bytes; those are written as \xNN so that the message stays a UTF-8 line.
std::string ValidUtf8(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (const std::size_t n = Utf8SequenceAt(s, i)) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            // One bad byte is consumed at a time, so the scan picks up again at the next good
            // sequence: the bytes 41 FF come out as A\xFF.
            const auto b = static_cast<unsigned char>(s[i++]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

}  // namespace

SceneLoader::SceneLoader(std::string prefab_dir) : prefab_dir_(std::move(prefab_dir)) {}

SceneLoadResult SceneLoader::LoadFile(const std::string& path, const LoadProgress& progress) const {
    std::string text, error;
    if (!ReadTextFile(path, text, error)) {
        SceneLoadResult r;
        r.errors.push_back({path, "", "", "", "", error});
        return r;
    }
    return LoadText(text, path, progress);
}

SceneLoadResult SceneLoader::LoadText(const std::string& text, const std::string& file,
                                      const LoadProgress& progress) const {
    // Maps the builder's 0 to 1 onto the second half, so 0.5 is passed on as 0.75. The callback
    // may be empty, hence the test before each call.
    const LoadProgress building = [&](float f) {
        if (progress) progress(0.5f + 0.5f * f);
    };
    // Declared before the document, which allocates from it and must be destroyed first. The chunk
    // size follows the text, with a floor of 64 KiB.
    rapidjson::MemoryPoolAllocator<> pool(std::max<std::size_t>(text.size(), 64 << 10));
    rapidjson::Document rapid(&pool);
    const RapidParse fast = ParseWithRapidJson(text, rapid);
    if (fast.ok) {
        if (progress) progress(0.5f);
        return BuildScene(rapid, file, prefab_dir_, building);
    }
    // Text RapidJSON declined: nlohmann's parser decides, and words the message as it always has.
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        SceneLoadResult r;
        std::string what = e.what();
        // Cuts the library's prefix, which holds its own position; the pointer field already
        // carries line and column.
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        // The parser counts bytes from 1 and LineColumn from 0; a count of 0 stays at the start.
        r.errors.push_back({file, LineColumn(text, e.byte ? e.byte - 1 : 0), "", "", "", ValidUtf8(what)});
        // Must follow the parse_error handler, since that type derives from this one. No byte
        // position comes with this exception, so the offset where RapidJSON stopped is used.
        return r;
    } catch (const Json::exception& e) {  // a number beyond the range of a double
        SceneLoadResult r;
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        r.errors.push_back({file, LineColumn(text, fast.error_offset), "", "", "", ValidUtf8(what)});
        return r;
    }
    if (progress) progress(0.5f);
    return LoadJson(doc, file, building);
}

// Nothing is parsed here, so progress goes through unscaled; LoadText hands in a callback that is
// already scaled.
SceneLoadResult SceneLoader::LoadJson(const Json& doc, const std::string& file, const LoadProgress& progress) const {
    return BuildScene(doc, file, prefab_dir_, progress);
}

}  // namespace st

/*
 * Converts JSON field values to engine values and finds the objects that references name. Bad
 * colours are reported by throwing FieldError, while reference lookup returns null and fills an
 * error string. A reference is first reduced to one text form, then looked up by id or walked as a
 * path through the scene's live objects.
 */
#include "engine/scene/value_codec.h"

#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/scene.h"

namespace st {

std::string JsonTypeName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "integer";
        case Json::value_t::number_float: return "number";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "array";
        case Json::value_t::object: return "object";
        default: return "value";
    }
}

// Never returns, and the codecs count on it: the code after a failed check runs only for valid
// input.
void ThrowExpected(const char* expected, const Json& got) {
    throw FieldError(std::string("expected ") + expected + ", got " + JsonTypeName(got));
}

std::string RefPath(const GameObject* o) { return o ? o->Path() : std::string(); }

void Codec<Color>::Set(Color& out, const Json& v, const SetContext&) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Alpha starts at 255, so "#336699" is opaque, with red 0x33 = 51 giving 0.2. The length
        // picks the form before sscanf runs, and every pair must convert.
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok6 = s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        const bool ok8 = s.size() == 9 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        if (!ok6 && !ok8) ThrowExpected(kType, v);
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) ThrowExpected(kType, v);
    // Three numbers leave alpha at 1. Values are taken as given, without clamping to 0 to 1.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) ThrowExpected(kType, v);
        c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
}

namespace {

// Walks "a/b/c" below start (or from the top level when start is null); a name shared by two
// siblings on the way makes the path ambiguous.
GameObject* Walk(const Scene& scene, GameObject* start, std::string_view path, std::string& error) {
    GameObject* cur = start;
    // top is true exactly when cur is null; the pair means the walk stands above the root objects.
    bool top = start == nullptr;
    const std::string full(path);
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Skipping empty parts makes "a//b" and "/a/b/" read like "a/b" and "a/b".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (top || !cur) {
                error = "path " + QuoteText(full) + " goes above the top level";
                return nullptr;
            }
            // From a root object this leads to the top level, so "../Other" there finds another
            // root. One more ".." is an error.
            cur = cur->parent();
            top = cur == nullptr;
            continue;
        }
        const auto& candidates = top ? scene.roots() : cur->children();
        GameObject* found = nullptr;
        int count = 0;
        // Destroyed objects are passed over, so one that shares its name with a live sibling does
        // not make the path ambiguous. The loop goes on after a match because the message gives
        // the full count.
        for (GameObject* c : candidates)
            if (c->name() == part && !c->IsDestroyed()) {
                found = found ? found : c;
                ++count;
            }
        if (count == 0) {
            error = "no object at path " + QuoteText(full);
            return nullptr;
        }
        if (count > 1) {
            error = "ambiguous path " + QuoteText(full) + ": " + std::to_string(count) + " objects named '" +
                    std::string(part) + "'" + (top ? " at the top level" : " under " + QuoteText(cur->Path())) +
                    " (give one an id)";
            return nullptr;
        }
        cur = found;
        top = false;
    }
    // Reached when no part named an object, as with "" or "/", or when a final ".." left a root
    // object.
    if (!cur) error = "empty path";
    return cur;
}

}  // namespace

// Accepts a string, {"id": ...} or {"path": ...}; with both keys the id wins. A JSON null ends in
// the error branch, so a caller that allows null must handle it before calling.
GameObject* SceneRefs::Resolve(const Json& value, const GameObject* from, std::string& error) const {
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_object() && value.contains("id") && value["id"].is_string()) {
        text = "#" + value["id"].get<std::string>();
    } else if (value.is_object() && value.contains("path") && value["path"].is_string()) {
        text = value["path"].get<std::string>();
    } else {
        error = "expected object path or null, got " + JsonTypeName(value);
        return nullptr;
    }
    if (text.starts_with("#")) {
        const std::string id = text.substr(1);
        // Without an id table every id counts as not found.
        if (ids_) {
            auto it = ids_->find(id);
            if (it != ids_->end()) return it->second;
        }
        error = "no object with id " + QuoteText(id);
        return nullptr;
    }
    // Only these forms start at the object holding the field; "Root/../Other" starts at the top
    // level even though it holds "..".
    if (text == "." || text.starts_with("./") || text.starts_with("../") || text == "..") {
        if (!from) {
            error = "relative path " + QuoteText(text) + " has no origin";
            return nullptr;
        }
        return Walk(scene_, const_cast<GameObject*>(from), text, error);
    }
    return Walk(scene_, nullptr, text, error);
}

}  // namespace st

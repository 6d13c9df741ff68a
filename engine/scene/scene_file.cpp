#include "engine/scene/scene_file.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/scene/registry.h"

namespace st {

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
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open '" + path + "'";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        error = "cannot read '" + path + "'";
        return false;
    }
    out = ss.str();
    return true;
}

namespace {

const std::set<std::string, std::less<>> kNodeKeys = {"name", "id", "tag", "active", "position", "rotation",
                                                      "scale", "components", "children", "prefab", "overrides"};
const std::set<std::string, std::less<>> kComponentKeys = {"type", "enabled", "fields"};
constexpr int kMaxPrefabDepth = 16;
constexpr std::size_t kMaxErrors = 200;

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

std::string Escape(const std::string& key) {
    std::string out;
    for (char ch : key) {
        if (ch == '~') out += "~0";
        else if (ch == '/') out += "~1";
        else out += ch;
    }
    return out;
}

class Builder {
public:
    Builder(const std::string& prefab_dir, Scene& scene, SceneLoadResult& result)
        : prefab_dir_(prefab_dir), scene_(scene), result_(result) {}

    void Objects(const Json& objects, const std::string& file, const LoadProgress& progress) {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            Node(objects[i], "/objects/" + std::to_string(i), nullptr, file, 0);
            if (progress) progress(float(i + 1) / float(objects.size()));
        }
    }

    void ResolveReferences() {
        const SceneRefs refs(scene_, &result_.ids);
        for (const Deferred& d : deferred_) {
            SetContext ctx{&refs, d.object};
            try {
                d.field->set(*d.component, d.value, ctx);
            } catch (const std::exception& e) {
                Error(d.file, d.pointer, d.object, d.component->TypeName(), d.field->name, e.what());
            }
        }
    }

private:
    struct Deferred {
        Component* component;
        const FieldInfo* field;
        Json value;
        std::string file, pointer;
        GameObject* object;
    };

    void Error(const std::string& file, const std::string& ptr, const GameObject* obj, std::string cls,
               std::string field, std::string message) {
        if (result_.errors.size() >= kMaxErrors) return;
        result_.errors.push_back({file, ptr, obj ? obj->Path() : std::string(), std::move(cls),
                                  std::move(field), std::move(message)});
    }

    bool Vec3Value(const Json& v, Vec3& out, const std::string& file, const std::string& ptr,
                   const GameObject* obj, const char* what) {
        if (std::string(what) == "scale" && v.is_number()) {
            out = Vec3(v.get<float>());
            return true;
        }
        try {
            Codec<Vec3>::Set(out, v, SetContext{});
            return true;
        } catch (const FieldError& e) {
            Error(file, ptr, obj, "", what, e.what());
            return false;
        }
    }

    // Applies name/tag/active/transform keys; false on a type error.
    void Header(const Json& node, const std::string& ptr, GameObject& o, const std::string& file) {
        if (node.contains("tag")) {
            if (node["tag"].is_string()) o.SetTag(node["tag"].get<std::string>());
            else Error(file, ptr + "/tag", &o, "", "tag", "expected string, got " + JsonTypeName(node["tag"]));
        }
        if (node.contains("active")) {
            if (node["active"].is_boolean()) o.SetActive(node["active"].get<bool>());
            else Error(file, ptr + "/active", &o, "", "active", "expected boolean, got " + JsonTypeName(node["active"]));
        }
        Vec3 v;
        if (node.contains("position") && Vec3Value(node["position"], v, file, ptr + "/position", &o, "position"))
            o.transform().SetLocalPosition(v);
        if (node.contains("rotation") && Vec3Value(node["rotation"], v, file, ptr + "/rotation", &o, "rotation"))
            o.transform().SetLocalEulerAngles(v);
        if (node.contains("scale") && Vec3Value(node["scale"], v, file, ptr + "/scale", &o, "scale"))
            o.transform().SetLocalScale(v);
        if (node.contains("id")) {
            if (!node["id"].is_string()) {
                Error(file, ptr + "/id", &o, "", "id", "expected string, got " + JsonTypeName(node["id"]));
            } else {
                const std::string id = node["id"].get<std::string>();
                if (!result_.ids.emplace(id, &o).second)
                    Error(file, ptr + "/id", &o, "", "id", "duplicate id '" + id + "'");
            }
        }
    }

    void SetField(Component& c, const FieldInfo& f, const Json& value, const std::string& file,
                  const std::string& ptr, GameObject& o) {
        if (f.holds_refs) {
            deferred_.push_back({&c, &f, value, file, ptr, &o});
            return;
        }
        try {
            f.set(c, value, SetContext{});
        } catch (const std::exception& e) {
            Error(file, ptr, &o, c.TypeName(), f.name, e.what());
        }
    }

    void Components(const Json& list, const std::string& ptr, GameObject& o, const std::string& file) {
        if (!list.is_array()) {
            Error(file, ptr, &o, "", "components", "expected array, got " + JsonTypeName(list));
            return;
        }
        const Registry& reg = Registry::Get();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& cj = list[i];
            const std::string cptr = ptr + "/" + std::to_string(i);
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                Error(file, cptr, &o, "", "", "a component needs a \"type\" string");
                continue;
            }
            const std::string type = cj["type"].get<std::string>();
            for (const auto& [key, _] : cj.items())
                if (!kComponentKeys.count(key)) Error(file, cptr + "/" + Escape(key), &o, type, "", "unknown key '" + key + "'");
            std::unique_ptr<Component> c = reg.Create(type);
            if (!c) {
                Error(file, cptr + "/type", &o, type, "", "unknown class '" + type + "'");
                continue;
            }
            Component& comp = o.AddComponent(std::move(c));
            if (cj.contains("enabled")) {
                if (cj["enabled"].is_boolean()) comp.SetEnabled(cj["enabled"].get<bool>());
                else Error(file, cptr + "/enabled", &o, type, "enabled", "expected boolean, got " + JsonTypeName(cj["enabled"]));
            }
            if (!cj.contains("fields")) continue;
            const Json& fields = cj["fields"];
            if (!fields.is_object()) {
                Error(file, cptr + "/fields", &o, type, "", "expected object, got " + JsonTypeName(fields));
                continue;
            }
            for (const auto& [fname, value] : fields.items()) {
                const std::string fptr = cptr + "/fields/" + Escape(fname);
                const FieldInfo* f = reg.FindField(type, fname);
                if (!f) {
                    Error(file, fptr, &o, type, fname, "unknown field");
                    continue;
                }
                SetField(comp, *f, value, file, fptr, o);
            }
        }
    }

    void Children(const Json& list, const std::string& ptr, GameObject& o, const std::string& file, int depth) {
        if (!list.is_array()) {
            Error(file, ptr, &o, "", "children", "expected array, got " + JsonTypeName(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) Node(list[i], ptr + "/" + std::to_string(i), &o, file, depth);
    }

    const Json* Prefab(const std::string& name, std::string& prefab_file, std::string& error) {
        for (char ch : name)
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.' || ch == '/')) {
                error = "invalid prefab name '" + name + "'";
                return nullptr;
            }
        if (name.find("..") != std::string::npos || name.starts_with("/")) {
            error = "invalid prefab name '" + name + "'";
            return nullptr;
        }
        prefab_file = prefab_dir_ + "/" + name + ".json";
        auto it = prefabs_.find(name);
        if (it != prefabs_.end()) return &it->second;
        std::string text;
        if (!ReadTextFile(prefab_file, text, error)) return nullptr;
        Json doc = Json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            error = "prefab '" + name + "' is not valid JSON";
            return nullptr;
        }
        if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
            error = "prefab '" + name + "' has no \"root\" object";
            return nullptr;
        }
        if (!doc.contains("format") || doc["format"] != kSceneFormatVersion) {
            error = "prefab '" + name + "' has format " + (doc.contains("format") ? doc["format"].dump() : "none") +
                    ", expected " + std::to_string(kSceneFormatVersion);
            return nullptr;
        }
        return &prefabs_.emplace(name, std::move(doc["root"])).first->second;
    }

    void Overrides(const Json& overrides, const std::string& ptr, GameObject& root, const std::string& file) {
        if (!overrides.is_object()) {
            Error(file, ptr, &root, "", "overrides", "expected object, got " + JsonTypeName(overrides));
            return;
        }
        for (const auto& [key, value] : overrides.items()) {
            const std::string optr = ptr + "/" + Escape(key);
            // "Child/Path:Component.field" or "Component.field"
            const auto colon = key.find(':');
            const std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
            const std::string rest = colon == std::string::npos ? key : key.substr(colon + 1);
            const auto dot = rest.find('.');
            if (dot == std::string::npos) {
                Error(file, optr, &root, "", "", "override key must read \"[path:]Component.field\"");
                continue;
            }
            const std::string cls = rest.substr(0, dot), fname = rest.substr(dot + 1);
            GameObject* target = path.empty() ? &root : root.FindChild(path);
            if (!target) {
                Error(file, optr, &root, "", "", "no child '" + path + "' in the prefab");
                continue;
            }
            Component* c = target->GetComponentByName(cls);
            if (!c) {
                Error(file, optr, target, cls, "", "the prefab object has no " + cls + " component");
                continue;
            }
            const FieldInfo* f = Registry::Get().FindField(cls, fname);
            if (!f) {
                Error(file, optr, target, cls, fname, "unknown field");
                continue;
            }
            SetField(*c, *f, value, file, optr, *target);
        }
    }

    void Node(const Json& node, const std::string& ptr, GameObject* parent, const std::string& file, int depth) {
        if (result_.errors.size() >= kMaxErrors) return;
        if (!node.is_object()) {
            Error(file, ptr, parent, "", "", "expected object, got " + JsonTypeName(node));
            return;
        }
        for (const auto& [key, _] : node.items())
            if (!kNodeKeys.count(key)) Error(file, ptr + "/" + Escape(key), parent, "", "", "unknown key '" + key + "'");

        GameObject* o = nullptr;
        if (node.contains("prefab")) {
            if (!node["prefab"].is_string()) {
                Error(file, ptr + "/prefab", parent, "", "prefab", "expected string, got " + JsonTypeName(node["prefab"]));
                return;
            }
            if (depth >= kMaxPrefabDepth) {
                Error(file, ptr + "/prefab", parent, "", "prefab", "prefabs nest deeper than " +
                      std::to_string(kMaxPrefabDepth) + " (a prefab that contains itself?)");
                return;
            }
            std::string prefab_file, error;
            const Json* root = Prefab(node["prefab"].get<std::string>(), prefab_file, error);
            if (!root) {
                Error(file, ptr + "/prefab", parent, "", "prefab", error);
                return;
            }
            const std::size_t before = parent ? parent->children().size() : scene_.roots().size();
            Node(*root, "/root", parent, prefab_file, depth + 1);
            const auto& siblings = parent ? parent->children() : scene_.roots();
            if (siblings.size() <= before) return;  // the prefab failed; its errors are recorded
            o = siblings.back();
            if (node.contains("name")) {
                if (node["name"].is_string()) o->SetName(node["name"].get<std::string>());
                else Error(file, ptr + "/name", o, "", "name", "expected string, got " + JsonTypeName(node["name"]));
            }
            Header(node, ptr, *o, file);
            if (node.contains("overrides")) Overrides(node["overrides"], ptr + "/overrides", *o, file);
        } else {
            if (!node.contains("name") || !node["name"].is_string()) {
                Error(file, ptr + "/name", parent, "", "name",
                      node.contains("name") ? "expected string, got " + JsonTypeName(node["name"]) : "an object needs a name");
                return;
            }
            o = &scene_.CreateObject(node["name"].get<std::string>(), parent);
            Header(node, ptr, *o, file);
            if (node.contains("overrides")) Error(file, ptr + "/overrides", o, "", "", "overrides belong to prefab instances");
        }
        if (node.contains("components")) Components(node["components"], ptr + "/components", *o, file);
        if (node.contains("children")) Children(node["children"], ptr + "/children", *o, file, depth);
    }

    const std::string& prefab_dir_;
    Scene& scene_;
    SceneLoadResult& result_;
    std::vector<Deferred> deferred_;
    std::unordered_map<std::string, Json> prefabs_;
};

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
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        SceneLoadResult r;
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        r.errors.push_back({file, LineColumn(text, e.byte ? e.byte - 1 : 0), "", "", "", what});
        return r;
    }
    if (progress) progress(0.5f);
    return LoadJson(doc, file, [&](float f) {
        if (progress) progress(0.5f + 0.5f * f);
    });
}

SceneLoadResult SceneLoader::LoadJson(const Json& doc, const std::string& file, const LoadProgress& progress) const {
    SceneLoadResult result;
    auto fail = [&](const std::string& ptr, const std::string& msg) {
        result.errors.push_back({file, ptr, "", "", "", msg});
        return std::move(result);
    };
    if (!doc.is_object()) return fail("", "expected a scene object, got " + JsonTypeName(doc));
    if (!doc.contains("format")) return fail("/format", "missing format version (expected " + std::to_string(kSceneFormatVersion) + ")");
    if (doc["format"] != kSceneFormatVersion)
        return fail("/format", "format " + doc["format"].dump() + " is not supported (expected " +
                                   std::to_string(kSceneFormatVersion) + ")");
    for (const auto& [key, _] : doc.items())
        if (key != "format" && key != "name" && key != "objects") result.errors.push_back({file, "/" + Escape(key), "", "", "", "unknown key '" + key + "'"});
    std::string name = "Untitled";
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) return fail("/name", "expected string, got " + JsonTypeName(doc["name"]));
        name = doc["name"].get<std::string>();
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) return fail("/objects", "expected an array of objects");

    auto scene = std::make_unique<Scene>(name);
    Builder builder(prefab_dir_, *scene, result);
    builder.Objects(doc["objects"], file, progress);
    builder.ResolveReferences();
    if (result.errors.empty()) result.scene = std::move(scene);
    else result.ids.clear();  // they pointed into the discarded scene
    return result;
}

}  // namespace st

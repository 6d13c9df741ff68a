/*
 * Turns a parsed scene document into a Scene, with the same code for nlohmann and RapidJSON
 * values: the templates reach both through the doc:: helpers. Build checks the top-level keys,
 * then a Builder walks the objects depth first, creating each one, its components and its
 * children, and expanding prefab files in place. Fields that hold references are queued during the
 * walk and set afterwards, when every object and id exists. Problems are collected with file and
 * JSON pointer instead of stopping the load at the first, and a single one is enough for the scene
 * to be withheld.
 */
#include "engine/scene/scene_builder.h"

#include "engine/core/log.h"

#include <cctype>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/class_plans.h"
#include "engine/scene/json_pointer.h"
#include "engine/scene/rapid_parse.h"
#include "engine/scene/ref_cache.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_doc.h"

namespace st {
namespace {

using doc::RapidValue;

// Nodes of the scene file have depth 0 and those of a prefab one more than the node that named it,
// so 16 prefabs may nest and the 17th is refused. Without the limit a prefab that names itself
// would recurse without end.
constexpr int kMaxPrefabDepth = 16;
// Hierarchy levels below the top. Deeper files are refused rather than recursed into until the
// loading thread's stack runs out.
constexpr int kMaxObjectDepth = 256;
// Once this many errors are recorded, further ones are dropped and Node returns at once, which
// ends the walk early.
constexpr std::size_t kMaxErrors = 200;

std::string Str(std::string_view s) { return std::string(s); }

// Pointers to the values of a node's known keys, null where the key is absent. They point into the
// parsed document, which must outlive them.
template <class V>
struct NodeKeys {
    const V* name = nullptr;
    const V* id = nullptr;
    const V* tag = nullptr;
    const V* active = nullptr;
    const V* position = nullptr;
    const V* rotation = nullptr;
    const V* scale = nullptr;
    const V* components = nullptr;
    const V* children = nullptr;
    const V* prefab = nullptr;
    const V* overrides = nullptr;

    // Returns the address of the member pointer, so that the caller can store through it; null
    // means the key is unknown. If a key comes twice, the later value replaces the earlier.
    const V** Slot(std::string_view key) {
        if (key == "name") return &name;
        if (key == "components") return &components;
        if (key == "position") return &position;
        if (key == "children") return &children;
        if (key == "rotation") return &rotation;
        if (key == "scale") return &scale;
        if (key == "tag") return &tag;
        if (key == "active") return &active;
        if (key == "id") return &id;
        if (key == "prefab") return &prefab;
        if (key == "overrides") return &overrides;
        return nullptr;
    }
};

template <class V>
struct ComponentKeys {
    const V* type = nullptr;
    const V* enabled = nullptr;
    const V* fields = nullptr;

    const V** Slot(std::string_view key) {
        if (key == "type") return &type;
        if (key == "fields") return &fields;
        if (key == "enabled") return &enabled;
        return nullptr;
    }
};

// A prefab file as read once per load: by RapidJSON, or by nlohmann where RapidJSON declined.
struct PrefabDoc {
    // Errors and queued fields refer to this string by address, so it must not move while the
    // Builder lives.
    std::string file;
    rapidjson::Document rapid;
    Json json;
    // One of the two roots is set, matching the parser that read the file. Each points into the
    // document held beside it, so a PrefabDoc must stay where it was built.
    const RapidValue* rapid_root = nullptr;
    const Json* json_root = nullptr;
};

// The checks a prefab document passes; its root, or null with error set.
template <class V>
const V* PrefabRoot(const V& doc, const std::string& name, std::string& error) {
    const V* root = doc::IsObject(doc) ? doc::Member(doc, "root") : nullptr;
    if (!root || !doc::IsObject(*root)) {
        error = "prefab " + QuoteText(name) + " has no \"root\" object";
        return nullptr;
    }
    const V* format = doc::Member(doc, "format");
    Json scratch;
    // The type test comes first because nlohmann compares numbers by value: a version written with
    // a decimal point, as in 1.0 for 1, would otherwise pass as equal.
    if (!format || !doc::FieldValue(*format, scratch).is_number_integer() ||
        doc::FieldValue(*format, scratch) != kSceneFormatVersion) {
        error = "prefab " + QuoteText(name) + " has format " + (format ? doc::FieldValue(*format, scratch).dump() : "none") +
                ", expected " + std::to_string(kSceneFormatVersion);
        return nullptr;
    }
    return root;
}

// Holds the state of one load. Objects must run before ResolveReferences, and the directory
// string, scene and result given to the constructor are kept by reference, so they must outlive
// the Builder.
class Builder {
public:
    Builder(const std::string& prefab_dir, Scene& scene, SceneLoadResult& result)
        : prefab_dir_(prefab_dir), scene_(scene), result_(result), plans_(Registry::Get()) {}

    // Progress is reported after each top-level object as the fraction done: four objects give
    // 0.25, 0.5, 0.75 and 1. An empty array reports nothing.
    template <class V>
    void Objects(const V& objects, const JsonPointer& ptr, const std::string& file, const LoadProgress& progress) {
        const std::size_t n = doc::SizeOf(objects);
        for (std::size_t i = 0; i < n; ++i) {
            Node(doc::ItemAt(objects, i), ptr.Index(i), nullptr, file, 0, 0);
            if (progress) progress(float(i + 1) / float(n));
        }
    }

    // Applies the queued fields in the order they were met. An override is queued after the
    // prefab's own value for the same field, so it is set last and wins.
    void ResolveReferences() {
        const CachedSceneRefs refs(scene_, &result_.ids);
        for (const Deferred& d : deferred_) {
            SetContext ctx{&refs, d.object};
            try {
                // A setter that throws loses only its own field; the loop goes on, so that all bad
                // references are reported in one load.
                d.field->set(*d.component, d.value, ctx);
            } catch (const std::exception& e) {
                AddError(*d.file, pointers_.substr(d.pointer_begin, d.pointer_size), d.object,
                         d.component->TypeName(), d.field->name, e.what());
            }
        }
    }

private:
    // A field holding references, set once the whole scene exists.
    struct Deferred {
        // Raw pointers suffice because the build only adds objects and components and never
        // removes them.
        Component* component;
        const FieldInfo* field;
        Json value;
        // Points at the caller's file name or at PrefabDoc::file, both of which outlive the queue.
        const std::string* file;
        // Offsets rather than a view, since pointers_ may reallocate as it grows.
        std::size_t pointer_begin, pointer_size;  // in pointers_
        GameObject* object;
    };

    bool Full() const { return result_.errors.size() >= kMaxErrors; }

    // The object's path is taken at the moment of the error, so a later rename does not show in
    // it. A null obj gives an empty path.
    void AddError(const std::string& file, std::string ptr, const GameObject* obj, std::string cls, std::string field,
                  std::string message) {
        if (Full()) return;
        result_.errors.push_back({file, std::move(ptr), obj ? obj->Path() : std::string(), std::move(cls),
                                  std::move(field), std::move(message)});
    }
    void Error(const std::string& file, const JsonPointer& ptr, const GameObject* obj, std::string_view cls,
               std::string_view field, std::string message) {
        // Tested here as well as in AddError, so that the pointer text is not built for an error
        // that would be dropped.
        if (Full()) return;
        AddError(file, ptr.str(), obj, Str(cls), Str(field), std::move(message));
    }

    // `what` names the field in the error and also picks the mode of ReadVec3, so the spelling
    // "scale" matters here. Callers use `out` only when this returns true.
    template <class V>
    bool Vec3Value(const V& v, Vec3& out, const std::string& file, const JsonPointer& ptr, const GameObject* obj,
                   std::string_view what) {
        std::string error;
        if (doc::ReadVec3(v, what == "scale", out, error)) return true;
        Error(file, ptr, obj, "", what, std::move(error));
        return false;
    }

    // The keys of a node; unknown ones are reported.
    template <class V>
    NodeKeys<V> ReadNodeKeys(const V& node, const JsonPointer& ptr, const GameObject* parent, const std::string& file) {
        NodeKeys<V> keys;
        // The node's own object does not exist yet, so an unknown key is reported against the
        // parent. Reading goes on, but the error still costs the caller the scene.
        doc::ForEachMember(node, [&](std::string_view key, const V& value) {
            if (const V** slot = keys.Slot(key)) *slot = &value;
            else Error(file, ptr.Key(key), parent, "", "", "unknown key " + QuoteText(Str(key)));
        });
        return keys;
    }

    // Applies tag, active flag, transform and id.
    template <class V>
    void Header(const NodeKeys<V>& k, const JsonPointer& ptr, GameObject& o, const std::string& file) {
        // For a prefab instance this runs twice on the same object, first with the keys of the
        // prefab's root and then with those of the instance. An absent key changes nothing, so the
        // prefab's value stays.
        if (k.tag) {
            if (doc::IsString(*k.tag)) o.SetTag(Str(doc::StringOf(*k.tag)));
            else Error(file, ptr.Key("tag"), &o, "", "tag", "expected string, got " + doc::TypeName(*k.tag));
        }
        if (k.active) {
            if (doc::IsBool(*k.active)) o.SetActive(doc::BoolOf(*k.active));
            else Error(file, ptr.Key("active"), &o, "", "active", "expected boolean, got " + doc::TypeName(*k.active));
        }
        Vec3 v;
        if (k.position && Vec3Value(*k.position, v, file, ptr.Key("position"), &o, "position"))
            o.transform().SetLocalPosition(v);
        if (k.rotation && Vec3Value(*k.rotation, v, file, ptr.Key("rotation"), &o, "rotation"))
            o.transform().SetLocalEulerAngles(v);
        if (k.scale && Vec3Value(*k.scale, v, file, ptr.Key("scale"), &o, "scale")) o.transform().SetLocalScale(v);
        if (k.id) {
            if (!doc::IsString(*k.id)) {
                Error(file, ptr.Key("id"), &o, "", "id", "expected string, got " + doc::TypeName(*k.id));
            } else {
                const std::string id = Str(doc::StringOf(*k.id));
                // emplace keeps the first object under an id and refuses the second. Ids inside a
                // prefab share this map with the scene's, so a prefab containing an id can be
                // placed only once per scene. An instance with its own id adds a second entry for
                // the same object.
                if (!result_.ids.emplace(id, &o).second) Error(file, ptr.Key("id"), &o, "", "id", "duplicate id " + QuoteText(id));
            }
        }
    }

    // Sets a field now, or queues it if it holds references, because the object it names may come
    // later in the document. An exception from the setter becomes an error entry and the other
    // fields are still set.
    template <class V>
    void SetField(Component& c, const FieldInfo& f, const V& value, const std::string& file, const JsonPointer& ptr,
                  GameObject& o) {
        if (f.holds_refs) {
            // The pointer text is appended to the shared buffer and remembered by position: with
            // 40 characters already there, "/objects/0" is stored as begin 40, size 10.
            const std::size_t begin = pointers_.size();
            ptr.AppendTo(pointers_);
            deferred_.push_back({&c, &f, doc::OwnedValue(value), &file, begin, pointers_.size() - begin, &o});
            return;
        }
        // Declared outside the call so that `json` stays valid if it refers to the scratch value.
        Json scratch;
        const Json& json = doc::FieldValue(value, scratch);
        try {
            f.set(c, json, SetContext{});
        } catch (const std::exception& e) {
            Error(file, ptr, &o, c.TypeName(), f.name, e.what());
        }
    }

    template <class V>
    void BuildComponent(const V& cj, const JsonPointer& cptr, GameObject& o, const std::string& file) {
        if (!doc::IsObject(cj)) {
            Error(file, cptr, &o, "", "", "a component needs a \"type\" string");
            return;
        }
        ComponentKeys<V> k;
        // Unknown keys are held back until the type has been read, so that their errors can name
        // the class even when "type" comes last.
        std::vector<std::string_view> unknown;
        doc::ForEachMember(cj, [&](std::string_view key, const V& value) {
            if (const V** slot = k.Slot(key)) *slot = &value;
            else unknown.push_back(key);
        });
        if (!k.type || !doc::IsString(*k.type)) {
            Error(file, cptr, &o, "", "", "a component needs a \"type\" string");
            return;
        }
        const std::string_view type = doc::StringOf(*k.type);
        for (std::string_view key : unknown) Error(file, cptr.Key(key), &o, type, "", "unknown key " + QuoteText(Str(key)));
        const ClassPlan* plan = plans_.Find(type);
        // A class without a plan and one whose plan yields no component are reported alike, as
        // unknown.
        std::unique_ptr<Component> c = plan ? plan->Create() : nullptr;
        if (!c) {
            Error(file, cptr.Key("type"), &o, type, "", "unknown class " + QuoteText(Str(type)));
            return;
        }
        // Ownership passes to the object here, before any field is set, so setters run on an
        // attached component. Errors from here on leave it in place.
        Component& comp = o.AddComponent(std::move(c));
        if (k.enabled) {
            if (doc::IsBool(*k.enabled)) comp.SetEnabled(doc::BoolOf(*k.enabled));
            else Error(file, cptr.Key("enabled"), &o, type, "enabled", "expected boolean, got " + doc::TypeName(*k.enabled));
        }
        if (!k.fields) return;
        const JsonPointer fields_ptr = cptr.Key("fields");
        if (!doc::IsObject(*k.fields)) {
            Error(file, fields_ptr, &o, type, "", "expected object, got " + doc::TypeName(*k.fields));
            return;
        }
        // Fields are set in the order the document lists them, and an unknown one does not keep
        // the rest from being set.
        doc::ForEachMember(*k.fields, [&](std::string_view name, const V& value) {
            const JsonPointer fptr = fields_ptr.Key(name);
            const FieldInfo* f = plan->Field(name);
            if (!f) Error(file, fptr, &o, type, name, "unknown field");
            else SetField(comp, *f, value, file, fptr, o);
        });
    }

    template <class V>
    void Components(const V& list, const JsonPointer& ptr, GameObject& o, const std::string& file) {
        if (!doc::IsArray(list)) {
            Error(file, ptr, &o, "", "components", "expected array, got " + doc::TypeName(list));
            return;
        }
        const std::size_t n = doc::SizeOf(list);
        for (std::size_t i = 0; i < n; ++i) BuildComponent(doc::ItemAt(list, i), ptr.Index(i), o, file);
    }

    template <class V>
    void Children(const V& list, const JsonPointer& ptr, GameObject& o, const std::string& file, int depth, int level) {
        if (!doc::IsArray(list)) {
            Error(file, ptr, &o, "", "children", "expected array, got " + doc::TypeName(list));
            return;
        }
        const std::size_t n = doc::SizeOf(list);
        // `level` is that of the parent: an object at level 255 may have children at level 256,
        // which may have none. An empty list passes at any level.
        if (n > 0 && level >= kMaxObjectDepth) {
            Error(file, ptr, &o, "", "children", "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
            return;
        }
        for (std::size_t i = 0; i < n; ++i) Node(doc::ItemAt(list, i), ptr.Index(i), &o, file, depth, level + 1);
    }

    // The prefab of that name, read on first use; null with error set.
    const PrefabDoc* Prefab(const std::string& name, std::string& error) {
        // The name becomes part of a file path, hence the short list of characters. The cast is
        // needed because isalnum is undefined for negative char values.
        for (char ch : name)
            if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.' || ch == '/')) {
                error = "invalid prefab name " + QuoteText(name);
                return nullptr;
            }
        // Slashes may separate folders, as in "doors/metal", but a leading one is refused, and so
        // are two dots in a row anywhere, even in "a..b".
        if (name.find("..") != std::string::npos || name.starts_with("/")) {
            error = "invalid prefab name " + QuoteText(name);
            return nullptr;
        }
        // Only prefabs that loaded are kept. A failed one is tried again at its next use, which
        // gives each use its own error.
        if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second.get();
        auto prefab = std::make_unique<PrefabDoc>();
        prefab->file = prefab_dir_ + "/" + name + ".json";
        std::string text;
        if (!ReadTextFile(prefab->file, text, error)) return nullptr;
        if (ParseWithRapidJson(text, prefab->rapid).ok) {
            prefab->rapid_root = PrefabRoot<RapidValue>(prefab->rapid, name, error);
        } else {
            // With exceptions turned off, nlohmann returns a discarded value for bad input instead
            // of throwing.
            prefab->json = Json::parse(text, nullptr, false);
            if (prefab->json.is_discarded()) {
                error = "prefab " + QuoteText(name) + " is not valid JSON";
                return nullptr;
            }
            prefab->json_root = PrefabRoot<Json>(prefab->json, name, error);
        }
        // PrefabRoot has already set the error when neither root was found.
        if (!prefab->rapid_root && !prefab->json_root) return nullptr;
        return prefabs_.emplace(name, std::move(prefab)).first->second.get();
    }

    template <class V>
    void Overrides(const V& overrides, const JsonPointer& ptr, GameObject& root, const std::string& file) {
        if (!doc::IsObject(overrides)) {
            Error(file, ptr, &root, "", "overrides", "expected object, got " + doc::TypeName(overrides));
            return;
        }
        doc::ForEachMember(overrides, [&](std::string_view key, const V& value) {
            // A bad override returns from the lambda only, so the remaining ones are still
            // applied.
            const JsonPointer optr = ptr.Key(key);
            // "Child/Path:Component.field" or "Component.field"
            const auto colon = key.find(':');
            const std::string_view path = colon == std::string_view::npos ? std::string_view() : key.substr(0, colon);
            const std::string_view rest = colon == std::string_view::npos ? key : key.substr(colon + 1);
            const auto dot = rest.find('.');
            if (dot == std::string_view::npos) {
                Error(file, optr, &root, "", "", "override key must read \"[path:]Component.field\"");
                return;
            }
            const std::string_view cls = rest.substr(0, dot), fname = rest.substr(dot + 1);
            GameObject* target = path.empty() ? &root : root.FindChild(path);
            if (!target) {
                Error(file, optr, &root, "", "", "no child " + QuoteText(Str(path)) + " in the prefab");
                return;
            }
            Component* c = target->GetComponentByName(cls);
            if (!c) {
                Error(file, optr, target, cls, "", "the prefab object has no " + Str(cls) + " component");
                return;
            }
            const ClassPlan* plan = plans_.Find(cls);
            const FieldInfo* f = plan ? plan->Field(fname) : nullptr;
            if (!f) {
                Error(file, optr, target, cls, fname, "unknown field");
                return;
            }
            SetField(*c, *f, value, file, optr, *target);
        });
    }

    // depth counts prefab nesting, level the hierarchy levels below the top.
    template <class V>
    void Node(const V& node, const JsonPointer& ptr, GameObject* parent, const std::string& file, int depth, int level) {
        // Also stops the recursion into children and prefabs once the error list is full.
        if (Full()) return;
        if (!doc::IsObject(node)) {
            Error(file, ptr, parent, "", "", "expected object, got " + doc::TypeName(node));
            return;
        }
        const NodeKeys<V> k = ReadNodeKeys(node, ptr, parent, file);

        GameObject* o = nullptr;
        if (k.prefab) {
            if (!doc::IsString(*k.prefab)) {
                Error(file, ptr.Key("prefab"), parent, "", "prefab", "expected string, got " + doc::TypeName(*k.prefab));
                return;
            }
            if (depth >= kMaxPrefabDepth) {
                Error(file, ptr.Key("prefab"), parent, "", "prefab",
                      "prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " (a prefab that contains itself?)");
                return;
            }
            std::string error;
            const PrefabDoc* prefab = Prefab(Str(doc::StringOf(*k.prefab)), error);
            if (!prefab) {
                Error(file, ptr.Key("prefab"), parent, "", "prefab", std::move(error));
                return;
            }
            // Node returns nothing, so the count of siblings before and after the call shows
            // whether the prefab's root was created.
            const std::size_t before = parent ? parent->children().size() : scene_.roots().size();
            const JsonPointer prefab_doc;
            const JsonPointer root_ptr = prefab_doc.Key("root");
            // The prefab's root takes the place of this node: same parent and same level, with
            // only the prefab depth going up. Errors inside name the prefab's file and start at
            // "/root".
            if (prefab->rapid_root) Node(*prefab->rapid_root, root_ptr, parent, prefab->file, depth + 1, level);
            else Node(*prefab->json_root, root_ptr, parent, prefab->file, depth + 1, level);
            const auto& siblings = parent ? parent->children() : scene_.roots();
            if (siblings.size() <= before) return;  // the prefab failed; its errors are recorded
            // New objects are expected at the end of the list, so the last sibling is the root
            // just built, already with its own components and children.
            o = siblings.back();
            if (k.name) {
                if (!doc::IsString(*k.name))
                    Error(file, ptr.Key("name"), o, "", "name", "expected string, got " + doc::TypeName(*k.name));
                else if (const char* why = ObjectNameProblem(Str(doc::StringOf(*k.name))))
                    Error(file, ptr.Key("name"), parent, "", "name", why);
                else o->SetName(Str(doc::StringOf(*k.name)));
            }
            Header(k, ptr, *o, file);
            // Runs before the instance's own components and children are added below, so overrides
            // reach only what came from the prefab.
            if (k.overrides) Overrides(*k.overrides, ptr.Key("overrides"), *o, file);
        } else {
            // Without a usable name no object is made and the whole subtree is skipped, so errors
            // further down are not reported.
            if (!k.name || !doc::IsString(*k.name)) {
                Error(file, ptr.Key("name"), parent, "", "name",
                      k.name ? "expected string, got " + doc::TypeName(*k.name) : "an object needs a name");
                return;
            }
            if (const char* why = ObjectNameProblem(Str(doc::StringOf(*k.name)))) {
                Error(file, ptr.Key("name"), parent, "", "name", why);
                return;
            }
            o = &scene_.CreateObject(Str(doc::StringOf(*k.name)), parent);
            Header(k, ptr, *o, file);
            if (k.overrides) Error(file, ptr.Key("overrides"), o, "", "", "overrides belong to prefab instances");
        }
        // For an instance these come on top of what the prefab brought. Its children keep this
        // node's depth, since they are written in this file and not in the prefab.
        if (k.components) Components(*k.components, ptr.Key("components"), *o, file);
        if (k.children) Children(*k.children, ptr.Key("children"), *o, file, depth, level);
    }

    const std::string& prefab_dir_;
    Scene& scene_;
    SceneLoadResult& result_;
    ClassPlans plans_;
    std::vector<Deferred> deferred_;
    std::string pointers_;  // the JSON pointers of deferred_, end to end
    // Held by unique_ptr so that a PrefabDoc keeps its address when the map rehashes; the roots
    // and queued file names depend on that.
    std::unordered_map<std::string, std::unique_ptr<PrefabDoc>> prefabs_;
};

// Checks the document's frame, then runs the Builder. A wrong frame ends the load before a scene
// is created.
template <class V>
SceneLoadResult Build(const V& doc, const std::string& file, const std::string& prefab_dir, const LoadProgress& progress) {
    SceneLoadResult result;
    // Moves the result out, together with errors recorded earlier, so `result` must not be used
    // after a call and each caller returns at once.
    auto fail = [&](const std::string& ptr, const std::string& msg) {
        result.errors.push_back({file, ptr, "", "", "", msg});
        return std::move(result);
    };
    if (!doc::IsObject(doc)) return fail("", "expected a scene object, got " + doc::TypeName(doc));
    const V* format = doc::Member(doc, "format");
    if (!format) return fail("/format", "missing format version (expected " + std::to_string(kSceneFormatVersion) + ")");
    Json scratch;
    const Json& format_value = doc::FieldValue(*format, scratch);
    if (!format_value.is_number_integer() || format_value != kSceneFormatVersion)
        return fail("/format", "format " + format_value.dump() + " is not supported (expected " +
                                   std::to_string(kSceneFormatVersion) + ")");
    // Unknown top-level keys do not end the load here, so problems in the objects are reported
    // along with them.
    doc::ForEachMember(doc, [&](std::string_view key, const V&) {
        if (key == "format" || key == "name" || key == "objects") return;
        std::string ptr = "/";
        // Escaped because a slash inside the key would otherwise read as another step of the
        // pointer.
        AppendEscapedKey(key, ptr);
        result.errors.push_back({file, std::move(ptr), "", "", "", "unknown key " + QuoteText(Str(key))});
    });
    std::string name = "Untitled";
    if (const V* n = doc::Member(doc, "name")) {
        if (!doc::IsString(*n)) return fail("/name", "expected string, got " + doc::TypeName(*n));
        name = Str(doc::StringOf(*n));
    }
    const V* objects = doc::Member(doc, "objects");
    if (!objects || !doc::IsArray(*objects)) return fail("/objects", "expected an array of objects");

    auto scene = std::make_unique<Scene>(name);
    Builder builder(prefab_dir, *scene, result);
    const JsonPointer root;
    builder.Objects(*objects, root.Key("objects"), file, progress);
    // Has to follow Objects: a reference may name an object created later in the walk.
    builder.ResolveReferences();
    // The objects live on the heap, so the pointers in ids stay valid when ownership of the scene
    // moves into the result.
    if (result.errors.empty()) result.scene = std::move(scene);
    else result.ids.clear();  // they pointed into the discarded scene
    return result;
}

}  // namespace

// The parser of the scene does not bind its prefabs: each prefab file is tried with RapidJSON
// first, whichever overload was called.
SceneLoadResult BuildScene(const Json& doc, const std::string& file, const std::string& prefab_dir,
                           const LoadProgress& progress) {
    return Build(doc, file, prefab_dir, progress);
}

SceneLoadResult BuildScene(const rapidjson::Value& doc, const std::string& file, const std::string& prefab_dir,
                           const LoadProgress& progress) {
    return Build(doc, file, prefab_dir, progress);
}

}  // namespace st

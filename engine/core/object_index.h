#pragma once
// ObjectIndex: the scene's objects grouped by a key (their name, or their tag), each group in
// creation order, so "the first active object called X" is found without scanning the scene.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace st {

class GameObject;

class ObjectIndex {
public:
    // `o` joins the group of `key` at its creation-order place.
    void Add(const std::string& key, GameObject* o);
    // Found by its creation number, so a large group (every "Untagged" object) costs no scan.
    void Remove(const std::string& key, GameObject* o);
    // The group of `key` in creation order, or nullptr when none has it.
    const std::vector<GameObject*>* Group(std::string_view key) const;
    void Clear() { groups_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> groups_;
};

}  // namespace st

#pragma once
// A JSON pointer ("/objects/3/components/0/fields/iNo") built as a chain of values on the
// caller's stack while a document is walked, and spelt out only when an error or a deferred
// field needs it: loading a large scene builds no pointer strings it does not report.
#include <cstddef>
#include <string>
#include <string_view>

namespace st {

class JsonPointer {
public:
    JsonPointer() = default;  // the whole document: ""

    // A step refers to the pointer it extends, which must outlive it: steps are taken from named
    // pointers only (a temporary's step would dangle, so that does not compile).
    // The member key of this object (escaped as JSON pointers escape '~' and '/').
    JsonPointer Key(std::string_view key) const& { return JsonPointer(this, Step::kKey, key, 0); }
    // The item i of this array.
    JsonPointer Index(std::size_t i) const& { return JsonPointer(this, Step::kIndex, {}, i); }
    JsonPointer Key(std::string_view) const&& = delete;
    JsonPointer Index(std::size_t) const&& = delete;

    void AppendTo(std::string& out) const;
    std::string str() const;

private:
    enum class Step { kRoot, kKey, kIndex };
    JsonPointer(const JsonPointer* parent, Step step, std::string_view key, std::size_t index)
        : parent_(parent), step_(step), key_(key), index_(index) {}

    const JsonPointer* parent_ = nullptr;
    Step step_ = Step::kRoot;
    std::string_view key_;
    std::size_t index_ = 0;
};

// "~" -> "~0", "/" -> "~1".
void AppendEscapedKey(std::string_view key, std::string& out);

}  // namespace st

#pragma once
// Reports a scene reference that a behaviour needs but the scene left unset: one error line
// (object path, class, field, what is skipped) the first time each field is found missing, so
// a scene without, say, a clock label is reported once rather than every frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace st::game {

class ReferenceReport {
public:
    // True when `ref` is set; otherwise reports the field once and returns false.
    template <class T>
    bool Present(const Ref<T>& ref, const Component& owner, std::string_view field,
                 std::string_view skipped) {
        if (ref) return true;
        Report(owner, field, "is not set; " + std::string(skipped));
        return false;
    }

    // "<object path> <class>: <field> <what>", once per field.
    void Report(const Component& owner, std::string_view field, std::string_view what) {
        if (!FirstTime(field)) return;
        Log::Error(owner.gameObject().Path() + " " + owner.TypeName() + ": " + std::string(field) + " " +
                   std::string(what));
    }

    // True the first time it is asked about `field`, for callers that write their own lines.
    bool FirstTime(std::string_view field) {
        for (const std::string& f : reported_)
            if (f == field) return false;
        reported_.emplace_back(field);
        return true;
    }

private:
    std::vector<std::string> reported_;
};

}  // namespace st::game

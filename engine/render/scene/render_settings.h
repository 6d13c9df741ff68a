#pragma once
// RenderSettings: the scene's distance fog. One object of a scene carries it; with several
// enabled, the one enabled last counts (RenderWorld::ActiveSettings).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/scene/render_list.h"

namespace st {

class RenderSettings : public Component {
    ST_COMPONENT(RenderSettings)
public:
    bool fog = false;
    Color fogColor{0.7f, 0.78f, 0.86f, 1.0f};
    float fogStart = 40.0f;  // view distance where the fog begins
    float fogEnd = 300.0f;   // distance of full fog; at or below fogStart there is no fog

    std::uint64_t enableStamp() const { return enable_stamp_; }
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderSlot slot_;
    std::uint64_t enable_stamp_ = 0;
};

}  // namespace st

#pragma once
// The renderer's test town as a live scene: 2,000 boxes with MeshRenderers on a ground plane,
// 300 persons with a CharacterRenderer and an Animator walking the streets, a camera above a
// street, the sun with shadows, fog and a small HUD canvas. Same layout rules as test_town.h,
// built from components so that a frame goes the whole scene path.
#include "engine/core/engine.h"

namespace st::bench {

struct SceneTownCounts {
    int boxes = 0;
    int persons = 0;
};

// Fills the engine's scene; deterministic.
SceneTownCounts BuildSceneTown(Engine& engine, int boxes, int persons);

}  // namespace st::bench

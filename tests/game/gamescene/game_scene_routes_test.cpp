// The game scene's own walkers on the town's navigation mesh: every person that the director
// does not place stands on the mesh, and every leg of a swimmer's or walker's route can be
// walked and ends within the arrival distance of its waypoint.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/nav/bake.h"
#include "engine/nav/navmesh.h"
#include "engine/nav/scene_nav_input.h"
#include "game/director/game_manager.h"
#include "game/persons/person.h"
#include "tests/game/gamescene/game_scene_file.h"

namespace st::game::test {
namespace {

constexpr float kArrival = 1.0f;  // persons arrive at squared distance below 1

TEST(GameSceneRoutes, PersonsStandOnTheMeshAndTheirRoutesCanBeWalked) {
    SceneLoadResult loaded = LoadGameScene();
    ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
    nav::SceneNavInput in = nav::CollectSceneNavInput(*loaded.scene);
    if (in.geometry_count == 0) GTEST_SKIP() << "the town has no navigation geometry yet";
    nav::BakeResult baked = nav::Bake(in.input, in.settings, 2);
    ASSERT_TRUE(baked.ok()) << baked.error;
    std::string error;
    const auto mesh = nav::NavMesh::Create(baked.mesh, &error);
    ASSERT_NE(mesh, nullptr) << error;

    // Students and teachers start hidden at the subway entrances the director puts them at.
    const GameManager& director = *loaded.scene->FindPath("Root/GameManager")->GetComponent<GameManager>();
    std::set<const Person*> placed;
    for (const List<Ref<Person>>* list : {&director.studentPersonList, &director.teacherPersonList})
        for (const Ref<Person>& p : *list) placed.insert(p.Get());

    std::ostringstream failures;
    const glm::vec3 near(kArrival, kArrival, kArrival);
    for (const Person* p : loaded.scene->FindComponents<Person>(true)) {
        const std::string who = p->gameObject().Path();
        if (!placed.count(p)) {
            const glm::vec3 at = p->transform().position();
            const auto on = mesh->NearestPoint(at, near);
            if (!on || glm::distance(*on, at) >= kArrival) failures << "\n  " << who << " stands off the mesh";
        }
        const int n = p->positionList.Count();
        for (int i = 0; i < n && n >= 2; ++i) {
            const glm::vec3 from = p->positionList[i], to = p->positionList[(i + 1) % n];
            const nav::NavPath path = mesh->FindPath(from, to);
            if (path.status != nav::PathStatus::Complete || path.points.empty())
                failures << "\n  " << who << ": no way from waypoint " << i << " to the next";
            else if (glm::distance(path.points.back(), to) >= kArrival)
                failures << "\n  " << who << ": waypoint " << (i + 1) % n << " lies off the mesh";
        }
    }
    EXPECT_TRUE(failures.str().empty()) << failures.str();
}

}  // namespace
}  // namespace st::game::test

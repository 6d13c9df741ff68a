#pragma once
// A person for the player's tests: it answers through the person link with the figures and
// the answer the test gives and records the actions asked of it. Its sensor is a child tagged
// "PersonSensor" with a trigger volume.
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/core/behaviour.h"
#include "game/shared/person_link.h"

namespace st::game::test {

class StandInPerson : public Behaviour, public PersonLink {
    ST_COMPONENT(StandInPerson)
public:
    int Action(int iActionNo) override {
        actions.push_back(iActionNo);
        return answer;
    }
    PersonInfo Info() const override { return info; }

    PersonInfo info;
    int answer = 1;
    std::vector<int> actions;
};

struct PersonNear {
    StandInPerson* person;
    BoxCollider* sensor;
};

// A stand-in person at `position` with its sensor child.
inline PersonNear AddPerson(Scene& scene, const std::string& name, Vec3 position) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(position);
    auto& person = object.AddComponent<StandInPerson>();
    GameObject& sensor = scene.CreateObject("Sensor", &object);
    sensor.SetTag("PersonSensor");
    auto& volume = sensor.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    return {&person, &volume};
}

// A tagged trigger volume, for the other kinds of contact.
inline BoxCollider& AddVolume(Scene& scene, const std::string& name, const std::string& tag, Vec3 position,
                              GameObject* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.SetTag(tag);
    object.transform().SetPosition(position);
    auto& volume = object.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    return volume;
}

}  // namespace st::game::test

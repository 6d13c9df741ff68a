#pragma once
// Components with every kind of registered field, for the scene and driver tests.
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace st::test {

enum class Mood : std::int32_t { Calm = 0, Angry = 1, Sleepy = 5 };

class Sample : public Behaviour {
    ST_COMPONENT(Sample)
public:
    int iCount = 7;
    float fSpeed = 1.5f;
    bool isOn = false;
    std::string strName = "default";
    Mood mood = Mood::Calm;
    Vec2 size{1, 2};
    Vec3 offset{0, 0, 0};
    Color tint{1, 1, 1, 1};
    List<int> numbers;
    std::vector<Vec3> points;
    std::array<float, 3> weights{0, 0, 0};
    Ref<GameObject> target;
    Ref<Sample> peer;
    List<Ref<GameObject>> group;

    int hidden = 42;  // not registered: data cannot set it
    int calls = 0;
    std::string last;

    void Poke() { ++calls; }
    void SetCount(int n) { iCount = n; }
    void Rename(std::string s) { last = std::move(s); }
    float Twice(float x) { return 2 * x; }
    std::string Describe() { return strName + ":" + std::to_string(iCount); }
    void Follow(GameObject* o) { last = o ? o->name() : "null"; }

    static inline int s_survivor = 0;  // class-wide value that outlives scenes
    void Start() override { ++s_survivor; }
};

class Marker : public Behaviour {
    ST_COMPONENT(Marker)
public:
    int iValue = 0;
};

}  // namespace st::test

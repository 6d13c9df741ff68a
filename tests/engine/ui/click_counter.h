#pragma once
// A registered component whose operations buttons bind to in the tests.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace st::test {

class ClickCounter : public Behaviour {
    ST_COMPONENT(ClickCounter)
public:
    int total = 0;
    int pings = 0;
    std::vector<int> args;
    Ref<GameObject> missing;  // never set: Fail raises a missing reference
    bool started = false;
    int clicks_before_start = 0;

    void Start() override { started = true; }
    void Add(int n) {
        if (!started) ++clicks_before_start;
        total += n;
        args.push_back(n);
    }
    void Ping() { ++pings; }
    void Fail() { missing->SetActive(false); }
};

}  // namespace st::test

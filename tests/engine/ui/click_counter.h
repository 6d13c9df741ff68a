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

    void Add(int n) {
        total += n;
        args.push_back(n);
    }
    void Ping() { ++pings; }
    void Fail() { missing->SetActive(false); }
};

}  // namespace st::test

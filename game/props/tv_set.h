#pragma once
// TV sets: one behaviour per programme. A set starts on; each click from within 5 units
// switches it: off plays "Off" and logs "you turned off the TV", on plays the programme's state
// and logs nothing.
#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace st::game {

class TvSet : public Behaviour {
public:
    static constexpr float kReach = 5.0f;

    Ref<GameObject> Player;
    bool Off = false;

    void Start() override { Off = false; }
    void OnPointerOver() override;

protected:
    virtual const char* Programme() const = 0;
    virtual Ref<Animator>& Animation() = 0;  // the field named after the programme
};

#define ST_TV_SET(Type, Member)                                              \
    class Type : public TvSet {                                              \
        ST_COMPONENT(Type)                                                   \
    public:                                                                  \
        Ref<Animator> Member;                                                \
                                                                             \
    protected:                                                               \
        const char* Programme() const override { return #Member; }           \
        Ref<Animator>& Animation() override { return Member; }               \
    };

ST_TV_SET(TVOnOff_Cooking, Cooking)
ST_TV_SET(TVOnOff_Interview, Interview)
ST_TV_SET(TVOnOff_Nature, Nature)
ST_TV_SET(TVOnOff_Sport, Sport)

#undef ST_TV_SET

}  // namespace st::game

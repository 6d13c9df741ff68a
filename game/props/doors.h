#pragma once
// Hinged doors, sliding doors, sliding paper doors and sliding windows: the members of the
// two-way family (two_way_prop.h), each with its own animation player field and names.
#include "game/props/two_way_prop.h"

namespace st::game {

#define ST_TWO_WAY_PROP(Type, Member)                                 \
    class Type : public TwoWayProp {                                 \
        ST_COMPONENT(Type)                                           \
    public:                                                          \
        static const TwoWayNames kNames;                             \
        Ref<Animator> Member;                                         \
                                                                     \
    protected:                                                       \
        const TwoWayNames& Names() const override { return kNames; } \
        Ref<Animator>& Animation() override { return Member; }        \
    };

ST_TWO_WAY_PROP(FlipOpenClose, Flip)
ST_TWO_WAY_PROP(FlipOpenClose1, Flip1)
ST_TWO_WAY_PROP(SlideDoor, Slide)
ST_TWO_WAY_PROP(Shoji_DoorSlide, ShojiSlide)
ST_TWO_WAY_PROP(Window_Slide, WindowSlide)

#undef ST_TWO_WAY_PROP

}  // namespace st::game

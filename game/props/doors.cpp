#include "game/props/doors.h"

#include "engine/scene/registry.h"

namespace st::game {

const TwoWayNames FlipOpenClose::kNames{"FlipOpen", "FlipClose", "you are opening the door", "you are closing the door"};
const TwoWayNames FlipOpenClose1::kNames{"FlipOpen1", "FlipClose1", "you are opening the door",
                                         "you are closing the door"};
const TwoWayNames SlideDoor::kNames{"SlideOpen", "SlideClose", "you are opening the door", "you are closing the door"};
const TwoWayNames Shoji_DoorSlide::kNames{"Shoji_Open", "Shoji_Close", "you are sliding the door open",
                                          "you are sliding the door closed"};
const TwoWayNames Window_Slide::kNames{"Window Slide Open", "Window Slide Close", "you are sliding the window open",
                                       "you are sliding the window closed"};

// Fields in declared order: the animation player, Player, the flag.
#define ST_REGISTER_TWO_WAY(Type, Member)                             \
    ST_REGISTER(Type) {                                              \
        c.Field(#Member, &Type::Member);                               \
        c.Field<Ref<GameObject>>("Player", &Type::Player);           \
        c.Field<bool>("open", &Type::open);                          \
    }

ST_REGISTER_TWO_WAY(FlipOpenClose, Flip)
ST_REGISTER_TWO_WAY(FlipOpenClose1, Flip1)
ST_REGISTER_TWO_WAY(SlideDoor, Slide)
ST_REGISTER_TWO_WAY(Shoji_DoorSlide, ShojiSlide)
ST_REGISTER_TWO_WAY(Window_Slide, WindowSlide)

}  // namespace st::game

/*
 * Supplies what tells the door and window classes apart: the names each one uses and the fields
 * scenes can set. The classes hand their names and their own animator to the shared base through
 * the overrides Names() and Animation(), so a new kind needs a class, a kNames entry and a
 * registration block here.
 */
#include "game/props/doors.h"

#include "engine/scene/registry.h"

namespace st::game {

// The order matters: the opening animation, the closing animation, then the opening and closing
// messages.
const TwoWayNames FlipOpenClose::kNames{"FlipOpen", "FlipClose", "you are opening the door", "you are closing the door"};
const TwoWayNames FlipOpenClose1::kNames{"FlipOpen1", "FlipClose1", "you are opening the door",
                                         "you are closing the door"};
const TwoWayNames SlideDoor::kNames{"SlideOpen", "SlideClose", "you are opening the door", "you are closing the door"};
const TwoWayNames Shoji_DoorSlide::kNames{"Shoji_Open", "Shoji_Close", "you are sliding the door open",
                                          "you are sliding the door closed"};
// The spaces are part of these animation names, unlike the underscores used for the paper doors.
const TwoWayNames Window_Slide::kNames{"Window Slide Open", "Window Slide Close", "you are sliding the window open",
                                       "you are sliding the window closed"};

// Fields in declared order: the animation player, Player, the flag.
ST_REGISTER(FlipOpenClose) {
    c.Field("Flip", &FlipOpenClose::Flip);
    // Player and open are inherited, so a plain &FlipOpenClose::Player has the type of a pointer
    // into the base class; the cast makes it a member of the class being registered. The animator
    // field is declared in the class itself and needs no cast.
    c.Field("Player", static_cast<Ref<GameObject> FlipOpenClose::*>(&FlipOpenClose::Player));
    c.Field("open", static_cast<bool FlipOpenClose::*>(&FlipOpenClose::open));
}

ST_REGISTER(FlipOpenClose1) {
    c.Field("Flip1", &FlipOpenClose1::Flip1);
    c.Field("Player", static_cast<Ref<GameObject> FlipOpenClose1::*>(&FlipOpenClose1::Player));
    c.Field("open", static_cast<bool FlipOpenClose1::*>(&FlipOpenClose1::open));
}

ST_REGISTER(SlideDoor) {
    c.Field("Slide", &SlideDoor::Slide);
    c.Field("Player", static_cast<Ref<GameObject> SlideDoor::*>(&SlideDoor::Player));
    c.Field("open", static_cast<bool SlideDoor::*>(&SlideDoor::open));
}

ST_REGISTER(Shoji_DoorSlide) {
    c.Field("ShojiSlide", &Shoji_DoorSlide::ShojiSlide);
    c.Field("Player", static_cast<Ref<GameObject> Shoji_DoorSlide::*>(&Shoji_DoorSlide::Player));
    c.Field("open", static_cast<bool Shoji_DoorSlide::*>(&Shoji_DoorSlide::open));
}

ST_REGISTER(Window_Slide) {
    c.Field("WindowSlide", &Window_Slide::WindowSlide);
    c.Field("Player", static_cast<Ref<GameObject> Window_Slide::*>(&Window_Slide::Player));
    c.Field("open", static_cast<bool Window_Slide::*>(&Window_Slide::open));
}

}  // namespace st::game

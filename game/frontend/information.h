#pragma once
// Information: carries the chosen character's number from the character select screen into
// the game scene. The number is class-wide and lives for the run of the program (never saved);
// it starts at 1 until a choice is stored. Objects of the class, if a scene has any, do nothing.
#include <cstdint>

#include "engine/core/behaviour.h"

namespace st::game {

class Information : public Behaviour {
    ST_COMPONENT(Information)
public:
    static inline std::int32_t iSelectedCharacterNo = 1;

    static std::int32_t GetSelectedCharacterNo() { return iSelectedCharacterNo; }
    static void SetSelectedCharacterNo(std::int32_t val) { iSelectedCharacterNo = val; }

    bool WantsFrameSteps() const override { return false; }
};

}  // namespace st::game

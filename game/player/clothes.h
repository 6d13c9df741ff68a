#pragma once
// Clothes: scene data on a clothes object (its id, its number, and whose clothes they are).
// ClothesSet shows one of a set of clothes objects and steps through them.
#include "engine/core/behaviour.h"
#include "engine/core/list.h"
#include "engine/core/ref.h"
#include "game/shared/character_names.h"

namespace st::game {

class Clothes : public Behaviour {
    ST_COMPONENT(Clothes)
public:
    using CharacterNames = game::CharacterNames;

    int iClothesId = 0;
    int iClothesNo = 0;
    CharacterNames characterNames = CharacterNames::Vuz;

    bool WantsFrameSteps() const override { return false; }
};

class ClothesSet : public Behaviour {
    ST_COMPONENT(ClothesSet)
public:
    List<Ref<Clothes>> clothesArray;
    int iCurrentClothesId = 0;
    int iCurrentClothesNo = 0;
    Ref<Clothes> currentClothes;
    List<int> availableClothesList;  // kept for the scene's data; no logic reads it

    // Adopts the last active entry as the shown one.
    void Start() override;

    // Shows the entry with that clothes number and hides the others. An entry that cannot be
    // handled (an empty slot) ends the walk with one log line; later entries keep their look.
    void SetClothesByNo(int iClothesNo);
    // Shows the entry at that index and hides the others (all hidden for an index outside).
    void SetClothesById(int iClothesId);
    void PrevClothes();  // wraps from the first entry to the last
    void NextClothes();  // wraps from the last entry to the first

private:
    void Show(int index);
};

}  // namespace st::game

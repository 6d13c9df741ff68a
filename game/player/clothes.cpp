/*
 * Switches which clothes object of a set is active and records the choice as index, number and
 * reference, which Show writes together. Choosing by number or by index walks the list, showing
 * matches and deactivating the others. The previous and next steps work out a wrapped index and
 * hand it to the walk by index.
 */
#include "game/player/clothes.h"

#include <string>

#include "engine/core/fault.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"

namespace st::game {

// Changes no active flags, so several active entries stay visible until the next switch; with none
// active, the current fields keep their scene values.
void ClothesSet::Start() {
    for (int i = 0; i < clothesArray.Count(); ++i) {
        Clothes& entry = *clothesArray[i];
        if (!entry.gameObject().activeSelf()) continue;
        currentClothes = &entry;
        iCurrentClothesId = i;
        iCurrentClothesNo = entry.iClothesNo;
    }
}

void ClothesSet::Show(int index) {
    Clothes& entry = *clothesArray[index];
    iCurrentClothesId = index;
    iCurrentClothesNo = entry.iClothesNo;
    entry.gameObject().SetActive(true);
    currentClothes = &entry;
    Log::Info("Clothes No:" + std::to_string(entry.iClothesNo) + " にセット");
}

void ClothesSet::SetClothesByNo(int no) {
    try {
        for (int i = 0; i < clothesArray.Count(); ++i) {
            Clothes& entry = *clothesArray[i];
            // The walk goes on after a match: entries sharing the number are all shown and the
            // last one becomes current. With no match, all are hidden but the current fields keep
            // their old values.
            if (entry.iClothesNo == no) Show(i);
            else entry.gameObject().SetActive(false);
        }
    } catch (const ScriptFault& e) {
        Log::Error(std::string("ClothesSet :: SetClothesByNo:: Exception:") + e.what());
    }
}

void ClothesSet::SetClothesById(int id) {
    for (int i = 0; i < clothesArray.Count(); ++i) {
        if (i == id) Show(i);
        else clothesArray[i]->gameObject().SetActive(false);
    }
}

void ClothesSet::PrevClothes() {
    const int last = clothesArray.Count() - 1;
    // With three entries, index 0 goes to 2 and index 2 goes to 1.
    iCurrentClothesId = iCurrentClothesId == 0 ? last : iCurrentClothesId - 1;
    SetClothesById(iCurrentClothesId);
}

void ClothesSet::NextClothes() {
    const int last = clothesArray.Count() - 1;
    // An index at or past the last entry restarts at 0, so a stale large index recovers here.
    iCurrentClothesId = iCurrentClothesId < last ? iCurrentClothesId + 1 : 0;
    SetClothesById(iCurrentClothesId);
}

ST_REGISTER(Clothes) {
    c.Field("iClothesId", &Clothes::iClothesId);
    c.Field("iClothesNo", &Clothes::iClothesNo);
    c.Field("characterNames", &Clothes::characterNames);
}

ST_REGISTER(ClothesSet) {
    c.Field("clothesArray", &ClothesSet::clothesArray);
    c.Field("iCurrentClothesId", &ClothesSet::iCurrentClothesId);
    c.Field("iCurrentClothesNo", &ClothesSet::iCurrentClothesNo);
    c.Field("currentClothes", &ClothesSet::currentClothes);
    c.Field("availableClothesList", &ClothesSet::availableClothesList);
    c.Op("SetClothesByNo", &ClothesSet::SetClothesByNo);
    c.Op("SetClothesById", &ClothesSet::SetClothesById);
    c.Op("PrevClothes", &ClothesSet::PrevClothes);
    c.Op("NextClothes", &ClothesSet::NextClothes);
}

}  // namespace st::game

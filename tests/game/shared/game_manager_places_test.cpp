/*
 * Checks the place tables, which run parallel to the go-list texts: one index selects a position,
 * a heading, a type and a label. The tests compare the table lengths, tie an empty label to a
 * position at the origin, and then check chosen entries exactly.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include <glm/vec3.hpp>

#include "game/director/tables/game_manager_places.h"
#include "game/director/tables/message_data_defaults.h"

namespace st::game {
namespace {

namespace gmd = game_manager_defaults;

TEST(GameManagerPlaces, OnePlacePerGoListEntry) {
    EXPECT_EQ(gmd::places.size(), 25u);
    EXPECT_EQ(gmd::places_rotation.size(), 25u);
    EXPECT_EQ(gmd::places_type.size(), 25u);
    EXPECT_EQ(message_data_defaults::goList_en.size(), gmd::places.size());
}

// Exactly the unlabelled places lie at the origin.
TEST(GameManagerPlaces, UnlabelledPlacesLieAtTheOrigin) {
    // Using a places index on goList_en needs both tables to be equally long, which the test above
    // checks. Comparing the two conditions works both ways: a labelled place at the origin fails
    // just like an unlabelled one elsewhere.
    for (std::size_t i = 0; i < gmd::places.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gmd::places[i] == glm::vec3(0.0f), message_data_defaults::goList_en[i].empty());
    }
}

TEST(GameManagerPlaces, SpotEntries) {
    const struct {
        std::size_t index;
        glm::vec3 position;
        float heading;
        PlaceType type;
    } cases[] = {
        {0, {5.84526f, 4.29231f, -6.837548f}, 180.0f, PlaceType::SCHOOL_INNER},
        {4, {5.0f, 4.1f, -4.7f}, 270.0f, PlaceType::SCHOOL_INNER},
        {11, {95.4f, 0.0f, -12.0f}, 180.0f, PlaceType::SCHOOL_INNER},
        {12, {-185.0f, 0.02f, 24.5f}, 0.0f, PlaceType::SCHOOL_INNER},
        {18, {-24.5f, 0.0f, 492.0f}, 0.0f, PlaceType::SCHOOL_INNER},
        {19, {-75.0f, 0.0f, 151.5f}, 270.0f, PlaceType::NORMAL},
        {20, {45.0f, 0.1f, 68.0f}, 90.0f, PlaceType::CAFE_INNER},
        {21, {0.0f, 0.0f, 0.0f}, 180.0f, PlaceType::BAR_INNER},
        {22, {11.23f, 0.1f, 58.0f}, 270.0f, PlaceType::SUSHI_INNER},
        {23, {12.409f, 4.12f, 91.015f}, 270.0f, PlaceType::POOL_INNER},
        {24, {-18.43f, 0.1f, 307.0f}, 0.0f, PlaceType::NORMAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Exact float comparison is meant, since the tables hold plain constants and no computed
        // values.
        EXPECT_EQ(gmd::places[c.index], c.position);
        EXPECT_EQ(gmd::places_rotation[c.index], c.heading);
        EXPECT_EQ(gmd::places_type[c.index], c.type);
    }
    // Entries 0 to 18 share one type; index 19 is the first that differs.
    for (std::size_t i = 0; i <= 18; ++i)
        EXPECT_EQ(gmd::places_type[i], PlaceType::SCHOOL_INNER) << i;
}

}  // namespace
}  // namespace st::game

// The include structure of game/: persons and player never include the director or each other,
// frontend stays beside them and shared below everything.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/layers/layer_rules.h"

namespace st::game::test {
namespace {

// Scans the real tree under ST_SOURCE_DIR, so a forbidden include in a source file below game/
// fails here. The faults are gathered into one report, which lets a single run show them all with
// file and line.
TEST(LayerIncludes, TheGameSourcesKeepTheirLayers) {
    const auto faults = FaultsInTree(ST_SOURCE_DIR);
    std::string report;
    for (const IncludeFault& f : faults)
        report += "\n  " + f.file + ":" + std::to_string(f.line) + " includes " + f.include;
    EXPECT_TRUE(faults.empty()) << "includes across the game's layers (use a link in game/shared):" << report;
}

TEST(LayerIncludes, FindsTheIncludesAcrossLayers) {
    struct Case {
        const char* file;
        const char* text;
        int faults;
    };
    // The files named here are never opened: FaultsInText takes the layer from the path and the
    // includes from the text. "../director/message_data.h" in game/player resolves to
    // game/director and counts, while "person_seats.h" resolves to the including file's own
    // directory and does not. game/director has no rule, so its includes give 0, and the last row
    // gives 0 because the pattern accepts only blanks before the #.
    const Case cases[] = {
        {"game/persons/person.cpp", "#include \"game/director/game_manager.h\"\n", 1},
        {"game/persons/person.cpp", "  #  include \"game/player/player_move_controller.h\" // x\n", 1},
        {"game/player/weapon.h", "#include <game/persons/vehicle.h>\n", 1},
        {"game/player/weapon.cpp", "#include \"../director/message_data.h\"\n", 1},
        {"game/shared/player_link.h", "#include \"game/player/player_move_controller.h\"\n", 1},
        {"game/frontend/toast_util.cpp", "#include \"game/director/game_manager.h\"\n", 1},
        {"game/persons/person.cpp",
         "#include \"game/persons/person.h\"\n#include \"person_seats.h\"\n#include \"game/shared/player_link.h\"\n"
         "#include \"engine/core/ref.h\"\n#include <vector>\n",
         0},
        {"game/director/game_manager.cpp",
         "#include \"game/persons/person.h\"\n#include \"game/player/player_move_controller.h\"\n", 0},
        {"game/persons/person.cpp", "// #include \"game/director/game_manager.h\" is gone\n", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(int(FaultsInText(c.file, c.text).size()), c.faults) << c.file << ": " << c.text;
}

TEST(LayerIncludes, NamesTheFileAndLine) {
    const auto faults =
        FaultsInText("game/player/x.cpp", "#include <string>\n\n#include \"game/persons/person.h\"\n");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].file, "game/player/x.cpp");
    EXPECT_EQ(faults[0].line, 3);
    EXPECT_EQ(faults[0].include, "game/persons/person.h");
}

}  // namespace
}  // namespace st::game::test

// Where the data directory comes from.
#include <gtest/gtest.h>

#include "engine/platform/paths.h"

namespace st::platform {
namespace {

// Each row pairs a set of sources with one outcome, and an empty expected string doubles as the
// mark of failure, so no row can ask for success with an empty path.
struct DirCase {
    const char* name;
    DataDirSources sources;
    std::string expected;  // empty when resolving must fail
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name.
void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }

class PlatformDataDir : public ::testing::TestWithParam<DirCase> {};

TEST_P(PlatformDataDir, Resolves) {
    const DirCase& c = GetParam();
    const ResolvedDir got = ResolveDataDir(c.sources);
    if (c.expected.empty()) {
        EXPECT_FALSE(got.ok());
        EXPECT_TRUE(got.path.empty());
        return;
    }
    ASSERT_TRUE(got.ok()) << got.error;
    // Path equality compares element by element without normalising, so a result still holding
    // "saves/.." would fail here.
    EXPECT_EQ(got.path, std::filesystem::path(c.expected));
}

const std::string kCwd = std::filesystem::current_path().string();

// Rows blank the leading sources one after another to show which comes next. A relative XDG entry
// falls through to the home entry, while a relative home leaves nothing and fails.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatformDataDir,
    ::testing::Values(
        DirCase{"FlagFirst", {"/flag/dir", "/env/dir", "/xdg", "/home/u"}, "/flag/dir"},
        DirCase{"RelativeFlag", {"saves/../data", "", "", "/home/u"}, kCwd + "/data"},
        DirCase{"EnvironmentNext", {"", "/env/dir", "/xdg", "/home/u"}, "/env/dir"},
        DirCase{"XdgDataHome", {"", "", "/xdg", "/home/u"}, "/xdg/schooltown"},
        DirCase{
            "RelativeXdgIsIgnored", {"", "", "xdg", "/home/u"}, "/home/u/.local/share/schooltown"},
        DirCase{"Home", {"", "", "", "/home/u"}, "/home/u/.local/share/schooltown"},
        DirCase{"RelativeHome", {"", "", "", "home"}, ""},
        DirCase{"Nothing", {"", "", "", ""}, ""}),
    [](const ::testing::TestParamInfo<DirCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace st::platform

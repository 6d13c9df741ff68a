// The settings file: the shipped one, every fault named by its setting, and the SDK key kept
// out of every message.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::platform {
namespace {

using nlohmann::json;

// Anchored to the source tree, so the tests find the file whatever directory they are started
// from.
const std::filesystem::path kShipped =
    std::filesystem::path(ST_SOURCE_DIR) / "assets/config/settings.json";

// Parses the file anew on each call, so a test can edit its copy without touching another test's.
// The parser throws when the file is absent or malformed, which fails the calling test.
json ShippedJson() {
    std::ifstream in(kShipped);
    return json::parse(in);
}

// Holds both '-' and '_' besides letters, so a check that took only letters and digits would
// refuse it.
const std::string kGoodKey = std::string(40, 'k') + "-_" + std::string(44, 'Q');  // 86

TEST(PlatformSettings, TheShippedFileIsValid) {
    // Made before the load, so that what the load logs can be inspected afterwards.
    LogCapture log;
    const SettingsLoad load = LoadSettings(kShipped);
    // The streamed part is evaluated only when the assertion fails, so front() is reached only
    // when the load was not ok.
    ASSERT_TRUE(load.ok()) << load.errors.front();
    EXPECT_TRUE(log.Errors().empty());
    const Settings& s = load.settings;
    // These three sizes are the ones the table below enforces on edited documents: 86 for the key,
    // 16 for an ad unit, 7 for the game id.
    EXPECT_EQ(s.ads.sdk_key.Size(), 86u);
    EXPECT_EQ(s.ads.banner_ad_unit_id.size(), 16u);
    EXPECT_EQ(s.ads.game_id.size(), 7u);
    EXPECT_EQ(s.ads.local_a.show, AdShowOutcome::Finish);
    ASSERT_GE(s.cross_promotion.apps.size(), 2u);
    EXPECT_FALSE(s.cross_promotion.apps[1].title_jp.empty());
    EXPECT_EQ(s.cross_promotion.apps[2].store_address, "");
    // at() throws on an absent name instead of adding an empty entry, so a missing axis fails the
    // test. Each direction holds a list, as several keys may drive it.
    const InputAxisKeys& h = s.input.axes.at("Horizontal");
    EXPECT_EQ(h.negative, (std::vector<std::string>{"A", "Left"}));
    EXPECT_EQ(h.positive, (std::vector<std::string>{"D", "Right"}));
    EXPECT_EQ(s.input.buttons.at("Jump"), (std::vector<std::string>{"Space"}));
}

TEST(PlatformSettings, AMissingFileIsOneError) {
    LogCapture log;
    const SettingsLoad load = LoadSettings("/nonexistent/settings.json");
    // The caller and the log get the same fault once each: one entry in errors and one error line.
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Only a regular file of bounded size is read: a device or a pipe would never end or never
// answer, and must not take the start down with it.
TEST(PlatformSettings, OnlyABoundedRegularFileIsRead) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir / "fifo.json";
    // Opening a pipe for reading blocks until a writer comes, and none does here. The kind of file
    // therefore has to be settled before it is opened, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path big = dir / "big.json";
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before it is loaded. Ten bytes over the limit are enough to be refused, and since they are
    // all spaces, a parse error instead of the size error would show that the limit was not
    // applied.
    std::ofstream(big) << std::string(kMaxSettingsBytes + 10, ' ');
    struct Case {
        std::filesystem::path path;
        const char* says;
    };
    // The last path needs its explicit length: "/etc/hostname" is 13 characters, the NUL makes 14
    // and the 'x' 15. A C call given that path would stop at the NUL and open the shorter name, so
    // the whole string must be checked first.
    const Case cases[] = {
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},
        {dir.path(), "is not a regular file"},
        {big, "is larger than 1024 KiB"},
        {std::string("/etc/hostname\0x", 15), "no NUL character"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count below at one per file instead of adding up
        // over the loop.
        LogCapture log;
        const SettingsLoad load = LoadSettings(c.path);
        ASSERT_EQ(load.errors.size(), 1u) << c.path;
        EXPECT_NE(load.errors[0].find(c.says), std::string::npos) << load.errors[0];
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

// A number beyond a double's range is an error of the file, not an exception out of the parser.
TEST(PlatformSettings, ANumberBeyondADoubleIsOneError) {
    LogCapture log;
    // The JSON library reports number overflow with an out-of-range exception, not a parse error,
    // so handling only the latter would let it escape. The text also lacks sections such as input,
    // which the table below reports as missing. A single error here means that loading stops at
    // the number, before the members are checked.
    const SettingsLoad load = ParseSettings(R"({"ads":{"local":{"service_a":{"latency_seconds":77e+771}}}})", "t.json");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_NE(load.errors[0].find("beyond the range of a double"), std::string::npos) << load.errors[0];
}

// One change to the shipped document and what it must give.
struct Change {
    // A JSON pointer with slashes, whereas messages write the same place with dots and brackets:
    // "/cross_promotion/apps/0/title_jp" is reported as "cross_promotion.apps[0].title_jp".
    const char* pointer;
    std::optional<json> value;  // nullopt removes the member
    const char* error;          // nullptr: still valid; else the start of the one error
};

// Shows the edit itself in a failure report, with the value as JSON text, so 5 and "5" can be told
// apart.
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.pointer << " = " << (c.value ? c.value->dump() : "(removed)");
}

class PlatformSettingsTable : public ::testing::TestWithParam<Change> {};

// Every row starts from the shipped document, which is valid, and makes a single edit. Whatever
// error comes back therefore stems from that edit, and a second error means that one fault was
// reported twice or spilled over to another setting.
TEST_P(PlatformSettingsTable, NamesTheSetting) {
    const Change& c = GetParam();
    json doc = ShippedJson();
    const json::json_pointer ptr(c.pointer);
    if (c.value) {
        // Indexing by pointer creates a member that does not exist yet. This is how rows such as
        // "/extra" and "/input/axes/Vertical/up" add an unknown setting, while existing members
        // are replaced.
        doc[ptr] = *c.value;
    } else {
        // Erasing goes through the parent: for "/input" the parent is the whole document and the
        // key is "input". Erasing by key works on objects only, so a row that removes a list
        // element, such as ".../apps/0", would throw.
        doc[ptr.parent_pointer()].erase(ptr.back());
    }
    LogCapture log;
    const SettingsLoad load = ParseSettings(doc.dump(), "test.json");
    // A null error marks a row that must still load.
    if (!c.error) {
        EXPECT_TRUE(load.ok()) << load.errors.front();
        return;
    }
    // The message is built only when the count is not one. It is then either zero, which the first
    // branch covers, or at least two, so index 1 exists and shows the surplus error.
    ASSERT_EQ(load.errors.size(), 1u) << (load.errors.empty() ? "" : load.errors[1]);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It pins the source name and the setting's path but leaves the end of the message free.
    EXPECT_EQ(load.errors[0].rfind(std::string("test.json: ") + c.error, 0), 0u) << load.errors[0];
    EXPECT_EQ(log.Errors().size(), 1u);
}

// One character under and one over the required 86. All are letters the key may hold, so the
// length alone is at fault.
const std::string k85(85, 'a');
const std::string k87(87, 'a');

// Faulty rows sit close to the edge of each rule. Keys of 85 letters plus '+' or '.' have the
// right length but a forbidden character, and ad units of 15 and 17 characters surround the 16.
// The reward amount 5000000000 is whole but does not fit in 32 bits, so it fails on range where
// 1.5 fails on kind. The "sdkKey" row leaves the real sdk_key in place, so only the unknown name
// is reported. A new rule needs a row that breaks it and nothing else.
INSTANTIATE_TEST_SUITE_P(
    Table, PlatformSettingsTable,
    ::testing::Values(
        // Good values.
        Change{"/ads/service_a/sdk_key", kGoodKey, nullptr},
        Change{"/ads/service_a/banner_ad_unit_id", "abcdef0123456789", nullptr},
        Change{"/ads/service_b/game_id", "9999999", nullptr},
        Change{"/ads/local", std::nullopt, nullptr},
        Change{"/ads/local/service_b/show", "manual", nullptr},
        Change{"/cross_promotion/apps/0/store_address", "http://example.com/x?y=1", nullptr},
        Change{"/input/buttons/Fire", json::array({"Left Ctrl", "Mouse Left"}), nullptr},
        // SDK key.
        Change{"/ads/service_a/sdk_key", k85, "ads.service_a.sdk_key: must be exactly 86"},
        Change{"/ads/service_a/sdk_key", k87, "ads.service_a.sdk_key: must be exactly 86"},
        Change{"/ads/service_a/sdk_key", std::string(85, 'a') + "+",
               "ads.service_a.sdk_key: must be exactly 86"},
        Change{"/ads/service_a/sdk_key", std::string(85, 'a') + ".",
               "ads.service_a.sdk_key: must be exactly 86"},
        Change{"/ads/service_a/sdk_key", 5, "ads.service_a.sdk_key: must be a string"},
        Change{"/ads/service_a/sdk_key", std::nullopt, "ads.service_a.sdk_key: missing"},
        Change{"/ads/service_a/sdkKey", kGoodKey, "ads.service_a.sdkKey: unknown setting"},
        // Ad units and game id.
        Change{"/ads/service_a/banner_ad_unit_id", "0123456789ABCDEF",
               "ads.service_a.banner_ad_unit_id: must be 16 lowercase"},
        Change{"/ads/service_a/banner_ad_unit_id", "0123456789abcde",
               "ads.service_a.banner_ad_unit_id: must be 16 lowercase"},
        Change{"/ads/service_a/banner_ad_unit_id", "0123456789abcdef0",
               "ads.service_a.banner_ad_unit_id: must be 16 lowercase"},
        Change{"/ads/service_a/reward_ad_unit_id", "0123456789abcdeg",
               "ads.service_a.reward_ad_unit_id: must be 16 lowercase"},
        Change{"/ads/service_a/reward_ad_unit_id", "",
               "ads.service_a.reward_ad_unit_id: must be 16 lowercase"},
        Change{"/ads/service_b/game_id", "123456",
               "ads.service_b.game_id: must be 7 decimal digits"},
        Change{"/ads/service_b/game_id", "12345678",
               "ads.service_b.game_id: must be 7 decimal digits"},
        Change{"/ads/service_b/game_id", "12345a7",
               "ads.service_b.game_id: must be 7 decimal digits"},
        Change{"/ads/service_b/game_id", 1234567, "ads.service_b.game_id: must be a string"},
        Change{"/ads/service_b", std::nullopt, "ads.service_b: missing"},
        // Local providers.
        Change{"/ads/local/service_a/load", "maybe", "ads.local.service_a.load: must be"},
        Change{"/ads/local/service_b/show", "watch", "ads.local.service_b.show: must be"},
        Change{"/ads/local/service_a/latency_seconds", -1,
               "ads.local.service_a.latency_seconds: must lie"},
        Change{"/ads/local/service_a/video_seconds", 0,
               "ads.local.service_a.video_seconds: must lie"},
        Change{"/ads/local/service_b/skip_after_seconds", 100,
               "ads.local.service_b.skip_after_seconds: must lie"},
        Change{"/ads/local/service_a/reward_amount", 1.5,
               "ads.local.service_a.reward_amount: must be a whole"},
        Change{"/ads/local/service_a/reward_amount", 5000000000LL,
               "ads.local.service_a.reward_amount: must lie"},
        Change{"/ads/local/service_b/preload_placements/0", "",
               "ads.local.service_b.preload_placements[0]: must not be empty"},
        // Cross-promotion.
        Change{"/cross_promotion/apps/0/store_address", "javascript:alert(1)",
               "cross_promotion.apps[0].store_address: is not a usable"},
        Change{"/cross_promotion/apps/1/store_address", "https://example.com/a b",
               "cross_promotion.apps[1].store_address: is not a usable"},
        Change{"/cross_promotion/apps/1/store_address", std::nullopt,
               "cross_promotion.apps[1].store_address: missing"},
        Change{"/cross_promotion/apps/2/store_address", "mailto:x@example.com",
               "cross_promotion.apps[2].store_address: is not a usable"},
        Change{"/cross_promotion/apps/0/title_jp", "",
               "cross_promotion.apps[0].title_jp: must not be empty"},
        Change{"/cross_promotion/apps/1/title_en", std::nullopt,
               "cross_promotion.apps[1].title_en: missing"},
        Change{"/cross_promotion/apps", json::array(),
               "cross_promotion.apps: must be a list of at least two"},
        // Input map.
        Change{"/input/axes/Horizontal/negative/0", "",
               "input.axes.Horizontal.negative[0]: must not be empty"},
        Change{"/input/axes/Vertical/positive/1", 7,
               "input.axes.Vertical.positive[1]: must be a string"},
        Change{"/input/axes/Vertical", json::object(), "input.axes.Vertical: binds no key"},
        Change{"/input/axes/Vertical/up", json::array({"W"}),
               "input.axes.Vertical.up: unknown setting"},
        Change{"/input/buttons/Jump", json::array(), "input.buttons.Jump: binds no key"},
        Change{"/input/buttons/Jump", "Space", "input.buttons.Jump: must be a list"},
        Change{"/input/buttons/Jump/0", "Spa\tce", "input.buttons.Jump[0]: must not hold control"},
        Change{"/input", std::nullopt, "input: missing"},
        Change{"/extra", 1, "extra: unknown setting"}));

// --- the SDK key stays out of messages and the log ---

bool LogHolds(const LogCapture& log, const std::string& fragment) {
    for (const LogLine& line : log.Lines()) {
        // A substring match, so a line that quotes only part of the key still counts as long as it
        // holds the fragment.
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(PlatformSettingsSecret, TheSdkKeyIsNeverInAMessage) {
    // The checks look for this stem and not for the full key, so a message that cut the key short
    // after its beginning would be caught too.
    const std::string secret_stem = "SECRETKEYSTEM";
    // The three keys take different paths: this one fails on length, the next has the right length
    // (13 + 72 + 1 = 86) but a forbidden '!', and the last is valid, 13 + 73 = 86, so that only
    // another setting's error is written.
    const std::string bad_length = secret_stem + std::string(60, 'x');             // 73
    const std::string bad_char = secret_stem + std::string(72, 'x') + "!";          // 86
    const std::string good = secret_stem + std::string(86 - secret_stem.size(), 'x');
    for (const std::string& key : {bad_length, bad_char, good}) {
        json doc = ShippedJson();
        doc["ads"]["service_a"]["sdk_key"] = key;
        doc["ads"]["service_b"]["game_id"] = "bad";  // a second fault so errors are written
        LogCapture log;
        const SettingsLoad load = ParseSettings(doc.dump(), "test.json");
        EXPECT_FALSE(load.ok());
        for (const std::string& e : load.errors)
            EXPECT_EQ(e.find(secret_stem), std::string::npos) << e;
        EXPECT_FALSE(LogHolds(log, secret_stem));
    }
}

TEST(PlatformSettingsSecret, BrokenJsonAroundTheKeyDoesNotQuoteIt) {
    // A raw control character is not allowed inside a JSON string, so parsing breaks off just
    // after the stem has been read. The library's own parse error text quotes what it read last,
    // which here would be the key, so that text cannot be passed on as it is.
    const std::string text = "{\"ads\": {\"service_a\": {\"sdk_key\": \"SECRETKEYSTEM\x01" +
                             std::string(72, 'x') + "\"}}}";
    LogCapture log;
    const SettingsLoad load = ParseSettings(text, "test.json");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_NE(load.errors[0].find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(LogHolds(log, "SECRETKEYSTEM"));
}

TEST(PlatformSettingsSecret, TheEnvironmentKeyReplacesTheFileKey) {
    json doc = ShippedJson();
    // Loading must succeed all the same, which shows that the override takes the key's place
    // before its format is checked.
    doc["ads"]["service_a"]["sdk_key"] = "short";  // a placeholder that is not even valid
    SettingsOverrides overrides;
    overrides.sdk_key = SecretString(kGoodKey);
    const SettingsLoad load = ParseSettings(doc.dump(), "test.json", overrides);
    ASSERT_TRUE(load.ok()) << load.errors.front();
    // Compared through Reveal() so that the exact value is checked, not just its length.
    EXPECT_EQ(load.settings.ads.sdk_key.Reveal(), kGoodKey);

    // The same overrides object now carries a key of 23 characters.
    overrides.sdk_key = SecretString("SECRETKEYSTEM-too-short");
    LogCapture log;
    // The document's own key is valid this time, so the one error proves that a bad override is
    // reported and not dropped in favour of the file's key. It names the environment variable
    // instead of the JSON path, because that is where the wrong value has to be corrected.
    const SettingsLoad bad = ParseSettings(ShippedJson().dump(), "test.json", overrides);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("SCHOOLTOWN_AD_SDK_KEY: must be exactly 86"), std::string::npos);
    EXPECT_FALSE(LogHolds(log, "SECRETKEYSTEM"));
}

}  // namespace
}  // namespace st::platform

/*
 * Turns settings text into a Settings value plus a list of faults. LoadSettings guards the file
 * read and passes the text to ParseSettings, which parses it and lets ReadAds, ReadCrossPromotion
 * and ReadInput fill the result section by section. They share one Reader, which appends faults to
 * the result's error list instead of stopping, so one run can report several. Optional values keep
 * the defaults already in the structs when they are absent. A value may be stored even though its
 * check failed, so callers must test ok() before using the settings.
 */
#include "engine/platform/settings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/ad_formats.h"
#include "engine/platform/web_address.h"

namespace st::platform {
namespace {

using nlohmann::json;

std::string Quoted(const std::string& value) { return QuoteForLog(value, 60); }

// Keys come from the file, so they are escaped to keep each message on one line.
std::string Join(const std::string& path, const std::string& key) {
    // At the root the path is empty and the key stands alone: "ads" there, then "ads.local" one
    // level down. ParseSettings matches a prefix of this shape when it drops key errors, so a
    // change of format must be made there too.
    const std::string k = EscapeForLog(key, 60);
    return path.empty() ? k : path + "." + k;
}

// Walks the document and collects every fault with the path of its setting.
class Reader {
public:
    // Keeps a reference to the caller's vector, which must outlive the Reader. ParseSettings
    // relies on the sharing: it tests and edits the same list between calls to the Reader.
    explicit Reader(std::vector<std::string>& errors, std::string source)
        : errors_(errors), source_(std::move(source)) {}

    void Error(const std::string& path, const std::string& what) {
        errors_.push_back(source_ + ": " + path + ": " + what);
    }

    // The member as an object, or nullptr (with an error when it was required or is no object).
    const json* Object(const json& parent, const std::string& path, const char* key,
                       bool required) {
        const std::string at = Join(path, key);
        auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) Error(at, "missing");
            return nullptr;
        }
        // A JSON null counts as present, so it ends here and is an error even for an optional
        // member.
        if (!it->is_object()) {
            Error(at, "must be an object");
            return nullptr;
        }
        // Points into the parsed document, so it is valid only while root in ParseSettings lives
        // unchanged.
        return &*it;
    }

    // Without this check a misspelt optional setting would silently leave its default in place.
    // Each reader passes its own list of names, so a new setting must be added to that list as
    // well as read.
    void OnlyKnownKeys(const json& object, const std::string& path,
                       std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (const char* k : known) found = found || it.key() == k;
            if (!found) Error(Join(path, it.key()), "unknown setting");
        }
    }

    // Gives nullopt both for an absent member and for one of the wrong type; the latter is an
    // error even when the member is optional. An empty string passes, so callers that need text
    // must check for it.
    std::optional<std::string> String(const json& parent, const std::string& path,
                                      const char* key, bool required) {
        const std::string at = Join(path, key);
        auto it = parent.find(key);
        if (it == parent.end()) {
            if (required) Error(at, "missing");
            return std::nullopt;
        }
        if (!it->is_string()) {
            Error(at, "must be a string");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    std::optional<std::string> NonEmptyName(const json& value, const std::string& at) {
        if (!value.is_string()) {
            Error(at, "must be a string");
            return std::nullopt;
        }
        std::string s = value.get<std::string>();
        if (s.empty()) {
            Error(at, "must not be empty");
            return std::nullopt;
        }
        // The bytes are read as unsigned: where char is signed, the bytes of a non-ASCII UTF-8
        // character would be negative, fall below 0x20 and be refused.
        for (unsigned char c : s) {
            if (c < 0x20 || c == 0x7f) {
                Error(at, "must not hold control characters");
                return std::nullopt;
            }
        }
        return s;
    }

    // A finite number in [min, max], or the fallback (with an error when present but wrong).
    double Number(const json& parent, const std::string& path, const char* key, double min,
                  double max, double fallback) {
        const std::string at = Join(path, key);
        auto it = parent.find(key);
        // Absence is not a fault: callers pass the current value as fallback, which is how a
        // default survives. The fallback itself is not checked against the range.
        if (it == parent.end()) return fallback;
        if (!it->is_number()) {
            Error(at, "must be a number");
            return fallback;
        }
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < min || v > max) {
            std::ostringstream range;
            range << "must lie between " << min << " and " << max;
            Error(at, range.str());
            return fallback;
        }
        return v;
    }

    std::int32_t Integer(const json& parent, const std::string& path, const char* key,
                         std::int32_t min, std::int32_t max, std::int32_t fallback) {
        const std::string at = Join(path, key);
        auto it = parent.find(key);
        if (it == parent.end()) return fallback;
        // The test is on how the number is written: 3 passes, while 3.0 is parsed as floating
        // point and refused.
        if (!it->is_number_integer()) {
            Error(at, "must be a whole number");
            return fallback;
        }
        const auto v = it->get<std::int64_t>();
        // Must come before v is compared. A value above the signed 64-bit range wraps in v:
        // 18446744073709551615 becomes -1, which a negative min could let through.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(max)) {
            Error(at, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
            return fallback;
        }
        if (v < min || v > max) {
            Error(at, "must lie between " + std::to_string(min) + " and " + std::to_string(max));
            return fallback;
        }
        return std::int32_t(v);
    }

    // Bad entries are left out of the result, each with an error that carries its index, such as
    // "input.buttons.Jump[1]"; the good ones keep their order. A value that is not a list gives an
    // empty result and one error.
    std::vector<std::string> Names(const json& value, const std::string& at) {
        std::vector<std::string> out;
        if (!value.is_array()) {
            Error(at, "must be a list of strings");
            return out;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (auto s = NonEmptyName(value[i], at + "[" + std::to_string(i) + "]")) {
                out.push_back(*s);
            }
        }
        return out;
    }

private:
    std::vector<std::string>& errors_;
    std::string source_;
};

// Tells a wrong length from a wrong character, so that the message helps without showing the key.
// The caller chooses the name of the setting in the message, since the key can come from the file
// or from the environment.
void CheckSdkKey(Reader& r, const std::string& at, const SecretString& key) {
    if (IsSdkKeyForm(key.Reveal())) return;
    // The value stays out of the message: only its length is told.
    if (key.Size() != kSdkKeyLength) {
        r.Error(at, "must be exactly 86 characters of letters, digits, '-' and '_' (it has " +
                        std::to_string(key.Size()) + ")");
    } else {
        r.Error(at, "must be exactly 86 characters of letters, digits, '-' and '_' (it holds "
                    "another character)");
    }
}

void ReadServiceA(Reader& r, const json& ads, AdSettings& out) {
    const std::string path = "ads.service_a";
    const json* a = r.Object(ads, "ads", "service_a", true);
    if (!a) return;
    r.OnlyKnownKeys(*a, path, {"sdk_key", "banner_ad_unit_id", "reward_ad_unit_id"});
    if (auto key = r.String(*a, path, "sdk_key", true)) {
        // Moved into a SecretString before the check, so that CheckSdkKey handles the key only in
        // the wrapped form.
        out.sdk_key = SecretString(std::move(*key));
        CheckSdkKey(r, path + ".sdk_key", out.sdk_key);
    }
    // Both ids go through the same steps; the pair ties the name of the setting to the field it
    // fills. Unlike the SDK key, a malformed id is quoted in the message.
    for (auto [name, target] : {std::pair{"banner_ad_unit_id", &out.banner_ad_unit_id},
                                std::pair{"reward_ad_unit_id", &out.reward_ad_unit_id}}) {
        if (auto id = r.String(*a, path, name, true)) {
            *target = *id;
            if (!IsAdUnitIdForm(*id)) {
                r.Error(Join(path, name),
                        "must be 16 lowercase hexadecimal digits, not " + Quoted(*id));
            }
        }
    }
}

void ReadServiceB(Reader& r, const json& ads, AdSettings& out) {
    const std::string path = "ads.service_b";
    const json* b = r.Object(ads, "ads", "service_b", true);
    if (!b) return;
    r.OnlyKnownKeys(*b, path, {"game_id"});
    if (auto id = r.String(*b, path, "game_id", true)) {
        out.game_id = *id;
        if (!IsGameIdForm(*id))
            r.Error(path + ".game_id", "must be 7 decimal digits, not " + Quoted(*id));
    }
}

// Expects out to hold the defaults on entry: each value is passed back in as its own fallback, so
// settings that are absent or wrong leave it as it was. The two local services share this function
// and differ only in path and target.
void ReadBehaviour(Reader& r, const json& j, const std::string& path, LocalAdBehaviour& out) {
    constexpr double kMaxSeconds = 600.0;
    out.latency_seconds =
        r.Number(j, path, "latency_seconds", 0.0, kMaxSeconds, out.latency_seconds);
    if (auto name = r.String(j, path, "load", false)) {
        if (auto v = ParseAdLoadOutcome(*name)) {
            out.load = *v;
        } else {
            r.Error(path + ".load",
                    "must be \"fill\", \"no_fill\" or \"failure\", not " + Quoted(*name));
        }
    }
    if (auto name = r.String(j, path, "show", false)) {
        if (auto v = ParseAdShowOutcome(*name)) {
            out.show = *v;
        } else {
            r.Error(path + ".show",
                    "must be \"finish\", \"skip\", \"fail\" or \"manual\", not " + Quoted(*name));
        }
    }
    // Read before skip_after_seconds, because the result is the upper limit there. The minimum of
    // 0.001 keeps the length above zero.
    out.video_seconds = r.Number(j, path, "video_seconds", 0.001, kMaxSeconds, out.video_seconds);
    // The fallback is capped too, so a shortened video cannot end up with a later skip point: a
    // stored 5 with a 3-second video and no skip_after_seconds in the file gives 3. A value of 4
    // in the file would be refused.
    out.skip_after_seconds = r.Number(j, path, "skip_after_seconds", 0.0, out.video_seconds,
                                      std::min(out.skip_after_seconds, out.video_seconds));
}

// This block and both services in it are optional; whatever is left out keeps the values already
// in out.
void ReadLocal(Reader& r, const json& ads, AdSettings& out) {
    const json* local = r.Object(ads, "ads", "local", false);
    if (!local) return;
    r.OnlyKnownKeys(*local, "ads.local", {"service_a", "service_b"});
    if (const json* a = r.Object(*local, "ads.local", "service_a", false)) {
        const std::string path = "ads.local.service_a";
        r.OnlyKnownKeys(*a, path, {"latency_seconds", "load", "show", "video_seconds",
                                   "skip_after_seconds", "reward_label", "reward_amount"});
        ReadBehaviour(r, *a, path, out.local_a);
        if (auto label = a->find("reward_label"); label != a->end()) {
            if (auto s = r.NonEmptyName(*label, path + ".reward_label"))
                out.local_a_reward.label = *s;
        }
        out.local_a_reward.amount = r.Integer(*a, path, "reward_amount", 0,
                                              std::numeric_limits<std::int32_t>::max(),
                                              out.local_a_reward.amount);
    }
    if (const json* b = r.Object(*local, "ads.local", "service_b", false)) {
        const std::string path = "ads.local.service_b";
        r.OnlyKnownKeys(*b, path, {"latency_seconds", "load", "show", "video_seconds",
                                   "skip_after_seconds", "preload_placements"});
        ReadBehaviour(r, *b, path, out.local_b);
        // A list in the file replaces the default as a whole, so an empty list means no
        // placements, while leaving the setting out keeps the default.
        if (auto p = b->find("preload_placements"); p != b->end()) {
            out.local_b_preload_placements = r.Names(*p, path + ".preload_placements");
        }
    }
}

void ReadAds(Reader& r, const json& root, AdSettings& out) {
    const json* ads = r.Object(root, "", "ads", true);
    if (!ads) return;
    r.OnlyKnownKeys(*ads, "ads", {"service_a", "service_b", "local"});
    ReadServiceA(r, *ads, out);
    ReadServiceB(r, *ads, out);
    ReadLocal(r, *ads, out);
}

void ReadCrossPromotion(Reader& r, const json& root, CrossPromotion& out) {
    const json* cp = r.Object(root, "", "cross_promotion", true);
    if (!cp) return;
    r.OnlyKnownKeys(*cp, "cross_promotion", {"apps"});
    auto apps = cp->find("apps");
    // The test against end() must come first, since the other two look through the iterator. With
    // fewer than two entries nothing is read, which keeps the minimum that CrossPromotion
    // promises.
    if (apps == cp->end() || !apps->is_array() || apps->size() < 2) {
        r.Error("cross_promotion.apps", "must be a list of at least two apps");
        return;
    }
    for (std::size_t i = 0; i < apps->size(); ++i) {
        const std::string path = "cross_promotion.apps[" + std::to_string(i) + "]";
        const json& app = (*apps)[i];
        if (!app.is_object()) {
            r.Error(path, "must be an object");
            // The other entries are still read, so their faults are reported in the same run. The
            // paths use the index in the file, not the position in out.apps.
            continue;
        }
        r.OnlyKnownKeys(app, path, {"title_en", "title_jp", "store_address"});
        CrossPromotionApp entry;
        for (auto [name, target] : {std::pair{"title_en", &entry.title_en},
                                    std::pair{"title_jp", &entry.title_jp}}) {
            if (auto t = r.String(app, path, name, true)) {
                if (t->empty()) r.Error(Join(path, name), "must not be empty");
                *target = *t;
            }
        }
        // From the third entry on the address may be left out, which leaves store_address empty;
        // one that is given is checked all the same.
        const bool linked = i < 2;  // the first two entries are the ones the panel links
        if (auto address = r.String(app, path, "store_address", linked)) {
            const WebAddressCheck check = CheckWebAddress(*address);
            if (!check.ok) {
                r.Error(path + ".store_address",
                        "is not a usable http/https address: " + check.reason);
            }
            entry.store_address = *address;
        }
        out.apps.push_back(std::move(entry));
    }
}

void ReadInput(Reader& r, const json& root, InputMap& out) {
    const json* input = r.Object(root, "", "input", true);
    if (!input) return;
    r.OnlyKnownKeys(*input, "input", {"axes", "buttons"});
    if (const json* axes = r.Object(*input, "input", "axes", true)) {
        for (auto it = axes->begin(); it != axes->end(); ++it) {
            const std::string path = Join("input.axes", it.key());
            // The path for an empty name is just "input.axes.", so this message has to say what is
            // wrong. Reading goes on to find further faults in the entry.
            if (it.key().empty()) r.Error(path, "an axis needs a name");
            if (!it->is_object()) {
                r.Error(path, "must be an object with \"negative\" and \"positive\" key lists");
                continue;
            }
            r.OnlyKnownKeys(*it, path, {"negative", "positive", "pad"});
            InputAxisKeys keys;
            if (auto n = it->find("negative"); n != it->end())
                keys.negative = r.Names(*n, path + ".negative");
            if (auto p = it->find("positive"); p != it->end())
                keys.positive = r.Names(*p, path + ".positive");
            // True unless the side is absent or an empty list. A side of the wrong type counts as
            // listed: "negative": 5 has already been reported by Names, and "binds no key" on top
            // would mislead.
            auto listed = [&](const char* side) {
                auto list = it->find(side);
                return list != it->end() && !(list->is_array() && list->empty());
            };
            if (auto pad = it->find("pad"); pad != it->end()) {
                if (pad->is_string() && !pad->get<std::string>().empty()) keys.pad = pad->get<std::string>();
                else r.Error(path + ".pad", "must name a controller axis (PadLeftX, PadLeftY, PadRightX, PadRightY)");
            }
            // One side or a controller axis alone is enough; the error needs all three to be
            // missing.
            if (!listed("negative") && !listed("positive") && keys.pad.empty()) r.Error(path, "binds no key");
            out.axes[it.key()] = std::move(keys);
        }
    }
    if (const json* buttons = r.Object(*input, "input", "buttons", true)) {
        for (auto it = buttons->begin(); it != buttons->end(); ++it) {
            const std::string path = Join("input.buttons", it.key());
            if (it.key().empty()) r.Error(path, "a button needs a name");
            std::vector<std::string> keys = r.Names(*it, path);
            // Only a list that is really empty is reported here. A wrong type, or a list whose
            // entries were all refused, already has its errors from Names.
            if (it->is_array() && it->empty()) r.Error(path, "binds no key");
            out.buttons[it.key()] = std::move(keys);
        }
    }
}

}  // namespace

// Three stages that depend on their order: parse, read the sections, then apply the override.
// Logging comes last, so that errors the override removes never reach the log.
SettingsLoad ParseSettings(std::string_view json_text, std::string_view source,
                           const SettingsOverrides& overrides) {
    SettingsLoad result;
    Reader r(result.errors, std::string(source));
    json root;
    try {
        // The parser throws on bad input; both kinds of failure become entries in the error list,
        // and root stays null.
        root = json::parse(json_text.begin(), json_text.end());
    } catch (const json::parse_error& e) {
        // The library's message quotes the text it read, which may be the SDK key.
        r.Error("(file)", "not valid JSON (near byte " + std::to_string(e.byte) + ")");
    } catch (const json::exception&) {
        // A number beyond the range of a double (e.g. 1e999): the text is not read further.
        r.Error("(file)", "not valid JSON (a number beyond the range of a double)");
    }
    // The empty-list test keeps a failed parse from getting a second message, since root is then
    // null and no object either.
    if (result.errors.empty() && !root.is_object()) r.Error("(file)", "must hold a JSON object");
    // Sections are read only from a text that parsed to an object; after that all three are read,
    // even if an earlier one had faults.
    if (result.errors.empty()) {
        r.OnlyKnownKeys(root, "", {"ads", "cross_promotion", "input"});
        ReadAds(r, root, result.settings.ads);
        ReadCrossPromotion(r, root, result.settings.cross_promotion);
        ReadInput(r, root, result.settings.input);
    }
    if (overrides.sdk_key) {
        result.settings.ads.sdk_key = *overrides.sdk_key;
        // A fault of the file's key does not matter when the environment replaces it.
        std::erase_if(result.errors, [&](const std::string& e) {
            // For source "s.json" the prefix is "s.json: ads.service_a.sdk_key:", which matches a
            // missing key as well as a malformed one. The error "ads.service_a: missing" does not
            // match, so the file still needs that block.
            return e.rfind(std::string(source) + ": ads.service_a.sdk_key:", 0) == 0;
        });
        // Runs after the removal and under the variable's name, so a fault in the replacement
        // stays in the list and points at the environment.
        CheckSdkKey(r, kSdkKeyEnvVar, *overrides.sdk_key);
    }
    for (const std::string& e : result.errors) Log::Error("settings: " + e);
    return result;
}

SettingsLoad LoadSettings(const std::filesystem::path& path, const SettingsOverrides& overrides) {
    // Logs its own error because these paths never reach ParseSettings, which logs the errors of
    // the text. Each fault is therefore logged once.
    auto fail = [&](const std::string& why) {
        SettingsLoad result;
        result.errors.push_back(QuoteText(path.string()) + ": " + why);
        Log::Error("settings: " + result.errors.back());
        return result;
    };
    // The system calls take the path as a C string and would stop at the NUL, so a different file
    // from the one named could be opened.
    if (path.native().find('\0') != std::string::npos) return fail("a file name holds no NUL character");
    // Only a regular file: a device or a pipe would never end or never answer.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return fail("cannot be read");
    if (!std::filesystem::is_regular_file(status)) return fail("is not a regular file");
    // Turns away an oversized file before the buffer is allocated. The size may still change
    // before the read, so it is tested again below.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot be read");
    if (size > kMaxSettingsBytes)
        return fail("is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    // One byte more than allowed: if the file grew meanwhile, the read yields 1048577 bytes and
    // the next test sees it, without reading the rest.
    std::string text(kMaxSettingsBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxSettingsBytes)
        return fail("is larger than " + std::to_string(kMaxSettingsBytes / 1024) + " KiB");
    return ParseSettings(text, path.string(), overrides);
}

SettingsOverrides SettingsOverridesFromEnvironment() {
    SettingsOverrides o;
    // A variable that is set but empty counts as unset, so the key from the file stays in force.
    if (const char* key = std::getenv(kSdkKeyEnvVar); key && *key) o.sdk_key = SecretString(key);
    return o;
}

}  // namespace st::platform

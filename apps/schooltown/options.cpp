/*
 * Turns the command line into an Options value and holds the help text. ParseOptions walks the
 * arguments once from left to right, filling fields and stopping at the first error, and then
 * checks which options may stand together. Those checks come after the loop so that the order of
 * the options does not matter.
 */
#include "apps/schooltown/options.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"

namespace st::app {
namespace {

// Succeeds only if the whole text is one number, so "12x" and an empty text fail. The value in out
// has a meaning only when the result is true.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            const double v = std::stod(text, &used);
            // stod stops quietly at the first character it cannot use: for "0.5s" it reports 3 of
            // 4 characters, which is refused here. It also accepts "inf" and "nan", hence the
            // finite test.
            if (used != text.size() || !std::isfinite(v)) return false;
            out = T(v);
            // An empty text or a number too large for a double makes stod throw, which the handler
            // below turns into a plain false.
            return true;
        } catch (...) {
            return false;
        }
    } else {
        const auto* end = text.data() + text.size();
        // from_chars takes neither leading spaces nor a plus sign, and reports an overflow through
        // ec instead of wrapping round. Comparing p with end catches trailing characters.
        auto [p, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && p == end;
    }
}

}  // namespace

// Nothing ties this text to the parser, so a new option, a changed default such as TitleScene, a
// limit or an exit code has to be edited here as well.
std::string HelpText() {
    return R"(Usage: schooltown [options]

A 3D game set in a Japanese school town.

Options:
  --help                 show this text and exit
  --version              print the version and exit
  --scene NAME           scene to start (default TitleScene)
  --headless             run without a window (by default the game opens its window:
                         F11 switches fullscreen, F3 shows frame time, draw calls, triangles)
  --fixed-dt DT          deterministic frames of DT seconds each, 0.0001 to 1 (tests, recordings)
  --frames N             stop after N frames
  --seconds S            stop after S seconds of game time
  --log-file FILE        also append the log to FILE
  --assets DIR           asset directory (default: the installed or source assets)
  --data-dir DIR         save-store directory (default $XDG_DATA_HOME/schooltown;
                         also SCHOOLTOWN_DATA_DIR)
  --settings FILE        settings file (default assets/config/settings.json)
  --check-scene FILE     validate a scene file without running it
  --bake-navmesh SCENE   bake the navigation mesh of a scene into the cache and exit
  --print-registry       print every registered class (fields with type and default,
                         operations, enumerations) and the data tables as JSON and exit
  --print-tables         print the data tables the program is built with (places, seats,
                         entrances, clothes numbers) as JSON and exit
  --screenshot FILE      render the frames given by --frames (default 1) in a hidden window,
                         deterministically, write the last one to FILE (PNG) and exit
  --drive                automation driver: JSON requests on stdin, replies on stdout
                         (deterministic at 1/60 s unless --fixed-dt says otherwise)
  --record FILE          write every input event of the run (devices and driver), the
                         driver requests that change the game and the run's settings to FILE
  --replay FILE          play a recording back deterministically, then end (with --drive:
                         then read requests, to look at the state it reached)

Exit codes:
  0  success
  1  failure: a scene did not load, a check found errors, a run could not start
     (the game window or the screenshot's OpenGL context could not be made)
  2  usage error: an unknown or malformed option
)";
}

// The flags --help and --version do not end the parsing, so a later unknown option still makes the
// whole line a usage error. An option given twice keeps its last value.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as it stands, even if it begins with dashes, and moves i past it
        // so that the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--drive") o.drive = true;
        else if (a == "--print-registry") o.print_registry = true;
        else if (a == "--print-tables") o.print_tables = true;
        else if (a == "--fixed-dt") {
            float dt = 0;
            if (!value(v)) return std::nullopt;
            // Below a tenth of a millisecond a run of game seconds would take days.
            if (!ParseNumber(v, dt) || dt < kMinFixedDt || dt > 1) {
                error = "--fixed-dt takes seconds from 0.0001 to 1, got " + QuoteText(v, 40);
                return std::nullopt;
            }
            o.fixed_dt = dt;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            // Zero is allowed here and stays distinct from "not given", which is an empty
            // optional. Only --screenshot asks for more, in a check after the loop.
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number >= 0, got " + QuoteText(v, 40);
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // NaN needs no test of its own, because ParseNumber has already refused it.
            if (!ParseNumber(v, s) || s < 0) {
                error = "--seconds takes a number >= 0, got " + QuoteText(v, 40);
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--log-file") {
            // This and the text options below are stored without looking at the disk, so a wrong
            // path is not noticed here.
            if (!value(o.log_file)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assets)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return std::nullopt;
        } else if (a == "--settings") {
            if (!value(o.settings)) return std::nullopt;
        } else if (a == "--check-scene") {
            if (!value(o.check_scene)) return std::nullopt;
        } else if (a == "--bake-navmesh") {
            if (!value(o.bake_navmesh)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else {
            error = "unknown option " + QuoteText(a, 80) + " (see --help)";
            return std::nullopt;
        }
    }
    // An empty string means "not given" in this and the following checks, so an option with an
    // empty value counts as absent.
    if (!o.screenshot.empty() && (o.drive || o.headless)) {
        error = "--screenshot renders in a hidden window; it does not go with --drive or --headless";
        return std::nullopt;
    }
    // A recording covers a run from its first frame, so the modes that only render a picture,
    // validate a scene or bake a mesh are refused.
    if ((!o.record.empty() || !o.replay.empty()) &&
        (!o.screenshot.empty() || !o.check_scene.empty() || !o.bake_navmesh.empty())) {
        error = "--record and --replay go with a run: the window, --headless or --drive";
        return std::nullopt;
    }
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay do not go together";
        return std::nullopt;
    }
    // The scene field has no "not given" state, so it is compared with a default Options: --scene
    // TitleScene passes beside --replay, while any other name is refused.
    if (!o.replay.empty() && (o.fixed_dt || o.scene != Options().scene)) {
        error = "--replay takes the scene and the frame time from the recording";
        return std::nullopt;
    }
    // Without --frames the optional is empty and passes. An explicit 0 is refused, since there
    // would be no last frame to write.
    if (!o.screenshot.empty() && o.frames && *o.frames < 1) {
        error = "--screenshot needs --frames of at least 1";
        return std::nullopt;
    }
    return o;
}

}  // namespace st::app

/*
 * Lets automation steer and inspect the local ad services through three driver commands. A script
 * queues the outcomes it wants, reads what is on screen and presses the controls of the ad shown.
 * The handlers share no state of their own: each request fetches the AdSystem from the engine and
 * acts on its LocalAds. They hold the engine by reference, so it must outlive the driver.
 */
#include "apps/schooltown/driver_ad_commands.h"

#include "engine/core/log.h"

#include "engine/ads/ad_system.h"

namespace st::app {
namespace {

// Returns a reference to the service's own outcomes, so what the caller queues lands in that
// service. Another name throws, which the driver turns into an error reply.
ads::LocalOutcomes& Outcomes(Engine& engine, const std::string& service) {
    ads::LocalAds& ads = engine.System<AdSystem>().ads();
    if (service == "a") return ads.a().outcomes();
    if (service == "b") return ads.b().outcomes();
    throw DriverError("\"service\" must be \"a\" or \"b\"");
}

}  // namespace

void AddAdCommands(Driver& driver, Engine& engine) {
    // {"cmd":"ad_outcome","service":"a","load":"no_fill","show":"skip"}: queue one outcome each.
    driver.Add("ad_outcome", [&engine](const Json& req) {
        const std::string service = Driver::Require(req, "service", Json::value_t::string, "a string").get<std::string>();
        ads::LocalOutcomes& outcomes = Outcomes(engine, service);
        // Either key may be left out, but a request with neither would do nothing and is refused.
        if (!req.contains("load") && !req.contains("show")) throw DriverError("give \"load\" and/or \"show\"");
        if (req.contains("load")) {
            const auto name = Driver::Require(req, "load", Json::value_t::string, "a string").get<std::string>();
            // An unknown name gives an empty result and queues nothing for the load.
            const auto o = platform::ParseAdLoadOutcome(name);
            if (!o) throw DriverError("unknown load outcome " + QuoteText(name) + " (fill, no_fill, failure)");
            outcomes.QueueLoad(*o);
        }
        if (req.contains("show")) {
            const auto name = Driver::Require(req, "show", Json::value_t::string, "a string").get<std::string>();
            const auto o = platform::ParseAdShowOutcome(name);
            if (!o) throw DriverError("unknown show outcome " + QuoteText(name) + " (finish, skip, fail, manual)");
            outcomes.QueueShow(*o);
        }
        return Json::object();
    });
    driver.Add("ad_screen", [&engine](const Json&) {
        const ads::AdScreen screen = engine.System<AdSystem>().ads().Screen();
        Json banners = Json::array();
        for (const auto& b : screen.banners) banners.push_back({{"adUnit", b.ad_unit_id}, {"position", int(b.position)}});
        // Stays null when no video is showing, so the reply has the "video" key either way and a
        // script can test it directly.
        Json video = nullptr;
        if (screen.video)
            video = {{"service", screen.video->service == ads::AdServiceId::A ? "a" : "b"},
                     {"ad", screen.video->ad_id},
                     {"secondsLeft", screen.video->seconds_left},
                     {"skip", screen.video->skip_available},
                     {"close", screen.video->close_available}};
        return Json{{"banners", banners}, {"video", video}};
    });
    // Presses one control by name. The "skip" and "close" flags of ad_screen tell a script whether
    // those two are available.
    driver.Add("ad_press", [&engine](const Json& req) {
        const auto control = Driver::Require(req, "control", Json::value_t::string, "a string").get<std::string>();
        ads::LocalAds& ads = engine.System<AdSystem>().ads();
        bool pressed = false;
        if (control == "skip") pressed = ads.PressSkip();
        else if (control == "close") pressed = ads.PressClose();
        else if (control == "ad") pressed = ads.PressAd();
        else throw DriverError("\"control\" must be skip, close or ad");
        // A press that was not taken is an error, not a silent success, so a script that presses
        // too early finds out at once.
        if (!pressed) throw DriverError("the " + control + " control is not offered now");
        return Json::object();
    });
}

}  // namespace st::app

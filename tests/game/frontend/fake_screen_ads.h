/*
 * Fakes of both ad services, whose behaviour a test steers through public flags. Recorded calls
 * pass through Record, which either throws or adds a line to calls. Service A never delivers an
 * event, since it drops the handlers it is given; service B keeps the callback of a Show until the
 * test calls Answer, so the test decides when a result arrives.
 */
#pragma once
// Ad services for the front-end screens' tests: they record every call as one line
// ("ShowBanner 00000000000000b1") and, when told to, fail every call by throwing.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/service_a.h"
#include "engine/ads/service_b.h"

namespace st::game::test {

class FakeServiceA final : public ads::AdServiceA {
public:
    std::vector<std::string> calls;
    // Looked at in every recorded call, so a test can switch it at any time.
    bool fail = false;

    // The key itself is left out of the line.
    void SetSdkKey(std::string_view) override { Record("SetSdkKey"); }
    void Initialize() override { Record("Initialize"); }
    ads::Subscription OnInitialized(std::function<void(const ads::SdkInitialised&)>) override {
        Record("OnInitialized");
        return {};
    }
    void CreateBanner(std::string_view id, ads::BannerPosition position) override {
        Record("CreateBanner " + std::string(id) + " " + std::string(ads::ToString(position)));
    }
    void SetBannerPosition(std::string_view id, ads::BannerPosition position) override {
        Record("SetBannerPosition " + std::string(id) + " " + std::string(ads::ToString(position)));
    }
    void SetBannerBackgroundColour(std::string_view id, ads::Colour colour) override {
        Record("SetBannerBackgroundColour " + std::string(id) + (colour == ads::kBlack ? " black" : " other"));
    }
    void ShowBanner(std::string_view id) override { Record("ShowBanner " + std::string(id)); }
    void HideBanner(std::string_view id) override { Record("HideBanner " + std::string(id)); }
    void LoadRewardedAd(std::string_view) override { Record("LoadRewardedAd"); }
    bool IsRewardedAdReady(std::string_view) const override { return false; }
    void ShowRewardedAd(std::string_view) override { Record("ShowRewardedAd"); }
    // This and the other rewarded-ad subscriptions are not recorded and succeed even when fail is
    // set.
    ads::Subscription OnRewardedAdLoaded(std::function<void(const ads::AdInfo&)>) override { return {}; }
    ads::Subscription OnRewardedAdLoadFailed(std::function<void(const ads::AdError&)>) override { return {}; }
    ads::Subscription OnRewardedAdDisplayed(std::function<void(const ads::AdInfo&)>) override { return {}; }
    ads::Subscription OnRewardedAdFailedToDisplay(std::function<void(const ads::AdError&)>) override { return {}; }
    ads::Subscription OnRewardedAdClicked(std::function<void(const ads::AdInfo&)>) override { return {}; }
    ads::Subscription OnRewardedAdHidden(std::function<void(const ads::AdInfo&)>) override { return {}; }
    ads::Subscription OnRewardedAdReceivedReward(std::function<void(const ads::RewardReceived&)>) override {
        return {};
    }

    // The recorded calls that start with prefix.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind from position 0 matches only at the start, so a line that holds the prefix further
        // on is not taken.
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

private:
    void Record(std::string call) {
        // Thrown before the line is added, so a failed call leaves no trace in calls.
        if (fail) throw std::runtime_error("ad service A is unreachable");
        calls.push_back(std::move(call));
    }
};

class FakeServiceB final : public ads::AdServiceB {
public:
    std::vector<std::string> calls;
    bool fail = false;
    bool ready = true;
    std::function<void(ads::ShowResult)> pending;  // the callback of the last Show

    void Initialize(std::string_view game_id) override { Record("Initialize " + std::string(game_id)); }
    bool IsReady(std::string_view placement) const override {
        // The query is not recorded, as the method is const, but it fails like the others.
        if (fail) throw std::runtime_error("ad service B is unreachable");
        return ready && placement == "rewardedVideo";
    }
    ads::Subscription Show(std::string_view placement, std::function<void(ads::ShowResult)> on_result) override {
        // Record comes first: when it throws, the callback already pending is kept.
        Record("Show " + std::string(placement));
        pending = std::move(on_result);
        return {};
    }
    // Delivers the result of the last Show, as the service does between frames.
    void Answer(ads::ShowResult result) {
        // Taken out and cleared before it runs, so a callback that calls Show again keeps its new
        // pending one. A second Answer without a Show does nothing.
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(result);
    }

private:
    void Record(std::string call) {
        if (fail) throw std::runtime_error("ad service B is unreachable");
        calls.push_back(std::move(call));
    }
};

// The pair a screen's manager is handed before its start-up.
struct FakeScreenAds {
    // The manager goes on calling these after its start-up, so the pair has to outlive the
    // screen's scene.
    FakeServiceA a;
    FakeServiceB b;
};

}  // namespace st::game::test

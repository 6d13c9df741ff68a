/*
 * Checks a ClipPlayer by itself, with time passed straight to Update and no engine. Load takes the
 * clip list, Play and CrossFade choose a clip by name, and Update moves both the clip and a
 * running fade. The tests cover repeated requests, unknown names, one-shot clips, stopping and
 * refused lists.
 */
#include "engine/anim/clip_player.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace st {
namespace {

// No default clip is named, so the first in the list, standing, is current after loading. The
// check is an EXPECT because gtest's ASSERT macros need a function that returns void.
ClipPlayer Loaded() {
    ClipPlayer player("PlayerGroup/Player");
    std::string error;
    EXPECT_TRUE(player.Load({.clips = {{.name = "standing", .length_seconds = 2.0f},
                                       {.name = "forward", .length_seconds = 1.0f},
                                       {.name = "wave", .length_seconds = 0.5f, .loop = false}}},
                            &error))
        << error;
    return player;
}

TEST(ClipPlayer, CrossFadeCalledEveryFrameCompletesWithoutRewinding) {
    ClipPlayer player = Loaded();
    EXPECT_EQ(player.CurrentClip(), "standing");
    player.Update(0.5f);

    for (int frame = 0; frame < 3; ++frame) {
        player.CrossFade("forward", 0.3f);
        player.Update(0.1f);
        if (frame < 2) {
            EXPECT_TRUE(player.IsInTransition());
            EXPECT_EQ(player.CurrentClip(), "standing");
            EXPECT_EQ(player.NextClip(), "forward");
            // The weight is time faded over fade length: 0.1 / 0.3 after the first frame, 0.2 /
            // 0.3 after the second. A call that restarted the fade would hold it at a third.
            EXPECT_NEAR(player.BlendWeight(), 0.1f * static_cast<float>(frame + 1) / 0.3f, 1e-5f);
        }
    }
    EXPECT_FALSE(player.IsInTransition());
    EXPECT_EQ(player.CurrentClip(), "forward");
    // The incoming clip has run since the fade began: 0.3 s of a 1 s clip is 0.3. A rewind on
    // completion would show 0 here.
    EXPECT_NEAR(player.NormalizedTime(), 0.3f, 1e-5f);

    player.CrossFade("forward", 0.3f);  // already playing: keeps going
    player.Play("forward");
    EXPECT_FALSE(player.IsInTransition());
    EXPECT_NEAR(player.NormalizedTime(), 0.3f, 1e-5f);
    player.Rewind();
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 0.0f);
}

TEST(ClipPlayer, AnUnknownClipWarnsOnceAndKeepsTheClip) {
    ClipPlayer player = Loaded();
    player.Play("forward");
    LogCapture log;
    EXPECT_FALSE(player.CrossFade("backward"));
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"backward\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("PlayerGroup/Player"), std::string::npos) << warnings[0];
    EXPECT_EQ(player.CurrentClip(), "forward");
    EXPECT_FALSE(player.IsInTransition());
}

TEST(ClipPlayer, AOneShotHoldsItsLastFrameAndStopEndsPlayback) {
    ClipPlayer player = Loaded();
    player.Play("wave");
    player.Update(2.0f);
    EXPECT_EQ(player.CurrentClip(), "wave");
    // The 2 s step is four lengths of the 0.5 s clip. Without looping the phase stops at 1 instead
    // of wrapping.
    EXPECT_FLOAT_EQ(player.PoseInput().to_phase, 1.0f);

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurrentClip(), "");
    player.Update(0.1f);  // nothing to move, no fault
    EXPECT_TRUE(player.Play("standing"));
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 0.0f);
}

TEST(ClipPlayer, BadClipListsAreRefusedAndChangeNothing) {
    ClipPlayer player = Loaded();
    std::string error;
    EXPECT_FALSE(player.Load({.clips = {{.name = "a"}, {.name = "a"}}}, &error));
    EXPECT_FALSE(player.Load({.clips = {{.name = "a", .length_seconds = -1.0f}}}, &error));
    EXPECT_FALSE(player.Load({.clips = {{.name = "a"}}, .default_clip = "b"}, &error));
    EXPECT_FALSE(error.empty());
    // A refused list leaves the earlier one and the current clip in place.
    EXPECT_EQ(player.CurrentClip(), "standing");
    EXPECT_TRUE(player.HasClip("wave"));
}

}  // namespace
}  // namespace st

// Tests of the music and the click: the track of each level group, silence without a device, the course of a run.
#include <allegro5/allegro_audio.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/music.h"
#include "core/records.h"
#include "course.h"
#include "harness.h"
#include "shell/startup.h"

// ---- Music course ----

using MusicCourse = GameTest;

// Intro, instructions, levels 24 and 25 each with its level-complete screen, the finale: at every
// presented frame, which track at which gain, playing or stopped.
TEST_F(MusicCourse, ThroughTwoLevelsAndTheFinale)
{
    const CourseRun& run = courseRun();
    struct Row {
        const char* moment;
        int level;  // when the row begins
        const char* track;
        double gain;      // in the row's first stretch
        double gainStep;  // from one stretch to the next: a fade
        int stretches;
        bool playing;
        int presentsEach;  // 0 where the pace of play or the text decides
    };
    const Row course[] = {
        {"the intro's fade-in, no track yet", 0, nullptr, 0, 0, 1, false, 45},
        {"start pages, instructions reveal (level 0: no fade), level 24's goal", 0, startPagesTrack, 0.4, 0, 1, true,
         0},
        {"first level start: a fade step every 20 reveal steps", 24, startPagesTrack, 0.39, -0.01, 38, true, 20},
        {"  the last fade step, after reveal step 760", 24, startPagesTrack, 0.01, 0, 1, true, 7},
        {"scramble and play of level 24, in silence", 24, startPagesTrack, 0.01, 0, 1, false, 0},
        {"level-complete screen of level 24", 24, lastGroupTrack, 0.6, 0, 1, true, 0},
        {"level 25's reveal: a fade step every 13", 25, lastGroupTrack, 0.59, -0.01, 59, true, 13},
        {"scramble and play of level 25, in silence", 25, lastGroupTrack, 0.0, 0, 1, false, 0},
        {"level-complete screen of level 25", 25, lastGroupTrack, 0.6, 0, 1, true, 0},
        // The level-complete screen has already raised the level to 26.
        {"the finale's reveal: a fade step every 13", 26, lastGroupTrack, 0.59, -0.01, 59, true, 13},
        {"the finale's walk", 26, finaleTrack, 0.9, 0, 1, true, 0},
        {"the closing sweep: 0.1 x (500 - j) / 66 at step j", 26, finaleTrack, 0.1 * 499 / 66, -0.1 / 66, 512, true,
         1},
    };
    std::size_t at = 0;
    for (const Row& row : course) {
        for (int k = 0; k < row.stretches; ++k, ++at) {
            ASSERT_LT(at, run.stretches.size()) << "the run ended before: " << row.moment;
            const Stretch& seen = run.stretches[at];
            const double gain = row.gain + k * row.gainStep;
            const bool same = (k > 0 || seen.level == row.level) && sameTrack(seen.music.track, row.track) &&
                              std::fabs(seen.music.gain - gain) < 1e-5 && seen.music.playing == row.playing &&
                              (row.presentsEach == 0 || seen.presents == row.presentsEach);
            ASSERT_TRUE(same) << row.moment << " (stretch " << k << "), from present " << seen.firstPresent
                              << ": expected " << (row.track ? row.track : "no track") << " at " << gain
                              << (row.playing ? " playing" : " stopped") << " for " << row.presentsEach
                              << " presents from level " << row.level << "; seen "
                              << (seen.music.track ? seen.music.track : "no track") << " at " << seen.music.gain
                              << (seen.music.playing ? " playing" : " stopped") << " for " << seen.presents
                              << " from level " << seen.level;
        }
    }
    EXPECT_EQ(at, run.stretches.size()) << "more music changes after the sweep";
    // After the sweep's last frame the finale's track is stopped, at about -0.018.
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.back().kind, MusicEvent::Stop);
    EXPECT_TRUE(sameTrack(run.log.back().track, finaleTrack));
    EXPECT_NEAR(run.log.back().gain, -0.0182, 1e-4);
    EXPECT_EQ(run.mixerFault, "");
}

// With OpenAL Soft's null device, which mixes in real time: a second playMusic on a playing track
// changes its gain and lets it go on from where it is.
TEST_F(MusicCourse, PlayingAgainDoesNotRestartTheTrack)
{
    startUp();
    if (!audioAvailable) GTEST_SKIP() << "no sound device (the suite runs again with ALSOFT_DRIVERS=null)";
    selectMusic();
    game.musicGain = 0.4f;
    playMusic();
    ASSERT_NE(resources.musicInstance, nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const unsigned before = al_get_sample_instance_position(resources.musicInstance);
    game.musicGain = 0.3f;
    playMusic();
    const unsigned right_after = al_get_sample_instance_position(resources.musicInstance);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const unsigned later = al_get_sample_instance_position(resources.musicInstance);
    EXPECT_GT(before, 0u) << "the null device did not mix";
    EXPECT_GE(right_after, before);
    EXPECT_GT(later, before);
    EXPECT_TRUE(al_get_sample_instance_playing(resources.musicInstance));
    EXPECT_FLOAT_EQ(al_get_sample_instance_gain(resources.musicInstance), 0.3f);
}

using Music = GameTest;

// Without a device (this machine) every sound call is silent; with OpenAL Soft's null device
// (ALSOFT_DRIVERS=null) the same calls really reach the mixer.
TEST_F(Music, AudioWhenAvailableSilenceOtherwise)
{
    startUp();
    const bool nullDriver = std::getenv("ALSOFT_DRIVERS") != nullptr;
    if (nullDriver) {
        ASSERT_TRUE(audioAvailable);
        ASSERT_NE(resources.clickSample, nullptr);
    }
    for (int level : {0, 1, 5, 6, 25, 26}) {
        game.level = level;
        selectMusic();
        EXPECT_EQ(resources.musicInstance != nullptr, audioAvailable) << level;
        game.musicGain = 0.4f;
        playMusic();
        playMusic();
        if (audioAvailable) {
            EXPECT_TRUE(al_get_sample_instance_playing(resources.musicInstance));
        }
        game.musicGain = -0.018f;  // the closing sweep hands the mixer slightly negative gains
        playMusic();
        playClick();
        stopMusic();
        if (audioAvailable) {
            EXPECT_FALSE(al_get_sample_instance_playing(resources.musicInstance));
        }
    }
}

TEST(AudioTracks, ByLevelGroup)
{
    struct Case {
        int level;
        const char* file;
    };
    const Case cases[] = {{0, "media/ogg/muz1.ogg"},      {1, "media/ogg/Orvanel.ogg"},  {5, "media/ogg/Orvanel.ogg"},
                          {6, "media/ogg/Quessith.ogg"},  {11, "media/ogg/Dramwick.ogg"}, {20, "media/ogg/Zolvenar.ogg"},
                          {25, "media/ogg/Kestrune.ogg"}, {26, "media/ogg/Mirtallo.ogg"}, {40, "media/ogg/Mirtallo.ogg"}};
    for (const Case& c : cases) EXPECT_STREQ(musicFileForLevel(c.level), c.file) << c.level;
}

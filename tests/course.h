// One run from level 24 through the finale, watched present by present; the music and level-cycle tests share it.
#pragma once

#include <string>
#include <vector>

#include "audio/music.h"

extern const char* const startPagesTrack;
extern const char* const lastGroupTrack;
extern const char* const finaleTrack;

bool sameTrack(const char* a, const char* b);

// The music at one presented frame: the game's last music call says which track, at which gain, and
// whether it plays (a select leaves the new track stopped).
struct MusicState {
    const char* track = nullptr;
    float gain = 0;
    bool playing = false;
};

// Consecutive presents with the same music state.
struct Stretch {
    MusicState music;
    int presents = 0;
    int firstPresent = 0;
    int level = 0;  // at the first present
};

struct CourseRun {
    int status = -1;
    std::vector<Stretch> stretches;
    std::string mixerFault;                // first disagreement between the mixer and the game, with its present
    std::vector<MusicEvent> log;
    std::string progressAtFinale;          // the progress file when the finale's first frame is presented
    std::string progressAtEnd;
    bool captureLeft = false;
    int levelAtEnd = 0;
};

// The start pages, levels 24 and 25 each solved with one drag and its level-complete screen clicked,
// the finale left with Escape 26 s in. Played once, in the scratch directory of the first test that asks.
const CourseRun& courseRun();

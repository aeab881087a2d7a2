// Scripted tests: the music over a whole run, the play screen's marks, speed value and exit button, the last level.
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/music.h"
#include "harness.h"
#include "puzzle/grid.h"
#include "puzzle/shifts.h"
#include "core/atlas.h"
#include "screens/playscreen.h"
#include "shell/game.h"
#include "core/records.h"
#include "shell/startup.h"

namespace {
const char* const startPagesTrack = "media/ogg/muz1.ogg";
const char* const lastGroupTrack = "media/ogg/Kestrune.ogg";
const char* const finaleTrack = "media/ogg/Mirtallo.ogg";

bool sameTrack(const char* a, const char* b) { return a == b || (a && b && std::string(a) == b); }

// ---- What the music is doing, presented frame by presented frame ----

// The music at one presented frame: the game's last music call says which track, at which gain, and
// whether it plays (a select leaves the new track stopped).
struct MusicState {
    const char* track = nullptr;
    float gain = 0;
    bool playing = false;
};

MusicState musicNow()
{
    const auto& log = musicLog();
    if (log.empty()) return {nullptr, game.musicGain, false};
    const MusicEvent& last = log.back();
    return {last.track, last.gain, last.kind == MusicEvent::Play};
}

// Where a device exists, the mixer must agree with what the game asked for.
std::string mixerDisagreement(const MusicState& asked)
{
    if (!audioAvailable) return "";
    ALLEGRO_SAMPLE_INSTANCE* instance = resources.musicInstance;
    const bool playing = instance && al_get_sample_instance_playing(instance);
    if (playing != asked.playing) return asked.playing ? "the mixer is silent" : "the mixer still plays";
    if (playing && std::fabs(al_get_sample_instance_gain(instance) - asked.gain) > 1e-6f)
        return "the mixer's gain is " + std::to_string(al_get_sample_instance_gain(instance)) + ", asked " +
               std::to_string(asked.gain);
    return "";
}

// Consecutive presents with the same music state.
struct Stretch {
    MusicState music;
    int presents = 0;
    int firstPresent = 0;
    int level = 0;  // at the first present
};

// ---- One run from level 24 through the finale, shared by the course and level-cycle tests ----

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

// Solves the level with one drag: the board is made one row shift away from the goal, then row 1 is
// dragged right. The level-complete screen is clicked once its hint shows.
void solveWithOneDrag()
{
    const double now = queueOneDragSolve();
    // The card takes at least 801 frames of 0.0105 s before a click counts: about 8.4 s.
    scriptMouseFrom(now + 9.0, pressAt(700, 100));
    scriptMouseFrom(now + 9.2, releaseAt(700, 100));
}

CourseRun playFromLevel24()
{
    CourseRun run;
    std::ofstream("media/data.txt") << 24 * 123 << " 3\n";
    scriptSetPresentCost(0.0005);
    scriptMouseFrom(0, pressAt(400, 560));  // held on OK: one click ends the intro's and both instruction waits
    int levelPlayed = 0;
    scriptOnMouseRead([&](int) {
        // The level cycle's first snapshot after a level start, with the scrambled board counted.
        if (game.level >= 1 && game.level <= 25 && game.level != levelPlayed && game.matchCount > 0) {
            levelPlayed = game.level;
            solveWithOneDrag();
        }
    });
    bool inFinale = false;
    scriptOnPresent([&](int present) {
        const MusicState now = musicNow();
        Stretch* last = run.stretches.empty() ? nullptr : &run.stretches.back();
        if (last && sameTrack(last->music.track, now.track) && last->music.gain == now.gain &&
            last->music.playing == now.playing) {
            ++last->presents;
        } else {
            run.stretches.push_back({now, 1, present, game.level});
        }
        if (run.mixerFault.empty()) {
            const std::string fault = mixerDisagreement(now);
            if (!fault.empty()) run.mixerFault = fault + " at present " + std::to_string(present);
        }
        if (game.level == 26 && !inFinale) {
            inFinale = true;
            run.progressAtFinale = fileContents("media/data.txt");
            // The walk counts at most one 10 ms tick per frame: frames that cost 11 ms make it 16 frames
            // a step, so Escape after 26 s comes at step 147, past the 140 before which it is ignored.
            scriptSetPresentCost(0.011);
            scriptKeysFrom(scriptClock() + 26.0, {ALLEGRO_KEY_ESCAPE});
        }
    });
    run.status = runGame();
    scriptOnPresent(nullptr);
    scriptOnMouseRead(nullptr);
    run.log = musicLog();
    run.progressAtEnd = fileContents("media/data.txt");
    run.captureLeft = fileExists("ekran.png");
    run.levelAtEnd = game.level;
    return run;
}

// Played once, in the scratch directory of the first test that asks for it.
const CourseRun& courseRun()
{
    static const CourseRun run = playFromLevel24();
    return run;
}

// ---- Pictures: a sprite at its place, the ink of a text ----

// Opaque pixels of the atlas region that the picture does not show at (x, y) (1 per component allowed).
// A sprite drawn one pixel off, or another sprite, leaves many.
int spriteMisfits(ALLEGRO_BITMAP* picture, const Region& sprite, int x, int y)
{
    int misfits = 0;
    for (int v = 0; v < sprite.h; ++v) {
        for (int u = 0; u < sprite.w; ++u) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(resources.atlas, sprite.x + u, sprite.y + v), &r, &g, &b, &a);
            if (a != 255) continue;
            const unsigned seen = bitmapPixel(picture, x + u, y + v);
            const int dr = int(seen >> 16) - r, dg = int((seen >> 8) & 255) - g, db = int(seen & 255) - b;
            if (std::abs(dr) > 1 || std::abs(dg) > 1 || std::abs(db) > 1) ++misfits;
        }
    }
    return misfits;
}

// The box of the pixels painted exactly in the colour: the fully covered part of a text's letters.
struct Ink {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1, count = 0;
    bool operator==(const Ink& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom && count == o.count;
    }
};

std::ostream& operator<<(std::ostream& out, const Ink& ink)
{
    return out << ink.count << " pixels in x " << ink.left << ".." << ink.right << ", y " << ink.top << ".."
               << ink.bottom;
}

Ink inkIn(ALLEGRO_BITMAP* picture, unsigned rgb, int x, int y, int w, int h)
{
    Ink ink;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (bitmapPixel(picture, i, j) != rgb) continue;
            ink.left = std::min(ink.left, i);
            ink.right = std::max(ink.right, i);
            ink.top = std::min(ink.top, j);
            ink.bottom = std::max(ink.bottom, j);
            ++ink.count;
        }
    }
    return ink;
}

// The ink a number leaves when drawn with the bold 18 font at (x, y), found by drawing it on black.
Ink numberInk(int number, unsigned rgb, int x, int y, int align)
{
    const int refX = 100, refY = 20;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    ALLEGRO_BITMAP* scratch = al_create_bitmap(200, 70);
    al_set_target_bitmap(scratch);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_textf(resources.fontBold18, al_map_rgb(rgb >> 16, (rgb >> 8) & 255, rgb & 255), refX, refY, align, "%d",
                  number);
    Ink ink = inkIn(scratch, rgb, 0, 0, 200, 70);
    al_set_target_bitmap(previous);
    al_destroy_bitmap(scratch);
    ink.left += x - refX;
    ink.right += x - refX;
    ink.top += y - refY;
    ink.bottom += y - refY;
    return ink;
}

constexpr unsigned composedSpeedColour = 0x3CA0A0;  // (60, 160, 160)
constexpr unsigned redrawnSpeedColour = 0x42A6A6;   // (66, 166, 166)
constexpr unsigned litSpeedColour = 0x58BCBC;       // (88, 188, 188)
constexpr unsigned levelNumberColour = 0x42A6A6;    // (66, 166, 166)

// The speed value's ink in the three colours, over the speed button.
struct SpeedInk {
    Ink composed, redrawn, lit;
};
SpeedInk speedInk(ALLEGRO_BITMAP* picture)
{
    return {inkIn(picture, composedSpeedColour, 28, 85, 40, 36), inkIn(picture, redrawnSpeedColour, 28, 85, 40, 36),
            inkIn(picture, litSpeedColour, 28, 85, 40, 36)};
}

// The level-mark row and the level number of level L: L - 1 done marks, the current mark at index
// L - 1 (at currentX), open marks after it, and the number centred at numberX. The marks come in groups
// of five, 21 pixels apart with 6 more between groups; open marks sit one pixel up and left.
void expectMarkRow(ALLEGRO_BITMAP* picture, int level, int currentX, int numberX)
{
    SCOPED_TRACE("level " + std::to_string(level));
    for (int i = 0; i < 25; ++i) {
        const int x = 405 + 21 * i + 6 * (i / 5);
        if (i < level - 1) {
            EXPECT_EQ(spriteMisfits(picture, levelMarkDone, x, 148), 0) << "done mark " << i;
        } else if (i >= level) {
            EXPECT_EQ(spriteMisfits(picture, levelMarkOpen, x - 1, 147), 0) << "open mark " << i;
        }
    }
    EXPECT_EQ(spriteMisfits(picture, levelMarkCurrent, currentX, 148), 0) << "current mark";
    EXPECT_EQ(inkIn(picture, levelNumberColour, 370, 118, 620, 29),
              numberInk(level, levelNumberColour, numberX, 122, ALLEGRO_ALIGN_CENTRE))
        << "level number";
}
}  // namespace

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

// ---- Play screen ----

using PlayScreen = GameTest;

TEST_F(PlayScreen, MarkRowAndLevelNumberByLevel)
{
    startUp();
    struct Case {
        int level, currentX, numberX;
    };
    // Level 0 is the composition made before the first level, never shown.
    const Case cases[] = {{0, 384, 393}, {1, 405, 414}, {5, 489, 504}, {6, 516, 525}, {25, 933, 948}};
    for (const Case& c : cases) {
        game.level = c.level;
        buildPlayScreen();
        expectMarkRow(resources.canvas, c.level, c.currentX, c.numberX);
        // The composition draws the speed value in (60, 160, 160), left-aligned at (39, 90).
        const SpeedInk ink = speedInk(resources.canvas);
        EXPECT_EQ(ink.composed, numberInk(game.speed, composedSpeedColour, 39, 90, ALLEGRO_ALIGN_LEFT));
        EXPECT_EQ(ink.redrawn.count + ink.lit.count, 0);
    }
}

// The level opens showing the composed play screen; from the first pass on, the speed button redraws
// the value in (66, 166, 166), or (88, 188, 188) while hovered, and the exit button is drawn on the
// screen in every pass, lit while hovered, and never on canvas.
TEST_F(PlayScreen, PassesRedrawSpeedValueAndExitButtonOnTheScreenOnly)
{
    startAtLevel(25);
    expectMarkRow(screenBitmap(), 25, 933, 948);
    EXPECT_GT(speedInk(screenBitmap()).composed.count, 0);

    struct Pass {
        MouseSample reported;
        bool exitLit, speedLit;
    };
    // The level start's snapshot had no sample: the first pass reports the pointer at (0, 0).
    const Pass passes[] = {
        {{0, 0, 0}, false, false},     {{980, 30, 0}, true, false},   {{1003, 55, 0}, true, false},
        {{40, 100, 0}, false, true},   {{700, 100, 0}, false, false}, {{968, 20, 0}, false, false},
    };
    const int count = sizeof passes / sizeof passes[0];
    for (int n = 1; n < count; ++n) scriptQueueMouse(passes[n].reported);
    for (int n = 1; n < count; ++n) scriptQueueKeys({});
    scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
    struct Seen {
        int normalMisfits, litMisfits, canvasNormalMisfits, canvasLitMisfits;
        SpeedInk screen;
    };
    std::vector<Seen> seen;
    scriptOnPresent([&](int) {
        seen.push_back({spriteMisfits(screenBitmap(), exitButtonNormal, 968, 20),
                        spriteMisfits(screenBitmap(), exitButtonHover, 968, 20),
                        spriteMisfits(resources.canvas, exitButtonNormal, 968, 20),
                        spriteMisfits(resources.canvas, exitButtonHover, 968, 20), speedInk(screenBitmap())});
    });
    EXPECT_FALSE(playLevel());
    ASSERT_EQ(seen.size(), std::size_t(count)) << "one present per pass";
    const Ink value = numberInk(game.speed, redrawnSpeedColour, 39, 90, ALLEGRO_ALIGN_LEFT);
    const Ink litValue = numberInk(game.speed, litSpeedColour, 39, 90, ALLEGRO_ALIGN_LEFT);
    for (int n = 0; n < count; ++n) {
        SCOPED_TRACE("pass " + std::to_string(n + 1));
        const Seen& s = seen[n];
        EXPECT_EQ(passes[n].exitLit ? s.litMisfits : s.normalMisfits, 0);
        EXPECT_GT(passes[n].exitLit ? s.normalMisfits : s.litMisfits, 0);
        EXPECT_EQ(s.canvasNormalMisfits, 0);
        EXPECT_GT(s.canvasLitMisfits, 0);
        EXPECT_EQ(s.screen.composed.count, 0);
        if (passes[n].speedLit) {
            EXPECT_EQ(s.screen.lit, litValue);
            EXPECT_EQ(s.screen.redrawn.count, 0);
        } else {
            EXPECT_EQ(s.screen.redrawn, value);
            EXPECT_EQ(s.screen.lit.count, 0);
        }
    }
}

// ---- Level cycle ----

using LevelCycle = GameTest;

// After level 25: its level-complete screen, the progress saved as level 26 (3198) before the finale,
// the finale, and the end with status 0, the capture file left in place.
TEST_F(LevelCycle, AfterTheLastLevelTheFinaleAndTheEnd)
{
    const CourseRun& run = courseRun();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.progressAtFinale, "3198 3\n");
    EXPECT_EQ(run.progressAtEnd, "3198 3\n");
    EXPECT_EQ(run.levelAtEnd, 26);
    EXPECT_TRUE(run.captureLeft);
    int cards = 0, finales = 0;
    for (const MusicEvent& e : run.log) {
        if (e.kind != MusicEvent::Select) continue;
        if (sameTrack(e.track, lastGroupTrack)) ++cards;
        if (sameTrack(e.track, finaleTrack)) {
            ++finales;
            EXPECT_EQ(cards, 2) << "the finale comes after the level-complete screen of level 25";
        }
    }
    EXPECT_EQ(finales, 1);
}

// A board that the scramble leaves solved goes to the level-complete screen in the first pass, with no
// move step: nothing shifts and nothing is recounted or presented, even with the button held on the board.
TEST_F(LevelCycle, NoMoveStepOnceTheBoardIsSolved)
{
    game.levelPatterns[2].fill(4);  // the scramble of level 3 can only give the goal back
    scriptMouseFrom(0, pressAt(450, 350));
    startAtLevel(3);
    ASSERT_EQ(game.matchCount, 45);
    const Grid board = game.board;
    const int clicks = clickRequests();
    const std::size_t musicBefore = musicLog().size();
    const int presentsBefore = scriptPresents();
    int presentsBeforeCard = -1;
    scriptOnPresent([&](int present) {
        if (presentsBeforeCard < 0 && musicLog().size() > musicBefore)
            presentsBeforeCard = present - 1 - presentsBefore;
    });
    EXPECT_FALSE(playLevel());
    EXPECT_EQ(presentsBeforeCard, 0);
    EXPECT_EQ(game.board, board);
    EXPECT_EQ(clickRequests(), clicks);
    EXPECT_EQ(game.level, 4);
}

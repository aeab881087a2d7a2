// Scripted whole runs of bests and progress over replays from the level list: a worse solve keeps the
// best, a better one takes its place, a restart counts the moves afresh, and nothing reached ever lowers.
#include <string>
#include <vector>

#include "chords.h"
#include "core/records.h"
#include "files/progress.h"
#include "files/settings.h"
#include "harness.h"
#include "screens/panels.h"
#include "input/keys.h"
#include "puzzle/grid.h"
#include "screens/shifts.h"
#include "screens/endscreens.h"
#include "shell/game.h"

namespace {
constexpr MouseSample idle{700, 100, 0};  // over nothing on every screen of play
// Long enough for one shift of the cursor's line to slide (100 frames) at speed 3 with the present's
// cost below, which keeps the passes between two chords few.
constexpr double presentCost = 0.05;
constexpr double shiftTime = 6;

// The level the progress file names, or 0 when it names none.
int progressLevel()
{
    const std::string text = fileContents(progressFile);
    return text.empty() ? 0 : std::stoi(text) / progressLevelFactor;
}

// The number after "key=" in the settings file, or 0.
int settingsNumber(const std::string& key)
{
    const std::string text = fileContents(settingsFile);
    const std::size_t at = text.find("\n" + key + "=");
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + key.size() + 2));
}

void clickFrom(double at, Region box)
{
    scriptMouseFrom(at, {box.x + box.w / 2, box.y + box.h / 2, 1});
    scriptMouseFrom(at + chordStep, {box.x + box.w / 2, box.y + box.h / 2, 0});
}

// What the player does with one opening of a level: the keys, one chord after another from the top
// row's cursor; an empty list means Escape.
struct Opening {
    int level;
    int rowOffBy;  // the goal with row 0 turned left this many times is the board to solve
    std::vector<int> keys;  // Left or Right with Shift, or R
    int bestAfter;          // the level's best once this opening is over
};

void playKeys(const std::vector<int>& keys)
{
    double at = scriptClock() + 0.5;
    for (int key : keys) {
        const bool shifted = key != ALLEGRO_KEY_R;
        at = pressChordFrom(at, shifted ? std::vector<int>{ALLEGRO_KEY_LSHIFT} : std::vector<int>{}, key) + shiftTime;
    }
}

void setBoard(int rowOffBy)
{
    game.board = game.target;
    for (int n = 0; n < rowOffBy; ++n) rotateRowLeft(game.board, 0);
    redrawBoard();
}
}  // namespace

using Bests = GameTest;

// A player who reached level 7 and plays level 6 goes back to level 3 through the level list and solves
// it in 3 moves; from level 4, which follows, replays it in 6 moves, then in 2 after a restart (two moves
// away, R, then two back), then in 1. The best reads 3, 3, 2, 1; the level reached stays 7 and the
// progress file goes on naming level 6.
TEST_F(Bests, AWorseReplayKeepsTheBestABetterOneReplacesItAndNothingReachedLowers)
{
    writeFile(settingsFile, "[levels]\nreached=7\n");
    writeFile(progressFile, "738 3\n");
    constexpr int right = ALLEGRO_KEY_RIGHT, left = ALLEGRO_KEY_LEFT, restart = ALLEGRO_KEY_R;
    const std::vector<Opening> openings = {
        {6, 0, {}, 0},
        {3, 3, {right, right, right}, 3},
        {4, 0, {}, 3},
        {3, 6, {right, right, right, right, right, right}, 3},
        {4, 0, {}, 3},
        {3, 2, {left, left, restart, right, right}, 2},
        {4, 0, {}, 2},
        {3, 1, {right}, 1},
        {4, 0, {}, 1},
    };
    std::size_t opened = 0;
    int solvedReads = 0;
    std::vector<int> bests, settingsBests, reached, progress;
    auto note = [&] {
        bests.push_back(game.bestMoves[2]);
        settingsBests.push_back(settingsNumber("best_3"));
        reached.push_back(settingsNumber("reached"));
        progress.push_back(progressLevel());
    };
    scriptSetPresentCost(presentCost);
    scriptOnMouseRead([&](int) {
        const bool open = game.level >= firstLevel && game.level <= levelCount && game.matchCount > 0 &&
                          game.matchCount < boardCells;
        if (open && opened < openings.size() && (opened == 0 || openings[opened - 1].level != game.level)) {
            const Opening& o = openings[opened++];
            if (opened > 1) note();
            solvedReads = 0;
            scriptMouseFrom(scriptClock(), idle);
            if (o.level != 3 && opened < openings.size()) {
                const double at = pressChordFrom(scriptClock() + 0.5, {}, ALLEGRO_KEY_L);
                clickFrom(at + 0.5, levelBox(3));
            } else if (o.level != 3) {
                scriptKeysFrom(scriptClock() + 0.5, {ALLEGRO_KEY_ESCAPE});
            } else {
                setBoard(o.rowOffBy);
                playKeys(o.keys);
            }
        }
        // The level-complete screen polls once a frame; the player clicks once its hint shows.
        if (game.matchCount == boardCells && ++solvedReads == hintFrom + 2) {
            scriptMouseFrom(scriptClock(), {idle.x, idle.y, 1});
            scriptMouseFrom(scriptClock() + chordStep, idle);
        }
    });
    scriptSetLimits(60000, 600000);
    // The level cycle from level 6 on, as a run goes on after the start pages, until Escape.
    try {
        startAtLevel(6);
        while (!playLevel() && !escapeDown()) openLevel();
    } catch (const ScriptStop& stop) {
        ADD_FAILURE() << stop.why << " waiting for opening " << opened + 1 << " of " << openings.size()
                      << " (level " << openings[std::min(opened, openings.size() - 1)].level << "), at level "
                      << game.level << " with " << game.matchCount << " cells right";
    }
    scriptOnMouseRead(nullptr);
    note();
    ASSERT_EQ(opened, openings.size());
    for (std::size_t n = 0; n < openings.size(); ++n) {
        SCOPED_TRACE("after opening " + std::to_string(n + 1) + ", of level " + std::to_string(openings[n].level));
        EXPECT_EQ(bests[n], openings[n].bestAfter);
        EXPECT_EQ(settingsBests[n], openings[n].bestAfter) << fileContents(settingsFile);
        EXPECT_EQ(reached[n], 7) << fileContents(settingsFile);
        EXPECT_EQ(progress[n], 6) << fileContents(progressFile);
    }

    // The next run finds the last best and the level reached.
    resetEverything();
    loadSettings();
    EXPECT_EQ(game.bestMoves[2], 1);
    EXPECT_EQ(game.levelReached, 7);
}

// The scripted monkey: whole runs played with random presses, drags, chords of every key, F11 and window
// sizes, checking after every step that the game holds together as a curious player would see it.
//
// The length and the seeds are settings: PLEXARO_MONKEY_STEPS (inputs per seed) and PLEXARO_MONKEY_SEED
// (one seed alone, to replay a failure), e.g.
//   PLEXARO_MONKEY_SEED=7 PLEXARO_MONKEY_STEPS=20000 build/tests/plexaro_tests --gtest_filter='Monkey.*'
#include <allegro5/allegro.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chords.h"
#include "core/records.h"
#include "files/progress.h"
#include "files/settings.h"
#include "harness.h"
#include "input/keys.h"
#include "screens/keyactions.h"
#include "platform/scaling.h"
#include "puzzle/grid.h"
#include "screens/shifts.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {

// Inputs per seed when no setting is given (the test command gives its own, PLEXARO_MONKEY_STEPS).
constexpr int defaultSteps = 400;
const unsigned defaultSeeds[] = {1, 2, 3};
// No stretch of the game shows this many pictures without a look at the keys or the pointer (the
// longest, the intro typing out its lines, takes about a tenth of it).
constexpr int mostPresentsUnheard = 20000;
constexpr double presentCost = 0.005;

int setting(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// The window sizes the monkey switches among; 0 x 0 is the picture's own. A present into a window of
// another scale is drawn filtered by the library's software path, many times slower: the sizes here show
// the picture at its own scale with bars beside or below it (window_scaling_test.cpp has the rest).
constexpr int windowSizes[][2] = {{0, 0}, {1366, 768}, {1024, 900}};

class Monkey {
public:
    Monkey(unsigned seed, int steps) : random_(seed), steps_(steps) {}

    // Plays runs one after another (each ends by Escape, the exit button or the finale) until the steps
    // are spent. False when a check failed; the failure is reported by then.
    void play()
    {
        while (step_ < steps_ && !::testing::Test::HasFailure()) {
            prepareRun();
            try {
                runGame();
            } catch (const ScriptStop& stop) {
                if (std::string(stop.why) != "monkey done") ADD_FAILURE() << "the game stopped: " << stop.why << where();
            }
            scriptOnMouseRead(nullptr);
            scriptOnPresent(nullptr);
            // What the exit button would have freed, so a long monkey does not pile up the runs' pictures.
            if (resources.canvas) shutdownGame();
            ++runs_;
            checkFiles();
        }
    }
    int runs() const { return runs_; }
    int highestLevel() const { return highestLevel_; }
    int solved() const { return solved_; }
    int longestUnheard() const { return longestUnheard_; }

private:
    std::mt19937 random_;
    int steps_, step_ = 0, runs_ = 0, highestLevel_ = 0, solved_ = 0;
    int readsAtPresent_ = 0, presentsUnheard_ = 0, keyboardReadsAtPresent_ = 0;
    int highestProgress_ = 0, highestReached_ = 0, longestUnheard_ = 0;
    double chordsEnd_ = 0;
    int windowWidth_ = screenWidth, windowHeight_ = screenHeight;

    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    bool chance(int percent) { return below(100) < percent; }

    std::string where() const
    {
        std::ostringstream out;
        out << " (step " << step_ << ", run " << runs_ + 1 << ", level " << game.level << ", clock " << scriptClock()
            << ", present " << scriptPresents() << ")";
        return out.str();
    }

    // A new run on the files the last one left; the first starts at a level the seed picks, high ones
    // often, with every level reached, so the level list, the last levels and the finale come round.
    void prepareRun()
    {
        resetEverything();
        if (runs_ == 0) {
            const int level = chance(50) ? 20 + below(6) : 1 + below(25);
            writeFile(progressFile, std::to_string(level * progressLevelFactor) + " " + std::to_string(1 + below(5)) + "\n");
            writeFile(settingsFile, "[levels]\nreached=25\n");
        }
        scriptSetCalendar(static_cast<std::time_t>(random_()));
        scriptSetPresentCost(presentCost);
        scriptSetLimits(1 << 30, 1 << 30);
        resize();
        readsAtPresent_ = presentsUnheard_ = keyboardReadsAtPresent_ = 0;
        chordsEnd_ = 0;
        scriptOnPresent([this](int) { afterPresent(); });
        scriptOnMouseRead([this](int) { beforeMouseRead(); });
    }

    int readsSoFar() const { return scriptMouseReads() + scriptKeyboardReads() + scriptKeyboardPeeks(); }

    void afterPresent()
    {
        const int reads = readsSoFar();
        presentsUnheard_ = reads == readsAtPresent_ ? presentsUnheard_ + 1 : 0;
        longestUnheard_ = std::max(longestUnheard_, presentsUnheard_);
        readsAtPresent_ = reads;
        keyboardReadsAtPresent_ = scriptKeyboardReads();
        if (presentsUnheard_ > mostPresentsUnheard) {
            ADD_FAILURE() << mostPresentsUnheard << " pictures shown without a look at the input: a hang" << where();
            throw ScriptStop{"monkey done"};
        }
        if (!wholeFrame()) {
            ADD_FAILURE() << "a picture was presented with holes or of the wrong size" << where();
            throw ScriptStop{"monkey done"};
        }
        highestLevel_ = std::max(highestLevel_, game.level);
    }

    // The screen is the whole 1024 x 768 picture, opaque everywhere (looked at on a grid of pixels, in
    // the bitmap's own format so that nothing is converted at every present).
    static bool wholeFrame()
    {
        ALLEGRO_BITMAP* screen = screenBitmap();
        if (!screen || al_get_bitmap_width(screen) != screenWidth || al_get_bitmap_height(screen) != screenHeight)
            return false;
        if (!al_lock_bitmap(screen, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY)) return false;
        bool opaque = true;
        for (int y = 0; y < screenHeight && opaque; y += 32)
            for (int x = 0; x < screenWidth && opaque; x += 32) opaque = al_get_pixel(screen, x, y).a == 1.0f;
        al_unlock_bitmap(screen);
        return opaque;
    }

    void beforeMouseRead()
    {
        // A keyboard snapshot since the last picture: a pass of the play loop or of the level-complete
        // screen, where no shift is half done.
        if (scriptKeyboardReads() != keyboardReadsAtPresent_) checkState();
        if (step_ >= steps_) throw ScriptStop{"monkey done"};
        if (::testing::Test::HasFailure()) throw ScriptStop{"monkey done"};
        nextInput();
    }

    // The board is the level's scramble with the steps done played on it.
    void checkState()
    {
        if (game.level < firstLevel || game.level > levelCount) return;
        const MoveHistory& history = game.history;
        Grid expected = history.scramble;
        for (std::size_t n = 0; n < history.done; ++n) {
            const Move& move = history.moves[n];
            if (move.kind == MoveKind::Restart) expected = history.scramble;
            else rotateLine(expected, move.kind, move.line);
        }
        if (game.board != expected) {
            ADD_FAILURE() << "the board is not the scramble with the moves done" << where();
            throw ScriptStop{"monkey done"};
        }
        checkFiles();
    }

    // The progress file never names a level below one it named before (until the finale has sent the
    // player back to the start), and the settings file, once written, always reads, never lowering
    // the level reached.
    void checkFiles()
    {
        const std::string progress = fileContents(progressFile);
        if (!progress.empty()) {
            const int level = std::atoi(progress.c_str()) / progressLevelFactor;
            if (level < highestProgress_ && highestProgress_ <= levelCount)
                ADD_FAILURE() << "the progress file fell from level " << highestProgress_ << " to " << level << where();
            highestProgress_ = highestProgress_ > levelCount ? level : std::max(highestProgress_, level);
        }
        if (!fileExists(settingsFile)) return;
        ALLEGRO_CONFIG* config = al_load_config_file(settingsFile);
        if (!config) {
            ADD_FAILURE() << "the settings file cannot be read" << where();
            return;
        }
        const char* reached = al_get_config_value(config, "levels", "reached");
        const int level = reached ? std::atoi(reached) : 0;
        if (level < firstLevel || level > levelCount || level < highestReached_)
            ADD_FAILURE() << "the settings file names level " << (reached ? reached : "none") << " reached, after "
                          << highestReached_ << where();
        highestReached_ = std::max(highestReached_, level);
        al_destroy_config(config);
    }

    // A point of the picture in the window's pixels, where the monkey's samples are given.
    MouseSample at(int x, int y, int buttons) const
    {
        if (windowWidth_ == screenWidth && windowHeight_ == screenHeight) return {x, y, buttons};
        const PictureFrame frame = frameInWindow({screenWidth, screenHeight}, windowWidth_, windowHeight_);
        return {frame.x + x * frame.width / screenWidth, frame.y + y * frame.height / screenHeight, buttons};
    }
    MouseSample anywhere(int buttons) { return at(below(screenWidth), below(screenHeight), buttons); }

    void resize()
    {
        const auto& size = windowSizes[below(static_cast<int>(std::size(windowSizes)))];
        scriptWindowSize(size[0], size[1]);
        windowWidth_ = size[0] ? size[0] : screenWidth;
        windowHeight_ = size[1] ? size[1] : screenHeight;
    }

    void nextInput()
    {
        ++step_;
        const int pick = below(100);
        if (pick < 15) scriptQueueMouse(anywhere(0));
        else if (pick < 35) click();
        else if (pick < 60) drag();
        else if (pick < 95) chord();
        else if (pick < 97) scriptSwitchFullscreenAt(scriptClock());
        else if (pick < 99) resize();
        else solveSoon();
    }

    // A click anywhere, or on OK, the speed button or the exit button, held a few snapshots.
    void click()
    {
        const Point targets[] = {{400, 560}, {45, 100}, {985, 38}};
        const int which = below(6);
        const MouseSample press = which < 3 ? at(targets[which].x, targets[which].y, 1) : anywhere(1);
        if (which == 2 && !chance(20)) return;  // the exit button ends the run: now and then
        for (int n = 1 + below(3); n > 0; --n) scriptQueueMouse(press);
        scriptQueueMouse({press.x, press.y, 0});
    }

    // A press on the board moved in one direction (or wandering), one sample a snapshot, then let go.
    void drag()
    {
        int x = 60 + below(900), y = 200 + below(500);
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        const int way = below(5);
        for (int n = 3 + below(8); n > 0; --n) {
            scriptQueueMouse(at(x, y, chance(95) ? 1 : 3));
            const int step = 4 + below(10);
            x += way < 4 ? dx[way] * step : below(21) - 10;
            y += way < 4 ? dy[way] * step : below(21) - 10;
        }
        scriptQueueMouse(at(x, y, 0));
    }

    // A key of the table with the modifiers it names, some other modifier or none; now and then a
    // modifier or some key of no use alone. Escape ends the run, so it comes seldom.
    void chord()
    {
        static const int modifiers[] = {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_RSHIFT, ALLEGRO_KEY_LCTRL,
                                        ALLEGRO_KEY_RCTRL,  ALLEGRO_KEY_ALT,    ALLEGRO_KEY_ALTGR};
        static const int strays[] = {ALLEGRO_KEY_A, ALLEGRO_KEY_TAB, ALLEGRO_KEY_F5, ALLEGRO_KEY_1, ALLEGRO_KEY_HOME};
        std::vector<int> held;
        int key;
        const int kind = below(10);
        if (kind < 8) {
            const KeyBinding& binding = keyBindings[below(static_cast<int>(std::size(keyBindings)))];
            key = binding.key;
            if (key == ALLEGRO_KEY_ESCAPE && !chance(game.level > levelCount ? 80 : 10)) key = ALLEGRO_KEY_M;
            if (binding.ctrl == Mod::Down) held.push_back(chance(50) ? ALLEGRO_KEY_LCTRL : ALLEGRO_KEY_RCTRL);
            if (binding.shift == Mod::Down) held.push_back(chance(50) ? ALLEGRO_KEY_LSHIFT : ALLEGRO_KEY_RSHIFT);
            if (chance(20)) held.push_back(modifiers[below(6)]);
        } else if (kind == 8) {
            key = modifiers[below(6)];
        } else {
            key = strays[below(5)];
        }
        // One chord at a time, so each is pressed whole as a player presses it.
        if (scriptClock() >= chordsEnd_) chordsEnd_ = pressChordFrom(scriptClock(), held, key, chance(50));
        scriptQueueMouse(anywhere(0));
    }

    // In play, now and then the board is made one row shift from the goal and that shift dragged, as a
    // player nearing the end would: the level-complete screens, later levels and the finale come round.
    void solveSoon()
    {
        if (game.level < firstLevel || game.level > levelCount || game.matchCount == boardCells) return;
        if (scriptKeyboardReads() == keyboardReadsAtPresent_) return;  // not in a pass of play
        const int row = below(boardRows);
        game.board = game.target;
        rotateRowLeft(game.board, row);
        redrawBoard();
        resetPlayKeys();
        const int y = boardTop + cellSize * row + cellSize / 2;
        for (int x : {600, 600, 620, 640}) scriptQueueMouse(at(x, y, 1));
        scriptQueueMouse(at(700, 100, 0));
        ++solved_;
    }
};

std::vector<unsigned> seeds()
{
    if (std::getenv("PLEXARO_MONKEY_SEED")) return {static_cast<unsigned>(setting("PLEXARO_MONKEY_SEED", 1))};
    return std::vector<unsigned>(std::begin(defaultSeeds), std::end(defaultSeeds));
}

}  // namespace

using MonkeyPlay = GameTest;

TEST_F(MonkeyPlay, RandomInputOnEveryScreenKeepsBoardFilesAndPicturesWhole)
{
    const int steps = setting("PLEXARO_MONKEY_STEPS", defaultSteps);
    for (unsigned seed : seeds()) {
        SCOPED_TRACE("replay with PLEXARO_MONKEY_SEED=" + std::to_string(seed) + " PLEXARO_MONKEY_STEPS=" +
                     std::to_string(steps) + " build/tests/plexaro_tests --gtest_filter='MonkeyPlay.*'");
        // Each seed on files of its own.
        std::remove(progressFile);
        std::remove(settingsFile);
        Monkey monkey(seed, steps);
        monkey.play();
        std::printf("monkey seed %u: %d steps, %d pictures, %d runs, %d boards solved, highest level %d, at most %d "
                    "pictures without a look at the input\n",
                    seed, steps, scriptPresents(), monkey.runs(), monkey.solved(), monkey.highestLevel(), monkey.longestUnheard());
        if (HasFailure()) break;
    }
}

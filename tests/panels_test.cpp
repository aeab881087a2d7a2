// Scripted plays of the key list on every screen (the picture beneath comes back to the last pixel, and
// the key that closes it does nothing else) and of the level list (replaying keeps the progress).
#include <allegro5/allegro_image.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "audio/music.h"
#include "core/colours.h"
#include "core/records.h"
#include "draw/capture.h"
#include "files/progress.h"
#include "files/settings.h"
#include "files/textfile.h"
#include "harness.h"
#include "puzzle/patterns.h"
#include "input/keys.h"
#include "screens/panels.h"
#include "puzzle/grid.h"
#include "screens/undo.h"
#include "screens/wins.h"
#include "screens/endscreens.h"
#include "screens/playscreen.h"
#include "screens/startpages.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {
constexpr unsigned rgbOf(Rgb c) { return (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b; }

bool panelOnScreen()
{
    const int y = panelArea.y + panelArea.h / 2;
    return screenPixel(panelArea.x, y) == rgbOf(panelFrameColour) &&
           screenPixel(panelArea.x + panelArea.w, y) == rgbOf(panelFrameColour);
}

// Pixels of the colour in the band of the panel's moves-and-best line.
int figurePixels()
{
    int count = 0;
    for (int y = panelArea.y + panelFiguresY; y < panelArea.y + panelFiguresY + 24; ++y)
        for (int x = panelArea.x; x < panelArea.x + panelArea.w; x += 2) count += screenPixel(x, y) == rgbOf(panelFigureColour);
    return count;
}

// Watches the presents between `from` and `to` on the clock: the last picture shown before a panel,
// the panel itself, and the first picture after it, which must be the one before.
struct PanelWatch {
    double from, to;
    ALLEGRO_BITMAP* lastPlain = nullptr;
    ALLEGRO_BITMAP* before = nullptr;
    bool panelShown = false;
    int opened = 0, closed = 0, differing = -1, figures = -1;
    std::string name;

    void present()
    {
        if (scriptClock() < from || scriptClock() > to) return;
        const bool panel = panelOnScreen();
        if (panel && !panelShown) {
            ++opened;
            std::swap(before, lastPlain);
            figures = figurePixels();
            if (const char* shots = std::getenv("PLEXARO_SHOTS"))
                al_save_bitmap((std::string(shots) + "/panel_" + name + ".png").c_str(), screenBitmap());
        } else if (!panel && panelShown) {
            ++closed;
            differing = before ? differingPixels(before, screenBitmap(), 0, 0, screenWidth, screenHeight, 0) : -1;
        }
        if (!panel) {
            if (lastPlain) al_destroy_bitmap(lastPlain);
            lastPlain = pictureCopy(screenBitmap());
        }
        panelShown = panel;
    }
    void watch()
    {
        scriptOnPresent([this](int) { present(); });
    }
    ~PanelWatch()
    {
        scriptOnPresent(nullptr);
        if (lastPlain) al_destroy_bitmap(lastPlain);
        if (before) al_destroy_bitmap(before);
    }
};

// F1 at `at`, let go, `closer` pressed and let go: the panel opens once and the picture comes back.
void keyListAt(double at, int closer)
{
    scriptKeysFrom(at, {ALLEGRO_KEY_F1});
    scriptKeysFrom(at + 0.1, {});
    scriptKeysFrom(at + 0.2, {closer});
    scriptKeysFrom(at + 0.3, {});
}

void expectOpenedAndRestored(const PanelWatch& watch)
{
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(watch.closed, 1);
    EXPECT_EQ(watch.differing, 0) << "the picture after the key list differs from the one before";
}
}  // namespace

using KeyList = GameTest;

// The moves-and-best line: a solve on screen already counts as the best it gives (the level-complete
// screen shows it before the win is saved); in play the stored best stands; no level, no line.
TEST_F(KeyList, TheFiguresLineCountsTheSolveOnScreen)
{
    struct Case {
        const char* name;
        int level, stored, moves;
        bool solved;
        const char* line;
    };
    const Case cases[] = {
        {"in play, never solved", 3, 0, 2, false, "Level 3: 2 moves, not solved before"},
        {"in play, a best kept", 3, 5, 2, false, "Level 3: 2 moves, best 5"},
        {"solved for the first time", 3, 0, 2, true, "Level 3: 2 moves, best 2"},
        {"solved in fewer moves", 25, 5, 2, true, "Level 25: 2 moves, best 2"},
        {"solved in more moves", 1, 1, 2, true, "Level 1: 2 moves, best 1"},
        {"left solved by the scramble", 3, 0, 0, true, "Level 3: 0 moves, not solved before"},
        {"the start pages", 0, 0, 0, false, ""},
        {"the finale", 26, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = GameState{};
        game.level = c.level;
        if (c.level >= 1 && c.level <= 25) game.bestMoves[c.level - 1] = c.stored;
        for (int n = 0; n < c.moves; ++n) recordShift(MoveKind::RowLeft, n);
        game.matchCount = c.solved ? boardCells : boardCells - 3;
        EXPECT_EQ(levelFigures(), c.line);
    }
}

TEST_F(KeyList, OnTheIntroPageEscapeClosesItAndTheWaitGoesOn)
{
    startUp();
    scriptMouseFrom(0, releaseAt(700, 100));
    keyListAt(8.0, ALLEGRO_KEY_ESCAPE);
    scriptMouseFrom(10.0, pressAt(400, 560));
    PanelWatch watch{7.0, 9.0};
    watch.name = "intro";
    watch.watch();
    endsWithin(11000, "the key list closed by Escape, then OK on the intro page", [&] { introScreen(); });
    expectOpenedAndRestored(watch);
    EXPECT_EQ(watch.figures, 0) << "no level is being played: no moves line";
    EXPECT_GT(scriptClock(), 10.0);
}

TEST_F(KeyList, InPlayWithTheMovesAndEscapeThenDoesNothingElse)
{
    startAtLevel(4);
    scriptSetPresentCost(0.001);
    const double t = scriptClock();
    keyListAt(t + 0.1, ALLEGRO_KEY_ESCAPE);
    scriptKeysFrom(t + 1.0, {ALLEGRO_KEY_ESCAPE});
    PanelWatch watch{t, t + 0.9};
    watch.name = "play";
    watch.watch();
    endsWithin(1500, "the key list closed in play, then Escape", [&] { EXPECT_FALSE(playLevel()); });
    expectOpenedAndRestored(watch);
    EXPECT_GT(watch.figures, 0) << "the moves and best of the level are missing";
    EXPECT_GE(scriptClock(), t + 1.0) << "Escape closing the list also ended play";
}

TEST_F(KeyList, OnTheLevelCompleteScreenEnterClosesItAndTheScreenWaitsForTheNextEnter)
{
    startAtLevel(2);
    const double t = queueOneDragSolve();
    keyListAt(t + 12.0, ALLEGRO_KEY_ENTER);
    scriptKeysFrom(t + 14.0, {ALLEGRO_KEY_ENTER});
    PanelWatch watch{t + 11.0, t + 13.0};
    watch.name = "levelcomplete";
    watch.watch();
    endsWithin(3000, "the key list closed by Enter, then Enter on the level-complete screen", [&] { EXPECT_FALSE(playLevel()); });
    expectOpenedAndRestored(watch);
    EXPECT_EQ(game.level, 3);
    EXPECT_GE(scriptClock(), t + 14.0) << "the Enter that closed the list also ended the screen";
}

TEST_F(KeyList, InTheFinaleAnyKeyClosesIt)
{
    startUp();
    game.level = levelCount;
    buildPlayScreen();
    captureScreen();
    game.level = afterLastLevel;
    game.fadeStepDivisor = 13;
    scriptSetPresentCost(0.02);
    keyListAt(30.0, ALLEGRO_KEY_K);
    scriptKeysFrom(80.0, {ALLEGRO_KEY_ESCAPE});
    PanelWatch watch{29.5, 31.0};
    watch.name = "finale";
    watch.watch();
    endsWithin(7000, "the key list closed in the finale, then its end", [&] { finaleScreen(); });
    expectOpenedAndRestored(watch);
}

namespace {
// The game as the level cycle leaves it after loading the progress: media/data.txt names level 10 and
// the settings file has level 10 reached.
void playingLevelTenOfTen()
{
    std::ofstream("media/data.txt") << "1230 3\n";
    std::ofstream(settingsFile) << "[levels]\nreached=10\n";
    startUp();
    buildPlayScreen();
    game.level = firstLevel;
    loadProgress();
    noteLevelReached();
    // The track of the last level-complete screen, as a run leaves it for the next level start to fade.
    game.level = 9;
    selectMusic();
    game.musicGain = levelCompleteGain;
    playMusic();
    game.level = 10;
    captureScreen();
    openLevel();
    ASSERT_EQ(game.level, 10);
}

MouseSample middleOf(Region box) { return {box.x + box.w / 2, box.y + box.h / 2, 0}; }

void clickFrom(double at, Region box)
{
    MouseSample press = middleOf(box);
    press.buttons = 1;
    scriptMouseFrom(at, press);
    scriptMouseFrom(at + 0.05, middleOf(box));
}

Grid goalOf(int level)
{
    Grid goal{};
    patternToGrid(levelPatternTable[level - 1], goal);
    return goal;
}
}  // namespace

using LevelList = GameTest;

TEST_F(LevelList, ReplayingAnEarlierLevelAndSolvingItKeepsTheFurthestLevelInTheProgressFile)
{
    playingLevelTenOfTen();
    const double t = scriptClock();
    scriptMouseFrom(t, releaseAt(700, 100));
    scriptKeysFrom(t, {ALLEGRO_KEY_L});
    scriptKeysFrom(t + 0.05, {});
    clickFrom(t + 0.1, levelBox(3));
    PanelWatch watch{t, t + 1.0};
    watch.name = "levels";
    watch.watch();
    try {
        EXPECT_FALSE(playLevel());
    } catch (const ScriptStop& stop) {
        FAIL() << stop.why << " at level " << game.level << ", clock " << scriptClock() - t << " after the L";
    }
    EXPECT_EQ(watch.opened, 1);
    EXPECT_EQ(game.level, 3);

    int presentsWithMusic = 0;
    scriptOnPresent([&](int) {
        presentsWithMusic += resources.musicInstance && al_get_sample_instance_playing(resources.musicInstance);
    });
    openLevel();
    scriptOnPresent(nullptr);
    EXPECT_EQ(game.target, goalOf(3));
    EXPECT_EQ(presentsWithMusic, 0) << "an old track came back in the fold of the replayed level";
    const double solveAt = queueOneDragSolve();
    scriptKeysFrom(solveAt + 12.0, {ALLEGRO_KEY_ENTER});
    endsWithin(2500, "the replayed level 3 solved and Enter on its level-complete screen", [&] { EXPECT_FALSE(playLevel()); });
    EXPECT_EQ(game.level, 4);
    EXPECT_EQ(fileContents("media/data.txt"), "1230 3\n");
    EXPECT_EQ(game.levelReached, 10);
    EXPECT_NE(fileContents(settingsFile).find("best_3=1"), std::string::npos) << fileContents(settingsFile);
}

// A click on a level not reached closes the list and play goes on; by the keys, the lit box starts on
// the level being played and moves only among the levels reached; Enter opens the level lit, here the
// one being played, which starts again from its own goal (its pattern was scrambled in place).
TEST_F(LevelList, OnlyLevelsReachedOpenAndTheLevelBeingPlayedStartsAfresh)
{
    playingLevelTenOfTen();
    const double t = scriptClock();
    scriptMouseFrom(t, releaseAt(700, 100));
    scriptSetPresentCost(0.001);
    scriptKeysFrom(t + 0.1, {ALLEGRO_KEY_L});
    scriptKeysFrom(t + 0.2, {});
    clickFrom(t + 0.3, levelBox(11));
    scriptKeysFrom(t + 0.5, {ALLEGRO_KEY_L});
    const std::vector<int> walk = {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_UP, ALLEGRO_KEY_LEFT,
                                   ALLEGRO_KEY_DOWN, ALLEGRO_KEY_RIGHT};
    double at = t + 0.6;
    for (int key : walk) {
        scriptKeysFrom(at, {});
        scriptKeysFrom(at + 0.05, {key});
        at += 0.1;
    }
    scriptKeysFrom(at, {});
    scriptKeysFrom(at + 0.05, {ALLEGRO_KEY_ENTER});
    scriptKeysFrom(at + 0.1, {});
    std::vector<int> lit;  // the level whose box has the thick frame, at each present of a list
    scriptOnPresent([&](int) {
        if (!panelOnScreen()) return;
        for (int level = firstLevel; level <= levelCount; ++level) {
            const Region box = levelBox(level);
            if (screenPixel(box.x + box.w / 2, box.y + levelBoxLitThickness / 2 - 1) == rgbOf(panelFigureColour))
                lit.push_back(level);
        }
    });
    const Grid scrambledEntry = [] {
        Grid g{};
        patternToGrid(game.levelPatterns[9], g);
        return g;
    }();
    endsWithin(1000, "the level list's walk and Enter on level 10", [&] { EXPECT_FALSE(playLevel()); });
    scriptOnPresent(nullptr);
    EXPECT_GT(scriptClock(), t + 0.4) << "the click on level 11 did not close the list";
    EXPECT_EQ(game.level, 10);
    // The first list; then right and down lead to no level reached, up goes to 5, left to 4, down to
    // 9 and right back to 10.
    const std::vector<int> expected = {10, 10, 5, 4, 9, 10};
    EXPECT_EQ(lit, expected);
    openLevel();
    EXPECT_EQ(game.target, goalOf(10));
    EXPECT_NE(scrambledEntry, goalOf(10));
}

// Alt+Enter in the level list is the window's key alone: the level lit is not chosen and the list stays
// until Escape closes it; a second Escape then ends play at the level being played.
TEST_F(LevelList, AltEnterNeitherChoosesNorClosesIt)
{
    playingLevelTenOfTen();
    const double t = scriptClock();
    scriptMouseFrom(t, releaseAt(700, 100));
    scriptSetPresentCost(0.01);
    scriptKeysFrom(t + 0.1, {ALLEGRO_KEY_L});
    scriptKeysFrom(t + 0.2, {});
    scriptKeysFrom(t + 0.3, {ALLEGRO_KEY_ALT, ALLEGRO_KEY_ENTER});
    scriptKeysFrom(t + 0.4, {});
    scriptKeysFrom(t + 0.5, {ALLEGRO_KEY_ESCAPE});
    scriptKeysFrom(t + 0.6, {});
    scriptKeysFrom(t + 0.7, {ALLEGRO_KEY_ESCAPE});
    bool shown = false;
    double closedAt = -1;
    scriptOnPresent([&](int) {
        const bool panel = panelOnScreen();
        if (shown && !panel && closedAt < 0) closedAt = scriptClock();
        shown = panel;
    });
    EXPECT_FALSE(playLevel());
    scriptOnPresent(nullptr);
    EXPECT_GE(closedAt, t + 0.5) << "Alt+Enter closed the level list";
    EXPECT_GE(scriptClock(), t + 0.7) << "Alt+Enter chose the level lit";
    EXPECT_EQ(game.level, 10);
    EXPECT_EQ(progressFloor, 0) << "a replay was prepared";
}

namespace {
// Which choice is lit in the level list on the screen: a level, an entry, or noLevelChosen.
int litOnScreen()
{
    const auto litFrame = [](const Region& box) {
        return screenPixel(box.x + box.w / 2, box.y + levelBoxLitThickness / 2 - 1) == rgbOf(panelFigureColour);
    };
    for (int level = firstLevel; level <= levelCount; ++level)
        if (litFrame(levelBox(level))) return level;
    for (int entry : {dailyChosen, endlessChosen})
        if (litFrame(entryBox(entry))) return entry;
    return noLevelChosen;
}

// Each key pressed and let go in turn from `at`; the time after the last.
double pressEachFrom(double at, const std::vector<int>& keys)
{
    for (int key : keys) {
        scriptKeysFrom(at, {key});
        scriptKeysFrom(at + 0.05, {});
        at += 0.1;
    }
    return at;
}
}  // namespace

// The daily puzzle and endless patterns below the boxes: a click on either chooses it whatever level is
// reached; by the keys, Down from the bottom row and Up from the top one lead to the entry below that
// column, Left and Right go between the two, and Up or Down go back to the boxes where a level is reached.
TEST_F(LevelList, TheDailyAndEndlessEntriesAreChosenByAClickOrByTheKeys)
{
    struct Case {
        const char* name;
        int reached, level;
        std::vector<int> keys;  // pressed in turn; then Enter, unless a click chooses
        int click;              // an entry clicked, or noLevelChosen
        std::vector<int> lit;   // what is lit at each present of the list
        int chosen;
    };
    const int daily = dailyChosen, endless = endlessChosen;
    const int down = ALLEGRO_KEY_DOWN, up = ALLEGRO_KEY_UP, left = ALLEGRO_KEY_LEFT, right = ALLEGRO_KEY_RIGHT;
    const Case cases[] = {
        {"a click on the daily puzzle, one level reached", 1, 1, {}, daily, {1}, daily},
        {"a click on endless patterns, one level reached", 1, 1, {}, endless, {1}, endless},
        {"Down from the bottom row's first columns", 25, 22, {down}, noLevelChosen, {22, daily}, daily},
        {"Down from its last columns, then Left and Right", 25, 23, {down, left, right}, noLevelChosen,
         {23, endless, daily, endless}, endless},
        {"Up from an entry goes back to the box", 25, 21, {down, up}, noLevelChosen, {21, daily, 21}, 21},
        {"three levels reached: Up from the top row, Down back", 3, 3, {up, down, up, left, down}, noLevelChosen,
         {3, endless, 3, endless, daily, 1}, 1},
        {"Up from an entry to a level not reached stays", 3, 2, {up, up}, noLevelChosen, {2, daily}, daily},
    };
    startUp();
    buildPlayScreen();
    scriptMouseFrom(0, releaseAt(700, 100));
    scriptSetPresentCost(0.001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.levelReached = c.reached;
        game.level = c.level;
        const double t = scriptClock() + 0.1;
        double at = pressEachFrom(t, c.keys);
        if (c.click != noLevelChosen) {
            clickFrom(at, entryBox(c.click));
            scriptMouseFrom(at + 0.1, releaseAt(700, 100));
        } else {
            at = pressEachFrom(at, {ALLEGRO_KEY_ENTER});
        }
        std::vector<int> lit;
        scriptOnPresent([&](int) {
            if (panelOnScreen()) lit.push_back(litOnScreen());
        });
        int chosen = 0;
        endsWithin(200, "the level list's choice", [&] { chosen = chooseLevel(); });
        scriptOnPresent(nullptr);
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(lit, c.lit);
        scriptMouseFrom(scriptClock(), releaseAt(700, 100));
    }
}

// The daily entry clicked in play: play leaves the level for today's puzzle, the level and the progress
// file as they were; the endless entry then leaves the daily for the next endless pattern.
TEST_F(LevelList, ChoosingAnEntryInPlayOpensItsBoard)
{
    playingLevelTenOfTen();
    scriptSetPresentCost(0.01);
    // L in play, then a click on the entry.
    const auto choose = [](int entry) {
        const double t = scriptClock();
        scriptMouseFrom(t, releaseAt(700, 100));
        scriptKeysFrom(t + 0.1, {ALLEGRO_KEY_L});
        scriptKeysFrom(t + 0.2, {});
        clickFrom(t + 0.3, entryBox(entry));
    };
    choose(dailyChosen);
    EXPECT_FALSE(playLevel());
    EXPECT_EQ(game.playKind, PlayKind::Daily);
    EXPECT_EQ(game.level, 10);
    openBoard();
    Grid goal{};
    patternToGrid(generatedPattern(dailySeed(localDate(calendarTime()))), goal);
    EXPECT_EQ(game.target, goal);

    choose(endlessChosen);
    EXPECT_FALSE(playLevel());
    EXPECT_EQ(game.playKind, PlayKind::Endless);
    openBoard();
    patternToGrid(generatedPattern(endlessSeed(0)), goal);
    EXPECT_EQ(game.target, goal);
    EXPECT_EQ(game.level, 10);
    EXPECT_EQ(fileContents("media/data.txt"), "1230 3\n");
}

namespace {
// The fully inked pixels of the colour in each column of the band, left to right: two words with the
// same letters in another order (moves and best swapped) differ here, where their ink's box does not.
std::vector<int> inkColumns(ALLEGRO_BITMAP* picture, Rgb colour, const Region& band)
{
    std::vector<int> columns;
    for (int x = band.x; x < band.x + band.w; ++x) columns.push_back(inkIn(picture, rgbOf(colour), x, band.y, 1, band.h).count);
    return columns;
}

// The words drawn in the colour inside the band, column by column as the words drawn alone on black.
bool wordsShown(ALLEGRO_BITMAP* picture, ALLEGRO_FONT* font, const std::string& words, Rgb colour, int x, int y,
                int align, const Region& band)
{
    ALLEGRO_BITMAP* alone = al_create_bitmap(screenWidth, screenHeight);
    {
        KeepTarget keep;
        al_set_target_bitmap(alone);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_text(font, al_map_rgb(colour.r, colour.g, colour.b), x, y, align, words.c_str());
    }
    const std::vector<int> expected = inkColumns(alone, colour, band), shown = inkColumns(picture, colour, band);
    al_destroy_bitmap(alone);
    int inked = 0;
    for (int n : expected) inked += n;
    EXPECT_EQ(shown, expected) << words;
    return shown == expected && inked > 0;
}

struct EditionWords {
    const char* name;
    const char* file;  // the words file, from the repository
    const char* keyListTitle, *undoDoes, *figures, *levelListTitle, *dailyEntry, *levelBest, *endlessCount;
};
}  // namespace

// The key list and the level list in each edition, as the player sees them: the titles, a row of the
// key list, the level's figures, an entry and a level's best in the edition's words, and the two
// editions' pictures apart. PLEXARO_SHOTS names a folder for the pictures.
TEST_F(KeyList, BothListsSpeakTheEditionsWords)
{
    const EditionWords editions[] = {
        {"en", "/media/en/labels.txt", "Keys and buttons", "undo the last move", "Level 4: 0 moves, best 7",
         "Play a level again", "Daily puzzle", "best 7", "3 solved"},
        {"pl", "/media/labels.txt", "Klawisze i przyciski", "cofnij ostatni ruch", "Poziom 4: ruchy 0, rekord 7",
         "Zagraj ponownie w poziom", "Łamigłówka dnia", "wynik 7", "ułożone: 3"},
    };
    const std::string path = ownMediaFile("media/labels.txt");
    startAtLevel(4);
    game.bestMoves[0] = game.bestMoves[3] = 7;
    game.levelReached = 12;
    game.endlessSolved = 3;
    game.dailyBestMoves = 31;
    game.dailyBestTenths = 754;
    scriptMouseFrom(scriptClock(), releaseAt(700, 100));
    scriptSetPresentCost(0.001);
    std::vector<ALLEGRO_BITMAP*> seen;
    for (const EditionWords& e : editions) {
        SCOPED_TRACE(e.name);
        writeFile(path, fileContents(std::string(PLEXARO_SOURCE_DIR) + e.file));
        loadLabels();
        for (const bool levelList : {false, true}) {
            ALLEGRO_BITMAP* shown = nullptr;
            scriptOnPresent([&](int) {
                if (panelOnScreen() && !shown) shown = pictureCopy(screenBitmap());
            });
            pressEachFrom(scriptClock() + 0.1, {ALLEGRO_KEY_ESCAPE});
            endsWithin(100, "a list closed by Escape", [&] { levelList ? (void)chooseLevel() : showKeyList(); });
            scriptOnPresent(nullptr);
            ASSERT_TRUE(shown);
            seen.push_back(shown);
            if (const char* shots = std::getenv("PLEXARO_SHOTS"))
                al_save_bitmap((std::string(shots) + "/" + (levelList ? "levels_" : "keys_") + e.name + ".png").c_str(), shown);
            const Region title{panelArea.x + 4, panelArea.y + panelTitleY - 4, panelArea.w - 8, 32};
            const int middle = panelArea.x + panelArea.w / 2;
            if (!levelList) {
                EXPECT_TRUE(wordsShown(shown, resources.fontBold20, e.keyListTitle, panelTitleColour, middle,
                                       panelArea.y + panelTitleY, ALLEGRO_ALIGN_CENTRE, title));
                int row = 0;
                while (keyList[row].row != KeyRow::Undo) ++row;
                const int y = panelArea.y + keyListTop + keyListPitch * row - 1;
                EXPECT_TRUE(wordsShown(shown, resources.fontRegular20, e.undoDoes, panelTextColour, panelArea.x + keyListDoesX, y,
                                       ALLEGRO_ALIGN_LEFT,
                                       {panelArea.x + keyListDoesX - 4, y, panelArea.w - keyListDoesX, keyListPitch}));
                EXPECT_TRUE(wordsShown(shown, resources.fontBold18, e.figures, panelFigureColour, middle,
                                       panelArea.y + panelFiguresY, ALLEGRO_ALIGN_CENTRE,
                                       {panelArea.x + 4, panelArea.y + panelFiguresY - 2, panelArea.w - 8, 24}));
            } else {
                EXPECT_TRUE(wordsShown(shown, resources.fontBold20, e.levelListTitle, panelTitleColour, middle,
                                       panelArea.y + panelTitleY, ALLEGRO_ALIGN_CENTRE, title));
                const Region box = levelBox(1), daily = entryBox(dailyChosen), endless = entryBox(endlessChosen);
                EXPECT_TRUE(wordsShown(shown, resources.fontRegular20, e.levelBest, panelTextColour, box.x + box.w / 2,
                                       box.y + levelBestDown, ALLEGRO_ALIGN_CENTRE,
                                       {box.x + 2, box.y + levelBestDown - 4, box.w - 4, 30}));
                EXPECT_TRUE(wordsShown(shown, resources.fontBold20, e.dailyEntry, panelKeysColour, daily.x + daily.w / 2,
                                       daily.y + entryNameDown, ALLEGRO_ALIGN_CENTRE,
                                       {daily.x + 3, daily.y + 3, daily.w - 6, entryFiguresDown - 3}));
                EXPECT_TRUE(wordsShown(shown, resources.fontRegular20, e.endlessCount, panelTextColour, endless.x + endless.w / 2,
                                       endless.y + entryFiguresDown, ALLEGRO_ALIGN_CENTRE,
                                       {endless.x + 3, endless.y + entryFiguresDown - 2, endless.w - 6, entryHeight - entryFiguresDown}));
                // Both entries and the hint inside the panel, above its bottom edge.
                EXPECT_LE(daily.y + daily.h, panelArea.y + panelHintY - 4);
            }
        }
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_GT(differingPixels(seen[0], seen[2], panelArea.x, panelArea.y, panelArea.w, panelArea.h), 2000)
        << "the Polish key list looks like the English one";
    EXPECT_GT(differingPixels(seen[1], seen[3], panelArea.x, panelArea.y, panelArea.w, panelArea.h), 1000)
        << "the Polish level list looks like the English one";
    for (ALLEGRO_BITMAP* b : seen) al_destroy_bitmap(b);
}

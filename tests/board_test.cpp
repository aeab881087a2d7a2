// Scripted tests of the board on screen: scramble, shifts frame by frame, counter, speed button, capture.
#include <allegro5/allegro_font.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "audio/music.h"
#include "harness.h"
#include "input/pointer.h"
#include "puzzle/grid.h"
#include "puzzle/scramble.h"
#include "puzzle/shifts.h"
#include "draw/capture.h"
#include "screens/playscreen.h"
#include "core/records.h"
#include "shell/startup.h"

namespace {
// Hashes the 900 by 500 rectangle at (60, 200): nine columns and five rows of 100-pixel cells, the
// 45 cells the tests index as 60 + 100·column and 200 + 100·row.
unsigned long long fieldHash(ALLEGRO_BITMAP* bitmap) { return regionHash(bitmap, 60, 200, 900, 500); }

ALLEGRO_BITMAP* copyOf(ALLEGRO_BITMAP* bitmap)
{
    // The target is saved before the clone and set back after it, so callers keep drawing where
    // they were.
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    ALLEGRO_BITMAP* copy = al_clone_bitmap(bitmap);
    al_set_target_bitmap(previous);
    return copy;
}

// True when the screen's rectangle at (x, y) shows the picture's rectangle at (px, py).
bool screenShows(int x, int y, ALLEGRO_BITMAP* picture, int px, int py, int w, int h)
{
    // Both rectangles have the same size, and equal hashes are taken as equal pixels.
    return regionHash(screenBitmap(), x, y, w, h) == regionHash(picture, px, py, w, h);
}
}  // namespace

using Board = GameTest;

// Scrambling level 12 must match a scramble of the same pattern drawn from the same seed, one tile
// per present.
TEST_F(Board, ScramblePlacesEveryTileWithAClickAndCapturesTheResult)
{
    scriptSetCalendar(777);
    startUp();
    buildPlayScreen();
    game.level = 12;
    captureScreen();
    // Seeding with 777 and scrambling a copy gives the expected board; seeding again with 777
    // makes scrambleBoard draw the same sequence of numbers.
    std::srand(777);
    // Level numbers count from 1 and the pattern list from 0, so level 12 is entry 11.
    LevelPattern expected = game.levelPatterns[11];
    scramblePattern(expected, std::rand);
    std::srand(777);
    const int presents = scriptPresents(), clicks = clickRequests();
    const auto rests = scriptRests().size();
    std::vector<unsigned> tileCorner;  // the newest tile's top-left pixel at each present
    int placed = 0;
    // The k-th present samples the centre of cell k in row-major order: present 10 gives c = 1, r
    // = 1 and the pixel (210, 350).
    scriptOnPresent([&](int) {
        const int c = placed % 9, r = placed / 9;
        tileCorner.push_back(screenPixel(60 + 100 * c + 50, 200 + 100 * r + 50));
        ++placed;
    });
    // The target comes from the unscrambled pattern and is set before scrambling.
    const LevelPattern goal = game.levelPatterns[11];
    Grid target{};
    patternToGrid(goal, target);
    game.target = target;
    scrambleBoard();
    scriptOnPresent(nullptr);
    Grid board{};
    patternToGrid(expected, board);
    EXPECT_EQ(game.board, board);
    EXPECT_EQ(game.board[44], target[44]);  // the bottom-right cell never takes part
    // Sorted copies are equal only when the scramble is a rearrangement of the goal's tile values.
    Grid sortedBoard = game.board, sortedGoal = target;
    std::sort(sortedBoard.begin(), sortedBoard.end());
    std::sort(sortedGoal.begin(), sortedGoal.end());
    EXPECT_EQ(sortedBoard, sortedGoal);
    // Each of the 45 cells costs one present and one click.
    EXPECT_EQ(scriptPresents() - presents, 45);
    EXPECT_EQ(clickRequests() - clicks, 45);
    const auto& r = scriptRests();
    // There is one more rest than there are presents: the first is 1.0 and the one after the 45th
    // present is 0.01.
    ASSERT_EQ(r.size() - rests, 46u);
    EXPECT_DOUBLE_EQ(r[rests], 1.0);
    EXPECT_DOUBLE_EQ(r[rests + 45], 0.01);
    // The captured canvas is the last presented frame.
    EXPECT_EQ(regionHash(resources.canvas, 0, 0, 1024, 768), regionHash(screenBitmap(), 0, 0, 1024, 768));
    EXPECT_NE(resources.canvas, resources.pageB);
    // Each frame shows the tile just placed: same pixel as the atlas picture of its value.
    for (int i = 0; i < 45; ++i) {
        // Tile value v is pictured in the atlas at x = 100·v, y = 30; its centre is (100·v + 50,
        // 80), so v = 3 is read at (350, 80).
        const int v = board[cellIndex(i % 9, i / 9)];
        EXPECT_EQ(tileCorner[i], bitmapPixel(resources.atlas, 100 * v + 50, 30 + 50)) << i;
    }
}

// shift animates the selected line on screen; rotate is the plain grid move applied to a copy for
// comparison. clickFrame is the frame at which the click must first be asked for.
struct ShiftCase {
    void (*shift)();
    void (*rotate)(Grid&, int);
    int line;
    bool column;
    int clickFrame;
};

// A shift takes 100 presents, one pixel a frame. At frame d a row moved right shows the old row d
// pixels further right, with its last d pixels wrapped to the start. At frame 1 the screen x 61
// shows the old x 60 and the screen x 60 shows the old x 959.
TEST_F(Board, ShiftFramesOneAndHundredOnThePresentedPicture)
{
    startAtLevel(22);
    const ShiftCase cases[] = {
        {shiftRowRight, rotateRowRight, 1, false, 50}, {shiftRowLeft, rotateRowLeft, 4, false, 50},
        {shiftColumnDown, rotateColumnDown, 0, true, 40}, {shiftColumnUp, rotateColumnUp, 8, true, 40},
    };
    for (const ShiftCase& k : cases) {
        ALLEGRO_BITMAP* before = copyOf(resources.canvas);
        const unsigned long long outsideBefore = regionHash(screenBitmap(), 0, 0, 1024, 200);
        const int start = scriptPresents(), clicks = clickRequests();
        const int x = 60 + 100 * k.line, y = 200 + 100 * k.line;
        std::vector<bool> ok;
        int clickAt = -1;
        scriptOnPresent([&](int n) {
            const int frame = n - start;
            // The first frame with a new click is recorded: frame 50 for rows and 40 for columns.
            if (clickAt < 0 && clickRequests() > clicks) clickAt = frame;
            if (frame != 1 && frame != 100) return;
            const int d = frame;
            if (!k.column && k.shift == shiftRowRight) {
                ok.push_back(screenShows(60 + d, y, before, 60, y, 900 - d, 100) &&
                             screenShows(60, y, before, 960 - d, y, d, 100));
            } else if (!k.column) {
                // Moving left, the screen from x 60 shows the old row from 60 + d, and the old
                // first d pixels appear at 960 − d.
                ok.push_back(screenShows(60, y, before, 60 + d, y, 900 - d, 100) &&
                             screenShows(960 - d, y, before, 60, y, d, 100));
            } else if (k.shift == shiftColumnDown) {
                // A column is 100 wide and 500 tall, and it wraps at y 700 instead of x 960.
                ok.push_back(screenShows(x, 200 + d, before, x, 200, 100, 500 - d) &&
                             screenShows(x, 200, before, x, 700 - d, 100, d));
            } else {
                ok.push_back(screenShows(x, 200, before, x, 200 + d, 100, 500 - d) &&
                             screenShows(x, 700 - d, before, x, 200, 100, d));
            }
        });
        game.selectedLine = k.line;
        Grid expected = game.board;
        // The expected board is rotated before shifting, from the board as it stood.
        k.rotate(expected, k.line);
        k.shift();
        scriptOnPresent(nullptr);
        EXPECT_EQ(scriptPresents() - start, 100);
        EXPECT_EQ(clickAt, k.clickFrame);
        EXPECT_EQ(clickRequests() - clicks, 1);
        ASSERT_EQ(ok.size(), 2u);
        EXPECT_TRUE(ok[0]) << "frame 1, line " << k.line;
        EXPECT_TRUE(ok[1]) << "frame 100, line " << k.line;
        EXPECT_EQ(game.board, expected);
        // Only the line moved; canvas now shows the rotated line exactly as frame 100 did.
        EXPECT_EQ(regionHash(screenBitmap(), 0, 0, 1024, 200), outsideBefore);
        // After the last frame the canvas holds the moved line, so a later copy of the canvas
        // shows no jump.
        EXPECT_EQ(fieldHash(resources.canvas), fieldHash(screenBitmap()));
        EXPECT_EQ(al_get_target_bitmap(), screenBitmap());
        al_destroy_bitmap(before);
    }
}

// Five shifts of a column or nine of a row bring every cell back. An opposite pair also cancels,
// on the board and on the canvas picture.
TEST_F(Board, ShiftsComposeBackToTheSameBoardAndPicture)
{
    startAtLevel(25);
    const Grid start = game.board;
    const unsigned long long picture = fieldHash(resources.canvas);
    struct Round {
        void (*shift)();
        int times, line;
    };
    const Round rounds[] = {{shiftColumnDown, 5, 3}, {shiftColumnUp, 5, 8}, {shiftRowRight, 9, 0}, {shiftRowLeft, 9, 4}};
    for (const Round& round : rounds) {
        game.selectedLine = round.line;
        for (int n = 0; n < round.times; ++n) round.shift();
        EXPECT_EQ(game.board, start);
        EXPECT_EQ(fieldHash(resources.canvas), picture);
    }
    const std::pair<void (*)(), void (*)()> opposites[] = {
        {shiftRowRight, shiftRowLeft}, {shiftColumnDown, shiftColumnUp}};
    for (const auto& pair : opposites) {
        game.selectedLine = 2;
        pair.first();
        EXPECT_NE(fieldHash(resources.canvas), picture);
        pair.second();  // no present in between: the second works on what the first left
        EXPECT_EQ(game.board, start);
        EXPECT_EQ(fieldHash(resources.canvas), picture);
    }
}

TEST_F(Board, CounterLeavesNoTraceOfTheOldDigits)
{
    startAtLevel(1);
    const Grid goal = game.target;
    auto boardWithMatches = [&](int matches) {
        Grid b = goal;
        // Cells from `matches` on are changed to (goal + 1) % 6, which never equals the goal
        // value. With 35, cells 35 to 44 differ.
        for (int i = matches; i < 45; ++i) b[i] = (goal[i] + 1) % 6;
        return b;
    };
    game.board = boardWithMatches(35);
    countMatches();
    EXPECT_EQ(game.matchCount, 35);
    game.board = boardWithMatches(36);
    countMatches();
    // What "9" looks like on a clean patch of the background.
    ALLEGRO_BITMAP* clean = copyOf(resources.backdrop);
    al_set_target_bitmap(clean);
    al_draw_text(resources.fontRegular24, al_map_rgb(200, 200, 200), 210, 165, ALLEGRO_ALIGN_CENTRE, "9");
    EXPECT_EQ(regionHash(resources.canvas, 180, 160, 60, 38), regionHash(clean, 180, 160, 60, 38));
    EXPECT_EQ(regionHash(screenBitmap(), 180, 160, 60, 38), regionHash(clean, 180, 160, 60, 38));
    al_destroy_bitmap(clean);
    game.board = goal;
    countMatches();
    EXPECT_EQ(game.matchCount, 45);
}

TEST_F(Board, SpeedButtonCyclesAndRests)
{
    startAtLevel(1);
    struct Case {
        int speed;
        HotZone zone;
        int buttons;
        bool sKey;
        int after;
        std::vector<double> rests;
    };
    // A press with mask 1 on the speed zone adds one (3 to 4, 5 wraps to 1). S adds one wherever
    // the pointer is, and speed 9 goes to 1. Mask 3, or no press and no key, changes nothing and
    // gives no rest and no click.
    const Case cases[] = {
        {3, ZoneSpeed, 1, false, 4, {0.1}},      {5, ZoneSpeed, 1, false, 1, {0.1}},
        {2, ZoneSpeed, 1, true, 3, {0.1, 0.2}},  {2, ZoneBoard, 0, true, 3, {0.1, 0.2}},
        {2, ZoneSpeed, 3, false, 2, {}},         {4, ZoneSpeed, 0, false, 4, {}},
        {9, ZoneNone, 0, true, 1, {0.1, 0.2}},
    };
    for (const Case& c : cases) {
        game.speed = c.speed;
        game.hotZone = c.zone;
        game.mouseButtons = c.buttons;
        game.keyboardState = ALLEGRO_KEYBOARD_STATE{};
        if (c.sKey) scriptQueueKeys({ALLEGRO_KEY_S});
        else scriptQueueKeys({});
        readKeyboard(&game.keyboardState);
        // The wait for the release polls until a snapshot with every button up is reported.
        game.mouseState = ALLEGRO_MOUSE_STATE{};
        game.mouseState.buttons = c.buttons;
        // A held sample then a released one, so the wait for the release has a snapshot to end on.
        scriptQueueMouse(MouseSample{40, 100, c.buttons});
        scriptQueueMouse(releaseAt(40, 100));
        const auto before = scriptRests().size();
        const int clicks = clickRequests();
        handleSpeedButton();
        EXPECT_EQ(game.speed, c.after) << c.speed;
        const std::vector<double> rests(scriptRests().begin() + before, scriptRests().end());
        EXPECT_EQ(rests, c.rests) << c.speed;
        EXPECT_EQ(clickRequests() - clicks, c.rests.empty() ? 0 : 1);
        // After a mouse press is handled, the recorded buttons read as released.
        if (!c.rests.empty() && c.buttons) {
            EXPECT_EQ(game.mouseButtons, 0);
        }
        EXPECT_EQ(al_get_target_bitmap(), screenBitmap());
        // The value on screen is the new one: canvas was copied to the screen.
        EXPECT_EQ(regionHash(screenBitmap(), 28, 85, 36, 36), regionHash(resources.canvas, 28, 85, 36, 36));
        // Clears queued input and recorded rests before the next case.
        scriptReset();
    }
}

// However the file is damaged, the capture must load as the picture shown when it was taken.
TEST_F(Board, CaptureSurvivesAFileThatCannotBeWrittenOrRead)
{
    startUp();
    buildPlayScreen();
    selectScreen();
    // The canvas is drawn on the screen, so what the capture is compared with is the canvas
    // picture.
    al_draw_bitmap(resources.canvas, 0, 0, 0);
    const unsigned long long shown = regionHash(screenBitmap(), 0, 0, 1024, 768);
    struct Damage {
        const char* what;
        void (*before)();  // before the capture
        void (*after)();   // between the capture and the load
    };
    const Damage cases[] = {
        {"a directory in its place", [] { mkdir("ekran.png", 0755); }, [] {}},
        {"damaged after writing", [] {}, [] { std::ofstream("ekran.png") << "garbage"; }},
        {"removed after writing", [] {}, [] { std::remove("ekran.png"); }},
        {"wrong picture after writing", [] {},
         [] {
             ALLEGRO_BITMAP* small = al_create_bitmap(10, 10);
             al_save_bitmap("ekran.png", small);
             al_destroy_bitmap(small);
         }},
    };
    for (const Damage& d : cases) {
        // Both a directory and a file left by an earlier case are cleared before each case damages
        // its own.
        rmdir("ekran.png");
        std::remove("ekran.png");
        d.before();
        captureScreen();
        d.after();
        ALLEGRO_BITMAP* loaded = loadCapture();
        ASSERT_NE(loaded, nullptr) << d.what;
        EXPECT_EQ(regionHash(loaded, 0, 0, 1024, 768), shown) << d.what;
        al_destroy_bitmap(loaded);
    }
}

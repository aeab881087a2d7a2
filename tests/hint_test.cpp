// Scripted plays of the hint: H draws the next move of a solution over the board (on the screen only,
// pointing the way the line must go), leaves the tiles alone and goes at a press of the pointer;
// Shift+H makes the move as a drag would, to the solved board; a hinted solve keeps no best.
#include <allegro5/allegro_image.h>

#include <algorithm>
#include <vector>

#include "audio/music.h"
#include "core/colours.h"
#include "core/records.h"
#include "draw/capture.h"
#include "files/settings.h"
#include "harness.h"
#include "puzzle/grid.h"
#include "puzzle/history.h"
#include "puzzle/solver.h"
#include "screens/keyactions.h"
#include "screens/scramble.h"
#include "screens/shifts.h"
#include "shell/game.h"

namespace {

constexpr unsigned arrowInk = (hintArrowColour.r << 16) | (hintArrowColour.g << 8) | hintArrowColour.b;
// Inside a cell, clear of the frame round the hinted line.
constexpr int cellInset = 12;

// The board a few moves from the level's goal, shown and counted as a level start leaves it.
void setBoard(const std::vector<LineShift>& fromGoal)
{
    game.board = game.target;
    for (const LineShift& s : fromGoal) applyShift(game.board, s);
    redrawBoard();
    countMatches();
    resetPlayKeys();
}

std::size_t movesToSolve(const Grid& board) { return solveBoard(board, game.target)->size(); }

// The hint as the screen shows it: the line whose cells all carry an arrow, and the way each arrow's
// point goes (its ink reaches further ahead of the cell's centre than behind it).
struct SeenHint {
    bool found = false;
    LineShift shift{ShiftKind::RowLeft, 0};
};

Ink cellInk(ALLEGRO_BITMAP* picture, int c, int r)
{
    return inkIn(picture, arrowInk, boardLeft + cellSize * c + cellInset, boardTop + cellSize * r + cellInset,
                 cellSize - 2 * cellInset, cellSize - 2 * cellInset);
}

SeenHint hintOn(ALLEGRO_BITMAP* picture)
{
    SeenHint seen;
    for (int r = 0; r < boardRows && !seen.found; ++r) {
        bool all = true;
        for (int c = 0; c < boardColumns; ++c) all = all && cellInk(picture, c, r).count > 0;
        if (!all) continue;
        const Ink ink = cellInk(picture, 0, r);
        const int centre = boardLeft + cellSize / 2;
        seen = {true, {ink.right - centre > centre - ink.left ? ShiftKind::RowRight : ShiftKind::RowLeft, r}};
    }
    for (int c = 0; c < boardColumns && !seen.found; ++c) {
        bool all = true;
        for (int r = 0; r < boardRows; ++r) all = all && cellInk(picture, c, r).count > 0;
        if (!all) continue;
        const Ink ink = cellInk(picture, c, 0);
        const int centre = boardTop + cellSize / 2;
        seen = {true, {ink.bottom - centre > centre - ink.top ? ShiftKind::ColumnDown : ShiftKind::ColumnUp, c}};
    }
    return seen;
}

void pressAndLetGo(const std::vector<int>& chord)
{
    scriptQueueKeys(chord);
    scriptQueueKeys({});
}

}  // namespace

using Hint = GameTest;

// A board two moves from level 25's goal (every tile shows), H pressed once: the arrows stand on one
// line of the screen and point a way that brings the board a move nearer; canvas and the board stay as they were.
TEST_F(Hint, HShowsTheNextMoveOnTheScreenOnlyAndAPressTakesItAway)
{
    startAtLevel(25);
    setBoard({{ShiftKind::RowLeft, 3}, {ShiftKind::ColumnDown, 2}});
    const Grid before = game.board;
    EXPECT_EQ(hintOn(screenBitmap()).found, false) << "arrows before any H";

    pressAndLetGo({ALLEGRO_KEY_H});
    for (int n = 0; n < 6; ++n) scriptQueueKeys({});
    for (int n = 0; n < 8; ++n) scriptQueueMouse({500, 400, 0});
    scriptQueueMouse({500, 400, 1});  // a press on the board: the hint goes
    scriptQueueMouse({500, 400, 0});
    scriptQueueKeys({});
    scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
    std::vector<SeenHint> seen;
    int onCanvas = 0;
    scriptOnPresent([&](int) {
        seen.push_back(hintOn(screenBitmap()));
        onCanvas += hintOn(resources.canvas).found;
    });
    EXPECT_FALSE(playLevel());
    scriptOnPresent(nullptr);

    EXPECT_EQ(game.board, before) << "H moved tiles";
    EXPECT_EQ(onCanvas, 0) << "the hint was drawn on canvas";
    ASSERT_GE(seen.size(), 4u);
    int shown = 0;
    for (const SeenHint& s : seen) shown += s.found;
    EXPECT_GE(shown, 3);
    EXPECT_FALSE(seen.back().found) << "the hint stayed after the pointer was pressed";
    const auto first = std::find_if(seen.begin(), seen.end(), [](const SeenHint& s) { return s.found; });
    ASSERT_NE(first, seen.end());
    Grid after = before;
    applyShift(after, first->shift);
    EXPECT_EQ(movesToSolve(after), movesToSolve(before) - 1) << "the arrows point away from the goal";
    ALLEGRO_BITMAP* capture = al_load_bitmap(captureFile);
    ASSERT_NE(capture, nullptr);
    EXPECT_FALSE(hintOn(capture).found) << "the hint is in ekran.png";
    al_destroy_bitmap(capture);
}

// Shift+H alone, pressed again and again, solves the level with a drag's slides and clicks; undo takes a
// hinted move back; the solve counts as the level won but keeps no best.
TEST_F(Hint, ShiftHAloneSolvesTheLevelAndTheSolveKeepsNoBest)
{
    startAtLevel(24);
    // Three moves from the goal: each hinted move slides a hundred frames, so a whole scramble would take
    // long here (the solver's own test follows the hints through every level's scramble).
    setBoard({{ShiftKind::RowLeft, 0}, {ShiftKind::ColumnUp, 4}, {ShiftKind::RowRight, 2}});
    const Grid start = game.board;
    const std::size_t needed = movesToSolve(start);
    ASSERT_EQ(needed, 3u);
    scriptSetLimits(8000, 200000);  // hints that never solve end the play fast, not at the default limits
    const int clicks = clickRequests();
    pressAndLetGo({ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_H});
    pressAndLetGo({ALLEGRO_KEY_U});
    for (std::size_t n = 0; n < needed; ++n) pressAndLetGo({ALLEGRO_KEY_RSHIFT, ALLEGRO_KEY_H});
    scriptKeysFrom(scriptClock() + 14, {ALLEGRO_KEY_ENTER});
    Grid afterUndo{};
    bool undoSeen = false;
    scriptOnPresent([&](int) {
        // The last picture with the hinted move undone, before the next one slides in.
        if (game.history.done == 0 && !game.history.moves.empty()) afterUndo = game.board, undoSeen = true;
    });
    EXPECT_FALSE(playLevel());
    scriptOnPresent(nullptr);

    EXPECT_EQ(game.level, 25) << "the hints did not solve level 24";
    EXPECT_TRUE(undoSeen);
    EXPECT_EQ(afterUndo, start) << "undo did not take the hinted move back";
    EXPECT_EQ(movesMade(game.history), static_cast<int>(needed));
    EXPECT_GE(clickRequests() - clicks, static_cast<int>(needed) + 2) << "the hinted moves slid without a click";
    EXPECT_EQ(game.bestMoves[23], 0) << "a hinted solve kept a best";
    EXPECT_EQ(fileContents(settingsFile).find("best_24"), std::string::npos) << fileContents(settingsFile);
    EXPECT_EQ(game.levelReached, 25) << "a hinted solve still reaches the next level";
}

// A hint only looked at is help too: the move made by the player's own keys keeps no best either.
TEST_F(Hint, ASolveAfterAHintShownKeepsNoBest)
{
    startAtLevel(1);
    setBoard({{ShiftKind::RowLeft, 1}});
    pressAndLetGo({ALLEGRO_KEY_H});
    pressAndLetGo({ALLEGRO_KEY_RIGHT});  // shows the cursor on (0, 0)
    pressAndLetGo({ALLEGRO_KEY_DOWN});
    pressAndLetGo({ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_RIGHT});
    scriptKeysFrom(scriptClock() + 12, {ALLEGRO_KEY_ENTER});
    EXPECT_FALSE(playLevel());
    EXPECT_EQ(game.level, 2);
    EXPECT_EQ(game.bestMoves[0], 0);
}

// Unit tests of the level's history as steps on values: undo, redo, restart, the count of moves, bests.
#include <gtest/gtest.h>

#include "puzzle/grid.h"
#include "puzzle/history.h"

namespace {
Grid numbered()
{
    Grid g{};
    for (int i = 0; i < boardCells; ++i) g[i] = i;
    return g;
}

Grid after(Grid g, MoveKind kind, int line)
{
    rotateLine(g, kind, line);
    return g;
}

// Plays a step on a board the way the play screen does, so that a sequence can be followed by value.
Grid played(const Grid& board, const Step& step)
{
    if (step.kind == StepKind::Slide) return after(board, step.shift, step.line);
    if (step.kind == StepKind::Put) return step.board;
    return board;
}
}  // namespace

// Each shift undone is its opposite slide on the same line, redone the shift itself, and the board
// comes back both ways.
TEST(History, UndoSlidesTheOppositeWayAndRedoTheSameWay)
{
    struct Case {
        MoveKind kind;
        int line;
        MoveKind opposite;
    };
    const Case cases[] = {
        {MoveKind::RowLeft, 2, MoveKind::RowRight},
        {MoveKind::RowRight, 4, MoveKind::RowLeft},
        {MoveKind::ColumnUp, 0, MoveKind::ColumnDown},
        {MoveKind::ColumnDown, 8, MoveKind::ColumnUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Grid scramble = numbered();
        MoveHistory h = withShift(freshHistory(scramble), c.kind, c.line);
        const Grid shifted = after(scramble, c.kind, c.line);
        EXPECT_EQ(movesMade(h), 1);

        const Stepped undone = undoStep(h);
        EXPECT_EQ(undone.step.kind, StepKind::Slide);
        EXPECT_EQ(undone.step.shift, c.opposite);
        EXPECT_EQ(undone.step.line, c.line);
        EXPECT_EQ(played(shifted, undone.step), scramble);
        EXPECT_EQ(movesMade(undone.history), 0);

        const Stepped redone = redoStep(undone.history);
        EXPECT_EQ(redone.step.kind, StepKind::Slide);
        EXPECT_EQ(redone.step.shift, c.kind);
        EXPECT_EQ(redone.step.line, c.line);
        EXPECT_EQ(played(scramble, redone.step), shifted);
        EXPECT_EQ(movesMade(redone.history), 1);
    }
}

// With nothing to step, a step asks nothing and leaves the history as it was.
TEST(History, NothingToStepAsksNothing)
{
    const MoveHistory fresh = freshHistory(numbered());
    for (const Stepped& s : {undoStep(fresh), redoStep(fresh), restartStep(fresh, numbered())}) {
        EXPECT_EQ(s.step.kind, StepKind::Nothing);
        EXPECT_EQ(s.history.done, 0u);
        EXPECT_TRUE(s.history.moves.empty());
    }
    const MoveHistory one = withShift(fresh, MoveKind::RowLeft, 1);
    const Stepped redo = redoStep(one);
    EXPECT_EQ(redo.step.kind, StepKind::Nothing) << "the last move made leaves nothing to redo";
    EXPECT_EQ(redo.history.done, 1u);
}

// A restart puts the scramble at once and counts the moves from nothing; undoing it puts back the board
// it left with its moves; a new shift after an undo drops what could be redone.
TEST(History, RestartIsOneStepThatUndoTakesBackAndANewShiftClearsTheRedo)
{
    const Grid scramble = numbered();
    MoveHistory h = freshHistory(scramble);
    Grid board = scramble;
    for (auto [kind, line] : {std::pair{MoveKind::RowLeft, 0}, std::pair{MoveKind::ColumnDown, 3}}) {
        board = after(board, kind, line);
        h = withShift(h, kind, line);
    }
    const Grid afterTwo = board;

    Stepped s = restartStep(h, board);
    EXPECT_EQ(s.step.kind, StepKind::Put);
    EXPECT_EQ(s.step.board, scramble);
    EXPECT_EQ(movesMade(s.history), 0);
    board = played(board, s.step);

    s = undoStep(s.history);
    EXPECT_EQ(s.step.kind, StepKind::Put);
    EXPECT_EQ(s.step.board, afterTwo);
    EXPECT_EQ(movesMade(s.history), 2);
    board = played(board, s.step);

    s = redoStep(s.history);
    EXPECT_EQ(s.step.kind, StepKind::Put);
    EXPECT_EQ(s.step.board, scramble);
    EXPECT_EQ(movesMade(s.history), 0);

    s = undoStep(s.history);  // the restart
    board = played(board, s.step);
    s = undoStep(s.history);  // the column
    board = played(board, s.step);
    EXPECT_EQ(board, after(scramble, MoveKind::RowLeft, 0));
    EXPECT_EQ(movesMade(s.history), 1);

    h = withShift(s.history, MoveKind::RowRight, 4);
    EXPECT_EQ(movesMade(h), 2);
    EXPECT_EQ(redoStep(h).step.kind, StepKind::Nothing) << "a new shift leaves nothing to redo";
}

// Moves that bring the board back to the scramble still count: restarting them is a step.
TEST(History, RestartAfterMovesThatComeBackToTheScrambleIsStillAStep)
{
    const Grid scramble = numbered();
    MoveHistory h = freshHistory(scramble);
    for (int n = 0; n < boardRows; ++n) h = withShift(h, MoveKind::ColumnUp, 2);
    EXPECT_EQ(movesMade(h), 5);
    const Stepped s = restartStep(h, scramble);
    EXPECT_EQ(s.step.kind, StepKind::Put);
    EXPECT_EQ(movesMade(s.history), 0);
}

TEST(History, BestsAndLevelsReached)
{
    struct Best {
        int best, moves, expected;
    };
    const Best bests[] = {
        {0, 7, 7},  // first solve
        {9, 7, 7},  // fewer moves
        {5, 7, 5},  // more moves keep the best
        {5, 5, 5},
        {0, 0, 0},  // the scramble left it solved: no best
        {4, 0, 4},
    };
    for (const Best& b : bests) EXPECT_EQ(bestAfter(b.best, b.moves), b.expected) << b.best << " " << b.moves;

    struct Reached {
        int reached, level, expected;
    };
    const Reached reached[] = {{1, 2, 2}, {10, 4, 10}, {25, 26, 25}, {1, 0, 1}, {0, 1, 1}, {24, 25, 25}};
    for (const Reached& r : reached)
        EXPECT_EQ(levelReachedWith(r.reached, r.level), r.expected) << r.reached << " " << r.level;
}

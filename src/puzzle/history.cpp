// Undo, redo and restart over the moves of the level: the opposite shift animated as a drag's, or the board put back at once.
#include "history.h"

#include <algorithm>

#include "../core/records.h"
#include "../files/settings.h"
#include "scramble.h"
#include "shifts.h"

MoveHistory moveHistory;

// Each shift with its animated form and the shift that takes it back.
struct ShiftForm {
    MoveKind kind;
    void (*shift)();
    MoveKind opposite;
};
static constexpr ShiftForm shiftForms[] = {
    {MoveKind::RowLeft, shiftRowLeft, MoveKind::RowRight},
    {MoveKind::RowRight, shiftRowRight, MoveKind::RowLeft},
    {MoveKind::ColumnUp, shiftColumnUp, MoveKind::ColumnDown},
    {MoveKind::ColumnDown, shiftColumnDown, MoveKind::ColumnUp},
};

static const ShiftForm& formOf(MoveKind kind)
{
    for (const ShiftForm& form : shiftForms)
        if (form.kind == kind) return form;
    return shiftForms[0];
}

void beginHistory()
{
    moveHistory = MoveHistory{};
    moveHistory.scramble = game.board;
}

static void push(Move move)
{
    moveHistory.moves.resize(moveHistory.done);
    moveHistory.moves.push_back(move);
    ++moveHistory.done;
}

void recordShift(MoveKind kind, int line) { push({kind, line, {}}); }

int movesMade()
{
    int made = 0;
    for (std::size_t n = 0; n < moveHistory.done; ++n)
        made = moveHistory.moves[n].kind == MoveKind::Restart ? 0 : made + 1;
    return made;
}

static void animate(MoveKind kind, int line)
{
    game.selectedLine = line;
    formOf(kind).shift();
}

// A restart and its undo show the new board at once, without sliding anything.
static void putBoard(const Grid& board)
{
    game.board = board;
    redrawBoard();
}

void undoMove()
{
    if (moveHistory.done == 0) return;
    const Move& move = moveHistory.moves[--moveHistory.done];
    if (move.kind == MoveKind::Restart) putBoard(move.left);
    else animate(formOf(move.kind).opposite, move.line);
    countMatches();
}

void redoMove()
{
    if (moveHistory.done == moveHistory.moves.size()) return;
    const Move& move = moveHistory.moves[moveHistory.done++];
    if (move.kind == MoveKind::Restart) putBoard(moveHistory.scramble);
    else animate(move.kind, move.line);
    countMatches();
}

void restartLevel()
{
    if (game.board == moveHistory.scramble && movesMade() == 0) return;
    push({MoveKind::Restart, 0, game.board});
    putBoard(moveHistory.scramble);
    countMatches();
}

void shiftAndRecord(MoveKind kind, int line)
{
    animate(kind, line);
    recordShift(kind, line);
    countMatches();
}

void noteLevelReached() { game.levelReached = std::clamp(std::max(game.levelReached, game.level), firstLevel, levelCount); }

void noteSolved()
{
    int& best = game.bestMoves[game.level - 1];
    const int moves = movesMade();
    if (moves > 0 && (best == 0 || moves < best)) best = moves;
    game.levelReached = std::clamp(std::max(game.levelReached, game.level + 1), firstLevel, levelCount);
    saveSettings();
}

// Undo, redo and restart on the play screen: each step of the history slid as a drag's, or the board put back at once.
#include "undo.h"

#include "../core/records.h"
#include "../puzzle/history.h"
#include "scramble.h"
#include "shifts.h"

void beginHistory() { game.history = freshHistory(game.board); }

int movesMade() { return movesMade(game.history); }

void recordShift(MoveKind kind, int line) { game.history = withShift(std::move(game.history), kind, line); }

// Each shift with its animated form.
struct ShiftForm {
    MoveKind kind;
    void (*shift)();
};
static constexpr ShiftForm shiftForms[] = {
    {MoveKind::RowLeft, shiftRowLeft},
    {MoveKind::RowRight, shiftRowRight},
    {MoveKind::ColumnUp, shiftColumnUp},
    {MoveKind::ColumnDown, shiftColumnDown},
};

static void animate(MoveKind kind, int line)
{
    game.selectedLine = line;
    for (const ShiftForm& form : shiftForms)
        if (form.kind == kind) form.shift();
}

// A restart and its undo show the new board at once, without sliding anything.
static void play(const Stepped& stepped)
{
    const Step& step = stepped.step;
    if (step.kind == StepKind::Nothing) return;
    game.history = stepped.history;
    if (step.kind == StepKind::Slide) animate(step.shift, step.line);
    else {
        game.board = step.board;
        redrawBoard();
    }
    countMatches();
}

void undoMove() { play(undoStep(game.history)); }
void redoMove() { play(redoStep(game.history)); }
void restartLevel() { play(restartStep(game.history, game.board)); }

void shiftAndRecord(MoveKind kind, int line)
{
    animate(kind, line);
    recordShift(kind, line);
    countMatches();
}

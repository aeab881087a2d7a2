// Undo, redo and restart as steps on the level's history: what the board must do, and the history after.
#include "history.h"

#include <algorithm>
#include <utility>

MoveHistory freshHistory(const Grid& scramble)
{
    MoveHistory history;
    history.scramble = scramble;
    return history;
}

// Cuts moves to done before appending, so anything that could be redone is lost: five moves with
// done 3 become four moves with done 4.
static MoveHistory pushed(MoveHistory history, Move move)
{
    history.moves.resize(history.done);
    history.moves.push_back(move);
    ++history.done;
    return history;
}

MoveHistory withShift(MoveHistory history, MoveKind kind, int line) { return pushed(std::move(history), {kind, line, {}}); }

int movesMade(const MoveHistory& history)
{
    int made = 0;
    // A restart resets the count: shift, shift, restart, shift with done 4 gives 1.
    for (std::size_t n = 0; n < history.done; ++n)
        made = history.moves[n].kind == MoveKind::Restart ? 0 : made + 1;
    return made;
}

MoveKind oppositeOf(MoveKind kind)
{
    switch (kind) {
    case MoveKind::RowLeft: return MoveKind::RowRight;
    case MoveKind::RowRight: return MoveKind::RowLeft;
    case MoveKind::ColumnUp: return MoveKind::ColumnDown;
    case MoveKind::ColumnDown: return MoveKind::ColumnUp;
    case MoveKind::Restart: break;
    }
    return MoveKind::Restart;
}

static Step slide(MoveKind kind, int line) { return {StepKind::Slide, kind, line, {}}; }
static Step put(const Grid& board) { return {StepKind::Put, MoveKind::Restart, 0, board}; }

Stepped undoStep(MoveHistory history)
{
    // Nothing to undo gives a Nothing step and the history unchanged.
    if (history.done == 0) return {Step{}, std::move(history)};
    const Move move = history.moves[--history.done];
    // A restart is undone by putting back the board it left, kept in its move; a shift by sliding
    // the opposite way.
    const Step step = move.kind == MoveKind::Restart ? put(move.left) : slide(oppositeOf(move.kind), move.line);
    return {step, std::move(history)};
}

Stepped redoStep(MoveHistory history)
{
    if (history.done == history.moves.size()) return {Step{}, std::move(history)};
    const Move move = history.moves[history.done++];
    // Redoing a restart puts the scramble again, whatever board its move noted.
    const Step step = move.kind == MoveKind::Restart ? put(history.scramble) : slide(move.kind, move.line);
    return {step, std::move(history)};
}

Stepped restartStep(MoveHistory history, const Grid& board)
{
    // Already at the untouched scramble this does nothing; otherwise the current board goes into
    // the Restart move so undo can restore it, and the scramble is copied before the history is
    // moved away.
    if (board == history.scramble && movesMade(history) == 0) return {Step{}, std::move(history)};
    const Grid scramble = history.scramble;
    return {put(scramble), pushed(std::move(history), {MoveKind::Restart, 0, board})};
}

// Best 0 and 12 moves gives 12; best 10 and 12 moves gives 10; 0 moves keeps the best.
int bestAfter(int best, int moves) { return moves > 0 && (best == 0 || moves < best) ? moves : best; }

int bestTimeAfter(int best, int tenths, int moves)
{
    return moves > 0 && tenths > 0 && (best == 0 || tenths < best) ? tenths : best;
}

int levelReachedWith(int reached, int level) { return std::clamp(std::max(reached, level), firstLevel, levelCount); }

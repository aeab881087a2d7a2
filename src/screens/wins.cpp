// Recording a won level: the numbers from the rules, then the settings file and the progress file.
#include "wins.h"

#include "../core/records.h"
#include "../files/progress.h"
#include "../files/settings.h"
#include "../puzzle/history.h"
#include "state.h"

// A generated board leaves the 25 levels and the progress file alone: the daily puzzle keeps its best
// for its date, an endless pattern counts one more solved (with a hint or without: the next pattern
// follows either way).
static void recordGeneratedWin()
{
    if (game.playKind == PlayKind::Endless) {
        ++game.endlessSolved;
    } else if (!hintTaken) {
        const int moves = movesMade(game.history);
        game.dailyBestMoves = bestAfter(game.dailyBestMoves, moves);
        game.dailyBestTenths = bestTimeAfter(game.dailyBestTenths, solveTenths, moves);
    }
    saveSettings();
}

void recordWin()
{
    if (game.playKind != PlayKind::Level) {
        recordGeneratedWin();
        return;
    }
    const int won = game.level - 1;
    if (won < firstLevel || won > levelCount) return;
    int& best = game.bestMoves[won - 1];
    // A solve the hints helped with is no record of the player's own.
    if (!hintTaken) {
        const int moves = movesMade(game.history);
        best = bestAfter(best, moves);
        game.bestTenths[won - 1] = bestTimeAfter(game.bestTenths[won - 1], solveTenths, moves);
    }
    game.levelReached = levelReachedWith(game.levelReached, game.level);
    saveSettings();
    saveProgress();
}

void noteLevelReached() { game.levelReached = levelReachedWith(game.levelReached, game.level); }

// The daily puzzle and the endless patterns: beginning them, and taking up the play the daily interrupted.
#include "generated.h"

#include "../core/records.h"
#include "../files/settings.h"
#include "../platform/display.h"
#include "../puzzle/patterns.h"
#include "hint.h"
#include "levelstart.h"
#include "state.h"

static void makeBoard(PlayKind kind, std::uint64_t seed)
{
    game.playKind = kind;
    generatedSeed = seed;
    game.generatedPattern = generatedPattern(seed);
}

// The time played so far goes with the board, so the time spent on the daily is not counted on it.
static PausedPlay playInProgress()
{
    PausedPlay play;
    play.kind = game.playKind;
    play.pattern = game.generatedPattern;
    play.seed = generatedSeed;
    play.board = game.board;
    play.target = game.target;
    play.history = game.history;
    play.secondsPlayed = playStartClock < 0 ? 0 : clockSeconds() - playStartClock;
    play.hintTaken = hintTaken;
    play.cursor = boardCursor;
    return play;
}

void beginDaily()
{
    if (game.playKind != PlayKind::Daily) pausedPlay = playInProgress();
    const CalendarDate today = localDate(calendarTime());
    loadDailyBest(dateText(today));
    makeBoard(PlayKind::Daily, dailySeed(today));
}

void beginEndless()
{
    pausedPlay.reset();
    makeBoard(PlayKind::Endless, endlessSeed(game.endlessSolved));
}

void backToLevels()
{
    pausedPlay.reset();
    game.playKind = PlayKind::Level;
}

void dailySolved()
{
    if (pausedPlay)
        pausedPlay->due = true;
    else
        game.playKind = PlayKind::Level;
}

bool pausedPlayDue() { return pausedPlay && pausedPlay->due; }

void resumePausedPlay()
{
    const PausedPlay play = *pausedPlay;
    pausedPlay.reset();
    game.playKind = play.kind;
    game.generatedPattern = play.pattern;
    generatedSeed = play.seed;
    game.board = play.board;
    game.target = play.target;
    reopenBoard();
    game.history = play.history;
    resetHint();
    hintTaken = play.hintTaken;
    boardCursor = play.cursor;
    playStartClock = clockSeconds() - play.secondsPlayed;
    solveTenths = 0;
}

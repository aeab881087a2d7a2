// The scripted player: OK held, a hook per level, a one-drag solve or Escape, the level-complete click.
#include "player.h"

#include <allegro5/allegro.h>

#include "core/atlas.h"
#include "core/board.h"
#include "core/records.h"
#include "puzzle/grid.h"
#include "screens/shifts.h"
#include "screens/endscreens.h"
#include "shell/game.h"

namespace {
// Over the OK button of the start pages; in play the same point lies in no zone that acts on a press.
constexpr MouseSample okHeld{400, 560, 1};
// Over nothing on the play screen and the level-complete screen.
constexpr int clickX = 700, clickY = 100;
}  // namespace

MouseSample pressAt(int x, int y) { return MouseSample{x, y, 1}; }
MouseSample releaseAt(int x, int y) { return MouseSample{x, y, 0}; }

double queueOneDragSolve()
{
    game.board = game.target;
    rotateRowLeft(game.board, 1);
    redrawBoard();
    for (MouseSample s : {pressAt(450, 350), pressAt(460, 352), pressAt(470, 355)}) scriptQueueMouse(s);
    const double now = scriptClock();
    scriptMouseFrom(now + 2.0, releaseAt(clickX, clickY));
    return now;
}

int ScriptedPlayer::play()
{
    scriptSetPresentCost(presentCost);
    scriptMouseFrom(0, okHeld);
    clickedFor = 0;
    scriptOnMouseRead([this](int) {
        const bool opened = game.level >= firstLevel && game.level <= levelCount && game.matchCount > 0;
        if (opened && (levels.empty() || levels.back() != game.level)) {
            levels.push_back(game.level);
            switch (atLevelStart(game.level)) {
                case LevelPlay::Solve: queueOneDragSolve(); break;
                case LevelPlay::Escape: scriptQueueKeys({ALLEGRO_KEY_ESCAPE}); break;
                case LevelPlay::Own: break;
            }
            return;
        }
        // The level-complete screen has begun (its first snapshot sees the board solved). Its hint shows
        // with frame hintFrom + 1, each frame resting levelCompleteRest: the player clicks half a frame
        // after the hint appears and holds the button until the next level's drag.
        if (game.matchCount == boardCells && clickedFor != game.level) {
            clickedFor = game.level;
            const double frame = levelCompleteRest + presentCost;
            scriptMouseFrom(scriptClock() + (hintFrom + 1.5) * frame, pressAt(clickX, clickY));
        }
    });
    // A run stopped by the scripted layer's limits leaves no hook pointing at this player.
    struct Unhook {
        ~Unhook() { scriptOnMouseRead(nullptr); }
    } unhook;
    return runGame();
}

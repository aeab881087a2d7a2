// The one reset of every global the game keeps: play dirties each, the reset puts each back.
#include <functional>
#include <string>
#include <vector>

#include "audio/music.h"
#include "core/records.h"
#include "draw/capture.h"
#include "files/progress.h"
#include "harness.h"
#include "input/state.h"
#include "screens/buttons.h"
#include "screens/panels.h"
#include "screens/state.h"
#include "shell/game.h"
#include "shell/gamestate.h"

namespace {
bool dragAtStart()
{
    const DragState fresh;
    return dragState.tracking == fresh.tracking && dragState.startX == fresh.startX &&
           dragState.startY == fresh.startY && dragState.moveLeft == fresh.moveLeft &&
           dragState.moveRight == fresh.moveRight && dragState.moveUp == fresh.moveUp &&
           dragState.moveDown == fresh.moveDown;
}

bool cursorAtStart()
{
    const BoardCursor fresh;
    return boardCursor.shown == fresh.shown && boardCursor.column == fresh.column && boardCursor.row == fresh.row &&
           boardCursor.pointerX == fresh.pointerX && boardCursor.pointerY == fresh.pointerY;
}

// Every global of every room, with the test that it holds its process-start value.
struct Global {
    const char* name;
    std::function<bool()> atStart;
};
const std::vector<Global> globals = {
    {"game", [] { return game.level == 0 && game.speed == 3 && game.board == Grid{} && game.mouseX == 0 &&
                         !game.keyboardState.anyDown() && game.fadeStepDivisor == 20; }},
    {"resources", [] { return resources.canvas == nullptr && resources.atlas == nullptr; }},
    {"lastCapture", [] { return lastCapture.picture == nullptr && !lastCapture.inFile; }},
    {"audioAvailable", [] { return !audioAvailable; }},
    {"the clicks asked for", [] { return clickRequests() == 0; }},
    {"the music log", [] { return musicLog().empty(); }},
    {"progressFloor", [] { return progressFloor == 0; }},
    {"game.history", [] { return game.history.moves.empty() && game.history.done == 0 && game.history.scramble == Grid{}; }},
    {"dragState", dragAtStart},
    {"boardCursor", cursorAtStart},
    {"notedKeys", [] { return !notedKeys.before.anyDown() && !notedKeys.now.anyDown(); }},
    {"okByKey", [] { return !okByKey; }},
};
}  // namespace

using GameStateReset = GameTest;

// Level 2 played: a press on the board let go, the cursor shown with an arrow and moved, a shift, then
// level 1 chosen from the level list to replay; then an OK wait ended by Enter.
TEST_F(GameStateReset, EveryGlobalThatPlayChangedIsBackAfterTheReset)
{
    startAtLevel(2);
    const double t = scriptClock();
    scriptSetPresentCost(0.01);
    scriptSetLimits(2000, 100000);  // a script the game missed ends the play fast, not at the default limits
    scriptMouseFrom(t, pressAt(450, 350));
    scriptMouseFrom(t + 0.05, releaseAt(450, 350));
    scriptKeysFrom(t + 0.1, {ALLEGRO_KEY_RIGHT});
    scriptKeysFrom(t + 0.15, {});
    scriptKeysFrom(t + 0.2, {ALLEGRO_KEY_RIGHT});
    scriptKeysFrom(t + 0.25, {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_DOWN});
    scriptKeysFrom(t + 0.3, {});
    // The shift's 100 frames take 1.3 s at this present cost.
    scriptKeysFrom(t + 2.0, {ALLEGRO_KEY_L});
    scriptKeysFrom(t + 2.1, {});
    const Region box = levelBox(1);
    scriptMouseFrom(t + 2.2, pressAt(box.x + box.w / 2, box.y + box.h / 2));
    scriptMouseFrom(t + 2.3, releaseAt(700, 100));
    EXPECT_FALSE(playLevel());
    ASSERT_EQ(game.level, 1) << "the level list did not open level 1";
    scriptKeysFrom(scriptClock(), {ALLEGRO_KEY_ENTER});
    waitForOk();
    // Only a sound device sets it; the suite's silent run has none.
    if (!audioAvailable) audioAvailable = true;

    for (const Global& g : globals) EXPECT_FALSE(g.atStart()) << g.name << " was not changed by the play";
    resetGameState();
    for (const Global& g : globals) EXPECT_TRUE(g.atStart()) << g.name << " was not put back by the reset";
}

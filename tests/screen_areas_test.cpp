// The areas the screens say they draw on: a window kept only from what each show sends (the scripted
// layer's model of the real window) holds the screen's picture after every show.
#include "core/atlas.h"
#include "core/records.h"
#include "draw/capture.h"
#include "harness.h"
#include "screens/buttons.h"
#include "screens/levelstart.h"
#include "screens/playscreen.h"
#include "shell/game.h"
#include "shell/startup.h"

using ScreenAreas = GameTest;

// An OK wait with the pointer coming and going over the button, then the last level's start with its
// fold and scramble, a drag that solves it, the level-complete screen, and the finale's fold and the
// first steps of its walk. Each draws inside the areas it names, or the window falls behind; and the
// shows send a small part of the picture on the whole.
TEST_F(ScreenAreas, TheWindowHoldsThePictureAfterEveryShow)
{
    scriptModelWindow(true);
    startUp();
    buildPlayScreen();
    selectScreen();
    al_draw_bitmap(resources.canvas, 0, 0, 0);
    for (MouseSample s : {MouseSample{700, 150, 0}, {700, 150, 0}, {400, 560, 0}, {400, 560, 0}, {700, 150, 0},
                          {400, 560, 0}, {400, 560, 1}})
        scriptQueueMouse(s);
    waitForOk();
    presentScreen();  // the next screen's first present, with canvas the target as the wait leaves it
    EXPECT_EQ(scriptWindowMismatches(), 0) << "the OK wait";

    scriptQueueMouse({700, 150, 0});
    game.level = levelCount;
    captureScreen();
    openLevel();
    scriptSetPresentCost(0.011);  // above a finale tick: the walk takes a step every 16 passes
    const double solvedFrom = queueOneDragSolve();
    // The level-complete screen ends with a click once its hint shows; the finale hides the cursor,
    // and its walk is played for a while, with a step every 16 passes.
    scriptMouseFrom(solvedFrom + 22.0, pressAt(700, 150));
    scriptMouseFrom(solvedFrom + 22.5, releaseAt(700, 150));
    int finaleFrom = 0;
    scriptOnPresent([&](int present) {
        if (finaleFrom == 0 && scriptCursorHidden()) finaleFrom = present;
        if (finaleFrom > 0 && present > finaleFrom + revealSteps + 400) throw ScriptStop{"walked long enough"};
    });
    EXPECT_THROW(playLevel(), ScriptStop);
    scriptOnPresent(nullptr);
    EXPECT_EQ(game.level, levelCount + 1) << "the finale was reached";
    EXPECT_EQ(scriptWindowMismatches(), 0);
    const long whole = static_cast<long>(screenWidth) * screenHeight;
    EXPECT_LT(scriptPixelsSent(), scriptShows() * whole / 4)
        << "the shows sent " << scriptPixelsSent() / scriptShows() << " pixels each on average";
}

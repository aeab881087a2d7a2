// The window's own controls played through the scripted layer: the close control (or Ctrl+Q) ends the
// game from any screen as the exit button does, keeping the progress; F11 is remembered between runs.
#include <fstream>
#include <functional>
#include <string>

#include "core/records.h"
#include "files/settings.h"
#include "harness.h"
#include "platform/display.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {
const std::string oldProgress = "246 4\n";  // level 2, speed 4

// The hook that decides, at each present, when the player closes the window.
std::function<bool()> closeWhen;
double closedAt = -1;
}  // namespace

using WindowControls = GameTest;

TEST_F(WindowControls, TheCloseControlEndsTheGameFromAnyScreenAsTheExitButtonDoes)
{
    const struct {
        const char* name;
        std::function<bool()> when;  // true at the present after which the player closes
        const char* progress;        // data.txt afterwards
        bool won;                    // settings.ini keeps level 2's best (one drag) and level 3 as reached
    } cases[] = {
        {"while the intro types", [] { return game.level == 0 && scriptClock() > 1.0; }, oldProgress.c_str(), false},
        {"in play", [] { return game.level == 2 && game.matchCount > 0 && game.matchCount < boardCells; },
         oldProgress.c_str(), false},
        // A won level is saved first, as leaving the level-complete screen with Escape saves it.
        {"on the level-complete screen", [] { return game.matchCount == boardCells && scriptClock() > closedAt; },
         "369 4\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetEverything();
        std::ofstream("media/data.txt") << oldProgress;
        closeWhen = c.when;
        closedAt = -1;
        // Play has no rests of its own: each present takes a little time, as a real one does.
        scriptSetPresentCost(0.002);
        scriptSetLimits(20000, 200000);
        scriptMouseFrom(0, pressAt(400, 560));  // held on OK through the start pages
        bool solving = false;
        scriptOnMouseRead([&](int) {
            // The level-complete case solves level 2 with one drag once it is being played.
            if (!solving && std::string(c.name) == "on the level-complete screen" && game.level == 2 &&
                game.matchCount > 0) {
                solving = true;
                queueOneDragSolve();
                closedAt = scriptClock() + 4.0;  // the card is fading in then
            }
        });
        double asked = -1;
        scriptOnPresent([&](int) {
            if (asked < 0 && closeWhen()) {
                asked = scriptClock();
                scriptCloseWindowAt(asked + 0.2);
            }
        });
        const char* why = "";
        try {
            runGame();
        } catch (const ScriptStop& stop) {
            why = stop.why;
        }
        EXPECT_STREQ(why, "window closed");
        EXPECT_TRUE(scriptWindowClosed());
        EXPECT_LE(scriptClock() - (asked + 0.2), 0.5) << "heard only at " << scriptClock();
        // The exit button's way out: the capture file is deleted and the bitmaps released.
        EXPECT_FALSE(fileExists("ekran.png"));
        EXPECT_EQ(resources.canvas, nullptr);
        EXPECT_EQ(fileContents("media/data.txt"), c.progress);
        EXPECT_FALSE(fileExists("media/data.txt.new"));
        const std::string settings = fileContents(settingsFile);
        EXPECT_EQ(settings.find("best_2=1") != std::string::npos, c.won) << settings;
        EXPECT_EQ(settings.find("reached=3") != std::string::npos, c.won) << settings;
    }
}

TEST_F(WindowControls, FullscreenChosenWithF11IsSavedAndComesBackAtTheNextStart)
{
    scriptSetPresentCost(0.002);
    scriptSwitchFullscreenAt(2.0);
    scriptCloseWindowAt(4.0);
    scriptMouseFrom(0, pressAt(400, 560));
    EXPECT_THROW(runGame(), ScriptStop);
    EXPECT_TRUE(game.fullscreen);
    EXPECT_NE(fileContents(settingsFile).find("fullscreen=true"), std::string::npos) << fileContents(settingsFile);

    resetEverything();
    startUp();
    EXPECT_TRUE(game.fullscreen);
    EXPECT_TRUE(fullscreenShown());

    // And back: F11 again gives the window, remembered too.
    resetEverything();
    scriptSetPresentCost(0.002);
    scriptSwitchFullscreenAt(1.0);
    scriptCloseWindowAt(2.0);
    scriptMouseFrom(0, pressAt(400, 560));
    EXPECT_THROW(runGame(), ScriptStop);
    EXPECT_FALSE(fullscreenShown());
    resetEverything();
    startUp();
    EXPECT_FALSE(game.fullscreen);
}

// The scramble of a level's pattern with its placement animation, and the remaining-cells counter.
#include "scramble.h"

#include <allegro5/allegro_font.h>
#include <cstdlib>

#include "../audio/music.h"
#include "../draw/capture.h"
#include "../core/atlas.h"
#include "../core/colours.h"
#include "../draw/sprites.h"
#include "../platform/display.h"
#include "../core/records.h"
#include "../puzzle/grid.h"
#include "../puzzle/patterns.h"
#include "levelstart.h"
#include "state.h"

static int drawRandom() { return std::rand(); }

static void placeTiles(const LevelPattern& pattern)
{
    selectScreen();
    for (int r = 0; r < boardRows; ++r) {
        for (int c = 0; c < boardColumns; ++c) {
            const int v = pattern[patternPosition(c, r)];
            game.board[cellIndex(c, r)] = v;
            drawTile(v, c, r);
            playClick();
            presentScreen();
            restFor(scramblePlacementRest);
        }
    }
}

void scrambleBoard()
{
    LevelPattern& pattern = patternInPlay();
    // A generated board is scrambled by the game's own numbers from its seed, the same on every machine.
    if (game.playKind == PlayKind::Level)
        scramblePattern(pattern, drawRandom);
    else
        pattern = scrambledPattern(pattern, generatedSeed);
    restFor(scrambleShowGoalRest);
    placeTiles(pattern);
    // The scrambled screen becomes canvas; the bitmap canvas held is still pageB's, so it stays.
    captureScreen();
    repointBitmap(resources.canvas, loadCapture());
    letIncomingPageGo();
}

void countMatches()
{
    game.matchCount = countEqual(game.target, game.board);
    al_set_target_bitmap(resources.canvas);
    drawBackdropPatch(counterPatch);
    al_draw_textf(resources.fontRegular24, colourOf(counterColour), counterAt.x,
                  counterAt.y, ALLEGRO_ALIGN_CENTRE, "%d", boardCells - game.matchCount);
    selectScreen();
    drawPicture(resources.canvas, 0, 0);
    presentScreen();
}

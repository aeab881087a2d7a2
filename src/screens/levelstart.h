// Opening a level: the play screen with the goal, and the fold that reveals it over the previous screen.
#pragma once

#include <allegro5/allegro.h>

constexpr int revealSteps = 768;
constexpr int foldDepth = 40;
constexpr double revealStepRest = 0.005;
constexpr double fadeStepRest = 0.001;
constexpr double fadeStepGain = 0.01;
constexpr int laterFadeStepDivisor = 13;
constexpr unsigned char revealDarkening = 99;  // alpha of the (12, 12, 12) veil over the outgoing picture

// Composes the level's play screen with its goal, darkens the previous screen and folds it away.
void startLevel();
// The same for a board taken up again (the one the daily puzzle interrupted): the play screen with the
// goal in `game.target` and the tiles of `game.board` where they were, folded in over the previous screen.
void reopenBoard();
// The last capture, darkened and shown, folded away to uncover `incoming` (the new play screen, or the
// bare background of the finale): the capture becomes pageB and canvas, `incoming` pageA.
void foldLastCaptureOnto(ALLEGRO_BITMAP* incoming);
// The reveal's incoming page is done with once play begins, and play never reads it: its 3 MB are let
// go (and the heap's free pages given back) until the next fold brings a page of its own.
void letIncomingPageGo();
// Uncovers pageA row by row over the screen in 768 steps, pageB mirrored inside the fold.
void revealTransition();

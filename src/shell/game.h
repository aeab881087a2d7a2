// The game's control flow: start pages, the level cycle, the play loop and the three ways out.
#pragma once

// Plays the game from start-up to one of its exits; always returns 0, the process's exit status.
int runGame();
// Starts the level in `level` as the level cycle does: reveal, scramble, counter, fresh mouse snapshot.
void openLevel();
// What the level cycle opens next: the play the daily puzzle interrupted, taken up again as it was, or
// else the board in `level` or the generated pattern in play, opened afresh by openLevel.
void openBoard();
// After the last level's screen: the finale, then the first endless pattern to open when Enter asked for
// them in the finale (the curtain captured for its fold, the progress kept as the game finished).
void finaleAndAfter();
// The pass-by-pass loop of one level; returns true when the game is to end now (exit button).
bool playLevel();

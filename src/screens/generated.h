// The daily puzzle and the endless patterns: beginning them, and taking up the play the daily interrupted.
#pragma once

// Today's puzzle (the local date) is the next board: its pattern and seed, its best read for the date.
// The play it interrupts (a level or an endless pattern) is kept to come back to, unless it is the daily.
void beginDaily();
// The next endless pattern (one more than those solved) is the next board. Whatever was kept is dropped.
void beginEndless();
// One of the 25 levels is the next board again: anything kept for after the daily is dropped.
void backToLevels();
// The daily puzzle was solved and its level-complete screen has ended: the play it interrupted is due
// to be taken up, or, with none kept, the levels come back.
void dailySolved();
// True when play kept for after the daily is due to be taken up.
bool pausedPlayDue();
// Takes up the play the daily interrupted: its board folded in over the daily's last screen, with its
// moves, its time so far and its cursor as they were.
void resumePausedPlay();

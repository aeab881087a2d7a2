// Whether a pass of the play loop may leave the screen as it stands, drawing the very picture the last drew.
//
// Each pass of the play loop redraws the speed button on canvas, copies the whole canvas to the screen
// and draws the cell cursor and the exit button over it: under software rendering the copy costs as
// much as a frame of a shift, sixty times a second while the player only thinks. A pass whose picture
// depends on nothing new draws the same pixels, so it may skip its drawing altogether.
#pragma once

// Decided once a pass, after the pointer's poll and before the speed button. True when the pass is
// quiet (no key down, no mouse button, the pointer where it was while the cell cursor shows, so nothing
// the player does can act or draw in it), the last pass was a quiet full one drawn from the same speed,
// speed and exit button lights and cursor, and that pass's drawing left the speed value's pixels on
// canvas as they were (its fixed point: the value is drawn over itself every pass). The screen is then
// the target with nothing to be drawn on it, so its present sends nothing.
bool playPassStill();
// After the speed button's drawing of a full pass: whether the canvas kept its pixels.
void notePlayPassDrawn();
// The next pass draws in full (a level opens; something else drew on canvas or the screen).
void forgetPlayPass();

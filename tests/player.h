// The scripted player: plays the level cycle through the scripted layer as a person at the mouse would.
#pragma once

#include <functional>
#include <vector>

#include "platform/script.h"

// What the player does with a level once it has opened.
enum class LevelPlay {
    Solve,   // one drag solves it; the level-complete screen is clicked once its hint shows
    Escape,  // Escape at once
    Own,     // nothing: the hook has queued input of its own
};

// Holds OK down through the start pages (one press ends all three waits), then meets every level at
// its first pointer snapshot, which the level cycle takes right after the level start.
struct ScriptedPlayer {
    // Called once per level, with the level on the screen and its scrambled board counted.
    std::function<LevelPlay(int level)> atLevelStart = [](int) { return LevelPlay::Solve; };
    // Every level opened, in order.
    std::vector<int> levels;
    // Virtual seconds each present costs. Above a finale tick (0.01 s) every pass counts a tick, so the
    // finale's walk takes a step every 16 passes.
    double presentCost = 0.011;

    // From start-up to one of the game's exits; returns the game's status.
    int play();

private:
    int clickedFor = 0;  // the level whose level-complete click is queued
};

// The primary button down (or up) at a point, for the mouse queue and timeline.
MouseSample pressAt(int x, int y);
MouseSample releaseAt(int x, int y);
// Makes the board one row shift from the goal (row 1 shifted left) and queues the drag to the right
// that solves it, released 2 s later. Returns the clock it was queued at.
double queueOneDragSolve();

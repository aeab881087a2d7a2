// Test fixtures: a scratch working directory with the game's media, fresh records, the scripted layer.
#pragma once

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/script.h"

// Runs each test in its own scratch directory whose media/ links to the repository's files, so the
// progress file and the capture file the game writes never touch the repository.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces one media file of the scratch directory by a copy the test may change or delete.
    std::string ownMediaFile(const std::string& relative);
    std::string dir;

private:
    std::string home;
};

// Every record, the drag and the scripted layer back at their process-start values.
void resetEverything();
// startUp, then the play screen of the given level composed, a capture taken and the level opened
// exactly as the level cycle opens it (reveal, scramble, counter).
void startAtLevel(int level);
// A 32-bit RGB value of the presented screen at (x, y).
unsigned screenPixel(int x, int y);
unsigned bitmapPixel(ALLEGRO_BITMAP* bitmap, int x, int y);
// A hash of the rectangle's pixels, to compare two pictures.
unsigned long long regionHash(ALLEGRO_BITMAP* bitmap, int x, int y, int w, int h);
// The primary button down at a point, for the mouse queue.
MouseSample pressAt(int x, int y);
MouseSample releaseAt(int x, int y);
// Makes the board one row shift from the goal (row 1 shifted left) and queues the drag to the right
// that solves it, released 2 s later. Returns the clock it was queued at, for timing the click the
// level-complete screen then waits for.
double queueOneDragSolve();
bool fileExists(const std::string& path);
// The whole file, byte for byte; empty when it cannot be read.
std::string fileContents(const std::string& path);
// Present and mouse hooks run in the middle of the game's drawing: one of these in a hook that draws
// puts the game's drawing target back when the hook ends.
struct KeepTarget {
    ALLEGRO_BITMAP* target = al_get_target_bitmap();
    ~KeepTarget() { al_set_target_bitmap(target); }
};
// A new bitmap holding the same picture; the drawing target stays what it was.
ALLEGRO_BITMAP* pictureCopy(ALLEGRO_BITMAP* bitmap);
// Pixels of the rectangle at (x, y) whose red, green or blue differ by more than `tolerance` between
// the two pictures (the memory path truncates where OpenGL rounds, hence the default of 1).
int differingPixels(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b, int x, int y, int w, int h, int tolerance = 1);

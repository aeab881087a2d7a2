// Test fixtures: a scratch working directory with the game's media, fresh records, the scripted layer.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "core/atlas.h"
#include "platform/display.h"
#include "platform/script.h"
#include "player.h"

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

// Every global of the game and the scripted layer back at their process-start values.
void resetEverything();
// startUp, then the play screen of the given level composed, a capture taken and the level opened
// exactly as the level cycle opens it (reveal, scramble, counter).
void startAtLevel(int level);
// A 32-bit RGB value of the presented screen at (x, y).
unsigned screenPixel(int x, int y);
unsigned bitmapPixel(ALLEGRO_BITMAP* bitmap, int x, int y);
// A hash of the rectangle's pixels, to compare two pictures.
unsigned long long regionHash(ALLEGRO_BITMAP* bitmap, int x, int y, int w, int h);
bool fileExists(const std::string& path);
// The whole file, byte for byte; empty when it cannot be read.
std::string fileContents(const std::string& path);
// Puts exactly these bytes in a new file at the path (whatever was there is removed first).
void writeFile(const std::string& path, const std::string& bytes);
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
// differingPixels over the whole 1024 x 768 picture.
int wholeDiff(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b);

// Opaque pixels of the atlas region that the picture does not show at (x, y) (1 per component allowed).
// A sprite drawn one pixel off, or another sprite, leaves many.
int spriteMisfits(ALLEGRO_BITMAP* picture, const Region& sprite, int x, int y);

// The box of the pixels painted exactly in one colour: the fully covered part of a text's letters.
struct Ink {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1, count = 0;
    bool operator==(const Ink& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom && count == o.count;
    }
};
std::ostream& operator<<(std::ostream& out, const Ink& ink);
// The ink of the colour in the rectangle at (x, y) of the picture.
Ink inkIn(ALLEGRO_BITMAP* picture, unsigned rgb, int x, int y, int w, int h);
// The ink the text leaves when drawn in the font and colour at (x, y) with the alignment, found by
// drawing it alone on black.
Ink textInk(ALLEGRO_FONT* font, const char* text, unsigned rgb, int x, int y, int align);

// What the keys of play add to an idle pass of the play loop, side by side with the pass's own canvas
// copy, interleaved in one run so machine noise hits both sides.
//
//   keys:   noting the snapshot, the play keys with nothing pressed, the hidden cursor
//   canvas: copying the 1024 x 768 canvas to the screen, as every pass of the play loop does
#include <allegro5/allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/records.h"
#include "input/keys.h"
#include "screens/keyactions.h"
#include "platform/script.h"

namespace {
ALLEGRO_BITMAP* screen;

void keysOfAnIdlePass()
{
    noteKeys(game.keyboardState);
    handlePlayKeys();
    drawBoardCursor();
}

void canvasCopy()
{
    al_set_target_bitmap(screen);
    al_draw_bitmap(resources.canvas, 0, 0, 0);
}

double secondsPer(const std::function<void()>& op, int reps)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) op();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / reps;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main()
{
    if (!al_init()) return 1;
    scriptReset();  // the scripted layer: no window, and nothing here reads input or presents
    screen = al_create_bitmap(screenWidth, screenHeight);
    resources.canvas = al_create_bitmap(screenWidth, screenHeight);
    std::vector<double> keys, copy, ratio;
    for (int round = 0; round < 15; ++round) {
        keys.push_back(secondsPer(keysOfAnIdlePass, 100000));
        copy.push_back(secondsPer(canvasCopy, 20));
        ratio.push_back(copy.back() / keys.back());
    }
    std::printf("idle pass: keys of play %8.1f ns   canvas copy %8.3f ms   the copy costs %.0fx the keys "
                "(median of 15 interleaved rounds)\n",
                median(keys) * 1e9, median(copy) * 1e3, median(ratio));
    return 0;
}

// Scripted tests of the level start: the goal, the darkened outgoing picture, the fold, the music fade.
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <map>
#include <vector>

#include "audio/music.h"
#include "harness.h"
#include "core/levels.h"
#include "draw/capture.h"
#include "screens/levelstart.h"
#include "screens/playscreen.h"
#include "core/records.h"
#include "shell/startup.h"

namespace {
void line(int y, ALLEGRO_COLOR colour, int thickness) { al_draw_line(0, y, 1024, y, colour, thickness); }

// One step of the fold as the game should draw it: pageB's rows above i mirrored below it, the three
// lines, then row i of the incoming page.
void foldStep(ALLEGRO_BITMAP* screen, ALLEGRO_BITMAP* incoming, ALLEGRO_BITMAP* outgoing, int i)
{
    KeepTarget keep;
    al_set_target_bitmap(screen);
    for (int j = 0; j < std::min(i, 40); ++j) al_draw_bitmap_region(outgoing, 0, i - j, 1024, 1, 0, i + j, 0);
    if (i <= 40) {
        line(2 * i, al_map_rgba(0, 0, 0, 1), 1);
        line(i + i / 2 + 1, al_map_rgba(22, 22, 22, 2), i - 2);
    } else {
        line(i + 38, al_map_rgba(1, 1, 1, 50), 4);
        line(i + 20, al_map_rgba(22, 22, 22, 2), 38);
    }
    line(i + 2, al_map_rgba(33, 33, 33, 2), 2);
    al_draw_bitmap_region(incoming, 0, i, 1024, 1, 0, i, 0);
}

// A level start's presents: the flip of the darkened capture's frame, then one per reveal step.
constexpr int flipPresent = 1;
int stepPresent(int step) { return 2 + step; }
}  // namespace

using LevelStart = GameTest;

TEST_F(LevelStart, LaysOutTheGoalDarkensTheOutgoingPictureAndFoldsStepByStep)
{
    constexpr int level = 17;
    startUp();
    // The outgoing screen: the intro picture, captured as it stands.
    selectScreen();
    al_draw_bitmap(resources.backdrop, 0, 0, 0);
    captureScreen();
    ALLEGRO_BITMAP* before = pictureCopy(screenBitmap());
    game.level = level;
    game.target.fill(9);
    buildPlayScreen();
    ALLEGRO_BITMAP* furniture = pictureCopy(resources.canvas);
    ALLEGRO_BITMAP* composedOn = resources.canvas;

    // The incoming page: row by row, left to right, each tile read 101 x 101, with its 24 x 24 preview.
    ALLEGRO_BITMAP* incoming = pictureCopy(furniture);
    al_set_target_bitmap(incoming);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c) {
            const int v = levelPatternTable[level - 1][9 * r + c];
            al_draw_bitmap_region(resources.atlas, 100 * v, 30, 101, 101, 60 + 100 * c, 200 + 100 * r, 0);
            al_draw_scaled_bitmap(resources.atlas, 100 * v, 30, 101, 101, 96 + 25 * c, 17 + 25 * r, 24, 24, 0);
        }
    al_draw_bitmap_region(resources.atlas, 413, 200, 38, 38, 968, 20, 0);
    // The outgoing page: the capture as read back, under a veil of (12, 12, 12) at alpha 99.
    ALLEGRO_BITMAP* outgoing = al_load_bitmap(captureFile);
    ASSERT_NE(outgoing, nullptr);
    al_set_target_bitmap(outgoing);
    al_draw_filled_rectangle(0, 0, 1024, 768, al_map_rgba(12, 12, 12, 99));

    const int base = scriptPresents(), reads = scriptMouseReads() + scriptKeyboardReads();
    ALLEGRO_BITMAP* model = nullptr;
    int flipMismatch = -1;
    std::map<int, int> stepMismatch, incomingRows, untouchedBelow;
    const std::map<int, int> firstUntouchedRow = {{0, 5}, {40, 82}, {41, 82}};
    scriptOnPresent([&](int n) {
        if (n - base == flipPresent) {
            flipMismatch = wholeDiff(screenBitmap(), before);
            model = pictureCopy(screenBitmap());
            return;
        }
        const int i = n - base - stepPresent(0);
        foldStep(model, incoming, outgoing, i);
        if (i != 0 && i != 40 && i != 41 && i != 767) return;
        stepMismatch[i] = wholeDiff(screenBitmap(), model);
        incomingRows[i] = differingPixels(screenBitmap(), incoming, 0, 0, 1024, i + 1);
        if (i == 767) return;
        const int y = firstUntouchedRow.at(i);
        untouchedBelow[i] = differingPixels(screenBitmap(), before, 0, y, 1024, 768 - y);
    });
    startLevel();
    ALLEGRO_BITMAP* targetAfter = al_get_target_bitmap();
    scriptOnPresent(nullptr);

    // The goal copy, column-major, as the level start makes it.
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(game.target[5 * c + r], levelPatternTable[level - 1][9 * r + c]) << c << "," << r;
    // The slots: pageA the composed play screen, pageB and canvas the darkened capture.
    EXPECT_EQ(resources.pageA, composedOn);
    EXPECT_EQ(resources.canvas, resources.pageB);
    EXPECT_NE(resources.pageB, composedOn);
    EXPECT_EQ(wholeDiff(resources.pageA, incoming), 0);
    EXPECT_EQ(wholeDiff(resources.pageB, outgoing), 0);
    // The board's shadow: the extra column at x 960 and row at y 700 stay, nothing beyond them.
    EXPECT_GT(differingPixels(resources.pageA, furniture, 960, 200, 1, 501, 0), 250);
    EXPECT_GT(differingPixels(resources.pageA, furniture, 60, 700, 901, 1, 0), 450);
    EXPECT_EQ(differingPixels(resources.pageA, furniture, 961, 200, 1, 502, 0), 0);
    EXPECT_EQ(differingPixels(resources.pageA, furniture, 60, 701, 902, 1, 0), 0);
    // The preview's one-pixel gaps show the background.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(differingPixels(resources.pageA, furniture, 96 + 25 * k + 24, 17, 1, 125, 0), 0) << "column gap " << k;
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(differingPixels(resources.pageA, furniture, 96, 17 + 25 * k + 24, 225, 1, 0), 0) << "row gap " << k;
    EXPECT_GT(differingPixels(resources.pageA, furniture, 96, 17, 224, 124, 0), 9 * 5 * 24 * 20);

    // The frames: the previous screen flipped once, then the 768 fold steps with their incoming rows.
    EXPECT_EQ(scriptPresents() - base, 1 + 768);
    EXPECT_EQ(flipMismatch, 0);
    for (int i : {0, 40, 41, 767}) {
        EXPECT_EQ(stepMismatch[i], 0) << "step " << i;
        EXPECT_EQ(incomingRows[i], 0) << "rows 0 to " << i << " at step " << i;
    }
    for (const auto& [i, mismatch] : untouchedBelow) EXPECT_EQ(mismatch, 0) << "below the fold at step " << i;
    EXPECT_EQ(wholeDiff(screenBitmap(), incoming), 0) << "the incoming page whole";
    EXPECT_EQ(targetAfter, screenBitmap());
    // Input is not looked at for the length of the level start.
    EXPECT_EQ(scriptMouseReads() + scriptKeyboardReads(), reads);
}

// The first level start lowers the gain every 20 steps, every later one every 13, whatever the gain:
// below zero it goes on falling. Each fade step comes after its step's present and rests 0.001 s.
TEST_F(LevelStart, MusicFadesThirtyNineThenSixtyStepsAndStops)
{
    startUp();
    selectScreen();
    al_draw_bitmap(resources.backdrop, 0, 0, 0);
    captureScreen();
    game.musicGain = 0.4f;  // the start pages' track as the intro left it
    selectMusic();
    playMusic();
    float gain = 0.4f;
    const struct {
        int level, divisor, fadeSteps;
    } starts[] = {{1, 20, 39}, {2, 13, 60}};
    for (const auto& start : starts) {
        SCOPED_TRACE(start.level);
        game.level = start.level;
        const std::size_t logBefore = musicLog().size();
        const int base = scriptPresents();
        const std::size_t restsBefore = scriptRests().size();
        std::vector<std::size_t> logAtPresent;
        scriptOnPresent([&](int) { logAtPresent.push_back(musicLog().size() - logBefore); });
        startLevel();
        scriptOnPresent(nullptr);

        std::vector<double> expectedRests;
        std::vector<float> expectedGains;
        int fadesBefore = 0;
        ASSERT_EQ(logAtPresent.size(), 769u);
        EXPECT_EQ(logAtPresent[flipPresent - 1], 0u);
        for (int i = 0; i < 768; ++i) {
            EXPECT_EQ(logAtPresent[stepPresent(i) - 1], std::size_t(fadesBefore)) << "step " << i;
            expectedRests.push_back(0.005);
            if (i % start.divisor != 0) continue;
            ++fadesBefore;
            gain = static_cast<float>(static_cast<double>(gain) - 0.01);
            expectedGains.push_back(gain);
            expectedRests.push_back(0.001);
        }
        EXPECT_EQ(fadesBefore, start.fadeSteps);
        EXPECT_EQ(std::vector<double>(scriptRests().begin() + restsBefore, scriptRests().end()), expectedRests);
        const std::vector<MusicEvent> log(musicLog().begin() + logBefore, musicLog().end());
        ASSERT_EQ(log.size(), expectedGains.size() + 1);
        for (std::size_t k = 0; k < expectedGains.size(); ++k) {
            EXPECT_EQ(log[k].kind, MusicEvent::Play);
            EXPECT_EQ(log[k].gain, expectedGains[k]) << "fade step " << k;
        }
        EXPECT_EQ(log.back().kind, MusicEvent::Stop);
        EXPECT_STREQ(log.back().track, "media/ogg/muz1.ogg");
        EXPECT_EQ(game.fadeStepDivisor, 13);
        EXPECT_EQ(scriptPresents() - base, 769);
    }
    EXPECT_NEAR(game.musicGain, 0.4 - 0.99, 1e-5);
    if (audioAvailable && resources.musicInstance) {
        EXPECT_FALSE(al_get_sample_instance_playing(resources.musicInstance));
    }
}

// The fold's lines at their rows. Flat pictures make every row one colour: the incoming page, the
// outgoing page in the fold, the screen below it, and each line over them a shade of its own, so the
// rows where the colour changes from the row above are the edges of the fold and of its three lines.
// A line of thickness t at y covers the rows whose centre lies from y - t/2 up to (not including)
// y + t/2: a line 2 thick at y covers rows y - 1 and y, a line 1 thick at y the row y - 1.
TEST_F(LevelStart, FoldLinesLieOnTheirRows)
{
    startUp();
    auto flat = [](int grey) {
        KeepTarget keep;
        ALLEGRO_BITMAP* page = al_create_bitmap(screenWidth, screenHeight);
        al_set_target_bitmap(page);
        al_clear_to_color(al_map_rgb(grey, grey, grey));
        return page;
    };
    ALLEGRO_BITMAP* incoming = flat(40);
    ALLEGRO_BITMAP* outgoing = flat(200);
    resources.pageA = incoming;
    resources.pageB = outgoing;
    selectScreen();
    al_clear_to_color(al_map_rgb(120, 120, 120));
    game.level = 0;  // no music fade
    struct Step {
        int i;
        std::vector<int> edges;  // rows from i on whose colour differs from the row above
    };
    const Step steps[] = {
        // Growing, i even: C on rows i + 1 and i + 2; B (y = i + i/2 + 1, i - 2 thick) on i + 2 to 2i - 1;
        // A (y = 2i, 1 thick) on 2i - 1, the fold's last row; below it the screen.
        {4, {5, 6, 7, 8}},
        {40, {41, 42, 43, 79, 80}},
        // Growing, i odd: B on i + 1 to 2i - 2, under C on i + 1 and i + 2; A alone on 2i - 1.
        {3, {4, 5, 6}},
        {7, {8, 10, 13, 14}},
        {39, {40, 42, 77, 78}},
        // Steady, from step 41: C on i + 1 and i + 2; B (y = i + 20, 38 thick) on i + 1 to i + 38;
        // A (y = i + 38, 4 thick) on i + 36 to i + 39, the fold's last row; below it the screen.
        {41, {42, 44, 77, 80, 81}},
        {300, {301, 303, 336, 339, 340}},
        {727, {728, 730, 763, 766, 767}},
    };
    std::map<int, std::vector<int>> seen;
    scriptOnPresent([&](int n) {
        const int i = n - 1;
        for (const Step& s : steps) {
            if (s.i != i) continue;
            for (int y = i; y < std::min(i + 60, screenHeight); ++y)
                if (screenPixel(500, y) != screenPixel(500, y - 1)) seen[i].push_back(y);
        }
    });
    revealTransition();
    scriptOnPresent(nullptr);
    for (const Step& s : steps) EXPECT_EQ(seen[s.i], s.edges) << "step " << s.i;
    resources.pageA = resources.pageB = nullptr;
    al_destroy_bitmap(incoming);
    al_destroy_bitmap(outgoing);
}

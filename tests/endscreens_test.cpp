// Scripted plays of the level-complete screen and the finale: frames, captures, texts, endings, music.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/music.h"
#include "harness.h"
#include "core/atlas.h"
#include "draw/capture.h"
#include "screens/endscreens.h"
#include "screens/playscreen.h"
#include "core/records.h"
#include "shell/startup.h"

namespace {
constexpr MouseSample buttonHeld{700, 100, 1};

unsigned long long fileHash(const char* path)
{
    ALLEGRO_BITMAP* picture = al_load_bitmap(path);
    if (!picture) return 0;
    const unsigned long long hash = regionHash(picture, 0, 0, screenWidth, screenHeight);
    al_destroy_bitmap(picture);
    return hash;
}

unsigned long long screenHash(const Region& r) { return regionHash(screenBitmap(), r.x, r.y, r.w, r.h); }

// The rectangle of `base` as it looks with `draw` done over it, for comparing with what was presented.
template <typename Draw>
unsigned long long hashWith(ALLEGRO_BITMAP* base, const Region& r, Draw draw)
{
    KeepTarget keep;
    ALLEGRO_BITMAP* copy = pictureCopy(base);
    al_set_target_bitmap(copy);
    draw();
    const unsigned long long hash = regionHash(copy, r.x, r.y, r.w, r.h);
    al_destroy_bitmap(copy);
    return hash;
}

unsigned long long backdropWithText(const Region& r, ALLEGRO_COLOR colour, int x, int y, const char* text)
{
    return hashWith(resources.backdrop, r, [&] {
        al_draw_text(resources.fontBold18, colour, x, y, ALLEGRO_ALIGN_CENTRE, text);
    });
}

void drawAtlasRegion(const Region& r, int x, int y)
{
    al_draw_bitmap_region(resources.atlas, r.x, r.y, r.w, r.h, x, y, 0);
}

// The screen split in two flat halves: black and white far apart, so a picture and its mirror differ.
void paintHalves(ALLEGRO_COLOR left, ALLEGRO_COLOR right)
{
    selectScreen();
    al_draw_filled_rectangle(0, 0, screenWidth / 2, screenHeight, left);
    al_draw_filled_rectangle(screenWidth / 2, 0, screenWidth, screenHeight, right);
}

// The solved board on the screen and the level's scramble in the capture file, as the play loop
// leaves them when it calls the level-complete screen.
void solvedLevelOnScreen(int level)
{
    startUp();
    game.level = level;
    buildPlayScreen();
    selectScreen();
    al_draw_bitmap(resources.canvas, 0, 0, 0);
    captureScreen();
    game.matchCount = boardCells;
}

void escapeFromNextRead() { scriptKeysFrom(scriptClock(), {ALLEGRO_KEY_ESCAPE}); }

// The group-text patch as the level-complete screen shows the slot's line over it.
unsigned long long groupTextOfSlot(int slot)
{
    EXPECT_FALSE(game.textLines[slot].empty()) << "slot " << slot;
    for (int other = 41; other <= 45; ++other) {
        if (other == slot) continue;
        EXPECT_NE(game.textLines[other], game.textLines[slot]) << "slots " << slot << ", " << other;
    }
    return backdropWithText(groupTextPatch, al_map_rgb(20, 120, 120), 675, 95, game.textLines[slot].c_str());
}
}  // namespace

// ---- Level complete ----

using LevelComplete = GameTest;

// Level 6 with the button held from before the screen: card and frame only up to frame 400, the
// capture of frame 400, the group text of slot 42 from frame 401, the hint and the click from 801.
TEST_F(LevelComplete, HeldButtonEndsTheScreenRightAfterFrame801)
{
    solvedLevelOnScreen(6);
    ALLEGRO_BITMAP* before = pictureCopy(screenBitmap());
    const unsigned long long scrambleCapture = fileHash(captureFile);
    ASSERT_NE(scrambleCapture, 0u);
    const unsigned long long groupText = groupTextOfSlot(42);
    const Region hintArea{392, 530, 240, 30};
    const unsigned long long hint = hashWith(before, hintArea, [] { drawAtlasRegion(levelDoneHint, 392, 530); });

    scriptMouseFrom(0, buttonHeld);
    unsigned long long frame400 = 0;
    scriptOnPresent([&](int frame) {
        if (frame == 400) {
            frame400 = regionHash(screenBitmap(), 0, 0, screenWidth, screenHeight);
            EXPECT_EQ(fileHash(captureFile), scrambleCapture) << "captured before frame 400 was shown";
            EXPECT_EQ(screenHash(groupTextPatch), regionHash(before, 450, 95, 500, 30)) << "group text before 401";
        }
        if (frame == 401) {
            EXPECT_EQ(screenHash(groupTextPatch), groupText) << "slot 42 at (675, 95) from 401";
        }
        if (frame == 800) {
            EXPECT_EQ(screenHash(hintArea), regionHash(before, 392, 530, 240, 30)) << "hint before 801";
        }
        if (frame == 801) {
            EXPECT_EQ(screenHash(hintArea), hint) << "hint at (392, 530) from 801";
        }
    });
    const auto restsBefore = scriptRests().size();
    levelCompleteScreen();

    EXPECT_EQ(scriptPresents(), 801);
    EXPECT_EQ(game.level, 7);
    EXPECT_EQ(game.matchCount, 0);
    EXPECT_EQ(fileHash(captureFile), frame400) << "the file holds frame 400 as it was shown";
    const std::vector<double> rests(scriptRests().begin() + restsBefore, scriptRests().end());
    EXPECT_EQ(rests, std::vector<double>(801, 0.01));
    // Music: the track of levels 6 to 10, started once at 0.6 and left playing.
    const auto& log = musicLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, MusicEvent::Select);
    EXPECT_STREQ(log[0].track, "media/ogg/Quessith.ogg");
    EXPECT_EQ(log[1].kind, MusicEvent::Play);
    EXPECT_FLOAT_EQ(log[1].gain, 0.6f);
    al_destroy_bitmap(before);
}

// Escape ends the screen on any frame, with the level advanced and the count cleared; before frame
// 400 the capture file keeps the level's scramble. After frame 400 the group text is the level
// group's own slot.
TEST_F(LevelComplete, EscapeOnAnyFrame)
{
    struct Case {
        int level;
        int escapeRead;  // the frame whose keyboard snapshot holds Escape; 0: already down in the play loop's
        int slot;
    };
    for (const Case& c : {Case{1, 0, 41}, Case{25, 250, 45}, Case{5, 402, 41}, Case{25, 401, 45}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", Escape read on frame " << c.escapeRead);
        resetEverything();
        std::remove(captureFile);
        solvedLevelOnScreen(c.level);
        const unsigned long long scrambleCapture = fileHash(captureFile);
        const unsigned long long groupText = groupTextOfSlot(c.slot);
        if (c.escapeRead == 0) {
            scriptQueueKeys({ALLEGRO_KEY_ESCAPE});
            readKeyboard(&game.keyboardState);
        }
        unsigned long long frame400 = 0, lastText = 0;
        scriptOnPresent([&](int frame) {
            if (frame == c.escapeRead - 1) escapeFromNextRead();
            if (frame == 400) frame400 = regionHash(screenBitmap(), 0, 0, screenWidth, screenHeight);
            lastText = screenHash(groupTextPatch);
        });
        const int presentsBefore = scriptPresents();
        levelCompleteScreen();
        EXPECT_EQ(scriptPresents() - presentsBefore, c.escapeRead);
        EXPECT_EQ(game.level, c.level + 1);
        EXPECT_EQ(game.matchCount, 0);
        EXPECT_EQ(fileHash(captureFile), c.escapeRead >= 400 ? frame400 : scrambleCapture);
        if (c.escapeRead > 400) {
            EXPECT_EQ(lastText, groupText) << "slot " << c.slot;
        }
    }
}

// Frames 1 to 19 draw the card with tint 0, frame 20 with 1; from frame 1001 the tint rises by one a
// frame and reaches 255, a plain copy of the card, on frame 1205. The frame's green turns at 255 and 45.
TEST_F(LevelComplete, CardTintAndGreenPulse)
{
    solvedLevelOnScreen(11);
    ALLEGRO_BITMAP* before = pictureCopy(screenBitmap());
    const Region card{220, 350, 590, 115};
    // The card's pixels that are opaque in the atlas, and how many of them the screen shows otherwise.
    std::vector<std::pair<int, int>> opaque;
    for (int y = 0; y < card.h; ++y)
        for (int x = 0; x < card.w; ++x)
            if (al_get_pixel(resources.atlas, levelDoneCard.x + x, levelDoneCard.y + y).a >= 1) opaque.push_back({x, y});
    auto cardMisfits = [&] {
        int misfits = 0;
        for (auto [x, y] : opaque)
            misfits += bitmapPixel(resources.atlas, levelDoneCard.x + x, levelDoneCard.y + y) !=
                       screenPixel(card.x + x, card.y + y);
        return misfits;
    };
    const int cardPixels = static_cast<int>(opaque.size());
    ASSERT_GT(cardPixels, 10000);
    struct Green {
        int frame, green;
    };
    const Green pulse[] = {{1, 105}, {30, 250}, {31, 255}, {32, 250}, {72, 50}, {73, 45}, {74, 50}, {115, 255}, {116, 250}};
    const unsigned long long cardBefore = regionHash(before, card.x, card.y, card.w, card.h);
    scriptOnPresent([&](int frame) {
        for (const Green& g : pulse)
            if (frame == g.frame) {
                // The outline from (59, 199) to (962, 702), 2 thick, on all four sides.
                const unsigned expected = 0x160016u | (unsigned(g.green) << 8);
                for (auto [x, y] : {std::pair{58, 450}, {59, 300}, {961, 450}, {962, 600}, {500, 198}, {500, 199},
                                    {300, 701}, {300, 702}})
                    EXPECT_EQ(screenPixel(x, y), expected) << "frame " << frame << " at " << x << ", " << y;
            }
        if (frame == 19) {
            EXPECT_EQ(screenHash(card), cardBefore) << "tint 0 on frames 1 to 19";
        }
        if (frame == 20) {
            EXPECT_NE(screenHash(card), cardBefore) << "tint 1 from frame 20";
        }
        if (frame == 1204) {
            EXPECT_EQ(cardMisfits(), cardPixels) << "tint 254 leaves every pixel short";
        }
        if (frame == 1205) {
            EXPECT_EQ(cardMisfits(), 0) << "tint 255 on frame 1205";
        }
        if (frame == 1205) escapeFromNextRead();
    });
    levelCompleteScreen();
    EXPECT_EQ(scriptPresents(), 1206);
    al_destroy_bitmap(before);
}

// ---- Finale ----

namespace {
// Follows a finale through the scripted layer: which present belongs to the reveal, to which pass of
// the walk (each pass takes one keyboard snapshot), or to the sweep (which sets the gain before each
// of its presents; the walk never touches the music).
struct FinaleWatch {
    int readsAtStart = scriptKeyboardReads();
    std::size_t musicAtWalk = 0;
    int revealPresents = 0, walkPresents = 0, sweepPresents = 0;
    double clockAtRevealEnd = 0;
    std::size_t restsAtFirstPass = 0, restsAtLastPass = 0;
    int passes() const { return scriptKeyboardReads() - readsAtStart; }
    // Sorts the present just made; calls onPass(pass) or onSweep(step).
    template <typename OnPass, typename OnSweep>
    void present(OnPass onPass, OnSweep onSweep)
    {
        if (passes() == 0) {
            ++revealPresents;
            clockAtRevealEnd = scriptClock();
            return;
        }
        if (walkPresents == 0) {
            musicAtWalk = musicLog().size();
            restsAtFirstPass = scriptRests().size();
        }
        if (musicLog().size() == musicAtWalk) {
            ++walkPresents;
            restsAtLastPass = scriptRests().size();
            onPass(passes());
        } else {
            onSweep(++sweepPresents);
        }
    }
};

// With a present costing more than a tick, every pass counts a tick: walk step s is drawn first on
// pass 16 * s + 2 (pass 1 counts the first tick, pass 17 makes the first step).
constexpr int firstPassOfStep(int s) { return 16 * s + 2; }
constexpr double presentAboveATick = 0.02;

int blackIn(ALLEGRO_BITMAP* picture, int y, int from, int to)
{
    int black = 0;
    for (int x = from; x < to; ++x) black += bitmapPixel(picture, x, y) == 0;
    return black;
}
int blackIn(int y, int from, int to) { return blackIn(screenBitmap(), y, from, to); }
}  // namespace

using Finale = GameTest;

// The last level's screen left with Escape on frame 10 (no capture), then the whole finale with Escape
// held until the snapshot of pass 2256, where the walk step is still 140. The foreground is a small
// picture of the test's own, half of it magenta: the 17,000 passes of the walk draw it every time.
TEST_F(Finale, PlayedWholeEndsByItselfAtStep1086)
{
    startUp();
    {
        ALLEGRO_BITMAP* picture = al_create_bitmap(320, 130);
        al_set_target_bitmap(picture);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        al_draw_filled_rectangle(0, 40, 320, 130, al_map_rgb(30, 90, 60));
        al_draw_filled_rectangle(150, 0, 170, 40, al_map_rgb(200, 180, 40));
        ASSERT_TRUE(al_save_bitmap(ownMediaFile(finaleForegroundFile).c_str(), picture));
        al_destroy_bitmap(picture);
    }
    game.level = 25;
    buildPlayScreen();
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255), black = al_map_rgb(0, 0, 0);
    paintHalves(white, black);
    captureScreen();  // level 25's scramble, as the file holds it
    paintHalves(black, white);
    game.matchCount = boardCells;
    game.fadeStepDivisor = 13;  // as every level start after the first leaves it
    EXPECT_FALSE(scriptCursorHidden());
    scriptSetPresentCost(presentAboveATick);
    scriptOnPresent([](int frame) {
        if (frame == 9) escapeFromNextRead();
    });
    levelCompleteScreen();
    ASSERT_EQ(scriptPresents(), 10);
    ASSERT_EQ(game.level, 26);

    ALLEGRO_BITMAP* foreground = al_load_bitmap(finaleForegroundFile);
    al_convert_mask_to_alpha(foreground, al_map_rgb(255, 0, 255));
    const Region ground{0, 474, screenWidth, screenHeight - 474};
    auto groundAtStep = [&](int s) {
        return hashWith(resources.backdrop, ground, [&] {
            drawAtlasRegion(finaleFigure, 984 - s, 476);
            al_draw_bitmap(foreground, 4, 474, 0);
        });
    };
    const Region plateAbovePatch{420, 250, 200, 30}, plateUnderPatch{420, 280, 200, 6};
    const unsigned long long plate = hashWith(resources.backdrop, plateAbovePatch, [] {
        drawAtlasRegion(finalePlate, 420, 250);
    });
    const unsigned long long escapeLine =
        backdropWithText(finaleTextPatch, al_map_rgb(144, 122, 34), 550, 300, "ESC to wyjscie z gry");
    const std::size_t musicAtStart = musicLog().size();

    FinaleWatch watch;
    bool cursorHiddenAtFirstPresent = false;
    scriptOnPresent([&](int) {
        watch.present(
            [&](int pass) {
                if (pass == 1) {
                    EXPECT_EQ(screenHash(ground), groundAtStep(0)) << "figure at x 984 behind the foreground";
                }
                if (pass == firstPassOfStep(81) - 1) {
                    EXPECT_EQ(screenHash(plateAbovePatch), regionHash(resources.backdrop, 420, 250, 200, 30))
                        << "no plate at step 80";
                }
                if (pass == firstPassOfStep(81)) {
                    EXPECT_EQ(screenHash(plateAbovePatch), plate) << "plate at (420, 250) from step 81";
                    EXPECT_EQ(screenHash(plateUnderPatch), regionHash(resources.backdrop, 420, 280, 200, 6))
                        << "the text patch covers the plate's lowest rows";
                    EXPECT_EQ(screenHash(ground), groundAtStep(81));
                }
                if (pass == firstPassOfStep(141) - 1) {
                    EXPECT_EQ(screenHash(finaleTextPatch), regionHash(resources.backdrop, 362, 280, 300, 250))
                        << "no Escape line at step 140";
                }
                if (pass == firstPassOfStep(141)) {
                    EXPECT_EQ(screenHash(finaleTextPatch), escapeLine) << "Escape line from step 141";
                }
                if (pass == 2256) scriptKeysFrom(scriptClock(), {});
                if (pass == firstPassOfStep(800)) {
                    EXPECT_EQ(screenHash(ground), groundAtStep(800)) << "figure at x 184, partly behind the foreground";
                }
                if (pass == firstPassOfStep(1086) - 1) {
                    EXPECT_EQ(screenHash(ground), groundAtStep(1085));
                }
            },
            [&](int j) {
                // Lines from the sides inwards: after step j, j black columns on each side of row 100
                // (give or take the one the rasteriser rounds to either side of x = j).
                if (j == 1 || j == 100 || j == 511) {
                    EXPECT_NEAR(blackIn(100, 0, 512), j, 1) << "sweep step " << j;
                    EXPECT_NEAR(blackIn(100, 512, 1024), j, 1) << "sweep step " << j;
                }
            });
        if (watch.revealPresents == 1) cursorHiddenAtFirstPresent = scriptCursorHidden();
        // Reveal step 300: the fold below row 300 mirrors the darkened capture (white left, black right),
        // not the picture that was on the screen (black left, white right).
        if (watch.revealPresents == 1 + 1 + 300) {
            for (int y : {305, 315, 325}) {
                const unsigned left = screenPixel(100, y) >> 16, right = screenPixel(900, y) >> 16;
                EXPECT_GT(int(left) - int(right), 100) << "fold row " << y;
            }
        }
    });
    ASSERT_EQ(blackIn(resources.backdrop, 100, 0, 1024), 0) << "the backdrop's row 100 must have no black pixel";
    finaleScreen();

    EXPECT_TRUE(cursorHiddenAtFirstPresent);
    EXPECT_EQ(watch.revealPresents, 1 + 768);
    // Step 1086 is first reached on pass 17378: that pass draws and leaves without presenting.
    EXPECT_EQ(watch.passes(), firstPassOfStep(1086));
    EXPECT_EQ(watch.walkPresents, firstPassOfStep(1086) - 1);
    EXPECT_EQ(watch.restsAtLastPass, watch.restsAtFirstPass) << "the walk rests nowhere";
    EXPECT_EQ(watch.sweepPresents, 512);
    EXPECT_GE(blackIn(100, 0, 1024), 1022) << "the two sides meet at x 512";
    const std::vector<double> sweepRests(scriptRests().end() - 512, scriptRests().end());
    EXPECT_EQ(sweepRests, std::vector<double>(512, 0.005));
    EXPECT_EQ(game.level, 26);
    EXPECT_TRUE(scriptCursorHidden());
    // The reveal's slots: the capture, darkened, in pageB and canvas; the play background in pageA.
    EXPECT_EQ(resources.canvas, resources.pageB);
    EXPECT_EQ(resources.pageA, resources.backdrop);
    EXPECT_NEAR(bitmapPixel(resources.canvas, 100, 100) >> 16, 168, 1);  // white under (12, 12, 12, 99)
    EXPECT_NEAR(bitmapPixel(resources.canvas, 900, 100) >> 16, 12, 1);

    // Music: the last screen's track faded in the reveal and stopped, the finale's track at 0.9 from the
    // walk on, 512 sweep steps at 0.1 x (500 - j) / 66, then stopped.
    const std::vector<MusicEvent> log(musicLog().begin() + musicAtStart, musicLog().end());
    ASSERT_EQ(log.size(), 60 + 3 + 512 + 1);
    EXPECT_EQ(log[60].kind, MusicEvent::Stop);
    EXPECT_EQ(log[61].kind, MusicEvent::Select);
    EXPECT_STREQ(log[61].track, "media/ogg/Mirtallo.ogg");
    EXPECT_EQ(log[62].kind, MusicEvent::Play);
    EXPECT_FLOAT_EQ(log[62].gain, 0.9f);
    EXPECT_GE(log[61].time, watch.clockAtRevealEnd);
    int wrongSteps = 0, firstWrong = 0;
    for (int j = 1; j <= 512; ++j) {
        const MusicEvent& e = log[62 + j];
        if (e.kind == MusicEvent::Play && std::fabs(e.gain - (500 - j) * 0.1 / 66) < 1e-6) continue;
        if (wrongSteps++ == 0) firstWrong = j;
    }
    EXPECT_EQ(wrongSteps, 0) << "sweep steps without a play at 0.1 x (500 - j) / 66, the first " << firstWrong;
    EXPECT_NEAR(log[62 + 512].gain, -0.018, 0.0005);
    EXPECT_EQ(log.back().kind, MusicEvent::Stop);
    EXPECT_STREQ(log.back().track, "media/ogg/Mirtallo.ogg");
    al_destroy_bitmap(foreground);
}

// Escape held all along: the walk ends after presenting the first pass whose step is above 140, and
// the finale text is left in the atlas. The banner starts 426 pixels beyond the right edge and comes
// into view only after 55,000 frames, so this run draws the screen 500 pixels further left, where the
// banner's left edge can be followed: one pixel further left on frames 131, 261, ...
TEST_F(Finale, EscapeCountsFromStep141AndTheBannerMovesEvery130Frames)
{
    startUp();
    game.level = 25;
    buildPlayScreen();
    captureScreen();
    game.level = 26;
    game.fadeStepDivisor = 13;
    const ALLEGRO_COLOR plain = al_map_rgb(40, 0, 40);
    selectScreen();
    al_clear_to_color(plain);
    ALLEGRO_TRANSFORM shift;
    al_identity_transform(&shift);
    al_translate_transform(&shift, -500, 0);
    al_use_transform(&shift);
    scriptSetPresentCost(presentAboveATick);
    scriptKeysFrom(0, {ALLEGRO_KEY_ESCAPE});

    // Right of x 528 only the banner draws in its rows; the shifted ground and foreground end before.
    const int bannerRow = 725;
    auto bannerLeftEdge = [&] {
        for (int x = 600; x < screenWidth; ++x)
            if (screenPixel(x, bannerRow) != 0x280028u) return x;
        return screenWidth;
    };
    struct Edge {
        int pass, x;
    };
    const Edge edges[] = {{1, 950}, {130, 950}, {131, 949}, {260, 949}, {261, 948}, {2257, 950 - 17}};
    std::vector<Edge> seen;
    FinaleWatch watch;
    scriptOnPresent([&](int) {
        watch.present(
            [&](int pass) {
                for (const Edge& e : edges)
                    if (pass == e.pass) seen.push_back({pass, bannerLeftEdge()});
            },
            [](int) {});
    });
    finaleScreen();
    selectScreen();
    al_identity_transform(&shift);
    al_use_transform(&shift);

    EXPECT_EQ(watch.walkPresents, firstPassOfStep(141) - 1);
    EXPECT_EQ(watch.passes(), firstPassOfStep(141) - 1);
    EXPECT_EQ(watch.sweepPresents, 512);
    ASSERT_EQ(seen.size(), std::size(edges));
    for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k].x, edges[k].x) << "banner on frame " << seen[k].pass;

    // The finale text, outlined in black, in the atlas's banner region.
    ALLEGRO_BITMAP* atlas = al_load_bitmap(atlasFile);
    al_convert_mask_to_alpha(atlas, al_map_rgb(255, 0, 255));
    const Region banner = finaleBanner;
    const unsigned long long written = hashWith(atlas, banner, [] {
        const char* text = game.textLines[46].c_str();
        for (auto [x, y] : {std::pair{9, 360}, {11, 360}, {10, 359}, {10, 361}})
            al_draw_text(resources.fontBold20, al_map_rgb(0, 0, 0), x, y, ALLEGRO_ALIGN_LEFT, text);
        al_draw_text(resources.fontBold20, al_map_rgb(44, 144, 166), 10, 360, ALLEGRO_ALIGN_LEFT, text);
    });
    ASSERT_FALSE(game.textLines[46].empty());
    EXPECT_NE(regionHash(atlas, banner.x, banner.y, banner.w, banner.h), written);
    EXPECT_EQ(regionHash(resources.atlas, banner.x, banner.y, banner.w, banner.h), written);
    al_destroy_bitmap(atlas);
}

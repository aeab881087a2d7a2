// Start-up and shutdown: what is loaded and created, the failure paths.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>

#include <cstdlib>
#include <fstream>

#include "audio/music.h"
#include "harness.h"
#include "draw/capture.h"
#include "core/records.h"
#include "shell/startup.h"

using Startup = GameTest;

TEST_F(Startup, CreatesEveryResourceAndFillsTheTexts)
{
    startUp();
    // The window at the designed size: the screen bitmap is its picture.
    EXPECT_EQ(al_get_bitmap_width(screenBitmap()), 1024);
    EXPECT_EQ(al_get_bitmap_height(screenBitmap()), 768);
    EXPECT_STREQ(scriptWindowTitle(), "Plexaro  v1.5  (Allegro5) 1024x768");
    EXPECT_TRUE(scriptCursorSet());
    struct Size {
        ALLEGRO_BITMAP* bitmap;
        int w, h;
    };
    const Size sizes[] = {{resources.canvas, 1024, 768}, {resources.pageA, 1024, 768}, {resources.pageB, 1024, 768},
                          {resources.pageC, 1024, 768},  {resources.rowStrip, 901, 100}, {resources.columnStrip, 100, 501},
                          {resources.backdrop, 1024, 768}};
    for (const Size& s : sizes) {
        EXPECT_EQ(al_get_bitmap_width(s.bitmap), s.w);
        EXPECT_EQ(al_get_bitmap_height(s.bitmap), s.h);
    }
    EXPECT_GE(al_get_bitmap_width(resources.atlas), 1175);
    EXPECT_GE(al_get_bitmap_height(resources.atlas), 535);
    EXPECT_EQ(al_get_font_line_height(resources.fontRegular24) > al_get_font_line_height(resources.fontBold14), true);
    // Each font at its size and in its face: the lines grow with the size, and at 20 the bold face is
    // the wider of the two.
    const int line14 = al_get_font_line_height(resources.fontBold14),
              line18 = al_get_font_line_height(resources.fontBold18),
              line20 = al_get_font_line_height(resources.fontBold20),
              line24 = al_get_font_line_height(resources.fontRegular24);
    EXPECT_LT(line14, line18);
    EXPECT_LT(line18, line20);
    EXPECT_EQ(al_get_font_line_height(resources.fontRegular20), line20);
    EXPECT_LT(line20, line24);
    EXPECT_GT(al_get_text_width(resources.fontBold20, "Wzór SPEED"),
              al_get_text_width(resources.fontRegular20, "Wzór SPEED"));
    EXPECT_FALSE(game.textLines[20].empty());
    EXPECT_FALSE(game.textLines[46].empty());
    // pageA must start fully transparent: the intro shows it through slices over its picture.
    unsigned char r, g, b, a;
    al_unmap_rgba(al_get_pixel(resources.pageA, 500, 300), &r, &g, &b, &a);
    EXPECT_EQ(a, 0);
    // The screen starts opaque black, the black the intro fades in from.
    al_unmap_rgba(al_get_pixel(screenBitmap(), 10, 10), &r, &g, &b, &a);
    EXPECT_EQ(r + g + b, 0);
    EXPECT_EQ(a, 255);
}

TEST_F(Startup, OnlyExactMagentaBecomesTransparent)
{
    // A small atlas and cursor of our own: exact magenta beside a one-off magenta.
    const std::string atlasPath = ownMediaFile("media/grafika/plx_abc.png");
    const std::string cursorPath = ownMediaFile("media/grafika/plx_strzalka.png");
    al_init();
    al_init_image_addon();
    ALLEGRO_BITMAP* picture = al_create_bitmap(1200, 540);
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgb(255, 0, 255));
    al_put_pixel(1, 0, al_map_rgb(254, 0, 255));
    al_put_pixel(2, 0, al_map_rgb(255, 1, 255));
    ASSERT_TRUE(al_save_bitmap(atlasPath.c_str(), picture));
    ASSERT_TRUE(al_save_bitmap(cursorPath.c_str(), picture));
    al_destroy_bitmap(picture);
    startUp();
    for (ALLEGRO_BITMAP* loaded : {resources.atlas, resources.cursorImage}) {
        unsigned char r, g, b, a;
        al_unmap_rgba(al_get_pixel(loaded, 0, 0), &r, &g, &b, &a);
        EXPECT_EQ(a, 0);
        al_unmap_rgba(al_get_pixel(loaded, 1, 0), &r, &g, &b, &a);
        EXPECT_EQ(a, 255);
        al_unmap_rgba(al_get_pixel(loaded, 2, 0), &r, &g, &b, &a);
        EXPECT_EQ(a, 255);
    }
}

TEST_F(Startup, SeedsTheScrambleFromTheCalendarTime)
{
    scriptSetCalendar(1234567);
    startUp();
    const int first = std::rand();
    std::srand(1234567);
    EXPECT_EQ(first, std::rand());
}

// A forked child would inherit the audio threads' locks and hang in the library's exit handler;
// the threadsafe style starts the child afresh.
static void deathTestsStartAfresh() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

// Every picture and font the run will need, and the click, is checked before the first page: missing,
// replaced by other bytes, or cut off halfway, it stops the game with its name and status 1.
TEST_F(Startup, AMissingOrDamagedAssetStopsWithItsName)
{
    deathTestsStartAfresh();
    const char* const assets[] = {"media/grafika/plx_wstep.png", "media/grafika/plx_abc.png",
                                  "media/grafika/plx_strzalka.png", "media/grafika/plx_tlo.png",
                                  "media/grafika/plx_tlo1.png", "media/ogg/s1.ogg",
                                  "media/verdana.ttf", "media/verdanab.ttf"};
    for (const char* asset : assets) {
        SCOPED_TRACE(asset);
        const std::string own = ownMediaFile(asset);
        std::ifstream whole(own, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        std::remove(own.c_str());
        EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(1), asset);
        std::ofstream(own, std::ios::binary) << "not what it should be";
        EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(1), asset);
        std::ofstream(own, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
        EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(1), asset);
        std::ofstream(own, std::ios::binary | std::ios::trunc) << bytes;
    }
}

TEST_F(Startup, NoWindowStopsWithAMessage)
{
    deathTestsStartAfresh();
    scriptFailWindow(true);
    EXPECT_EXIT(startUp(), ::testing::ExitedWithCode(1), "no window could be opened");
}

TEST_F(Startup, ShutdownReleasesAndRemovesTheCapture)
{
    startUp();
    captureScreen();
    ASSERT_TRUE(fileExists("ekran.png"));
    shutdownGame();
    EXPECT_FALSE(fileExists("ekran.png"));
    EXPECT_EQ(resources.canvas, nullptr);
    EXPECT_EQ(resources.clickSample, nullptr);
    shutdownGame();  // a missing capture file is no error
}

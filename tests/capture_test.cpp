// Scripted tests of the screen capture file: the picture survives a file that cannot be written or read.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "core/records.h"
#include "draw/capture.h"
#include "harness.h"
#include "screens/playscreen.h"
#include "shell/startup.h"

using Capture = GameTest;

// Whatever happens to the file between capture and load, loadCapture must still return the full
// picture shown at capture time.
TEST_F(Capture, SurvivesAFileThatCannotBeWrittenOrRead)
{
    startUp();
    buildPlayScreen();
    selectScreen();
    // The screen shows the canvas, so its hash is what every loaded capture must match.
    al_draw_bitmap(resources.canvas, 0, 0, 0);
    const unsigned long long shown = regionHash(screenBitmap(), 0, 0, 1024, 768);
    struct Damage {
        const char* what;
        void (*before)();  // before the capture
        void (*after)();   // between the capture and the load
    };
    const Damage cases[] = {
        {"a directory in its place", [] { mkdir("ekran.png", 0755); }, [] {}},
        {"damaged after writing", [] {}, [] { std::ofstream("ekran.png") << "garbage"; }},
        {"removed after writing", [] {}, [] { std::remove("ekran.png"); }},
        {"wrong picture after writing", [] {},
         [] {
             ALLEGRO_BITMAP* small = al_create_bitmap(10, 10);
             al_save_bitmap("ekran.png", small);
             al_destroy_bitmap(small);
         }},
    };
    for (const Damage& d : cases) {
        // A directory or file left by the previous case is cleared first.
        rmdir("ekran.png");
        std::remove("ekran.png");
        d.before();
        captureScreen();
        d.after();
        ALLEGRO_BITMAP* loaded = loadCapture();
        // A null result stops the test, since the hash and the destroy below need a bitmap.
        ASSERT_NE(loaded, nullptr) << d.what;
        EXPECT_EQ(regionHash(loaded, 0, 0, 1024, 768), shown) << d.what;
        al_destroy_bitmap(loaded);
    }
}

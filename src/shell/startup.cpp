// Start-up in its fixed order, with a clear stop for missing assets, and the exit button's shutdown.
#include "startup.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "../audio/music.h"
#include "../files/settings.h"
#include "../files/textfile.h"
#include "../core/atlas.h"
#include "../core/colours.h"
#include "../draw/capture.h"
#include "../platform/display.h"
#include "../core/records.h"
#include "../core/media.h"
#include "../screens/shifts.h"

// The pictures start-up needs are decoded (and their magenta made transparent) on another core while
// the window opens, which takes about as long; they are taken, uploaded and checked afterwards in the
// fixed order, so a missing or damaged one is reported exactly where it would be without the head start.
struct EarlyPicture {
    const char* path;
    bool masked;
    ALLEGRO_BITMAP* picture;
};
static EarlyPicture earlyPictures[] = {{introBackgroundFile, false, nullptr},
                                       {atlasFile, true, nullptr},
                                       {cursorFile, true, nullptr},
                                       {playBackgroundFile, false, nullptr},
                                       {finaleForegroundFile, false, nullptr}};
static std::thread pictureDecoder;

static void startDecodingPictures()
{
    pictureDecoder = std::thread([] {
        // Plain memory bitmaps: nothing of the window is touched from here.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        for (EarlyPicture& early : earlyPictures) {
            early.picture = al_load_bitmap(early.path);
            if (early.picture && early.masked) al_convert_mask_to_alpha(early.picture, colourOf(maskColour));
        }
    });
}

// Every way out of start-up comes through here first: the decoder may still be running.
static void finishDecodingPictures()
{
    if (pictureDecoder.joinable()) pictureDecoder.join();
}

// The decoded picture, now the caller's; null when it could not be read.
static ALLEGRO_BITMAP* decodedPicture(const char* path)
{
    finishDecodingPictures();
    for (EarlyPicture& early : earlyPictures) {
        if (std::strcmp(early.path, path) != 0) continue;
        ALLEGRO_BITMAP* picture = early.picture;
        early.picture = nullptr;
        return picture;
    }
    return nullptr;
}

[[noreturn]] static void stopStarting(const char* what)
{
    finishDecodingPictures();
    std::fprintf(stderr, "Plexaro cannot start: %s\n", what);
    std::exit(failedStartStatus);
}

static void require(bool done, const char* what)
{
    if (!done) stopStarting(what);
}

[[noreturn]] static void missingAsset(const char* kind, const char* path)
{
    finishDecodingPictures();
    std::fprintf(stderr,
                 "Plexaro cannot start: the %s \"%s\" is missing or unreadable.\n"
                 "Run the game from the folder that holds media/.\n",
                 kind, path);
    std::exit(failedStartStatus);
}

static ALLEGRO_BITMAP* newPage(int width, int height)
{
    ALLEGRO_BITMAP* page = al_create_bitmap(width, height);
    require(page != nullptr, "not enough memory for the screen pages");
    return page;
}

static ALLEGRO_BITMAP* loadPicture(const char* path)
{
    ALLEGRO_BITMAP* picture = decodedPicture(path);
    if (!picture) missingAsset("picture", path);
    // Into the window's memory when there is a window (a plain memory bitmap without one).
    al_convert_bitmap(picture);
    return picture;
}

// The play background and the finale foreground are loaded when they are first shown, long after
// start-up; a missing or damaged one must stop the game here, not in the middle of a run.
static void checkPicture(const char* path)
{
    ALLEGRO_BITMAP* picture = decodedPicture(path);
    if (!picture) missingAsset("picture", path);
    al_destroy_bitmap(picture);
}

static ALLEGRO_FONT* loadFont(const char* path, int size)
{
    ALLEGRO_FONT* font = al_load_ttf_font(path, size, 0);
    if (!font) missingAsset("font", path);
    return font;
}

// Decoded even without a sound device (only playing needs one), so a damaged click is reported anyway.
static void loadClick()
{
    resources.clickSample = al_load_sample(clickFile);
    if (!resources.clickSample) missingAsset("sound", clickFile);
}

static void createScratchBitmaps()
{
    resources.canvas = newPage(screenWidth, screenHeight);
    resources.pageA = newPage(screenWidth, screenHeight);
    resources.pageB = newPage(screenWidth, screenHeight);
    resources.pageC = newPage(screenWidth, screenHeight);
    resources.rowStrip = newPage(rowStripWidth, rowStripHeight);
    resources.columnStrip = newPage(columnStripWidth, columnStripHeight);
    // The intro writes its lines onto pageA and shows it through slices: it must start transparent,
    // which a new video bitmap does not promise.
    al_set_target_bitmap(resources.pageA);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
}

static constexpr const char* windowTitle = "Plexaro  v" PLEXARO_VERSION "  (Allegro5) 1024x768";

static void openGameWindow()
{
    resources.display = openWindow(screenWidth, screenHeight);
    require(resources.display != nullptr,
            "no window could be opened. Plexaro needs a graphical display: start it from a desktop "
            "session, or under a virtual one (xvfb-run -s \"-screen 0 1024x768x24\" build/plexaro).");
    setWindowTitle(windowTitle);
}

void startUp()
{
    require(startLibrary(), "the Allegro library did not start");
    installInput();
    require(al_init_image_addon(), "the picture loader did not start");
    require(al_init_ttf_addon(), "the font loader did not start");
    std::srand(static_cast<unsigned>(calendarTime()));
    require(al_init_primitives_addon(), "the drawing addon did not start");
    setUpAudio();
    startDecodingPictures();
    // Before the window opens: it opens fullscreen when the player left it so.
    loadSettings();
    showFullscreen(game.fullscreen);
    applyMute();
    openGameWindow();
    createScratchBitmaps();
    resources.backdrop = loadPicture(introBackgroundFile);
    resources.atlas = loadPicture(atlasFile);
    resources.cursorImage = loadPicture(cursorFile);
    checkPicture(playBackgroundFile);
    checkPicture(finaleForegroundFile);
    setWindowCursor(resources.cursorImage, 0, 0);
    loadClick();
    // Seeded a second time on purpose, from the clock as it stands after the pictures and the click:
    // the game has always done so, and a run replayed from a given second depends on this seed.
    std::srand(static_cast<unsigned>(calendarTime()));
    resources.fontBold14 = loadFont(boldFontFile, 14);
    resources.fontRegular20 = loadFont(regularFontFile, 20);
    resources.fontBold18 = loadFont(boldFontFile, 18);
    resources.fontBold20 = loadFont(boldFontFile, 20);
    resources.fontRegular24 = loadFont(regularFontFile, 24);
    loadTextLines();
    loadLabels();
}

void shutdownGame()
{
    ALLEGRO_BITMAP** const slots[] = {
        &resources.backdrop, &resources.atlas,       &resources.canvas,      &resources.pageA,      &resources.pageB,
        &resources.rowStrip, &resources.columnStrip, &resources.pageC,       &resources.cursorImage,
    };
    // Each bitmap once, even if two slots should ever name the same one; emptied slots never dangle.
    for (ALLEGRO_BITMAP** slot : slots) {
        ALLEGRO_BITMAP* bitmap = *slot;
        if (!bitmap) continue;
        for (ALLEGRO_BITMAP** other : slots)
            if (*other == bitmap) *other = nullptr;
        al_destroy_bitmap(bitmap);
    }
    if (resources.clickSample) al_destroy_sample(resources.clickSample);
    resources.clickSample = nullptr;
    std::remove(captureFile);
}

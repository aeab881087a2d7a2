// Test fixtures: a scratch working directory with the game's media, fresh records, the scripted layer.
#include "harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio/music.h"
#include "core/records.h"
#include "draw/capture.h"
#include "screens/playscreen.h"
#include "shell/game.h"
#include "shell/gamestate.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

static const char* const sourceDir = PLEXARO_SOURCE_DIR;

// Saves the working directory for TearDown, then makes a unique scratch directory. mkdtemp fills
// the six X in place, so the pattern must be a writable array. Every entry of the repository's
// media directory is linked into the scratch media/ except data.txt and settings.ini. Those two
// are never linked, so the game starts without them and any file it creates there is a real file
// in the scratch directory. resetEverything runs only after the move into the directory.
void GameTest::SetUp()
{
    home = fs::current_path().string();
    char pattern[] = "/tmp/plexaro-test-XXXXXX";
    dir = mkdtemp(pattern);
    fs::create_directory(dir + "/media");
    for (const auto& entry : fs::directory_iterator(std::string(sourceDir) + "/media")) {
        if (entry.path().filename() == "data.txt" || entry.path().filename() == "settings.ini") continue;
        fs::create_symlink(entry.path(), dir + "/media/" + entry.path().filename().string());
    }
    fs::current_path(dir);
    resetEverything();
}

void GameTest::TearDown()
{
    // Leaves the scratch directory before deleting it. Owner permissions are restored first so
    // remove_all can enter a directory a test made unreadable or read-only. Errors go to the
    // ignored code, so a failed cleanup does not fail the test.
    fs::current_path(home);
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, ignored);
    fs::remove_all(dir, ignored);
}

// The relative path must lie under media/. For "media/sounds/a.wav", rel is "sounds/a.wav". If
// "sounds" is a link, it becomes a real directory holding links to each of its entries, and then
// the linked a.wav becomes a copy.
std::string GameTest::ownMediaFile(const std::string& relative)
{
    fs::path link = fs::path(dir) / relative;
    // Turn every linked directory on the way into a real one, so the copy does not land in the repository.
    fs::path walk = fs::path(dir) / "media";
    // Lexical, not fs::relative: that one follows the links and would lead back into the repository.
    fs::path rel = link.lexically_relative(walk);
    // Stops before the last component, which is the file itself; only the directories on the way
    // are unlinked.
    for (auto it = rel.begin(); std::next(it) != rel.end(); ++it) {
        fs::path next = walk / *it;
        if (fs::is_symlink(next)) {
            fs::path target = fs::read_symlink(next);
            fs::remove(next);
            fs::create_directory(next);
            for (const auto& entry : fs::directory_iterator(target))
                fs::create_symlink(entry.path(), next / entry.path().filename());
        }
        walk = next;
    }
    // weakly_canonical resolves any link still left in the parent. The rfind at position 0 is a
    // prefix test: a parent outside the scratch directory aborts the test before copy_file could
    // write there.
    const std::string real = fs::weakly_canonical(link.parent_path()).string();
    if (real.rfind(fs::weakly_canonical(dir).string(), 0) != 0) {
        ADD_FAILURE() << relative << " would be written outside the scratch directory, at " << real;
        std::abort();
    }
    // A file that is not a link is left as it is, whether it is absent or already owned. Its path
    // is returned either way.
    if (fs::is_symlink(link)) {
        fs::path target = fs::read_symlink(link);
        fs::remove(link);
        fs::copy_file(target, link);
    }
    return link.string();
}

void resetEverything()
{
    scriptReset();
    resetGameState();
    // The library's mixer outlives a run here, as no process ends between tests; a new process starts
    // with it at full gain, so a muted run must not leave the next one silent by accident.
    if (al_is_audio_installed() && al_get_default_mixer()) al_set_mixer_gain(al_get_default_mixer(), soundOnGain);
}

// Sets limits relative to the current counts. For example, at 500 presents and 3000 reads,
// presents = 200 gives limits of 700 presents and 5000 reads (10 reads per present). A ScriptStop
// out of the stretch becomes a failure naming the level, cells right and clock, and the result is
// false. The lasting limits are set again whether the stretch ended or not.
bool endsWithin(int presents, const std::string& waitingFor, const std::function<void()>& stretch)
{
    // The scripted layer's own limits, far above any stretch, put back for what follows.
    constexpr int lastingPresents = 100000, lastingReads = 1000000;
    scriptSetLimits(scriptPresents() + presents, scriptMouseReads() + scriptKeyboardReads() + 10 * presents);
    bool ended = true;
    try {
        stretch();
    } catch (const ScriptStop& stop) {
        ADD_FAILURE() << "gave up waiting for " << waitingFor << " (" << stop.why << ") at level " << game.level
                      << ", " << game.matchCount << " cells right, clock " << scriptClock();
        ended = false;
    }
    scriptSetLimits(lastingPresents, lastingReads);
    return ended;
}

void startAtLevel(int level)
{
    startUp();
    buildPlayScreen();
    game.level = level;
    captureScreen();
    openLevel();
}

unsigned bitmapPixel(ALLEGRO_BITMAP* bitmap, int x, int y)
{
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    // Packs the colour as 0xRRGGBB and drops alpha: red 255, green 0, blue 16 gives 0xFF0010.
    return (unsigned(r) << 16) | (unsigned(g) << 8) | b;
}

unsigned screenPixel(int x, int y) { return bitmapPixel(screenBitmap(), x, y); }

// Reads the bytes in the bitmap's own pixel format, so one picture stored in two formats hashes
// differently. Hashes from regionHash are a different kind and cannot be compared with these.
unsigned long long pictureHash(ALLEGRO_BITMAP* picture)
{
    ALLEGRO_LOCKED_REGION* pixels = al_lock_bitmap(picture, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    // Four interleaved FNV-1a hashes of 64-bit words, so the multiplications of one do not wait for
    // the others': a long play hashes every present.
    constexpr unsigned long long basis = 1469598103934665603ull, prime = 1099511628211ull;
    unsigned long long lanes[4] = {basis, basis ^ 1, basis ^ 2, basis ^ 3};
    const int rowBytes = al_get_bitmap_width(picture) * pixels->pixel_size;
    for (int y = 0; y < al_get_bitmap_height(picture); ++y) {
        // Rows are stepped by pitch, not rowBytes, so any padding at a row's end is never hashed.
        const unsigned char* row = static_cast<const unsigned char*>(pixels->data) + static_cast<long>(y) * pixels->pitch;
        int i = 0;
        // A 1024-pixel row of 4-byte pixels is 4096 bytes, which is 128 blocks of 32 with no tail.
        // Any bytes left after the last full block are hashed into lane 0 alone.
        for (; i + 32 <= rowBytes; i += 32) {
            unsigned long long words[4];
            std::memcpy(words, row + i, 32);
            for (int k = 0; k < 4; ++k) lanes[k] = (lanes[k] ^ words[k]) * prime;
        }
        for (; i < rowBytes; ++i) lanes[0] = (lanes[0] ^ row[i]) * prime;
    }
    al_unlock_bitmap(picture);
    unsigned long long hash = basis;
    // Folds the four lanes into one value in a fixed order, so lane order matters.
    for (unsigned long long lane : lanes) hash = (hash ^ lane) * prime;
    return hash;
}

// Goes through bitmapPixel for each pixel, so only RGB is hashed and the bitmap's format does not
// matter. It is slower than pictureHash.
unsigned long long regionHash(ALLEGRO_BITMAP* bitmap, int x, int y, int w, int h)
{
    unsigned long long hash = 1469598103934665603ull;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) hash = (hash ^ bitmapPixel(bitmap, i, j)) * 1099511628211ull;
    return hash;
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

ALLEGRO_BITMAP* pictureCopy(ALLEGRO_BITMAP* bitmap)
{
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    ALLEGRO_BITMAP* copy = al_clone_bitmap(bitmap);
    al_set_target_bitmap(previous);
    return copy;
}

int differingPixels(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b, int x, int y, int w, int h, int tolerance)
{
    // Allegro cannot lock a bitmap that is already locked, so comparing a bitmap with itself
    // returns 0 before any lock.
    if (a == b) return 0;
    // Both read in one byte order, R G B A, whatever each bitmap holds.
    constexpr int format = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
    ALLEGRO_LOCKED_REGION* la = al_lock_bitmap_region(a, x, y, w, h, format, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* lb = al_lock_bitmap_region(b, x, y, w, h, format, ALLEGRO_LOCK_READONLY);
    int differing = 0;
    for (int j = 0; j < h; ++j) {
        const auto* ra = static_cast<const unsigned char*>(la->data) + j * la->pitch;
        const auto* rb = static_cast<const unsigned char*>(lb->data) + j * lb->pitch;
        // Alpha (k = 3) is never compared. The break counts a pixel once however many components
        // differ. With tolerance 1, 100 against 102 counts and 100 against 101 does not.
        for (int i = 0; i < w; ++i)
            for (int k = 0; k < 3; ++k)
                if (std::abs(ra[4 * i + k] - rb[4 * i + k]) > tolerance) {
                    ++differing;
                    break;
                }
    }
    al_unlock_bitmap(a);
    al_unlock_bitmap(b);
    return differing;
}

std::string fileContents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

int wholeDiff(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b) { return differingPixels(a, b, 0, 0, screenWidth, screenHeight); }

int spriteMisfits(ALLEGRO_BITMAP* picture, const Region& sprite, int x, int y)
{
    int misfits = 0;
    for (int v = 0; v < sprite.h; ++v) {
        for (int u = 0; u < sprite.w; ++u) {
            unsigned char r, g, b, a;
            al_unmap_rgba(al_get_pixel(resources.atlas, sprite.x + u, sprite.y + v), &r, &g, &b, &a);
            // Only fully opaque atlas pixels are checked; the colour of blended edge pixels
            // depends on what lies beneath them.
            if (a != 255) continue;
            const unsigned seen = bitmapPixel(picture, x + u, y + v);
            const int dr = int(seen >> 16) - r, dg = int((seen >> 8) & 255) - g, db = int(seen & 255) - b;
            if (std::abs(dr) > 1 || std::abs(dg) > 1 || std::abs(db) > 1) ++misfits;
        }
    }
    return misfits;
}

std::ostream& operator<<(std::ostream& out, const Ink& ink)
{
    return out << ink.count << " pixels in x " << ink.left << ".." << ink.right << ", y " << ink.top << ".."
               << ink.bottom;
}

// With no pixel of the colour, the box keeps INT_MAX and -1 and count stays 0, so it equals a
// default Ink.
Ink inkIn(ALLEGRO_BITMAP* picture, unsigned rgb, int x, int y, int w, int h)
{
    Ink ink;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (bitmapPixel(picture, i, j) != rgb) continue;
            ink.left = std::min(ink.left, i);
            ink.right = std::max(ink.right, i);
            ink.top = std::min(ink.top, j);
            ink.bottom = std::max(ink.bottom, j);
            ++ink.count;
        }
    }
    return ink;
}

Ink textInk(ALLEGRO_FONT* font, const char* text, unsigned rgb, int x, int y, int align)
{
    // Drawn at a reference point of a black scratch picture, then moved to (x, y).
    const int refX = 200, refY = 20, scratchW = 400, scratchH = 70;
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    ALLEGRO_BITMAP* scratch = al_create_bitmap(scratchW, scratchH);
    al_set_target_bitmap(scratch);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // Only pixels of exactly this colour are counted; edge pixels blended toward the black
    // background are left out.
    al_draw_text(font, al_map_rgb(rgb >> 16, (rgb >> 8) & 255, rgb & 255), refX, refY, align, text);
    Ink ink = inkIn(scratch, rgb, 0, 0, scratchW, scratchH);
    al_set_target_bitmap(previous);
    al_destroy_bitmap(scratch);
    // Moves the box by the offset between (x, y) and the reference point. Drawn at 200 and asked
    // for x = 50, every x edge moves by -150. The count is unchanged.
    ink.left += x - refX;
    ink.right += x - refX;
    ink.top += y - refY;
    ink.bottom += y - refY;
    return ink;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // Removing first replaces a link at the path with a new file, instead of writing through the
    // link into its target.
    std::remove(path.c_str());
    std::ofstream(path, std::ios::binary) << bytes;
}

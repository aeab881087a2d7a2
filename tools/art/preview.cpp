// Draws preview pictures of the play, intro, instructions, level-complete and finale screens from media/.
#include "preview.h"

#include "atlas.h"
#include "endscreens.h"
#include "playscreen.h"
#include "startpages.h"
#include "texts.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace art {
namespace {

// The level shown on the play and level-complete previews, which sets how many level marks show as
// done and which group line is picked.
constexpr int previewLevel = 7;
constexpr int previewSpeed = 3;
// How far left of their rightmost positions the finale figure and banner are drawn, showing them
// part way across the screen.
constexpr int finaleWalkStep = 520;
constexpr int finaleBannerOffset = 1000;

using Grid = std::array<int, boardCells>;  // column-major, index 5 * c + r

// A goal of every kind of tile, mirrored like the game's own patterns.
Grid goalPattern() {
    // Written row by row for reading, then turned into the column-major grid below.
    const int rows[boardRows][boardColumns] = {
        {3, 3, 1, 1, 5, 1, 1, 3, 3}, {3, 0, 0, 2, 5, 2, 0, 0, 3}, {4, 4, 2, 5, 5, 5, 2, 4, 4},
        {3, 0, 0, 2, 5, 2, 0, 0, 3}, {3, 3, 1, 1, 5, 1, 1, 3, 3},
    };
    Grid g{};
    for (int c = 0; c < boardColumns; ++c)
        for (int r = 0; r < boardRows; ++r) g[5 * c + r] = rows[r][c];
    return g;
}

// Applies a fixed list of wrapping shifts to the goal, so the scrambled board is the same on every
// run.
Grid scrambled(Grid g) {
    auto rowRight = [&](int r) {
        int last = g[5 * 8 + r];
        for (int c = 8; c > 0; --c) g[5 * c + r] = g[5 * (c - 1) + r];
        // Index r is column 0 of row r, so the tile pushed off column 8 wraps to the left end.
        g[r] = last;
    };
    auto columnDown = [&](int c) {
        int last = g[5 * c + 4];
        for (int r = 4; r > 0; --r) g[5 * c + r] = g[5 * c + r - 1];
        g[5 * c] = last;
    };
    // Two single shifts of row 1 move it two columns right.
    rowRight(1);
    rowRight(1);
    columnDown(4);
    rowRight(3);
    columnDown(7);
    columnDown(2);
    return g;
}

// Owns every bitmap and font it holds and destroys them in its destructor, so each edition's Media
// is freed before the next loads.
struct Media {
    ALLEGRO_BITMAP* atlas = nullptr;
    ALLEGRO_BITMAP* intro = nullptr;
    ALLEGRO_BITMAP* play = nullptr;
    ALLEGRO_BITMAP* foreground = nullptr;
    ALLEGRO_BITMAP* cursor = nullptr;
    ALLEGRO_FONT* regular20 = nullptr;
    ALLEGRO_FONT* bold18 = nullptr;
    ALLEGRO_FONT* bold20 = nullptr;
    ALLEGRO_FONT* regular24 = nullptr;
    std::vector<std::string> lines;
    // The words the game draws itself: the goal's label, the finale's Escape line, the credit line.
    std::string patternLabel = patternLabelText, finaleEscape = finaleEscapeText, credit = creditLine;

    // Checks the bitmaps and fonts only; the text lines are not checked, and line() stands in for
    // any that are missing.
    bool complete() const {
        return atlas && intro && play && foreground && cursor && regular20 && bold18 && bold20 && regular24;
    }
    ~Media() {
        for (ALLEGRO_BITMAP* b : {atlas, intro, play, foreground, cursor})
            if (b) al_destroy_bitmap(b);
        for (ALLEGRO_FONT* f : {regular20, bold18, bold20, regular24})
            if (f) al_destroy_font(f);
    }
    // A slot past the end of tekst.txt gives an empty string, so a short file draws blank lines
    // instead of failing.
    const char* line(size_t slot) const { return slot < lines.size() ? lines[slot].c_str() : ""; }
};

ALLEGRO_BITMAP* loadMasked(const std::string& path) {
    ALLEGRO_BITMAP* b = al_load_bitmap(path.c_str());
    // Magenta pixels become transparent, the colour the sheet, foreground and cursor are written
    // with where nothing is to show.
    if (b) al_convert_mask_to_alpha(b, al_map_rgb(255, 0, 255));
    return b;
}

// The edition's own file where it has one (media/en/...), else the shared one, as the game directory links it.
std::string editionFile(const std::string& dir, Edition e, const std::string& name) {
    std::string own = dir + editionSubdir(e) + "/" + name;
    std::error_code ec;
    // An error from exists counts as no edition file, so the shared copy is used.
    return std::filesystem::exists(own, ec) ? own : dir + "/" + name;
}

void loadMedia(Media& m, const std::string& dir, Edition e) {
    auto file = [&](const char* name) { return editionFile(dir, e, name); };
    m.atlas = loadMasked(file("grafika/plx_abc.png"));
    m.intro = al_load_bitmap(file("grafika/plx_wstep.png").c_str());
    m.play = al_load_bitmap(file("grafika/plx_tlo.png").c_str());
    m.foreground = loadMasked(file("grafika/plx_tlo1.png"));
    m.cursor = loadMasked(file("grafika/plx_strzalka.png"));
    m.regular20 = al_load_ttf_font(file("verdana.ttf").c_str(), 20, 0);
    m.bold18 = al_load_ttf_font(file("verdanab.ttf").c_str(), 18, 0);
    m.bold20 = al_load_ttf_font(file("verdanab.ttf").c_str(), 20, 0);
    m.regular24 = al_load_ttf_font(file("verdana.ttf").c_str(), 24, 0);
    std::ifstream in(file("tekst.txt"));
    // Slot 0 is the file's first line; the previews read slots 1 to 9, 20 to 38, 42 and 46.
    for (std::string s; std::getline(in, s);) m.lines.push_back(s);
    // As the game reads it: a line the file has replaces its word.
    std::ifstream labels(file("labels.txt"));
    // The three words are taken from the first three lines in this order; a blank line keeps the
    // default, and once the file ends the remaining words keep theirs.
    for (std::string* word : {&m.patternLabel, &m.finaleEscape, &m.credit}) {
        std::string s;
        if (!std::getline(labels, s)) break;
        if (!s.empty()) *word = s;
    }
}

void sprite(const Media& m, Region r, int x, int y) { al_draw_bitmap_region(m.atlas, r.x, r.y, r.w, r.h, x, y, 0); }
void sprite(const Media& m, Region r, Point at) { sprite(m, r, at.x, at.y); }
// Copies a region of the play background back onto the same place, wiping whatever was drawn over
// it.
void patch(const Media& m, Region r) { al_draw_bitmap_region(m.play, r.x, r.y, r.w, r.h, r.x, r.y, 0); }

ALLEGRO_COLOR col(int r, int g, int b) { return al_map_rgb(r, g, b); }

void playFurniture(const Media& m, int level) {
    al_draw_bitmap(m.play, 0, 0, 0);
    sprite(m, patternLabelPlate, patternLabelAt);
    al_draw_text(m.bold18, col(160, 160, 50), 350, 70, 0, m.patternLabel.c_str());
    sprite(m, titlePlate, titlePlateAt);
    sprite(m, exitButtonNormal, exitButtonAt);
    sprite(m, speedButtonNormal, speedButtonAt);
    al_draw_text(m.bold18, col(160, 160, 50), 14, 50, 0, speedLabelText);
    al_draw_textf(m.bold18, col(60, 160, 160), 39, 90, 0, "%d", previewSpeed);
    patch(m, markRowPatch);
    // Marks come in groups of five with 6 extra pixels between groups: mark 5 sits at 404 + 105 +
    // 6 = 515.
    for (int i = 0; i < 25; ++i) sprite(m, levelMarkOpen, 404 + 21 * i + 6 * (i / 5), 147);
    for (int i = 0; i < level; ++i) sprite(m, levelMarkDone, 405 + 21 * i + 6 * (i / 5), 148);
    al_draw_textf(m.bold18, col(66, 166, 166), 393 + 21 * level + 6 * (level / 5), 122, ALLEGRO_ALIGN_CENTRE, "%d", level);
    // Uses (level - 1) / 5 so the current mark takes the group of mark index level - 1: for level
    // 7 it lands at 384 + 147 + 6 = 537, one pixel right of that mark at 536.
    sprite(m, levelMarkCurrent, 384 + 21 * level + 6 * ((level - 1) / 5), 148);
}

// Draws the wide tile sprite both full size at each board cell and scaled into the small goal
// preview; both callers then draw board() over the full-size cells.
void goal(const Media& m, const Grid& g) {
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) {
            Region t = tileSpriteWide(g[5 * c + r]);
            al_draw_bitmap_region(m.atlas, t.x, t.y, t.w, t.h, boardLeft + cellSize * c, boardTop + cellSize * r, 0);
            al_draw_scaled_bitmap(m.atlas, t.x, t.y, t.w, t.h, previewLeft + previewPitch * c, previewTop + previewPitch * r,
                                  previewCellSize, previewCellSize, 0);
        }
}

void board(const Media& m, const Grid& g) {
    for (int r = 0; r < boardRows; ++r)
        for (int c = 0; c < boardColumns; ++c) sprite(m, tileSprite(g[5 * c + r]), boardLeft + cellSize * c, boardTop + cellSize * r);
}

// Counts cells where board and goal differ; the level-complete preview passes the goal twice, so
// it shows 0.
void counter(const Media& m, const Grid& goalGrid, const Grid& boardGrid) {
    int wrong = 0;
    for (int i = 0; i < boardCells; ++i) wrong += goalGrid[i] != boardGrid[i];
    patch(m, counterPatch);
    al_draw_textf(m.regular24, col(200, 200, 200), 210, 165, ALLEGRO_ALIGN_CENTRE, "%d", wrong);
}

// Leaves the new bitmap as the drawing target, so every draw that follows goes into it until
// saveAndFree.
ALLEGRO_BITMAP* newScreen() {
    ALLEGRO_BITMAP* b = al_create_bitmap(screenWidth, screenHeight);
    al_set_target_bitmap(b);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    return b;
}

bool saveAndFree(ALLEGRO_BITMAP* b, const std::string& path) {
    bool ok = al_save_bitmap(path.c_str(), b);
    if (!ok) std::fprintf(stderr, "plexaro-artgen: cannot write %s\n", path.c_str());
    // The bitmap is freed whether or not the save worked.
    al_destroy_bitmap(b);
    return ok;
}

bool playPreview(const Media& m, const std::string& out) {
    ALLEGRO_BITMAP* s = newScreen();
    Grid g = goalPattern(), b = scrambled(g);
    playFurniture(m, previewLevel);
    goal(m, g);
    board(m, b);
    counter(m, g, b);
    // The cursor where a player would be dragging a row.
    al_draw_bitmap(m.cursor, 430, 352, 0);
    return saveAndFree(s, out + "/play.png");
}

void okButton(const Media& m, Region state) { sprite(m, state, okButtonAt); }

bool introPreview(const Media& m, const std::string& out) {
    ALLEGRO_BITMAP* s = newScreen();
    al_draw_bitmap(m.intro, 0, 0, 0);
    sprite(m, introTitlePlate, introTitleAt);
    for (int k = 1; k <= 10; ++k) {
        const char* text = k == 10 ? m.credit.c_str() : m.line(k);
        al_draw_text(m.regular20, col(200, 200, 80), 250, 200 + 25 * (k - 1), 0, text);
    }
    okButton(m, okButtonHover);
    al_draw_bitmap(m.cursor, 400, 566, 0);
    return saveAndFree(s, out + "/intro.png");
}

bool instructionsPreview(const Media& m, const std::string& out) {
    ALLEGRO_BITMAP* s = newScreen();
    al_draw_bitmap(m.intro, 0, 0, 0);
    // Nineteen lines, slots 20 to 38, 22 pixels apart.
    for (int i = 0; i <= 18; ++i) al_draw_text(m.bold18, col(120, 180, 180), 200, 101 + 22 * i, 0, m.line(20 + i));
    okButton(m, okButtonNormal);
    return saveAndFree(s, out + "/instructions.png");
}

bool levelCompletePreview(const Media& m, const std::string& out) {
    ALLEGRO_BITMAP* s = newScreen();
    Grid g = goalPattern();
    playFurniture(m, previewLevel);
    goal(m, g);
    board(m, g);
    counter(m, g, g);
    // Wipes the exit button back to the background, as it is shown on this screen.
    patch(m, exitButtonPatch);
    sprite(m, levelDoneCard, levelDoneCardAt);
    al_draw_rectangle(59, 199, 962, 702, col(22, 200, 22), 2);
    sprite(m, levelDoneHint, levelDoneHintAt);
    patch(m, groupTextPatch);
    // One line per group of five levels: level 7 gives slot 41 + 6 / 5 = 42.
    al_draw_text(m.bold18, col(20, 120, 120), 675, 95, ALLEGRO_ALIGN_CENTRE, m.line(41 + (previewLevel - 1) / 5));
    return saveAndFree(s, out + "/level-complete.png");
}

bool finalePreview(const Media& m, const std::string& out) {
    // The finale writes its line into the banner of the sprite sheet, outlined in black.
    al_set_target_bitmap(m.atlas);
    const char* text = m.line(46);
    // Black copies offset one pixel in each of four directions, then the coloured text on top,
    // give the outline.
    for (auto [dx, dy] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}})
        al_draw_text(m.bold20, col(0, 0, 0), 10 + dx, 360 + dy, 0, text);
    al_draw_text(m.bold20, col(44, 144, 166), 10, 360, 0, text);

    ALLEGRO_BITMAP* s = newScreen();
    al_draw_bitmap(m.play, 0, 0, 0);
    sprite(m, finalePlate, finalePlateAt);
    patch(m, finaleTextPatch);
    al_draw_text(m.bold18, col(144, 122, 34), 550, 300, ALLEGRO_ALIGN_CENTRE, m.finaleEscape.c_str());
    patch(m, finaleGroundPatch);
    sprite(m, finaleFigure, finaleFigureRightX - finaleWalkStep, finaleFigureY);
    al_draw_bitmap(m.foreground, finaleForegroundAt.x, finaleForegroundAt.y, 0);
    sprite(m, finaleBanner, finaleBannerRightX - finaleBannerOffset, finaleBannerY);
    return saveAndFree(s, out + "/finale.png");
}

bool spriteSheetPreview(const Media& m, const std::string& out) {
    int w = al_get_bitmap_width(m.atlas), h = al_get_bitmap_height(m.atlas);
    // Doubled in size over a dark backdrop, which shows through the parts loadMasked made
    // transparent.
    ALLEGRO_BITMAP* s = al_create_bitmap(2 * w, 2 * h);
    al_set_target_bitmap(s);
    al_clear_to_color(al_map_rgb(40, 44, 56));
    al_draw_scaled_bitmap(m.atlas, 0, 0, w, h, 0, 0, 2 * w, 2 * h, 0);
    return saveAndFree(s, out + "/sprites-x2.png");
}

}  // namespace

bool writePreviews(const std::string& mediaDir, const std::string& outRoot) {
    bool ok = true;
    for (Edition e : editions) {
        // Each edition writes into its own subdirectory named by its code.
        const std::string outDir = outRoot + "/" + editionCode(e);
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        Media m;
        loadMedia(m, mediaDir, e);
        if (!m.complete()) {
            std::fprintf(stderr, "plexaro-artgen: %s is incomplete; generate it first\n", mediaDir.c_str());
            // An incomplete media directory stops at once with false, even if an earlier edition
            // was already written.
            return false;
        }
        // Failures are gathered in ok rather than returned early, so the remaining previews are
        // still attempted.
        ok = playPreview(m, outDir) && ok;
        ok = introPreview(m, outDir) && ok;
        ok = instructionsPreview(m, outDir) && ok;
        ok = levelCompletePreview(m, outDir) && ok;
        ok = spriteSheetPreview(m, outDir) && ok;
        ok = finalePreview(m, outDir) && ok;  // last: it writes into the sprite sheet
    }
    return ok;
}

}  // namespace art

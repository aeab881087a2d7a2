// Tests of the words file media/labels.txt: what each shape of file gives the three words; the play
// screen with the English words and with the Polish ones; the finale's and the intro's English words.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <allegro5/allegro_font.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "core/colours.h"
#include "core/records.h"
#include "draw/sprites.h"
#include "files/textfile.h"
#include "harness.h"
#include "draw/capture.h"
#include "screens/endscreens.h"
#include "screens/playscreen.h"
#include "screens/startpages.h"
#include "shell/startup.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t player = 65534;
const std::string ownWord = "";  // in the table: the word stays the game's own

struct Words {
    std::string patternLabel, finaleEscape, credit;
};

Words expected(const Words& row)
{
    return {row.patternLabel.empty() ? patternLabelText : row.patternLabel,
            row.finaleEscape.empty() ? finaleEscapeText : row.finaleEscape,
            row.credit.empty() ? creditLine : row.credit};
}

void write(const std::string& path, const std::string& bytes)
{
    std::remove(path.c_str());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string englishFile() { return fileContents(std::string(PLEXARO_SOURCE_DIR) + "/media/en/labels.txt"); }

// A megabyte of one line: a letter, then two-byte letters; cut to 1024 bytes it ends between two of them.
std::string megabyteLine()
{
    std::string line = "a";
    while (line.size() < (1u << 20)) line += "ż";
    return line;
}

std::string randomBytes(std::size_t n)
{
    std::mt19937 random(20261212);
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) bytes += static_cast<char>(random() & 0xFF);
    return bytes;
}

// loadLabels as the player (not root), in a child process; exit status 0 when it gave the words.
int loadAsPlayer(const Words& want)
{
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(player, player, player) != 0 || setresuid(player, player, player) != 0)
            _exit(2);
        game = GameState{};
        loadLabels();
        _exit(game.patternLabel == want.patternLabel && game.finaleEscape == want.finaleEscape && game.credit == want.credit ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

struct Case {
    const char* name;
    std::function<void(const std::string& path)> arrange;  // puts media/labels.txt (at path) in shape
    Words words;                                           // what each word is afterwards ("" the game's own)
    bool asPlayer = false;                                 // read by the player, who is not root
};

// A word as a failure shows it: its length and its first 60 bytes, so a megabyte line stays readable.
std::string shown(const std::string& word)
{
    return std::to_string(word.size()) + " bytes \"" + word.substr(0, 60) + (word.size() > 60 ? "...\"" : "\"");
}

std::string nul(const char* a, const char* b) { return std::string(a) + '\0' + b; }

const Case cases[] = {
    {"missing", [](const std::string& p) { std::remove(p.c_str()); }, {ownWord, ownWord, ownWord}},
    {"empty", [](const std::string& p) { write(p, ""); }, {ownWord, ownWord, ownWord}},
    {"the English file", [](const std::string& p) { write(p, englishFile()); },
     {"Goal", "ESC to quit the game", "Plexaro v1.5 - the Plexaro team "}},
    {"three lines", [](const std::string& p) { write(p, "A\nB c\nD e f \n"); }, {"A", "B c", "D e f "}},
    {"CR LF line ends", [](const std::string& p) { write(p, "A\r\nB c\r\nD e f \r\n"); }, {"A", "B c", "D e f "}},
    {"last line without a line feed", [](const std::string& p) { write(p, "A\nB\nC"); }, {"A", "B", "C"}},
    {"one line", [](const std::string& p) { write(p, "Cel\n"); }, {"Cel", ownWord, ownWord}},
    {"empty lines keep their words", [](const std::string& p) { write(p, "\nB\n\n"); }, {ownWord, "B", ownWord}},
    {"CR LF empty lines", [](const std::string& p) { write(p, "\r\n\r\nC\r\n"); }, {ownWord, ownWord, "C"}},
    {"lines after the third", [](const std::string& p) { write(p, "A\nB\nC\nD\nE\n"); }, {"A", "B", "C"}},
    {"Polish letters", [](const std::string& p) { write(p, "Źródło\nŻółw\nzażółć gęślą jaźń\n"); },
     {"Źródło", "Żółw", "zażółć gęślą jaźń"}},
    {"CR-only line ends: one line, with control bytes", [](const std::string& p) { write(p, "A\rB\rC\r"); },
     {ownWord, ownWord, ownWord}},
    {"a NUL in a line", [](const std::string& p) { write(p, nul("Go", "al") + "\nB\n" + nul("", "C") + "\n"); },
     {ownWord, "B", ownWord}},
    {"a tab or DEL", [](const std::string& p) { write(p, "Go\tal\nB\x7F\nC\n"); }, {ownWord, ownWord, "C"}},
    {"invalid UTF-8: a stray continuation, a cut sequence, an overlong slash",
     [](const std::string& p) { write(p, "\x80" "A\nB\xC5\n\xC0\xAF\n"); }, {ownWord, ownWord, ownWord}},
    {"invalid UTF-8: a surrogate, beyond U+10FFFF, a C1 control",
     [](const std::string& p) { write(p, "\xED\xA0\x80\n\xF4\x90\x80\x80\n\xC2\x85\n"); }, {ownWord, ownWord, ownWord}},
    {"a picture saved under the name", [](const std::string& p) {
         write(p, fileContents(std::string(PLEXARO_SOURCE_DIR) + "/media/grafika/plx_abc.png"));
     }, {ownWord, ownWord, ownWord}},
    {"random bytes", [](const std::string& p) { write(p, randomBytes(4096)); }, {ownWord, ownWord, ownWord}},
    {"a megabyte line is cut at a letter boundary, the next keeps its place",
     [](const std::string& p) { write(p, megabyteLine() + "\nB\n"); }, {megabyteLine().substr(0, 1023), "B", ownWord}},
    {"a directory of that name", [](const std::string& p) { std::remove(p.c_str()); mkdir(p.c_str(), 0755); },
     {ownWord, ownWord, ownWord}},
    {"readable by the player", [](const std::string& p) { write(p, "A\nB\nC\n"); chmod(p.c_str(), 0644); },
     {"A", "B", "C"}, true},
    {"not readable by the player", [](const std::string& p) { write(p, "A\nB\nC\n"); chmod(p.c_str(), 0600); },
     {ownWord, ownWord, ownWord}, true},
};

}  // namespace

using Labels = GameTest;

TEST_F(Labels, EachShapeOfTheWordsFileGivesItsWords)
{
    const std::string path = ownMediaFile("media/labels.txt");
    // The player must reach media/ for the rows read as the player.
    chmod(dir.c_str(), 0711);
    chmod((dir + "/media").c_str(), 0711);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(path);
        const Words want = expected(c.words);
        if (c.asPlayer) {
            EXPECT_EQ(loadAsPlayer(want), 0);
        } else {
            game = GameState{};
            loadLabels();
            EXPECT_TRUE(game.patternLabel == want.patternLabel) << shown(game.patternLabel) << ", not " << shown(want.patternLabel);
            EXPECT_TRUE(game.finaleEscape == want.finaleEscape) << shown(game.finaleEscape) << ", not " << shown(want.finaleEscape);
            EXPECT_TRUE(game.credit == want.credit) << shown(game.credit) << ", not " << shown(want.credit);
        }
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

// The scratch media/ links the repository's Polish labels.txt; the English one is put in its place.
TEST_F(Labels, ThePlayScreenDrawsTheEditionsGoalLabelAndThePolishOneAsDesigned)
{
    const std::string path = ownMediaFile("media/labels.txt");
    write(path, englishFile());
    startUp();
    ASSERT_EQ(game.patternLabel, "Goal");  // start-up reads the words file
    buildPlayScreen();
    ALLEGRO_BITMAP* english = pictureCopy(resources.canvas);

    game.patternLabel = patternLabelText;
    game.finaleEscape = finaleEscapeText;
    game.credit = creditLine;
    buildPlayScreen();
    ALLEGRO_BITMAP* asDesigned = pictureCopy(resources.canvas);

    write(path, fileContents(std::string(PLEXARO_SOURCE_DIR) + "/media/labels.txt"));
    loadLabels();
    buildPlayScreen();
    EXPECT_EQ(differingPixels(resources.canvas, asDesigned, 0, 0, screenWidth, screenHeight, 0), 0)
        << "the Polish words file changes the play screen";

    // The English picture is the ownWord one but for the plate, which holds "Goal" instead of "Wzór".
    const Region plate{patternLabelAt.x, patternLabelAt.y, patternLabelPlate.w, patternLabelPlate.h};
    EXPECT_EQ(differingPixels(english, asDesigned, 0, 0, screenWidth, plate.y, 0), 0);
    EXPECT_EQ(differingPixels(english, asDesigned, 0, plate.y + plate.h, screenWidth, screenHeight - plate.y - plate.h, 0), 0);
    EXPECT_EQ(differingPixels(english, asDesigned, 0, plate.y, plate.x, plate.h, 0), 0);
    EXPECT_EQ(differingPixels(english, asDesigned, plate.x + plate.w, plate.y, screenWidth - plate.x - plate.w, plate.h, 0), 0);
    EXPECT_GT(differingPixels(english, asDesigned, plate.x, plate.y, plate.w, plate.h), 50);
    // The plate on the play background with "Goal" on it, left of the mark row that overlaps its corner.
    ALLEGRO_BITMAP* goal = pictureCopy(resources.backdrop);
    {
        KeepTarget keep;
        al_set_target_bitmap(goal);
        drawSprite(patternLabelPlate, patternLabelAt);
        al_draw_text(resources.fontBold18, colourOf(labelColour), patternLabelTextAt.x, patternLabelTextAt.y,
                     ALLEGRO_ALIGN_LEFT, "Goal");
    }
    EXPECT_EQ(differingPixels(english, goal, plate.x, plate.y, markRowPatch.x - plate.x, markRowPatch.y - plate.y, 0), 0);
    for (ALLEGRO_BITMAP* b : {english, asDesigned, goal}) al_destroy_bitmap(b);
}

// The finale with the English words file, Escape pressed once the walk is past step 140, from which
// the Escape line shows: the line on the screen is "ESC to quit the game", where the ownWord
// line goes, and never the ownWord one.
TEST_F(Labels, TheFinaleShowsTheEditionsEscapeLine)
{
    write(ownMediaFile("media/labels.txt"), englishFile());
    startUp();
    ASSERT_EQ(game.finaleEscape, "ESC to quit the game");
    game.level = 25;
    buildPlayScreen();
    captureScreen();
    game.level = 26;
    // A present above a tick: a walk step every 16 passes of 0.02 s. The reveal and the walk to step 141
    // take about 73 virtual seconds; Escape comes a little later, and the pictures from 70 s on count.
    scriptSetPresentCost(0.02);
    const double start = scriptClock();
    scriptKeysFrom(start + 80, {ALLEGRO_KEY_ESCAPE});
    // The line's rows across the text patch, which only the backdrop and the line draw into.
    const Region line{finaleTextPatch.x, finaleEscapeAt.y, finaleTextPatch.w, 24};
    std::set<unsigned long long> shown;
    scriptOnPresent([&](int) {
        if (scriptClock() > start + 70) shown.insert(regionHash(screenBitmap(), line.x, line.y, line.w, line.h));
    });
    finaleScreen();

    auto drawnWith = [&](const char* words) {
        ALLEGRO_BITMAP* picture = pictureCopy(resources.backdrop);
        KeepTarget keep;
        al_set_target_bitmap(picture);
        al_draw_text(resources.fontBold18, colourOf(finaleEscapeColour), finaleEscapeAt.x, finaleEscapeAt.y,
                     ALLEGRO_ALIGN_CENTRE, words);
        const unsigned long long hash = regionHash(picture, line.x, line.y, line.w, line.h);
        al_destroy_bitmap(picture);
        return hash;
    };
    EXPECT_EQ(shown.count(drawnWith("ESC to quit the game")), 1u);
    EXPECT_EQ(shown.count(drawnWith(finaleEscapeText)), 0u);
}

// The intro types the edition's credit line as its tenth line, over whatever the text file has there.
TEST_F(Labels, TheIntroTypesTheEditionsCreditLine)
{
    write(ownMediaFile("media/labels.txt"), englishFile());
    startUp();
    scriptMouseFrom(0, pressAt(400, 560));  // OK held: the intro ends as soon as it waits for it
    introScreen();
    EXPECT_EQ(game.textLines[creditSlot], "Plexaro v1.5 - the Plexaro team ");
}

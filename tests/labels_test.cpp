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
#include <sstream>
#include <random>
#include <set>

#include "core/colours.h"
#include "core/records.h"
#include "draw/sprites.h"
#include "files/textfile.h"
#include "harness.h"
#include "draw/capture.h"
#include "screens/endscreens.h"
#include "screens/panels.h"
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

namespace {

std::string polishFile() { return fileContents(std::string(PLEXARO_SOURCE_DIR) + "/media/labels.txt"); }

// A word of the lists as the game keeps it, by the field that holds it.
using WordOf = std::function<const std::string&(const PanelWords&)>;
WordOf field(std::string PanelWords::*member)
{
    return [member](const PanelWords& w) -> const std::string& { return w.*member; };
}
WordOf keys(KeyRow row)
{
    return [row](const PanelWords& w) -> const std::string& { return w.row(row).keys; };
}
WordOf does(KeyRow row)
{
    return [row](const PanelWords& w) -> const std::string& { return w.row(row).does; };
}

struct WordLine {
    int line;  // in the file, from 1
    const char* what;
    WordOf of;
    const char* english;
    const char* polish;
};

const WordLine wordLines[] = {
    {4, "keyListTitle", field(&PanelWords::keyListTitle), "Keys and buttons", "Klawisze i przyciski"},
    {5, "keyListHint", field(&PanelWords::keyListHint), "Any key or click closes this list.",
     "Dowolny klawisz lub kliknięcie zamyka tę listę."},
    {6, "levelListTitle", field(&PanelWords::levelListTitle), "Play a level again", "Zagraj ponownie w poziom"},
    {7, "levelListHint", field(&PanelWords::levelListHint), "Arrows and Enter, or a click, choose; any other key closes.",
     "Strzałki i Enter lub kliknięcie wybierają; inny klawisz zamyka."},
    {8, "levelName", field(&PanelWords::levelName), "Level {1}", "Poziom {1}"},
    {9, "figuresBest", field(&PanelWords::figuresBest), "{1}: {2} moves, best {3}", "{1}: ruchy {2}, rekord {3}"},
    {10, "figuresNew", field(&PanelWords::figuresNew), "{1}: {2} moves, not solved before",
     "{1}: ruchy {2}, jeszcze bez rekordu"},
    {11, "timeNow", field(&PanelWords::timeNow), "Time {1}", "Czas {1}"},
    {12, "timeBest", field(&PanelWords::timeBest), "Time {1}, best {2}", "Czas {1}, rekord {2}"},
    {13, "levelBoxBest", field(&PanelWords::levelBoxBest), "best {1}", "wynik {1}"},
    {14, "dailyEntry", field(&PanelWords::dailyEntry), "Daily puzzle", "Łamigłówka dnia"},
    {15, "dailyBest", field(&PanelWords::dailyBest), "best {1} moves, {2}", "rekord: ruchy {1}, {2}"},
    {16, "endlessEntry", field(&PanelWords::endlessEntry), "Endless patterns", "Wzory bez końca"},
    {17, "endlessCount", field(&PanelWords::endlessCount), "{1} solved", "ułożone: {1}"},
    {18, "dailyName", field(&PanelWords::dailyName), "Daily puzzle {1}", "Łamigłówka dnia {1}"},
    {19, "endlessName", field(&PanelWords::endlessName), "Endless pattern {1}", "Wzór bez końca nr {1}"},
    {20, "dailySolved", field(&PanelWords::dailySolved), "The daily puzzle is solved!", "Łamigłówka dnia rozwiązana!"},
    {21, "endlessSolved", field(&PanelWords::endlessSolved), "Endless pattern {1} solved!", "Wzór nr {1} ułożony!"},
    {22, "drag keys", keys(KeyRow::Drag), "Drag a row or a column", "Ciągnij rząd lub kolumnę"},
    {23, "drag does", does(KeyRow::Drag), "slides it round by one cell", "przesuwa linię w kółko o jedno pole"},
    {24, "cursor keys", keys(KeyRow::Cursor), "Left, Right, Up, Down", "Strzałki ← → ↑ ↓"},
    {38, "speed keys", keys(KeyRow::Speed), "S, or the speed button", "S lub przycisk SPEED"},
    {42, "OK keys", keys(KeyRow::Ok), "Enter, Space, or OK", "Enter, Spacja lub OK"},
    {44, "hint keys", keys(KeyRow::Hint), "H, Shift+H", "H, Shift+H"},
    {45, "hint does", does(KeyRow::Hint), "show the next move; with Shift, make it", "następny ruch: pokaż; z Shiftem wykonaj"},
    {54, "close keys", keys(KeyRow::Close), "Ctrl+Q, the close control", "Ctrl+Q, zamknięcie okna"},
    {56, "finale endless keys", keys(KeyRow::FinaleEndless), "Enter in the finale", "Enter w finale"},
    {57, "finale endless does", does(KeyRow::FinaleEndless), "endless patterns", "wzory bez końca"},
};

// The file's lines, from 1.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::stringstream in(bytes);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Words file lines 1 to n of the English edition, with `change` made to them.
std::string englishLines(std::size_t n, const std::function<void(std::vector<std::string>&)>& change = nullptr)
{
    std::vector<std::string> lines = linesOf(englishFile());
    lines.resize(std::min(n, lines.size()));
    if (change) change(lines);
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\n";
    return bytes;
}

}  // namespace

// Each edition's words file read by the game: every word on its line, in English and in Polish; the
// English file gives exactly the game's own words, so the game reads the same with it as without.
TEST_F(Labels, BothEditionsGiveEachWordOfTheListsFromItsLine)
{
    const std::string path = ownMediaFile("media/labels.txt");
    write(path, englishFile());
    game = GameState{};
    loadLabels();
    const PanelWords english = game.words;
    write(path, polishFile());
    game = GameState{};
    loadLabels();
    const PanelWords polish = game.words;
    const PanelWords own;
    for (const WordLine& w : wordLines) {
        SCOPED_TRACE(std::string(w.what) + ", line " + std::to_string(w.line));
        EXPECT_EQ(w.of(english), w.english);
        EXPECT_EQ(w.of(own), w.english);
        EXPECT_EQ(w.of(polish), w.polish);
        EXPECT_EQ(linesOf(englishFile()).at(w.line - 1), w.english);
        EXPECT_EQ(linesOf(polishFile()).at(w.line - 1), w.polish);
    }
    const std::vector<const std::string*> inOrder = wordsFileLines(own), read = wordsFileLines(english);
    for (std::size_t i = 0; i < inOrder.size(); ++i) EXPECT_EQ(*read[i], *inOrder[i]) << "line " << i + firstPanelWordsLine;
}

// Shapes of file that give some of the lists' words and not others: each missing or unshowable line
// leaves that word the game's own, and only that one; lines that mean something to printf are words.
TEST_F(Labels, AShortDamagedOrHostileFileFallsBackWordByWord)
{
    struct Shape {
        const char* name;
        std::string bytes;
        std::vector<std::pair<WordOf, std::string>> words;  // what some words are afterwards
    };
    const PanelWords own;
    const std::string hostile = "%n%n%s%s%x {9} {0} {1";
    const Shape shapes[] = {
        {"the old three-line file", englishLines(3), {{field(&PanelWords::keyListTitle), own.keyListTitle},
                                                       {does(KeyRow::FinaleEndless), own.row(KeyRow::FinaleEndless).does}}},
        {"cut after line 9", englishLines(9, [](auto& l) { l[7] = "Poziom {1}"; l[8] = "{1}: {2} / {3}"; }),
         {{field(&PanelWords::levelName), "Poziom {1}"},
          {field(&PanelWords::figuresBest), "{1}: {2} / {3}"},
          {field(&PanelWords::figuresNew), own.figuresNew},
          {keys(KeyRow::Drag), own.row(KeyRow::Drag).keys}}},
        {"the last line without its line feed", englishLines(57, [](auto& l) { l[56] = "wzory"; }).substr(0, englishLines(57).size() - 1),
         {{does(KeyRow::FinaleEndless), "wzory"}, {keys(KeyRow::FinaleEndless), own.row(KeyRow::FinaleEndless).keys}}},
        {"damaged lines among good ones",
         englishLines(57, [](auto& l) {
             l[3] = "Klawisze\x01";    // a control byte
             l[4] = "Zamyka \xC5";     // a cut letter
             l[5] = "";                // empty
             l[6] = "Strz\rałki";      // a CR inside the line is a control byte too
             l[13] = "Łamigłówka";
             l[44] = "pokaż\tten";     // a tab
             l[45] = "\xED\xA0\x80";   // a surrogate
         }),
         {{field(&PanelWords::keyListTitle), own.keyListTitle},
          {field(&PanelWords::keyListHint), own.keyListHint},
          {field(&PanelWords::levelListTitle), own.levelListTitle},
          {field(&PanelWords::levelListHint), own.levelListHint},
          {field(&PanelWords::dailyEntry), "Łamigłówka"},
          {does(KeyRow::Hint), own.row(KeyRow::Hint).does},
          {keys(KeyRow::Undo), own.row(KeyRow::Undo).keys},
          {keys(KeyRow::KeyList), own.row(KeyRow::KeyList).keys}}},
        {"hostile words", englishLines(57, [&](auto& l) { l[7] = hostile; l[8] = hostile + " {3}"; l[55] = "%s%s%s%n"; }),
         {{field(&PanelWords::levelName), hostile},
          {field(&PanelWords::figuresBest), hostile + " {3}"},
          {keys(KeyRow::FinaleEndless), "%s%s%s%n"}}},
    };
    const std::string path = ownMediaFile("media/labels.txt");
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        write(path, shape.bytes);
        game = GameState{};
        loadLabels();
        for (const auto& [of, want] : shape.words) EXPECT_EQ(of(game.words), want);
        EXPECT_EQ(game.patternLabel, "Goal");
    }
    // The hostile words as the key list draws them: text, the numbers only where "{n}" stands.
    EXPECT_EQ(figuresLine("Level 3", 2, 5), hostile + " 5");
    EXPECT_EQ(figuresLine(filledWords(game.words.levelName, {"3"}), 2, 0), hostile + ": 2 moves, not solved before");
}

// Numbers go into the words where their placeholders stand and nowhere else: a value is never read
// for placeholders, a placeholder with no value stays, and printf's marks are letters.
TEST(Placeholders, EachNumberGoesWhereItsPlaceholderStands)
{
    struct Case {
        const char* words;
        std::initializer_list<std::string> values;
        const char* filled;
    };
    const Case cases[] = {
        {"{1}: {2} moves, best {3}", {"Level 3", "12", "9"}, "Level 3: 12 moves, best 9"},
        {"{1}: ruchy {2}, rekord {3}", {"Poziom 3", "12", "9"}, "Poziom 3: ruchy 12, rekord 9"},
        {"best {3} after {2} in {1}", {"Level 3", "12", "9"}, "best 9 after 12 in Level 3"},
        {"{2}{2}{1}", {"a", "b"}, "bba"},
        {"{1}: best {3}", {"Level 3", "12", "9"}, "Level 3: best 9"},  // a placeholder left out: its number is not shown
        {"{1} and {4}", {"x"}, "x and {4}"},                           // no value: stays as written
        {"{0} {10} {1 } {a} {", {"x"}, "{0} {10} {1 } {a} {"},
        {"%n%s%d {1}", {"%s%n"}, "%n%s%d %s%n"},
        {"{1}", {"{2}"}, "{2}"},  // a value is not read again
        {"", {"x"}, ""},
        {"Łamigłówka dnia {1}", {"2026-12-13"}, "Łamigłówka dnia 2026-12-13"},
    };
    for (const Case& c : cases) EXPECT_EQ(filledWords(c.words, c.values), c.filled) << c.words;
}

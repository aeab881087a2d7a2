// Checks the fonts and the text files of both editions (media/tekst.txt, media/en/tekst.txt, and the
// words files labels.txt): Polish letters render, every line is valid UTF-8, the editions share one
// layout of slots, and every line and every word drawn into a picture fits its place, in one table.
#include <gtest/gtest.h>

#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>

#include "art_support.h"
#include "endscreens.h"
#include "panels.h"
#include "texts.h"
#include "words.h"

using namespace arttest;

namespace {

const char* const polishLetters[] = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż",
                                     "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};

using FontPtr = std::unique_ptr<ALLEGRO_FONT, void (*)(ALLEGRO_FONT*)>;

FontPtr loadFont(const char* file, int size) {
    startAllegro();
    return FontPtr(al_load_ttf_font(file, size, 0), al_destroy_font);
}

// Decodes one UTF-8 sequence; returns its length, or 0 when it is malformed or overlong.
size_t utf8Sequence(const std::string& s, size_t i, int& codepoint) {
    unsigned char c = s[i];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    codepoint = n == 1 ? c : c & (0x7f >> n);
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = s[i + k];
        if ((d & 0xc0) != 0x80) return 0;
        codepoint = codepoint << 6 | (d & 0x3f);
    }
    const int least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codepoint < least[n] || codepoint > 0x10ffff || (codepoint >= 0xd800 && codepoint < 0xe000)) return 0;
    return n;
}

std::vector<std::string> textLines(const std::string& edition) {
    std::string all = readFile(editionFile(edition, textFile));
    std::vector<std::string> lines;
    std::stringstream ss(all);
    for (std::string s; std::getline(ss, s);) lines.push_back(s);
    return lines;
}

// The words file of an edition, one entry a line: the goal's label, the finale's Escape line, the credit,
// then the words of the lists and the new boards.
std::vector<std::string> labelLines(const std::string& edition) {
    std::vector<std::string> lines;
    std::stringstream ss(readFile(editionFile(edition, labelsFile)));
    for (std::string s; std::getline(ss, s);) lines.push_back(s);
    return lines;
}

TEST(LabelsFileTest, PolishOpensWithExactlyTheDesignedWords) {
    const std::string designed = std::string(patternLabelText) + "\n" + finaleEscapeText + "\n" + creditLine + "\n";
    EXPECT_EQ(readFile(labelsFile).substr(0, designed.size()), designed);
}

TEST(LabelsFileTest, EnglishOpensWithThreeEnglishLinesOfItsOwn) {
    std::string all = readFile(editionFile("en", labelsFile));
    ASSERT_EQ(editionFile("en", labelsFile), englishDir + "/labels.txt");
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back(), '\n');
    std::vector<std::string> english = labelLines("en"), polish = labelLines("pl");
    ASSERT_GE(english.size(), 3u);
    ASSERT_GE(polish.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(english[i].empty()) << "line " << i + 1;
        EXPECT_NE(english[i], polish[i]) << "line " << i + 1 << " is the Polish word";
        // Printable ASCII only: the intro types the credit 13 pixels a byte, as it does the English texts.
        for (unsigned char c : english[i]) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "line " << i + 1 << ": " << english[i];
    }
    // The credit ends with a blank, like the designed one, so the typing leaves a little air after it.
    EXPECT_EQ(english[2].back(), ' ');
}

// The numbers a line of words takes, by the placeholders in it: "{1}: {2} moves" takes {1, 2}.
std::set<char> placeholdersOf(const std::string& words) {
    std::set<char> found;
    for (size_t i = 0; i + 2 < words.size(); ++i)
        if (words[i] == '{' && words[i + 1] >= '1' && words[i + 1] <= '9' && words[i + 2] == '}') found.insert(words[i + 1]);
    return found;
}

// From line 4 on: the English file holds the game's own words, in the game's order, so the game reads
// the same with it as without it; the Polish one the same number of lines, each with the numbers its
// English line takes, in Polish.
TEST(LabelsFileTest, TheListsWordsFollowInTheGamesOrderInBothEditions) {
    const PanelWords own;
    const std::vector<const std::string*> order = wordsFileLines(own);
    std::vector<std::string> english = labelLines("en"), polish = labelLines("pl");
    ASSERT_EQ(english.size(), firstPanelWordsLine - 1 + order.size());
    ASSERT_EQ(polish.size(), english.size());
    std::set<std::string> lettersSeen;
    size_t translated = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t line = firstPanelWordsLine - 1 + i;
        SCOPED_TRACE("line " + std::to_string(line + 1) + ": " + english[line] + " / " + polish[line]);
        EXPECT_EQ(english[line], *order[i]);
        EXPECT_FALSE(polish[line].empty());
        EXPECT_EQ(placeholdersOf(polish[line]), placeholdersOf(english[line]));
        EXPECT_EQ(polish[line].find('%'), std::string::npos);
        translated += polish[line] != english[line];
        for (const char* letter : polishLetters)
            if (polish[line].find(letter) != std::string::npos) lettersSeen.insert(letter);
    }
    // Key names alone ("R", "F1, ?", "U, Backspace, Ctrl+Z") are the same in both.
    EXPECT_GE(translated, order.size() - 8);
    EXPECT_GE(lettersSeen.size(), 7u) << "the Polish words read without Polish letters";
}

TEST(FontsTest, BothFontsRenderEveryPolishLetter) {
    for (const char* file : {regularFontFile, boldFontFile})
        for (int size : {18, 20, 24}) {
            FontPtr f = loadFont(file, size);
            ASSERT_TRUE(f) << file;
            for (const char* letter : polishLetters) {
                int cp = 0;
                ASSERT_GT(utf8Sequence(letter, 0, cp), 0u);
                int bx, by, bw, bh;
                EXPECT_TRUE(al_get_glyph_dimensions(f.get(), cp, &bx, &by, &bw, &bh)) << file << " " << letter;
                EXPECT_GT(bw, 0) << file << " " << letter;
                EXPECT_GT(al_get_text_width(f.get(), letter), 0) << file << " " << letter;
            }
        }
}

// Every letter of the lists' words has a glyph in both faces: the Polish key names use arrows.
TEST(FontsTest, BothFontsHaveEveryLetterOfTheListsWords) {
    for (const char* file : {regularFontFile, boldFontFile}) {
        FontPtr f = loadFont(file, 20);
        ASSERT_TRUE(f) << file;
        for (const char* edition : editionCodes) {
            std::vector<std::string> lines = labelLines(edition);
            for (size_t line = firstPanelWordsLine - 1; line < lines.size(); ++line)
                for (size_t i = 0; i < lines[line].size();) {
                    int cp = 0, bx, by, bw, bh;
                    const size_t n = utf8Sequence(lines[line], i, cp);
                    ASSERT_GT(n, 0u) << edition << " line " << line + 1;
                    if (cp != ' ') EXPECT_TRUE(al_get_glyph_dimensions(f.get(), cp, &bx, &by, &bw, &bh))
                        << file << " " << edition << " line " << line + 1 << " letter " << cp;
                    i += n;
                }
        }
    }
}

TEST(FontsTest, BoldAndRegularAreDifferentFacesWithTheirLicence) {
    EXPECT_NE(readFile(regularFontFile), readFile(boldFontFile));
    std::string licence = readFile("media/FONTS-LICENSE.txt");
    EXPECT_NE(licence.find("DejaVu"), std::string::npos);
    EXPECT_NE(licence.find("Bitstream"), std::string::npos);
}

class TextFileTest : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Editions, TextFileTest, ::testing::ValuesIn(editionCodes));

TEST_P(TextFileTest, IsValidUtf8WithLineFeedsOnly) {
    std::string all = readFile(editionFile(GetParam(), textFile));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.find('\r'), std::string::npos);
    EXPECT_EQ(all.back(), '\n');
    for (size_t i = 0; i < all.size();) {
        int cp = 0;
        size_t n = utf8Sequence(all, i, cp);
        ASSERT_GT(n, 0u) << "bad UTF-8 at byte " << i;
        i += n;
    }
    EXPECT_GE(textLines(GetParam()).size(), 47u);
}

const size_t shownSlots[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  20, 21, 22, 23, 24, 25, 26, 27,
                             28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 41, 42, 43, 44, 45, 46};

TEST(TextFileTest, PolishIsWrittenWithPolishLettersAndEnglishWithoutThem) {
    std::vector<std::string> polish = textLines("pl"), english = textLines("en");
    ASSERT_GE(polish.size(), 47u);
    ASSERT_GE(english.size(), 47u);
    std::set<std::string> seen;
    for (size_t slot : shownSlots)
        for (const char* letter : polishLetters)
            if (polish[slot].find(letter) != std::string::npos) seen.insert(letter);
    EXPECT_GE(seen.size(), 7u) << "the texts read as Polish without its letters";
    // English needs nothing beyond ASCII, which every font and the intro's typing (13 pixels a byte) suit.
    for (size_t slot : shownSlots)
        for (unsigned char c : english[slot]) EXPECT_LT(c, 0x80) << "English slot " << slot << ": " << english[slot];
}

TEST(TextFileTest, BothEditionsFillTheSameSlots) {
    // A slot is shown in one edition exactly when it is in the other: comments ("#...") and empty
    // lines stand in the same places, and the files have as many lines.
    std::vector<std::string> polish = textLines("pl"), english = textLines("en");
    ASSERT_EQ(polish.size(), english.size());
    auto kind = [](const std::string& s) { return s.empty() ? 0 : s[0] == '#' ? 1 : 2; };
    for (size_t slot = 0; slot < polish.size(); ++slot)
        EXPECT_EQ(kind(polish[slot]), kind(english[slot])) << "slot " << slot << ": \"" << polish[slot] << "\" / \""
                                                          << english[slot] << "\"";
}

// A line of a text file or a word of a picture, in the font and size it is drawn with, and the width
// it has there.
struct Fit {
    std::string edition, what, text;
    const char* fontFile;
    int size;
    int maxWidth;
};

struct Place {
    const char* what;
    size_t first, last;  // slots
    const char* fontFile;
    int size;
    int maxWidth;      // pixels from where the line starts to the panel's inner edge
    bool perByte;      // typed out 13 pixels a byte: a line wider than that is cut off while it types
    size_t minFilled;  // slots of the range that must have text
};

const Place places[] = {
    {"intro", 1, 9, regularFontFile, 20, 1000 - 250, true, 9},
    {"instructions", 20, 38, boldFontFile, 18, 1000 - 200, false, 15},
    {"level groups", 41, 45, boldFontFile, 18, 500, false, 5},
    {"finale banner", 46, 46, boldFontFile, 20, 480, false, 1},
};

// The words the game draws itself, read from labels.txt: where each is drawn and how much room it has.
struct LabelPlace {
    const char* what;
    const char* fontFile;
    int size;
    int maxWidth;
    bool perByte;
};
const LabelPlace labelPlaces[] = {
    // Left at x 350 on the plate at x 330, 90 wide: up to its right rim, 4 pixels short of its edge.
    {"goal label", boldFontFile, 18, patternLabelAt.x + patternLabelPlate.w - 4 - patternLabelTextAt.x, false},
    // Centred at x 550 in the finale's text patch (x 362 to 662): the nearer side, x 662, bounds it.
    {"finale Escape line", boldFontFile, 18,
     2 * (finaleTextPatch.x + finaleTextPatch.w - finaleEscapeAt.x), false},
    // The tenth intro line: typed 13 pixels a byte from x 250, inside the panel that ends at x 1000.
    {"credit line", regularFontFile, 20, 1000 - 250, true},
};

// The words of the key list and the level list (lines 4 on of labels.txt) as the game draws them, the
// numbers at their widest (moves and bests of four digits, a time of an hour), each in its font and room.
void addPanelWords(std::vector<Fit>& table, const std::string& edition) {
    PanelWords w;
    std::vector<std::string> labels = labelLines(edition);
    std::vector<std::string*> lines = wordsFileLines(w);
    for (size_t i = 0; i < lines.size() && firstPanelWordsLine - 1 + i < labels.size(); ++i)
        *lines[i] = labels[firstPanelWordsLine - 1 + i];
    const int wide = panelArea.w - 16, keysRoom = keyListDoesX - keyListKeysX - 8, doesRoom = panelArea.w - keyListDoesX - 8;
    const std::string level = filledWords(w.levelName, {"25"}), daily = filledWords(w.dailyName, {"2026-12-13"}),
                      endless = filledWords(w.endlessName, {"99999"});
    auto add = [&](const char* what, const std::string& text, const char* font, int size, int room) {
        table.push_back({edition, what, text, font, size, room});
    };
    add("key list title", w.keyListTitle, boldFontFile, 20, wide);
    add("level list title", w.levelListTitle, boldFontFile, 20, wide);
    add("key list hint", w.keyListHint, regularFontFile, 20, wide);
    add("level list hint", w.levelListHint, regularFontFile, 20, wide);
    for (const std::string& name : {level, daily, endless}) {
        add("figures, best", filledWords(w.figuresBest, {name, "9999", "9999"}), boldFontFile, 18, wide);
        add("figures, new", filledWords(w.figuresNew, {name, "9999"}), boldFontFile, 18, wide);
    }
    add("times", filledWords(w.timeBest, {"59:59.9", "59:59.9"}), boldFontFile, 18, wide);
    // Inside the box's frame, which reaches a pixel in from each side.
    add("level box best", filledWords(w.levelBoxBest, {"9999"}), regularFontFile, 20, levelBoxWidth - panelFrameThickness);
    add("daily entry", w.dailyEntry, boldFontFile, 20, entryWidth - 8);
    add("endless entry", w.endlessEntry, boldFontFile, 20, entryWidth - 8);
    add("daily best", filledWords(w.dailyBest, {"9999", "59:59.9"}), regularFontFile, 20, entryWidth - 8);
    add("endless count", filledWords(w.endlessCount, {"99999"}), regularFontFile, 20, entryWidth - 8);
    // Solved lines stand where the level-group praise does.
    add("daily solved", w.dailySolved, boldFontFile, 18, 500);
    add("endless solved", filledWords(w.endlessSolved, {"99999"}), boldFontFile, 18, 500);
    for (const KeyRowWords& row : w.keyRows) {
        add("key list keys", row.keys, boldFontFile, 18, keysRoom);
        add("key list does", row.does, regularFontFile, 20, doesRoom);
    }
}

// Every line each edition shows and every word its pictures carry, with its box.
std::vector<Fit> fitTable() {
    std::vector<Fit> table;
    for (const char* edition : editionCodes) {
        std::vector<std::string> lines = textLines(edition);
        for (const Place& p : places)
            for (size_t slot = p.first; slot <= p.last && slot < lines.size(); ++slot) {
                const std::string& s = lines[slot];
                int limit = p.perByte ? std::min(p.maxWidth, static_cast<int>(13 * s.size())) : p.maxWidth;
                table.push_back({edition, std::string(p.what) + " slot " + std::to_string(slot), s, p.fontFile, p.size, limit});
            }
        std::vector<std::string> labels = labelLines(edition);
        for (size_t i = 0; i < std::size(labelPlaces) && i < labels.size(); ++i) {
            const LabelPlace& p = labelPlaces[i];
            const std::string& s = labels[i];
            int limit = p.perByte ? std::min(p.maxWidth, static_cast<int>(13 * s.size())) : p.maxWidth;
            table.push_back({edition, p.what, s, p.fontFile, p.size, limit});
        }
        // The generator shrinks a picture word from its largest size until it fits; at its smallest
        // size it must fit, or it would be drawn smaller than the place is made for.
        for (const art::WordBox& box : art::pictureWordBoxes(edition == std::string("pl") ? art::Edition::Polish : art::Edition::English))
            table.push_back({edition, box.what, box.text, boldFontFile, box.minSize, box.maxWidth});
        addPanelWords(table, edition);
    }
    return table;
}

TEST(TextFitTest, EveryLineAndPictureWordFitsItsBoxInBothEditions) {
    std::vector<Fit> table = fitTable();
    ASSERT_GE(table.size(), 2u * (9 + 19 + 5 + 1 + 3 + 4 + 18 + 2 * keyRowCount));
    for (const Fit& f : table) {
        FontPtr font = loadFont(f.fontFile, f.size);
        ASSERT_TRUE(font) << f.fontFile;
        int width = al_get_text_width(font.get(), f.text.c_str());
        EXPECT_LE(width, f.maxWidth) << f.edition << " " << f.what << " (" << f.size << " px): " << f.text;
        if (std::getenv("ART_TEXT_WIDTHS"))
            std::printf("%s %-22s %4d of %4d  %s\n", f.edition.c_str(), f.what.c_str(), width, f.maxWidth, f.text.c_str());
    }
}

TEST_P(TextFileTest, EveryPlaceHasItsText) {
    std::vector<std::string> lines = textLines(GetParam());
    ASSERT_GE(lines.size(), 47u);
    for (const Place& p : places) {
        size_t filled = 0;
        for (size_t slot = p.first; slot <= p.last; ++slot) filled += !lines[slot].empty();
        EXPECT_GE(filled, p.minFilled) << p.what;
    }
}

TEST(TextFileTest, InstructionsExplainTheGameInBothEditions) {
    // What a first-time player needs: the move, the goal, the counter, speed, the ways out, saving.
    const std::pair<const char*, std::vector<const char*>> topics[] = {
        {"pl", {"mysz", "rząd", "kolumn", "wzór", "licznik", "speed", "klawisz s", "1", "5", "esc", "prawym górnym", "zapisuje"}},
        {"en", {"mouse", "row", "column", "pattern", "counter", "speed", "s key", "1", "5", "esc", "top right", "saved"}},
    };
    for (const auto& [edition, words] : topics) {
        std::vector<std::string> lines = textLines(edition);
        ASSERT_GE(lines.size(), 39u);
        std::string page;
        for (size_t slot = 20; slot <= 38; ++slot) page += lines[slot] + "\n";
        std::string lower = page;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* topic : words)
            EXPECT_NE(lower.find(topic), std::string::npos) << edition << " instructions never mention \"" << topic << "\"";
    }
}

}  // namespace

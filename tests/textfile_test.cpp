// Tests of the text file: each line in its slot, whatever the line ends, lengths and shapes of the file.
#include <sys/stat.h>

#include <string>

#include "core/records.h"
#include "files/textfile.h"
#include "harness.h"

using TextFile = GameTest;

TEST_F(TextFile, LinesLandInTheirSlots)
{
    ownMediaFile("media/tekst.txt");
    std::string lf, crlf;
    for (int n = 0; n < 47; ++n) {
        const std::string line = "linia " + std::to_string(n) + (n == 3 ? " zażółć" : "");
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    writeFile("media/tekst.txt", lf);
    loadTextLines();
    const auto fromLf = game.textLines;
    EXPECT_EQ(fromLf[46], "linia 46");
    EXPECT_EQ(fromLf[3], "linia 3 zażółć");
    EXPECT_EQ(fromLf[47], "");  // the read after the last line feed finds nothing
    game = GameState{};
    writeFile("media/tekst.txt", crlf);
    loadTextLines();
    EXPECT_EQ(game.textLines, fromLf);
}

TEST_F(TextFile, EdgeShapes)
{
    ownMediaFile("media/tekst.txt");
    writeFile("media/tekst.txt", "a\n\nc");  // empty middle line keeps the numbering; last line without line feed
    loadTextLines();
    EXPECT_EQ(game.textLines[0], "a");
    EXPECT_EQ(game.textLines[1], "");
    EXPECT_EQ(game.textLines[2], "c");
    std::string many;
    for (int n = 0; n < 80; ++n) many += "x" + std::to_string(n) + "\n";
    writeFile("media/tekst.txt", many);
    loadTextLines();
    EXPECT_EQ(game.textLines[49], "x49");  // nowhere to put line 51 and later
    // A line of a megabyte is cut to 1024 bytes, between two letters; the next line keeps its slot.
    std::string longLine = "a";
    while (longLine.size() < (1u << 20)) longLine += "ż";
    writeFile("media/tekst.txt", longLine + "\nnext\n");
    loadTextLines();
    EXPECT_EQ(game.textLines[0], longLine.substr(0, 1023));
    EXPECT_EQ(game.textLines[1], "next");
    // A missing file or a directory under that name leaves the slots empty and returns.
    game = GameState{};
    std::remove("media/tekst.txt");
    loadTextLines();
    EXPECT_EQ(game.textLines[0], "");
    mkdir("media/tekst.txt", 0755);
    loadTextLines();
    EXPECT_EQ(game.textLines[1], "");
}

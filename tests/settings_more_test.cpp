// The settings file's keys beside the first version's: the best times of the levels. Damaged or
// hand-edited values give defaults, and the file stays readable by the version before.
#include <fstream>

#include "core/records.h"
#include "files/settings.h"
#include "harness.h"

using SettingsMore = GameTest;

TEST_F(SettingsMore, BestTimesComeBackAndDamagedOnesGiveNone)
{
    const struct {
        const char* name;
        const char* content;
        int time3, time25;
    } cases[] = {
        {"both kept", "[levels]\nbest_time_3=421\nbest_time_25=36000000\n", 421, 36000000},
        {"zero, negative", "[levels]\nbest_time_3=0\nbest_time_25=-5\n", 0, 0},
        {"too long, text", "[levels]\nbest_time_3=36000001\nbest_time_25=fast\n", 0, 0},
        {"digits then letters, empty", "[levels]\nbest_time_3=42s\nbest_time_25=\n", 0, 0},
        {"in the wrong section", "[window]\nbest_time_3=42\n", 0, 0},
        {"beyond any integer", "[levels]\nbest_time_3=99999999999999999999999\n", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(settingsFile, c.content);
        game.bestTenths.fill(7);
        loadSettings();
        EXPECT_EQ(game.bestTenths[2], c.time3);
        EXPECT_EQ(game.bestTenths[24], c.time25);
    }
}

// New keys only: the first version's keys keep their names and values, so it still reads the file.
TEST_F(SettingsMore, TimesAreSavedBesideTheBestsWithTheOldKeysAsTheyWere)
{
    writeFile(settingsFile, "[levels]\nreached=4\nbest_2=17\n[mine]\nnote=kept\n");
    loadSettings();
    game.bestTenths[1] = 305;
    saveSettings();
    const std::string saved = fileContents(settingsFile);
    for (const char* line : {"reached=4", "best_2=17", "best_time_2=305", "note=kept"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    EXPECT_EQ(saved.find("best_time_1="), std::string::npos) << "a level never solved has no time";
    game = GameState{};
    loadSettings();
    EXPECT_EQ(game.bestTenths[1], 305);
    EXPECT_EQ(game.bestMoves[1], 17);
}

// A letter beyond U+10FFFF in a section's name sent the configuration reader round for ever: the file is
// read with each byte of a broken sequence as '?', so the keys around it count, and a save keeps them.
TEST_F(SettingsMore, BrokenLettersNeitherHangTheReaderNorLoseTheKeysAroundThem)
{
    writeFile(settingsFile, std::string("[levels]\nbest_2=7\n[\xf4\x9b\x93\x8c]\nx=\xc0\xaf\n[sound]\nmuted=true\n"
                                        "[le\xf4\x9b\x93\x8c\x9e\nreached\0\0\x0f=5\n", 71));
    loadSettings();
    EXPECT_EQ(game.bestMoves[1], 7);
    EXPECT_TRUE(game.muted);
    game.bestMoves[0] = 3;
    saveSettings();
    const std::string saved = fileContents(settingsFile);
    for (const char* line : {"best_1=3", "best_2=7", "muted=true", "[????]", "x=??"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    game = GameState{};
    loadSettings();
    EXPECT_EQ(game.bestMoves[1], 7);
}

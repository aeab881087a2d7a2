// The one list of keys against what is written from it: the README's keys table, the man page's KEYS
// section and the key list panel, whose columns must hold every line.
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/records.h"
#include "harness.h"
#include "input/keys.h"
#include "screens/panels.h"
#include "shell/startup.h"

namespace {
std::string sourceFile(const char* relative) { return fileContents(std::string(PLEXARO_SOURCE_DIR) + "/" + relative); }

std::string readmeTable()
{
    std::string table = "| Keys or button | What it does |\n|---|---|\n";
    for (const KeyListEntry& entry : keyList) table += "| " + keysOf(entry) + " | " + entry.does + " |\n";
    return table;
}

std::string manSection()
{
    std::string section = ".SH KEYS AND BUTTONS\nEvery key acts once per press; a key held down does not repeat.\n";
    for (const KeyListEntry& entry : keyList) section += ".TP\n.B " + keysOf(entry) + "\n" + entry.does + ".\n";
    return section + ".SH ";
}
}  // namespace

TEST(KeysDoc, TheReadmeAndTheManPageListTheKeysOfTheTable)
{
    EXPECT_NE(sourceFile("README.md").find("## Keys and buttons\n"), std::string::npos);
    EXPECT_NE(sourceFile("README.md").find(readmeTable()), std::string::npos)
        << "README.md's keys table should read:\n" << readmeTable();
    EXPECT_NE(sourceFile("packaging/plexaro.6").find(manSection()), std::string::npos)
        << "packaging/plexaro.6's KEYS AND BUTTONS section should read:\n" << manSection();
}

// Every action a key is bound to is in the list, each key under one line only, and the keys a line
// names are exactly the bindings of its actions: "S, or the speed button" for the speed.
TEST(KeysDoc, EveryBoundKeyIsListedOnce)
{
    std::set<std::string> named;
    for (const KeyBinding& binding : keyBindings) {
        int lines = 0;
        for (const KeyListEntry& entry : keyList) lines += binding.action >= entry.first && binding.action <= entry.last;
        EXPECT_EQ(lines, 1) << binding.name;
        named.insert(binding.name);
    }
    EXPECT_EQ(keysOf(keyList[8]), "S, or the speed button");
    EXPECT_EQ(keysOf(keyList[10]), "Enter, Space, or OK");
    EXPECT_EQ(named.size(), std::size(keyBindings) - 1) << "two bindings share a name (only the keypad's Enter may)";
}

// The game's own words for each row of the key list (words.h, the English edition's words file) are
// the table's, so the panel in English says what the README and the man page say.
TEST(KeysDoc, TheKeyListsOwnWordsAreTheTablesRowByRow)
{
    const PanelWords own;
    std::set<KeyRow> rows;
    for (const KeyListEntry& entry : keyList) {
        EXPECT_EQ(own.row(entry.row).keys, keysOf(entry));
        EXPECT_EQ(own.row(entry.row).does, entry.does);
        EXPECT_TRUE(rows.insert(entry.row).second) << entry.does << ": two rows of the table share their words";
    }
}

using KeysPanel = GameTest;

TEST_F(KeysPanel, EveryLineFitsItsColumnsInTheGamesFonts)
{
    startUp();
    const int keysRoom = keyListDoesX - keyListKeysX - 8;
    const int doesRoom = panelArea.w - keyListDoesX - 8;
    for (const KeyListEntry& entry : keyList) {
        EXPECT_LE(al_get_text_width(resources.fontBold18, keysOf(entry).c_str()), keysRoom) << keysOf(entry);
        EXPECT_LE(al_get_text_width(resources.fontRegular20, entry.does), doesRoom) << entry.does;
    }
    EXPECT_LE(keyListTop + keyListPitch * static_cast<int>(std::size(keyList)), panelFiguresY);
}

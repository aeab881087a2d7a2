// The keys pressed as a player presses them, one table a screen: every key of the table, each modifier
// alone and each key with a modifier it does not name, in play, in the two lists and on the start pages;
// each row says what must happen, and everything else the keys could do is checked not to.
#include <algorithm>
#include <string>
#include <vector>

#include "chords.h"
#include "core/colours.h"
#include "core/records.h"
#include "files/settings.h"
#include "harness.h"
#include "input/keys.h"
#include "input/state.h"
#include "puzzle/grid.h"
#include "puzzle/history.h"
#include "screens/keyactions.h"
#include "screens/panels.h"
#include "screens/scramble.h"
#include "screens/shifts.h"
#include "screens/startpages.h"
#include "shell/game.h"
#include "shell/startup.h"

namespace {
constexpr int lShift = ALLEGRO_KEY_LSHIFT, rShift = ALLEGRO_KEY_RSHIFT, lCtrl = ALLEGRO_KEY_LCTRL,
              rCtrl = ALLEGRO_KEY_RCTRL, alt = ALLEGRO_KEY_ALT, altGr = ALLEGRO_KEY_ALTGR;
constexpr MouseSample idle{700, 100, 0};  // over nothing on every screen
// A few passes of play to each change of the keys held (chordStep).
constexpr double presentCost = 0.02;

constexpr unsigned rgbOf(Rgb c) { return (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b; }

bool panelOnScreen()
{
    const int y = panelArea.y + panelArea.h / 2;
    return screenPixel(panelArea.x, y) == rgbOf(panelFrameColour) &&
           screenPixel(panelArea.x + panelArea.w, y) == rgbOf(panelFrameColour);
}
// The level list (rather than the key list): level 25's box, not reached, is drawn dim.
bool levelListOnScreen()
{
    const Region box = levelBox(levelCount);
    return panelOnScreen() && screenPixel(box.x, box.y + box.h / 2) == rgbOf(panelDimColour);
}

// What a chord asks for, as the player sees it.
enum class Does {
    Nothing, Undo, Redo, Restart, CursorLeft, CursorRight, CursorUp, CursorDown,
    RowLeft, RowRight, ColumnUp, ColumnDown, Mute, KeyList, LevelList, Speed, Quit,
};

struct Chord {
    const char* name;
    std::vector<int> modifiers;
    int key;  // 0: the modifiers alone
    Does does;
};

// Every key of the table with the modifiers it names, then each modifier alone, then keys with a modifier
// they do not name, which must do nothing (Escape and S act with any modifier, as they always have).
const std::vector<Chord> playChords = {
    {"U", {}, ALLEGRO_KEY_U, Does::Undo},
    {"Backspace", {}, ALLEGRO_KEY_BACKSPACE, Does::Undo},
    {"Ctrl+Z", {lCtrl}, ALLEGRO_KEY_Z, Does::Undo},
    {"right Ctrl+Z", {rCtrl}, ALLEGRO_KEY_Z, Does::Undo},
    {"Ctrl+Y", {lCtrl}, ALLEGRO_KEY_Y, Does::Redo},
    {"Ctrl+Shift+Z", {lCtrl, lShift}, ALLEGRO_KEY_Z, Does::Redo},
    {"Shift+Ctrl+Z, right hand", {rShift, rCtrl}, ALLEGRO_KEY_Z, Does::Redo},
    {"R", {}, ALLEGRO_KEY_R, Does::Restart},
    {"Left", {}, ALLEGRO_KEY_LEFT, Does::CursorLeft},
    {"Right", {}, ALLEGRO_KEY_RIGHT, Does::CursorRight},
    {"Up", {}, ALLEGRO_KEY_UP, Does::CursorUp},
    {"Down", {}, ALLEGRO_KEY_DOWN, Does::CursorDown},
    {"Shift+Left", {lShift}, ALLEGRO_KEY_LEFT, Does::RowLeft},
    {"Shift+Right", {lShift}, ALLEGRO_KEY_RIGHT, Does::RowRight},
    {"Shift+Up", {rShift}, ALLEGRO_KEY_UP, Does::ColumnUp},
    {"Shift+Down", {rShift}, ALLEGRO_KEY_DOWN, Does::ColumnDown},
    {"Enter", {}, ALLEGRO_KEY_ENTER, Does::Nothing},
    {"keypad Enter", {}, ALLEGRO_KEY_PAD_ENTER, Does::Nothing},
    {"Space", {}, ALLEGRO_KEY_SPACE, Does::Nothing},
    {"M", {}, ALLEGRO_KEY_M, Does::Mute},
    {"F1", {}, ALLEGRO_KEY_F1, Does::KeyList},
    {"? (Shift+slash)", {lShift}, ALLEGRO_KEY_SLASH, Does::KeyList},
    {"L", {}, ALLEGRO_KEY_L, Does::LevelList},
    {"S", {}, ALLEGRO_KEY_S, Does::Speed},
    {"Escape", {}, ALLEGRO_KEY_ESCAPE, Does::Quit},
    {"left Shift alone", {lShift}, 0, Does::Nothing},
    {"right Shift alone", {rShift}, 0, Does::Nothing},
    {"left Ctrl alone", {lCtrl}, 0, Does::Nothing},
    {"right Ctrl alone", {rCtrl}, 0, Does::Nothing},
    {"Alt alone", {alt}, 0, Does::Nothing},
    {"AltGr alone", {altGr}, 0, Does::Nothing},
    {"slash alone", {}, ALLEGRO_KEY_SLASH, Does::Nothing},
    {"Shift+U", {lShift}, ALLEGRO_KEY_U, Does::Nothing},
    {"Ctrl+U", {lCtrl}, ALLEGRO_KEY_U, Does::Nothing},
    {"Alt+Backspace", {alt}, ALLEGRO_KEY_BACKSPACE, Does::Nothing},
    {"Alt+Ctrl+Z", {alt, lCtrl}, ALLEGRO_KEY_Z, Does::Nothing},
    {"Ctrl+Shift+Y", {lCtrl, lShift}, ALLEGRO_KEY_Y, Does::Nothing},
    {"Shift+R", {lShift}, ALLEGRO_KEY_R, Does::Nothing},
    {"Ctrl+Left", {lCtrl}, ALLEGRO_KEY_LEFT, Does::Nothing},
    {"Alt+Right", {alt}, ALLEGRO_KEY_RIGHT, Does::Nothing},
    {"Ctrl+Shift+Up", {lCtrl, lShift}, ALLEGRO_KEY_UP, Does::Nothing},
    {"Alt+Shift+Down", {alt, rShift}, ALLEGRO_KEY_DOWN, Does::Nothing},
    {"Alt+Enter", {alt}, ALLEGRO_KEY_ENTER, Does::Nothing},
    {"Shift+M", {lShift}, ALLEGRO_KEY_M, Does::Nothing},
    {"Ctrl+M", {rCtrl}, ALLEGRO_KEY_M, Does::Nothing},
    {"Shift+F1", {lShift}, ALLEGRO_KEY_F1, Does::Nothing},
    {"Ctrl+? (Ctrl+Shift+slash)", {lCtrl, lShift}, ALLEGRO_KEY_SLASH, Does::Nothing},
    {"Shift+L", {lShift}, ALLEGRO_KEY_L, Does::Nothing},
    {"Alt+L", {alt}, ALLEGRO_KEY_L, Does::Nothing},
    {"Ctrl+S", {lCtrl}, ALLEGRO_KEY_S, Does::Speed},
    {"Shift+Escape", {lShift}, ALLEGRO_KEY_ESCAPE, Does::Quit},
};

// What the player sees of the game after a chord.
struct Seen {
    Grid board{};
    std::size_t done = 0;
    int moves = 0;
    bool cursorShown = false;
    int column = 0, row = 0;
    bool muted = false;
    int speed = 0;
    int keyLists = 0, levelLists = 0;
    bool quit = false;
};

Seen seenNow()
{
    Seen s;
    s.board = game.board;
    s.done = game.history.done;
    s.moves = movesMade(game.history);
    s.cursorShown = boardCursor.shown;
    s.column = boardCursor.column;
    s.row = boardCursor.row;
    s.muted = game.muted;
    s.speed = game.speed;
    return s;
}

// The row's state before its chord: the cursor shown on column 3, row 2; one shift made (row 1 left)
// and one undone (column 5 down), so undo and redo both have something to do.
void prepareRow(const Grid& scramble)
{
    MoveHistory history = withShift(withShift(freshHistory(scramble), MoveKind::RowLeft, 1), MoveKind::ColumnDown, 5);
    game.history = undoStep(history).history;
    game.board = scramble;
    rotateLine(game.board, MoveKind::RowLeft, 1);
    redrawBoard();
    countMatches();
    boardCursor.shown = true;
    boardCursor.column = 3;
    boardCursor.row = 2;
    game.muted = false;
    game.speed = 3;
}

Seen expectedAfter(const Seen& before, Does does, const Grid& scramble)
{
    Seen s = before;
    auto shifted = [&](MoveKind kind, int line) {
        rotateLine(s.board, kind, line);
        s.done = 2;
        s.moves = 2;
    };
    switch (does) {
        case Does::Nothing: break;
        case Does::Undo: s.board = scramble, s.done = 0, s.moves = 0; break;
        case Does::Redo: shifted(MoveKind::ColumnDown, 5); break;
        case Does::Restart: s.board = scramble, s.done = 2, s.moves = 0; break;
        case Does::CursorLeft: --s.column; break;
        case Does::CursorRight: ++s.column; break;
        case Does::CursorUp: --s.row; break;
        case Does::CursorDown: ++s.row; break;
        case Does::RowLeft: shifted(MoveKind::RowLeft, 2); break;
        case Does::RowRight: shifted(MoveKind::RowRight, 2); break;
        case Does::ColumnUp: shifted(MoveKind::ColumnUp, 3); break;
        case Does::ColumnDown: shifted(MoveKind::ColumnDown, 3); break;
        case Does::Mute: s.muted = true; break;
        case Does::KeyList: s.keyLists = 1; break;
        case Does::LevelList: s.levelLists = 1; break;
        case Does::Speed: s.speed = 4; break;
        case Does::Quit: s.quit = true; break;
    }
    return s;
}

// Counts the key lists and level lists that opened while it watches the presents.
struct ListWatch {
    int keyLists = 0, levelLists = 0;
    bool shown = false;
    void watch()
    {
        scriptOnPresent([this](int) {
            const bool panel = panelOnScreen();
            if (panel && !shown) ++(levelListOnScreen() ? levelLists : keyLists);
            shown = panel;
        });
    }
    ~ListWatch() { scriptOnPresent(nullptr); }
};

// Waits until the last row's keys have all come (a row that quit early leaves some to come), lets
// them go, and takes a snapshot with none down, as the level cycle does before a level's play loop.
void keysUpAfter(double lastChange)
{
    restFor(std::max(0.0, lastChange - scriptClock()) + chordStep);
    scriptKeysFrom(scriptClock(), {});
    restFor(chordStep);
    readKeyboard(&game.keyboardState);
}

// Presses the chord from `at` (modifiers first, then the key; the key let go first, or the modifiers),
// returns the time every key is up.
double press(const Chord& chord, double at, bool modifiersUpFirst)
{
    if (chord.key) return pressChordFrom(at, chord.modifiers, chord.key, modifiersUpFirst);
    std::vector<int> held;
    for (int modifier : chord.modifiers) {
        held.push_back(modifier);
        scriptKeysFrom(at, held);
        at += chordStep;
    }
    scriptKeysFrom(at + 0.3, {});  // held a while, then let go
    return at + 0.3 + chordStep;
}

void playWithChords(const char* what)
{
    writeFile(settingsFile, "[levels]\nreached=10\n");
    startAtLevel(10);
    scriptSetPresentCost(presentCost);
    scriptMouseFrom(scriptClock(), idle);
    (void)what;
}

std::string describe(const Seen& s)
{
    std::string text = "moves done " + std::to_string(s.done) + ", counted " + std::to_string(s.moves) + ", cursor " +
                       (s.cursorShown ? "shown" : "hidden") + " at " + std::to_string(s.column) + "," +
                       std::to_string(s.row) + (s.muted ? ", muted" : "") + ", speed " + std::to_string(s.speed) +
                       ", key lists " + std::to_string(s.keyLists) + ", level lists " + std::to_string(s.levelLists) +
                       (s.quit ? ", quit" : "");
    return text;
}
}  // namespace

using KeyChords = GameTest;

// In play, each chord from the same position (a chord the table binds in both orders of letting go);
// a stray A afterwards closes whatever list opened, then Escape, held, ends the play loop once any
// slide is over.
TEST_F(KeyChords, InPlayEachChordDoesWhatItsRowSaysAndNothingElse)
{
    playWithChords("play");
    const Grid scramble = game.board;
    double lastChange = 0;
    for (const Chord& chord : playChords) {
        for (bool modifiersUpFirst : {false, true}) {
            if (modifiersUpFirst && (chord.modifiers.empty() || !chord.key || chord.does == Does::Nothing)) continue;
            SCOPED_TRACE(std::string(chord.name) + (modifiersUpFirst ? ", modifiers let go first" : ""));
            keysUpAfter(lastChange);
            prepareRow(scramble);
            const Seen before = seenNow();
            ListWatch lists;
            lists.watch();
            const double chordEnd = press(chord, scriptClock() + 0.1, modifiersUpFirst);
            const double strayEnd = pressChordFrom(chordEnd + 0.3, {}, ALLEGRO_KEY_A);
            const double escapeAt = strayEnd + chordStep;
            scriptKeysFrom(escapeAt, {ALLEGRO_KEY_ESCAPE});
            lastChange = escapeAt;
            endsWithin(4000, "the chord, a stray key and Escape", [] { EXPECT_FALSE(playLevel()); });
            Seen after = seenNow();
            after.keyLists = lists.keyLists;
            after.levelLists = lists.levelLists;
            after.quit = scriptClock() < escapeAt;
            const Seen expected = expectedAfter(before, chord.does, scramble);
            EXPECT_EQ(after.board, expected.board) << "the board";
            EXPECT_EQ(describe(after), describe(expected));
            EXPECT_EQ(game.level, 10) << "another level was opened";
        }
    }
}

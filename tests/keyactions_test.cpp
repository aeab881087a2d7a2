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

// Level 10 of 10 reached, opened as the level cycle opens it, with a clock that moves in play.
void playWithChords()
{
    writeFile(settingsFile, "[levels]\nreached=10\n");
    startAtLevel(10);
    scriptSetPresentCost(presentCost);
    scriptMouseFrom(scriptClock(), idle);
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
    playWithChords();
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

namespace {
// The key list's and the level list's openings and closings, with the clock of each closing.
struct PanelTimes {
    int opened = 0;
    std::vector<double> closedAt;
    bool shown = false;
    void watch()
    {
        scriptOnPresent([this](int) {
            const bool panel = panelOnScreen();
            if (panel && !shown) ++opened;
            if (!panel && shown) closedAt.push_back(scriptClock());
            shown = panel;
        });
    }
    ~PanelTimes() { scriptOnPresent(nullptr); }
};

struct ListChord {
    const char* name;
    std::vector<int> modifiers;
    int key;
    bool closes;
};

// In either list: a modifier alone and the window's own keys leave it open; any other key closes it.
const std::vector<ListChord> listChords = {
    {"left Shift alone", {lShift}, 0, false},   {"right Shift alone", {rShift}, 0, false},
    {"left Ctrl alone", {lCtrl}, 0, false},     {"right Ctrl alone", {rCtrl}, 0, false},
    {"Alt alone", {alt}, 0, false},             {"AltGr alone", {altGr}, 0, false},
    {"Alt+Enter", {alt}, ALLEGRO_KEY_ENTER, false}, {"Alt+keypad Enter", {alt}, ALLEGRO_KEY_PAD_ENTER, false},
    {"F11", {}, ALLEGRO_KEY_F11, false},        {"Shift+Left", {lShift}, ALLEGRO_KEY_LEFT, true},
    {"Ctrl+Shift+Z", {lCtrl, lShift}, ALLEGRO_KEY_Z, true}, {"U", {}, ALLEGRO_KEY_U, true},
    {"slash alone", {}, ALLEGRO_KEY_SLASH, true}, {"M", {}, ALLEGRO_KEY_M, true},
    {"S", {}, ALLEGRO_KEY_S, true},             {"R", {}, ALLEGRO_KEY_R, true},
    {"Escape", {}, ALLEGRO_KEY_ESCAPE, true},
};
}  // namespace

// The key list open in play (F1), then the row's chord: it closes the list or leaves it open, and the
// key that closes it does nothing on the screen beneath (no shift, no undo, no mute, no quit).
TEST_F(KeyChords, TheKeyListClosesOnAnyKeyButAModifierOrTheWindowsAndTheKeyDoesNothingMore)
{
    playWithChords();
    const Grid scramble = game.board;
    double lastChange = 0;
    for (const ListChord& row : listChords) {
        SCOPED_TRACE(row.name);
        keysUpAfter(lastChange);
        prepareRow(scramble);
        const Seen before = seenNow();
        PanelTimes panel;
        panel.watch();
        const double chordAt = pressChordFrom(scriptClock() + 0.1, {}, ALLEGRO_KEY_F1) + 0.2;
        const Chord chord{row.name, row.modifiers, row.key, Does::Nothing};
        const double chordEnd = press(chord, chordAt, false);
        const double closerAt = chordEnd + 0.3;
        const double escapeAt = pressChordFrom(closerAt, {}, ALLEGRO_KEY_A) + 0.3;
        scriptKeysFrom(escapeAt, {ALLEGRO_KEY_ESCAPE});
        lastChange = escapeAt;
        endsWithin(3000, "F1, the chord, a stray key and Escape", [] { EXPECT_FALSE(playLevel()); });
        EXPECT_EQ(panel.opened, 1);
        ASSERT_EQ(panel.closedAt.size(), 1u);
        if (row.closes) {
            EXPECT_GE(panel.closedAt[0], chordAt) << "closed before the chord";
            EXPECT_LT(panel.closedAt[0], closerAt) << "the chord did not close the key list";
        } else {
            EXPECT_GE(panel.closedAt[0], closerAt) << "the chord closed the key list";
        }
        Seen after = seenNow();
        EXPECT_EQ(after.board, before.board) << "the board";
        EXPECT_EQ(describe(after), describe(before));
        EXPECT_GE(scriptClock(), escapeAt) << "the game quit before the last Escape";
    }
}

// The level list open at level 10 of 10 reached (L), Left to light level 9, the row's chord, then
// Enter: a modifier alone or the window's key leaves the list as it was, so Enter then opens level 9
// (and not at the window's key); any other key closes it choosing nothing, and the Enter falls in play.
TEST_F(KeyChords, TheLevelListKeepsItsChoiceThroughModifiersAndTheWindowsKeys)
{
    playWithChords();
    const Grid scramble = game.board;
    double lastChange = 0;
    for (const ListChord& row : listChords) {
        SCOPED_TRACE(row.name);
        keysUpAfter(lastChange);
        game.level = 10;
        prepareRow(scramble);
        const Seen before = seenNow();
        PanelTimes panel;
        panel.watch();
        double at = pressChordFrom(scriptClock() + 0.1, {}, ALLEGRO_KEY_L) + 0.2;
        const double chordAt = pressChordFrom(at, {}, ALLEGRO_KEY_LEFT) + 0.2;
        const Chord chord{row.name, row.modifiers, row.key, Does::Nothing};
        const double enterAt = press(chord, chordAt, true) + 0.3;
        const double escapeAt = pressChordFrom(enterAt, {}, ALLEGRO_KEY_ENTER) + 0.3;
        scriptKeysFrom(escapeAt, {ALLEGRO_KEY_ESCAPE});
        lastChange = escapeAt;
        endsWithin(3000, "L, Left, the chord, Enter and Escape", [] { EXPECT_FALSE(playLevel()); });
        EXPECT_EQ(panel.opened, 1);
        ASSERT_EQ(panel.closedAt.size(), 1u);
        if (row.closes) {
            EXPECT_LT(panel.closedAt[0], enterAt) << "the chord did not close the level list";
            EXPECT_EQ(game.level, 10) << "a level was chosen";
            EXPECT_GE(scriptClock(), escapeAt) << "the game quit";
            EXPECT_EQ(seenNow().board, before.board) << "the board";
        } else {
            EXPECT_GE(panel.closedAt[0], enterAt) << "the chord closed the level list or chose a level";
            EXPECT_EQ(game.level, 9) << "Enter did not open the level lit";
        }
        EXPECT_FALSE(seenNow().muted);
        EXPECT_EQ(seenNow().speed, 3);
    }
}

// On the intro page, after the lines are typed: chords that are no OK (the window's Alt+Enter, OK keys
// with a modifier they do not name, modifiers alone, a stray key) never pass the page, and each of the
// OK keys, pressed last, passes it when it goes down.
TEST_F(KeyChords, OnlyTheOkKeysPassAStartPage)
{
    const std::vector<ListChord> noOk = {
        {"Alt+Enter", {alt}, ALLEGRO_KEY_ENTER, false}, {"Alt+keypad Enter", {alt}, ALLEGRO_KEY_PAD_ENTER, false},
        {"Alt+Space", {alt}, ALLEGRO_KEY_SPACE, false}, {"Shift+Enter", {lShift}, ALLEGRO_KEY_ENTER, false},
        {"Ctrl+Space", {rCtrl}, ALLEGRO_KEY_SPACE, false}, {"left Shift alone", {lShift}, 0, false},
        {"Ctrl alone", {lCtrl}, 0, false}, {"Alt alone", {alt}, 0, false}, {"slash alone", {}, ALLEGRO_KEY_SLASH, false},
        {"A", {}, ALLEGRO_KEY_A, false},
    };
    startUp();
    scriptMouseFrom(0, idle);
    for (int ok : {ALLEGRO_KEY_ENTER, ALLEGRO_KEY_PAD_ENTER, ALLEGRO_KEY_SPACE}) {
        SCOPED_TRACE("passed by key " + std::to_string(ok));
        // The page types its lines for about 7 s before it waits for OK.
        double at = scriptClock() + 9.0;
        for (const ListChord& row : noOk) {
            const Chord chord{row.name, row.modifiers, row.key, Does::Nothing};
            for (bool modifiersUpFirst : {false, true}) at = press(chord, at, modifiersUpFirst) + 0.1;
        }
        const double okAt = at + 0.2;
        pressChordFrom(okAt, {}, ok);
        PanelTimes panel;
        panel.watch();
        endsWithin(20000, "the chords that are no OK, then OK by a key", [] { introScreen(); });
        EXPECT_GE(scriptClock(), okAt) << "a chord that is no OK passed the page";
        EXPECT_LT(scriptClock(), okAt + chordStep) << "the OK key did not pass the page at once";
        EXPECT_EQ(panel.opened, 0) << "a list opened";
        EXPECT_FALSE(game.muted);
        restFor(0.5);
    }
}

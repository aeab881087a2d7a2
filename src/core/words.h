// The few words the game draws itself rather than from the text file: its own, for when the words file gives none.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

// The goal's label on the play screen.
constexpr const char* patternLabelText = "Wzór";
// The finale's line that says Escape now ends the game.
constexpr const char* finaleEscapeText = "ESC to wyjscie z gry";
// Thirty bytes, the last a blank: it replaces text slot 10 and types out 390 pixels wide.
constexpr const char* creditLine = "Plexaro v1.5 - zespol Plexaro ";

// The rows of the key list by what they are about, in the order their words stand in the words file;
// a row of the key table names its words by this, so a row may move on screen without its words moving.
enum class KeyRow {
    Drag, Cursor, ShiftRow, ShiftColumn, Undo, Redo, Restart, LevelList, Speed, Mute, Ok, Hint, KeyList,
    Quit, RedButton, Fullscreen, Close, FinaleEndless,
};
constexpr std::size_t keyRowCount = static_cast<std::size_t>(KeyRow::FinaleEndless) + 1;

// A row of the key list: the keys or the button, and what they do.
struct KeyRowWords {
    std::string keys, does;
};

// The words of the key list, the level list and the screens of the daily puzzle and endless patterns.
// The game's own are the English ones; lines 4 on of the words file replace them, each line one word
// in the order of wordsFileLines. Where a number goes, "{1}", "{2}", ... stand in the words, filled by
// filledWords.
struct PanelWords {
    std::string keyListTitle = "Keys and buttons";
    std::string keyListHint = "Any key or click closes this list.";
    std::string levelListTitle = "Play a level again";
    std::string levelListHint = "Arrows and Enter, or a click, choose; any other key closes.";
    std::string levelName = "Level {1}";                            // {1} the level's number
    std::string figuresBest = "{1}: {2} moves, best {3}";           // {1} the board's name, {2} moves, {3} best
    std::string figuresNew = "{1}: {2} moves, not solved before";   // {1} the board's name, {2} moves
    std::string timeNow = "Time {1}";                               // {1} the time so far, as 1:05.3
    std::string timeBest = "Time {1}, best {2}";                    // {1} the time so far, {2} the shortest
    std::string levelBoxBest = "best {1}";                          // a level's box: {1} its fewest moves
    std::string dailyEntry = "Daily puzzle";                        // the level list's entries
    std::string dailyBest = "best {1} moves, {2}";                  // under it: today's moves and time
    std::string endlessEntry = "Endless patterns";
    std::string endlessCount = "{1} solved";                        // under it: endless patterns solved
    std::string dailyName = "Daily puzzle {1}";                     // {1} the date, as 2026-12-13
    std::string endlessName = "Endless pattern {1}";                // {1} its number, from 1
    std::string dailySolved = "The daily puzzle is solved!";        // the level-complete screen's line
    std::string endlessSolved = "Endless pattern {1} solved!";      // {1} its number
    std::array<KeyRowWords, keyRowCount> keyRows = {{
        {"Drag a row or a column", "slides it round by one cell"},
        {"Left, Right, Up, Down", "show the cell cursor, then move it"},
        {"Shift+Left, Shift+Right", "slide the cursor's row"},
        {"Shift+Up, Shift+Down", "slide the cursor's column"},
        {"U, Backspace, Ctrl+Z", "undo the last move"},
        {"Ctrl+Y, Ctrl+Shift+Z", "redo the move undone"},
        {"R", "back to the scramble (undo takes it back)"},
        {"L", "choose a level reached to play again"},
        {"S, or the speed button", "sliding speed 1 to 5"},
        {"M", "sound off or on"},
        {"Enter, Space, or OK", "go on from a page or a solved level"},
        {"H, Shift+H", "show the next move; with Shift, make it"},
        {"F1, ?", "this list; any key or click closes it"},
        {"Escape", "quit in play, a solved level or the finale"},
        {"The red button", "quit from the play screen"},
        {"F11, Alt+Enter", "fullscreen or a window"},
        {"Ctrl+Q, the close control", "quit at once"},
        {"Enter in the finale", "endless patterns"},
    }};

    const KeyRowWords& row(KeyRow r) const { return keyRows[static_cast<std::size_t>(r)]; }
};

// Lines 4 on of the words file, in their order, one word a line: 4 to 7 the two lists' titles and hints;
// 8 to 13 the board's name, the figures and time lines and a level box's best; 14 to 17 the level list's
// two entries and what stands under them; 18 to 21 the names of the daily puzzle and an endless pattern
// and their solved lines; 22 to 57 the key list, each row (in KeyRow's order) as two lines, its keys
// then what they do. Words added later go at the end, so an older file still gives what it has.
template <typename Words, typename String = std::conditional_t<std::is_const_v<Words>, const std::string, std::string>>
std::vector<String*> wordsFileLines(Words& w)
{
    std::vector<String*> lines = {
        &w.keyListTitle, &w.keyListHint, &w.levelListTitle, &w.levelListHint,
        &w.levelName, &w.figuresBest, &w.figuresNew, &w.timeNow, &w.timeBest, &w.levelBoxBest,
        &w.dailyEntry, &w.dailyBest, &w.endlessEntry, &w.endlessCount,
        &w.dailyName, &w.endlessName, &w.dailySolved, &w.endlessSolved,
    };
    for (auto& row : w.keyRows) {
        lines.push_back(&row.keys);
        lines.push_back(&row.does);
    }
    return lines;
}
// The line of the words file the first of these words stands on (lines 1 to 3 are the three above).
constexpr int firstPanelWordsLine = 4;

// The words with "{n}" replaced by the n-th value (n from 1 to 9), in one pass, so a value is never read
// for placeholders itself. A placeholder with no value stays as it is; a value the words do not name is
// left out; nothing else in the words means anything ("%s" is two letters).
std::string filledWords(const std::string& words, std::initializer_list<std::string> values);

// The keys of the game in one table, with what each does and how the key list names it; one press, one action.
#pragma once

#include <allegro5/allegro.h>

#include "../core/words.h"
#include "../platform/display.h"

#include <string>

// What a key asks for. Escape and S are tested in the game's keyboard snapshot where the play loop, the
// speed button and the end screens look (escapeDown, speedKeyDown), as they always were.
enum class KeyAction {
    Undo,
    Redo,
    Restart,
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    ShiftRowLeft,
    ShiftRowRight,
    ShiftColumnUp,
    ShiftColumnDown,
    Ok,
    Mute,
    KeyList,
    LevelList,
    Speed,
    Quit,
    Hint,
    HintMove,
    None,  // a button or a gesture alone
};

// How a binding takes a modifier key: it must be up, it must be down, or it is not looked at.
enum class Mod { Up, Down, Any };

// A key with the modifiers it needs, and its name in the key list. Ctrl, Shift and Alt each count on
// either side of the keyboard (Alt: the left one, which is the window's); AltGr is not looked at.
struct KeyBinding {
    int key;
    Mod ctrl, shift, alt;
    KeyAction action;
    const char* name;
};

// Alt is held for none of the game's keys: Alt+Enter is the window's (windowKeys), never also OK.
// Escape and S act with any modifiers held, as they always have.
constexpr KeyBinding keyBindings[] = {
    {ALLEGRO_KEY_U, Mod::Up, Mod::Up, Mod::Up, KeyAction::Undo, "U"},
    {ALLEGRO_KEY_BACKSPACE, Mod::Up, Mod::Up, Mod::Up, KeyAction::Undo, "Backspace"},
    {ALLEGRO_KEY_Z, Mod::Down, Mod::Up, Mod::Up, KeyAction::Undo, "Ctrl+Z"},
    {ALLEGRO_KEY_Y, Mod::Down, Mod::Up, Mod::Up, KeyAction::Redo, "Ctrl+Y"},
    {ALLEGRO_KEY_Z, Mod::Down, Mod::Down, Mod::Up, KeyAction::Redo, "Ctrl+Shift+Z"},
    {ALLEGRO_KEY_R, Mod::Up, Mod::Up, Mod::Up, KeyAction::Restart, "R"},
    {ALLEGRO_KEY_LEFT, Mod::Up, Mod::Up, Mod::Up, KeyAction::CursorLeft, "Left"},
    {ALLEGRO_KEY_RIGHT, Mod::Up, Mod::Up, Mod::Up, KeyAction::CursorRight, "Right"},
    {ALLEGRO_KEY_UP, Mod::Up, Mod::Up, Mod::Up, KeyAction::CursorUp, "Up"},
    {ALLEGRO_KEY_DOWN, Mod::Up, Mod::Up, Mod::Up, KeyAction::CursorDown, "Down"},
    {ALLEGRO_KEY_LEFT, Mod::Up, Mod::Down, Mod::Up, KeyAction::ShiftRowLeft, "Shift+Left"},
    {ALLEGRO_KEY_RIGHT, Mod::Up, Mod::Down, Mod::Up, KeyAction::ShiftRowRight, "Shift+Right"},
    {ALLEGRO_KEY_UP, Mod::Up, Mod::Down, Mod::Up, KeyAction::ShiftColumnUp, "Shift+Up"},
    {ALLEGRO_KEY_DOWN, Mod::Up, Mod::Down, Mod::Up, KeyAction::ShiftColumnDown, "Shift+Down"},
    {ALLEGRO_KEY_ENTER, Mod::Up, Mod::Up, Mod::Up, KeyAction::Ok, "Enter"},
    {ALLEGRO_KEY_PAD_ENTER, Mod::Up, Mod::Up, Mod::Up, KeyAction::Ok, "Enter"},
    {ALLEGRO_KEY_SPACE, Mod::Up, Mod::Up, Mod::Up, KeyAction::Ok, "Space"},
    {ALLEGRO_KEY_M, Mod::Up, Mod::Up, Mod::Up, KeyAction::Mute, "M"},
    {ALLEGRO_KEY_F1, Mod::Up, Mod::Up, Mod::Up, KeyAction::KeyList, "F1"},
    {ALLEGRO_KEY_SLASH, Mod::Up, Mod::Down, Mod::Up, KeyAction::KeyList, "?"},  // Shift and the slash on most layouts
    {ALLEGRO_KEY_L, Mod::Up, Mod::Up, Mod::Up, KeyAction::LevelList, "L"},
    {ALLEGRO_KEY_H, Mod::Up, Mod::Up, Mod::Up, KeyAction::Hint, "H"},
    {ALLEGRO_KEY_H, Mod::Up, Mod::Down, Mod::Up, KeyAction::HintMove, "Shift+H"},
    {ALLEGRO_KEY_S, Mod::Any, Mod::Any, Mod::Any, KeyAction::Speed, "S"},
    {ALLEGRO_KEY_ESCAPE, Mod::Any, Mod::Any, Mod::Any, KeyAction::Quit, "Escape"},
};

// The keys the window answers itself on every screen (the display layer switches fullscreen and closes
// the game; see display.h). They are no key of the game's: they pass no page and close no list.
constexpr KeyBinding windowKeys[] = {
    {ALLEGRO_KEY_F11, Mod::Any, Mod::Any, Mod::Any, KeyAction::None, "F11"},
    {ALLEGRO_KEY_ENTER, Mod::Any, Mod::Any, Mod::Down, KeyAction::None, "Alt+Enter"},
    {ALLEGRO_KEY_PAD_ENTER, Mod::Any, Mod::Any, Mod::Down, KeyAction::None, "Alt+Enter"},
    {ALLEGRO_KEY_Q, Mod::Down, Mod::Any, Mod::Any, KeyAction::None, "Ctrl+Q"},
};

// One line of the key list: the keys of the actions `first` to `last` (in the order above), then the
// button or gesture that does the same, and what they do. The key list panel, the README's keys section
// and the man page's KEYS section are all written from this list, in this order, in English; the panel
// draws the row's words from the words file (PanelWords::keyRows), whose English ones are these.
struct KeyListEntry {
    KeyAction first, last;
    const char* button;
    const char* does;
    KeyRow row;
};

constexpr KeyListEntry keyList[] = {
    {KeyAction::None, KeyAction::None, "Drag a row or a column", "slides it round by one cell", KeyRow::Drag},
    {KeyAction::CursorLeft, KeyAction::CursorDown, nullptr, "show the cell cursor, then move it", KeyRow::Cursor},
    {KeyAction::ShiftRowLeft, KeyAction::ShiftRowRight, nullptr, "slide the cursor's row", KeyRow::ShiftRow},
    {KeyAction::ShiftColumnUp, KeyAction::ShiftColumnDown, nullptr, "slide the cursor's column", KeyRow::ShiftColumn},
    {KeyAction::Undo, KeyAction::Undo, nullptr, "undo the last move", KeyRow::Undo},
    {KeyAction::Redo, KeyAction::Redo, nullptr, "redo the move undone", KeyRow::Redo},
    {KeyAction::Restart, KeyAction::Restart, nullptr, "back to the scramble (undo takes it back)", KeyRow::Restart},
    {KeyAction::LevelList, KeyAction::LevelList, nullptr, "choose a level reached to play again", KeyRow::LevelList},
    {KeyAction::Speed, KeyAction::Speed, "the speed button", "sliding speed 1 to 5", KeyRow::Speed},
    {KeyAction::Mute, KeyAction::Mute, nullptr, "sound off or on", KeyRow::Mute},
    {KeyAction::Ok, KeyAction::Ok, "OK", "go on from a page or a solved level", KeyRow::Ok},
    {KeyAction::Hint, KeyAction::HintMove, nullptr, "show the next move; with Shift, make it", KeyRow::Hint},
    {KeyAction::KeyList, KeyAction::KeyList, nullptr, "this list; any key or click closes it", KeyRow::KeyList},
    {KeyAction::Quit, KeyAction::Quit, nullptr, "quit in play, a solved level or the finale", KeyRow::Quit},
    {KeyAction::None, KeyAction::None, "The red button", "quit from the play screen", KeyRow::RedButton},
    {KeyAction::None, KeyAction::None, "Enter in the finale", "endless patterns", KeyRow::FinaleEndless},
    // The window's own keys, which the display layer answers on every screen.
    {KeyAction::None, KeyAction::None, "F11, Alt+Enter", "fullscreen or a window", KeyRow::Fullscreen},
    {KeyAction::None, KeyAction::None, "Ctrl+Q, the close control", "quit at once", KeyRow::Close},
};

// The keys of the entry by name, each once, then its button: "S, or the speed button".
std::string keysOf(const KeyListEntry& entry);

// Notes a keyboard snapshot: the keys that went down since the last one noted are this snapshot's
// presses. A key held down is pressed once, however many snapshots see it.
void noteKeys(const KeyboardSnapshot& snapshot);
// Notes a snapshot of the keys held now, for a screen that takes none of the game's own (peekKeyboard).
void notePeekedKeys();
// Forgets what was noted: every key counts as up, so a key already down is a press at the next note.
void forgetKeys();
// True when the last snapshot noted pressed a key bound to the action, with its modifiers as bound.
bool keyPressed(KeyAction action);
// True when the last snapshot noted holds a key bound to the action down, with its modifiers as bound,
// pressed now or before.
bool keyHeld(KeyAction action);
// True when the last snapshot noted pressed any key at all but a modifier or one of the window's keys.
bool anyKeyPressed();
// True when the last snapshot noted holds no key down.
bool noKeyDown();
// True when the snapshot holds a key bound to the action down, with its modifiers as bound.
bool keyDownIn(const KeyboardSnapshot& snapshot, KeyAction action);
// Escape and S as the play loop, the speed button and the end screens test them: down in the game's
// keyboard snapshot (GameState::keyboardState), never the live keyboard nor the keys last noted.
bool escapeDown();
bool speedKeyDown();

// The keys of the game in one table, with what each does and how the key list names it; one press, one action.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// What a key asks for. Escape and S belong to the play loop and the speed button of old and act there
// through the keyboard snapshot; they are listed here so that every key is described in one place.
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
    None,  // a button or a gesture alone
};

// A key with the modifiers it needs, and its name in the key list: Ctrl and Shift must be held exactly
// as given, the others are not looked at.
struct KeyBinding {
    int key;
    bool ctrl, shift;
    KeyAction action;
    const char* name;
};

constexpr KeyBinding keyBindings[] = {
    {ALLEGRO_KEY_U, false, false, KeyAction::Undo, "U"},
    {ALLEGRO_KEY_BACKSPACE, false, false, KeyAction::Undo, "Backspace"},
    {ALLEGRO_KEY_Z, true, false, KeyAction::Undo, "Ctrl+Z"},
    {ALLEGRO_KEY_Y, true, false, KeyAction::Redo, "Ctrl+Y"},
    {ALLEGRO_KEY_Z, true, true, KeyAction::Redo, "Ctrl+Shift+Z"},
    {ALLEGRO_KEY_R, false, false, KeyAction::Restart, "R"},
    {ALLEGRO_KEY_LEFT, false, false, KeyAction::CursorLeft, "Left"},
    {ALLEGRO_KEY_RIGHT, false, false, KeyAction::CursorRight, "Right"},
    {ALLEGRO_KEY_UP, false, false, KeyAction::CursorUp, "Up"},
    {ALLEGRO_KEY_DOWN, false, false, KeyAction::CursorDown, "Down"},
    {ALLEGRO_KEY_LEFT, false, true, KeyAction::ShiftRowLeft, "Shift+Left"},
    {ALLEGRO_KEY_RIGHT, false, true, KeyAction::ShiftRowRight, "Shift+Right"},
    {ALLEGRO_KEY_UP, false, true, KeyAction::ShiftColumnUp, "Shift+Up"},
    {ALLEGRO_KEY_DOWN, false, true, KeyAction::ShiftColumnDown, "Shift+Down"},
    {ALLEGRO_KEY_ENTER, false, false, KeyAction::Ok, "Enter"},
    {ALLEGRO_KEY_PAD_ENTER, false, false, KeyAction::Ok, "Enter"},
    {ALLEGRO_KEY_SPACE, false, false, KeyAction::Ok, "Space"},
    {ALLEGRO_KEY_M, false, false, KeyAction::Mute, "M"},
    {ALLEGRO_KEY_F1, false, false, KeyAction::KeyList, "F1"},
    {ALLEGRO_KEY_SLASH, false, true, KeyAction::KeyList, "?"},  // Shift and the slash on most layouts
    {ALLEGRO_KEY_L, false, false, KeyAction::LevelList, "L"},
    {ALLEGRO_KEY_S, false, false, KeyAction::Speed, "S"},
    {ALLEGRO_KEY_ESCAPE, false, false, KeyAction::Quit, "Escape"},
};

// One line of the key list: the keys of the actions `first` to `last` (in the order above), then the
// button or gesture that does the same, and what they do. The key list panel, the README's keys section
// and the man page's KEYS section are all written from this list, in this order.
struct KeyListEntry {
    KeyAction first, last;
    const char* button;
    const char* does;
};

constexpr KeyListEntry keyList[] = {
    {KeyAction::None, KeyAction::None, "Drag a row or a column", "slides it round by one cell"},
    {KeyAction::CursorLeft, KeyAction::CursorDown, nullptr, "show the cell cursor, then move it"},
    {KeyAction::ShiftRowLeft, KeyAction::ShiftRowRight, nullptr, "slide the cursor's row"},
    {KeyAction::ShiftColumnUp, KeyAction::ShiftColumnDown, nullptr, "slide the cursor's column"},
    {KeyAction::Undo, KeyAction::Undo, nullptr, "undo the last move"},
    {KeyAction::Redo, KeyAction::Redo, nullptr, "redo the move undone"},
    {KeyAction::Restart, KeyAction::Restart, nullptr, "back to the scramble (undo takes it back)"},
    {KeyAction::LevelList, KeyAction::LevelList, nullptr, "choose a level reached to play again"},
    {KeyAction::Speed, KeyAction::Speed, "the speed button", "sliding speed 1 to 5"},
    {KeyAction::Mute, KeyAction::Mute, nullptr, "sound off or on"},
    {KeyAction::Ok, KeyAction::Ok, "OK", "go on from a page or a solved level"},
    {KeyAction::KeyList, KeyAction::KeyList, nullptr, "this list; any key or click closes it"},
    {KeyAction::Quit, KeyAction::Quit, nullptr, "quit in play, a solved level or the finale"},
    {KeyAction::None, KeyAction::None, "The red button", "quit from the play screen"},
    // The window's own keys, which the display layer answers on every screen.
    {KeyAction::None, KeyAction::None, "F11, Alt+Enter", "fullscreen or a window"},
    {KeyAction::None, KeyAction::None, "Ctrl+Q, the close control", "quit at once"},
};

// The keys of the entry by name, each once, then its button: "S, or the speed button".
std::string keysOf(const KeyListEntry& entry);

// Notes a keyboard snapshot: the keys that went down since the last one noted are this snapshot's
// presses. A key held down is pressed once, however many snapshots see it.
void noteKeys(const ALLEGRO_KEYBOARD_STATE& snapshot);
// Forgets what was noted: every key counts as up, so a key already down is a press at the next note.
void forgetKeys();
// True when the last snapshot noted pressed a key bound to the action, with its modifiers held.
bool keyPressed(KeyAction action);
// True when the last snapshot noted holds a key bound to the action down, with its modifiers, pressed
// now or before.
bool keyHeld(KeyAction action);
// True when the last snapshot noted pressed any key at all.
bool anyKeyPressed();
// True when the last snapshot noted holds no key down.
bool noKeyDown();

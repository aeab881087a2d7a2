// The keys of the game in one table, with what each does and how the key list names it; one press, one action.
#pragma once

#include <allegro5/allegro.h>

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
};

// A key with the modifiers it needs: Ctrl and Shift must be held exactly as given, the others are
// not looked at.
struct KeyBinding {
    int key;
    bool ctrl, shift;
    KeyAction action;
};

constexpr KeyBinding keyBindings[] = {
    {ALLEGRO_KEY_U, false, false, KeyAction::Undo},
    {ALLEGRO_KEY_BACKSPACE, false, false, KeyAction::Undo},
    {ALLEGRO_KEY_Z, true, false, KeyAction::Undo},
    {ALLEGRO_KEY_Y, true, false, KeyAction::Redo},
    {ALLEGRO_KEY_Z, true, true, KeyAction::Redo},
    {ALLEGRO_KEY_R, false, false, KeyAction::Restart},
    {ALLEGRO_KEY_LEFT, false, false, KeyAction::CursorLeft},
    {ALLEGRO_KEY_RIGHT, false, false, KeyAction::CursorRight},
    {ALLEGRO_KEY_UP, false, false, KeyAction::CursorUp},
    {ALLEGRO_KEY_DOWN, false, false, KeyAction::CursorDown},
    {ALLEGRO_KEY_LEFT, false, true, KeyAction::ShiftRowLeft},
    {ALLEGRO_KEY_RIGHT, false, true, KeyAction::ShiftRowRight},
    {ALLEGRO_KEY_UP, false, true, KeyAction::ShiftColumnUp},
    {ALLEGRO_KEY_DOWN, false, true, KeyAction::ShiftColumnDown},
    {ALLEGRO_KEY_ENTER, false, false, KeyAction::Ok},
    {ALLEGRO_KEY_PAD_ENTER, false, false, KeyAction::Ok},
    {ALLEGRO_KEY_SPACE, false, false, KeyAction::Ok},
    {ALLEGRO_KEY_M, false, false, KeyAction::Mute},
    {ALLEGRO_KEY_F1, false, false, KeyAction::KeyList},
    {ALLEGRO_KEY_SLASH, false, true, KeyAction::KeyList},  // "?" on most layouts
    {ALLEGRO_KEY_L, false, false, KeyAction::LevelList},
};

// One line of the key list: the keys or the button, and what they do. The key list panel, the README's
// keys section and the man page's KEYS section are all written from this list, in this order.
struct KeyListEntry {
    const char* keys;
    const char* does;
};

constexpr KeyListEntry keyList[] = {
    {"Drag a row or a column", "slides it round by one cell"},
    {"Arrow keys", "show the cell cursor, then move it"},
    {"Shift+Left, Shift+Right", "slide the cursor's row"},
    {"Shift+Up, Shift+Down", "slide the cursor's column"},
    {"U, Backspace, Ctrl+Z", "undo the last move"},
    {"Ctrl+Y, Ctrl+Shift+Z", "redo the move undone"},
    {"R", "back to the scramble (undo takes it back)"},
    {"L", "choose a level reached to play again"},
    {"S, or the speed button", "sliding speed 1 to 5"},
    {"M", "sound off or on"},
    {"Enter, Space, or OK", "go on from a page or a solved level"},
    {"F1, ?", "this list; any key or click closes it"},
    {"Escape", "quit during play or on a solved level"},
    {"The red button", "quit from the play screen"},
};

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

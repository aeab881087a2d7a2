// The table of keys and the press test: a key acts when it goes down, never while it is held.
#include "keys.h"

#include "../core/records.h"
#include "state.h"

void noteKeys(const KeyboardSnapshot& snapshot)
{
    // The old snapshot moves to before first, so a press is always measured against the snapshot
    // noted just ahead of this one.
    notedKeys.before = notedKeys.now;
    notedKeys.now = snapshot;
}

void notePeekedKeys()
{
    KeyboardSnapshot keys;
    peekKeyboard(&keys);
    noteKeys(keys);
}

void forgetKeys() { notedKeys = NotedKeys{}; }

// A key down in both snapshots is no press: held across five notes, it is pressed at the first
// only.
static bool pressed(int key) { return notedKeys.now.down(key) && !notedKeys.before.down(key); }

// With Mod::Any the modifier is ignored; otherwise it must be held exactly when the binding says
// Down.
static bool modifierFits(Mod mod, bool held) { return mod == Mod::Any || held == (mod == Mod::Down); }

static bool modifiersFit(const KeyBinding& b, const KeyboardSnapshot& keys)
{
    const bool ctrl = keys.down(ALLEGRO_KEY_LCTRL) || keys.down(ALLEGRO_KEY_RCTRL);
    const bool shift = keys.down(ALLEGRO_KEY_LSHIFT) || keys.down(ALLEGRO_KEY_RSHIFT);
    // The Ctrl+Z Undo binding needs Shift up, so Ctrl+Shift+Z fits only its Redo binding, never
    // both.
    return modifierFits(b.ctrl, ctrl) && modifierFits(b.shift, shift) && modifierFits(b.alt, keys.down(ALLEGRO_KEY_ALT));
}

bool keyPressed(KeyAction action)
{
    for (const KeyBinding& b : keyBindings)
        if (b.action == action && pressed(b.key) && modifiersFit(b, notedKeys.now)) return true;
    return false;
}

bool keyDownIn(const KeyboardSnapshot& snapshot, KeyAction action)
{
    for (const KeyBinding& b : keyBindings)
        if (b.action == action && snapshot.down(b.key) && modifiersFit(b, snapshot)) return true;
    return false;
}

bool keyHeld(KeyAction action) { return keyDownIn(notedKeys.now, action); }

bool escapeDown() { return keyDownIn(game.keyboardState, KeyAction::Quit); }
bool speedKeyDown() { return keyDownIn(game.keyboardState, KeyAction::Speed); }

// Enter alone fails Alt+Enter's Alt test, so plain Enter still counts as a key here.
static bool windowKey(int key)
{
    for (const KeyBinding& b : windowKeys)
        if (b.key == key && modifiersFit(b, notedKeys.now)) return true;
    return false;
}

// Shift, Ctrl, Alt and the locks alone press nothing: Shift going down before an arrow is no key of its own.
static bool isModifier(int key) { return key >= ALLEGRO_KEY_MODIFIERS; }

bool anyKeyPressed()
{
    // Key code 0 is skipped.
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
        if (!isModifier(key) && !windowKey(key) && pressed(key)) return true;
    return false;
}

bool noKeyDown() { return !notedKeys.now.anyDown(); }

std::string keysOf(const KeyListEntry& entry)
{
    std::string keys, last;
    for (const KeyBinding& b : keyBindings) {
        if (b.action < entry.first || b.action > entry.last || last == b.name) continue;  // the keypad's Enter
        keys += (keys.empty() ? "" : ", ") + std::string(b.name);
        last = b.name;
    }
    // "S" and the speed button give "S, or the speed button"; an entry with no keys gives the
    // button alone.
    if (entry.button) keys += (keys.empty() ? "" : ", or ") + std::string(entry.button);
    return keys;
}

// The table of keys and the press test: a key acts when it goes down, never while it is held.
#include "keys.h"

static ALLEGRO_KEYBOARD_STATE previous{}, latest{};

void noteKeys(const ALLEGRO_KEYBOARD_STATE& snapshot)
{
    previous = latest;
    latest = snapshot;
}

void forgetKeys() { previous = latest = ALLEGRO_KEYBOARD_STATE{}; }

static bool down(const ALLEGRO_KEYBOARD_STATE& state, int key)
{
    return al_key_down(&state, key);
}
static bool pressed(int key) { return down(latest, key) && !down(previous, key); }
static bool ctrlHeld() { return down(latest, ALLEGRO_KEY_LCTRL) || down(latest, ALLEGRO_KEY_RCTRL); }
static bool shiftHeld() { return down(latest, ALLEGRO_KEY_LSHIFT) || down(latest, ALLEGRO_KEY_RSHIFT); }

bool keyPressed(KeyAction action)
{
    for (const KeyBinding& b : keyBindings)
        if (b.action == action && pressed(b.key) && b.ctrl == ctrlHeld() && b.shift == shiftHeld()) return true;
    return false;
}

bool keyHeld(KeyAction action)
{
    for (const KeyBinding& b : keyBindings)
        if (b.action == action && down(latest, b.key) && b.ctrl == ctrlHeld() && b.shift == shiftHeld()) return true;
    return false;
}

// Shift, Ctrl, Alt and the locks alone press nothing: Shift going down before an arrow is no key of its own.
static bool isModifier(int key) { return key >= ALLEGRO_KEY_MODIFIERS; }

bool anyKeyPressed()
{
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
        if (!isModifier(key) && pressed(key)) return true;
    return false;
}

bool noKeyDown()
{
    for (int key = 1; key < ALLEGRO_KEY_MAX; ++key)
        if (down(latest, key)) return false;
    return true;
}

std::string keysOf(const KeyListEntry& entry)
{
    std::string keys, last;
    for (const KeyBinding& b : keyBindings) {
        if (b.action < entry.first || b.action > entry.last || last == b.name) continue;  // the keypad's Enter
        keys += (keys.empty() ? "" : ", ") + std::string(b.name);
        last = b.name;
    }
    if (entry.button) keys += (keys.empty() ? "" : ", or ") + std::string(entry.button);
    return keys;
}

// The table of keys as the game reads it: Escape and S with any modifiers, as they always acted, and
// Alt+Enter, the window's key, which is never also OK, nor a key that closes a list.
#include <vector>

#include "audio/music.h"
#include "core/records.h"
#include "harness.h"
#include "input/keys.h"
#include "screens/startpages.h"
#include "shell/startup.h"

using KeyTable = GameTest;

// Each chord through the scripted layer's snapshot, as the play loop takes it: after a snapshot with
// nothing down, so every key of the chord is a press.
TEST_F(KeyTable, EscapeAndSActWithAnyModifiersAndAltEnterIsTheWindowsKeyAlone)
{
    struct Case {
        const char* name;
        std::vector<int> chord;
        bool escape, speed, ok, anyKey;
    };
    const Case cases[] = {
        {"Escape", {ALLEGRO_KEY_ESCAPE}, true, false, false, true},
        {"Shift+Escape", {ALLEGRO_KEY_LSHIFT, ALLEGRO_KEY_ESCAPE}, true, false, false, true},
        {"Ctrl+Alt+Escape", {ALLEGRO_KEY_RCTRL, ALLEGRO_KEY_ALT, ALLEGRO_KEY_ESCAPE}, true, false, false, true},
        {"S", {ALLEGRO_KEY_S}, false, true, false, true},
        {"Shift+S", {ALLEGRO_KEY_RSHIFT, ALLEGRO_KEY_S}, false, true, false, true},
        {"Ctrl+Alt+S", {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_ALT, ALLEGRO_KEY_S}, false, true, false, true},
        {"Enter", {ALLEGRO_KEY_ENTER}, false, false, true, true},
        {"keypad Enter", {ALLEGRO_KEY_PAD_ENTER}, false, false, true, true},
        {"Space", {ALLEGRO_KEY_SPACE}, false, false, true, true},
        {"AltGr+Enter", {ALLEGRO_KEY_ALTGR, ALLEGRO_KEY_ENTER}, false, false, true, true},
        {"Alt+Enter", {ALLEGRO_KEY_ALT, ALLEGRO_KEY_ENTER}, false, false, false, false},
        {"Alt+keypad Enter", {ALLEGRO_KEY_ALT, ALLEGRO_KEY_PAD_ENTER}, false, false, false, false},
        {"Ctrl+Alt+Enter", {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_ALT, ALLEGRO_KEY_ENTER}, false, false, false, false},
        {"Alt+Space", {ALLEGRO_KEY_ALT, ALLEGRO_KEY_SPACE}, false, false, false, true},
        {"F11", {ALLEGRO_KEY_F11}, false, false, false, false},
        {"Shift alone", {ALLEGRO_KEY_LSHIFT}, false, false, false, false},
        {"nothing", {}, false, false, false, false},
        {"codes outside the library's range", {-1, 0, ALLEGRO_KEY_MAX, 100000}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptQueueKeys({});
        scriptQueueKeys(c.chord);
        for (int n = 0; n < 2; ++n) {
            readKeyboard(&game.keyboardState);
            noteKeys(game.keyboardState);
        }
        EXPECT_EQ(escapeDown(), c.escape);
        EXPECT_EQ(speedKeyDown(), c.speed);
        EXPECT_EQ(keyPressed(KeyAction::Ok), c.ok);
        EXPECT_EQ(anyKeyPressed(), c.anyKey);
    }
}

using OkKeys = GameTest;

// Alt+Enter on the intro page switches the window (the display layer's business) and passes nothing;
// the Enter that follows it alone ends the wait, with one click.
TEST_F(OkKeys, AltEnterNeverPassesAStartPage)
{
    startUp();
    scriptMouseFrom(0, releaseAt(700, 100));
    scriptKeysFrom(8.0, {ALLEGRO_KEY_ALT, ALLEGRO_KEY_ENTER});
    scriptKeysFrom(8.1, {});
    scriptKeysFrom(8.3, {ALLEGRO_KEY_ALT, ALLEGRO_KEY_PAD_ENTER});
    scriptKeysFrom(8.4, {ALLEGRO_KEY_ALT});
    scriptKeysFrom(8.5, {});
    scriptKeysFrom(9.0, {ALLEGRO_KEY_ENTER});
    const int clicks = clickRequests();
    introScreen();
    EXPECT_GE(scriptClock(), 9.0) << "Alt+Enter passed the intro page";
    EXPECT_LT(scriptClock(), 9.1);
    EXPECT_EQ(clickRequests() - clicks, 1);
}

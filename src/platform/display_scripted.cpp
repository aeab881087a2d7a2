// The scripted display-and-input layer: memory-bitmap screen, scripted input, virtual clock.
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "allocator.h"
#include "changes.h"
#include "display.h"
#include "pacing.h"
#include "scaling.h"
#include "script.h"

namespace {
// All of the layer's scripted state in one value, so scriptReset can start over by assigning a
// fresh Script; the screen, the window model and the two registered actions live outside it.
struct Script {
    // Virtual seconds: only presents, shows and rests move it forward; input reads never do.
    double clock = 0;
    double presentCost = 0;
    std::time_t calendar = 0;
    bool failWindow = false;
    // Far above what any scripted stretch of the game needs, so a faulty loop fails fast instead of hanging.
    int presentLimit = 100000, readLimit = 1000000;
    int presents = 0, mouseReads = 0, keyboardReads = 0, keyboardPeeks = 0;
    std::vector<double> rests;
    std::vector<MouseSample> mouseQueue;
    // Keyed by virtual time; samples given for the same moment keep their order, and latestAt
    // takes the last of them.
    std::multimap<double, MouseSample> mouseTimeline;
    MouseSample lastMouse;
    std::vector<std::vector<int>> keyQueue;
    std::multimap<double, std::vector<int>> keyTimeline;
    std::vector<int> lastKeys;
    std::function<void(int)> onPresent, onMouseRead, onShow;
    ScriptPacing pacing = ScriptPacing::Unpaced;
    double showCost = 0;
    int shows = 0;
    bool cursorSet = false, cursorHidden = false;
    std::string title;
    int windowWidth = 0, windowHeight = 0;  // 0: the picture's own size
    // Each fires once: the switch resets switchAt to -1, and a close sets closed.
    double closeAt = -1, switchAt = -1;     // -1: never
    bool closed = false, fullscreen = false;
    // Counted even with no window model, from the areas each show takes.
    long pixelsSent = 0;
    int windowMismatches = 0;
};
Script script;
ALLEGRO_BITMAP* screen = nullptr;
std::unique_ptr<Pacer> pacer;
ScreenChanges changes{0, 0};
// The modelled window's picture, when a test asks for it: only what each show sends reaches it.
ALLEGRO_BITMAP* window = nullptr;
bool modelWindow = false;
// A non-null handle that openWindow returns so callers see an open window; it is only the address
// of script, and nothing here uses it as a display.
ALLEGRO_DISPLAY* const noWindow = reinterpret_cast<ALLEGRO_DISPLAY*>(&script);
// Kept over scriptReset, as the game registers them once at start-up.
void (*closeAction)() = nullptr;
void (*fullscreenAction)() = nullptr;

// upper_bound finds the first entry after now, so the one before it is the latest at or before
// now. With entries at 1.0 and 2.0, a now of 2.0 gives the 2.0 entry; a now of 0.5 gives the
// fallback.
template <typename T>
T latestAt(const std::multimap<double, T>& timeline, double now, const T& fallback)
{
    auto after = timeline.upper_bound(now);
    if (after == timeline.begin()) return fallback;
    return std::prev(after)->second;
}

bool screenIsTarget() { return screen && al_get_target_bitmap() == screen; }

// Both bitmaps are taken to have the same size. Only width times pixel size bytes of each row are
// compared, so padding at the end of a row is not compared; rows are stepped by each bitmap's own
// pitch.
bool samePictures(ALLEGRO_BITMAP* a, ALLEGRO_BITMAP* b)
{
    ALLEGRO_LOCKED_REGION* one = al_lock_bitmap(a, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION* two = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    bool same = true;
    const size_t rowBytes = static_cast<size_t>(al_get_bitmap_width(a)) * one->pixel_size;
    for (int y = 0; same && y < al_get_bitmap_height(a); ++y)
        same = std::memcmp(static_cast<const char*>(one->data) + static_cast<long>(y) * one->pitch,
                           static_cast<const char*>(two->data) + static_cast<long>(y) * two->pitch, rowBytes) == 0;
    al_unlock_bitmap(a);
    al_unlock_bitmap(b);
    return same;
}

// What a show sends: the areas drawn since the last one, into the modelled window if there is one.
void sendAreas()
{
    // Whether the screen is still the target decides how the drawing since the last show is taken
    // as changed.
    const ScreenAreas areas = changes.take(screenIsTarget());
    script.pixelsSent += areas.pixels();
    if (!window) return;
    ALLEGRO_STATE state;
    // The caller's target and blender are put back afterwards, so the game's drawing state is
    // unchanged.
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP | ALLEGRO_STATE_BLENDER);
    al_set_target_bitmap(window);
    // ONE, ZERO replaces the window's pixels, alpha included, with the screen's, rather than
    // blending over them.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    for (int i = 0; i < areas.count; ++i) {
        const ScreenRect& r = areas.rects[i];
        al_draw_bitmap_region(screen, r.x, r.y, r.width, r.height, r.x, r.y, 0);
    }
    al_restore_state(&state);
    if (!samePictures(window, screen)) ++script.windowMismatches;
}

void countShow()
{
    // Areas go out before the hook, so a hook sees current pixel and mismatch counts.
    sendAreas();
    ++script.shows;
    if (script.onShow) script.onShow(script.shows);
}

// The pacer's show. With Retrace the clock then jumps to a 1/60 boundary: at 0.020 s, nextRetrace
// gives (floor(1.2) + 1) / 60 = 0.0333 s.
void modelledShow()
{
    script.clock += script.showCost;
    if (script.pacing == ScriptPacing::Retrace)
        script.clock = nextRetrace(script.clock);
    countShow();
}

// The window's own controls, heard where the real window hears them.
void heedWindow()
{
    if (script.switchAt >= 0 && script.clock >= script.switchAt) {
        script.switchAt = -1;
        script.fullscreen = !script.fullscreen;
        if (fullscreenAction) fullscreenAction();
    }
    // Once closed, later calls neither rerun the action nor throw again.
    if (script.closeAt >= 0 && script.clock >= script.closeAt && !script.closed) {
        script.closed = true;
        if (closeAction) closeAction();
        throw ScriptStop{"window closed"};
    }
}

// A close that comes during a rest is heard when it comes, as the real window hears it.
void sleepTo(double until)
{
    // Only a close strictly inside the rest is heard here: at clock 1.0, a close at 1.2 and a rest
    // to 1.5 stop the clock at 1.2 and throw. A close at exactly 1.5 is heard at the next present,
    // rest or snapshot.
    if (script.closeAt > script.clock && script.closeAt < until) {
        script.clock = script.closeAt;
        heedWindow();
    }
    // The clock never moves backwards, even if asked for an earlier moment.
    if (until > script.clock) script.clock = until;
}

PictureSize pictureSize()
{
    // Before any window opens, mouse mapping uses a 1 by 1 picture.
    if (!screen) return {1, 1};
    return {al_get_bitmap_width(screen), al_get_bitmap_height(screen)};
}

void fillKeys(KeyboardSnapshot* state, const std::vector<int>& keys)
{
    *state = KeyboardSnapshot{};
    for (int key : keys) state->press(key);
}

void countRead()
{
    // Mouse and keyboard reads share one limit, so the read that takes their sum past it throws;
    // peeks are counted on their own.
    if (script.mouseReads + script.keyboardReads > script.readLimit) throw ScriptStop{"input read limit"};
}
}  // namespace

void scriptReset()
{
    // The close and fullscreen actions, the screen and its change tracking outlive this.
    script = Script{};
    pacer.reset();
    scriptModelWindow(false);
}
void scriptModelWindow(bool on)
{
    // The flag stays so that openWindow can build the model again for a new screen.
    modelWindow = on;
    if (window) al_destroy_bitmap(window);
    window = nullptr;
    // It starts as the screen is now: what was sent before the model began is taken as in the window.
    if (on && screen) window = al_clone_bitmap(screen);
}
int scriptWindowMismatches() { return script.windowMismatches; }
long scriptPixelsSent() { return script.pixelsSent; }
void scriptPace(ScriptPacing pacing, double showCost)
{
    script.pacing = pacing;
    script.showCost = showCost;
    // The old pacer's state is dropped. Unpaced leaves none, so presentScreen takes its unpaced
    // branch.
    pacer.reset();
    if (pacing == ScriptPacing::Unpaced) return;
    // Sleeps go through sleepTo, so a close during a pacer's wait is heard when it comes. With no
    // showMayWait, the pacer takes each show as one that may wait.
    pacer = std::make_unique<Pacer>(PaceDevice{[] { return script.clock; },
                                               [](double until) { sleepTo(until); },
                                               modelledShow, nullptr});  // a modelled flip: it may wait
}
int scriptShows() { return script.shows; }
void scriptOnShow(std::function<void(int)> hook) { script.onShow = std::move(hook); }
void scriptSetCalendar(std::time_t seconds) { script.calendar = seconds; }
void scriptSetPresentCost(double seconds) { script.presentCost = seconds; }
void scriptFailWindow(bool fail) { script.failWindow = fail; }
void scriptSetLimits(int presents, int reads)
{
    script.presentLimit = presents;
    script.readLimit = reads;
}
void scriptQueueMouse(MouseSample sample) { script.mouseQueue.push_back(sample); }
void scriptMouseFrom(double time, MouseSample sample) { script.mouseTimeline.emplace(time, sample); }
void scriptQueueKeys(std::vector<int> keys) { script.keyQueue.push_back(std::move(keys)); }
void scriptKeysFrom(double time, std::vector<int> keys) { script.keyTimeline.emplace(time, std::move(keys)); }
void scriptOnPresent(std::function<void(int)> hook) { script.onPresent = std::move(hook); }
void scriptOnMouseRead(std::function<void(int)> hook) { script.onMouseRead = std::move(hook); }
int scriptPresents() { return script.presents; }
int scriptMouseReads() { return script.mouseReads; }
int scriptKeyboardReads() { return script.keyboardReads; }
int scriptKeyboardPeeks() { return script.keyboardPeeks; }
double scriptClock() { return script.clock; }
const std::vector<double>& scriptRests() { return script.rests; }
bool scriptCursorSet() { return script.cursorSet; }
bool scriptCursorHidden() { return script.cursorHidden; }
const char* scriptWindowTitle() { return script.title.c_str(); }

void scriptWindowSize(int width, int height)
{
    script.windowWidth = width;
    script.windowHeight = height;
}
void scriptCloseWindowAt(double time) { script.closeAt = time; }
void scriptSwitchFullscreenAt(double time) { script.switchAt = time; }
bool scriptWindowClosed() { return script.closed; }

bool startLibrary()
{
    keepLargeBlocksSeparate();
    return al_init();
}
void installInput() {}
void showFullscreen(bool fullscreen) { script.fullscreen = fullscreen; }
bool fullscreenShown() { return script.fullscreen; }
void whenWindowClosed(void (*action)()) { closeAction = action; }
void whenFullscreenSwitched(void (*action)()) { fullscreenAction = action; }

ALLEGRO_DISPLAY* openWindow(int width, int height)
{
    // A failed open keeps any earlier screen as it was.
    if (script.failWindow) return nullptr;
    if (screen) al_destroy_bitmap(screen);
    // With no display every new bitmap is a memory bitmap, the screen included.
    screen = al_create_bitmap(width, height);
    changes = ScreenChanges(width, height);
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    // The new screen is cleared to black with the previous target restored, and the window model,
    // if on, starts from that black picture.
    al_set_target_bitmap(screen);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_set_target_bitmap(previous);
    scriptModelWindow(modelWindow);
    return noWindow;
}

void setWindowTitle(const char* title) { script.title = title; }
void setWindowCursor(ALLEGRO_BITMAP* picture, int, int) { script.cursorSet = picture != nullptr; }
void hideWindowCursor() { script.cursorHidden = true; }

ALLEGRO_BITMAP* screenBitmap()
{
    // Whoever holds the bitmap may draw anywhere on it, so the whole screen counts as changed.
    changes.touchWhole();
    return screen;
}
void selectScreen()
{
    if (al_get_target_bitmap() != screen) al_set_target_bitmap(screen);
    changes.selectWhole();
}
void selectScreenArea(int x, int y, int width, int height)
{
    if (al_get_target_bitmap() != screen) al_set_target_bitmap(screen);
    changes.selectArea({x, y, width, height});
}

void presentScreen()
{
    // A close due now ends the run before this present is counted.
    heedWindow();
    ++script.presents;
    changes.note(screenIsTarget());
    if (pacer) {
        // When paced, the hook runs before the pacer, which may show at once and call the show
        // hook in turn.
        if (script.onPresent) script.onPresent(script.presents);
        pacer->present();
    } else {
        script.clock += script.presentCost;
        if (script.onPresent) script.onPresent(script.presents);
        countShow();
    }
    // The limit is checked after the show, so the present that passes it is still shown before the
    // throw.
    if (script.presents > script.presentLimit) throw ScriptStop{"present limit"};
}

void restFor(double seconds)
{
    heedWindow();
    // Every rest is recorded, zero and negative ones too. Unpaced, only a positive rest moves the
    // clock; paced, every rest goes to the pacer.
    script.rests.push_back(seconds);
    if (pacer)
        pacer->rest(seconds);
    else if (seconds > 0)
        sleepTo(script.clock + seconds);
}

double clockSeconds() { return script.clock; }
std::time_t calendarTime() { return script.calendar; }

void readKeyboard(KeyboardSnapshot* state)
{
    ++script.keyboardReads;
    countRead();
    heedWindow();
    // Showing a waiting picture may advance the clock, so the timeline is read at the later time.
    if (pacer) pacer->beforeInput();
    // A queued entry serves exactly one snapshot, first in first out; the timeline is read only
    // once the queue is empty.
    if (!script.keyQueue.empty()) {
        script.lastKeys = script.keyQueue.front();
        script.keyQueue.erase(script.keyQueue.begin());
    } else {
        script.lastKeys = latestAt(script.keyTimeline, script.clock, script.lastKeys);
    }
    fillKeys(state, script.lastKeys);
}

// The keys held now by the timeline, or the last given; the queue stays for the game's own snapshots.
void peekKeyboard(KeyboardSnapshot* state)
{
    ++script.keyboardPeeks;
    // A peek checks the window for no close and does not involve the pacer, so it never moves the
    // clock.
    if (script.keyboardPeeks > script.readLimit) throw ScriptStop{"input read limit"};
    fillKeys(state, latestAt(script.keyTimeline, script.clock, script.lastKeys));
}

void readMouse(ALLEGRO_MOUSE_STATE* state)
{
    ++script.mouseReads;
    countRead();
    heedWindow();
    if (pacer) pacer->beforeInput();
    // The hook runs before a sample is chosen, so it can queue the one this read takes.
    if (script.onMouseRead) script.onMouseRead(script.mouseReads);
    if (!script.mouseQueue.empty()) {
        script.lastMouse = script.mouseQueue.front();
        script.mouseQueue.erase(script.mouseQueue.begin());
    } else {
        script.lastMouse = latestAt(script.mouseTimeline, script.clock, script.lastMouse);
    }
    *state = ALLEGRO_MOUSE_STATE{};
    state->x = script.lastMouse.x;
    state->y = script.lastMouse.y;
    // Samples are then in window pixels. With a 320 by 200 picture in a 640 by 400 window, x 100
    // maps to floor(201 × 320 / 1280) = 50.
    if (script.windowWidth > 0) {
        const PictureSize picture = pictureSize();
        const PictureFrame frame = frameInWindow(picture, script.windowWidth, script.windowHeight);
        windowToPicture(picture, frame, script.lastMouse.x, script.lastMouse.y, state->x, state->y);
    }
    // Buttons pass through unmapped.
    state->buttons = script.lastMouse.buttons;
}

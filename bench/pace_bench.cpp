// The pace benchmark: the game's own timed sequences in the real window under three present models.
//
// Run it through bench/pace.sh, which gives it a scratch directory with the media and an X display.
// For each sequence it prints the designed rest total and, per present model, the measured time and
// the ratio; then the idle play loop (passes a second, CPU), the finale, and the start-up ratio.
// A sequence is timed from its first drawing to the end of its last frame (its last rest, or the
// return of its last present when nothing rests after it).
#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "files/textfile.h"
#include "platform/display.h"
#include "platform/pacing.h"
#include "platform/window_watch.h"
#include "screens/scramble.h"
#include "screens/shifts.h"
#include "core/atlas.h"
#include "core/media.h"
#include "draw/capture.h"
#include "screens/endscreens.h"
#include "screens/levelstart.h"
#include "screens/playscreen.h"
#include "screens/startpages.h"
#include "shell/game.h"
#include "core/records.h"
#include "shell/startup.h"

namespace {
struct ModelName {
    PresentModel model;
    const char* name;
};
const ModelName models[] = {
    {PresentModel::Instant, "instant"}, {PresentModel::Window, "Xvfb window"}, {PresentModel::Retrace, "60 Hz retrace"}};

double cpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_utime.tv_sec + use.ru_utime.tv_usec * 1e-6 + use.ru_stime.tv_sec + use.ru_stime.tv_usec * 1e-6;
}

double wallClock()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

// What the layer reports, counted from the last `start()`.
struct Trace {
    double began = 0, lastEvent = 0;
    int presents = 0, shows = 0, keyboardReads = 0, mouseReads = 0;
    std::vector<double> presentEnds, keyboardTimes;
    double firstMouseRead = -1, lastEventBeforeMouse = 0;
    std::function<void(KeyboardSnapshot*)> keys;
    std::function<void(ALLEGRO_MOUSE_STATE*)> mouse;
    void start()
    {
        *this = Trace{};
        began = lastEvent = al_get_time();
    }
};
Trace trace;
double firstFrame = 0;

void watchEverything()
{
    WindowWatch watch;
    watch.onPresent = [] {
        trace.lastEvent = al_get_time();
        trace.presentEnds.push_back(trace.lastEvent);
        ++trace.presents;
    };
    watch.onShow = [] {
        if (firstFrame == 0) firstFrame = wallClock();
        ++trace.shows;
    };
    watch.onRested = [](double) { trace.lastEvent = al_get_time(); };
    watch.onKeyboard = [](KeyboardSnapshot* state) {
        trace.keyboardTimes.push_back(al_get_time());
        ++trace.keyboardReads;
        *state = KeyboardSnapshot{};
        if (trace.keys) trace.keys(state);
    };
    watch.onMouse = [](ALLEGRO_MOUSE_STATE* state) {
        if (trace.firstMouseRead < 0) {
            trace.firstMouseRead = al_get_time();
            trace.lastEventBeforeMouse = trace.lastEvent;
        }
        ++trace.mouseReads;
        *state = ALLEGRO_MOUSE_STATE{};
        state->x = 700;  // over no hot zone
        state->y = 150;
        if (trace.mouse) trace.mouse(state);
    };
    watchWindow(watch);
}

void pressKey(KeyboardSnapshot* state, int key) { state->press(key); }

void clickAt(ALLEGRO_MOUSE_STATE* state, int x, int y)
{
    state->x = x;
    state->y = y;
    state->buttons = 1;
}

struct Row {
    std::string name;
    double designed;
    double measured[3];
};
std::vector<Row> rows;

Row& rowFor(const std::string& name, double designed)
{
    for (Row& row : rows)
        if (row.name == name) return row;
    rows.push_back({name, designed, {0, 0, 0}});
    return rows.back();
}

void record(const std::string& name, double designed, int model, double measured)
{
    rowFor(name, designed).measured[model] = measured;
}

// The intro page: the fade-in (45 frames of 50 ms) and the typing (1 ms a pixel of width).
void intro(int model)
{
    trace.start();
    trace.mouse = [](ALLEGRO_MOUSE_STATE* state) { clickAt(state, 400, 560); };
    introScreen();
    int bytes = 0;
    for (int k = 1; k <= introLines; ++k) bytes += static_cast<int>(game.textLines[k].size());
    const double fadeEnd = trace.presentEnds.at(fadeInSteps - 1);
    record("fade-in", fadeInSteps * fadeInRest, model, fadeEnd - trace.began);
    record("typing", typingPixelsPerByte * bytes * typingRest, model, trace.lastEventBeforeMouse - fadeEnd);
}

// Pictures shown during the last reveal, and during each shift, for the scaled models.
int revealShows = 0;
std::vector<std::pair<std::string, int>> shiftsShown;

// A level start: the reveal, from the frame before it to its last step, then the scramble.
void levelStart(int model, int level, int divisor)
{
    game.level = level;
    game.fadeStepDivisor = divisor;
    trace.start();
    startLevel();
    const double revealStart = trace.presentEnds.at(0);
    const int fadeSteps = (revealSteps - 1) / divisor + 1;
    record("reveal, fade divisor " + std::to_string(divisor), revealSteps * revealStepRest + fadeSteps * fadeStepRest,
           model, trace.lastEvent - revealStart);
    revealShows = trace.shows;
    trace.start();
    scrambleBoard();
    record("scramble", scrambleShowGoalRest + 45 * scramblePlacementRest, model, trace.lastEvent - trace.began);
    countMatches();
    presentScreen();
    ALLEGRO_MOUSE_STATE mouse;
    readMouse(&mouse);
}

// Shifts as the play loop runs them: a snapshot starts the pass, the counter and a present follow.
void shifts(int model, bool quick)
{
    struct Shift {
        const char* name;
        void (*run)();
        int line;
    } kinds[] = {{"row", shiftRowRight, 2}, {"column", shiftColumnDown, 4}};
    for (int speed : {1, 3, 5}) {
        if (quick && speed != 1) continue;
        for (const Shift& kind : kinds) {
            KeyboardSnapshot keys;
            readKeyboard(&keys);
            game.speed = speed;
            game.selectedLine = kind.line;
            trace.start();
            kind.run();
            const std::string name = std::string("shift, ") + kind.name + ", speed " + std::to_string(speed);
            record(name, shiftFrames * shiftRestPerSpeed * speed, model, trace.lastEvent - trace.began);
            shiftsShown.push_back({name, trace.shows});
            countMatches();
            presentScreen();
            readKeyboard(&keys);
        }
    }
}

// The level-complete screen up to its hint (frame 801, after 800 rests of 10 ms); a click ends it.
void levelComplete(int model)
{
    game.level = 3;
    game.keyboardState = KeyboardSnapshot{};  // the Escape that ended an idle run
    trace.start();
    trace.mouse = [](ALLEGRO_MOUSE_STATE* state) {
        if (trace.presents > hintFrom) clickAt(state, 700, 150);
    };
    double hintShown = 0;
    trace.keys = [&hintShown](KeyboardSnapshot*) {
        if (hintShown == 0 && trace.presents > hintFrom) hintShown = trace.presentEnds.at(hintFrom);
    };
    levelCompleteScreen();
    if (hintShown == 0) hintShown = trace.presentEnds.at(hintFrom);
    record("level complete to its hint", hintFrom * levelCompleteRest, model, hintShown - trace.began);
    trace.keys = nullptr;
    trace.mouse = nullptr;
}

struct Idle {
    double passesPerSecond, cpuShare, cpuPerPass, longestGap;
    double lowestShare, highestShare;  // over the windows measured
};
Idle idleFigures[3];

// The play loop with the player idle: after a second to settle, `windows` spans of `seconds` are
// measured one after another; CPU use on these machines varies by a tenth from span to span, so the
// median span is reported with the range. Escape then ends the loop.
void idle(int model, double seconds, int windows)
{
    openLevel();
    trace.start();
    struct Span {
        double wall, cpu;
        int passes;
    };
    std::vector<Span> spans;
    double cpuStart = 0, wallStart = 0;
    int passStart = 0;
    trace.keys = [&](KeyboardSnapshot* state) {
        const double now = al_get_time();
        if (static_cast<int>(spans.size()) == windows) {
            pressKey(state, ALLEGRO_KEY_ESCAPE);
            return;
        }
        if (wallStart == 0 && now - trace.began <= 1.0) return;
        if (wallStart > 0 && now - wallStart >= seconds)
            spans.push_back({now - wallStart, cpuSeconds() - cpuStart, trace.keyboardReads - passStart});
        if (wallStart == 0 || now - wallStart >= seconds) {
            wallStart = now;
            cpuStart = cpuSeconds();
            passStart = trace.keyboardReads;
        }
    };
    game.keyboardState = KeyboardSnapshot{};  // the Escape that ended the last run
    playLevel();
    trace.keys = nullptr;
    double gap = 0;
    for (size_t i = 1; i < trace.keyboardTimes.size(); ++i)
        if (trace.keyboardTimes[i - 1] - trace.began > 1.0)
            gap = std::max(gap, trace.keyboardTimes[i] - trace.keyboardTimes[i - 1]);
    std::vector<Span> byShare = spans;
    std::sort(byShare.begin(), byShare.end(),
              [](const Span& a, const Span& b) { return a.cpu / a.wall < b.cpu / b.wall; });
    const Span& median = byShare[byShare.size() / 2];
    idleFigures[model] = {median.passes / median.wall, median.cpu / median.wall, median.cpu / median.passes, gap,
                          byShare.front().cpu / byShare.front().wall, byShare.back().cpu / byShare.back().wall};
}

struct Finale {
    double walk, passesPerSecond, cpuShare;
    int passes;
    bool bannerEntered;
};
Finale finaleFigures[3];

// The finale: its walk (clock ticks, one a pass at most) and then the closing sweep.
void finale(int model)
{
    game.level = levelCount;
    trace.start();
    double walkStart = 0, cpuStart = 0;
    trace.keys = [&](KeyboardSnapshot*) {
        if (walkStart == 0) {
            walkStart = al_get_time();
            cpuStart = cpuSeconds();
        }
    };
    finaleScreen();
    trace.keys = nullptr;
    const double walkEnd = trace.keyboardTimes.back();
    const double cpu = cpuSeconds() - cpuStart;
    const int passes = trace.keyboardReads;
    // The banner enters the screen once it has moved 427 pixels, one every 130 passes.
    finaleFigures[model] = {walkEnd - walkStart, passes / (walkEnd - walkStart), cpu / (trace.lastEvent - walkStart),
                            passes, passes >= 427 * 130};
    record("closing sweep", 512 * 0.005, model, trace.lastEvent - walkEnd);
}

// Loads what start-up loads, and nothing else: the measure start-up is held to.
double mediaLoadSeconds()
{
    const double start = al_get_time();
    std::vector<ALLEGRO_BITMAP*> pictures;
    for (const char* path : {introBackgroundFile, atlasFile, cursorFile}) pictures.push_back(al_load_bitmap(path));
    // The two start-up only decodes, to find a damaged file before the run needs it.
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    for (const char* path : {playBackgroundFile, finaleForegroundFile}) pictures.push_back(al_load_bitmap(path));
    al_restore_state(&state);
    ALLEGRO_SAMPLE* click = al_load_sample(clickFile);
    std::vector<ALLEGRO_FONT*> fonts;
    for (int size : {14, 18, 20}) fonts.push_back(al_load_ttf_font(boldFontFile, size, 0));
    for (int size : {20, 24}) fonts.push_back(al_load_ttf_font(regularFontFile, size, 0));
    loadTextLines();
    const double took = al_get_time() - start;
    for (ALLEGRO_BITMAP* picture : pictures) al_destroy_bitmap(picture);
    for (ALLEGRO_FONT* font : fonts) al_destroy_font(font);
    if (click) al_destroy_sample(click);
    return took;
}

void printTable()
{
    std::printf("\n%-30s %9s", "sequence", "designed");
    for (const ModelName& m : models) std::printf(" | %-22s", m.name);
    std::printf("\n");
    for (const Row& row : rows) {
        std::printf("%-30s %8.3fs", row.name.c_str(), row.designed);
        for (double measured : row.measured) {
            if (measured > 0)
                std::printf(" | %8.3fs  ratio %5.3f", measured, measured / row.designed);
            else
                std::printf(" | %-22s", "not run");
        }
        std::printf("\n");
    }
}
// The sequences again in a scaled window (fullscreen, or a window of the given size): each one's
// time against its design, and the pictures shown a second while it runs; then the idle play loop.
int scaled(const char* how)
{
    constexpr int window = 1;
    modelPresents(PresentModel::Window);
    int width = 0, height = 0;
    if (std::strcmp(how, "fullscreen") == 0)
        showFullscreen(true);
    else if (std::sscanf(how, "%dx%d", &width, &height) == 2)
        resizeWindow(width, height);
    ALLEGRO_MONITOR_INFO screen{};
    al_get_monitor_info(0, &screen);
    std::printf("scaled model: %s on a %d x %d screen, window %d x %d\n", how, screen.x2 - screen.x1,
                screen.y2 - screen.y1, al_get_display_width(resources.display), al_get_display_height(resources.display));
    buildPlayScreen();
    captureScreen();
    struct Shown {
        std::string name;
        double designed, measured;
        int shows;
    };
    std::vector<Shown> shown;
    auto keep = [&](const std::string& name) {
        const Row& row = rowFor(name, 0);
        shown.push_back({name, row.designed, row.measured[window], trace.shows});
    };
    levelStart(window, 1, 20);
    shown.push_back({"reveal, fade divisor 20", rowFor("reveal, fade divisor 20", 0).designed,
                     rowFor("reveal, fade divisor 20", 0).measured[window], revealShows});
    keep("scramble");
    levelStart(window, 2, 13);
    shown.push_back({"reveal, fade divisor 13", rowFor("reveal, fade divisor 13", 0).designed,
                     rowFor("reveal, fade divisor 13", 0).measured[window], revealShows});
    shiftsShown.clear();
    shifts(window, false);
    for (const auto& [name, shows] : shiftsShown) {
        const Row& row = rowFor(name, 0);
        shown.push_back({name, row.designed, row.measured[window], shows});
    }
    levelComplete(window);
    keep("level complete to its hint");
    idle(window, 5.0, 3);
    std::printf("%-30s %9s %10s %7s %14s\n", "sequence", "designed", "measured", "ratio", "pictures/s");
    for (const Shown& row : shown)
        std::printf("%-30s %8.3fs %9.3fs %7.3f %14.1f\n", row.name.c_str(), row.designed, row.measured,
                    row.measured / row.designed, row.shows / row.measured);
    const Idle& f = idleFigures[window];
    std::printf("idle play loop, median of 3 x 5 s: %.1f passes/s, %.1f%% of a core (%.1f to %.1f), %.2f ms/pass, "
                "longest gap %.1f ms\n",
                f.passesPerSecond, 100 * f.cpuShare, 100 * f.lowestShare, 100 * f.highestShare, 1e3 * f.cpuPerPass,
                1e3 * f.longestGap);
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    const double processStart = argc > 1 ? std::atof(argv[1]) : wallClock();
    const bool quick = argc > 2 && std::strcmp(argv[2], "--quick") == 0;
    // --idle, --finale: only the idle play loop or the finale in the window, for profiling a pass.
    const bool idleOnly = argc > 2 && std::strcmp(argv[2], "--idle") == 0;
    const bool finaleOnly = argc > 2 && std::strcmp(argv[2], "--finale") == 0;
    const double idleSeconds = quick ? 1.0 : 5.0;
    const int idleWindows = quick ? 1 : 3;

    // Start-up to the first intro frame, shown in the real window.
    watchEverything();
    startUp();
    if (argc > 3 && std::strcmp(argv[2], "--scaled") == 0) return scaled(argv[3]);
    if (idleOnly || finaleOnly) {
        buildPlayScreen();
        captureScreen();
        game.level = 1;
        modelPresents(PresentModel::Window);
        if (finaleOnly) {
            finale(1);
            const Finale& f = finaleFigures[1];
            std::printf("finale in the window: walk %.1f s, %.1f passes/s, %.1f%% of a core\n", f.walk,
                        f.passesPerSecond, 100 * f.cpuShare);
            return 0;
        }
        idle(1, idleSeconds, idleWindows);
        const Idle& f = idleFigures[1];
        std::printf("idle play loop in the window, median of %d x %.0f s: %.1f passes/s, %.1f%% of a core (%.1f to %.1f), "
                    "%.2f ms/pass, longest gap %.1f ms\n",
                    idleWindows, idleSeconds, f.passesPerSecond, 100 * f.cpuShare, 100 * f.lowestShare,
                    100 * f.highestShare, 1e3 * f.cpuPerPass, 1e3 * f.longestGap);
        return 0;
    }
    for (int m : {1, 0, 2}) {
        if (quick && m != 1) continue;
        modelPresents(models[m].model);
        intro(m);
    }
    const double media = mediaLoadSeconds();

    buildPlayScreen();
    captureScreen();
    for (int m = 0; m < 3; ++m) {
        modelPresents(models[m].model);
        if (!quick) levelStart(m, 1, 20);
        levelStart(m, 2, 13);
        shifts(m, quick);
        if (!quick) levelComplete(m);
        idle(m, idleSeconds, idleWindows);
    }
    std::printf("Plexaro pace benchmark%s (Allegro %s)\n", quick ? " (quick run: figures not meaningful)" : "",
                ALLEGRO_VERSION_STR);
    printTable();
    std::printf("\nidle play loop, median of %d x %.0f s: passes/s, CPU share of one core (range over the spans), CPU "
                "per pass, longest gap between snapshots\n",
                idleWindows, idleSeconds);
    for (int m = 0; m < 3; ++m)
        std::printf("  %-14s %6.1f passes/s  %5.1f%% (%4.1f to %4.1f)  %5.2f ms/pass  %5.1f ms\n", models[m].name,
                    idleFigures[m].passesPerSecond, 100 * idleFigures[m].cpuShare, 100 * idleFigures[m].lowestShare,
                    100 * idleFigures[m].highestShare, 1e3 * idleFigures[m].cpuPerPass, 1e3 * idleFigures[m].longestGap);
    // The fade-in rests before its first frame: a designed wait, not a cost of starting.
    const double toFirstFrame = firstFrame - processStart;
    std::printf("\nstart-up: process start to the first intro frame %.3f s (%.3f s without the fade-in's first rest), "
                "media loading alone %.3f s, ratio %.2f (%.2f)\n",
                toFirstFrame, toFirstFrame - fadeInRest, media, toFirstFrame / media, (toFirstFrame - fadeInRest) / media);
    if (quick) return 0;
    std::fflush(stdout);
    // The finale last: its walk alone takes about five minutes a model.
    std::printf("\nfinale walk (1086 steps of 16 ticks): walk time, passes/s, CPU share, banner on screen before the sweep; closing sweep\n");
    for (int m = 0; m < 3; ++m) {
        modelPresents(models[m].model);
        finale(m);
        const Finale& f = finaleFigures[m];
        const Row& sweep = rowFor("closing sweep", 0);
        std::printf("  %-14s %7.1f s  %6.1f passes/s  %5.1f%%  %d passes  banner %s;  sweep %.3f s of %.3f, ratio %.3f\n",
                    models[m].name, f.walk, f.passesPerSecond, 100 * f.cpuShare, f.passes,
                    f.bannerEntered ? "entered" : "never entered", sweep.measured[m], sweep.designed,
                    sweep.measured[m] / sweep.designed);
        std::fflush(stdout);
    }
    return 0;
}

// One run from level 24 through the finale, watched present by present; the music and level-cycle tests share it.
#include "course.h"

#include <allegro5/allegro_audio.h>

#include <cmath>
#include <fstream>

#include "core/records.h"
#include "harness.h"

const char* const startPagesTrack = "media/ogg/muz1.ogg";
const char* const lastGroupTrack = "media/ogg/Kestrune.ogg";
const char* const finaleTrack = "media/ogg/Mirtallo.ogg";

bool sameTrack(const char* a, const char* b) { return a == b || (a && b && std::string(a) == b); }

namespace {
MusicState musicNow()
{
    const auto& log = musicLog();
    if (log.empty()) return {nullptr, game.musicGain, false};
    const MusicEvent& last = log.back();
    return {last.track, last.gain, last.kind == MusicEvent::Play};
}

// Where a device exists, the mixer must agree with what the game asked for.
std::string mixerDisagreement(const MusicState& asked)
{
    if (!audioAvailable) return "";
    ALLEGRO_SAMPLE_INSTANCE* instance = resources.musicInstance;
    const bool playing = instance && al_get_sample_instance_playing(instance);
    if (playing != asked.playing) return asked.playing ? "the mixer is silent" : "the mixer still plays";
    if (playing && std::fabs(al_get_sample_instance_gain(instance) - asked.gain) > 1e-6f)
        return "the mixer's gain is " + std::to_string(al_get_sample_instance_gain(instance)) + ", asked " +
               std::to_string(asked.gain);
    return "";
}

CourseRun playFromLevel24()
{
    CourseRun run;
    std::ofstream("media/data.txt") << 24 * 123 << " 3\n";
    ScriptedPlayer player;
    player.presentCost = 0.0005;
    bool inFinale = false;
    scriptOnPresent([&](int present) {
        const MusicState now = musicNow();
        Stretch* last = run.stretches.empty() ? nullptr : &run.stretches.back();
        if (last && sameTrack(last->music.track, now.track) && last->music.gain == now.gain &&
            last->music.playing == now.playing) {
            ++last->presents;
        } else {
            run.stretches.push_back({now, 1, present, game.level});
        }
        if (run.mixerFault.empty()) {
            const std::string fault = mixerDisagreement(now);
            if (!fault.empty()) run.mixerFault = fault + " at present " + std::to_string(present);
        }
        if (game.level == 26 && !inFinale) {
            inFinale = true;
            run.progressAtFinale = fileContents("media/data.txt");
            // The walk counts at most one 10 ms tick per frame: frames that cost 11 ms make it 16 frames
            // a step, so Escape after 26 s comes at step 147, past the 140 before which it is ignored.
            scriptSetPresentCost(0.011);
            scriptKeysFrom(scriptClock() + 26.0, {ALLEGRO_KEY_ESCAPE});
        }
    });
    run.status = player.play();
    scriptOnPresent(nullptr);
    run.log = musicLog();
    run.progressAtEnd = fileContents("media/data.txt");
    run.captureLeft = fileExists("ekran.png");
    run.levelAtEnd = game.level;
    return run;
}

}  // namespace

const CourseRun& courseRun()
{
    static const CourseRun run = playFromLevel24();
    return run;
}

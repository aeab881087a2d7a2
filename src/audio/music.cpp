// Music by level group and the click: the track table, playback with the shared gain, the click.
#include "music.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "../platform/display.h"
#include "../core/records.h"
#include "../core/media.h"

bool audioAvailable = false;
static int clicksAsked = 0;
static const char* currentTrack = nullptr;
static std::vector<MusicEvent> events;

static void logMusic(MusicEvent::Kind kind) { events.push_back({kind, currentTrack, game.musicGain, clockSeconds()}); }
const std::vector<MusicEvent>& musicLog() { return events; }
void clearMusicLog()
{
    events.clear();
    currentTrack = nullptr;
}

// ALSA's error hook: void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...).
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
static void alsaSaysNothing(const char*, int, const char*, int, const char*, ...) {}

// While the device is sought, the sound libraries print their own lines about every device that is not
// there (ALSA's error lines, OpenAL Soft's log); the game says it once in its own words instead. ALSA
// speaks again once the device is open; OpenAL Soft reads its level only once, and a player's own
// ALSOFT_LOGLEVEL is kept.
static void hushSoundLibraries(bool hush)
{
    if (hush) setenv("ALSOFT_LOGLEVEL", "0", 0);
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(hush ? alsaSaysNothing : nullptr);
}

void setUpAudio()
{
    hushSoundLibraries(true);
    bool installed = al_install_audio();
    al_init_acodec_addon();
    // al_reserve_samples aborts the process when no device could be opened, so it is asked only
    // after a successful install.
    audioAvailable = installed && al_reserve_samples(1);
    hushSoundLibraries(false);
    if (!audioAvailable) std::fprintf(stderr, "Plexaro: no sound device could be opened; playing silent.\n");
}

const char* musicFileForLevel(int level)
{
    if (level <= 0) return startPagesMusicFile;
    if (level > levelCount) return finaleMusicFile;
    return groupMusicFiles[levelGroup(level)];
}

void releaseMusic()
{
    if (resources.musicInstance) {
        al_destroy_sample_instance(resources.musicInstance);
        resources.musicInstance = nullptr;
    }
    if (resources.musicSample) {
        al_destroy_sample(resources.musicSample);
        resources.musicSample = nullptr;
    }
}

void selectMusic()
{
    // The pair being replaced is stopped by now and never used again; letting it go keeps memory flat
    // from level to level.
    releaseMusic();
    currentTrack = musicFileForLevel(game.level);
    logMusic(MusicEvent::Select);
    if (!audioAvailable) return;
    resources.musicSample = al_load_sample(currentTrack);
    if (!resources.musicSample) return;
    resources.musicInstance = al_create_sample_instance(resources.musicSample);
    if (!resources.musicInstance) return;
    ALLEGRO_MIXER* mixer = al_get_default_mixer();
    if (!mixer || !al_attach_sample_instance_to_mixer(resources.musicInstance, mixer)) {
        releaseMusic();
        return;
    }
    al_set_sample_instance_playmode(resources.musicInstance, ALLEGRO_PLAYMODE_LOOP);
}

void playMusic()
{
    logMusic(MusicEvent::Play);
    if (!audioAvailable || !resources.musicInstance) return;
    al_set_sample_instance_gain(resources.musicInstance, game.musicGain);
    if (!al_get_sample_instance_playing(resources.musicInstance)) al_play_sample_instance(resources.musicInstance);
}

void stopMusic()
{
    logMusic(MusicEvent::Stop);
    if (!audioAvailable || !resources.musicInstance) return;
    al_stop_sample_instance(resources.musicInstance);
}

void playClick()
{
    ++clicksAsked;
    if (!audioAvailable || !resources.clickSample) return;
    al_play_sample(resources.clickSample, 1.0f, 0.0f, 1.0f, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

int clickRequests() { return clicksAsked; }

void resetAudioState()
{
    audioAvailable = false;
    clicksAsked = 0;
    clearMusicLog();
}

void applyMute()
{
    if (!audioAvailable) return;
    ALLEGRO_MIXER* mixer = al_get_default_mixer();
    if (mixer) al_set_mixer_gain(mixer, game.muted ? 0.0f : soundOnGain);
}

// Music by level group and the click.
#pragma once

#include <vector>

// True once the audio system is installed and the sample voice reserved (startUp). Without a working
// sound device it stays false and every sound call below is silent; no null handle reaches the library.
extern bool audioAvailable;

// Installs audio, the codec addon and one sample voice; sets audioAvailable.
void setUpAudio();
// The track for the current level, as a looping instance on the default mixer, left stopped.
void selectMusic();
// Applies musicGain to the current track and makes sure it plays.
void playMusic();
// Stops the current track.
void stopMusic();
// Lets the current track go, so that nothing can start it again until the next selectMusic.
void releaseMusic();
// Silences everything the mixer plays, music and click alike, while `muted` is set; the game goes on
// asking for its sounds as ever, so the music log and the click count still tell what it asked for.
void applyMute();
// The mixer's gain while sound is on.
constexpr float soundOnGain = 1.0f;
// Plays the click once through the reserved voice; refused silently while the last click still sounds.
void playClick();
// The track file for a level (0: start pages, 1..25 by group of five, 26 and above: finale).
const char* musicFileForLevel(int level);
// How many clicks were asked for since start (the test suite counts them).
int clickRequests();
// The audio room's state back at its process-start values: audioAvailable (setUpAudio), and, kept in
// music.cpp, the current track's file (selectMusic), the music log below and the clicks asked for
// (playClick).
void resetAudioState();

// One thing the music did, as the game asked for it (also with no sound device, where nothing sounds).
struct MusicEvent {
    enum Kind { Select, Play, Stop } kind;
    const char* track;  // the current track's file when the event happened
    float gain;         // musicGain at the event
    double time;        // the display layer's clock at the event
};
// Every select, play and stop since the log was last cleared, in order; the tests read the music's
// course from it.
const std::vector<MusicEvent>& musicLog();
void clearMusicLog();

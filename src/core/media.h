// Every file the game reads under media/, by what it is; start-up, the music, the text and the saves name them here.
#pragma once

// The pictures: the sprite sheet, the backgrounds, the finale's foreground and the pointer.
constexpr const char* atlasFile = "media/grafika/plx_abc.png";
constexpr const char* introBackgroundFile = "media/grafika/plx_wstep.png";
constexpr const char* playBackgroundFile = "media/grafika/plx_tlo.png";
constexpr const char* finaleForegroundFile = "media/grafika/plx_tlo1.png";
constexpr const char* cursorFile = "media/grafika/plx_strzalka.png";

// The fonts.
constexpr const char* regularFontFile = "media/verdana.ttf";
constexpr const char* boldFontFile = "media/verdanab.ttf";

// The click, and the music: one track for the start pages, one per group of five levels, one for the finale.
constexpr const char* clickFile = "media/ogg/s1.ogg";
constexpr const char* startPagesMusicFile = "media/ogg/muz1.ogg";
constexpr const char* groupMusicFiles[] = {
    "media/ogg/Orvanel.ogg",  "media/ogg/Quessith.ogg", "media/ogg/Dramwick.ogg",
    "media/ogg/Zolvenar.ogg", "media/ogg/Kestrune.ogg",
};
constexpr const char* finaleMusicFile = "media/ogg/Mirtallo.ogg";

// The words: the texts of the pages and screens, and the few words drawn on the pictures.
constexpr const char* textFile = "media/tekst.txt";
constexpr const char* labelsFile = "media/labels.txt";

// What the game writes there: the progress and the player's settings.
constexpr const char* progressFile = "media/data.txt";
constexpr const char* settingsFile = "media/settings.ini";

// plexaro-artgen: writes the game's media (pictures, fonts, texts), or previews of its screens made from them.
#include "icons.h"
#include "media.h"
#include "preview.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Exit status 2 marks bad arguments, kept apart from the status 1 that main returns when Allegro
// or writing fails.
int usage() {
    std::fprintf(stderr,
                 "usage: plexaro-artgen <media-dir>             write every generated media file\n"
                 "       plexaro-artgen --preview <out-dir>     compose screen previews of both editions from ./media\n"
                 "       plexaro-artgen --icons <out-dir>       draw the application icons\n");
    return 2;
}

bool startAllegro() {
    // Everything is drawn into memory bitmaps; no window is ever opened.
    if (!al_init() || !al_init_image_addon() || !al_init_font_addon() || !al_init_ttf_addon() ||
        !al_init_primitives_addon())
        return false;
    // The flag applies to bitmaps created or loaded afterwards, so every bitmap the previews load
    // or create is a memory bitmap and can be drawn without a display.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool preview = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
    bool icons = argc == 3 && std::strcmp(argv[1], "--icons") == 0;
    // Only the two flags take a second argument; any other call must have exactly one, the media
    // directory.
    if (!preview && !icons && argc != 2) return usage();
    // A lone argument starting with '-', such as "--icons" given without a directory, is refused
    // rather than taken as a directory name.
    if (!preview && !icons && argv[1][0] == '-') return usage();
    if (!startAllegro()) {
        std::fprintf(stderr, "plexaro-artgen: cannot start Allegro\n");
        return 1;
    }
    // Previews always read from ./media, relative to the working directory, not from a named
    // directory.
    bool ok = preview ? art::writePreviews("media", argv[2]) : icons ? art::writeIcons(argv[2]) : art::writeMedia(argv[1]);
    return ok ? 0 : 1;
}

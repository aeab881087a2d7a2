// Every colour the game draws with, named once; pictures bring their own.
#pragma once

#include <allegro5/allegro.h>

struct Rgb {
    unsigned char r, g, b;
};
// Alpha as the blender takes it: the components are used as given, not premultiplied here.
struct Rgba {
    unsigned char r, g, b, a;
};
inline ALLEGRO_COLOR colourOf(Rgb c) { return al_map_rgb(c.r, c.g, c.b); }
inline ALLEGRO_COLOR colourOf(Rgba c) { return al_map_rgba(c.r, c.g, c.b, c.a); }

constexpr Rgb black{0, 0, 0};
// The atlas, the cursor and the finale foreground mark their transparent pixels with this exact magenta.
constexpr Rgb maskColour{255, 0, 255};

// The play screen.
constexpr Rgb labelColour{160, 160, 50};            // "Wzór" and "SPEED"
constexpr Rgb speedValueColour{60, 160, 160};       // speed value as composed
constexpr Rgb speedValueRedrawColour{66, 166, 166}; // speed value as the speed button redraws it
constexpr Rgb speedValueLitColour{88, 188, 188};    // while the button is hovered or pressed
constexpr Rgb levelNumberColour{66, 166, 166};
constexpr Rgb counterColour{200, 200, 200};

// The start pages.
constexpr Rgb introTextColour{200, 200, 80};
constexpr Rgb instructionTextColour{120, 180, 180};

// The veil laid over an outgoing picture; its alpha varies by screen.
constexpr Rgb veilColour{12, 12, 12};

// The fold of the reveal: a faint shadow, a dark crease and a lit edge, drawn translucent over and over.
constexpr Rgba foldTrailColour{0, 0, 0, 1};
constexpr Rgba foldShadeColour{22, 22, 22, 2};
constexpr Rgba foldCreaseColour{1, 1, 1, 50};
constexpr Rgba foldEdgeColour{33, 33, 33, 2};

// The level-complete screen and the finale.
constexpr Rgb groupTextColour{20, 120, 120};
constexpr unsigned char frameRedBlue = 22;          // the pulsing frame is (22, green, 22)
constexpr Rgb finaleBannerColour{44, 144, 166};     // outlined in black
constexpr Rgb finaleEscapeColour{144, 122, 34};

// The key list and the level list, laid over the screen in the game's own colours, and the board's
// cell cursor, dark and light together so that it shows on every tile.
constexpr Rgba panelShadeColour{12, 12, 12, 245};   // the veil's colour, nearly opaque
constexpr Rgb panelFrameColour = labelColour;
constexpr Rgb panelTitleColour = labelColour;
constexpr Rgb panelKeysColour = speedValueLitColour;
constexpr Rgb panelTextColour = instructionTextColour;
constexpr Rgb panelFigureColour = counterColour;
constexpr Rgb panelDimColour{70, 70, 60};           // levels not reached yet
constexpr Rgb cursorDarkColour = black;
constexpr Rgb cursorLightColour{250, 250, 250};
// The hint's arrows and the frame round its line, brass like the labels but bright enough over any tile.
constexpr Rgb hintArrowColour{250, 214, 96};

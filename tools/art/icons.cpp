// Draws the application icons from the board's gems, and saves them with straight alpha for the desktop.
#include "icons.h"

#include "tiles.h"
#include "widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace art {
namespace {

// Ruby, amber, sapphire and emerald: the four kinds that stay apart best at 48 pixels.
constexpr int iconKinds[4] = {0, 1, 3, 2};

// Desktops read PNG alpha as straight, while an Image keeps its colour premultiplied.
Image straightAlpha(const Image& img) {
    Image out = img;
    for (size_t i = 0; i < out.px.size(); i += 4) {
        float a = out.px[i + 3];
        for (int k = 0; k < 3; ++k) out.px[i + k] = a > 0.0f ? std::min(1.0f, out.px[i + k] / a) : 0.0f;
    }
    return out;
}

}  // namespace

Image renderIcon(int size) {
    Image icon(size, size);
    const int margin = std::max(1, size / 24);
    const int plate = size - 2 * margin;
    PanelStyle style = glassPanel();
    style.rim = std::max(1.5f, size / 40.0f);
    style.radius = size * 0.16f;
    drawOver(icon, panel(plate, plate, style), margin, margin);

    // Two by two gems with a gap of a grout line between them, as on the board.
    const int inset = static_cast<int>(std::lround(style.rim)) + std::max(1, size / 32);
    const int gap = std::max(1, size / 48);
    const int gem = (plate - 2 * inset - gap) / 2;
    const int left = (size - (2 * gem + gap)) / 2;
    for (int i = 0; i < 4; ++i)
        drawOver(icon, renderGem(iconKinds[i], gem), left + (i % 2) * (gem + gap), left + (i / 2) * (gem + gap));
    return icon;
}

bool writeIcons(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (int size : iconSizes) {
        const std::string path = dir + "/plexaro-" + std::to_string(size) + ".png";
        if (!savePng(straightAlpha(renderIcon(size)), path)) {
            std::fprintf(stderr, "plexaro-artgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace art

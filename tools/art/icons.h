// The application icons: four of the game's gems on a brass-rimmed glass plate.
#pragma once

#include "raster.h"

#include <string>

namespace art {

// The sizes a desktop asks for; each is drawn at its own size rather than scaled.
constexpr int iconSizes[] = {48, 128, 256};

// One square icon, transparent around the plate.
Image renderIcon(int size);
// Writes plexaro-<size>.png for every icon size into dir. Returns false (after saying why) on failure.
bool writeIcons(const std::string& dir);

}  // namespace art

// The picture's place in the window, the pointer mapped back, and the window's start size.
#include "scaling.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

// The share of the desktop a window larger or smaller than the picture may take, leaving some desktop.
static constexpr double roomShare = 0.9;

PictureFrame frameInWindow(PictureSize picture, int windowWidth, int windowHeight)
{
    PictureFrame frame{0, 0, windowWidth, windowHeight};
    if (picture.width <= 0 || picture.height <= 0 || windowWidth <= 0 || windowHeight <= 0) return frame;
    const int64_t wide = int64_t(windowWidth) * picture.height, tall = int64_t(windowHeight) * picture.width;
    // Whichever side limits the scale fills the window; the other is rounded to the nearest pixel.
    if (wide <= tall)
        frame.height = static_cast<int>((wide + picture.width / 2) / picture.width);
    else
        frame.width = static_cast<int>((tall + picture.height / 2) / picture.height);
    frame.x = (windowWidth - frame.width) / 2;
    frame.y = (windowHeight - frame.height) / 2;
    return frame;
}

bool crispFrame(PictureSize picture, PictureFrame frame)
{
    if (frame.width % picture.width != 0) return false;
    const int scale = frame.width / picture.width;
    return scale >= 1 && frame.height == scale * picture.height;
}

// Rounds toward minus infinity, so the pixels left of and above the picture map to -1, not 0.
static int floorDivide(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return static_cast<int>(q * b > a ? q - 1 : q);
}

// The picture pixel under the window pixel's middle: the one the scaled picture shows there.
void windowToPicture(PictureSize picture, PictureFrame frame, int windowX, int windowY, int& pictureX, int& pictureY)
{
    pictureX = floorDivide((2 * int64_t(windowX - frame.x) + 1) * picture.width, 2 * int64_t(frame.width));
    pictureY = floorDivide((2 * int64_t(windowY - frame.y) + 1) * picture.height, 2 * int64_t(frame.height));
}

double cursorScale(PictureSize picture, PictureFrame frame)
{
    return std::max(1.0, double(frame.width) / picture.width);
}

PictureSize startWindowSize(PictureSize picture, int roomWidth, int roomHeight)
{
    const double shareWidth = roomShare * roomWidth, shareHeight = roomShare * roomHeight;
    int whole = 1;
    while ((whole + 1) * picture.width <= shareWidth && (whole + 1) * picture.height <= shareHeight) ++whole;
    if (whole >= 2) return {whole * picture.width, whole * picture.height};
    if (picture.width <= roomWidth && picture.height <= roomHeight) return picture;
    const double scale = std::min(shareWidth / picture.width, shareHeight / picture.height);
    // Whole steps of the picture's proportions, so the window keeps them exactly (4:3 steps of 4 x 3).
    const int step = std::gcd(picture.width, picture.height);
    const int steps = std::max(1, static_cast<int>(scale * step));
    return {picture.width / step * steps, picture.height / step * steps};
}

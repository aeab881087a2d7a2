// Where the game's fixed-size picture lies in a window of any size, and the way back from the window.
//
// The picture is scaled by s = min(window width / picture width, window height / picture height),
// centred, with black bars where the shapes differ; crisp at a whole-number scale, filtered otherwise.
// The pointer is mapped back into the picture's pixels; a point in a bar maps outside the picture,
// so it lies in none of the game's zones, and a drag that crosses a bar keeps moving evenly.
#pragma once

struct PictureSize {
    int width, height;
};

// The picture's rectangle in the window, in window pixels.
struct PictureFrame {
    int x, y, width, height;
};

PictureFrame frameInWindow(PictureSize picture, int windowWidth, int windowHeight);
// True when the frame is the picture at a whole-number scale (1, 2, 3...), drawn without filtering.
bool crispFrame(PictureSize picture, PictureFrame frame);
// The picture's pixel under a window pixel; outside 0..width-1 or 0..height-1 in the bars.
void windowToPicture(PictureSize picture, PictureFrame frame, int windowX, int windowY, int& pictureX,
                     int& pictureY);
// The scale the mouse cursor is drawn at: the picture's, but never below 1.
double cursorScale(PictureSize picture, PictureFrame frame);

// The usable room on the desktop for the window's inside: the work area less the window's frame.
// Where the picture fits, the window starts at its size, or at the largest whole-number scale of 2 or
// more that fits in 90% of the room; where it does not fit, at the largest 4:3 size within 90% of it.
PictureSize startWindowSize(PictureSize picture, int roomWidth, int roomHeight);

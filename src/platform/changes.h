// What the game drew on the screen since it was last shown, and the copy of what the window shows.
//
// Every drawing selects its target first, so the display layer knows where the game may have drawn:
// selecting the screen means anything on it may change until the target moves elsewhere; selecting an
// area of it promises that drawing stays inside that area; handing the screen bitmap out means anything
// may have changed. A show then sends only those areas, and nothing at all when none were drawn.
// Shared by the real window and the scripted layer, and tested on its own.
#pragma once

#include <functional>
#include <vector>

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
};

ScreenRect overlap(const ScreenRect& a, const ScreenRect& b);
// The smallest rectangle holding both (an empty one adds nothing).
ScreenRect bounds(const ScreenRect& a, const ScreenRect& b);
bool holds(const ScreenRect& outer, const ScreenRect& inner);

// A few rectangles; more than fit are merged into their bounds, which is never less than was asked.
struct ScreenAreas {
    static constexpr int most = 8;
    int count = 0;
    ScreenRect rects[most];
    bool empty() const { return count == 0; }
    void add(const ScreenRect& rect);
    long pixels() const;
};

class ScreenChanges {
public:
    ScreenChanges(int width, int height) : whole{0, 0, width, height}, standing(whole) {}

    // The screen is the target and anything on it may change while it stays so.
    void selectWhole();
    // The screen is the target, and until it is selected again the game draws only inside this area
    // (an empty one: nothing at all).
    void selectArea(const ScreenRect& area);
    // The screen bitmap was handed out: anything may have been drawn on it.
    void touchWhole() { pending.add(whole); }
    // At a present, and again at the show: the area selected last may have been drawn on since (until
    // the target moved elsewhere, if it did). Once the target was seen elsewhere, the next selection
    // decides; a screen made the target again behind the layer's back counts whole.
    void note(bool screenIsTarget);
    // The areas drawn since the last show, taken for this show.
    ScreenAreas take(bool screenIsTarget);
    bool nothingPending() const { return pending.empty(); }
    // Nothing drawn since the last show, and nothing to be drawn where the target stands.
    bool still(bool screenIsTarget) const { return pending.empty() && !(screenIsTarget && (!standingKnown || !standing.empty())); }
    const ScreenRect& screen() const { return whole; }

private:
    ScreenRect whole;
    ScreenRect standing;
    bool standingKnown = false;
    ScreenAreas pending;
};

// The window's picture as last sent, kept to compare a show with (under software rendering a show
// costs as much as drawing). Pixels are read back band by band, top row first, through `RowReader`
// (a rectangle and where to put its rows, 4 bytes a pixel). An area sent without comparing leaves this
// copy stale there: a stale part counts as changed where it is shown again, and is read afresh.
using RowReader = std::function<void(const ScreenRect& rect, unsigned char* into)>;

class ShownCopy {
public:
    static constexpr int bandRows = 128;
    ShownCopy(int width, int height);
    // Reads the area (and whatever is stale), keeps it, and gives back the part of the area that is
    // not in the window yet: what differs from the copy, and what was stale.
    ScreenRect compare(const ScreenRect& area, const RowReader& readRows);
    // The area went out without a comparison.
    void sentUnread(const ScreenRect& area);
    // Nothing of the copy can be trusted (the window was made anew).
    void forget() { stale = {0, 0, width, height}; }

private:
    ScreenRect keepBand(const ScreenRect& band, const unsigned char* read);
    int width, height;
    std::vector<unsigned char> pixels, band;
    ScreenRect stale;
};

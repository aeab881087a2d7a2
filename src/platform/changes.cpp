// The areas drawn since the last show, and the copy of the window's picture they are compared with.
#include "changes.h"

#include <algorithm>
#include <cstring>

// The intersection of the two rectangles. {0,0,10,10} and {5,5,10,10} give {5,5,5,5}; disjoint
// rectangles give a negative size, which is returned as an all-zero rectangle.
ScreenRect overlap(const ScreenRect& a, const ScreenRect& b)
{
    const int x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const ScreenRect both{x, y, std::min(a.right(), b.right()) - x, std::min(a.bottom(), b.bottom()) - y};
    return both.empty() ? ScreenRect{} : both;
}

ScreenRect bounds(const ScreenRect& a, const ScreenRect& b)
{
    // Empty rectangles are skipped, so the bounds of two empty ones is the all-zero rectangle.
    if (a.empty()) return b.empty() ? ScreenRect{} : b;
    if (b.empty()) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.bottom(), b.bottom()) - y};
}

bool holds(const ScreenRect& outer, const ScreenRect& inner)
{
    // An empty inner rectangle counts as held by any outer one.
    return inner.empty() || (inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
                             inner.bottom() <= outer.bottom());
}

void ScreenAreas::add(const ScreenRect& rect)
{
    // An empty or already-covered rectangle adds nothing. Kept rectangles that the new one covers
    // are dropped before it is appended. With eight already kept, all of them and the new one
    // merge into a single bounds rectangle, and count drops to 1.
    if (rect.empty()) return;
    for (int i = 0; i < count; ++i)
        if (holds(rects[i], rect)) return;
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (!holds(rect, rects[i])) rects[kept++] = rects[i];
    count = kept;
    if (count < most) {
        rects[count++] = rect;
        return;
    }
    ScreenRect all = rect;
    for (int i = 0; i < count; ++i) all = bounds(all, rects[i]);
    rects[0] = all;
    count = 1;
}

long ScreenAreas::pixels() const
{
    long sum = 0;
    // Each area is multiplied as long, so a large screen does not overflow int.
    for (int i = 0; i < count; ++i) sum += static_cast<long>(rects[i].width) * rects[i].height;
    return sum;
}

// The area selected before may have been drawn on since the last present: it counts too.
void ScreenChanges::selectWhole()
{
    if (standingKnown) pending.add(standing);
    standing = whole;
    standingKnown = true;
    pending.add(whole);
}

void ScreenChanges::selectArea(const ScreenRect& area)
{
    if (standingKnown) pending.add(standing);
    // The area is clipped to the screen. An empty result adds nothing to pending, since add
    // ignores empty rectangles.
    standing = overlap(area, whole);
    standingKnown = true;
    pending.add(standing);
}

void ScreenChanges::note(bool screenIsTarget)
{
    if (screenIsTarget) {
        // A screen that is the target without a known selection counts as wholly drawn on.
        pending.add(standingKnown ? standing : whole);
    } else if (standingKnown) {
        // Drawn on, perhaps, until the target moved elsewhere; after that the next selection decides.
        pending.add(standing);
        standingKnown = false;
    }
}

ScreenAreas ScreenChanges::take(bool screenIsTarget)
{
    // The last selection is noted before taking, so drawing since the last present is not lost.
    // pending then starts afresh for the next show.
    note(screenIsTarget);
    ScreenAreas taken = pending;
    pending = ScreenAreas{};
    return taken;
}

ShownCopy::ShownCopy(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4), stale{0, 0, width, height}
{
}

// Only the part of the area on the screen is marked stale, grown into the existing stale bounds.
void ShownCopy::sentUnread(const ScreenRect& area) { stale = bounds(stale, overlap(area, {0, 0, width, height})); }

// Keeps the band's pixels; gives back the part that differed from what was kept.
ScreenRect ShownCopy::keepBand(const ScreenRect& rect, const unsigned char* read)
{
    ScreenRect differing;
    const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
    for (int row = 0; row < rect.height; ++row) {
        unsigned char* kept = &pixels[(static_cast<size_t>(rect.y + row) * width + rect.x) * 4];
        // The read rows are packed at rect.width * 4 bytes each.
        const unsigned char* fresh = read + row * rowBytes;
        // Identical rows are skipped whole. Otherwise the first and last differing pixels are
        // found; these loops stop because the row is known to differ somewhere. A row differing at
        // pixels 3 and 7 gives {x+3, y+row, 5, 1}.
        if (std::memcmp(kept, fresh, rowBytes) == 0) continue;
        int first = 0, last = rect.width - 1;
        while (std::memcmp(kept + first * 4, fresh + first * 4, 4) == 0) ++first;
        while (std::memcmp(kept + last * 4, fresh + last * 4, 4) == 0) --last;
        differing = bounds(differing, {rect.x + first, rect.y + row, last - first + 1, 1});
        // The whole row is kept, not only the differing span.
        std::memcpy(kept, fresh, rowBytes);
    }
    return differing;
}

ScreenRect ShownCopy::compare(const ScreenRect& area, const RowReader& readRows)
{
    const ScreenRect screen{0, 0, width, height};
    const ScreenRect wanted = overlap(area, screen);
    // Stale parts are read as well, so that after this compare none of the copy is stale.
    const ScreenRect read = bounds(wanted, stale);
    ScreenRect differing;
    // Read in bands of bandRows: a height of 300 reads 128, 128, then 44 rows. The band buffer is
    // resized and reused.
    for (int y = read.y; y < read.bottom(); y += bandRows) {
        const ScreenRect rect{read.x, y, read.width, std::min(bandRows, read.bottom() - y)};
        band.resize(static_cast<size_t>(rect.width) * rect.height * 4);
        readRows(rect, band.data());
        differing = bounds(differing, keepBand(rect, band.data()));
    }
    // Outside the area the window already holds these pixels; only the area's changes go out.
    const ScreenRect sent = bounds(overlap(differing, wanted), overlap(stale, wanted));
    stale = ScreenRect{};
    return sent;
}

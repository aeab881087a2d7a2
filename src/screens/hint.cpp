// The hint drawn over the board, and the hinted move made as a drag would make it.
#include "hint.h"

#include <allegro5/allegro_primitives.h>

#include "../core/colours.h"
#include "../core/records.h"
#include "../input/keys.h"
#include "../platform/display.h"
#include "keyactions.h"
#include "state.h"
#include "undo.h"

// The arrows, one a cell of the line: a point this far ahead of the cell's centre, a back this far behind
// it and this wide on either side.
constexpr float hintArrowAhead = 22;
constexpr float hintArrowBehind = 14;
constexpr float hintArrowHalfWidth = 22;
// Thickness of the dark outline drawn around each filled arrow.
constexpr float hintArrowOutline = 3;

// Also forgets the guide's remembered way, so the next hint asks for a fresh solution.
void resetHint()
{
    hintShown.reset();
    hintTaken = false;
    hintGuide.forget();
}

// The board counts as solved only when every cell matches the goal.
static bool solved() { return game.matchCount == boardCells; }

static MoveKind moveKindOf(LineShift shift)
{
    switch (shift.kind) {
    case ShiftKind::ColumnDown: return MoveKind::ColumnDown;
    case ShiftKind::ColumnUp: return MoveKind::ColumnUp;
    case ShiftKind::RowRight: return MoveKind::RowRight;
    // RowLeft breaks out to the return below, which also covers any value outside the four cases.
    case ShiftKind::RowLeft: break;
    }
    return MoveKind::RowLeft;
}

void handleHintKeys()
{
    if (solved()) return;
    const bool make = keyPressed(KeyAction::HintMove);
    // The move key both shows and makes the hint; the plain hint key only shows it.
    if (!make && !keyPressed(KeyAction::Hint)) return;
    hintShown = hintGuide.next(game.board, game.target);
    // The board the hint was found for, so drawHint can drop the hint once the board changes.
    hintBoard = game.board;
    if (!hintShown) return;
    // Set only when a shift was found; a solved or unreachable board leaves it as it was.
    hintTaken = true;
    if (!make) return;
    const LineShift shift = *hintShown;
    // The move is made at once, so no arrows are left to draw for it.
    hintShown.reset();
    shiftAndRecord(moveKindOf(shift), shift.line);
}

static bool isColumn(LineShift shift) { return shift.kind == ShiftKind::ColumnDown || shift.kind == ShiftKind::ColumnUp; }

// The way the line moves, as x and y steps of -1, 0 or 1.
static void directionOf(LineShift shift, int& dx, int& dy)
{
    // For example, RowLeft gives dx -1 and dy 0.
    dx = shift.kind == ShiftKind::RowRight ? 1 : shift.kind == ShiftKind::RowLeft ? -1 : 0;
    dy = shift.kind == ShiftKind::ColumnDown ? 1 : shift.kind == ShiftKind::ColumnUp ? -1 : 0;
}

static void drawArrow(float cx, float cy, int dx, int dy)
{
    // Ahead along the move, the back corners across it.
    const float tipX = cx + dx * hintArrowAhead, tipY = cy + dy * hintArrowAhead;
    const float backX = cx - dx * hintArrowBehind, backY = cy - dy * hintArrowBehind;
    // Swapping dx and dy turns the move sideways: for RowRight, the tip is 22 right of the centre
    // and the back corners are 14 behind it, 22 above and 22 below.
    const float acrossX = dy * hintArrowHalfWidth, acrossY = dx * hintArrowHalfWidth;
    al_draw_filled_triangle(tipX, tipY, backX + acrossX, backY + acrossY, backX - acrossX, backY - acrossY,
                            colourOf(hintArrowColour));
    al_draw_triangle(tipX, tipY, backX + acrossX, backY + acrossY, backX - acrossX, backY - acrossY,
                     colourOf(cursorDarkColour), hintArrowOutline);
}

static void drawLineFrame(int x, int y, int w, int h)
{
    // A dark rectangle at the outer inset, then a lighter one at its own inset.
    al_draw_rectangle(x + cursorOuterInset, y + cursorOuterInset, x + w - cursorOuterInset, y + h - cursorOuterInset,
                      colourOf(cursorDarkColour), cursorDarkThickness);
    al_draw_rectangle(x + cursorLightInset, y + cursorLightInset, x + w - cursorLightInset, y + h - cursorLightInset,
                      colourOf(hintArrowColour), cursorLightThickness);
}

void drawHint()
{
    // The hint vanishes once the board differs from the one it was found for, a mouse button is
    // down, or the board is solved.
    if (hintShown && (game.board != hintBoard || game.mouseButtons != 0 || solved())) hintShown.reset();
    if (!hintShown) return;
    const LineShift shift = *hintShown;
    const bool column = isColumn(shift);
    // A column frame starts at the board's top and a row frame at its left, so column 3 gives x =
    // boardLeft + 3 * cellSize.
    const int x = boardLeft + (column ? cellSize * shift.line : 0), y = boardTop + (column ? 0 : cellSize * shift.line);
    const int cells = column ? boardRows : boardColumns;
    int dx, dy;
    directionOf(shift, dx, dy);
    selectScreen();
    drawLineFrame(x, y, column ? cellSize : cellSize * boardColumns, column ? cellSize * boardRows : cellSize);
    // One arrow for each cell of the line, centred in that cell.
    for (int k = 0; k < cells; ++k)
        drawArrow(x + cellSize / 2 + (column ? 0 : cellSize * k), y + cellSize / 2 + (column ? cellSize * k : 0), dx, dy);
}

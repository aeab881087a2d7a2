// The one instance of each global of the input room.
#include "state.h"

DragState dragState;
BoardCursor boardCursor;
NotedKeys notedKeys;

void resetInputState()
{
    dragState = DragState{};
    boardCursor = BoardCursor{};
    notedKeys = NotedKeys{};
}

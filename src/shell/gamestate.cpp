// The one reset of every global the game keeps.
#include "gamestate.h"

#include "../audio/music.h"
#include "../core/records.h"
#include "../draw/capture.h"
#include "../files/progress.h"
#include "../input/state.h"
#include "../screens/state.h"

void resetGameState()
{
    game = GameState{};
    resources = GameResources{};
    forgetCapture();
    resetAudioState();
    progressFloor = 0;
    resetInputState();
    resetScreenState();
}

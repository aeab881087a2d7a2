// Every global the game keeps, room by room, and the one reset that puts them all back to their start values.
//
// Each room lists its own with what they hold and who writes them:
//   core     game, resources: the two records (core/records.h), the level's moves among them
//   draw     lastCapture: the last screen capture in memory (draw/capture.h)
//   audio    audioAvailable, the current track, the music log, the clicks asked for (audio/music.h)
//   files    progressFloor: the furthest level the progress file must keep naming (files/progress.h)
//   puzzle   none: the rules are pure; the moves of the level are game.history in the records
//   input    dragState, boardCursor, notedKeys (input/state.h)
//   screens  okByKey, playPass, the hint, the level's time, the generated board's seed, the play paused
//            for the daily puzzle, endlessAsked (screens/state.h); the key list and level list keep theirs
//            only while open
//   shell    none; start-up's picture decoding lives only while startUp runs
// The display-and-input layer keeps its own behind display.h (the scripted one is reset by scriptReset).
#pragma once

// Every global listed above back at its process-start value. The library objects the records held are
// let go, not destroyed (the tests start the game afresh many times in one process).
void resetGameState();

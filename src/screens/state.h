// Every global the screens keep, with what it holds and who writes it; resetScreenState puts them back.
#pragma once

// True when Enter or Space ended the last OK wait (waitForOk, buttons.h): that key, still down when the
// next wait first looks, ends it too, as a click still held does. Written by waitForOk alone.
extern bool okByKey;

// Every global above back at its process-start value.
void resetScreenState();

// The two start pages: the typed-out intro and the instructions, each ended with the OK button.
#pragma once

#include "../core/words.h"

constexpr int introLines = 10;
// The credit takes the slot after the typed lines, over whatever the text file had there.
constexpr int creditSlot = introLines;
// Darker than the reveal's veil (99): the intro goes further into the dark as the instructions come in.
constexpr unsigned char introDarkening = 122;
constexpr int introLineHeight = 25;
constexpr int typingPixelsPerByte = 13;
constexpr int typingSliceWidth = 5;
constexpr int introTextX = 250, introTextY = 200;
constexpr int fadeInSteps = 45;
constexpr int titleFromFadeStep = 41;
constexpr double fadeInRest = 0.05;
constexpr double typingRest = 0.001;
constexpr float introMusicGain = 0.4f;
constexpr int firstInstructionSlot = 20;
constexpr int instructionLines = 19;
constexpr int instructionX = 200, instructionY = 101, instructionPitch = 22;

void introScreen();
void instructionsScreen();

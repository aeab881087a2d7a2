// The speed button of the play screen and the OK button of the start pages: their pictures and what they do.
#pragma once

constexpr int fastestSpeed = 5;
constexpr double speedButtonRest = 0.1;
constexpr double speedKeyExtraRest = 0.2;
constexpr double okWaitRest = 0.001;

// Once per pass of the play loop: redraws the button on canvas, steps the speed on a click or with S
// held, and copies canvas to the screen, which stays the drawing target.
void handleSpeedButton();
// Until the OK button is clicked, or Enter or Space pressed: the button drawn on the screen, then
// pressed, with the click; canvas is left the drawing target, with the button's hover picture.
void waitForOk();

// The pacer shared by the real window and the scripted layer: deadline rests, one show per refresh.
#include "pacing.h"

void Pacer::showNow()
{
    const double started = device.now();
    device.show();
    const double finished = device.now();
    ++shown;
    waiting = false;
    // Stay on the refresh grid; a show more than a whole refresh late starts a new grid.
    const double base = everShown && started <= nextDue + refreshSeconds ? nextDue : started;
    everShown = true;
    nextDue = base + refreshSeconds;
    // A flip that waited long for the retrace returns at the retrace: aim the next one just before
    // it, so flips wait a little and leave the game its time. A copy that took long (a large scaled
    // picture on a busy machine) says nothing about the retrace, and the next picture is due on the grid.
    const bool mayHaveWaited = !device.showMayWait || device.showMayWait();
    if (mayHaveWaited && (finished - started > refreshSeconds / 2 || finished > nextDue - flipLead))
        nextDue = finished + refreshSeconds - flipLead;
}

void Pacer::showWhenDue()
{
    if (everShown) device.sleepUntil(nextDue);
    showNow();
}

void Pacer::present()
{
    ++presented;
    restSincePresent = false;
    if (!everShown || device.now() >= nextDue)
        showNow();
    else
        waiting = true;
}

void Pacer::rest(double seconds)
{
    restSincePresent = true;
    const double now = device.now();
    if (!timeline || now > deadline + catchUpLimit) deadline = now;
    timeline = true;
    deadline += seconds;
    if (waiting && nextDue <= deadline) showWhenDue();
    device.sleepUntil(deadline);
}

void Pacer::beforeInput()
{
    if (!waiting) return;
    if (!restSincePresent) {
        showWhenDue();
        // A loop without rests: whatever rests next begins a sequence of its own.
        timeline = false;
    } else if (device.now() >= nextDue) {
        showNow();
    }
}

bool RepeatFilter::compareFirst()
{
    if (pause == 0) return true;
    // The picture compared last is stale by the end of a pause: what follows counts as a first change.
    if (--pause == 0) lastChanged = false;
    return false;
}

bool RepeatFilter::send(bool unchanged, double now)
{
    if (unchanged) {
        lastChanged = false;
        if (lastSent >= 0 && now - lastSent >= repaintSeconds) owed = true;
        return lastSent < 0;
    }
    if (lastChanged) pause = showsWithoutComparing;
    lastChanged = true;
    return true;
}

void RepeatFilter::sent(double now)
{
    lastSent = now;
    owed = false;
}

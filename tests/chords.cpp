// Chords on the keyboard timeline, each change of the keys held one step after the last.
#include "chords.h"

#include "platform/script.h"

double pressChordFrom(double at, const std::vector<int>& modifiers, int key, bool modifiersUpFirst)
{
    std::vector<int> held;
    for (int modifier : modifiers) {
        held.push_back(modifier);
        scriptKeysFrom(at, held);
        at += chordStep;
    }
    held.push_back(key);
    scriptKeysFrom(at, held);
    at += chordStep;
    if (modifiersUpFirst) {
        scriptKeysFrom(at, {key});
        at += chordStep;
    } else {
        held.pop_back();
        for (; !held.empty(); held.pop_back()) {
            scriptKeysFrom(at, held);
            at += chordStep;
        }
    }
    scriptKeysFrom(at, {});
    return at + chordStep;
}

// The words of the game, in each edition: every line of tekst.txt, in the slot the screens read it from,
// the words of labels.txt, and the words drawn into the pictures, with the box each must fit.
#pragma once

#include <string>
#include <vector>

#include "words.h"

namespace art {

// Polish is the game's own edition (media/); English is drawn beside it (media/en/), for the files
// that carry words only.
enum class Edition { Polish, English };
constexpr Edition editions[] = {Edition::Polish, Edition::English};
// "pl" or "en".
const char* editionCode(Edition e);
// Where an edition's own files go inside the media directory: "" for Polish, "/en" for English.
std::string editionSubdir(Edition e);

// All lines of the edition's text file, line n for slot n.
const std::vector<std::string>& gameTextLines(Edition e);
// Writes them as UTF-8 with a line feed after every line.
bool writeTextFile(const std::string& path, Edition e);

// The words the game draws itself, in the order of the words file (labels.txt): the goal's label, the
// finale's Escape line, the credit line.
struct LabelWords {
    std::string patternLabel;
    std::string finaleEscape;
    std::string credit;
};
const LabelWords& labelWords(Edition e);
// The words of the key list, the level list and the new boards, lines 4 on of the words file.
const PanelWords& panelWords(Edition e);
// Writes the three, then the panels' words in the game's order (wordsFileLines), one a line, each
// followed by a line feed.
bool writeLabelsFile(const std::string& path, Edition e);

// The words drawn into the pictures.
struct PictureWords {
    std::string counterLabel;  // play background, left of the remaining-cells counter
    std::string levelDone;     // the level-complete card
    std::string clickHint;     // the pill under it, beside a little mouse
    std::string finaleTitle;   // the plate over the finale
};
const PictureWords& pictureWords(Edition e);

// Where a picture word is drawn: the generator takes the largest bold size from maxSize down at which
// the word is no wider than maxWidth; a word that needs less than minSize reads too small there.
struct WordBox {
    const char* what;
    std::string text;
    int maxSize, minSize, maxWidth;
};
std::vector<WordBox> pictureWordBoxes(Edition e);
// The boxes by name, as the drawing code uses them.
WordBox levelDoneBox(Edition e);
WordBox clickHintBox(Edition e);
WordBox finaleTitleBox(Edition e);
WordBox counterLabelBox(Edition e);

}  // namespace art

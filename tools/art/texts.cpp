// The game's texts in both editions: intro, instructions, level-group praise, the finale line and the
// words drawn into the pictures, kept as data here. The Polish edition is the game's own; the English
// one is written for the game to say the same things in the same places.
#include "texts.h"

#include "atlas.h"
#include "words.h"

#include <cstdio>

namespace art {

namespace {

const std::vector<std::string> polishLines = {
    // 0: never shown
    "# Plexaro: teksty gry w UTF-8; wiersz n to pozycja n, kolejność ma znaczenie",
    // 1-9: the intro, typed out row by row
    "Witaj w Plexaro!",
    "Na planszy leży czterdzieści pięć płytek",
    "sześciu rodzajów. Każda ma swój kolor",
    "i swój znak: koło, gwiazdę, trójkąt,",
    "romb, kwadrat albo krzyżyk.",
    "Przesuwaj rzędy i kolumny, aż plansza",
    "ułoży się we wzór pokazany u góry.",
    "Czeka na Ciebie dwadzieścia pięć wzorów.",
    "Powodzenia i miłej zabawy!",
    // 10: replaced by the game's credit line
    "# (tu gra wpisuje wiersz z autorami)",
    // 11-19: not shown
    "#", "#", "#", "#", "#", "#", "#", "#",
    "# Instrukcja: dziewiętnaście kolejnych wierszy",
    // 20-38: the instructions page
    "Jak grać",
    "Ułóż płytki na planszy tak, jak na małym obrazku „Wzór” u góry.",
    "Wciśnij lewy przycisk myszy na płytce i przeciągnij w bok:",
    "cały rząd przesunie się o jedno pole w lewo albo w prawo.",
    "Przeciągnięcie w górę lub w dół przesuwa o pole całą kolumnę.",
    "Płytka wypchnięta za brzeg planszy wraca z drugiej strony.",
    "Licznik pod wzorem mówi, ile pól wciąż nie zgadza się ze wzorem.",
    "Gdy licznik spadnie do zera, poziom jest ukończony.",
    "Znaczki nad planszą pokazują ukończone poziomy i obecny.",
    "",
    "Sterowanie",
    "Przycisk pod napisem SPEED albo klawisz S zmienia szybkość",
    "przesuwania płytek od 1 do 5: 1 najszybciej, 5 najwolniej.",
    "Przycisk w prawym górnym rogu ekranu kończy grę.",
    "Klawisz Esc także kończy grę w trakcie rozgrywki.",
    "Postęp zapisuje się po każdym ukończonym poziomie,",
    "więc przy następnym uruchomieniu grasz dalej od tego miejsca.",
    "",
    "Kliknij OK, aby zacząć.",
    // 39-40: not shown
    "#", "# Pochwały po grupach poziomów, potem napis finału",
    // 41-45: after levels 1-5, 6-10, 11-15, 16-20, 21-25
    "Świetny początek! Tak trzymaj!",
    "Brawo! Kolejne wzory będą trudniejsze.",
    "Połowa drogi za Tobą. Wspaniale!",
    "Niesamowite! Meta jest coraz bliżej.",
    "Mistrzowsko! Jesteś u samego celu.",
    // 46: the finale banner
    "Gratulacje! Wszystkie wzory ułożone!",
};

// The same slots in English. The intro types 13 pixels a byte, and English has no two-byte letters,
// so its lines are kept a little shorter than the Polish ones.
const std::vector<std::string> englishLines = {
    // 0: never shown
    "# Plexaro: game texts in UTF-8; line n is slot n, the order matters",
    // 1-9: the intro
    "Welcome to Plexaro!",
    "The board holds forty-five tiles",
    "of six kinds. Each has its own colour",
    "and its own sign: a circle, a star,",
    "a triangle, a diamond, a square or a cross.",
    "Slide the rows and columns until the",
    "board matches the pattern at the top.",
    "Twenty-five patterns are waiting for you.",
    "Good luck, and have fun!",
    // 10: replaced by the game's credit line
    "# (the game writes its credit line here)",
    // 11-19: not shown
    "#", "#", "#", "#", "#", "#", "#", "#",
    "# Instructions: the next nineteen lines",
    // 20-38: the instructions page
    "How to play",
    "Arrange the tiles on the board like the small pattern at the top left.",
    "Press the left mouse button on a tile and drag it sideways:",
    "the whole row moves one cell to the left or to the right.",
    "Dragging up or down moves the whole column by one cell.",
    "A tile pushed off one edge of the board comes back on the other.",
    "The counter below the pattern tells how many cells are still wrong.",
    "When the counter reaches zero, the level is complete.",
    "The marks above the board show the levels done and the current one.",
    "",
    "Controls",
    "The button under the word SPEED, or the S key, changes how fast",
    "the tiles slide, from 1 to 5: 1 is the fastest, 5 the slowest.",
    "The button in the top right corner of the screen ends the game.",
    "The Esc key also ends the game during play.",
    "Your progress is saved after every level you complete,",
    "so next time you carry on from where you stopped.",
    "",
    "Click OK to start.",
    // 39-40: not shown
    "#", "# Praise after each group of levels, then the finale line",
    // 41-45: after levels 1-5, 6-10, 11-15, 16-20, 21-25
    "A great start! Keep it up!",
    "Well done! The next patterns get harder.",
    "Halfway there. Wonderful!",
    "Amazing! The finish is getting closer.",
    "Masterly! The goal is within reach.",
    // 46: the finale banner
    "Congratulations! Every pattern solved!",
};

// The Polish words are the game's own, stated once in its code; the English ones fit the same places.
const LabelWords polishLabels = {patternLabelText, finaleEscapeText, creditLine};
const LabelWords englishLabels = {"Goal", "ESC to quit the game", "Plexaro v1.5 - the Plexaro team "};

// The words of the lists and the new boards, from line 4 of labels.txt on, in the order the game reads
// them (wordsFileLines in words.h): the English ones are the game's own, stated once there; the Polish
// ones are set here in that same order, each with its line. Numbers go where "{1}", "{2}", ... stand; the
// lines avoid Polish's plural endings ("ruchy 12", not "12 ruchów"), which a placeholder cannot choose.
PanelWords polishPanelWordsMade() {
    PanelWords w;
    w.keyListTitle = "Klawisze i przyciski";                                       // 4
    w.keyListHint = "Dowolny klawisz lub kliknięcie zamyka tę listę.";             // 5
    w.levelListTitle = "Zagraj ponownie w poziom";                                 // 6
    w.levelListHint = "Strzałki i Enter lub kliknięcie wybierają; inny klawisz zamyka.";  // 7
    w.levelName = "Poziom {1}";                                                    // 8
    w.figuresBest = "{1}: ruchy {2}, rekord {3}";                                  // 9
    w.figuresNew = "{1}: ruchy {2}, jeszcze bez rekordu";                          // 10
    w.timeNow = "Czas {1}";                                                        // 11
    w.timeBest = "Czas {1}, rekord {2}";                                           // 12
    w.levelBoxBest = "wynik {1}";                                                  // 13
    w.dailyEntry = "Łamigłówka dnia";                                              // 14
    w.dailyBest = "rekord: ruchy {1}, {2}";                                   // 15
    w.endlessEntry = "Wzory bez końca";                                            // 16
    w.endlessCount = "ułożone: {1}";                                               // 17
    w.dailyName = "Łamigłówka dnia {1}";                                           // 18
    w.endlessName = "Wzór bez końca nr {1}";                                       // 19
    w.dailySolved = "Łamigłówka dnia rozwiązana!";                                 // 20
    w.endlessSolved = "Wzór nr {1} ułożony!";                                      // 21
    // 22 to 57: each row of the key list, its keys on one line and what they do on the next.
    w.keyRows = {{
        {"Ciągnij rząd lub kolumnę", "przesuwa linię w kółko o jedno pole"},
        {"Strzałki ← → ↑ ↓", "pokaż kursor pola, potem go przesuwaj"},
        {"Shift+← lub Shift+→", "przesuń rząd kursora"},
        {"Shift+↑ lub Shift+↓", "przesuń kolumnę kursora"},
        {"U, Backspace, Ctrl+Z", "cofnij ostatni ruch"},
        {"Ctrl+Y, Ctrl+Shift+Z", "przywróć cofnięty ruch"},
        {"R", "zacznij od nowa (cofnięcie to odwraca)"},
        {"L", "zagraj ponownie w osiągnięty poziom"},
        {"S lub przycisk SPEED", "szybkość przesuwania od 1 do 5"},
        {"M", "wyłącz lub włącz dźwięk"},
        {"Enter, Spacja lub OK", "dalej ze strony lub po ułożonym poziomie"},
        {"H, Shift+H", "następny ruch: pokaż; z Shiftem wykonaj"},
        {"F1, ?", "ta lista; zamyka ją klawisz lub klik"},
        {"Esc", "wyjście w grze, po poziomie lub w finale"},
        {"Czerwony przycisk", "wyjście z ekranu gry"},
        {"F11, Alt+Enter", "pełny ekran lub okno"},
        {"Ctrl+Q, zamknięcie okna", "natychmiastowe wyjście"},
        {"Enter w finale", "wzory bez końca"},
    }};
    return w;
}
const PanelWords polishPanelWords = polishPanelWordsMade();
const PanelWords englishPanelWords{};

const PictureWords polishWords = {"Błędne pola:", "Poziom ukończony!", "Kliknij myszką", "Mistrz Plexaro!"};
const PictureWords englishWords = {"Wrong cells:", "Level complete!", "Click to go on", "Plexaro Master!"};

}  // namespace

const char* editionCode(Edition e) { return e == Edition::Polish ? "pl" : "en"; }

std::string editionSubdir(Edition e) { return e == Edition::Polish ? "" : std::string("/") + editionCode(e); }

const std::vector<std::string>& gameTextLines(Edition e) { return e == Edition::Polish ? polishLines : englishLines; }

bool writeTextFile(const std::string& path, Edition e) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = true;
    for (const std::string& line : gameTextLines(e)) {
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
        ok = ok && std::fputc('\n', f) != EOF;
    }
    return std::fclose(f) == 0 && ok;
}

const LabelWords& labelWords(Edition e) { return e == Edition::Polish ? polishLabels : englishLabels; }

bool writeLabelsFile(const std::string& path, Edition e) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const LabelWords& words = labelWords(e);
    std::vector<const std::string*> lines = {&words.patternLabel, &words.finaleEscape, &words.credit};
    for (const std::string* word : wordsFileLines(panelWords(e))) lines.push_back(word);
    bool ok = true;
    for (const std::string* line : lines) {
        ok = ok && std::fwrite(line->data(), 1, line->size(), f) == line->size();
        ok = ok && std::fputc('\n', f) != EOF;
    }
    return std::fclose(f) == 0 && ok;
}

const PanelWords& panelWords(Edition e) { return e == Edition::Polish ? polishPanelWords : englishPanelWords; }

const PictureWords& pictureWords(Edition e) { return e == Edition::Polish ? polishWords : englishWords; }

// The card holds a gem 26 pixels in from each side, 54 wide, and 48 pixels of air beside each gem.
WordBox levelDoneBox(Edition e) { return {"level-complete card", pictureWords(e).levelDone, 46, 34, ::levelDoneCard.w - 2 * (54 + 48)}; }
// The hint pill leaves 30 pixels on either side, the left ones for the little mouse.
WordBox clickHintBox(Edition e) { return {"click hint", pictureWords(e).clickHint, 17, 15, ::levelDoneHint.w - 60}; }
WordBox finaleTitleBox(Edition e) { return {"finale plate", pictureWords(e).finaleTitle, 20, 17, ::finalePlate.w - 30}; }
// Right-aligned at x 172 under the SPEED nook, whose well begins at x 8: 150 pixels leave it a margin.
WordBox counterLabelBox(Edition e) { return {"counter label", pictureWords(e).counterLabel, 13, 13, 150}; }

std::vector<WordBox> pictureWordBoxes(Edition e) { return {levelDoneBox(e), clickHintBox(e), finaleTitleBox(e), counterLabelBox(e)}; }

}  // namespace art

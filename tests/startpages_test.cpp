// Scripted tests of the intro and instructions pages: fade-in, music, typing, composition, the OK waits.
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "audio/music.h"
#include "harness.h"
#include "screens/startpages.h"
#include "core/records.h"
#include "shell/startup.h"

namespace {
constexpr MouseSample okPress{400, 560, 1};
constexpr MouseSample okHover{400, 560, 0};

// The intro rows as typed: slot 1 twelve wide letters (wider than 13 pixels a byte, so the typing cuts
// them), slot 2 eight letters in sixteen bytes, slot 3 empty, and slot 10 replaced by the 30-byte credit
// line whatever the file holds there.
constexpr int introBytes[10] = {12, 16, 0, 2, 6, 6, 6, 6, 6, 30};

void writeTextFile(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    for (int n = 0; n < 47; ++n) {
        std::string line = "slot " + std::to_string(n) + " is never shown here";
        if (n == 1) line = "WWWWWWWWWWWW";
        if (n == 2) line = "ŻÓŁĆŻÓŁĆ";
        if (n == 3) line = "";
        if (n == 4) line = "Ab";
        if (n >= 5 && n <= 9) line = "line " + std::to_string(n);
        if (n >= 20 && n <= 38) line = "Instrukcja " + std::to_string(n) + (n % 2 ? " żółć" : " WWW");
        out << line << '\n';
    }
}

ALLEGRO_BITMAP* blankPicture(ALLEGRO_COLOR colour)
{
    ALLEGRO_BITMAP* previous = al_get_target_bitmap();
    ALLEGRO_BITMAP* picture = al_create_bitmap(1024, 768);
    al_set_target_bitmap(picture);
    al_clear_to_color(colour);
    al_set_target_bitmap(previous);
    return picture;
}

void drawAtlas(int sx, int sy, int w, int h, int x, int y)
{
    al_draw_bitmap_region(resources.atlas, sx, sy, w, h, x, y, 0);
}
void drawOkNormal() { drawAtlas(990, 320, 116, 35, 352, 548); }
void drawOkHover() { drawAtlas(990, 355, 116, 35, 352, 548); }
void drawIntroTitle() { drawAtlas(482, 240, 260, 80, 190, 62); }
void veil(int alpha) { al_draw_filled_rectangle(0, 0, 1024, 768, al_map_rgba(12, 12, 12, alpha)); }

// The intro text page as it should be: ten rows on a transparent page, slot 10 the credit line.
ALLEGRO_BITMAP* expectedIntroText()
{
    ALLEGRO_BITMAP* page = blankPicture(al_map_rgba(0, 0, 0, 0));
    al_set_target_bitmap(page);
    for (int k = 1; k <= 10; ++k)
        al_draw_text(resources.fontRegular20, al_map_rgb(200, 200, 80), 0, 25 * (k - 1), ALLEGRO_ALIGN_LEFT,
                     k == 10 ? creditLine : game.textLines[k].c_str());
    return page;
}

// The instructions page as it should be: the intro picture with slots 20 to 38 only.
ALLEGRO_BITMAP* expectedInstructions(ALLEGRO_BITMAP* introPicture)
{
    ALLEGRO_BITMAP* page = pictureCopy(introPicture);
    al_set_target_bitmap(page);
    for (int i = 0; i < 19; ++i)
        al_draw_text(resources.fontBold18, al_map_rgb(120, 180, 180), 200, 101 + 22 * i, ALLEGRO_ALIGN_LEFT,
                     game.textLines[20 + i].c_str());
    return page;
}

// Plays both start pages with the given mouse samples (one per snapshot, the last one held on) and
// records, at every snapshot, how many presents had happened and whether the capture file existed.
class StartPages : public GameTest {
protected:
    std::vector<int> presentsAtRead;
    std::vector<bool> capturedAtRead;
    int introPresents = 0, instructionsPresents = 0;
    int introClicks = 0, instructionsClicks = 0;
    ALLEGRO_BITMAP* targetAfterIntro = nullptr;
    ALLEGRO_BITMAP* targetAfterInstructions = nullptr;
    ALLEGRO_BITMAP* introPicture = nullptr;  // the intro picture as start-up loaded it

    void SetUp() override
    {
        GameTest::SetUp();
        writeTextFile(ownMediaFile("media/tekst.txt"));
    }
    void startPages(const std::vector<MouseSample>& samples)
    {
        for (const MouseSample& s : samples) scriptQueueMouse(s);
        scriptOnMouseRead([this](int) {
            presentsAtRead.push_back(scriptPresents());
            capturedAtRead.push_back(fileExists("ekran.png"));
        });
        startUp();
        introPicture = pictureCopy(resources.backdrop);
    }
    void runIntro()
    {
        const int clicks = clickRequests();
        introScreen();
        targetAfterIntro = al_get_target_bitmap();
        introPresents = scriptPresents();
        introClicks = clickRequests() - clicks;
    }
    void runInstructions()
    {
        const int presents = scriptPresents(), clicks = clickRequests();
        instructionsScreen();
        targetAfterInstructions = al_get_target_bitmap();
        instructionsPresents = scriptPresents() - presents;
        instructionsClicks = clickRequests() - clicks;
    }
};

int typingFramesBefore(int row)
{
    int bytes = 0;
    for (int k = 1; k < row; ++k) bytes += introBytes[k - 1];
    return 13 * bytes;
}
}  // namespace

// One held click through both pages, checked at many presents.
TEST_F(StartPages, IntroTypesAndDarkensThenInstructionsEndOnOneHeldClick)
{
    startPages({okPress});
    ASSERT_EQ(game.textLines[2].size(), 16u);
    ASSERT_EQ(std::strlen(creditLine), 30u);
    EXPECT_EQ(creditLine[29], ' ');
    const int typingStart = 45;
    const int typingEnd = typingStart + typingFramesBefore(11);  // 1,170 frames

    // Fade-in: the picture the screen should show, built drawing by drawing from black.
    ALLEGRO_BITMAP* faded = blankPicture(al_map_rgb(0, 0, 0));
    std::map<int, int> fadeMismatch;
    std::size_t musicEventsAt45 = 99;
    std::vector<MusicEvent> musicAt46;
    // Typing: the rows as the slices should have uncovered them, checked at the last frame of each row.
    ALLEGRO_BITMAP* typed = nullptr;
    ALLEGRO_BITMAP* beforeTyping = nullptr;
    int rowsTyped = 0;
    std::map<int, int> rowEndingAt;  // present -> last row finished by then
    for (int k = 1; k <= 10; ++k) rowEndingAt[typingStart + typingFramesBefore(k + 1)] = k;
    std::map<int, int> typingMismatch, beyondTheCut;

    scriptOnPresent([&](int n) {
        KeepTarget keep;
        if (n <= 45) {
            if (n == 1 || n >= 40) fadeMismatch[n] = wholeDiff(screenBitmap(), faded);
            if (n == 45) {
                musicEventsAt45 = musicLog().size();
                typed = pictureCopy(screenBitmap());
                beforeTyping = pictureCopy(screenBitmap());
                return;
            }
            al_set_target_bitmap(faded);
            al_draw_tinted_bitmap(introPicture, al_map_rgba(n, n, n, n), 0, 0, 0);
            if (n >= 41) drawIntroTitle();
            return;
        }
        if (n == 46) musicAt46 = musicLog();
        auto ending = rowEndingAt.find(n);
        if (ending == rowEndingAt.end()) return;
        al_set_target_bitmap(typed);
        for (; rowsTyped < ending->second; ++rowsTyped) {
            const int y = 25 * rowsTyped, w = 13 * introBytes[rowsTyped];
            for (int x = 0; x < w; ++x) al_draw_bitmap_region(resources.pageA, x, y, 5, 25, 250 + x, 200 + y, 0);
            beyondTheCut[rowsTyped + 1] =
                differingPixels(screenBitmap(), typed, 250 + w + 4, 200 + y, 1024 - 254 - w, 25);
        }
        typingMismatch[n] = differingPixels(screenBitmap(), typed, 0, 200, 1024, 250);
    });
    runIntro();
    scriptOnPresent(nullptr);

    // 45 presents of fade-in, the title plate from the 41st drawing (shown from present 42) on.
    for (int n : {1, 40, 41, 42, 45}) EXPECT_EQ(fadeMismatch[n], 0) << "fade-in present " << n;
    const auto& rests = scriptRests();
    ASSERT_GE(rests.size(), 45u);
    for (int k = 0; k < 45; ++k) EXPECT_DOUBLE_EQ(rests[k], 0.05) << k;
    // The intro track starts after the 45th present, at 0.4.
    EXPECT_EQ(musicEventsAt45, 0u);
    ASSERT_EQ(musicAt46.size(), 2u);
    EXPECT_EQ(musicAt46[0].kind, MusicEvent::Select);
    EXPECT_STREQ(musicAt46[0].track, "media/ogg/muz1.ogg");
    EXPECT_EQ(musicAt46[1].kind, MusicEvent::Play);
    EXPECT_FLOAT_EQ(musicAt46[1].gain, 0.4f);
    EXPECT_EQ(musicLog().size(), 2u);

    // Typing: 13 frames a byte per row, the empty row none, the credit line 390; nothing past 13 x bytes + 4.
    EXPECT_EQ(game.textLines[10], creditLine);
    ASSERT_EQ(presentsAtRead.size(), 2u);
    EXPECT_EQ(presentsAtRead[0], typingEnd) << "the OK wait polls first right after the last typing frame";
    for (const auto& [present, mismatch] : typingMismatch) EXPECT_EQ(mismatch, 0) << "typing frame " << present;
    EXPECT_EQ(typingMismatch.size(), 9u);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(beyondTheCut[k], 0) << "row " << k;
    // The wide row really is cut, and the cut falls past 12 pixels a byte: its letters reach beyond both.
    ALLEGRO_BITMAP* text = expectedIntroText();
    EXPECT_GT(differingPixels(text, blankPicture(al_map_rgba(0, 0, 0, 0)), 160, 0, 200, 25, 0), 0);
    EXPECT_GT(differingPixels(typed, beforeTyping, 250 + 148, 200, 12, 25, 0), 0);

    // The intro text page, then the composition: picture, OK hover, title, all ten rows, darkened at 122.
    EXPECT_EQ(wholeDiff(resources.pageA, text), 0);
    ALLEGRO_BITMAP* composed = pictureCopy(introPicture);
    al_set_target_bitmap(composed);
    drawOkHover();
    drawIntroTitle();
    al_draw_bitmap(text, 250, 200, 0);
    veil(122);
    EXPECT_EQ(wholeDiff(resources.canvas, composed), 0);
    EXPECT_EQ(targetAfterIntro, resources.canvas);
    EXPECT_EQ(introClicks, 1);

    // The instructions. The OK click of the intro is still down at the first wait's poll and at the
    // second's: one click ends all three waits, each with its pressed frame and click, and no frame of
    // waiting in between.
    ALLEGRO_BITMAP* introCanvas = resources.canvas;
    int revealedMismatch = -1;
    const int lastRevealPresent = introPresents + 768;
    scriptOnPresent([&](int n) {
        if (n == lastRevealPresent) {
            KeepTarget keep;
            ALLEGRO_BITMAP* page = expectedInstructions(introPicture);
            revealedMismatch = wholeDiff(screenBitmap(), page);
            al_destroy_bitmap(page);
        }
    });
    runInstructions();
    scriptOnPresent(nullptr);

    ALLEGRO_BITMAP* page = expectedInstructions(introPicture);
    EXPECT_EQ(wholeDiff(resources.pageA, page), 0) << "slots 20 to 38 at their places, nothing else";
    EXPECT_EQ(revealedMismatch, 0) << "the reveal ends on the instructions page";
    // The reveal ran with level 0: the intro track plays on at 0.4 untouched.
    EXPECT_EQ(musicLog().size(), 2u);
    EXPECT_FLOAT_EQ(game.musicGain, 0.4f);

    // Reveal, then pressed frame, the present after the veil, pressed frame: no waiting pass.
    EXPECT_EQ(instructionsPresents, 768 + 3);
    EXPECT_EQ(instructionsClicks, 2);
    ASSERT_EQ(presentsAtRead.size(), 4u);
    EXPECT_EQ(capturedAtRead, (std::vector<bool>{false, false, false, true}));

    // The capture shows the page as presented: not darkened, the OK button in its normal picture.
    al_set_target_bitmap(page);
    drawOkNormal();
    ALLEGRO_BITMAP* captured = al_load_bitmap("ekran.png");
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(wholeDiff(captured, page), 0);
    // The veil of 99 went onto canvas, which pageB names too, and each wait left its hover picture there.
    al_set_target_bitmap(composed);
    drawOkHover();
    veil(99);
    drawOkHover();
    EXPECT_EQ(resources.canvas, introCanvas);
    EXPECT_EQ(resources.pageB, resources.canvas);
    EXPECT_EQ(wholeDiff(resources.canvas, composed), 0);
    EXPECT_EQ(targetAfterInstructions, resources.canvas);
}

// Each click is released before the next snapshot: every wait needs a click of its own.
TEST_F(StartPages, ClickReleasedInTimeNeedsASecondOne)
{
    startPages({okPress, okHover, okHover, okPress, okHover, okHover, okPress});
    runIntro();
    runInstructions();
    // Each instructions wait shows two waiting frames and its pressed frame; the veil adds one present.
    EXPECT_EQ(instructionsPresents, 768 + 3 + 1 + 3);
    EXPECT_EQ(introClicks + instructionsClicks, 3);
    EXPECT_EQ(capturedAtRead, (std::vector<bool>{false, false, false, false, false, true, true, true}));
    EXPECT_EQ(targetAfterInstructions, resources.canvas);
}

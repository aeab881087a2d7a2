// Checks the application icons as the generator draws them (sizes, transparent surround, straight alpha,
// four gems) and that the committed ones are exactly those.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "art_support.h"

using namespace arttest;

namespace {

const int iconSizes[] = {48, 128, 256};

std::string iconFile(const std::string& dir, int size) { return dir + "/plexaro-" + std::to_string(size) + ".png"; }
const std::string committedIcons = "packaging/icons";

int brightness(Rgb c) { return std::max({c.r, c.g, c.b}); }

// The icons drawn afresh by the generator, once for all tests.
class IconsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/plexaro-icons-XXXXXX";
        if (!mkdtemp(tmpl)) return;
        std::string cmd = std::string("'") + PLEXARO_ARTGEN + "' --icons '" + tmpl + "' > /dev/null";
        if (std::system(cmd.c_str()) == 0) drawn = tmpl;
    }
    static void TearDownTestSuite() {
        if (!drawn.empty()) std::system(("rm -rf '" + drawn + "'").c_str());
    }
    void SetUp() override { ASSERT_FALSE(drawn.empty()) << "plexaro-artgen --icons failed"; }
    static Picture icon(int size) { return loadPicture(iconFile(drawn, size)); }
    static std::string drawn;
};
std::string IconsTest::drawn;

TEST_F(IconsTest, SquarePlatesOnATransparentSurround) {
    for (int size : iconSizes) {
        Picture icon = IconsTest::icon(size);
        ASSERT_TRUE(icon.loaded()) << size;
        EXPECT_EQ(icon.w, size);
        EXPECT_EQ(icon.h, size);
        for (int corner : {0, size - 1}) {
            EXPECT_EQ(icon.alpha(corner, 0), 0) << size;
            EXPECT_EQ(icon.alpha(corner, size - 1), 0) << size;
        }
        // The plate fills the square but for a thin margin: a desktop shows it at full size.
        EXPECT_EQ(icon.alpha(size / 2, size / 2), 255) << size;
        EXPECT_EQ(icon.alpha(size / 2, size / 12), 255) << size;
        EXPECT_EQ(icon.alpha(size - 1 - size / 12, size / 2), 255) << size;
    }
}

TEST_F(IconsTest, SoftEdgesKeepTheirColour) {
    // Desktops read PNG alpha as straight: an edge pixel stored premultiplied would show as a dark fringe.
    for (int size : iconSizes) {
        Picture icon = IconsTest::icon(size);
        ASSERT_TRUE(icon.loaded()) << size;
        double ratioSum = 0;
        int edges = 0;
        for (int y = 1; y < size - 1; ++y)
            for (int x = 1; x < size - 1; ++x) {
                int a = icon.alpha(x, y);
                if (a < 32 || a > 223) continue;
                int inner = 0;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (icon.alpha(x + dx, y + dy) == 255) inner = std::max(inner, brightness(icon.at(x + dx, y + dy)));
                if (inner < 64) continue;
                ratioSum += static_cast<double>(brightness(icon.at(x, y))) / inner;
                ++edges;
            }
        ASSERT_GT(edges, 8) << size << ": the rounded corners should be anti-aliased";
        EXPECT_GT(ratioSum / edges, 0.75) << size;
    }
}

TEST_F(IconsTest, ShowFourDistinctGemsOfTheBoard) {
    for (int size : iconSizes) {
        Picture icon = IconsTest::icon(size);
        ASSERT_TRUE(icon.loaded()) << size;
        std::vector<Rgb> gems;
        for (int q = 0; q < 4; ++q) {
            // Halfway between a gem's centre and its upper-left corner: the bevelled facet, never the symbol.
            int cx = size / 4 + (q % 2) * size / 2, cy = size / 4 + (q / 2) * size / 2;
            Rgb c = icon.at(cx - size / 10, cy);
            EXPECT_GT(brightness(c) - std::min({c.r, c.g, c.b}), 60) << size << " gem " << q << " is not a coloured gem";
            gems.push_back(c);
        }
        for (size_t i = 0; i < gems.size(); ++i)
            for (size_t j = i + 1; j < gems.size(); ++j) {
                int d = std::abs(gems[i].r - gems[j].r) + std::abs(gems[i].g - gems[j].g) + std::abs(gems[i].b - gems[j].b);
                EXPECT_GT(d, 90) << size << ": gems " << i << " and " << j << " look alike";
            }
    }
}

TEST_F(IconsTest, GeneratorRedrawsTheCommittedIconsByteForByte) {
    for (int size : iconSizes) {
        std::string committed = readFile(iconFile(committedIcons, size));
        ASSERT_FALSE(committed.empty()) << size;
        EXPECT_TRUE(readFile(iconFile(drawn, size)) == committed) << size << " differs from the committed icon";
    }
}

}  // namespace

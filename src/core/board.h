// The board and the levels in numbers: the facts every layer above shares, each stated once.
#pragma once

// The field: 9 columns by 5 rows of 100 x 100 cells, its top-left corner at (60, 200).
constexpr int boardColumns = 9;
constexpr int boardRows = 5;
constexpr int boardCells = boardColumns * boardRows;
constexpr int boardLeft = 60;
constexpr int boardTop = 200;
constexpr int cellSize = 100;

// 25 levels in five groups of five; each group has its own level-complete music and text.
constexpr int levelCount = 25;
constexpr int levelGroupSize = 5;
constexpr int firstLevel = 1;
// The value of `level` once the last level is solved: the finale follows, and the next run starts anew.
constexpr int afterLastLevel = levelCount + 1;

// The group (0..4) of a level 1..25.
constexpr int levelGroup(int level) { return (level - 1) / levelGroupSize; }

// Every page is one 1024 x 768 picture.
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;

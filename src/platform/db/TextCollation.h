#pragma once
// The order of texts as a Chinese user expects it: Chinese characters by
// their pinyin (陈, 李, 刘, 王, 张, 赵), Latin letters without regard to case.
#include <QString>
#include <vector>

// The place of each text in that order, equal texts sharing a place. Each
// distinct text is keyed once, so ordering many rows compares numbers only.
std::vector<int> TextRanks(const std::vector<QString> &texts);

/*
 * Ranks texts by Chinese-locale collation so that rows can be sorted by comparing integers. Each
 * distinct text gets one collator sort key, those keys are sorted, and keys that compare equal
 * share a rank.
 */
#include "platform/db/TextCollation.h"
#include <QCollator>
#include <QHash>
#include <algorithm>
#include <numeric>

namespace {
const QCollator &chineseCollator()
{
    static const QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    return collator;
}
} // namespace

// Ranks are dense and start at 0: under this collation, texts {"b","a","b"} get {1,0,1}. Different
// strings that the collator treats as equal get the same rank.
std::vector<int> TextRanks(const std::vector<QString> &texts)
{
    QHash<QString, int> idOfText;
    std::vector<QCollatorSortKey> keys;
    std::vector<int> idOfRow(texts.size());
    for (size_t row = 0; row < texts.size(); ++row) {
        auto found = idOfText.constFind(texts[row]);
        if (found == idOfText.constEnd()) {
            found = idOfText.insert(texts[row], int(keys.size()));
            keys.push_back(chineseCollator().sortKey(texts[row]));
        }
        idOfRow[row] = *found;
    }
    std::vector<int> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<int> rankOfId(keys.size());
    int rank = 0;
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i > 0 && keys[size_t(byKey[i - 1])].compare(keys[size_t(byKey[i])]) != 0)
            ++rank;
        rankOfId[size_t(byKey[i])] = rank;
    }
    std::vector<int> ranks(texts.size());
    for (size_t row = 0; row < texts.size(); ++row)
        ranks[row] = rankOfId[size_t(idOfRow[row])];
    return ranks;
}

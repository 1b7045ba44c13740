#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

// The pictures are compiled into the static library daiji_core, whose
// resources a program must register itself before the first use.
inline void registerArtwork() { Q_INIT_RESOURCE(assets); }

// Where the main window's pictures and labels go. The artwork generator
// paints the pictures from these rectangles, so the window that places its
// labels from them lines up with the drawn rows exactly. See LAYOUT.md.
namespace MainLayout {

// Client area; the background picture fills it.
constexpr QSize windowSize{800, 560};

// Window coordinates.
constexpr QRect logo{18, 12, 64, 64};
constexpr QRect sidePanel{10, 100, 176, 450};
constexpr QRect exitButton{22, 500, 152, 38};
constexpr QRect notebookPanel{196, 100, 594, 450};
// The notebook widget: the panel's inside; its pages are transparent.
constexpr QRect notebook{200, 104, 586, 442};

constexpr int menuRowCount = 10;
// Side-menu row n (1..10): Label<n> and its highlight picture Image<n>.
constexpr QRect menuRow(int n) { return {18, 142 + 34 * (n - 1), 160, 30}; }

// Page coordinates (relative to the notebook).
constexpr QRect pagePicture{4, 4, 578, 146};

struct FunctionEntry
{
    int page;            // notebook page "1".."7"
    int label;           // Label<label>
    const char *caption; // the caption its icon was drawn for
};

constexpr FunctionEntry functionEntries[] = {
    {1, 11, "求租客户登记"}, {1, 12, "求租客户管理"}, {1, 13, "求购客户登记"}, {1, 14, "求购客户管理"},
    {2, 21, "出租房屋登记"}, {2, 22, "出租房屋管理"}, {2, 23, "出售房屋登记"}, {2, 24, "出售房屋管理"},
    {3, 31, "看出租房登记"}, {3, 32, "看出租房管理"}, {3, 33, "看出售房登记"}, {3, 34, "看出售房管理"},
    {4, 41, "出租登记"},     {4, 42, "出租管理"},
    {5, 51, "出售登记"},     {5, 52, "出售管理"},
    {6, 61, "按揭计算器"},   {6, 62, "事情报警"},     {6, 63, "待办提醒事情"}, {6, 64, "设置提醒天数"},
    {7, 71, "修改密码"},     {7, 72, "备份数据"},     {7, 73, "恢复数据"},
};

constexpr QSize functionLabelSize{144, 104};
constexpr QSize iconSize{72, 72};

// A page's labels are numbered <page>1, <page>2, ...: two a row, except a
// page of three, which takes them in one row. Rows are centred in the part
// of the page below its picture.
constexpr QRect functionLabel(int label)
{
    const int page = label / 10, index = label % 10 - 1;
    int count = 0;
    for (const FunctionEntry &e : functionEntries)
        count += e.page == page ? 1 : 0;
    const int columns = count == 3 ? 3 : 2;
    const int rows = (count + columns - 1) / columns;
    const int column = index % columns, row = index / columns;
    const int columnPitch = columns == 3 ? 176 : 240, rowPitch = 124;
    const int areaTop = pagePicture.bottom() + 1, areaHeight = notebook.height() - areaTop;
    const int centreX = notebook.width() / 2 + (2 * column - (columns - 1)) * columnPitch / 2;
    const int top = areaTop + (areaHeight - (rows - 1) * rowPitch - functionLabelSize.height()) / 2
                    + row * rowPitch;
    return {centreX - functionLabelSize.width() / 2, top, functionLabelSize.width(),
            functionLabelSize.height()};
}

// The icon sits centred in the top of its label; the caption goes below it.
constexpr QRect functionIcon(int label)
{
    const QRect l = functionLabel(label);
    return {l.x() + (l.width() - iconSize.width()) / 2, l.y() + 2, iconSize.width(), iconSize.height()};
}

inline QString backgroundPath() { return QStringLiteral(":/assets/main_background.jpg"); }
inline QString logoPath() { return QStringLiteral(":/assets/logo.jpg"); }
inline QString highlightPath(int row) { return QStringLiteral(":/assets/menu_highlight_%1.jpg").arg(row); }
inline QString pagePicturePath(int page) { return QStringLiteral(":/assets/page_%1.jpg").arg(page); }
inline QString iconPath(int label) { return QStringLiteral(":/assets/icon_%1.jpg").arg(label); }

} // namespace MainLayout

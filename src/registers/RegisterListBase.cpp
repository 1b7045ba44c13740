/*
 * Implements the register list window shared by the house and client lists, built entirely from a
 * RegisterListSpec that is held by reference. The constructor creates a toolbar row, the grid with
 * a footer and the status bar; once shown, the set-up timer opens the spec's base query. The
 * toolbar buttons call the spec's optional search and ranking openers and its entry opener, always
 * with this list's query or data source, so dialogs work on the rows shown here. Deleting first
 * checks the closed flag and, when configured, linked viewings.
 */
#include "registers/RegisterListBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/EntryFormBase.h"
#include "shell/P_DataModule.h"
#include "shell/P_SelCol.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
constexpr int StatusPanels = 3;
}

// Builds the grid columns for one of two twin lists that share a column table. For example, with
// columns A (Both), B (First) and C (Second) and a twin of 1, the result is A and C. Columns
// marked sum get a sum footer.
QList<GridColumn> RegisterListBase::designColumns(const RegisterListSpec &spec)
{
    const ListTwins own = spec.twin == 0 ? ListTwins::First : ListTwins::Second;
    QList<GridColumn> columns;
    for (const ListColumn &column : spec.columns) {
        if (column.twins == ListTwins::Both || column.twins == own)
            columns.append(GridColumn(QString::fromUtf8(column.field), QString::fromUtf8(column.title), column.width,
                                      column.sum ? sumFooter(spec.footerColor) : GridFooter()));
    }
    // The footer row counts the rows under the second column and names the count under the first.
    if (columns.size() >= 2) {
        columns[0].footer = textFooter(QString::fromUtf8(spec.countLabel), spec.footerColor);
        columns[1].footer = countFooter(spec.footerColor);
    }
    return columns;
}

RegisterListBase::RegisterListBase(const RegisterListSpec &spec, QWidget *owner) : FormBase(owner), m_spec(spec)
{
    setObjectName(QString::fromUtf8(spec.objectName));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFont(songtiFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    // The list opens maximised, and the size grip lets it be resized once restored.
    openMaximized(this);

    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    // An empty date format leaves ddesign_date in its default display.
    if (*spec.dateFormat)
        ADOQry1->setDisplayFormat(QStringLiteral("ddesign_date"), QString::fromUtf8(spec.dateFormat));
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);
    ADOQryTemp = NewQuery(this, QStringLiteral("ADOQryTemp"));
    Timer1 = new SetupTimer(this, [this] { Timer1Timer(); });

    CoolBar1 = new QFrame(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    CoolBar1->setFrameShape(QFrame::StyledPanel);
    // m_rows stacks the toolbar rows vertically; the first row, m_bar, holds every button below.
    m_rows = new QVBoxLayout(CoolBar1);
    m_rows->setContentsMargins(4, 2, 4, 2);
    m_rows->setSpacing(2);
    m_bar = addToolbarRow();
    // Buttons appear in the order they are added, since each one is inserted before the row's
    // closing stretch.
    frTBButton3 = addButton("查询", "frTBButton3");
    frTBButton7 = addButton(spec.reloadCaption, "frTBButton7");
    frTBButton10 = addButton("业绩排名", "frTBButton10");
    frTBButton4 = addButton("预览", "frTBButton4");
    frTBButton5 = addButton("导出", "frTBButton5");
    frTBButton6 = addButton("设置列显示", "frTBButton6");
    addSeparator();
    frTBButton8 = addButton("新增", "frTBButton8");
    frTBButton9 = addButton("删除", "frTBButton9");
    frTBButton1 = addButton("修改", "frTBButton1");
    addSeparator();
    frTBButton2 = addButton("退出", "frTBButton2");

    connect(frTBButton3, &FlatButton::clicked, this, &RegisterListBase::frTBButton3Click);
    connect(frTBButton7, &FlatButton::clicked, this, &RegisterListBase::frTBButton7Click);
    connect(frTBButton10, &FlatButton::clicked, this, &RegisterListBase::frTBButton10Click);
    connect(frTBButton4, &FlatButton::clicked, this, &RegisterListBase::frTBButton4Click);
    connect(frTBButton5, &FlatButton::clicked, this, &RegisterListBase::frTBButton5Click);
    connect(frTBButton6, &FlatButton::clicked, this, &RegisterListBase::frTBButton6Click);
    connect(frTBButton8, &FlatButton::clicked, this, &RegisterListBase::frTBButton8Click);
    connect(frTBButton9, &FlatButton::clicked, this, &RegisterListBase::frTBButton9Click);
    connect(frTBButton1, &FlatButton::clicked, this, &RegisterListBase::frTBButton1Click);
    connect(frTBButton2, &FlatButton::clicked, this, &RegisterListBase::frTBButton2Click);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setDesignColumns(designColumns(spec));
    DBGridEh1->setRowSelect(true);
    DBGridEh1->setAlwaysShowSelection(true);
    DBGridEh1->setFooterVisible(true);
    DBGridEh1->setDataSource(DataSource1);
    DBGridEh1->setOnDrawColumnCell([this](GridCellCanvas &cell) { DBGridEh1DrawColumnCell(cell); });
    connect(DBGridEh1, &DataGrid::titleBtnClick, this, &RegisterListBase::DBGridEh1TitleBtnClick);
    // A double-click edits the row, which does nothing if the list has no rows.
    connect(DBGridEh1, &DataGrid::dblClick, this, &RegisterListBase::frTBButton1Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < StatusPanels; ++i)
        StatusBar1->addWidget(new QLabel(StatusBar1), 1);

    buildLayout();
}

RegisterListBase::~RegisterListBase()
{
    // The grid redraws when its query goes; it must see it go while the window is whole.
    delete DataSource1;
    delete ADOQry1;
}

QHBoxLayout *RegisterListBase::addToolbarRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    // The stretch goes in first, so that count() - 1 is always the slot just before it.
    row->addStretch();
    m_rows->addLayout(row);
    return row;
}

FlatButton *RegisterListBase::addButton(const char *caption, const char *name, QHBoxLayout *row)
{
    // A null row means the main bar.
    if (!row)
        row = m_bar;
    auto *button = new FlatButton(QString::fromUtf8(caption), CoolBar1);
    button->setObjectName(QString::fromUtf8(name));
    // Each row ends in a stretch that keeps its buttons to the left.
    row->insertWidget(row->count() - 1, button);
    return button;
}

void RegisterListBase::addSeparator()
{
    // Separators go only on the main bar, before its stretch.
    m_bar->insertWidget(m_bar->count() - 1, NewBarSeparator(CoolBar1));
}

void RegisterListBase::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CoolBar1);
    // The grid takes all the spare height, with the toolbar above it and the status bar below.
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(StatusBar1);
}

void RegisterListBase::showEvent(QShowEvent *event)
{
    // The layout first, then the base's show, which starts the set-up timer.
    if (!event->spontaneous())
        RestoreGridLayout(DBGridEh1, QString::fromUtf8(m_spec.layoutFile));
    FormBase::showEvent(event);
}

void RegisterListBase::Timer1Timer()
{
    // Loads only the base query, with no filter.
    load();
}

void RegisterListBase::FormClose()
{
    Timer1->stop();
    StoreGridLayout(DBGridEh1, QString::fromUtf8(m_spec.layoutFile));
}

QString RegisterListBase::baseQuery() const
{
    return QString::fromUtf8(m_spec.baseQuery);
}

QString RegisterListBase::printTitle() const
{
    return QString::fromUtf8(m_spec.printTitle);
}

void RegisterListBase::load()
{
    const QString line1 = baseQuery();
    // An empty base query opens nothing, so the list stays inactive and new, edit and delete do
    // nothing.
    if (!line1.isEmpty())
        OpenQuerySQL(ADOQry1, line1, QString());
}

bool RegisterListBase::hasRows() const
{
    return ADOQry1->isActive() && !ADOQry1->isEmpty();
}

void RegisterListBase::frTBButton3Click()
{
    // Search and ranking are optional; a spec without them leaves their buttons doing nothing.
    if (m_spec.openSearch)
        m_spec.openSearch(this, ADOQry1);
}

void RegisterListBase::frTBButton7Click()
{
    // Reopens the base query, which drops any filter the search dialog applied.
    load();
}

void RegisterListBase::frTBButton10Click()
{
    if (m_spec.openRanking)
        m_spec.openRanking(this, rankingMode());
}

int RegisterListBase::rankingMode() const
{
    return m_spec.rankingMode;
}

void RegisterListBase::frTBButton4Click()
{
    // The preview uses the spec's print title and the grid as it is currently shown.
    PrintGridList(DBGridEh1, printTitle(), 0, QString());
}

void RegisterListBase::frTBButton5Click()
{
    ExportGrid(DBGridEh1, this);
}

void RegisterListBase::frTBButton6Click()
{
    ChooseGridColumns(this, DBGridEh1);
}

void RegisterListBase::frTBButton8Click()
{
    // A list that has not loaded has no query to register into.
    if (!ADOQry1->isActive())
        return;
    m_spec.openEntry(this, EntryMode::NewIntoList, DataSource1);
}

void RegisterListBase::frTBButton1Click()
{
    // Editing needs a current row.
    if (!hasRows())
        return;
    m_spec.openEntry(this, EntryMode::EditListRow, DataSource1);
}

QString RegisterListBase::deleteRefusal()
{
    // The viewing check runs only for specs that have a viewings message, using the current row's
    // key field as iclient_id.
    const bool viewingTest = *m_spec.viewingsMessage;
    if (viewingTest) {
        const qlonglong client = ADOQry1->fieldByName(QString::fromUtf8(m_spec.keyField)).asInteger();
        OpenQuerySQL(ADOQryTemp, QStringLiteral("select 1 from see_house where iclient_id=?"), QString(), {client});
    }
    // The closed flag is checked first, so a closed row shows the closed message even if it also
    // has viewings.
    if (ADOQry1->fieldByName(QStringLiteral("bsucces")).asBoolean())
        return QString::fromUtf8(m_spec.closedMessage);
    if (viewingTest && !ADOQryTemp->isEmpty())
        return QString::fromUtf8(m_spec.viewingsMessage);
    // An empty result means the delete may go ahead.
    return {};
}

void RegisterListBase::frTBButton9Click()
{
    if (!hasRows())
        return;
    const QString refusal = deleteRefusal();
    if (!refusal.isEmpty()) {
        ShowSysMessage(1, refusal);
        return;
    }
    // A ConfirmBox result of 2 leaves the row in place.
    if (ConfirmBox(QStringLiteral("是否真的要删除?")) == 2)
        return;
    // Removes the current row of the list's query.
    ADOQry1->remove();
}

void RegisterListBase::frTBButton2Click()
{
    close();
}

void RegisterListBase::DBGridEh1TitleBtnClick(int column)
{
    SortGridByTitle(DBGridEh1, column);
}

void RegisterListBase::DBGridEh1DrawColumnCell(GridCellCanvas &cell)
{
    DrawGridCell(DBGridEh1, cell);
}

#pragma once
// The machinery of the list windows: the four register lists (houses for
// rent and for sale, renting and buying clients) and, extended by
// DealListBase, the viewing and deal lists. A list is described by a table of
// its grid columns and the few points in which it differs from its twins;
// this class builds the window from it and runs its toolbar.
#include "platform/grid/GridColumn.h"
#include "platform/widgets/FormBase.h"
#include <QColor>
#include <span>

class DataGrid;
class DataSource;
class FlatButton;
class Query;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;
struct GridCellCanvas;
class QStatusBar;
class SetupTimer;

// Which of the two twins of a column table shows a column.
enum class ListTwins { Both, First, Second };

struct ListColumn
{
    const char *field;
    const char *title;
    int width;
    ListTwins twins;
    bool sum = false; // the footer adds up the column
};

// Opens the list's entry form in an entry mode on the list's data source.
using ListEntryOpener = void (*)(QWidget *list, int mode, DataSource *listSource);
// Opens the list's search dialog on the list's query.
using ListSearchOpener = void (*)(QWidget *list, Query *listQuery);
// Opens the staff ranking of what the list holds, in a RankingMode.
using ListRankingOpener = void (*)(QWidget *list, int mode);

struct RegisterListSpec
{
    const char *objectName; // the form variable's name
    const char *caption;
    const char *baseQuery;  // line 1 of ADOQry1; line 2 is the filter line
    const char *reloadCaption;
    const char *printTitle;
    const char *layoutFile; // resolved against the current directory
    std::span<const ListColumn> columns;
    int twin;               // 0 first, 1 second: which columns of the table are this list's
    const char *countLabel; // fixed footer text under the first column
    QColor footerColor;     // invalid: the grid's text colour
    const char *dateFormat; // display format of ddesign_date, "" for the query's own
    const char *keyField;
    const char *closedMessage;   // delete refused for a row whose deal is closed
    const char *viewingsMessage; // delete refused for a client with viewings; "" makes no test
    ListEntryOpener openEntry;
    ListSearchOpener openSearch; // null while the list has no search dialog
    int rankingMode;             // what 业绩排名 ranks; the deal lists' kinds name their own
    ListRankingOpener openRanking;
};

class RegisterListBase : public FormBase
{
    Q_OBJECT
public:
    RegisterListBase(const RegisterListSpec &spec, QWidget *owner);
    ~RegisterListBase() override;

    // What other windows use: the entry forms bind to DataSource1 and post
    // into ADOQry1; the search dialog replaces ADOQry1's filter line.
    Query *ADOQry1;
    DataSource *DataSource1;
    Query *ADOQryTemp; // the viewing test of the renting-client delete
    DataGrid *DBGridEh1;
    SetupTimer *Timer1;
    QFrame *CoolBar1;
    QStatusBar *StatusBar1;
    FlatButton *frTBButton3;  // "查询"
    FlatButton *frTBButton7;  // "所有房屋" / "所有客户"
    FlatButton *frTBButton10; // "业绩排名"
    FlatButton *frTBButton4;  // "预览"
    FlatButton *frTBButton5;  // "导出"
    FlatButton *frTBButton6;  // "设置列显示"
    FlatButton *frTBButton8;  // "新增"
    FlatButton *frTBButton9;  // "删除"
    FlatButton *frTBButton1;  // "修改"
    FlatButton *frTBButton2;  // "退出"

    // The designed columns of a list, for tests and readers.
    static QList<GridColumn> designColumns(const RegisterListSpec &spec);

    void frTBButton2Click();
    void frTBButton3Click();
    void frTBButton4Click();
    void frTBButton5Click();
    void frTBButton6Click();
    void frTBButton7Click();
    void frTBButton10Click();
    virtual void frTBButton1Click();
    virtual void frTBButton8Click();
    virtual void frTBButton9Click();

protected:
    void showEvent(QShowEvent *event) override;
    void FormClose() override;

    void Timer1Timer();
    void DBGridEh1TitleBtnClick(int column);
    // The RankingMode of 业绩排名.
    virtual int rankingMode() const;
    virtual void DBGridEh1DrawColumnCell(GridCellCanvas &cell);

    // Line 1 of the list query and the print title; "" loads nothing.
    virtual QString baseQuery() const;
    virtual QString printTitle() const;

    // A further row of the toolbar, below the first; buttons go in with addButton.
    QHBoxLayout *addToolbarRow();
    FlatButton *addButton(const char *caption, const char *name, QHBoxLayout *row = nullptr);
    bool hasRows() const;

private:
    void addSeparator();
    void buildLayout();
    void load();
    // The warning that refuses deleting the current row; empty when it may go.
    QString deleteRefusal();

    const RegisterListSpec &m_spec;
    QVBoxLayout *m_rows = nullptr;
    QHBoxLayout *m_bar = nullptr;
};

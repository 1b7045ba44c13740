#pragma once
// The viewing and deal list windows on the register list machinery. Beside
// what a register list does, such a list writes one table of its join, opens
// the house and client of its current row, and deletes either a viewing alone
// or a deal together with reopening its house and client. The rental list
// also keeps the rental's state: history is not edited, a rental in force can
// be turned into history, and its end date shows red once it has come.
#include "registers/RegisterListBase.h"
#include <QDate>

class QHBoxLayout;

// Opens a form of the list (its entry form, the house or client form) in an
// open mode on the list's data source.
using DealFormOpener = void (*)(QWidget *list, int mode, DataSource *listSource);

// What differs between the kinds of one list window (the viewing list has
// one per ViewingListKind, the deal lists one each).
struct DealListKind
{
    const QString *baseQuery; // line 1 of ADOQry1
    const char *printTitle;
    int newMode;            // the entry form's open mode for 新增
    int editMode;           // and for 修改
    int detailsMode;        // the house and client forms' view mode
    DealFormOpener openEntry; // null: 新增 and 修改 open nothing
    DealFormOpener openHouse;
    DealFormOpener openClient;
    int rankingMode;          // what 业绩排名 ranks
};

struct DealListSpec
{
    RegisterListSpec list;        // the window, its columns, footers, layout file and search dialog
    const char *dealTable;        // the one table the list writes: post, 转为历史 and delete
    bool reopensOnDelete;         // a deal: deleting sets bsucces false on its house and client
    bool keepsRentalState;        // the rental list: history, 转为历史, the red end date
    std::span<const DealListKind> kinds; // one; or one per Tag value from 1
};

class DealListBase : public RegisterListBase
{
    Q_OBJECT
public:
    DealListBase(const DealListSpec &spec, QWidget *owner);

    FlatButton *frTBButton11; // "房屋明细"
    FlatButton *frTBButton12; // "客户明细"
    FlatButton *frTBButton13; // "转为历史"; the rental list only, else null

    void frTBButton1Click() override;
    void frTBButton8Click() override;
    void frTBButton9Click() override;
    void frTBButton11Click();
    void frTBButton12Click();
    void frTBButton13Click();

    // Whether a rental of that state and end date shows its end date red today.
    static bool isDue(const QString &state, const QDate &end, const QDate &today);

protected:
    QString baseQuery() const override;
    QString printTitle() const override;
    // A viewing list of no kind opens a ranking that runs nothing.
    int rankingMode() const override;
    void DBGridEh1DrawColumnCell(GridCellCanvas &cell) override;

private:
    // The kind the window runs as; null when its Tag names none (nothing loads).
    const DealListKind *kind() const;
    QString currentText(const char *field);
    void openDetails(const char *numberField, DealFormOpener opener);
    // Deletes the current deal and reopens its house and client, all or nothing.
    void deleteDealReopening();

    const DealListSpec &m_deal;
};

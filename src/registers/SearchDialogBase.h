#pragma once
// The machinery of the register search dialogs. A dialog is a table of its
// boxes in term order; this class builds the window from it, fills the
// drop-downs, and turns the boxes into the filter line of its list's query.
#include "platform/db/Query.h"
#include "platform/widgets/FormBase.h"
#include "registers/FilterLine.h"
#include <QPointer>
#include <span>

class QFrame;
class QLineEdit;
class QPushButton;
class SetupTimer;

// One box of a search dialog. The control follows from the shape: an edit
// for Number and the number bounds (digits; the bounds also "."), a
// drop-down for Text with a dictionary list, a free edit for Text without
// one, a date box for the date bounds, a check box for Flag.
struct SearchField
{
    const char *label;     // the caption before the box; "到：" before a range's second box
    const char *component; // object name
    const char *column;
    TermShape shape;
    const char *dictList;  // the data_dict list of a drop-down, else ""
    char side;             // 'L' or 'R': the column of the dialog it stands in
    int row;               // 1 at the top
    int tab;               // place in the keyboard order, from 0
};

struct SearchDialogSpec
{
    const char *objectName; // the form variable's name
    const char *caption;
    std::span<const SearchField> fields;   // in term order
    std::span<const char *const> fillOrder; // drop-downs, in the order they are filled
    bool fillWhileShowing = false; // else 100 ms after showing, from Timer1
};

class SearchDialogBase : public FormBase
{
    Q_OBJECT
public:
    SearchDialogBase(const SearchDialogSpec &spec, QWidget *owner);

    // The list query whose filter line the search replaces; set by the opener.
    void setListQuery(Query *query) { m_list = query; }
    Query *listQuery() const { return m_list; }

    // The boxes as the filter line. A number box that holds no plain number or
    // a half-typed date is warned about and focused, and the handler ends
    // (SilentAbort).
    FilterLine filterLine();

    template <class Control = QWidget>
    Control *control(const QString &name) const { return findChild<Control *>(name); }

    SetupTimer *Timer1; // null in a dialog that fills while showing
    Query *ADOQryTemp; // fills the drop-downs
    QLineEdit *EditID;
    QFrame *Bevel1;
    QPushButton *Button1; // "查询"
    QPushButton *Button2; // "取消"

    void Button1Click();
    void Button2Click();

protected:
    // The query 查询 acts on; none leaves every list as it is.
    virtual Query *targetQuery() const { return m_list; }

    void FormKeyDown(int &key) override;
    void showEvent(QShowEvent *event) override;
    void Timer1Timer();

private:
    void fillDropDowns();
    QWidget *createControl(const SearchField &field);
    void buildLayout();
    void applyKeyboardOrder();
    FilterInput inputOf(const SearchField &field);

    const SearchDialogSpec &m_spec;
    QPointer<Query> m_list;
};

// What a list window's 查询 does: creates the dialog while its form variable
// is empty (owned by the list), sets its Tag, points it at the list's query
// and shows it modally.
template <class Dialog>
int OpenSearchDialog(Dialog *&variable, QWidget *list, Query *listQuery, int tag = 0)
{
    return ShowModalForm<Dialog>(variable, list, tag, EntryButtons::Unchanged,
                                 [listQuery](Dialog &dialog) { dialog.setListQuery(listQuery); });
}

#pragma once
// The machinery of the house and client pickers: a dialog that lists the open
// rows of one kind, searches them, and writes the chosen row's number into its
// opener's row and its texts into the opener's display edits. The two pickers
// differ only in the table below.
#include "platform/widgets/FormBase.h"
#include <QPointer>
#include <span>

class DataGrid;
struct FilterLine;
class DataSource;
class Query;
class QFrame;
class QLineEdit;
class QPushButton;
class QStatusBar;
class SetupTimer;

// The purpose an opener stores in a picker's Tag. The viewing entry form
// passes its own mode, the rental deal entry form 6 plus its mode and the sale
// deal entry form 9 plus its mode. The house pickers call it HousePickPurpose,
// the client pickers ClientPickPurpose; the values are the same.
struct PickPurpose
{
    static constexpr int forViewing(int viewingEntryMode) { return viewingEntryMode; }
    static constexpr int forRentalDeal(int dealEntryMode) { return 6 + dealEntryMode; }
    static constexpr int forSaleDeal(int dealEntryMode) { return 9 + dealEntryMode; }
};
using HousePickPurpose = PickPurpose;
using ClientPickPurpose = PickPurpose;

// Which kind of row a purpose offers: rent 1-3 and 7-9, sale 4-6 and 10-12.
enum class PickKind { None = -1, Rent = 0, Sale = 1 };
PickKind pickKindOf(int purpose);

// Where a choice goes. `row`: the opener's data source; its query's current
// (pending) row takes the chosen number. `displayForm`: the entry form whose
// plain edits Edit1..Edit7 show the chosen house and client.
struct PickTarget
{
    DataSource *row = nullptr;
    QWidget *displayForm = nullptr;
};

enum class SearchMatch {
    Number,   // field = the number typed; only digits can be typed
    Contains, // field contains the text, "%" and "_" as typed
};

// One search box of the strip. A box with a dictionary list is an editable
// dictionary drop-down, any other a plain edit.
struct PickerSearchBox
{
    const char *label;
    const char *component;
    const char *field;
    SearchMatch match;
    const char *dictList;
};

struct PickerColumn
{
    const char *field;
    const char *title;
    int width;
};

// A chosen row's text field and the display edit that shows it.
struct PickerDisplay
{
    const char *field;
    const char *edit;
};

// Opens the kind's entry form over the picker's data source in an entry mode.
using PickerEntryOpener = void (*)(QWidget *owner, int mode, DataSource *pickerSource);

struct PickerSpec
{
    const char *objectName; // the form variable's name
    const char *caption;
    const char *loadText[2]; // by PickKind: rent, sale
    std::span<const PickerSearchBox> searchBoxes;
    const char *numberField;
    std::span<const PickerDisplay> displays;
    std::span<const PickerColumn> columns;
    const char *allCaption;  // Button4
    const char *newCaption;  // Button5
    const char *infoCaption; // Button6
    PickerEntryOpener openEntry[2]; // by PickKind
    const char *layoutFile;  // resolved against the current directory
};

class PickerBase : public FormBase
{
    Q_OBJECT
public:
    PickerBase(const PickerSpec &spec, QWidget *owner);
    ~PickerBase() override;

    void setTarget(const PickTarget &target);
    PickKind kind() const { return pickKindOf(Tag); }

    template <class Control = QWidget>
    Control *control(const QString &name) const { return findChild<Control *>(name); }

    QFrame *Panel1;
    DataGrid *DBGridEh1;
    Query *ADOQry1;
    DataSource *DataSource1;
    Query *ADOQryTemp;
    SetupTimer *Timer1;
    QStatusBar *StatusBar1;
    QLineEdit *EditID;
    QPushButton *Button1; // "查询"
    QPushButton *Button2; // "选择"; a double-click or Enter in the grid does the same
    QPushButton *Button4; // all rows
    QPushButton *Button5; // new row
    QPushButton *Button6; // show row
    QPushButton *Button3; // "退出"

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

protected:
    void showEvent(QShowEvent *event) override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void Timer1Timer();
    void DBGridEh1TitleBtnClick(int column);

private:
    QWidget *createSearchBox(const PickerSearchBox &box);
    void buildLayout();
    QString searchText(const PickerSearchBox &box) const;
    // The terms of the filled search boxes; text is matched as typed, "%" and "_" included.
    FilterLine searchFilter() const;
    // Opens the kind's rows, narrowed by the search boxes when `search` is set.
    void load(bool search);
    bool hasRows() const;
    QLineEdit *displayEdit(const char *name) const;
    void openEntryForm(int mode);

    const PickerSpec &m_spec;
    QPointer<DataSource> m_targetRow;
    QPointer<QWidget> m_displayForm;
};

// What a viewing or deal entry form does: create the picker while its form
// variable is empty, owned by `owner`, with `purpose` in Tag and `target` as
// where the choice goes, and show it modally. Returns the modal result.
template <class Picker>
int OpenPicker(Picker *&variable, QWidget *owner, int purpose, const PickTarget &target)
{
    return ShowModalForm<Picker>(variable, owner, purpose, EntryButtons::Unchanged,
                                 [&target](Picker &picker) { picker.setTarget(target); });
}

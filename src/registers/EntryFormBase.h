#pragma once
// The machinery of the entry forms. A form is described by a table of its
// controls, its open modes and the few points in which its twin differs; this
// class builds the window from it and runs the modes.
#include "platform/widgets/FormBase.h"
#include "registers/PickerBase.h"
#include <QPointer>
#include <QVariant>
#include <functional>
#include <span>
#include <utility>
#include <vector>

class DataSource;
class DBDateTimeEdit;
class DBEdit;
class DBMemo;
class Query;
class QPushButton;
class SetupTimer;

// The open mode an opener stores in an entry form's Tag. The house forms call
// it HouseEntryMode, the client forms ClientEntryMode; the values are the same.
struct EntryMode
{
    enum : int {
        NewStandAlone = 1,  // a new row in the form's own query (main window)
        NewIntoList = 2,    // a new row in the list window's query
        EditListRow = 3,    // the list window's current row
        ViewViewingRow = 4, // read-only: the row numbered in the viewing list's current row
        NewIntoPicker = 5,  // a new row in the picker's query
        ViewPickerRow = 6,  // read-only: the picker's current row
        ViewDealRow = 7,    // read-only: the row numbered in the deal list's current row
    };
};
using HouseEntryMode = EntryMode;
using ClientEntryMode = EntryMode;

enum class ControlKind {
    Number,     // a number never typed: the record's own or one a picker writes; read-only, grey
    Date,       // date box, date only
    DateTime,   // date box with the time of day
    Edit,
    DictCombo,  // drop-down fed from a data_dict list; typing allowed
    SexCombo,   // drop-down with the fixed items "男" and "女"; typing allowed
    Check,      // yes/no
    Memo,
    Button,
    Display,    // plain read-only grey edit showing a picked row's text; never stored
    PickButton, // "..." beside the control before it in the table: opens a picker, as F4 or
                // Alt+Down in that control do
};

// One control of an entry form. Twins share one table: a control that one
// twin lacks has 0 as its place in that twin's keyboard order.
struct EntryField
{
    const char *label;        // the caption beside it; a button's own caption
    const char *component;    // object name
    const char *field;        // the column it is bound to; "" for buttons
    ControlKind kind;
    const char *dictList;     // the data_dict list of a DictCombo, else ""
    int checkOrder;           // place among the checks of "登记" and "保存", 0 when not required
    const char *checkMessage; // warning of an empty control; the date box has its own
    int tabOrder[2];          // place in the keyboard order of twin 0 and of twin 1
    const char *hint = nullptr; // tooltip; a Number without one is "系统自动编号"
};

// What an open mode does: which data source the controls show and what
// happens to its data set.
struct EntryModeRule
{
    enum class Source { Own, Opener };
    enum class Action {
        NewRow,       // append and preset; "登记" stores and starts the next row
        EditRow,      // edit the current row; "保存" stores it
        ShowNumbered, // read-only: open the own query on the number in the opener's current row
        ShowCurrent,  // read-only: the opener's current row as it is
    };
    int mode;
    Source source;
    Action action;
    bool picks = true; // the "..." buttons are enabled

    bool viewOnly() const { return action == Action::ShowNumbered || action == Action::ShowCurrent; }
};

// The seven modes of the house and client forms.
std::span<const EntryModeRule> RegisterEntryModes();

// A "..." button and the picker it opens; the picker's choice goes into the
// mode's row and its texts into the display edits named in `displays`.
using PickerOpener = void (*)(QWidget *owner, int purpose, const PickTarget &target);
struct EntryPicker
{
    const char *button; // component name of the "..." button
    PickerOpener open;
    std::span<const PickerDisplay> displays;
};

struct EntryFormSpec
{
    const char *objectName; // the form variable's name
    const char *caption;
    const char *viewCaption;
    const char *table;
    const char *keyField;
    int twin;               // which tabOrder column of `fields` is this form's
    std::span<const EntryField> fields;
    // Set in this order on every row the form starts.
    std::vector<std::pair<const char *, QVariant>> newRowValues;
    std::span<const EntryModeRule> modes = RegisterEntryModes();
    int fieldColumns = 3;                          // label-and-control pairs side by side
    bool fillColumnsFirst = false;                 // the table runs down each column, not along each row
    const char *setUpFocus = "DBDateTimeEditEh1";  // after the set-up; null: none
    const char *registerFocus = "DBDateTimeEditEh1";
    // The pickers' purpose is this plus the mode; unknown modes leave it 0.
    int pickPurposeBase = 0;
    std::span<const EntryPicker> pickers = {};
};

class EntryFormBase : public FormBase
{
    Q_OBJECT
public:
    EntryFormBase(const EntryFormSpec &spec, QWidget *owner);
    ~EntryFormBase() override;

    // What an opener does before showing the form: the mode in Tag, the
    // buttons and captions of that mode, and the opener's data source, whose
    // query the form appends to, edits or shows or whose current row names the
    // record to show. Editing the opener's row, the display edits show its
    // picked house and client.
    void prepareForMode(int mode, DataSource *openerSource = nullptr);
    const EntryModeRule *modeRule() const;

    // A control of the field table by its component name.
    template <class Control = QWidget>
    Control *control(const QString &name) const { return findChild<Control *>(name); }

    Query *ADOQry1;
    DataSource *DataSource1;
    Query *ADOQryTemp;
    SetupTimer *Timer1;
    DBEdit *DBEdit1;
    DBDateTimeEdit *DBDateTimeEditEh1;
    DBMemo *DBMemo1;
    QPushButton *Button1; // "登记"
    QPushButton *Button2; // "取消" / "退出"
    QPushButton *Button3; // "保存"

protected:
    void FormKeyDown(int &key) override;
    void FormClose() override;
    void showEvent(QShowEvent *event) override;

    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // The required-field checks of "登记" and "保存", in the table's order.
    virtual void runChecks();
    // Sets the values every new row starts with.
    virtual void presetNewRow(Query *query);
    // Stores the pending row of `query`; false when it was not stored and the
    // user has been told (the row is then still pending).
    virtual bool storeRow(Query *query);

    // The data set whose pending row this mode works on; null in the view modes.
    Query *modeQuery() const;

private:
    bool hasField(const EntryField &field) const { return field.tabOrder[m_spec.twin] > 0; }
    // This twin's controls whose `place` is above 0, in the order of their places.
    std::vector<const EntryField *> orderedBy(const std::function<int(const EntryField &)> &place) const;
    std::vector<const EntryField *> inKeyboardOrder() const;
    std::vector<const EntryField *> shownFields() const;
    // Each "..." button with the control before it, which the button's picker fills.
    std::vector<std::pair<const EntryField *, const EntryField *>> pickedControls() const;
    QWidget *createControl(const EntryField &field);
    void buildLayout();
    void applyKeyboardOrder();
    void focusControl(const char *name);

    void setUp(const EntryModeRule &rule);
    DataSource *openerSource() const;
    DataSource *modeSource() const;
    void labelColumns(Query *query);
    void showPickedTexts(Query *row);
    void pickButtonClick(const EntryPicker &picker);
    // storeRow, then the stored row read again as its data set selects it.
    bool store(Query *query);

    const EntryFormSpec &m_spec;
    QPointer<DataSource> m_opener;
};

// Opens an entry form the way every opener does: created while its form
// variable is empty, owned by `owner`, prepared for `mode` on the opener's data
// source, shown modally. Returns the modal result.
template <class Form>
int OpenEntryForm(Form *&variable, QWidget *owner, int mode, DataSource *openerSource = nullptr)
{
    return ShowModalForm<Form>(variable, owner, mode, EntryButtons::Unchanged,
                               [&](Form &form) { form.prepareForMode(mode, openerSource); });
}

/*
 * Implements the picker dialog that PickerBase builds entirely from a PickerSpec. The spec is held
 * by reference, so it must outlive the picker. The constructor creates the search strip, buttons,
 * grid and status bar; once the dialog is shown, the set-up timer loads the dictionary combos and
 * opens the kind's rows unfiltered. The kind comes from Tag through pickKindOf and selects both
 * the load query and the entry opener; without a kind, loading, choosing and opening entry forms
 * all do nothing. A choice writes the row's number into the opener's pending row and its texts
 * into the opener's display edits, then closes the picker.
 */
#include "registers/PickerBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/SetupTimer.h"
#include "registers/EntryFormBase.h"
#include "registers/FilterLine.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/P_data_dict.h"
#include "shell/ScreenCentre.h"
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace {
// Minimum grid height in pixels; the fixed-size layout keeps the dialog at its hinted size.
constexpr int GridHeight = 340;
constexpr int StatusPanels = 3;
// Search boxes are designed to be this many ideographs wide in the picker's font.
constexpr int SearchBoxChars = 8;

// A search box at least as wide as designed where there is room, and down to
// three quarters of that where the picker must shrink to fit the screen.
template <class Box>
class SearchBox : public Box
{
public:
    SearchBox(QWidget *parent, int designedWidth) : Box(parent), m_designedWidth(designedWidth)
    {
        // For example, a designed width of 128 pixels allows the box to shrink to 96.
        this->setMinimumWidth(designedWidth * 3 / 4);
    }
    QSize sizeHint() const override
    {
        const QSize own = Box::sizeHint();
        // Only the width is raised to the designed width; the height stays the box's own.
        return {std::max(own.width(), m_designedWidth), own.height()};
    }

private:
    int m_designedWidth;
};
} // namespace

// Worked examples: forRentalDeal(2) is 8, which gives Rent; forSaleDeal(1) is 10, which gives
// Sale; viewing modes 1 to 3 give Rent and 4 to 6 give Sale; 0 or 13 give None.
PickKind pickKindOf(int purpose)
{
    if ((purpose >= 1 && purpose <= 3) || (purpose >= 7 && purpose <= 9))
        return PickKind::Rent;
    if ((purpose >= 4 && purpose <= 6) || (purpose >= 10 && purpose <= 12))
        return PickKind::Sale;
    return PickKind::None;
}

PickerBase::PickerBase(const PickerSpec &spec, QWidget *owner) : FormBase(owner), m_spec(spec)
{
    setObjectName(QString::fromUtf8(spec.objectName));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFont(songtiFont());

    // The queries and the data source are parented to the picker, but the destructor deletes the
    // list's pair explicitly so that they go in a fixed order.
    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);
    ADOQryTemp = NewQuery(this, QStringLiteral("ADOQryTemp"));
    Timer1 = new SetupTimer(this, [this] { Timer1Timer(); });

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    // The boxes must exist before EditID is looked up, and buildLayout later finds them again by
    // their object names.
    for (const PickerSearchBox &box : spec.searchBoxes)
        createSearchBox(box);
    EditID = control<QLineEdit>(QStringLiteral("EditID"));
    if (!EditID)
        throw std::logic_error("a picker's table lacks its number box EditID");
    // Typed text only; an input method would bring letters past the key filter.
    EditID->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Keystrokes in EditID now pass through eventFilter first.
    EditID->installEventFilter(this);

    const auto makeButton = [this](const char *caption, const char *name) {
        auto *button = new QPushButton(QString::fromUtf8(caption), Panel1);
        button->setObjectName(QString::fromUtf8(name));
        // Enter in a search box is no click on any button; a focused button
        // still takes Enter as a click (FormBase).
        button->setAutoDefault(false);
        return button;
    };
    Button1 = makeButton("查询", "Button1");
    Button2 = makeButton("选择", "Button2");
    Button4 = makeButton(spec.allCaption, "Button4");
    Button5 = makeButton(spec.newCaption, "Button5");
    Button6 = makeButton(spec.infoCaption, "Button6");
    Button3 = makeButton("退出", "Button3");
    connect(Button1, &QPushButton::clicked, this, &PickerBase::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &PickerBase::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &PickerBase::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &PickerBase::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &PickerBase::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &PickerBase::Button6Click);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    QList<GridColumn> columns;
    int width = 0;
    // The grid's minimum width is the sum of the column widths: for the client picker,
    // 64+100+50+140 = 354, plus 60 gives 414.
    for (const PickerColumn &column : spec.columns) {
        columns.append(GridColumn(QString::fromUtf8(column.field), QString::fromUtf8(column.title), column.width));
        width += column.width;
    }
    DBGridEh1->setDesignColumns(columns);
    DBGridEh1->setRowSelect(true);
    DBGridEh1->setAlwaysShowSelection(true);
    DBGridEh1->setFooterVisible(false);
    DBGridEh1->setDataSource(DataSource1);
    DBGridEh1->setOnDrawColumnCell([this](GridCellCanvas &cell) { DrawGridCell(DBGridEh1, cell); });
    connect(DBGridEh1, &DataGrid::titleBtnClick, this, &PickerBase::DBGridEh1TitleBtnClick);
    // A double-click runs Button2Click, which does nothing if there are no rows or no kind.
    connect(DBGridEh1, &DataGrid::dblClick, this, &PickerBase::Button2Click);
    // Enter on a row chooses it as a double-click does, so the keyboard alone can pick.
    connect(DBGridEh1, &DataGrid::keyDown, this, [this](QKeyEvent *event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            Button2Click();
        }
    });
    // Room for the designed columns, the row indicator and the scroll bar.
    DBGridEh1->setMinimumSize(width + 60, GridHeight);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < StatusPanels; ++i)
        StatusBar1->addWidget(new QLabel(StatusBar1), 1);

    // Runs last because it looks up the search boxes by name and places every widget created
    // above.
    buildLayout();
}

PickerBase::~PickerBase()
{
    // The grid redraws when its query goes; it must see it go while the window is whole.
    delete DataSource1;
    delete ADOQry1;
}

QWidget *PickerBase::createSearchBox(const PickerSearchBox &box)
{
    // The width is measured in the font set by the constructor, so every box is the same width
    // regardless of its field.
    const int designedWidth = fontMetrics().horizontalAdvance(QString(SearchBoxChars, QChar(0x4E2D)));
    QWidget *widget = nullptr;
    // dictList must not be null; an empty dictionary list gives a plain edit.
    if (*box.dictList) {
        auto *combo = new SearchBox<QComboBox>(Panel1, designedWidth);
        combo->setEditable(true);
        // NoInsert keeps typed search text from being added to the dictionary list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        BindDictCombo(combo, QString::fromUtf8(box.dictList));
        widget = combo;
    } else {
        widget = new SearchBox<QLineEdit>(Panel1, designedWidth);
    }
    // The object name is what control(), searchText and buildLayout use to find this box.
    widget->setObjectName(QString::fromUtf8(box.component));
    return widget;
}

void PickerBase::buildLayout()
{
    auto *strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(8, 6, 8, 6);
    for (const PickerSearchBox &box : m_spec.searchBoxes) {
        QWidget *widget = control(QString::fromUtf8(box.component));
        auto *label = new QLabel(QString::fromUtf8(box.label), Panel1);
        label->setBuddy(widget);
        strip->addWidget(label);
        strip->addWidget(widget);
        strip->addSpacing(6);
    }
    // The stretch pushes the buttons to the right end of the strip.
    strip->addStretch();
    for (QPushButton *button : {Button1, Button2, Button4, Button5, Button6, Button3})
        strip->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With SetFixedSize, the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Panel1);
    layout->addWidget(DBGridEh1);
    layout->addWidget(StatusBar1);
}

void PickerBase::setTarget(const PickTarget &target)
{
    // Both are held as QPointer, so if the opener or its source is deleted they read as null;
    // Button2Click and displayEdit then throw instead of writing.
    m_targetRow = target.row;
    m_displayForm = target.displayForm;
}

void PickerBase::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Shows that come from the window system, such as restoring from minimised, neither re-centre
    // the dialog nor reload the saved column layout.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    RestoreGridLayout(DBGridEh1, QString::fromUtf8(m_spec.layoutFile));
}

void PickerBase::Timer1Timer()
{
    // Stopped first so that the set-up runs once per timer start.
    Timer1->stop();
    // The dictionary combos are filled before the first load, so their lists are ready when
    // searching.
    LoadDictCombos(ADOQryTemp, this);
    load(false);
}

void PickerBase::FormClose()
{
    // Stopping the timer keeps a pending set-up from loading into a closing picker.
    Timer1->stop();
    StoreGridLayout(DBGridEh1, QString::fromUtf8(m_spec.layoutFile));
}

QString PickerBase::searchText(const PickerSearchBox &box) const
{
    QWidget *widget = control(QString::fromUtf8(box.component));
    auto *combo = qobject_cast<QComboBox *>(widget);
    // Any box that is not a combo is a QLineEdit, because createSearchBox makes only those two
    // kinds.
    const QString text = Trim(combo ? combo->currentText() : static_cast<QLineEdit *>(widget)->text());
    // The number box is checked as a number term, and the Contains boxes as text terms.
    CheckSearchTextLength(widget, text, box.match == SearchMatch::Contains ? TermShape::Text : TermShape::Number);
    return text;
}

FilterLine PickerBase::searchFilter() const
{
    FilterLine filter;
    for (const PickerSearchBox &box : m_spec.searchBoxes) {
        const QString text = searchText(box);
        // Empty boxes add no term; if all boxes are empty, the filter is empty and every row of
        // the kind is shown.
        if (text.isEmpty())
            continue;
        const QString field = QString::fromUtf8(box.field);
        if (box.match == SearchMatch::Number) {
            // For example, EditID "42" adds " AND (iclient_id=?)" with the value 42 as a
            // qlonglong.
            filter.text += QStringLiteral(" AND (%1=?)").arg(field);
            // Pasted text that is no number finds no row instead of failing the query.
            bool isNumber = false;
            const qlonglong number = text.toLongLong(&isNumber);
            filter.values.append(isNumber ? QVariant(number) : QVariant(text));
        } else {
            // The text term is built by BuildFilterLine, and its text and values are appended in
            // order so that placeholders and values stay aligned.
            const FilterLine term = BuildFilterLine({{field, TermShape::Text, text}});
            filter.text += term.text;
            filter.values += term.values;
        }
    }
    return filter;
}

void PickerBase::load(bool search)
{
    const PickKind pick = kind();
    // With no kind, the list is left as it was.
    if (pick == PickKind::None)
        return;
    const FilterLine filter = search ? searchFilter() : FilterLine{};
    // Only the first load chooses the SQL, by the kind's index into loadText. Later loads reapply
    // the filter to that same SQL, so a Tag changed after the first load does not switch the list.
    // Errors on the first open are not caught here.
    if (ADOQry1->sqlLines().isEmpty()) {
        OpenQuerySQL(ADOQry1, QString::fromUtf8(m_spec.loadText[int(pick)]), filter.text, filter.values);
        return;
    }
    try {
        ApplyFilterLine(ADOQry1, filter);
    } catch (const DbError &error) {
        // The rows shown before are back, so a choice can still be made.
        ShowSysMessage(3, QStringLiteral("查询失败，列表仍是查询前的记录。"), error.detail());
    }
}

bool PickerBase::hasRows() const
{
    // Choosing and viewing need an open query that has a current row.
    return ADOQry1->isActive() && !ADOQry1->isEmpty();
}

void PickerBase::Button1Click()
{
    load(true);
}

void PickerBase::Button4Click()
{
    // Loading with no search gives an empty filter, which shows the kind's full list again.
    load(false);
}

QLineEdit *PickerBase::displayEdit(const char *name) const
{
    // Throws if the display form is gone or has no QLineEdit with that name.
    QLineEdit *edit = m_displayForm ? m_displayForm->findChild<QLineEdit *>(QString::fromUtf8(name)) : nullptr;
    if (!edit)
        throw std::logic_error("a picker's opener lacks a display edit");
    return edit;
}

void PickerBase::Button2Click()
{
    // Returns quietly without rows or a kind, but a missing or vanished target is a programming
    // error and throws.
    if (!hasRows() || kind() == PickKind::None)
        return;
    if (!m_targetRow || !m_targetRow->dataSet())
        throw std::logic_error("a picker was opened without the row its choice goes into");
    // Every edit is found before anything is written, so a choice lands whole or not at all.
    std::vector<std::pair<QLineEdit *, QString>> shown;
    for (const PickerDisplay &display : m_spec.displays)
        shown.emplace_back(displayEdit(display.edit), ADOQry1->fieldByName(QString::fromUtf8(display.field)).asString());

    const QString numberField = QString::fromUtf8(m_spec.numberField);
    // The number goes into the target row's field with the same name, as an integer, before any
    // display edit is changed.
    m_targetRow->dataSet()->fieldByName(numberField).setValue(ADOQry1->fieldByName(numberField).asInteger());
    for (const auto &[edit, text] : shown)
        edit->setText(text);
    // Closes only after both the number and all texts have been written.
    close();
}

void PickerBase::openEntryForm(int mode)
{
    const PickKind pick = kind();
    if (pick == PickKind::None)
        return;
    // The entry form works over the picker's own data source, so a new or viewed row belongs to
    // the listed rows.
    m_spec.openEntry[int(pick)](this, mode, DataSource1);
}

void PickerBase::Button5Click()
{
    // The entry form appends to the open list; without one there is nothing to add to.
    if (!ADOQry1->isActive())
        return;
    openEntryForm(EntryMode::NewIntoPicker);
}

void PickerBase::Button6Click()
{
    // Viewing needs a current row to show.
    if (!hasRows())
        return;
    openEntryForm(EntryMode::ViewPickerRow);
}

void PickerBase::Button3Click()
{
    close();
}

void PickerBase::DBGridEh1TitleBtnClick(int column)
{
    SortGridByTitle(DBGridEh1, column);
}

bool PickerBase::eventFilter(QObject *watched, QEvent *event)
{
    // Only digits can be typed into the number box; control keys (Backspace,
    // Enter, the arrows, the edit's shortcuts) pass. Pasted text is not filtered.
    if (watched == EditID && event->type() == QEvent::KeyPress) {
        const QChar typed = TypedCharacter(static_cast<QKeyEvent *>(event));
        // Printable non-digits are swallowed by returning true; a digit or any non-printable key
        // falls through to FormBase.
        if (typed.isPrint() && !(typed >= u'0' && typed <= u'9'))
            return true;
    }
    return FormBase::eventFilter(watched, event);
}

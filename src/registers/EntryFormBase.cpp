/*
 * Builds an entry window from an EntryFormSpec. The constructor makes one control for each row the
 * form keeps, lays the rows out as caption and control pairs, and links them in keyboard order.
 * The opener then calls prepareForMode, which sets Tag and the opener's data source. Tag chooses
 * an EntryModeRule, and the rule decides which data source the controls show and what happens to
 * its row: a new row, an edited row or a row shown read-only. About 100 ms after the window is
 * shown, Timer1Timer loads that row. The register and save buttons check the input and store the
 * row, and FormClose cancels whatever row is still pending.
 */
#include "registers/EntryFormBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/DoubleClickEcho.h"
#include "platform/widgets/DropDownKey.h"
#include "platform/widgets/FlatButton.h"
#include "platform/widgets/SetupTimer.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/P_data_dict.h"
#include "shell/ScreenCentre.h"
#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

namespace {
// Number of text lines the memo's fixed height leaves room for.
constexpr int MemoLines = 4;
// Pixels between one pair's control and the next pair's caption. The minimum width of each control
// also adds this twice.
constexpr int PairGap = 10;
constexpr int ControlChars = 9; // room for a name, a telephone number or a short address

// A control's caption as a message names it: without the colon after it.
QString captionOf(const EntryField &field)
{
    // The loop removes every trailing full-width (U+FF1A) or ASCII colon, so "客户名称：" becomes
    // "客户名称". A label with no colon, such as "备注", comes back unchanged.
    QString caption = QString::fromUtf8(field.label);
    while (caption.endsWith(QChar(0xFF1A)) || caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}
} // namespace

// Maps each open mode to where its row comes from (the form's own query or the opener's) and what
// the form does with that row.
std::span<const EntryModeRule> RegisterEntryModes()
{
    using S = EntryModeRule::Source;
    using A = EntryModeRule::Action;
    // A function-local static, so the span returned below keeps pointing at live data after the
    // call.
    static const EntryModeRule rules[] = {
        {EntryMode::NewStandAlone, S::Own, A::NewRow},
        {EntryMode::NewIntoList, S::Opener, A::NewRow},
        {EntryMode::EditListRow, S::Opener, A::EditRow},
        {EntryMode::ViewViewingRow, S::Own, A::ShowNumbered},
        {EntryMode::NewIntoPicker, S::Opener, A::NewRow},
        {EntryMode::ViewPickerRow, S::Opener, A::ShowCurrent},
        {EntryMode::ViewDealRow, S::Own, A::ShowNumbered},
    };
    return rules;
}

namespace {
// NewRow modes show only the register button and EditRow shows only save. Every view action shows
// neither button.
EntryButtons buttonsOf(const EntryModeRule &rule)
{
    switch (rule.action) {
    case EntryModeRule::Action::NewRow:
        return EntryButtons::Register;
    case EntryModeRule::Action::EditRow:
        return EntryButtons::Save;
    default:
        return EntryButtons::Neither;
    }
}
} // namespace

// A linear search for the rule whose mode equals Tag. It returns null when Tag matches no rule,
// and callers then skip the set-up, the buttons and the store.
const EntryModeRule *EntryFormBase::modeRule() const
{
    const auto found = std::find_if(m_spec.modes.begin(), m_spec.modes.end(),
                                    [this](const EntryModeRule &r) { return r.mode == Tag; });
    return found == m_spec.modes.end() ? nullptr : &*found;
}

// Everything that does not depend on the mode is built here. The mode itself arrives later through
// prepareForMode and Tag.
EntryFormBase::EntryFormBase(const EntryFormSpec &spec, QWidget *owner) : FormBase(owner), m_spec(spec)
{
    setObjectName(QString::fromUtf8(spec.objectName));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFont(songtiFont());
    // With key preview on, FormKeyDown sees each key pressed in the form before the focused
    // control does.
    setKeyPreview(true);

    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);
    ADOQryTemp = NewQuery(this, QStringLiteral("ADOQryTemp"));
    // The set-up runs once after each non-spontaneous show, so the window is painted before its
    // row is loaded.
    Timer1 = new SetupTimer(this, [this] { Timer1Timer(); });

    // Only rows that hasField accepts get a control. The lookups below then find nothing for a row
    // that was skipped.
    for (const EntryField &field : spec.fields) {
        if (hasField(field))
            createControl(field);
    }
    // These controls are used by name throughout the class. If the spec lacks any of them,
    // construction fails here rather than on a later null pointer.
    DBEdit1 = control<DBEdit>(QStringLiteral("DBEdit1"));
    DBDateTimeEditEh1 = control<DBDateTimeEdit>(QStringLiteral("DBDateTimeEditEh1"));
    DBMemo1 = control<DBMemo>(QStringLiteral("DBMemo1"));
    Button1 = control<QPushButton>(QStringLiteral("Button1"));
    Button2 = control<QPushButton>(QStringLiteral("Button2"));
    Button3 = control<QPushButton>(QStringLiteral("Button3"));
    if (!DBEdit1 || !DBDateTimeEditEh1 || !DBMemo1 || !Button1 || !Button2 || !Button3)
        throw std::logic_error("an entry form's table lacks one of its fixed controls");
    // The register and save buttons are handed to FormBase so that showEntryButtons can show one
    // of them.
    setEntryButtons(Button1, Button3);
    connect(Button1, &QPushButton::clicked, this, &EntryFormBase::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &EntryFormBase::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &EntryFormBase::Button3Click);

    // As designed, every data control shows the form's own (still closed) query.
    BindDataControls(this, DataSource1, false);
    // The layout must exist before applyKeyboardOrder, and both rely on the controls created
    // above.
    buildLayout();
    applyKeyboardOrder();
    // Each box that is followed by a "..." button is passed with that button to
    // OpenWithDropDownKeys.
    for (const auto &[box, button] : pickedControls())
        OpenWithDropDownKeys(control(QString::fromUtf8(box->component)),
                             control<QAbstractButton>(QString::fromUtf8(button->component)));
}

EntryFormBase::~EntryFormBase()
{
    // The controls redraw when their query goes; they must see it go while
    // the window around them is still whole.
    delete DataSource1;
    // The data source is deleted first, then the query it reads from.
    delete ADOQry1;
}

// Makes the widget for one row, names it after the row's component and binds any data-aware widget
// to the row's column.
QWidget *EntryFormBase::createControl(const EntryField &field)
{
    QWidget *widget = nullptr;
    switch (field.kind) {
    case ControlKind::Number: {
        auto *edit = new DBEdit(this);
        // The number is assigned by the system, so the box is read-only and takes the button-face
        // colour.
        edit->setReadOnly(true);
        SetButtonFaceColor(edit, true);
        edit->setToolTip(QStringLiteral("系统自动编号"));
        widget = edit;
        break;
    }
    case ControlKind::Date:
        widget = new DBDateTimeEdit(this, DBDateTimeEdit::Kind::Date);
        break;
    case ControlKind::DateTime:
        widget = new DBDateTimeEdit(this, DBDateTimeEdit::Kind::DateTime);
        break;
    case ControlKind::Display: {
        auto *edit = new QLineEdit(this);
        edit->setReadOnly(true);
        SetButtonFaceColor(edit, true);
        // Nobody types here to move along it: a text too long for the box
        // shows its start, as it is read.
        connect(edit, &QLineEdit::textChanged, edit, [edit] { edit->setCursorPosition(0); });
        widget = edit;
        break;
    }
    case ControlKind::PickButton: {
        auto *button = new FlatButton(QString::fromUtf8(field.label), this);
        // The button is matched to its picker by comparing its component name with each picker's
        // button name.
        const auto picker = std::find_if(m_spec.pickers.begin(), m_spec.pickers.end(), [&field](const EntryPicker &p) {
            return qstrcmp(p.button, field.component) == 0;
        });
        if (picker == m_spec.pickers.end())
            throw std::logic_error("an entry form's \"...\" button has no picker");
        connect(button, &FlatButton::clicked, this, [this, picker] { pickButtonClick(*picker); });
        // "..." says nothing read out: the button is named by what it does, its hint.
        button->setAccessibleName(QString::fromUtf8(field.hint));
        widget = button;
        break;
    }
    case ControlKind::Edit:
        widget = new DBEdit(this);
        break;
    case ControlKind::DictCombo: {
        auto *combo = new DBComboBox(this);
        BindDictCombo(combo, QString::fromUtf8(field.dictList));
        widget = combo;
        break;
    }
    case ControlKind::SexCombo: {
        auto *combo = new DBComboBox(this);
        combo->addItems({QStringLiteral("男"), QStringLiteral("女")});
        // No sex is preselected, so the combo stays empty until the user chooses, and
        // CheckEmptyCombo can then catch a combo left empty.
        combo->setCurrentIndex(-1);
        widget = combo;
        break;
    }
    case ControlKind::Check:
        widget = new DBCheckBox(this);
        break;
    case ControlKind::Memo: {
        auto *memo = new DBMemo(this);
        memo->setTabChangesFocus(true);
        // The height is four line spacings, plus the frame on both sides, the scroll bar's height
        // and 8 px. For example, with 16 px lines, a 1 px frame and a 17 px scroll bar: 64 + 2 +
        // 17 + 8 = 91 px.
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * MemoLines + 2 * memo->frameWidth() +
                             memo->horizontalScrollBar()->sizeHint().height() + 8);
        widget = memo;
        break;
    }
    case ControlKind::Button:
        widget = new QPushButton(QString::fromUtf8(field.label), this);
        break;
    }
    widget->setObjectName(QString::fromUtf8(field.component));
    if (field.hint)
        widget->setToolTip(QString::fromUtf8(field.hint));
    // The width of ControlChars repeats of one CJK character, plus twice PairGap. For example,
    // with 12 px characters: 9 × 12 + 20 = 128 px. Buttons, check boxes and the memo keep their
    // own widths.
    if (field.kind != ControlKind::Check && field.kind != ControlKind::Button && field.kind != ControlKind::Memo &&
        field.kind != ControlKind::PickButton)
        widget->setMinimumWidth(fontMetrics().horizontalAdvance(QString(ControlChars, QChar(0x4E2D))) + 2 * PairGap);
    // Only data-aware widgets take a column. Plain read-only display edits and buttons are skipped
    // here.
    if (auto *data = dynamic_cast<DataAware *>(widget))
        data->setDataField(QString::fromUtf8(field.field));
    return widget;
}

// The rows hasField keeps, in the table's order.
std::vector<const EntryField *> EntryFormBase::shownFields() const
{
    std::vector<const EntryField *> shown;
    for (const EntryField &field : m_spec.fields) {
        if (hasField(field))
            shown.push_back(&field);
    }
    return shown;
}

// Pairs each "..." button with the shown row just before it. The loop starts at 1, so a button
// standing first has no partner.
std::vector<std::pair<const EntryField *, const EntryField *>> EntryFormBase::pickedControls() const
{
    std::vector<std::pair<const EntryField *, const EntryField *>> pairs;
    const std::vector<const EntryField *> shown = shownFields();
    for (size_t i = 1; i < shown.size(); ++i) {
        if (shown[i]->kind == ControlKind::PickButton)
            pairs.emplace_back(shown[i - 1], shown[i]);
    }
    return pairs;
}

// Caption and control pairs fill a grid that is fieldColumns pairs wide. The memo goes below the
// grid, and the buttons go in a right-aligned row at the bottom.
void EntryFormBase::buildLayout()
{
    const int columns = m_spec.fieldColumns;
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(6);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const std::vector<const EntryField *> shown = shownFields();
    const auto inGrid = [](const EntryField *field) {
        return field->kind != ControlKind::Button && field->kind != ControlKind::PickButton &&
               field->kind != ControlKind::Memo;
    };
    // A ceiling division. For example, 19 grid rows in 2 columns give (19 + 1) / 2 = 10 grid rows.
    const int gridRows = int((std::count_if(shown.begin(), shown.end(), inGrid) + columns - 1) / columns);
    int placed = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const EntryField &field = *shown[i];
        QWidget *widget = control(QString::fromUtf8(field.component));
        // Button3 is skipped in its own turn and added straight after Button1. showEntryButtons
        // keeps at most one of the two visible.
        if (field.kind == ControlKind::Button) {
            // "保存" of the edit mode stands where "登记" of the new modes does.
            if (widget == Button3)
                continue;
            buttons->addWidget(widget);
            if (widget == Button1)
                buttons->addWidget(Button3);
            continue;
        }
        if (field.kind == ControlKind::PickButton)
            continue; // placed with the control before it
        auto *label = new QLabel(QString::fromUtf8(field.label), this);
        SetCaptionLabel(label, widget);
        // The memo takes the row below the grid. Its control spans every column after the first
        // caption, which is 3 columns when fieldColumns is 2.
        if (field.kind == ControlKind::Memo) {
            fields->addWidget(label, gridRows, 0, Qt::AlignRight | Qt::AlignTop);
            fields->addWidget(widget, gridRows, 1, 1, 2 * columns - 1);
            continue;
        }
        // The placed count is the pair's index in the grid. For example, pair 13 with 10 grid rows
        // and 2 columns goes to row 3, column 2 when columns fill first, and to row 6, column 2
        // otherwise.
        const int row = m_spec.fillColumnsFirst ? placed % gridRows : placed / columns;
        const int column = 2 * (m_spec.fillColumnsFirst ? placed / gridRows : placed % columns);
        // A gap between one control and the next pair's caption.
        if (column > 0)
            label->setContentsMargins(PairGap, 0, 0, 0);
        fields->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        // When the next row is a "..." button, the control and its button share one cell. The
        // control takes the stretch and the button keeps its own width.
        const bool picked = i + 1 < shown.size() && shown[i + 1]->kind == ControlKind::PickButton;
        if (picked) {
            auto *pair = new QHBoxLayout;
            pair->setSpacing(2);
            pair->addWidget(widget, 1);
            pair->addWidget(control(QString::fromUtf8(shown[i + 1]->component)));
            fields->addLayout(pair, row, column + 1);
        } else {
            fields->addWidget(widget, row, column + 1);
        }
        // Only grid pairs count. Buttons and the memo leave placed unchanged.
        ++placed;
    }
    auto *layout = new QVBoxLayout(this);
    // The window is held at exactly the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addSpacing(4);
    layout->addLayout(buttons);
}

// Keeps the shown rows whose place is above 0. The stable sort means that rows with the same place
// keep their order in the table.
std::vector<const EntryField *> EntryFormBase::orderedBy(const std::function<int(const EntryField &)> &place) const
{
    std::vector<const EntryField *> fields;
    for (const EntryField &field : m_spec.fields) {
        if (hasField(field) && place(field) > 0)
            fields.push_back(&field);
    }
    std::stable_sort(fields.begin(), fields.end(),
                     [&place](const EntryField *a, const EntryField *b) { return place(*a) < place(*b); });
    return fields;
}

// The form's twin index picks which number of each tabOrder pair orders the keys.
std::vector<const EntryField *> EntryFormBase::inKeyboardOrder() const
{
    const int twin = m_spec.twin;
    return orderedBy([twin](const EntryField &field) { return field.tabOrder[twin]; });
}

// Widgets that take no focus are left out, so each Tab link joins two controls that can actually
// be focused.
void EntryFormBase::applyKeyboardOrder()
{
    std::vector<QWidget *> chain;
    for (const EntryField *field : inKeyboardOrder()) {
        QWidget *widget = control(QString::fromUtf8(field->component));
        if (widget->focusPolicy() != Qt::NoFocus)
            chain.push_back(widget);
    }
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// Only the window's own showings centre it. A window restored by the window system stays where it
// was.
void EntryFormBase::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
}

// Must run before the window is shown, because Timer1Timer and the buttons read Tag and the opener
// source. For a Tag with no rule it stores both values and changes nothing else.
void EntryFormBase::prepareForMode(int mode, DataSource *openerSource)
{
    Tag = mode;
    m_opener = openerSource;
    const EntryModeRule *rule = modeRule();
    if (!rule)
        return;
    showEntryButtons(buttonsOf(*rule));
    // A view-only mode takes the view caption, and its cancel button reads "退出".
    if (rule->viewOnly()) {
        setWindowTitle(QString::fromUtf8(m_spec.viewCaption));
        Button2->setText(QStringLiteral("退出"));
    }
    // In edit mode, the pickers' display edits are filled from the opener's current row. This
    // throws when there is no opener source.
    if (rule->action == EntryModeRule::Action::EditRow)
        showPickedTexts(this->openerSource()->dataSet());
}

// Each picker display edit shows its column from the given row, as text.
void EntryFormBase::showPickedTexts(Query *row)
{
    for (const EntryPicker &picker : m_spec.pickers) {
        for (const PickerDisplay &display : picker.displays)
            control<QLineEdit>(QString::fromUtf8(display.edit))
                ->setText(row->fieldByName(QString::fromUtf8(display.field)).asString());
    }
}

// Fails loudly when the mode needs the opener's data but no source, or no data set, was given.
DataSource *EntryFormBase::openerSource() const
{
    if (!m_opener || !m_opener->dataSet())
        throw std::logic_error("an entry form was opened in a mode that needs its opener's data source without one");
    return m_opener;
}

// The opener's source for Opener modes. Otherwise, including when no rule matches, the form's own
// DataSource1.
DataSource *EntryFormBase::modeSource() const
{
    const EntryModeRule *rule = modeRule();
    return rule && rule->source == EntryModeRule::Source::Opener ? openerSource() : DataSource1;
}

// Null for view modes and for a Tag with no rule, so the checks and the cancel in FormClose skip
// them. An Opener mode without a data set also gives null.
Query *EntryFormBase::modeQuery() const
{
    const EntryModeRule *rule = modeRule();
    if (!rule || rule->viewOnly())
        return nullptr;
    if (rule->source == EntryModeRule::Source::Own)
        return ADOQry1;
    return m_opener ? m_opener->dataSet() : nullptr;
}

// A null name, or a name no control has, moves no focus.
void EntryFormBase::focusControl(const char *name)
{
    if (QWidget *widget = name ? control(QString::fromUtf8(name)) : nullptr)
        widget->setFocus();
}

// The timer is stopped before the set-up runs. The set-up for a Tag with no rule is skipped, but
// the focus still moves.
void EntryFormBase::Timer1Timer()
{
    Timer1->stop();
    if (const EntryModeRule *rule = modeRule()) {
        try {
            setUp(*rule);
        } catch (...) {
            // A form that could not load has nothing to offer: it closes, and
            // the error is reported once by the application.
            close();
            throw;
        }
    }
    focusControl(m_spec.setUpFocus);
}

// Loads the row the mode calls for and binds the data controls to it.
void EntryFormBase::setUp(const EntryModeRule &rule)
{
    using A = EntryModeRule::Action;
    // The "..." buttons work only in modes whose rule allows picking.
    for (const EntryPicker &picker : m_spec.pickers)
        control(QString::fromUtf8(picker.button))->setEnabled(rule.picks);
    // Dictionary lists are loaded only where the user can choose from them.
    if (!rule.viewOnly())
        LoadDictCombos(ADOQryTemp, this);
    DataSource *source = modeSource();
    BindDataControls(this, source, rule.viewOnly());

    const QString table = QString::fromUtf8(m_spec.table);
    Query *query = source->dataSet();
    // Read-only views store nothing, so their columns are not relabelled.
    if (!rule.viewOnly())
        labelColumns(query);
    switch (rule.action) {
    case A::NewRow:
        // The condition 1<>1 matches no row, so the query opens with the table's columns and no
        // rows. An own-source new row is then appended to that empty set.
        if (rule.source == EntryModeRule::Source::Own)
            OpenQuerySQL(ADOQry1, QStringLiteral("select * from %1 where 1<>1").arg(table), QString());
        query->append();
        presetNewRow(query);
        break;
    case A::EditRow:
        query->edit();
        break;
    // Reads the key from the opener's current row, trims it and reopens the form's own query on
    // that one number, passed as a parameter.
    case A::ShowNumbered: {
        const QString key = QString::fromUtf8(m_spec.keyField);
        const QString number = Trim(openerSource()->dataSet()->fieldByName(key).asString());
        OpenQuerySQL(ADOQry1, QStringLiteral("select * from %1 where %2=?").arg(table, key), QString(), {number});
        break;
    }
    // The controls are already bound to the opener's source, so they show its current row as it
    // stands.
    case A::ShowCurrent:
        break;
    }
}

// Gives each shown column the caption of its row, unless the opener already gave that column a
// label.
void EntryFormBase::labelColumns(Query *query)
{
    // A refused value is then reported under the caption the user sees; a
    // label the opener gave its column stays.
    for (const EntryField &field : m_spec.fields) {
        const QString column = QString::fromUtf8(field.field);
        if (!hasField(field) || column.isEmpty())
            continue;
        // Also labels a column whose index is below 0, that is, a column the query does not
        // report.
        const int index = query->fieldIndex(column);
        if (index < 0 || query->fieldDef(index).displayLabel.isEmpty())
            query->setDisplayLabel(column, QString::fromUtf8(field.label));
    }
}

// Writes the spec's fixed values into the row just appended, for example crentbuy for the client
// forms.
void EntryFormBase::presetNewRow(Query *query)
{
    for (const auto &[name, value] : m_spec.newRowValues)
        query->fieldByName(QString::fromUtf8(name)).setValue(value);
}

// Rows are checked in checkOrder order, using the check that suits each kind: the date check, the
// empty-combo check or the empty-edit check.
void EntryFormBase::runChecks()
{
    const auto checked = orderedBy([](const EntryField &field) { return field.checkOrder; });
    for (const EntryField *field : checked) {
        QWidget *widget = control(QString::fromUtf8(field->component));
        const QString message = QString::fromUtf8(field->checkMessage);
        switch (field->kind) {
        case ControlKind::Date:
        case ControlKind::DateTime:
            CheckDateInput(static_cast<DBDateTimeEdit *>(widget), 1);
            break;
        case ControlKind::DictCombo:
        case ControlKind::SexCombo:
            CheckEmptyCombo(widget, message);
            break;
        default:
            CheckEmptyEdit(widget, message);
            break;
        }
    }
    // Then what the number fields could not read, in the keyboard's order,
    // before the row goes to the database.
    Query *row = modeQuery();
    // Number checks run only when the mode has an editable row, and only for plain edits.
    for (const EntryField *field : inKeyboardOrder()) {
        if (row && field->kind == ControlKind::Edit)
            CheckNumberInput(control(QString::fromUtf8(field->component)),
                             row->fieldByName(QString::fromUtf8(field->field)), captionOf(*field));
    }
}

// Posts the row and returns true.
bool EntryFormBase::storeRow(Query *query)
{
    query->post();
    return true;
}

// After a stored row, a fresh row is appended, preset and cleared, ready for the next entry. Focus
// moves to registerFocus whether or not the row was stored.
void EntryFormBase::Button1Click()
{
    runChecks();
    const EntryModeRule *rule = modeRule();
    if (rule && rule->action == EntryModeRule::Action::NewRow) {
        Query *query = modeQuery();
        // A row that was not stored stays pending for the user to mend.
        if (store(query)) {
            query->append();
            presetNewRow(query);
            FormClearedByClick(this);
        }
    }
    focusControl(m_spec.registerFocus);
}

// The row is stored only in edit mode, and the window then closes.
void EntryFormBase::Button3Click()
{
    runChecks();
    const EntryModeRule *rule = modeRule();
    if (rule && rule->action == EntryModeRule::Action::EditRow)
        store(modeQuery());
    close();
}

// Stores the row through storeRow and returns false when storeRow does.
bool EntryFormBase::store(Query *query)
{
    if (!storeRow(query))
        return false;
    // A list's join shows the house and client the stored row now names.
    query->refreshCurrentRow();
    return true;
}

// The purpose is the spec's base plus Tag, or 0 when no rule matches. For example, a base of 100
// and Tag 3 give 103. The picker writes into the mode's data source.
void EntryFormBase::pickButtonClick(const EntryPicker &picker)
{
    const int purpose = modeRule() ? m_spec.pickPurposeBase + Tag : 0;
    picker.open(this, purpose, PickTarget{modeSource(), this});
}

void EntryFormBase::Button2Click()
{
    close();
}

// Hands every previewed key to HandleFormKey, which may set it to 0 to keep it from the control.
void EntryFormBase::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

// Stopping the timer keeps the set-up from running in a closed window. Cancelling the pending
// insert or edit drops a row that was never registered or saved. View modes have no query and skip
// this.
void EntryFormBase::FormClose()
{
    Timer1->stop();
    Query *query = modeQuery();
    if (query && (query->state() == DataSetState::Insert || query->state() == DataSetState::Edit))
        query->cancel();
}

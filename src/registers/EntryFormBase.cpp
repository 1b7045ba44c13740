#include "registers/EntryFormBase.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/SetupTimer.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/P_data_dict.h"
#include "shell/ScreenCentre.h"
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
constexpr int FieldColumns = 3; // label-and-control pairs side by side
constexpr int MemoLines = 4;
constexpr int PairGap = 10;
constexpr int ControlChars = 9; // room for a name, a telephone number or a short address
} // namespace

// What each open mode does: which data source the controls show and what
// happens to its data set. Everything else follows from these two.
struct EntryFormBase::ModeRule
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

    bool viewOnly() const { return action == Action::ShowNumbered || action == Action::ShowCurrent; }
    EntryButtons buttons() const
    {
        switch (action) {
        case Action::NewRow:
            return EntryButtons::Register;
        case Action::EditRow:
            return EntryButtons::Save;
        default:
            return EntryButtons::Neither;
        }
    }
};

const EntryFormBase::ModeRule *EntryFormBase::ruleFor(int mode)
{
    using S = ModeRule::Source;
    using A = ModeRule::Action;
    static const ModeRule rules[] = {
        {EntryMode::NewStandAlone, S::Own, A::NewRow},
        {EntryMode::NewIntoList, S::Opener, A::NewRow},
        {EntryMode::EditListRow, S::Opener, A::EditRow},
        {EntryMode::ViewViewingRow, S::Own, A::ShowNumbered},
        {EntryMode::NewIntoPicker, S::Opener, A::NewRow},
        {EntryMode::ViewPickerRow, S::Opener, A::ShowCurrent},
        {EntryMode::ViewDealRow, S::Own, A::ShowNumbered},
    };
    const auto found = std::find_if(std::begin(rules), std::end(rules), [mode](const ModeRule &r) { return r.mode == mode; });
    return found == std::end(rules) ? nullptr : found;
}

EntryFormBase::EntryFormBase(const EntryFormSpec &spec, QWidget *owner) : FormBase(owner), m_spec(spec)
{
    setObjectName(QString::fromUtf8(spec.objectName));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFont(songtiFont());
    setKeyPreview(true);

    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);
    ADOQryTemp = NewQuery(this, QStringLiteral("ADOQryTemp"));
    Timer1 = new SetupTimer(this, [this] { Timer1Timer(); });

    for (const EntryField &field : spec.fields) {
        if (hasField(field))
            createControl(field);
    }
    DBEdit1 = control<DBEdit>(QStringLiteral("DBEdit1"));
    DBDateTimeEditEh1 = control<DBDateTimeEdit>(QStringLiteral("DBDateTimeEditEh1"));
    DBMemo1 = control<DBMemo>(QStringLiteral("DBMemo1"));
    Button1 = control<QPushButton>(QStringLiteral("Button1"));
    Button2 = control<QPushButton>(QStringLiteral("Button2"));
    Button3 = control<QPushButton>(QStringLiteral("Button3"));
    if (!DBEdit1 || !DBDateTimeEditEh1 || !DBMemo1 || !Button1 || !Button2 || !Button3)
        throw std::logic_error("an entry form's table lacks one of its fixed controls");
    setEntryButtons(Button1, Button3);
    connect(Button1, &QPushButton::clicked, this, &EntryFormBase::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &EntryFormBase::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &EntryFormBase::Button3Click);

    // As designed, every data control shows the form's own (still closed) query.
    BindDataControls(this, DataSource1, false);
    buildLayout();
    applyKeyboardOrder();
}

EntryFormBase::~EntryFormBase()
{
    // The controls redraw when their query goes; they must see it go while
    // the window around them is still whole.
    delete DataSource1;
    delete ADOQry1;
}

QWidget *EntryFormBase::createControl(const EntryField &field)
{
    QWidget *widget = nullptr;
    switch (field.kind) {
    case ControlKind::Number: {
        auto *edit = new DBEdit(this);
        edit->setReadOnly(true);
        SetButtonFaceColor(edit, true);
        edit->setToolTip(QStringLiteral("系统自动编号"));
        widget = edit;
        break;
    }
    case ControlKind::Date:
        widget = new DBDateTimeEdit(this, DBDateTimeEdit::Kind::Date);
        break;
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
    if (field.kind != ControlKind::Check && field.kind != ControlKind::Button && field.kind != ControlKind::Memo)
        widget->setMinimumWidth(fontMetrics().horizontalAdvance(QString(ControlChars, QChar(0x4E2D))) + 2 * PairGap);
    if (auto *data = dynamic_cast<DataAware *>(widget))
        data->setDataField(QString::fromUtf8(field.field));
    return widget;
}

void EntryFormBase::buildLayout()
{
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(6);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    int placed = 0;
    for (const EntryField &field : m_spec.fields) {
        if (!hasField(field))
            continue;
        QWidget *widget = control(QString::fromUtf8(field.component));
        if (field.kind == ControlKind::Button) {
            buttons->addWidget(widget);
            continue;
        }
        auto *label = new QLabel(QString::fromUtf8(field.label), this);
        label->setBuddy(widget);
        if (field.kind == ControlKind::Memo) {
            const int row = (placed + FieldColumns - 1) / FieldColumns;
            fields->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
            fields->addWidget(widget, row, 1, 1, 2 * FieldColumns - 1);
            continue;
        }
        const int row = placed / FieldColumns;
        const int column = 2 * (placed % FieldColumns);
        // A gap between one control and the next pair's caption.
        if (column > 0)
            label->setContentsMargins(PairGap, 0, 0, 0);
        fields->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        fields->addWidget(widget, row, column + 1);
        ++placed;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addSpacing(4);
    layout->addLayout(buttons);
}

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

void EntryFormBase::applyKeyboardOrder()
{
    const int twin = m_spec.twin;
    const auto ordered = orderedBy([twin](const EntryField &field) { return field.tabOrder[twin]; });
    for (size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(control(QString::fromUtf8(ordered[i - 1]->component)),
                             control(QString::fromUtf8(ordered[i]->component)));
}

void EntryFormBase::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
}

void EntryFormBase::prepareForMode(int mode, DataSource *openerSource)
{
    Tag = mode;
    m_opener = openerSource;
    const ModeRule *rule = ruleFor(mode);
    if (!rule)
        return;
    showEntryButtons(rule->buttons());
    if (rule->viewOnly()) {
        setWindowTitle(QString::fromUtf8(m_spec.viewCaption));
        Button2->setText(QStringLiteral("退出"));
    }
}

DataSource *EntryFormBase::openerSource() const
{
    if (!m_opener || !m_opener->dataSet())
        throw std::logic_error("an entry form was opened in a mode that needs its opener's data source without one");
    return m_opener;
}

Query *EntryFormBase::modeQuery() const
{
    const ModeRule *rule = ruleFor(Tag);
    if (!rule || rule->viewOnly())
        return nullptr;
    if (rule->source == ModeRule::Source::Own)
        return ADOQry1;
    return m_opener ? m_opener->dataSet() : nullptr;
}

void EntryFormBase::Timer1Timer()
{
    Timer1->stop();
    if (const ModeRule *rule = ruleFor(Tag)) {
        try {
            setUp(*rule);
        } catch (...) {
            // A form that could not load has nothing to offer: it closes, and
            // the error is reported once by the application.
            close();
            throw;
        }
    }
    DBDateTimeEditEh1->setFocus();
}

void EntryFormBase::setUp(const ModeRule &rule)
{
    using A = ModeRule::Action;
    if (!rule.viewOnly())
        LoadDictCombos(ADOQryTemp, this);
    DataSource *source = rule.source == ModeRule::Source::Own ? DataSource1 : openerSource();
    BindDataControls(this, source, rule.viewOnly());

    const QString table = QString::fromUtf8(m_spec.table);
    Query *query = source->dataSet();
    if (!rule.viewOnly())
        labelColumns(query);
    switch (rule.action) {
    case A::NewRow:
        if (rule.source == ModeRule::Source::Own)
            OpenQuerySQL(ADOQry1, QStringLiteral("select * from %1 where 1<>1").arg(table), QString());
        query->append();
        setNewRowValues(query);
        break;
    case A::EditRow:
        query->edit();
        break;
    case A::ShowNumbered: {
        const QString key = QString::fromUtf8(m_spec.keyField);
        const QString number = Trim(openerSource()->dataSet()->fieldByName(key).asString());
        OpenQuerySQL(ADOQry1, QStringLiteral("select * from %1 where %2=?").arg(table, key), QString(), {number});
        break;
    }
    case A::ShowCurrent:
        break;
    }
}

void EntryFormBase::labelColumns(Query *query)
{
    // A refused value is then reported under the caption the user sees; a
    // label the opener gave its column stays.
    for (const EntryField &field : m_spec.fields) {
        const QString column = QString::fromUtf8(field.field);
        if (!hasField(field) || column.isEmpty())
            continue;
        const int index = query->fieldIndex(column);
        if (index < 0 || query->fieldDef(index).displayLabel.isEmpty())
            query->setDisplayLabel(column, QString::fromUtf8(field.label));
    }
}

void EntryFormBase::setNewRowValues(Query *query)
{
    for (const auto &[name, value] : m_spec.newRowValues)
        query->fieldByName(QString::fromUtf8(name)).setValue(value);
}

void EntryFormBase::runChecks()
{
    const auto checked = orderedBy([](const EntryField &field) { return field.checkOrder; });
    for (const EntryField *field : checked) {
        QWidget *widget = control(QString::fromUtf8(field->component));
        const QString message = QString::fromUtf8(field->checkMessage);
        switch (field->kind) {
        case ControlKind::Date:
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
}

void EntryFormBase::Button1Click()
{
    runChecks();
    const ModeRule *rule = ruleFor(Tag);
    if (rule && rule->action == ModeRule::Action::NewRow) {
        Query *query = modeQuery();
        query->post();
        query->append();
        setNewRowValues(query);
    }
    DBDateTimeEditEh1->setFocus();
}

void EntryFormBase::Button3Click()
{
    runChecks();
    const ModeRule *rule = ruleFor(Tag);
    if (rule && rule->action == ModeRule::Action::EditRow)
        modeQuery()->post();
    close();
}

void EntryFormBase::Button2Click()
{
    close();
}

void EntryFormBase::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

void EntryFormBase::FormClose()
{
    Timer1->stop();
    Query *query = modeQuery();
    if (query && (query->state() == DataSetState::Insert || query->state() == DataSetState::Edit))
        query->cancel();
}

/*
 * Builds a search dialog from a SearchDialogSpec and turns its boxes into the filter line of a
 * list query. The constructor makes one control per field, then requires one named EditID and adds
 * the separator and the two buttons. It then lays everything out by name and chains the tab order.
 * Drop-downs are filled either on the program's first show or later from Timer1, as
 * fillWhileShowing says, and focus ends on EditID. On 查询, each box is read in table order by
 * inputOf; a bad value warns, focuses the box and throws SilentAbort. Otherwise the inputs become
 * a filter line applied to the target query, and the dialog closes. m_spec is a reference, so a
 * spec must outlive its dialog.
 */
#include "registers/SearchDialogBase.h"
#include "platform/app/Application.h"
#include "platform/db/Query.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/SetupTimer.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/P_data_dict.h"
#include "shell/ScreenCentre.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {
// Minimum box width, measured as this many wide characters in the dialog's font.
constexpr int BoxChars = 9; // room for an address or a staff name
// Left margin given to right-column labels, so the two columns do not run together.
constexpr int ColumnGap = 16;

bool isNumberBox(TermShape shape)
{
    return shape == TermShape::Number || shape == TermShape::AtLeast || shape == TermShape::AtMost;
}

// What the number boxes let through: digits, and in a range box one ".".
// Keys, pasted text and input-method text alike.
QValidator *numberKeys(TermShape shape, QObject *parent)
{
    // Number lets only digits through. The range bounds also allow at most one ".": "12.5", ".5"
    // and "12." are accepted, "1.2.3" is not. An empty box is always accepted.
    const QString pattern = shape == TermShape::Number ? QStringLiteral("[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]*");
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

// SilentAbort unwinds the click handler, so Button1Click neither filters nor closes. Being
// noreturn, callers need nothing after the call.
[[noreturn]] void refuse(QWidget *control, const QString &message)
{
    ShowSysMessage(1, message);
    control->setFocus(Qt::OtherFocusReason);
    throw SilentAbort();
}
} // namespace

SearchDialogBase::SearchDialogBase(const SearchDialogSpec &spec, QWidget *owner) : FormBase(owner), m_spec(spec)
{
    setObjectName(QString::fromUtf8(spec.objectName));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFont(songtiFont());
    setKeyPreview(true);

    ADOQryTemp = NewQuery(this, QStringLiteral("ADOQryTemp"));
    // Null when the dialog fills while showing, so nothing may use Timer1 without checking it.
    Timer1 = spec.fillWhileShowing ? nullptr : new SetupTimer(this, [this] { Timer1Timer(); });

    // The controls must exist before the EditID lookup, because control() finds children by object
    // name. The table must hold a field named EditID that yields a QLineEdit (Number, bounds, or
    // Text without a list), or construction throws.
    for (const SearchField &field : spec.fields)
        createControl(field);
    EditID = control<QLineEdit>(QStringLiteral("EditID"));
    if (!EditID)
        throw std::logic_error("a search dialog's table lacks its EditID");
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Button1 = new QPushButton(QStringLiteral("查询"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &SearchDialogBase::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &SearchDialogBase::Button2Click);

    // Both look controls and buttons up, so they must run after every createControl and after
    // Button1 and Button2 exist.
    buildLayout();
    applyKeyboardOrder();
}

QWidget *SearchDialogBase::createControl(const SearchField &field)
{
    QWidget *widget = nullptr;
    switch (field.shape) {
    case TermShape::Number:
    case TermShape::AtLeast:
    case TermShape::AtMost: {
        auto *edit = new QLineEdit(this);
        edit->setValidator(numberKeys(field.shape, edit));
        widget = edit;
        break;
    }
    case TermShape::Text:
        // dictList is dereferenced, so it must be "" rather than null for a free edit. A drop-down
        // stays editable but never adds typed text to its list.
        if (*field.dictList) {
            auto *combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            BindDictCombo(combo, QString::fromUtf8(field.dictList));
            widget = combo;
        } else {
            widget = new QLineEdit(this);
        }
        break;
    case TermShape::DateFrom:
    case TermShape::DateTo:
        widget = new DBDateTimeEdit(this, DBDateTimeEdit::Kind::Date);
        break;
    case TermShape::Flag:
        widget = new QCheckBox(this);
        break;
    }
    // control(), buildLayout and the fill list find the widget again by this name, so component
    // names must differ within one dialog.
    widget->setObjectName(QString::fromUtf8(field.component));
    // Check boxes keep their natural size; every other box gets the fixed minimum width.
    if (field.shape != TermShape::Flag)
        widget->setMinimumWidth(fontMetrics().horizontalAdvance(QString(BoxChars, QChar(0x4E2D))));
    return widget;
}

void SearchDialogBase::buildLayout()
{
    auto *boxes = new QGridLayout;
    boxes->setHorizontalSpacing(6);
    boxes->setVerticalSpacing(6);
    for (const SearchField &field : m_spec.fields) {
        QWidget *widget = control(QString::fromUtf8(field.component));
        // 'L' gives grid columns 0 and 1 (label, box); any other side gives 2 and 3. Rows are
        // 1-based, so {'R', 3} puts its label at grid row 2, column 2, and its box at column 3.
        const int column = field.side == 'L' ? 0 : 2;
        auto *label = new QLabel(QString::fromUtf8(field.label), this);
        SetCaptionLabel(label, widget);
        if (column > 0)
            label->setContentsMargins(ColumnGap, 0, 0, 0);
        boxes->addWidget(label, field.row - 1, column, Qt::AlignRight | Qt::AlignVCenter);
        boxes->addWidget(widget, field.row - 1, column + 1, field.shape == TermShape::Flag ? Qt::AlignLeft : Qt::Alignment());
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto *layout = new QVBoxLayout(this);
    // The dialog's size follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(boxes);
    layout->addSpacing(4);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);
}

void SearchDialogBase::applyKeyboardOrder()
{
    std::vector<const SearchField *> ordered;
    for (const SearchField &field : m_spec.fields)
        ordered.push_back(&field);
    // A stable sort keeps table order among equal tab values. In the rent-house table,
    // ComboBoxOper is second in the table but has tab 13, so it comes last before the buttons.
    std::stable_sort(ordered.begin(), ordered.end(), [](const SearchField *a, const SearchField *b) { return a->tab < b->tab; });
    std::vector<QWidget *> chain;
    for (const SearchField *field : ordered)
        chain.push_back(control(QString::fromUtf8(field->component)));
    chain.push_back(Button1);
    chain.push_back(Button2);
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void SearchDialogBase::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Only the program's own show centres the dialog and may fill it. A show sent by the window
    // system, such as restoring from minimised, leaves position and contents as they are.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    if (m_spec.fillWhileShowing)
        fillDropDowns();
}

void SearchDialogBase::Timer1Timer()
{
    fillDropDowns();
}

// Every name in fillOrder must be a drop-down of this dialog, or control<QComboBox> returns null
// for it. On a failure, focus still moves to EditID before the error propagates.
void SearchDialogBase::fillDropDowns()
{
    try {
        for (const char *name : m_spec.fillOrder) {
            auto *combo = control<QComboBox>(QString::fromUtf8(name));
            LoadDictCombo(ADOQryTemp, DictListOf(combo), combo);
        }
    } catch (...) {
        // The drop-downs take typed text as well: the dialog stays usable.
        EditID->setFocus();
        throw;
    }
    EditID->setFocus();
}

// Reads the widget by its type, not by the field's shape. A drop-down keeps its untrimmed text
// though the length check sees it trimmed; a line edit keeps the trimmed text. An empty number box
// passes as "", but a non-empty one that NumberValue cannot read is refused.
FilterInput SearchDialogBase::inputOf(const SearchField &field)
{
    QWidget *widget = control(QString::fromUtf8(field.component));
    FilterInput input{QString::fromUtf8(field.column), field.shape, {}};
    if (auto *date = qobject_cast<DBDateTimeEdit *>(widget)) {
        CheckDateInput(date, 2);
        input.value = date->date();
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        input.value = check->isChecked();
    } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        input.value = combo->currentText();
        CheckSearchTextLength(widget, Trim(input.value.toString()), field.shape);
    } else {
        const QString text = Trim(static_cast<QLineEdit *>(widget)->text());
        CheckSearchTextLength(widget, text, field.shape);
        if (isNumberBox(field.shape) && !text.isEmpty() && NumberValue(field.shape, text).isNull())
            refuse(widget, QStringLiteral("请输入正确的数字!"));
        input.value = text;
    }
    return input;
}

FilterLine SearchDialogBase::filterLine()
{
    // Every box is read before any filter is built, so a refusal in any one of them leaves the
    // list query untouched. Inputs keep table order, which is the term order.
    QList<FilterInput> inputs;
    for (const SearchField &field : m_spec.fields)
        inputs << inputOf(field);
    return BuildFilterLine(inputs);
}

void SearchDialogBase::Button1Click()
{
    // The boxes are checked even when there is no target. m_list is a QPointer, so a list query
    // deleted meanwhile reads as null and the dialog just closes.
    const FilterLine filter = filterLine();
    if (Query *list = targetQuery())
        ApplyFilterLine(list, filter);
    close();
}

void SearchDialogBase::Button2Click()
{
    close();
}

void SearchDialogBase::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

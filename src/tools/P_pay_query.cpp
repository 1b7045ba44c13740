/*
 * The mortgage calculator dialog. Price per square metre and area are typed into two boxes, and
 * loan share and term are chosen from two lists; six read-only boxes show the results. Every show
 * refills the lists with their starting choices. An event filter passes each character typed into
 * the two input boxes through a key filter that keeps only digits, '.', Backspace and Enter.
 * "开始计算" parses both inputs, passes them with the lists' item data to ComputeMortgage and writes
 * the six results. "重新计算" empties inputs and outputs alike.
 */
#include "tools/P_pay_query.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "tools/Mortgage.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TF_pay_query *F_pay_query = nullptr;

namespace {
// A list entry: the text the user sees, and the number stored as the item's data, which
// Button1Click reads back with currentData().toInt().
struct ComboItem
{
    const char *text;
    int number;
};

// Share numbers are tenths of the price, so "7成" carries 7; term numbers are years, and each
// label's month count is years times 12, e.g. 15 years gives 180.
const ComboItem ShareItems[] = {{"2成", 2}, {"3成", 3}, {"4成", 4}, {"5成", 5}, {"6成", 6}, {"7成", 7}, {"8成", 8}};
const ComboItem TermItems[] = {{"2年(24期)", 2},   {"3年(36期)", 3},   {"4年(48期)", 4},   {"5年(60期)", 5},
                               {"6年(72期)", 6},   {"7年(84期)", 7},   {"8年(96期)", 8},   {"9年(108期)", 9},
                               {"10年(120期)", 10}, {"15年(180期)", 15}, {"20年(240期)", 20}, {"25年(300期)", 25},
                               {"30年(360期)", 30}};
// The starting choices are found by their text, so each must equal an item's text exactly;
// otherwise findText gives -1, no item is selected and currentData().toInt() yields 0.
constexpr const char *ShareAtStart = "7成";
constexpr const char *TermAtStart = "15年(180期)";

template <std::size_t N>
void fillCombo(QComboBox *combo, const ComboItem (&items)[N], const char *chosen)
{
    // Clearing first keeps repeated shows from adding the items a second time.
    combo->clear();
    for (const ComboItem &item : items)
        combo->addItem(QString::fromUtf8(item.text), item.number);
    combo->setCurrentIndex(combo->findText(QString::fromUtf8(chosen)));
}

QLabel *caption(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

QLineEdit *inputBox(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(130);
    return edit;
}

// An output: read-only, without a border, in the colour of a button's face.
QLineEdit *outputBox(QWidget *parent, const char *name)
{
    // Built on inputBox, so outputs get the same 130-pixel width and line up with the inputs.
    QLineEdit *edit = inputBox(parent, name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    QPalette face = edit->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    edit->setPalette(face);
    return edit;
}

QComboBox *listBox(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    combo->setFixedWidth(130);
    return combo;
}

// QChar(8) is Backspace and QChar(13) is carriage return. A rejected key becomes a null QChar,
// which eventFilter treats as "swallow this key". Several dots can still get through, so
// Button1Click parses the text again.
void filterNumberKey(QChar &key)
{
    const bool allowed = (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('.')
                         || key == QChar(8) || key == QChar(13);
    if (!allowed)
        key = QChar();
}
} // namespace

TF_pay_query::TF_pay_query(QWidget *owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("F_pay_query"));
    setWindowTitle(QStringLiteral("按揭计算器"));
    // Only the title, the system menu and the close button are shown; there is no minimize or
    // maximize button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(songtiFont());
    setKeyPreview(true);

    Panel1 = new QLabel(QStringLiteral("2002.02.21起实施"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumHeight(28);

    EditPrice = inputBox(this, "EditPrice");
    EditArea = inputBox(this, "EditArea");
    ComboBoxajcs = listBox(this, "ComboBoxajcs");
    ComboBoxajys = listBox(this, "ComboBoxajys");
    Editfkze = outputBox(this, "Editfkze");
    Editdgze = outputBox(this, "Editdgze");
    Editsqfk = outputBox(this, "Editsqfk");
    Edityjhk = outputBox(this, "Edityjhk");
    Edithkze = outputBox(this, "Edithkze");
    Editzfxk = outputBox(this, "Editzfxk");
    // Only the two inputs are watched, so eventFilter sees their key presses before the boxes do.
    EditPrice->installEventFilter(this);
    EditArea->installEventFilter(this);

    // Each row gives a caption, its control and an optional unit; an empty unit adds no third
    // cell.
    const QString yuan = QStringLiteral("元");
    const struct
    {
        const char *label;
        QWidget *control;
        QString unit;
    } rows[] = {
        {"单价：", EditPrice, QStringLiteral("元/平米")}, {"面积：", EditArea, QStringLiteral("平米")},
        {"按揭成数：", ComboBoxajcs, {}},                  {"按揭年数：", ComboBoxajys, {}},
        {"房款总额：", Editfkze, yuan},                    {"贷款总额：", Editdgze, yuan},
        {"首期付款：", Editsqfk, yuan},                    {"月均还款：", Edityjhk, yuan},
        {"还款总额：", Edithkze, yuan},                    {"支付息款：", Editzfxk, yuan},
    };
    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(8);
    int row = 0;
    for (const auto &[label, control, unit] : rows) {
        QLabel *text = caption(this, QString::fromUtf8(label));
        text->setBuddy(control);
        fields->addWidget(text, row, 0, Qt::AlignRight);
        fields->addWidget(control, row, 1);
        if (!unit.isEmpty())
            fields->addWidget(caption(this, unit), row, 2);
        ++row;
    }
    // Keeps the unit column the same width on rows that have no unit.
    fields->setColumnMinimumWidth(2, 50);

    QLabel *noteMark = caption(this, QStringLiteral("注意："));
    QPalette red = noteMark->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    noteMark->setPalette(red);
    auto *note = new QHBoxLayout;
    note->addWidget(noteMark);
    note->addWidget(caption(this, QStringLiteral("贷款总额以万为单位四舍五入")));
    note->addStretch();

    Button1 = new QPushButton(QStringLiteral("开始计算"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("重新计算"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("取消"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    for (QPushButton *button : {Button1, Button2, Button3}) {
        button->setMinimumWidth(72);
        buttons->addWidget(button);
    }

    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 0, 24, 0);
    body->setSpacing(12);
    body->addLayout(fields);
    body->addLayout(note);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(14);
    layout->addWidget(Panel1);
    layout->addLayout(body);
    // The window takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab moves in visual order, through the read-only outputs as well; the loop links each
    // neighbouring pair, ending with Button2 to Button3.
    QWidget *order[] = {EditPrice, EditArea, ComboBoxajcs, ComboBoxajys, Editfkze, Editdgze, Editsqfk,
                        Edityjhk,  Edithkze,  Editzfxk,     Button1,      Button2,  Button3};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(Button1, &QPushButton::clicked, this, &TF_pay_query::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_pay_query::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
}

void TF_pay_query::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Spontaneous shows come from the window system, for example restoring the window from
    // minimized; skipping them keeps the window from re-centring and the lists from resetting.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    FormShow();
    EditPrice->setFocus(Qt::OtherFocusReason);
}

// Each show resets both lists to "7成" and fifteen years; the typed price and area stay.
void TF_pay_query::FormShow()
{
    fillCombo(ComboBoxajcs, ShareItems, ShareAtStart);
    fillCombo(ComboBoxajys, TermItems, TermAtStart);
}

void TF_pay_query::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

static bool isFormKey(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up
           || key == Qt::Key_Down;
}

// Returning true drops the key press, so the box never receives the character; every other event
// goes on to FormBase.
bool TF_pay_query::eventFilter(QObject *watched, QEvent *event)
{
    // Keys the form handles (Esc, Enter, arrows) never reach the boxes' character filter.
    if (event->type() == QEvent::KeyPress && (watched == EditPrice || watched == EditArea)
        && !isFormKey(static_cast<QKeyEvent *>(event)->key())) {
        // A key press that yields no character, such as a bare modifier key, is not filtered.
        QChar key = TypedCharacter(static_cast<QKeyEvent *>(event));
        if (!key.isNull()) {
            if (watched == EditPrice)
                EditPriceKeyPress(key);
            else
                EditAreaKeyPress(key);
            // A null key here means the filter rejected the character.
            if (key.isNull())
                return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void TF_pay_query::EditPriceKeyPress(QChar &key)
{
    filterNumberKey(key);
}

void TF_pay_query::EditAreaKeyPress(QChar &key)
{
    filterNumberKey(key);
}

// Price is checked before area, so only the first bad input is reported; on any error the outputs
// keep their old values.
void TF_pay_query::Button1Click()
{
    // A pasted text is held to the rule of the key filter; a minus sign gets a word of its own.
    const struct
    {
        QLineEdit *box;
        const char *notANumber;
        const char *negative;
    } inputs[] = {{EditPrice, "单价请输入数值!", "单价不能为负数!"}, {EditArea, "面积请输入数值!", "面积不能为负数!"}};
    Amount values[2];
    for (int i = 0; i < 2; ++i) {
        const QString text = Trim(inputs[i].box->text());
        const auto value = ParseAmount(text);
        if (!value) {
            // For example, "-12" fails to parse but "12" parses, so the negative message is shown;
            // "abc" gets the not-a-number message.
            const bool negative = text.startsWith(QLatin1Char('-')) && ParseAmount(text.mid(1));
            ShowSysMessage(1, QString::fromUtf8(negative ? inputs[i].negative : inputs[i].notANumber));
            inputs[i].box->setFocus(Qt::OtherFocusReason);
            return;
        }
        values[i] = *value;
    }
    // The list data are the share in tenths and the term in years, e.g. 7 and 15 for the starting
    // choices.
    const MortgageResult result = ComputeMortgage(values[0], values[1], ComboBoxajcs->currentData().toInt(),
                                                  ComboBoxajys->currentData().toInt());
    Editdgze->setText(FormatAmount(result.loan));
    Editsqfk->setText(FormatAmount(result.downPayment));
    Edityjhk->setText(FormatAmount(result.monthlyPayment));
    Editfkze->setText(FormatAmount(result.totalPrice));
    Editzfxk->setText(FormatAmount(result.interest));
    Edithkze->setText(FormatAmount(result.totalRepayment));
}

// Both inputs and all six outputs are emptied; the two lists keep their current choices.
void TF_pay_query::Button2Click()
{
    for (QLineEdit *edit : {EditPrice, EditArea, Editfkze, Editdgze, Editsqfk, Edityjhk, Edithkze, Editzfxk})
        edit->clear();
}

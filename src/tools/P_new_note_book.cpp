/*
 * Builds the to-do editor, whose data-aware controls are bound to the list's DataSource1, so they
 * read and write the list's current ADOQry1 row directly. The list calls append() or edit() before
 * showing it. Saving posts and closes, 新增 posts and appends a fresh row with bis set, and closing
 * cancels an insert or edit still pending. Both saving paths first pass entryChecked.
 */
#include "tools/P_new_note_book.h"
#include "platform/db/DateFormats.h"
#include "platform/db/Query.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/DoubleClickEcho.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "tools/P_note_book.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <stdexcept>

TF_new_note_book *F_new_note_book = nullptr;

namespace {
TF_note_book *listOf(QWidget *owner)
{
    auto *list = qobject_cast<TF_note_book *>(owner);
    // The throw happens in the initializer list, before any control is built, since every control
    // binds through m_list.
    if (!list)
        throw std::logic_error("the to-do editor is opened only by the to-do list");
    return list;
}

// The control is parented to the form, which owns and deletes it, and is bound to one field of the
// given source.
template <class Control>
Control *boundControl(QWidget *form, const char *name, const QString &field, DataSource *source)
{
    auto *control = new Control(form);
    control->setObjectName(QString::fromLatin1(name));
    control->setDataField(field);
    control->setDataSource(source);
    return control;
}

// Days up to and including this one are refused as planned dates.
const QString EarliestRefusedDay = QStringLiteral("2000-01-01");
} // namespace

TF_new_note_book::TF_new_note_book(QWidget *owner) : FormBase(owner), m_list(listOf(owner))
{
    setObjectName(QStringLiteral("F_new_note_book"));
    setWindowTitle(QStringLiteral("待办提醒事情"));
    setKeyPreview(true);
    setFont(songtiFont());

    // All controls share the list's data source, so this editor opens no query of its own.
    DataSource *row = m_list->DataSource1;
    DBEdit3 = boundControl<DBEdit>(this, "DBEdit3", QStringLiteral("ievent_id"), row);
    DBEdit3->setReadOnly(true);
    DBEdit3->setToolTip(QStringLiteral("系统自动编号"));
    SetButtonFaceColor(DBEdit3, true);
    DBCheckBox1 = boundControl<DBCheckBox>(this, "DBCheckBox1", QStringLiteral("bis"), row);
    DBEdit1 = boundControl<DBEdit>(this, "DBEdit1", QStringLiteral("cabstrcat"), row);
    DBDateTimeEditEh2 = boundControl<DBDateTimeEdit>(this, "DBDateTimeEditEh2", QStringLiteral("ddate"), row);
    DBDateTimeEditEh2->setKind(DBDateTimeEdit::Kind::DateTime);
    // cday_week is the list query's calculated field, filled by FillWeekday from ddate. It
    // therefore cannot be typed into and is kept out of focus.
    DBEdit2 = boundControl<DBEdit>(this, "DBEdit2", QStringLiteral("cday_week"), row);
    DBEdit2->setReadOnly(true);
    DBEdit2->setFrame(false);
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    SetButtonFaceColor(DBEdit2, true);
    DBEdit2->setFixedWidth(40);
    DBMemo1 = boundControl<DBMemo>(this, "DBMemo1", QStringLiteral("cdetail"), row);
    DBMemo1->setFixedHeight(110);
    for (QWidget *edit : {static_cast<QWidget *>(DBEdit3), static_cast<QWidget *>(DBEdit1),
                          static_cast<QWidget *>(DBDateTimeEditEh2)})
        edit->setMinimumWidth(200);

    ButtonNew = new QPushButton(QStringLiteral("新增"), this);
    ButtonNew->setObjectName(QStringLiteral("ButtonNew"));
    ButtonSave = new QPushButton(QStringLiteral("保存"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonCancel = new QPushButton(QStringLiteral("取消"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    setEntryButtons(ButtonNew, ButtonSave);

    auto *fields = new QGridLayout;
    const std::pair<const char *, QWidget *> rows[] = {
        {"待办事情编号：", DBEdit3}, {"还要提醒吗？", DBCheckBox1}, {"待办事情摘要：", DBEdit1},
        {"预计办事时间：", DBDateTimeEditEh2}, {"星期：", DBEdit2}, {"详细内容：", DBMemo1}};
    int line = 0;
    for (const auto &[caption, control] : rows) {
        auto *label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(line + 1));
        SetCaptionLabel(label, control);
        // The memo is 110 high, so its caption sits at the top rather than centred.
        fields->addWidget(label, line, 0, Qt::AlignRight | (control == DBMemo1 ? Qt::AlignTop : Qt::AlignVCenter));
        fields->addWidget(control, line, 1, control == DBEdit2 ? Qt::AlignLeft : Qt::Alignment());
        ++line;
    }
    fields->setColumnMinimumWidth(1, 320);
    // "新增" and "保存" take the same place: the opener shows one of them.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonNew);
    buttons->addWidget(ButtonSave);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // DBEdit2 is left out of the tab chain because it takes no focus.
    setTabOrder(DBEdit3, DBCheckBox1);
    setTabOrder(DBCheckBox1, DBEdit1);
    setTabOrder(DBEdit1, DBDateTimeEditEh2);
    setTabOrder(DBDateTimeEditEh2, DBMemo1);
    setTabOrder(DBMemo1, ButtonNew);
    setTabOrder(ButtonNew, ButtonSave);
    setTabOrder(ButtonSave, ButtonCancel);

    connect(ButtonSave, &QPushButton::clicked, this, &TF_new_note_book::ButtonSaveClick);
    connect(ButtonNew, &QPushButton::clicked, this, &TF_new_note_book::ButtonNewClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TF_new_note_book::ButtonCancelClick);
}

void TF_new_note_book::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Shows coming from the window system, such as a restore, neither re-centre the window nor
    // move the focus.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_new_note_book::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

bool TF_new_note_book::entryChecked()
{
    CheckEmptyEdit(DBEdit1, QStringLiteral("待办事情摘要不能为空!"));
    // ddate is read from the row as ISO date text and compared as text, which follows date order
    // for four-digit years. So "2000-01-02" passes, while "2000-01-01", and an empty text from a
    // null moment, are refused.
    const QString day = m_list->ADOQry1->fieldByName(QStringLiteral("ddate")).asDateTime().toString(IsoDate);
    if (day > EarliestRefusedDay)
        return true;
    ShowSysMessage(1, QStringLiteral("请输入正确的预计办事时间!"));
    DBDateTimeEditEh2->setFocus(Qt::OtherFocusReason);
    return false;
}

void TF_new_note_book::ButtonSaveClick()
{
    if (!entryChecked())
        return;
    // post() ends the insert or edit state, so the FormClose that runs on closing finds nothing to
    // cancel.
    m_list->ADOQry1->post();
    close();
}

void TF_new_note_book::ButtonNewClick()
{
    if (!entryChecked())
        return;
    Query *rows = m_list->ADOQry1;
    // The checked row is stored before append() opens a new one. Reminding is switched on for the
    // new row, as the list does when it adds.
    rows->post();
    rows->append();
    rows->fieldByName(QStringLiteral("bis")).setValue(true);
    FormClearedByClick(this);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_new_note_book::ButtonCancelClick()
{
    close();
}

void TF_new_note_book::FormClose()
{
    Query *rows = m_list->ADOQry1;
    // An insert or edit left open is discarded on close, so an appended row that was never posted
    // is dropped, and an edited row keeps its stored values.
    if (rows->state() == DataSetState::Insert || rows->state() == DataSetState::Edit)
        rows->cancel();
}

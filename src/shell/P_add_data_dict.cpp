/*
 * Implements the entry dialog that adds values to one list of the dictionary editor, and the
 * duplicate test it uses. The two edits are bound to the editor's DataSource1, so what is typed
 * lands in the current row of the editor's ADOQry1. Each accepted "新增" posts that row and appends
 * the next, and closing cancels a row still pending. The duplicate test runs in the editor's
 * ADOQryTemp against the editor's current list name. The dialog can only be created with a
 * TF_data_dict as its owner.
 */
#include "shell/P_add_data_dict.h"
#include "platform/db/Query.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/DataControls.h"
#include "platform/widgets/ScreenPlacement.h"
#include "shell/P_SystemModal.h"
#include "shell/P_data_dict.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

TF_add_data_dict *F_add_data_dict = nullptr;

bool DictEntryExists(Query *scratch, const QString &listName, const QString &value)
{
    // Both values are bound: an entry may hold quotes, and `%` or `_` in it
    // are plain characters to an equality test. Latin letters match without
    // regard to case, as "abc" and "ABC" are one entry to a user.
    OpenQuerySQL(scratch, QStringLiteral("select 1 from data_dict where cfield_name=?"),
                 QStringLiteral(" and cfield_value=? COLLATE NOCASE"), {listName, value});
    // One returned row is enough to make the value a duplicate; the value is bound as given and
    // not trimmed here, so callers trim it first.
    return !scratch->isEmpty();
}

namespace {
TF_data_dict *editorOf(QWidget *owner)
{
    // Any other owner, or none, throws std::logic_error from the constructor's initializer list,
    // so m_editor is never null once the dialog exists.
    auto *editor = qobject_cast<TF_data_dict *>(owner);
    if (!editor)
        throw std::logic_error("the dictionary entry dialog is opened only by the dictionary editor");
    return editor;
}
} // namespace

TF_add_data_dict::TF_add_data_dict(QWidget *owner) : FormBase(owner), m_editor(editorOf(owner))
{
    setObjectName(QStringLiteral("F_add_data_dict"));
    setWindowTitle(QStringLiteral("新增列表"));
    // Key preview sends keys to FormKeyDown, which gives Enter and the arrows their focus moves
    // and lets Esc close the dialog.
    setKeyPreview(true);

    Label1 = new QLabel(QStringLiteral("列表内容:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBEditFieldValue = new DBEdit(this);
    DBEditFieldValue->setObjectName(QStringLiteral("DBEditFieldValue"));
    DBEditFieldValue->setDataField(QStringLiteral("cfield_value"));
    // Binding both edits to the editor's DataSource1 makes them show and change the editor's
    // current row instead of holding text of their own.
    DBEditFieldValue->setDataSource(m_editor->DataSource1);
    Label2 = new QLabel(QStringLiteral("备注:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    DBEditMemo = new DBEdit(this);
    DBEditMemo->setObjectName(QStringLiteral("DBEditMemo"));
    DBEditMemo->setDataField(QStringLiteral("cmemo"));
    DBEditMemo->setDataSource(m_editor->DataSource1);
    for (DBEdit *edit : {DBEditFieldValue, DBEditMemo})
        edit->setMinimumWidth(240);
    SetCaptionLabel(Label1, DBEditFieldValue);
    SetCaptionLabel(Label2, DBEditMemo);

    ButtonNew = new QPushButton(QStringLiteral("新增"), this);
    ButtonNew->setObjectName(QStringLiteral("ButtonNew"));
    ButtonCancel = new QPushButton(QStringLiteral("取消"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(DBEditFieldValue, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight);
    fields->addWidget(DBEditMemo, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonNew);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(DBEditFieldValue, DBEditMemo);
    setTabOrder(DBEditMemo, ButtonNew);
    setTabOrder(ButtonNew, ButtonCancel);

    connect(ButtonNew, &QPushButton::clicked, this, &TF_add_data_dict::ButtonNewClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TF_add_data_dict::ButtonCancelClick);
}

void TF_add_data_dict::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    centreOnScreen(this);
    // The value field takes the focus on every show, ready for the first entry.
    DBEditFieldValue->setFocus(Qt::OtherFocusReason);
}

void TF_add_data_dict::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

void TF_add_data_dict::ButtonNewClick()
{
    // An empty or all-blank value throws SilentAbort here, so nothing below runs and the pending
    // row stays as it is.
    CheckEmptyEdit(DBEditFieldValue, QStringLiteral("请输入列表内容!"));
    // The test uses the trimmed text, so " abc " is refused when "abc" is already in the list.
    if (DictEntryExists(m_editor->ADOQryTemp, m_editor->listName(), Trim(DBEditFieldValue->text()))) {
        ShowSysMessage(1, QStringLiteral("已存在该列表内容,请重新输入!"));
    } else {
        // Stored as typed; the editor's after-insert handler names the next row's list.
        m_editor->ADOQry1->post();
        // Append begins the next pending row at once, so the edits now show that new row.
        m_editor->ADOQry1->append();
    }
    // The focus returns to the value field whether the entry was stored or refused.
    DBEditFieldValue->setFocus(Qt::OtherFocusReason);
}

void TF_add_data_dict::ButtonCancelClick()
{
    close();
}

void TF_add_data_dict::FormClose()
{
    Query *rows = m_editor->ADOQry1;
    // A row still being inserted or edited is dropped: after two entries, the third row begun by
    // append is in Insert and is cancelled here, while the two posted rows remain.
    if (rows->state() == DataSetState::Insert || rows->state() == DataSetState::Edit)
        rows->cancel();
}

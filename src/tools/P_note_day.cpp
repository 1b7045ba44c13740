/*
 * Builds the dialog that edits the note_day settings row: how many days ahead to-dos (ievent) and
 * rental ends (irent) are reminded of, each chosen from 0 to 10. Each show from code reopens the
 * table and puts its current row into edit state, or appends a row when the table is empty. 确定
 * posts and closes, and any close cancels a change still pending.
 */
#include "tools/P_note_day.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/CaptionLabel.h"
#include "platform/widgets/DataControls.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TF_note_day *F_note_day = nullptr;

namespace {
QLabel *namedLabel(QWidget *parent, const char *name, const char *caption)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

DBComboBox *daysBox(QWidget *parent, const char *name, const QString &field, DataSource *source)
{
    auto *box = new DBComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The loop gives eleven items, "0" to "10". They are added before the box is bound to its
    // field of the settings row.
    for (int days = 0; days <= 10; ++days)
        box->addItem(QString::number(days));
    box->setDataField(field);
    box->setDataSource(source);
    box->setFixedWidth(70);
    return box;
}
} // namespace

TF_note_day::TF_note_day(QWidget *owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("F_note_day"));
    setWindowTitle(QStringLiteral("设置提醒天数"));
    setKeyPreview(true);
    setFont(songtiFont());

    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);

    Label1 = namedLabel(this, "Label1", "待办事情提前：");
    DBComboBox1 = daysBox(this, "DBComboBox1", QStringLiteral("ievent"), DataSource1);
    Label5 = namedLabel(this, "Label5", "天提醒");
    Label3 = namedLabel(this, "Label3", "出租房到期提前：");
    DBComboBox3 = daysBox(this, "DBComboBox3", QStringLiteral("irent"), DataSource1);
    Label7 = namedLabel(this, "Label7", "天提醒");
    SetCaptionLabel(Label1, DBComboBox1);
    SetCaptionLabel(Label3, DBComboBox3);
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(DBComboBox1, 0, 1);
    fields->addWidget(Label5, 0, 2);
    fields->addWidget(Label3, 1, 0, Qt::AlignRight);
    fields->addWidget(DBComboBox3, 1, 1);
    fields->addWidget(Label7, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The labels take no focus, so tabbing runs from the two boxes to the buttons.
    setTabOrder(DBComboBox1, DBComboBox3);
    setTabOrder(DBComboBox3, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TF_note_day::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_note_day::Button2Click);
}

void TF_note_day::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TF_note_day::FormShow()
{
    centreOnScreen(this);
    // The table is read without a filter; only the current row after opening is edited.
    OpenQuerySQL(ADOQry1, QStringLiteral("select * from note_day"), QString());
    // With no row yet, "确定" creates the single one.
    if (ADOQry1->isEmpty())
        ADOQry1->append();
    else
        ADOQry1->edit();
    DBComboBox1->setFocus(Qt::OtherFocusReason);
}

void TF_note_day::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

void TF_note_day::Button1Click()
{
    // post() stores the inserted or edited row and ends that state, so the FormClose run on
    // closing has nothing to cancel.
    ADOQry1->post();
    close();
}

void TF_note_day::Button2Click()
{
    close();
}

void TF_note_day::FormClose()
{
    // Closing without 确定 drops the pending change. An empty table stays empty because the appended
    // row is cancelled.
    if (ADOQry1->state() == DataSetState::Insert || ADOQry1->state() == DataSetState::Edit)
        ADOQry1->cancel();
}

/*
 * The date range dialog of the staff ranking. OpenRankingDialog shows it modally over a list, with
 * Tag set to the mode and the caption beside the from box taken from that mode's spec. "统计" looks
 * up the mode by Tag, checks both dates, builds the grouped statement, declares the kinds of the
 * total columns, opens ADOQry1 and shows the result window on DataSource1. The query belongs to
 * this dialog, so the result grid reads it while the dialog stays open underneath.
 */
#include "tools/P_sum_date.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBDateTimeEdit.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/ScreenCentre.h"
#include "tools/P_sum_result.h"
#include "tools/RankingModes.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TF_sum_date *F_sum_date = nullptr;

namespace {
QLabel *namedLabel(QWidget *parent, const char *name, const char *caption, QWidget *buddy)
{
    auto *label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

DBDateTimeEdit *dateBox(QWidget *parent, const char *name)
{
    auto *box = new DBDateTimeEdit(parent, DBDateTimeEdit::Kind::Date);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton *namedButton(QWidget *parent, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
} // namespace

TF_sum_date::TF_sum_date(QWidget *owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("F_sum_date"));
    setWindowTitle(QStringLiteral("日期"));
    setFont(songtiFont());
    // Enter moves on and Esc closes, as in the other small dialogs.
    setKeyPreview(true);

    // This query holds the ranking; DataSource1, made next, is the handle passed to the result
    // window.
    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);

    DBDateTimeEditEh1 = dateBox(this, "DBDateTimeEditEh1");
    DBDateTimeEditEh2 = dateBox(this, "DBDateTimeEditEh2");
    Label2 = namedLabel(this, "Label2", "登记日期：", DBDateTimeEditEh1);
    Label5 = namedLabel(this, "Label5", "到：", DBDateTimeEditEh2);
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Button1 = namedButton(this, "Button1", "统计");
    Button2 = namedButton(this, "Button2", "取消");

    auto *dates = new QHBoxLayout;
    dates->addWidget(Label2);
    dates->addWidget(DBDateTimeEditEh1);
    dates->addSpacing(8);
    dates->addWidget(Label5);
    dates->addWidget(DBDateTimeEditEh2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(dates);
    layout->addSpacing(6);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(DBDateTimeEditEh1, DBDateTimeEditEh2);
    setTabOrder(DBDateTimeEditEh2, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TF_sum_date::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_sum_date::Button2Click);
}

void TF_sum_date::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    // Only the application's own show re-centres the dialog and puts focus on the from box.
    if (event->spontaneous())
        return;
    centreOnScreen(this);
    DBDateTimeEditEh1->setFocus(Qt::OtherFocusReason);
}

void TF_sum_date::FormKeyDown(int &key)
{
    HandleFormKey(this, key);
}

void TF_sum_date::Button1Click()
{
    // If Tag matches no mode, the click does nothing.
    const RankingModeSpec *mode = FindRankingMode(Tag);
    if (!mode)
        return;
    // A half-typed or impossible day is refused here rather than by the database.
    CheckDateInput(DBDateTimeEditEh1, 2);
    CheckDateInput(DBDateTimeEditEh2, 2);
    const RankingStatement ranking = BuildRankingStatement(*mode, DBDateTimeEditEh1->date(), DBDateTimeEditEh2->date());
    // The kinds are set before the query opens, so the count and sum columns have a kind even when
    // no rows come back.
    DeclareRankingTotals(ADOQry1, *mode);
    OpenQuerySQL(ADOQry1, ranking.line1, ranking.line2, ranking.values);
    // The result window opens with this dialog's Tag and receives DataSource1 before it shows, so
    // its show code finds the query's columns in place.
    ShowModalForm(F_sum_result, this, Tag, EntryButtons::Unchanged,
                  [this](TF_sum_result &result) { result.setRankingSource(DataSource1); });
}

void TF_sum_date::Button2Click()
{
    close();
}

// For an unknown mode the dialog still opens with its default caption, but "统计" then does nothing.
void OpenRankingDialog(QWidget *list, int mode)
{
    const RankingModeSpec *spec = FindRankingMode(mode);
    ShowModalForm(F_sum_date, list, mode, EntryButtons::Unchanged, [spec](TF_sum_date &dialog) {
        if (spec)
            dialog.Label2->setText(QString::fromUtf8(spec->fromLabel));
    });
}

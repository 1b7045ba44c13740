/*
 * Edits one list of the data_dict table and ties dictionary drop-downs to it. BindDictCombo
 * records a list name on a QComboBox and routes the user's choices to DictComboSelect, which opens
 * the editor only for the last item. openList then loads the rows whose cfield_name is that list,
 * and new rows receive the list name as they are inserted. FormClose refills the originating
 * drop-down and selects the entry at the grid's current row.
 */
#include "shell/P_data_dict.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/grid/DataGrid.h"
#include "platform/widgets/ScreenPlacement.h"
#include "shell/P_DataModule.h"
#include "shell/P_SystemModal.h"
#include "shell/P_add_data_dict.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

TF_data_dict *F_data_dict = nullptr;

namespace {
// Name of the dynamic property that holds the bound list. DictListOf reads it back, and an unbound
// drop-down yields an empty name.
constexpr const char *DictListProperty = "dictListName";
}

TF_data_dict::TF_data_dict(QWidget *owner) : FormBase(owner)
{
    setObjectName(QStringLiteral("F_data_dict"));
    setWindowTitle(QStringLiteral("编辑列表"));

    ADOQry1 = NewQuery(this, QStringLiteral("ADOQry1"));
    DataSource1 = NewDataSource(this, QStringLiteral("DataSource1"), ADOQry1);
    // Every new row belongs to the list on show. Connected after the data
    // source, so the grid has its new row before the list name is written.
    connect(ADOQry1, &Query::rowInserted, this, &TF_data_dict::ADOQry1AfterInsert);
    ADOQryTemp = NewQuery(this, QStringLiteral("ADOQryTemp"));

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({{QStringLiteral("cfield_value"), QStringLiteral("列表内容"), 170},
                           {QStringLiteral("cmemo"), QStringLiteral("备注"), 230}});
    DBGridEh1->setRowSelect(true);
    DBGridEh1->setAlwaysShowSelection(true);
    DBGridEh1->setDataSource(DataSource1);
    DBGridEh1->setFixedSize(420, 280);

    ButtonOK = new QPushButton(QStringLiteral("新增"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonDelete = new QPushButton(QStringLiteral("删除"), this);
    ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
    ButtonExit = new QPushButton(QStringLiteral("退出"), this);
    ButtonExit->setObjectName(QStringLiteral("ButtonExit"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonDelete);
    buttons->addWidget(ButtonExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGridEh1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(DBGridEh1, ButtonOK);
    setTabOrder(ButtonOK, ButtonDelete);
    setTabOrder(ButtonDelete, ButtonExit);

    connect(ButtonOK, &QPushButton::clicked, this, &TF_data_dict::ButtonOKClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TF_data_dict::ButtonDeleteClick);
    connect(ButtonExit, &QPushButton::clicked, this, &TF_data_dict::ButtonExitClick);
    // A double-click closes the form like the exit button, so FormClose picks the double-clicked
    // entry for the drop-down.
    connect(DBGridEh1, &DataGrid::dblClick, this, &TF_data_dict::ButtonExitClick);
}

void TF_data_dict::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    centreOnScreen(this);
}

void TF_data_dict::DictComboSelect(QWidget *owner, QComboBox *combo, const QString &listName)
{
    // For a drop-down of 5 items, index 4 opens the editor and indexes 0 to 3 return. An empty
    // drop-down always returns.
    if (combo->count() == 0 || combo->currentIndex() != combo->count() - 1)
        return;
    ShowModalForm<TF_data_dict>(F_data_dict, owner, 0, EntryButtons::Unchanged,
                                [combo, &listName](TF_data_dict &editor) { editor.openList(combo, listName); });
}

void TF_data_dict::openList(QComboBox *combo, const QString &listName)
{
    FListName = listName;
    FCombo = combo;
    OpenQuerySQL(ADOQry1, QStringLiteral("select * from data_dict where cfield_name=?"), QString(), {FListName});
}

void TF_data_dict::ADOQry1AfterInsert()
{
    ADOQry1->fieldByName(QStringLiteral("cfield_name")).setValue(FListName);
}

void TF_data_dict::ButtonOKClick()
{
    // The append fires rowInserted, so the new row already carries the list name when the entry
    // dialog opens to fill it.
    ADOQry1->append();
    ShowModalForm<TF_add_data_dict>(F_add_data_dict, this, 0);
}

void TF_data_dict::ButtonDeleteClick()
{
    // Nothing happens on an empty list. Otherwise any ConfirmBox result other than 2 deletes the
    // current row.
    if (!ADOQry1->isEmpty() && ConfirmBox(QStringLiteral("是否真的要删除?")) != 2)
        ADOQry1->remove();
}

void TF_data_dict::ButtonExitClick()
{
    close();
}

void TF_data_dict::FormClose()
{
    // FCombo is a QPointer: it is null before openList has run or once the drop-down has been
    // destroyed, and then nothing is refilled.
    if (!FCombo)
        return;
    LoadDictCombo(ADOQryTemp, FListName, FCombo);
    // The value is trimmed, so a stored "abc " is looked up as "abc". With no open query or no
    // rows the text is empty.
    const QString current = ADOQry1->isActive() && !ADOQry1->isEmpty()
                                ? Trim(ADOQry1->fieldByName(QStringLiteral("cfield_value")).asString())
                                : QString();
    // Like the refill, choosing the entry here is not a choice of the user's.
    const QSignalBlocker quiet(FCombo);
    // findText returns -1 when no item matches exactly, and setCurrentIndex(-1) leaves the
    // drop-down with no item chosen.
    FCombo->setCurrentIndex(FCombo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void BindDictCombo(QComboBox *combo, const QString &listName)
{
    combo->setProperty(DictListProperty, listName);
    // activated is emitted only for the user's choices, so index changes made in code do not open
    // the editor. The connection ends with the drop-down, and listName is captured by value.
    QObject::connect(combo, &QComboBox::activated, combo, [combo, listName] {
        TF_data_dict::DictComboSelect(combo->window(), combo, listName);
    });
}

QString DictListOf(const QComboBox *combo)
{
    return combo->property(DictListProperty).toString();
}

void LoadDictCombos(Query *scratch, QWidget *form)
{
    const auto combos = form->findChildren<QComboBox *>();
    for (QComboBox *combo : combos) {
        const QString listName = DictListOf(combo);
        // Drop-downs with no bound list are skipped; findChildren also searches nested children.
        if (!listName.isEmpty())
            LoadDictCombo(scratch, listName, combo);
    }
}

void BindDictCombos(QWidget *form, std::initializer_list<DictComboBinding> bindings)
{
    for (const DictComboBinding &binding : bindings) {
        auto *combo = form->findChild<QComboBox *>(QString::fromUtf8(binding.comboName));
        if (!combo)
            throw std::logic_error(std::string("no drop-down named ") + binding.comboName);
        BindDictCombo(combo, QString::fromUtf8(binding.listName));
    }
}

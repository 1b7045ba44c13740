#pragma once
#include "platform/widgets/FormBase.h"
#include <QPointer>
#include <QString>
#include <initializer_list>

class DataGrid;
class DataSource;
class Query;
class QComboBox;
class QPushButton;

// The editor of one list of the data dictionary (`data_dict`): entries are
// added through the entry dialog and deleted here; when it closes, the
// drop-down it was opened from is filled again with the current entry chosen.
class TF_data_dict : public FormBase
{
    Q_OBJECT
public:
    explicit TF_data_dict(QWidget *owner = nullptr);

    Query *ADOQry1;          // the rows of the edited list
    DataSource *DataSource1; // of ADOQry1: the grid and the entry dialog's edits
    Query *ADOQryTemp;       // scratch: refilling the drop-down, the duplicate test
    DataGrid *DBGridEh1;
    QPushButton *ButtonOK;
    QPushButton *ButtonDelete;
    QPushButton *ButtonExit;

    QString listName() const { return FListName; }

    // The change handler of every dictionary drop-down: when its last item
    // ("编辑列表...") is chosen, opens the editor modally on `listName` (created
    // in F_data_dict, owned by `owner`) and returns when it has closed; any
    // other choice returns at once.
    static void DictComboSelect(QWidget *owner, QComboBox *combo, const QString &listName);

    void ADOQry1AfterInsert();
    void ButtonOKClick();
    void ButtonDeleteClick();
    void ButtonExitClick();

protected:
    void FormClose() override;
    void showEvent(QShowEvent *event) override;

private:
    void openList(QComboBox *combo, const QString &listName);

    QString FListName;
    QPointer<QComboBox> FCombo;
};

extern TF_data_dict *F_data_dict;

// Makes `combo` a drop-down of the dictionary list `listName`: choosing its
// last item opens the editor on that list (DictComboSelect). The list name is
// kept on the drop-down, so LoadDictCombos fills it from the same list.
void BindDictCombo(QComboBox *combo, const QString &listName);
// The list a drop-down was bound to; empty when it is not a dictionary drop-down.
QString DictListOf(const QComboBox *combo);
// Fills every dictionary drop-down among `form`'s children from its list
// (LoadDictCombo), `scratch` serving as the query.
void LoadDictCombos(Query *scratch, QWidget *form);

// Binds several drop-downs at once: a window states its dictionary drop-downs
// as a table of object names and list names.
struct DictComboBinding
{
    const char *comboName; // object name of a QComboBox child of the form
    const char *listName;
};
// Throws std::logic_error when the form has no drop-down of that name.
void BindDictCombos(QWidget *form, std::initializer_list<DictComboBinding> bindings);

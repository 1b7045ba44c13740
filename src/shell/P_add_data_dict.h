#pragma once
#include "platform/widgets/FormBase.h"
#include <QString>

class DBEdit;
class Query;
class QLabel;
class QPushButton;
class TF_data_dict;

// The entry dialog of the dictionary editor: its edits write into the
// editor's pending row; each "新增" stores that row and starts the next one.
class TF_add_data_dict : public FormBase
{
    Q_OBJECT
public:
    // `owner` is the dictionary editor whose rows the dialog adds to.
    explicit TF_add_data_dict(QWidget *owner);

    QLabel *Label1;
    DBEdit *DBEditFieldValue;
    QLabel *Label2;
    DBEdit *DBEditMemo;
    QPushButton *ButtonNew;
    QPushButton *ButtonCancel;

    void ButtonNewClick();
    void ButtonCancelClick();

protected:
    void FormKeyDown(int &key) override;
    void FormClose() override;
    void showEvent(QShowEvent *event) override;

private:
    TF_data_dict *m_editor;
};

extern TF_add_data_dict *F_add_data_dict;

// The duplicate test: whether the list `listName` already holds an entry
// equal to `value` (compared as given, character for character). `scratch`
// is left open on the result.
bool DictEntryExists(Query *scratch, const QString &listName, const QString &value);

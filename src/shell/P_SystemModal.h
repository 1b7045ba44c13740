#pragma once
// The plain routines every window uses for its dialogue with the user and for
// running SQL. They keep no state between calls. The grid services that
// belong to the same unit follow at the end.
#include <QString>
#include <QVariantList>

class Field;
class QComboBox;
class QWidget;
class Query;
class DBDateTimeEdit;

// Leading and trailing characters up to the ASCII blank (U+0020) go; every
// other character stays, the full-width blank U+3000 included.
QString Trim(const QString &text);

// Kind 1 warning "系统警告", 2 information "系统信息", 3 error "错误"; any other
// kind shows nothing and returns at once. A detail (the database's own words)
// stands below the text.
void ShowSysMessage(int kind, const QString &text, const QString &detail = QString());

// OK/Cancel question captioned "系统信息". Returns 1 for OK, 2 for Cancel, Esc
// or the close box; callers treat 2 as "no" and anything else as "yes".
int ConfirmBox(const QString &text);

// Key navigation for forms with key preview (FormBase::FormKeyDown calls it).
// Enter and Down move the focus to the next tab stop, Up to the previous one,
// both wrapping; these keys are then set to 0. Esc closes the form. Nothing is
// done while a data-aware memo or a data grid has the focus. Modifiers are not
// looked at; Alt+Down, which opens a drop-down, never gets here (FormBase).
// `key` is a Qt::Key.
void HandleFormKey(QWidget *form, int &key);

// A failed check shows its warning (kind 1), gives the control the focus and
// throws SilentAbort, which ends the calling handler and everything above it.
[[noreturn]] void FailCheck(QWidget *control, const QString &message);
// The text of a line edit, a drop-down or a memo is read and trimmed.
void CheckEmptyEdit(QWidget *control, const QString &message);
void CheckEmptyCombo(QWidget *control, const QString &message);
// Mode 1: a date is required and must be valid ("日期不能为空!" /
// "请输入正确的日期!"); mode 2: an empty box passes; any other mode checks nothing.
void CheckDateInput(DBDateTimeEdit *box, int mode);
// A number field that could not read what was typed into `control` as its
// kind of number says what it takes: "<caption>只能是整数" for a whole-number
// field, "<caption>只能是数字" for any other number field.
void CheckNumberInput(QWidget *control, const Field &field, const QString &caption);

// Runs a two-line statement in `query`: detaches its controls, closes it,
// sets exactly the two lines (the second also when empty) and the values for
// their `?` marks, prepares and opens it, then reattaches the controls.
// An error of the open passes to the caller and leaves the controls detached
// until the next successful run.
void OpenQuerySQL(Query *query, const QString &line1, const QString &line2,
                  const QVariantList &parameters = {});

// The last item of every dictionary drop-down.
inline constexpr const char *EditListItem = "编辑列表...";

// Fills `combo` with the trimmed values of one `data_dict` list in the
// database's order, then "编辑列表..."; nothing is selected. `query` is scratch
// and is left closed.
void LoadDictCombo(Query *query, const QString &listName, QComboBox *combo);

#include "shell/GridServices.h"

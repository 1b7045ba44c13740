#pragma once
// The data-aware edit, drop-down, check box and memo. Each shows one field of
// its data source's current row and writes the user's edits into the pending
// row; unbound, each is an ordinary control.
#include "platform/widgets/DataAware.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

class DBEdit : public QLineEdit, public DataAware
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget *parent = nullptr);
    void setReadOnly(bool readOnly) override { QLineEdit::setReadOnly(readOnly); }
    bool isReadOnly() const override { return QLineEdit::isReadOnly(); }

protected:
    void loadFromField(const std::optional<Field> &field) override;
    void storeToField(Field &field) override;
};

// A drop-down that also takes typed text; the field receives the text.
class DBComboBox : public QComboBox, public DataAware
{
    Q_OBJECT
public:
    explicit DBComboBox(QWidget *parent = nullptr);
    void setReadOnly(bool readOnly) override;
    bool isReadOnly() const override { return m_readOnly; }
    void showPopup() override;

protected:
    void loadFromField(const std::optional<Field> &field) override;
    void storeToField(Field &field) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_readOnly = false;
};

// Ticked stores true, clear stores false; a null field shows clear.
class DBCheckBox : public QCheckBox, public DataAware
{
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget *parent = nullptr);
    void setReadOnly(bool readOnly) override { m_readOnly = readOnly; }
    bool isReadOnly() const override { return m_readOnly; }

protected:
    void loadFromField(const std::optional<Field> &field) override;
    void storeToField(Field &field) override;
    void nextCheckState() override;

private:
    bool m_readOnly = false;
};

// A memo with both scroll bars; Enter makes a new line in it even on forms
// that preview keys.
class DBMemo : public QPlainTextEdit, public DataAware
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget *parent = nullptr);
    void setReadOnly(bool readOnly) override { QPlainTextEdit::setReadOnly(readOnly); }
    bool isReadOnly() const override { return QPlainTextEdit::isReadOnly(); }

protected:
    void loadFromField(const std::optional<Field> &field) override;
    void storeToField(Field &field) override;
    // Pasted or dropped text comes without NULs.
    void insertFromMimeData(const QMimeData *source) override;

private:
    bool m_loading = false;
};

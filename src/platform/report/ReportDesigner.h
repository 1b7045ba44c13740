#pragma once
#include "platform/report/ReportDocument.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class DesignerCanvas;

// A small designer for one page of a laid-out report: its text objects can be
// selected (on the page or in the list), moved by dragging, edited, added and
// removed. The page changes only when the designer is closed with "确定".
class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    ReportDesigner(ReportDocument &document, int page, QWidget *parent = nullptr);

    int selected() const { return m_selected; }
    void select(int index);
    // The page as it is being edited.
    const ReportDocument &work() const { return m_work; }

    void addText();
    void removeSelected();
    // Moves the selected object by whole units (the canvas drags with it).
    void moveSelected(QPointF by);
    // The object on top at a point of the page, in units; -1 on bare paper.
    int textAt(QPointF point) const;

    void accept() override;

    QLineEdit *EditText;
    QDoubleSpinBox *SpinLeft, *SpinTop, *SpinWidth, *SpinHeight, *SpinFontSize;
    QCheckBox *CheckBold, *CheckUnderline, *CheckFrame, *CheckWrap;
    QComboBox *ComboAlign;
    QListWidget *ListTexts;
    QPushButton *ButtonAdd, *ButtonDelete, *ButtonOK, *ButtonCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void showSelected();
    void editSelected();
    void refresh();
    QString listCaption(int index) const;

    ReportDocument &m_document;
    int m_page;
    ReportDocument m_work;        // one page: the page under edit, with its own styles
    QList<ReportText> m_texts;
    int m_selected = -1;
    bool m_showing = false;       // the editors are being filled, not edited
    DesignerCanvas *m_canvas = nullptr;
};

/*
 * Edits one page of a ReportDocument on a private copy. The constructor copies the page's texts
 * into m_texts, and the document's page size and styles into m_work, whose single page the canvas
 * draws. Every change, whether from the editors or a drag, lands in m_texts; refresh then copies
 * m_texts into m_work's page, updates the list and repaints. While showSelected fills the editors,
 * m_showing stops their signals from writing back through editSelected. Only accept maps the
 * edited styles into the real document and replaces its page.
 */
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ScreenPlacement.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Row order is the combo's item order: showSelected turns a style's horizontal alignment into a
// row here, and editSelected turns the row back into an alignment.
const QList<QPair<QString, Qt::Alignment>> Alignments{
    {QStringLiteral("左对齐"), Qt::AlignLeft},
    {QStringLiteral("居中"), Qt::AlignHCenter},
    {QStringLiteral("右对齐"), Qt::AlignRight},
};

// With keyboard tracking off, valueChanged fires only when typing is committed or a step is taken,
// so editSelected does not run on every keystroke.
QDoubleSpinBox *unitSpin(double minimum, double maximum)
{
    auto *spin = new QDoubleSpinBox;
    spin->setRange(minimum, maximum);
    spin->setDecimals(1);
    spin->setKeyboardTracking(false);
    return spin;
}

} // namespace

// The page at 100 %, the selected object outlined; a press selects, a drag moves.
class DesignerCanvas : public QWidget
{
public:
    // One pixel is one unit, so mouse positions serve as page coordinates without scaling.
    explicit DesignerCanvas(ReportDesigner *designer) : m_designer(designer)
    {
        setFixedSize(designer->work().pageSize.toSize());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        drawReportPage(painter, m_designer->work(), 0, 1.0);
        const int selected = m_designer->selected();
        if (selected >= 0) {
            painter.setPen(QPen(QColor(0, 90, 255), 1, Qt::DashLine));
            painter.setBrush(QColor(0, 90, 255, 40));
            painter.drawRect(m_designer->work().pages[0].text(selected).rect);
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_designer->select(m_designer->textAt(event->position()));
        m_dragFrom = event->position();
    }
    // The offset is cut to whole units toward zero, and m_dragFrom advances only by that much, so
    // the fraction carries over. From x 10.0, a move to 12.7 moves the text 2 and leaves
    // m_dragFrom at 12.0; a move on to 13.4 then gives 1.4 and moves it 1 more.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_designer->selected() < 0)
            return;
        const QPointF by = event->position() - m_dragFrom;
        const QPointF whole(std::trunc(by.x()), std::trunc(by.y()));
        if (!whole.isNull()) {
            m_designer->moveSelected(whole);
            m_dragFrom += whole;
        }
    }

private:
    ReportDesigner *m_designer;
    QPointF m_dragFrom;
};

// m_work shares the document's style table, so the copied texts' style indices stay valid in it.
// buildForm must run before refresh and select, which use its widgets.
ReportDesigner::ReportDesigner(ReportDocument &document, int page, QWidget *parent)
    : QDialog(parent), m_document(document), m_page(page)
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计 - 第%1页").arg(page + 1));
    m_work.pageSize = document.pageSize;
    m_work.styles = document.styles;
    m_work.pages.resize(1);
    m_texts = document.pages.at(size_t(page)).texts();
    m_work.pages[0].setTexts(m_texts);
    buildForm();
    refresh();
    select(m_texts.isEmpty() ? -1 : 0);
}

void ReportDesigner::buildForm()
{
    m_canvas = new DesignerCanvas(this);
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_canvas);
    scroll->setBackgroundRole(QPalette::Dark);

    ListTexts = new QListWidget;
    EditText = new QLineEdit;
    // Left and top may go below zero, and width and height may be zero, so a text can sit partly
    // off the paper.
    SpinLeft = unitSpin(-2000, 5000);
    SpinTop = unitSpin(-2000, 5000);
    SpinWidth = unitSpin(0, 5000);
    SpinHeight = unitSpin(0, 5000);
    SpinFontSize = unitSpin(4, 72);
    SpinFontSize->setSingleStep(0.5);
    CheckBold = new QCheckBox(QStringLiteral("粗体"));
    CheckUnderline = new QCheckBox(QStringLiteral("下划线"));
    CheckFrame = new QCheckBox(QStringLiteral("边框"));
    CheckWrap = new QCheckBox(QStringLiteral("自动换行"));
    ComboAlign = new QComboBox;
    for (const auto &alignment : Alignments)
        ComboAlign->addItem(alignment.first);
    ButtonAdd = new QPushButton(QStringLiteral("新建文本"));
    ButtonDelete = new QPushButton(QStringLiteral("删除"));
    ButtonOK = new QPushButton(QStringLiteral("确定"));
    ButtonCancel = new QPushButton(QStringLiteral("取消"));

    const QList<QPair<const char *, QWidget *>> named{
        {"ListTexts", ListTexts}, {"EditText", EditText}, {"SpinLeft", SpinLeft}, {"SpinTop", SpinTop},
        {"SpinWidth", SpinWidth}, {"SpinHeight", SpinHeight}, {"SpinFontSize", SpinFontSize},
        {"CheckBold", CheckBold}, {"CheckUnderline", CheckUnderline}, {"CheckFrame", CheckFrame},
        {"CheckWrap", CheckWrap}, {"ComboAlign", ComboAlign}, {"ButtonAdd", ButtonAdd},
        {"ButtonDelete", ButtonDelete}, {"ButtonOK", ButtonOK}, {"ButtonCancel", ButtonCancel}};
    for (const auto &[name, widget] : named)
        widget->setObjectName(QLatin1String(name));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("文本"), EditText);
    form->addRow(QStringLiteral("左"), SpinLeft);
    form->addRow(QStringLiteral("上"), SpinTop);
    form->addRow(QStringLiteral("宽"), SpinWidth);
    form->addRow(QStringLiteral("高"), SpinHeight);
    form->addRow(QStringLiteral("字号"), SpinFontSize);
    form->addRow(QStringLiteral("对齐"), ComboAlign);
    auto *checks = new QHBoxLayout;
    for (QCheckBox *check : {CheckBold, CheckUnderline, CheckFrame, CheckWrap})
        checks->addWidget(check);
    form->addRow(checks);
    auto *edits = new QHBoxLayout;
    edits->addWidget(ButtonAdd);
    edits->addWidget(ButtonDelete);
    edits->addStretch();
    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(ButtonOK);
    closing->addWidget(ButtonCancel);

    auto *side = new QVBoxLayout;
    side->addWidget(ListTexts, 1);
    side->addLayout(form);
    side->addLayout(edits);
    side->addLayout(closing);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(side);
    resize(1180, 760);

    // select blocks the list's signals while it sets the row, so the list and select do not call
    // each other in a loop.
    connect(ListTexts, &QListWidget::currentRowChanged, this, &ReportDesigner::select);
    connect(EditText, &QLineEdit::textEdited, this, &ReportDesigner::editSelected);
    for (QDoubleSpinBox *spin : {SpinLeft, SpinTop, SpinWidth, SpinHeight, SpinFontSize})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &ReportDesigner::editSelected);
    for (QCheckBox *check : {CheckBold, CheckUnderline, CheckFrame, CheckWrap})
        connect(check, &QCheckBox::toggled, this, &ReportDesigner::editSelected);
    connect(ComboAlign, &QComboBox::currentIndexChanged, this, &ReportDesigner::editSelected);
    connect(ButtonAdd, &QPushButton::clicked, this, &ReportDesigner::addText);
    connect(ButtonDelete, &QPushButton::clicked, this, &ReportDesigner::removeSelected);
    connect(ButtonOK, &QPushButton::clicked, this, &ReportDesigner::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &ReportDesigner::reject);
}

// Spontaneous shows come from the window system, such as a restore, and keep the position the
// window already has.
void ReportDesigner::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen(this);
}

// Example: text "合计" at (20.4, 35.6) gives "合计  (20, 36)"; an empty text shows a placeholder.
QString ReportDesigner::listCaption(int index) const
{
    const ReportText &text = m_texts.at(index);
    return QStringLiteral("%1  (%2, %3)")
        .arg(text.text.isEmpty() ? QStringLiteral("(空)") : text.text)
        .arg(text.rect.left(), 0, 'f', 0)
        .arg(text.rect.top(), 0, 'f', 0);
}

// A changed row count, after an add or a remove, rebuilds the list with signals blocked so that
// clearing it does not fire select. An equal count only recaptions the selected row.
void ReportDesigner::refresh()
{
    m_work.pages[0].setTexts(m_texts);
    if (ListTexts->count() != m_texts.size()) {
        const QSignalBlocker blocker(ListTexts);
        ListTexts->clear();
        for (int i = 0; i < m_texts.size(); ++i)
            ListTexts->addItem(listCaption(i));
    } else if (m_selected >= 0) {
        ListTexts->item(m_selected)->setText(listCaption(m_selected));
    }
    m_canvas->update();
}

void ReportDesigner::select(int index)
{
    m_selected = index >= 0 && index < m_texts.size() ? index : -1;
    {
        const QSignalBlocker blocker(ListTexts);
        ListTexts->setCurrentRow(m_selected);
    }
    showSelected();
    m_canvas->update();
}

// setValue, setChecked and setCurrentIndex emit change signals; m_showing keeps them from
// rewriting the text from half-filled editors.
void ReportDesigner::showSelected()
{
    m_showing = true;
    const bool any = m_selected >= 0;
    for (QWidget *editor : std::initializer_list<QWidget *>{EditText, SpinLeft, SpinTop, SpinWidth, SpinHeight,
                                                             SpinFontSize, CheckBold, CheckUnderline, CheckFrame,
                                                             CheckWrap, ComboAlign, ButtonDelete})
        editor->setEnabled(any);
    if (any) {
        const ReportText &text = m_texts.at(m_selected);
        const ReportStyle &style = m_work.styles.at(text.style);
        EditText->setText(text.text);
        SpinLeft->setValue(text.rect.left());
        SpinTop->setValue(text.rect.top());
        SpinWidth->setValue(text.rect.width());
        SpinHeight->setValue(text.rect.height());
        SpinFontSize->setValue(style.fontSize);
        CheckBold->setChecked(style.bold);
        CheckUnderline->setChecked(style.underline);
        CheckFrame->setChecked(style.framed);
        CheckWrap->setChecked(style.wordWrap);
        // An alignment missing from the table, such as justified, shows as the first row.
        const auto horizontal = style.alignment & Qt::AlignHorizontal_Mask;
        const auto found = std::find_if(Alignments.begin(), Alignments.end(),
                                        [&](const auto &a) { return a.second == horizontal; });
        ComboAlign->setCurrentIndex(found != Alignments.end() ? int(found - Alignments.begin()) : 0);
    }
    m_showing = false;
}

// Rebuilds the selected text from every editor, whichever one changed. The style is edited as a
// copy and resolved by styleIndex, so other texts that share the old style keep it. Styles that no
// text uses any longer stay in m_work, but accept never carries them to the document.
void ReportDesigner::editSelected()
{
    if (m_showing || m_selected < 0)
        return;
    ReportText &text = m_texts[m_selected];
    ReportStyle style = m_work.styles.at(text.style);
    style.fontSize = SpinFontSize->value();
    style.bold = CheckBold->isChecked();
    style.underline = CheckUnderline->isChecked();
    style.framed = CheckFrame->isChecked();
    style.wordWrap = CheckWrap->isChecked();
    // max guards against -1 when the combo has no current item; the vertical bits come from the
    // old style.
    style.alignment = Alignments.at(std::max(0, ComboAlign->currentIndex())).second
        | (style.alignment & Qt::AlignVertical_Mask);
    text.text = EditText->text();
    text.rect = QRectF(SpinLeft->value(), SpinTop->value(), SpinWidth->value(), SpinHeight->value());
    text.style = m_work.styleIndex(style);
    refresh();
}

// refresh rebuilds the list before select, so the new last row exists when it is selected.
void ReportDesigner::addText()
{
    ReportStyle style;
    ReportText text{QRectF(20, 20, 120, 20), QStringLiteral("文本"), m_work.styleIndex(style)};
    m_texts << text;
    refresh();
    select(int(m_texts.size() - 1));
}

void ReportDesigner::removeSelected()
{
    if (m_selected < 0)
        return;
    const int removed = m_selected;
    m_texts.removeAt(removed);
    // Cleared before refresh, so the removed index, which may now be past the end, is not used
    // until select sets the new one.
    m_selected = -1;
    refresh();
    // Removing index 2 of 3 selects 1; removing the only text selects -1.
    select(std::min(removed, int(m_texts.size()) - 1));
}

// showSelected makes the left and top editors follow a drag without writing back.
void ReportDesigner::moveSelected(QPointF by)
{
    if (m_selected < 0)
        return;
    m_texts[m_selected].rect.translate(by);
    refresh();
    showSelected();
}

// Searched from the end, so where texts overlap, the later one wins.
int ReportDesigner::textAt(QPointF point) const
{
    for (int i = int(m_texts.size()) - 1; i >= 0; --i) {
        if (m_texts.at(i).rect.contains(point))
            return i;
    }
    return -1;
}

// Each text's index into m_work.styles becomes the index of an equal style in the document, which
// is appended there when new. Only then is the page replaced.
void ReportDesigner::accept()
{
    QList<ReportText> edited = m_texts;
    for (ReportText &text : edited)
        text.style = m_document.styleIndex(m_work.styles.at(text.style));
    m_document.pages[size_t(m_page)].setTexts(edited);
    QDialog::accept();
}

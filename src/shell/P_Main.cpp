/*
 * Builds the fixed-size main window from decoded pictures with transparent labels laid over them:
 * a ten-row side menu, a seven-page notebook of function labels and an exit label. Clicks go
 * through one event filter. A left release inside a label looks it up in m_clickHandlers, filled
 * by the side menu, the exit label and the launch table, and runs its action. The same filter
 * drags the window by its background and recolours function labels as the mouse moves. The
 * constructor runs the login dialog and the start-up reminder check before the window is shown;
 * showEvent then ends start-up and selects the first page.
 */
#include "shell/P_Main.h"
#include "assets/MainWindowLayout.h"
#include "platform/app/Application.h"
#include "platform/jpeg/JpegDecoder.h"
#include "shell/MainLaunchTable.h"
#include "shell/P_SystemModal.h"
#include "shell/P_pass_Login.h"
#include "shell/ScreenCentre.h"
#include "tools/ReminderCheck.h"
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

TF_Main *F_Main = nullptr;

// The captions run parallel to the stacked widgets and are appended together, so a page's index is
// also its caption's index.
QWidget *TNotebook::addPage(const QString &caption)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("Page") + caption);
    m_captions << caption;
    addWidget(page);
    return page;
}

QString TNotebook::activePage() const
{
    const int index = currentIndex();
    // With no current page the caption is empty, which NotebookMouseMove reads as page 0, matching
    // no entry.
    return index >= 0 ? m_captions.at(index) : QString();
}

void TNotebook::setActivePage(const QString &caption)
{
    // An unknown caption is ignored and the current page stays.
    const int index = int(m_captions.indexOf(caption));
    if (index >= 0)
        setCurrentIndex(index);
}

namespace {
const QColor MarkedColour(255, 255, 0);
const QColor HoverColour(0, 0, 255);
const QColor PlainColour(0, 0, 0);

using LabelMember = QLabel *TF_Main::*;

struct SideMenuRow
{
    // Pointers to members let createSideMenu store each created label and highlight in its TF_Main
    // field, row by row.
    LabelMember label;
    LabelMember highlight;
    const char *caption; // empty for the three blank rows
};

const SideMenuRow SideMenu[MainLayout::menuRowCount] = {
    {&TF_Main::Label1, &TF_Main::Image1, "客户管理"},  {&TF_Main::Label2, &TF_Main::Image2, "房源管理"},
    {&TF_Main::Label3, &TF_Main::Image3, "看房管理"},  {&TF_Main::Label4, &TF_Main::Image4, "房屋出租"},
    {&TF_Main::Label5, &TF_Main::Image5, "房屋出售"},  {&TF_Main::Label6, &TF_Main::Image6, "常用工具"},
    {&TF_Main::Label7, &TF_Main::Image7, "系统管理"},  {&TF_Main::Label8, &TF_Main::Image8, ""},
    {&TF_Main::Label9, &TF_Main::Image9, ""},          {&TF_Main::Label10, &TF_Main::Image10, ""},
};
// The side-menu entries that turn the notebook: Label1 .. Label7, to the page of their number.
constexpr int PagedMenuRows = 7;

// Maps a function label's number to its field; createPages fills the Label11..Label73 members from
// it.
const std::pair<int, LabelMember> FunctionLabels[] = {
    {11, &TF_Main::Label11}, {12, &TF_Main::Label12}, {13, &TF_Main::Label13}, {14, &TF_Main::Label14},
    {21, &TF_Main::Label21}, {22, &TF_Main::Label22}, {23, &TF_Main::Label23}, {24, &TF_Main::Label24},
    {31, &TF_Main::Label31}, {32, &TF_Main::Label32}, {33, &TF_Main::Label33}, {34, &TF_Main::Label34},
    {41, &TF_Main::Label41}, {42, &TF_Main::Label42}, {51, &TF_Main::Label51}, {52, &TF_Main::Label52},
    {61, &TF_Main::Label61}, {62, &TF_Main::Label62}, {63, &TF_Main::Label63}, {64, &TF_Main::Label64},
    {71, &TF_Main::Label71}, {72, &TF_Main::Label72}, {73, &TF_Main::Label73},
};

// A picture of the design. A picture that cannot be decoded leaves its place
// blank: the window works without it.
QLabel *picture(QWidget *parent, const QString &name, const QString &path, const QRect &place)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    const JpegResult jpeg = JpegDecoder::load(path);
    // The label is created either way, so the field it is stored in is never null.
    if (jpeg.ok())
        label->setPixmap(QPixmap::fromImage(jpeg.image));
    else
        qWarning("artwork %s: %s", qPrintable(path), qPrintable(jpeg.error));
    return label;
}

// Labels lie transparent over the pictures, the mouse on them a hand.
QLabel *overlayLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

void setBold(QLabel *label, bool bold)
{
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
}

QFont pixelFont(int pixels)
{
    QFont font = songtiFont();
    font.setPixelSize(pixels);
    return font;
}

void loadArtworkOnce()
{
    // A static's initializer runs once per process, so only the first main window registers the
    // artwork.
    static const bool registered = (registerArtwork(), true);
    Q_UNUSED(registered);
}
} // namespace

TF_Main::TF_Main(QWidget *parent) : QWidget(parent)
{
    // Set first; the destructor clears it only while it still points here.
    F_Main = this;
    setObjectName(QStringLiteral("F_Main"));
    setWindowTitle(QStringLiteral("岱霁房屋中介软件"));
    // Fixed single border: the system menu and minimize only.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(MainLayout::windowSize);
    setFont(songtiFont());
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Artwork is registered before any picture is decoded, and wireLaunchTable runs after
    // createPages because it finds the function labels by object name.
    loadArtworkOnce();
    createBackground();
    createSideMenu();
    createPages();
    wireLaunchTable();
    // Created before FormCreate, whose reminder check uses it.
    Reminders = new ReminderQueries(this);

    // The login dialog runs here, inside the constructor; the caller learns the outcome from
    // loginPassed.
    FormCreate();
}

TF_Main::~TF_Main()
{
    if (F_Main == this)
        F_Main = nullptr;
}

bool TF_Main::loginPassed() const
{
    // A passed login still counts as failed when the application's start-up was marked failed.
    return m_loginPassed && !Application::startUpFailed();
}

void TF_Main::createBackground()
{
    Imagem = picture(this, QStringLiteral("Imagem"), MainLayout::backgroundPath(),
                     QRect(QPoint(0, 0), MainLayout::windowSize));
    // The filter lets a press on the background start a window drag.
    Imagem->installEventFilter(this);
    Imagelog = picture(this, QStringLiteral("Imagelog"), MainLayout::logoPath(), MainLayout::logo);
    // Its caption is drawn in the background; assistive tools read it here.
    Labelexit = overlayLabel(this, QStringLiteral("Labelexit"), QString(), MainLayout::exitButton);
    Labelexit->setAccessibleName(QStringLiteral("退出系统"));
    m_clickHandlers.insert(Labelexit, [this] { LabelexitClick(); });
    Labelexit->installEventFilter(this);
}

void TF_Main::createSideMenu()
{
    for (int n = 1; n <= MainLayout::menuRowCount; ++n) {
        const SideMenuRow &row = SideMenu[n - 1];
        const QRect place = MainLayout::menuRow(n);
        QLabel *highlight = picture(this, QStringLiteral("Image%1").arg(n), MainLayout::highlightPath(n), place);
        // Mouse events pass through the highlight, which stays hidden until HighlightMenuLabel
        // shows it.
        highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
        highlight->hide();
        QLabel *label = overlayLabel(this, QStringLiteral("Label%1").arg(n), QString::fromUtf8(row.caption), place);
        label->setFont(pixelFont(14));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setIndent(18);
        setTextColour(label, PlainColour);
        // A blank entry can still be clicked: assistive tools say what it is.
        if (label->text().isEmpty())
            label->setAccessibleName(QStringLiteral("空白菜单项"));
        this->*row.highlight = highlight;
        this->*row.label = label;
        // The label is captured so the handler can read the row number from its object name.
        m_clickHandlers.insert(label, [this, label] { MenuLabelClick(label); });
        label->installEventFilter(this);
    }
}

void TF_Main::createPages()
{
    Notebook = new TNotebook(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    Notebook->setGeometry(MainLayout::notebook);
    Notebook->setMouseTracking(true);
    Notebook->installEventFilter(this);
    for (int page = 1; page <= PagedMenuRows; ++page) {
        // Pages are captioned "1".."7", the numbers the side-menu labels carry.
        QWidget *sheet = Notebook->addPage(QString::number(page));
        sheet->setMouseTracking(true);
        sheet->installEventFilter(this);
        picture(sheet, QStringLiteral("PagePicture%1").arg(page), MainLayout::pagePicturePath(page),
                MainLayout::pagePicture)
            ->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (const MainLayout::FunctionEntry &entry : MainLayout::functionEntries) {
        // Entry pages count from 1 while notebook indices count from 0.
        QWidget *sheet = Notebook->widget(entry.page - 1);
        picture(sheet, QStringLiteral("Icon%1").arg(entry.label), MainLayout::iconPath(entry.label),
                MainLayout::functionIcon(entry.label))
            ->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Above its icon, so a click on the icon is a click on the label.
        QLabel *label = overlayLabel(sheet, QStringLiteral("Label%1").arg(entry.label),
                                     QString::fromUtf8(entry.caption), MainLayout::functionLabel(entry.label));
        label->setFont(pixelFont(12));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setMargin(4);
        setTextColour(label, PlainColour);
        // Mouse tracking delivers moves with no button pressed, which the hover colouring needs;
        // the notebook and its pages track for the same reason.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        // A label whose number is not in FunctionLabels gets no field but can still be found by
        // name.
        for (const auto &[number, member] : FunctionLabels)
            if (number == entry.label)
                this->*member = label;
    }
}

void TF_Main::wireLaunchTable()
{
    for (const LaunchEntry &entry : MainLaunchTable()) {
        auto *label = findChild<QLabel *>(QString::fromLatin1(entry.label));
        Q_ASSERT_X(label, "TF_Main", "a launch entry names no function label");
        if (!label)
            continue;
        LaunchAction open = entry.open;
        // A row without an action still installs a handler, so a click on its label is taken and
        // does nothing.
        m_clickHandlers.insert(label, [this, open] {
            if (open)
                open(*this);
        });
    }
}

void TF_Main::FormCreate()
{
    F_pass_login = new TF_pass_login(this);
    F_pass_login->exec();
    m_loginPassed = F_pass_login->loginOK();
    delete F_pass_login;
    F_pass_login = nullptr;
    // A failed login skips the reminder check; the window is still built.
    if (!m_loginPassed)
        return;
    RunStartupReminderCheck();
}

void TF_Main::RunStartupReminderCheck()
{
    // Before the event loop no dispatch ends an error, and reminders that
    // cannot be read must not keep the user out: the window opens without
    // them, unless the database was found damaged.
    Application::runReportingErrors([this] { Reminders->CheckReminders(ReminderCheckForm::StartUp); });
}

void TF_Main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as restoring from minimized, skip the start-up work; every show made
    // by the program runs it again.
    if (event->spontaneous())
        return;
    // 恢复数据 is within reach from here on.
    Application::endStartUp();
    FormShow();
}

void TF_Main::FormShow()
{
    centreOnScreen(this);
    HighlightMenuLabel(Label1);
    Notebook->setActivePage(QStringLiteral("1"));
}

void TF_Main::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TF_Main::FormCloseQuery(bool &canClose)
{
    // Any ConfirmBox result other than 2 lets the window close.
    canClose = ConfirmBox(QStringLiteral("是否真的要退出【岱霁房屋中介软件】 ?")) != 2;
}

void TF_Main::HighlightMenuLabel(QLabel *label)
{
    // The marked colour doubles as the sign that a label is already current, so clicking it again
    // changes nothing.
    if (textColour(label) == MarkedColour)
        return;
    setTextColour(label, MarkedColour);
    // The number follows the five letters of "Label": "Label3" gives "3", "Label10" gives "10".
    const QString number = label->objectName().mid(5);
    if (auto *highlight = findChild<QLabel *>(QStringLiteral("Image") + number))
        highlight->show();
    // CurMenuNo is empty before the first highlight, so there is nothing to restore then.
    if (!CurMenuNo.isEmpty()) {
        if (auto *previous = findChild<QLabel *>(QStringLiteral("Image") + CurMenuNo))
            previous->hide();
        if (auto *previous = findChild<QLabel *>(QStringLiteral("Label") + CurMenuNo))
            setTextColour(previous, PlainColour);
    }
    CurMenuNo = number;
}

void TF_Main::MenuLabelClick(QLabel *label)
{
    HighlightMenuLabel(label);
    const QString number = label->objectName().mid(5);
    // Rows 8 to 10 have no page and are only highlighted.
    if (number.toInt() <= PagedMenuRows)
        Notebook->setActivePage(number);
}

void TF_Main::HoverPageLabel(QLabel *label)
{
    setTextColour(label, HoverColour);
    setBold(label, true);
}

void TF_Main::NotebookMouseMove()
{
    const int page = Notebook->activePage().toInt();
    // Moving from a label onto the page background returns every label of the visible page to
    // plain text.
    for (const MainLayout::FunctionEntry &entry : MainLayout::functionEntries) {
        if (entry.page != page)
            continue;
        if (auto *label = findChild<QLabel *>(QStringLiteral("Label%1").arg(entry.label))) {
            setTextColour(label, PlainColour);
            setBold(label, false);
        }
    }
}

void TF_Main::LabelexitClick()
{
    close();
}

void TF_Main::ImagemMouseDown(QMouseEvent *event)
{
    // The window system moves the window as if its title bar were dragged;
    // where it cannot, the window follows the mouse by hand.
    QWindow *window = windowHandle();
    if (window && window->startSystemMove())
        return;
    // Example: a press at 500,300 with the window at 400,250 keeps a grip of 100,50; a move to
    // 520,310 puts the window at 420,260.
    m_dragGrip = event->globalPosition().toPoint() - pos();
}

bool TF_Main::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == Imagem) {
            ImagemMouseDown(static_cast<QMouseEvent *>(event));
            return true;
        }
        break;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == Imagem) {
            // Moves are followed only while a button is held and only after the system move was
            // refused.
            if (m_dragGrip && mouse->buttons() != Qt::NoButton)
                move(mouse->globalPosition().toPoint() - *m_dragGrip);
            return true;
        }
        // The notebook and its pages are checked before labels, so a move reaching them resets the
        // hover.
        if (watched == Notebook || Notebook->indexOf(qobject_cast<QWidget *>(watched)) >= 0) {
            NotebookMouseMove();
            return true;
        }
        // A label whose parent is a notebook page is a function label.
        if (auto *label = qobject_cast<QLabel *>(watched); label && Notebook->indexOf(label->parentWidget()) >= 0) {
            HoverPageLabel(label);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == Imagem) {
            // Dropping the grip on release ends a manual drag.
            m_dragGrip.reset();
            return true;
        }
        const auto handler = m_clickHandlers.constFind(watched);
        // Only a left-button release inside the label counts, so dragging off it cancels the
        // click.
        if (handler != m_clickHandlers.constEnd() && mouse->button() == Qt::LeftButton
            && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint())) {
            // The handler may open a modal window that outlives this event.
            const std::function<void()> run = *handler;
            run();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

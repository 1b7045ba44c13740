// On a small desktop every window of the program opens within the screen's
// available area, and every button it shows lies on the screen, uncut.
#include "platform/report/ReportPreview.h"
#include "platform/widgets/ScreenPlacement.h"
#include "shell/P_Main.h"
#include "shell/RP_ListReport.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/LoginScript.h"
#include "support/ModalAnswerer.h"
#include "support/WindowWalk.h"
#include <QAbstractButton>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>
#include <optional>

namespace {
const QSize SmallScreen(1024, 768);

QRect onScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What of `window` a user cannot reach on its screen, a line each: its frame
// past the available area, a button cut by the screen or by a widget around it.
QStringList outOfReach(QWidget *window)
{
    const QRect available = window->screen()->availableGeometry();
    QStringList faults;
    const QString name = window->objectName();
    if (!available.contains(window->frameGeometry()))
        faults << QStringLiteral("%1: frame %2 outside %3").arg(name, describe(window->frameGeometry()), describe(available));
    const auto buttons = window->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        if (button->window() != window || !button->isVisible())
            continue;
        QRect shown = onScreen(button) & available;
        for (const QWidget *around = button->parentWidget(); around; around = around->parentWidget()) {
            shown &= onScreen(around);
            if (around == window)
                break;
        }
        if (shown != onScreen(button))
            faults << QStringLiteral("%1: button %2 \"%3\" at %4 shows only %5")
                          .arg(name, button->objectName(), button->text(), describe(onScreen(button)), describe(shown));
    }
    return faults;
}

// With DAIJI_SCREENSHOT_DIR set, a picture of the screen with the window where it opened.
void keepScreenshot(QWidget *window)
{
    const QString folder = qEnvironmentVariable("DAIJI_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QPixmap screen(window->screen()->size());
    screen.fill(Qt::darkCyan);
    QPainter painter(&screen);
    painter.fillRect(window->frameGeometry(), Qt::darkGray);
    painter.drawPixmap(window->geometry().topLeft(), window->grab());
    painter.end();
    screen.save(folder + QLatin1Char('/') + window->objectName() + QStringLiteral("_1024x768.png"));
}

// Content that is designed at one size and can shrink to another.
class Content : public QWidget
{
public:
    Content(QSize designed, QSize smallest) : m_designed(designed), m_smallest(smallest) {}
    QSize sizeHint() const override { return m_designed; }
    QSize minimumSizeHint() const override { return m_smallest; }

private:
    QSize m_designed, m_smallest;
};

// A window that places itself as the program's windows do, when it is shown.
class PlacedWindow : public QDialog
{
public:
    PlacedWindow(QSize designed, bool fixed, std::optional<QPoint> designedPlace) : m_designedPlace(designedPlace)
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new Content(designed, QSize(300, 200)));
        layout->addWidget(new QPushButton(QStringLiteral("确定")));
        // A sizeable window is given its designed size, as the program's are.
        if (fixed)
            layout->setSizeConstraint(QLayout::SetFixedSize);
        else
            resize(sizeHint());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        if (m_designedPlace)
            placeOnScreen(this, *m_designedPlace);
        else
            centreOnScreen(this);
    }

private:
    std::optional<QPoint> m_designedPlace;
};
} // namespace

class TestSmallScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<formtest::Database> m_db;
    QTemporaryDir m_currentDir;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->size(), SmallScreen);
        m_db = formtest::openDatabase();
        QVERIFY(m_db);
        // The lists keep their layout files in the current folder.
        QVERIFY(formtest::makeCurrent(m_currentDir));
    }
    void cleanupTestCase() { m_db.reset(); }

    void placement_data()
    {
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QPoint>("designedPlace"); // none: centred
        QTest::addColumn<bool>("keepsDesignedSize");
        QTest::addColumn<QPoint>("framedAt");      // none: anywhere on the screen
        QTest::newRow("fixed, fits, centred") << QSize(600, 400) << true << QPoint() << true << QPoint();
        QTest::newRow("sizeable, fits, centred") << QSize(900, 600) << false << QPoint() << true << QPoint();
        QTest::newRow("fixed, too wide") << QSize(1180, 400) << true << QPoint() << false << QPoint();
        QTest::newRow("sizeable, too wide and tall") << QSize(1180, 760) << false << QPoint() << false << QPoint();
        QTest::newRow("at its designed place") << QSize(600, 400) << true << QPoint(96, 72) << true << QPoint(96, 72);
        QTest::newRow("designed place past the corner") << QSize(600, 400) << true << QPoint(900, 700) << true << QPoint();
    }

    // A window keeps its designed size where that fits, else shrinks to the
    // screen; a fixed one stays fixed; either way all of it is on the screen.
    void placement()
    {
        QFETCH(QSize, designed);
        QFETCH(bool, fixed);
        QFETCH(QPoint, designedPlace);
        QFETCH(bool, keepsDesignedSize);
        QFETCH(QPoint, framedAt);
        PlacedWindow window(designed, fixed, designedPlace.isNull() ? std::nullopt : std::optional(designedPlace));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY2(available.contains(frame), qPrintable(describe(frame)));
        QVERIFY2(outOfReach(&window).isEmpty(), qPrintable(outOfReach(&window).join(QLatin1Char('\n'))));
        const QSize content = window.findChild<Content *>()->size();
        if (keepsDesignedSize)
            QCOMPARE(content, designed);
        else
            QVERIFY2(content.width() < designed.width() && content.width() >= 300, qPrintable(describe(frame)));
        QCOMPARE(window.minimumSize() == window.maximumSize(), fixed);
        if (!framedAt.isNull())
            QCOMPARE(frame.topLeft(), framedAt);
        else if (designedPlace.isNull()) // centred, give or take the title bar
            QVERIFY2(qAbs(frame.center().x() - available.center().x()) <= 1
                         && qAbs(frame.center().y() - available.center().y()) <= 16,
                     qPrintable(describe(frame)));
    }

    // Every window a user reaches from the login on, the report designer (a
    // double-click on a page of the list preview) among them.
    void everyWindowFitsTheScreen()
    {
        QStringList faults;
        ModalAnswerer answerer;
        playLogin(answerer, [&faults](TF_pass_login &login) {
            faults << outOfReach(&login);
            QTest::keyClicks(login.EditPass, QStringLiteral("admin"));
            QTest::keyClick(login.EditPass, Qt::Key_Return);
        });
        TF_Main main;
        QVERIFY(main.loginPassed());
        formtest::showActive(&main);

        QSet<QString> seen;
        formtest::WindowWalk walk(answerer, [&](QWidget *window) {
            faults << outOfReach(window);
            keepScreenshot(window);
            seen << window->objectName();
            if (auto *report = qobject_cast<TRF_ListReport *>(window)) {
                ReportPreview *preview = report->frPreview1;
                QTest::mouseDClick(preview->viewport(), Qt::LeftButton, {}, QPoint(preview->viewport()->width() / 2, 40));
            }
        });
        walk.walkFrom(main);
        for (const QString &window : formtest::WalkedWindows + QStringList{QStringLiteral("ReportDesigner")})
            QVERIFY2(seen.contains(window), qPrintable(window + QStringLiteral(" was not opened")));
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

DAIJI_TEST_MAIN_ON_SCREEN(TestSmallScreen, SmallScreen)
#include "tst_small_screen.moc"

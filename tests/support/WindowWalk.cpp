/*
 * Walks the program's windows. walkFrom clicks each launch label of the main window. Every modal
 * window the ModalAnswerer reports is walked from a zero-time timer: it waits for the window's
 * SetupTimers, inspects the window once per object name, clicks its buttons whose captions open
 * further windows, and closes it. A nested modal re-enters the handler, so the walk goes depth
 * first through event loops. m_seen is shared by every level and keeps any kind of window from
 * being inspected or expanded twice. The destructor removes the handler.
 */
#include "support/WindowWalk.h"
#include "platform/widgets/SetupTimer.h"
#include "shell/MainLaunchTable.h"
#include "shell/P_Main.h"
#include "shell/P_SystemModal.h"
#include "support/ModalAnswerer.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QtTest>

namespace formtest {

namespace {
// The buttons that open a further window: entry forms, search dialogs,
// pickers and their forms, the ranking, the column chooser, the report
// preview, the to-do editor.
const QStringList OpeningCaptions{
    QStringLiteral("新增"), QStringLiteral("修改"), QStringLiteral("查询"), QStringLiteral("..."),
    QStringLiteral("业绩排名"), QStringLiteral("统计"), QStringLiteral("设置列显示"), QStringLiteral("预览"),
    QStringLiteral("新增房屋"), QStringLiteral("新增客户"), QStringLiteral("房屋信息"), QStringLiteral("客户信息"),
};

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The data-dictionary editor: "编辑列表..." chosen in a drop-down's list.
void chooseEditList(QWidget *window)
{
    const auto combos = window->findChildren<QComboBox *>();
    for (QComboBox *combo : combos) {
        // last is -1 for an empty drop-down, which is skipped.
        const int last = combo->count() - 1;
        if (!combo->isVisible() || !combo->isEnabled() || last < 0
            || combo->itemText(last) != QString::fromUtf8(EditListItem))
            continue;
        // The list is opened and the item clicked in its viewport, so the drop-down reacts as it
        // does to a user's choice.
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(last, 0)).center());
        // Only the first matching drop-down is used.
        return;
    }
}
} // namespace

const QStringList WalkedWindows{
    "F_Main", "F_new_rent_client", "F_rent_client", "F_new_buy_client", "F_buy_client", "F_new_rent_house",
    "F_rent_house", "F_new_sell_house", "F_sell_house", "F_new_see_house", "F_see_house",
    "F_new_rentHouse", "F_rentHouse", "F_new_sellHouse", "F_sellHouse", "F_pay_query",
    "F_note_book_warning", "F_note_book", "F_new_note_book", "F_note_day", "F_change_password",
    "F_house_select", "F_select_client", "F_sum_date", "F_sum_result", "F_SelCol", "F_data_dict",
    "F_add_data_dict", "F_query_rent_house", "F_query_sell_house", "F_query_client", "F_query_see_house",
    "F_query_rent", "F_query_sell", "RF_ListReport"};

WindowWalk::WindowWalk(ModalAnswerer &answerer, std::function<void(QWidget *)> inspect)
    : m_answerer(answerer), m_inspect(std::move(inspect))
{
    // The "walked" property marks the modal, so a repeated report of the same window starts no
    // second walk.
    m_answerer.setDialogHandler([this](QWidget *modal) {
        if (modal->property("walked").toBool())
            return;
        modal->setProperty("walked", true);
        // The zero timer takes the modal as its context, so the walk is dropped if the modal is
        // deleted before it runs.
        QTimer::singleShot(0, modal, [this, modal] { walk(modal); });
    });
}

WindowWalk::~WindowWalk()
{
    // Removes the handler, so it can no longer call walk on a destroyed WindowWalk.
    m_answerer.setDialogHandler({});
}

void WindowWalk::walkFrom(TF_Main &main)
{
    for (const LaunchEntry &entry : MainLaunchTable()) {
        const QString name = QString::fromLatin1(entry.label);
        // These two open Qt's file dialog, not a window of the program.
        if (name == QLatin1String("Label72") || name == QLatin1String("Label73"))
            continue;
        // The page label is "Label" followed by the sixth character of the entry's name; for
        // example, "Label12" gives "Label1". It is clicked first so that the entry's label is on
        // the page shown.
        click(main.findChild<QLabel *>(QStringLiteral("Label%1").arg(name.mid(5, 1))));
        inspect(&main); // the page this entry turned to
        click(main.findChild<QLabel *>(name));
    }
}

void WindowWalk::inspect(QWidget *window)
{
    m_seen.insert(window->objectName());
    m_inspect(window);
}

void WindowWalk::walk(QWidget *modal)
{
    QPointer<QWidget> window(modal);
    // A window fills its drop-downs in its set-up, run shortly after it is shown.
    const bool setUp = QTest::qWaitFor([&window] {
        const auto timers = window ? window->findChildren<SetupTimer *>() : QList<SetupTimer *>();
        return std::none_of(timers.begin(), timers.end(), [](const SetupTimer *t) { return t->isActive(); });
    });
    // Only a warning is given; the window is still inspected and walked.
    if (!setUp)
        qWarning("a window did not finish its set-up");
    if (!window)
        return;
    // Qt's own file dialog is not the program's.
    if (!qobject_cast<QFileDialog *>(window) && !m_seen.contains(window->objectName())) {
        inspect(window);
        openFurther(window);
    }
    // Clicks may have closed or deleted the window meanwhile, hence the second check.
    if (window)
        window->close();
}

void WindowWalk::openFurther(QPointer<QWidget> window)
{
    const auto buttons = window->findChildren<QAbstractButton *>();
    // Each button is guarded, because a click can run a nested walk that deletes the button or the
    // window itself.
    for (QPointer<QAbstractButton> button : buttons) {
        if (!window || !window->isVisible())
            return;
        // Only buttons whose top-level window is this one are clicked; other windows get walks of
        // their own.
        if (button && button->window() == window && button->isVisible() && button->isEnabled()
            && OpeningCaptions.contains(button->text()))
            click(button);
    }
    // The data-dictionary editor opens only from a drop-down, so each window tries one until
    // F_data_dict has been seen.
    if (window && window->isVisible() && !m_seen.contains(QStringLiteral("F_data_dict")))
        chooseEditList(window);
}

} // namespace formtest

#pragma once
#include <QHash>
#include <QStackedWidget>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QMouseEvent;
class ReminderQueries;

// The main window's notebook: pages told apart by their captions "1".."7".
class TNotebook : public QStackedWidget
{
    Q_OBJECT
public:
    using QStackedWidget::QStackedWidget;
    QWidget *addPage(const QString &caption);
    QString activePage() const;
    // A caption of no page leaves the notebook as it is.
    void setActivePage(const QString &caption);

private:
    QStringList m_captions;
};

// The application's main form: the login gate while it is created, then the
// side menu and the pages of function labels from which every other window
// is opened modally.
class TF_Main : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Main(QWidget *parent = nullptr);
    ~TF_Main() override;

    // False when the login was given up or a damaged database ended the
    // start-up: the program ends without showing this window.
    bool loginPassed() const;

    // Marks a side-menu label: yellow text over its highlight picture.
    void HighlightMenuLabel(QLabel *label);
    // The look of a function label under the mouse: blue, bold.
    void HoverPageLabel(QLabel *label);

    QLabel *Imagem;   // the background; pressing a button on it drags the window
    QLabel *Imagelog;
    QLabel *Labelexit;
    TNotebook *Notebook;

    // Side menu: Label<n> over its highlight picture Image<n>.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    QLabel *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9, *Image10;

    // Function labels, Label<page><n>, each over its icon.
    QLabel *Label11, *Label12, *Label13, *Label14;
    QLabel *Label21, *Label22, *Label23, *Label24;
    QLabel *Label31, *Label32, *Label33, *Label34;
    QLabel *Label41, *Label42;
    QLabel *Label51, *Label52;
    QLabel *Label61, *Label62, *Label63, *Label64;
    QLabel *Label71, *Label72, *Label73;

    // The due-items queries ADOQryNote/DataSource1 and ADOQryRent/DataSource2 and
    // the check that fills them: at start-up and from "事情报警".
    ReminderQueries *Reminders;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createBackground();
    void createSideMenu();
    void createPages();
    void wireLaunchTable();

    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool &canClose);
    // The due-items check of start-up: the window comes up only when something is due.
    void RunStartupReminderCheck();

    // Label1Click .. Label10Click: the first seven also turn the notebook to their page.
    void MenuLabelClick(QLabel *label);
    void LabelexitClick();
    void ImagemMouseDown(QMouseEvent *event);
    void NotebookMouseMove();

    // Number part of the marked side-menu label's name; empty until the first marking.
    QString CurMenuNo;
    bool m_loginPassed = false;
    // A left click on each of these labels runs its handler.
    QHash<QObject *, std::function<void()>> m_clickHandlers;
    // Where the mouse holds the window while it is moved by hand (when the
    // window system cannot move it itself).
    std::optional<QPoint> m_dragGrip;
};

extern TF_Main *F_Main;

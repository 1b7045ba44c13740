#pragma once
#include "platform/widgets/FormBase.h"

class DataGrid;
class DataSource;
class QLabel;
struct GridCellCanvas;

// The due-items window: the to-dos and the rentals the reminder check found,
// shown through the main window's two data sources.
class TF_note_book_warning : public FormBase
{
    Q_OBJECT
public:
    TF_note_book_warning(QWidget *owner, DataSource *dueToDos, DataSource *endingRentals);

    QLabel *Label1;
    DataGrid *DBGridEh1; // to-dos
    QLabel *Label2;
    DataGrid *DBGridEh2; // rentals

    void DBGridEh1DrawColumnCell(GridCellCanvas &cell);
    void DBGridEh2DrawColumnCell(GridCellCanvas &cell);

    // Where the window opens on the screen, whatever its owner.
    static constexpr QPoint DesignedPlace{96, 72};

protected:
    void showEvent(QShowEvent *event) override;
};

extern TF_note_book_warning *F_note_book_warning;

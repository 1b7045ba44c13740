#pragma once
#include "platform/widgets/FormBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The mortgage calculator "按揭计算器": a loan on a house bought by price per
// square metre, repaid in equal monthly instalments. It reads and writes no table.
class TF_pay_query : public FormBase
{
    Q_OBJECT
public:
    explicit TF_pay_query(QWidget *owner = nullptr);

    QLabel *Panel1;
    QLineEdit *EditPrice;
    QLineEdit *EditArea;
    QComboBox *ComboBoxajcs; // loan share, items carry tenths of the price
    QComboBox *ComboBoxajys; // loan term, items carry years
    QLineEdit *Editfkze;
    QLineEdit *Editdgze;
    QLineEdit *Editsqfk;
    QLineEdit *Edityjhk;
    QLineEdit *Edithkze;
    QLineEdit *Editzfxk;
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;

protected:
    void FormKeyDown(int &key) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();
    // Only digits, ".", Backspace and Enter get through; the key of any other
    // character is set to 0.
    void EditPriceKeyPress(QChar &key);
    void EditAreaKeyPress(QChar &key);
};

extern TF_pay_query *F_pay_query;

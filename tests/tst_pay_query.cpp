/*
 * Tests the mortgage query window and the amount helpers behind it. ParseAmount, FormatAmount and
 * ComputeMortgage are checked row by row, and each expected row of figures is also checked against
 * a Python script run through QProcess, so python3 must be on the path. Each window test gets a
 * fresh TF_pay_query from init, which registers it in the global F_pay_query and shows it. The
 * test then drives it with typed keys, the clipboard and button clicks, and cleanup deletes it and
 * expects the global to be cleared. ModalAnswerer catches warning boxes so their caption, text and
 * the focus afterwards can be checked.
 */
#include "tools/Mortgage.h"
#include "tools/P_pay_query.h"
#include "support/AppTestMain.h"
#include "support/FormTestKit.h"
#include "support/ModalAnswerer.h"
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

// Registers Amount with Qt's meta-type system so it can be carried in a QVariant.
Q_DECLARE_METATYPE(Amount)

namespace {
// Builds an Amount from a raw count in ten-thousandths of a unit, as the parse rows show: "5000"
// becomes 50000000.
Amount amount(qint64 count)
{
    return {count};
}

// The six output boxes, in the same order as textsOf and the "texts" column, so whole lists
// compare at once.
QStringList outputsOf(const TF_pay_query &form)
{
    return {form.Editfkze->text(), form.Editdgze->text(), form.Editsqfk->text(),
            form.Edityjhk->text(), form.Edithkze->text(), form.Editzfxk->text()};
}

// Formats a result in the order outputsOf reads the boxes.
QStringList textsOf(const MortgageResult &r)
{
    return {FormatAmount(r.totalPrice),     FormatAmount(r.loan),           FormatAmount(r.downPayment),
            FormatAmount(r.monthlyPayment), FormatAmount(r.totalRepayment), FormatAmount(r.interest)};
}

// The six figures worked out by Python in exact fractions: the monthly rate
// a twelfth of the yearly one, the loan rounded half up to ten thousands and
// at most the price, stored values to four decimals (a half to even), shown
// to two (a half up).
QStringList exactFigures(const QString &price, const QString &area, int share, int years)
{
    // The script takes price, area, share and years from argv. The loan is total times share
    // tenths, rounded half up to ten thousands and capped at the total. Example: 1250 × 10 =
    // 12500; at share 4 that is 5000, which is 0.5 of ten thousand, plus a half gives 1, so the
    // loan is 10000. At 1249.99 the product is 4999.96, and 0.499996 + 0.5 truncates to 0.
    static const char *script = R"(
import sys
from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP
from fractions import Fraction as F
def decimal(x): return Decimal(x.numerator) / Decimal(x.denominator)
def stored(x): return F(decimal(x).quantize(Decimal('0.0001'), ROUND_HALF_EVEN))
def shown(x): return '{:,.2f}'.format(decimal(x).quantize(Decimal('0.01'), ROUND_HALF_UP))
price, area, share, years = F(sys.argv[1]), F(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
rate = (F('0.0504') if years >= 6 else F('0.0477')) / 12
months = 12 * years
total = stored(price * area)
loan = min(int(total * share / 10 / 10000 + F(1, 2)) * 10000, total)
monthly = stored(rate / (1 - 1 / (1 + rate) ** months) * loan)
repaid = stored(monthly * months)
print(' '.join(shown(v) for v in (total, loan, total - loan, monthly, repaid, repaid - loan)))
)";
    QProcess python;
    // With -c the values after the script text arrive as sys.argv[1] to sys.argv[4].
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), price, area,
                                             QString::number(share), QString::number(years)});
    // On a timeout or a failing exit the single element carries the Python error, so the QCOMPARE
    // failure shows why instead of an unexplained mismatch.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QStringLiteral("python3 failed: ") + QString::fromUtf8(python.readAllStandardError())};
    // simplified() drops the trailing newline and collapses runs of spaces, so split yields
    // exactly the six printed fields.
    return QString::fromUtf8(python.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
}

// Selects by visible text. If the text is missing, QVERIFY2 records the failure and returns from
// this helper, not from the calling test.
void choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}
} // namespace

// m_form is a QPointer so the closing tests can wait for it to turn null once the form frees
// itself. When it is already null, cleanup's delete does nothing.
class TestPayQuery : public QObject
{
    Q_OBJECT

    QPointer<TF_pay_query> m_form;

private slots:
    // The figures, checked against a calculation in exact fractions by
    // another program.
    void compute_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("share");
        QTest::addColumn<int>("years");
        // 房款总额, 贷款总额, 首期付款, 月均还款, 还款总额, 支付息款
        QTest::addColumn<QStringList>("texts");
        // This row and the next two change only the term, so the yearly rate the script picks is
        // seen switching between five and six years.
        QTest::newRow("15 years") << "5000" << "100" << 7 << 15
                                  << QStringList{"500,000.00", "350,000.00", "150,000.00", "2,775.08", "499,513.70", "149,513.70"};
        QTest::newRow("5 years, monthly rate not cut") << "5000" << "100" << 7 << 5
                                  << QStringList{"500,000.00", "350,000.00", "150,000.00", "6,568.11", "394,086.88", "44,086.88"};
        QTest::newRow("6 years") << "5000" << "100" << 7 << 6
                                  << QStringList{"500,000.00", "350,000.00", "150,000.00", "5,643.22", "406,312.04", "56,312.04"};
        // 2500 × 20 = 50000; half of that is 25000, 2.5 ten-thousands, which rounds up to a loan
        // of 30000.
        QTest::newRow("2.5 rounds up") << "2500" << "20" << 5 << 10
                                  << QStringList{"50,000.00", "30,000.00", "20,000.00", "318.78", "38,254.01", "8,254.01"};
        // 70000 × 5/10 = 35000, 3.5 ten-thousands, which rounds up to 40000.
        QTest::newRow("3.5 rounds up") << "3500" << "20" << 5 << 10
                                  << QStringList{"70,000.00", "40,000.00", "30,000.00", "425.04", "51,005.35", "11,005.35"};
        QTest::newRow("0.5 rounds up") << "1250" << "10" << 4 << 15
                                  << QStringList{"12,500.00", "10,000.00", "2,500.00", "79.29", "14,271.82", "4,271.82"};
        // 150000 × 3/10 = 45000, 4.5 ten-thousands, which rounds up to 50000.
        QTest::newRow("4.5 rounds up") << "150000" << "1" << 3 << 15
                                  << QStringList{"150,000.00", "50,000.00", "100,000.00", "396.44", "71,359.09", "21,359.09"};
        // 12499.9 × 4/10 = 4999.96, under half of ten thousand, so the loan is zero and so are
        // every payment and the interest.
        QTest::newRow("just below a half") << "1249.99" << "10" << 4 << 15
                                  << QStringList{"12,499.90", "0.00", "12,499.90", "0.00", "0.00", "0.00"};
        // 7000 × 8/10 = 5600 rounds up to 10000, which is above the 7000 price, so the loan is
        // capped at 7000 and nothing is paid down.
        QTest::newRow("loan capped at the price") << "700" << "10" << 8 << 15
                                  << QStringList{"7,000.00", "7,000.00", "0.00", "55.50", "9,990.27", "2,990.27"};
        // 6000 × 8/10 = 4800 rounds down to a zero loan.
        QTest::newRow("no loan") << "600" << "10" << 8 << 15
                                  << QStringList{"6,000.00", "0.00", "6,000.00", "0.00", "0.00", "0.00"};
        // 8123.45 × 87.6 = 711614.22; six tenths is 426968.532, which rounds to 430000.
        QTest::newRow("decimals, 30 years") << "8123.45" << "87.6" << 6 << 30
                                  << QStringList{"711,614.22", "430,000.00", "281,614.22", "2,318.86", "834,788.27", "404,788.27"};
    }
    void compute()
    {
        QFETCH(QString, price);
        QFETCH(QString, area);
        QFETCH(int, share);
        QFETCH(int, years);
        QFETCH(QStringList, texts);
        // The dereferences rely on every row's price and area parsing.
        const MortgageResult result = ComputeMortgage(*ParseAmount(price), *ParseAmount(area), share, years);
        QCOMPARE(textsOf(result), texts);
        // The same list must also match the independent calculation, so a mistyped expected row
        // fails here too.
        QCOMPARE(exactFigures(price, area, share, years), texts);
    }

    // The amounts behind the first worked example, before display rounding.
    void computeKeepsFourDecimals()
    {
        // 5000 and 100 in count units. The stored monthly payment 2775.0761 shows as 2,775.08.
        // 27750761 × 180 = 4995136980 exactly, so the total is the stored monthly payment times
        // the months, not a re-rounded figure.
        const MortgageResult result = ComputeMortgage(amount(50000000), amount(1000000), 7, 15);
        QCOMPARE(result.monthlyPayment, amount(27750761));
        QCOMPARE(result.totalRepayment, amount(4995136980));
    }

    void totalPriceTooLarge()
    {
        // The product of the two values, about 8.1e23 before any scaling, is beyond qint64, so
        // ComputeMortgage must throw rather than wrap.
        QVERIFY_THROWS_EXCEPTION(AmountOverflow,
                                 ComputeMortgage(*ParseAmount("900000000000"), *ParseAmount("900000000000"), 7, 15));
    }

    void parseAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("count");
        QTest::newRow("whole") << "5000" << true << qint64(50000000);
        QTest::newRow("decimals") << "12.5" << true << qint64(125000);
        QTest::newRow("leading point") << ".5" << true << qint64(5000);
        QTest::newRow("trailing point") << "5." << true << qint64(50000);
        // A fifth decimal rounds the fourth: 1.00006 becomes 1.0001, count 10001.
        QTest::newRow("fifth decimal rounds") << "1.00006" << true << qint64(10001);
        // 922337203685477 × 10000 = 9223372036854770000 fits under the qint64 maximum
        // 9223372036854775807. One more whole unit would exceed it, so the next row is rejected.
        QTest::newRow("largest whole") << "922337203685477" << true << qint64(9223372036854770000);
        QTest::newRow("too large") << "922337203685478" << false << qint64(0);
        // Only digits with at most one point and at least one digit are taken. Signs, grouping,
        // exponents and words like inf are not.
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("point alone") << "." << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("grouped") << "1,000" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("infinity") << "inf" << false << qint64(0);
        QTest::newRow("negative") << "-500.00" << false << qint64(0);
        QTest::newRow("plus sign") << "+5" << false << qint64(0);
        QTest::newRow("exponent") << "1e5" << false << qint64(0);
    }
    void parseAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, count);
        const auto parsed = ParseAmount(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(parsed->count, count);
    }

    void formatAmount_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0.00";
        // 49 is 0.0049, under half a cent, so it shows 0.00.
        QTest::newRow("below a cent") << qint64(49) << "0.00";
        // 50 is exactly half a cent and rounds away from zero, in both signs.
        QTest::newRow("half a cent away from zero") << qint64(50) << "0.01";
        QTest::newRow("negative half a cent") << qint64(-50) << "-0.01";
        // A negative that rounds to zero shows no minus sign.
        QTest::newRow("negative, rounds to zero") << qint64(-40) << "0.00";
        QTest::newRow("hundreds") << qint64(9999949) << "999.99";
        // 999.995 rounds up to 1000, so the grouping comma appears after the carry.
        QTest::newRow("rounds into thousands") << qint64(9999950) << "1,000.00";
        QTest::newRow("millions") << qint64(12345678949) << "1,234,567.89";
        QTest::newRow("negative thousands") << qint64(-30000000) << "-3,000.00";
        // The maximum is 922337203685477.5807 and shows .58. The minimum ends in 5808 and must
        // format without overflowing when made positive.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "922,337,203,685,477.58";
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-922,337,203,685,477.58";
    }
    void formatAmount()
    {
        QFETCH(qint64, count);
        QFETCH(QString, text);
        QCOMPARE(FormatAmount(amount(count)), text);
    }

    // The window.
    void init()
    {
        m_form = new TF_pay_query;
        // The form is bound to the global before the global is set. cleanup and the closing tests
        // expect the global to read nullptr once the form is destroyed or closed.
        m_form->bindFormVariable(F_pay_query);
        F_pay_query = m_form;
        formtest::showActive(m_form);
    }

    void cleanup()
    {
        delete m_form;
        QCOMPARE(F_pay_query, nullptr);
    }

    // Item data carries the number behind each label. The defaults, 7 tenths over 15 years, match
    // the first compute row.
    void dropDownsAtStart()
    {
        QStringList shares, terms;
        QList<int> shareNumbers, termNumbers;
        for (int i = 0; i < m_form->ComboBoxajcs->count(); ++i) {
            shares << m_form->ComboBoxajcs->itemText(i);
            shareNumbers << m_form->ComboBoxajcs->itemData(i).toInt();
        }
        for (int i = 0; i < m_form->ComboBoxajys->count(); ++i) {
            terms << m_form->ComboBoxajys->itemText(i);
            termNumbers << m_form->ComboBoxajys->itemData(i).toInt();
        }
        QCOMPARE(shares, (QStringList{"2成", "3成", "4成", "5成", "6成", "7成", "8成"}));
        QCOMPARE(shareNumbers, (QList<int>{2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(terms, (QStringList{"2年(24期)", "3年(36期)", "4年(48期)", "5年(60期)", "6年(72期)", "7年(84期)",
                                     "8年(96期)", "9年(108期)", "10年(120期)", "15年(180期)", "20年(240期)",
                                     "25年(300期)", "30年(360期)"}));
        QCOMPARE(termNumbers, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30}));
        QCOMPARE(m_form->ComboBoxajcs->currentText(), QStringLiteral("7成"));
        QCOMPARE(m_form->ComboBoxajys->currentText(), QStringLiteral("15年(180期)"));
        QVERIFY(!m_form->ComboBoxajcs->isEditable());
        QVERIFY(!m_form->ComboBoxajys->isEditable());
        for (QLineEdit *output : {m_form->Editfkze, m_form->Editdgze, m_form->Editsqfk, m_form->Edityjhk,
                                  m_form->Edithkze, m_form->Editzfxk})
            QVERIFY(output->isReadOnly());
    }

    // Typed as a user types: the boxes take digits and "." only.
    void typedComputation()
    {
        // The key filter drops the space, letter, minus and comma, leaving "5000". The full-width
        // digit in the area text is dropped as well, leaving "00".
        formtest::typeText(m_form->EditPrice, QStringLiteral(" 5a0-0,0"));
        formtest::typeText(m_form->EditArea, QStringLiteral("１00x"));
        QCOMPARE(m_form->EditPrice->text(), QStringLiteral("5000"));
        QCOMPARE(m_form->EditArea->text(), QStringLiteral("00"));
        formtest::focusOn(m_form->EditArea);
        // Home puts the cursor first, so the typed 1 makes "100".
        QTest::keyClick(m_form->EditArea, Qt::Key_Home);
        formtest::typeText(m_form->EditArea, QStringLiteral("1"));
        QCOMPARE(m_form->EditArea->text(), QStringLiteral("100"));
        choose(m_form->ComboBoxajys, QStringLiteral("5年(60期)"));
        // The figures equal the "5 years" compute row.
        m_form->Button1->click();
        QCOMPARE(outputsOf(*m_form), (QStringList{"500,000.00", "350,000.00", "150,000.00", "6,568.11",
                                                   "394,086.88", "44,086.88"}));
    }

    void editingKeysPass()
    {
        formtest::focusOn(m_form->EditPrice);
        formtest::typeText(m_form->EditPrice, QStringLiteral("12.5"));
        // After "12.5", Backspace removes the 5, Left moves before the point and Delete removes
        // it, leaving "12". The minus key that follows is filtered out.
        QTest::keyClick(m_form->EditPrice, Qt::Key_Backspace);
        QTest::keyClick(m_form->EditPrice, Qt::Key_Left);
        QTest::keyClick(m_form->EditPrice, Qt::Key_Delete);
        QCOMPARE(m_form->EditPrice->text(), QStringLiteral("12"));
        QTest::keyClick(m_form->EditPrice, Qt::Key_Minus);
        QCOMPARE(m_form->EditPrice->text(), QStringLiteral("12"));
        // Enter gets through the filter and moves on.
        QTest::keyClick(m_form->EditPrice, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), m_form->EditArea);
    }

    // Select all, copy, cut, undo and paste are the edit's own commands in
    // both boxes: the character filter lets them through.
    void editShortcutsWork_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("单价") << "EditPrice";
        QTest::newRow("面积") << "EditArea";
    }
    void editShortcutsWork()
    {
        QFETCH(QString, box);
        auto *edit = m_form->findChild<QLineEdit *>(box);
        // Clearing first means the copy check cannot pass on text left by an earlier test.
        QApplication::clipboard()->clear();
        formtest::focusOn(edit);
        formtest::typeText(edit, QStringLiteral("5000"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit->selectedText(), QStringLiteral("5000"));
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5000"));
        QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString());
        // Undo after the cut brings the text back.
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("5000"));
        QApplication::clipboard()->setText(QStringLiteral("100"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("100"));

        // The pasted figure is the one worked out.
        QLineEdit *other = edit == m_form->EditPrice ? m_form->EditArea : m_form->EditPrice;
        formtest::focusOn(other);
        formtest::typeText(other, QStringLiteral("5000"));
        ModalAnswerer answerer;
        m_form->Button1->click();
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(m_form->Editfkze->text(), QStringLiteral("500,000.00"));
    }

    void wrongInput_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // The price is checked before the area, so when both are wrong only the price message
        // shows and the price box gets focus.
        QTest::newRow("both empty") << "" << "" << "单价请输入数值!" << "EditPrice";
        QTest::newRow("both wrong") << "." << "1.2.3" << "单价请输入数值!" << "EditPrice";
        // Too large to parse, so it gets the same message as text that is not a number.
        QTest::newRow("price too large") << "999999999999999999" << "1" << "单价请输入数值!" << "EditPrice";
        QTest::newRow("area empty") << "5000" << "" << "面积请输入数值!" << "EditArea";
        QTest::newRow("area a point") << "5000" << "." << "面积请输入数值!" << "EditArea";
    }
    void wrongInput()
    {
        QFETCH(QString, price);
        QFETCH(QString, area);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        // A good calculation is made first so the outputs are not empty; a rejected input must
        // leave them unchanged.
        m_form->EditPrice->setText(QStringLiteral("5000"));
        m_form->EditArea->setText(QStringLiteral("100"));
        m_form->Button1->click();
        const QStringList before = outputsOf(*m_form);
        QCOMPARE(before.first(), QStringLiteral("500,000.00"));

        m_form->EditPrice->setText(price);
        m_form->EditArea->setText(area);
        // Focus starts on the button, so expectFocus proves the form moved it to the faulty box.
        formtest::focusOn(m_form->Button1);
        ModalAnswerer answerer;
        m_form->Button1->click();
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, message);
        formtest::expectFocus(m_form->findChild<QLineEdit *>(focused));
        QCOMPARE(outputsOf(*m_form), before);
    }

    // A pasted text (Shift+Insert gets past the key filter) is held to the
    // filter's rule when the figures are worked out.
    void pastedInput_data()
    {
        // A paste through Shift+Insert reaches the box unfiltered, so the calculation rejects a
        // negative with its own message and other non-plain text with the number-required message.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message"); // empty: taken
        QTest::newRow("negative price") << "EditPrice" << "-500.00" << "单价不能为负数!";
        QTest::newRow("negative area") << "EditArea" << "-100" << "面积不能为负数!";
        QTest::newRow("price in words") << "EditPrice" << "五千" << "单价请输入数值!";
        QTest::newRow("price with an exponent") << "EditPrice" << "5e3" << "单价请输入数值!";
        QTest::newRow("area with a plus sign") << "EditArea" << "+100" << "面积请输入数值!";
        QTest::newRow("price with thousands") << "EditPrice" << "5,000" << "单价请输入数值!";
        QTest::newRow("plain price") << "EditPrice" << "5000.00" << "";
    }
    void pastedInput()
    {
        QFETCH(QString, box);
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        auto *target = m_form->findChild<QLineEdit *>(box);
        QLineEdit *other = target == m_form->EditPrice ? m_form->EditArea : m_form->EditPrice;
        formtest::focusOn(other);
        // The other box gets the value that makes the plain price row come to 5000 × 100 =
        // 500,000.00.
        formtest::typeText(other, target == m_form->EditPrice ? QStringLiteral("100") : QStringLiteral("5000"));
        QApplication::clipboard()->setText(pasted);
        formtest::focusOn(target);
        QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(target->text(), pasted);

        ModalAnswerer answerer;
        formtest::focusOn(m_form->Button1);
        // Space on the focused button presses it, as a keyboard user would.
        QTest::keyClick(m_form->Button1, Qt::Key_Space);
        if (message.isEmpty()) {
            QCOMPARE(answerer.count(), 0);
            QCOMPARE(m_form->Editfkze->text(), QStringLiteral("500,000.00"));
            return;
        }
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.last().caption, QStringLiteral("系统警告"));
        QCOMPARE(answerer.last().text, message);
        formtest::expectFocus(target);
        // Nothing was computed before the paste, so a rejected paste leaves all six outputs empty.
        QCOMPARE(outputsOf(*m_form), QStringList(6, QString()));
    }

    void startAgainKeepsChoices()
    {
        m_form->EditPrice->setText(QStringLiteral("5000"));
        m_form->EditArea->setText(QStringLiteral("100"));
        // 3 tenths of 500,000.00 is exactly 150,000.00, so the check below needs no rounding.
        choose(m_form->ComboBoxajcs, QStringLiteral("3成"));
        choose(m_form->ComboBoxajys, QStringLiteral("30年(360期)"));
        m_form->Button1->click();
        QCOMPARE(m_form->Editdgze->text(), QStringLiteral("150,000.00"));
        // Starting again empties both inputs and all six outputs but keeps the share and term
        // choices.
        m_form->Button2->click();
        QCOMPARE(m_form->EditPrice->text(), QString());
        QCOMPARE(m_form->EditArea->text(), QString());
        QCOMPARE(outputsOf(*m_form), QStringList(6, QString()));
        QCOMPARE(m_form->ComboBoxajcs->currentText(), QStringLiteral("3成"));
        QCOMPARE(m_form->ComboBoxajys->currentText(), QStringLiteral("30年(360期)"));
    }

    // Esc closes the window from any of its boxes.
    void escapeCloses_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("price") << "EditPrice";
        QTest::newRow("share") << "ComboBoxajcs";
    }

    // The global is cleared as soon as the window closes, while the object itself is freed later,
    // so QTRY_VERIFY polls until the pointer turns null.
    void escapeCloses()
    {
        QFETCH(QString, box);
        auto *control = m_form->findChild<QWidget *>(box);
        QVERIFY(control);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        QCOMPARE(F_pay_query, nullptr);
        QTRY_VERIFY(m_form.isNull());
    }

    // "取消" closes the window, which clears its variable and frees itself.
    void cancelCloses()
    {
        // Same closing path as Esc: the global is cleared at once and the form goes away
        // afterwards.
        m_form->Button3->click();
        QCOMPARE(F_pay_query, nullptr);
        QTRY_VERIFY(m_form.isNull());
    }
};

// The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
DAIJI_TEST_MAIN(TestPayQuery)
#include "tst_pay_query.moc"

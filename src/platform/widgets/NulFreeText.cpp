#include "platform/widgets/NulFreeText.h"
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QValidator>

namespace {

constexpr QChar Nul(0);

class NulDropping : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        pos -= int(QStringView(input).left(pos).count(Nul));
        input.remove(Nul);
        return Acceptable;
    }
};

// Gives each line edit its rule before it is first shown, when nothing can
// have been pasted into it yet.
class LineEditPolish : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            auto *edit = qobject_cast<QLineEdit *>(watched);
            if (edit && !edit->validator())
                edit->setValidator(new NulDropping(edit));
        }
        return false;
    }
};

} // namespace

QString WithoutNul(QString text)
{
    return text.remove(Nul);
}

void DropNulsInLineEdits(QApplication &app)
{
    app.installEventFilter(new LineEditPolish(&app));
}

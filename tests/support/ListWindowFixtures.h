#pragma once
// Opening and closing the register and deal list windows as their openers
// do, for the list tests' tables of kinds. A kind holds `make` (a new
// window), `variable` (its form variable) and, where the window runs in
// more than one mode, `tag`.
#include "platform/widgets/FlatButton.h"
#include "registers/RegisterListBase.h"
#include <QPointer>
#include <QtTest>
#include <functional>
#include <type_traits>

namespace formtest {

// A form variable, held by a kind table as the list base class its windows share.
template <class Form>
struct FormVariable
{
    Form *&variable;

    template <class List>
        requires std::is_base_of_v<List, Form>
    operator std::function<List *&()>() const
    {
        return [&variable = variable]() -> List *& { return reinterpret_cast<List *&>(variable); };
    }
};

template <class Form>
FormVariable<Form> variableOf(Form *&variable)
{
    return {variable};
}

// Shows `list` (not modally) and waits for its first load; null when it did not load.
RegisterListBase *showLoaded(RegisterListBase *list);

// The list of `kind` shown the way its opener shows it, after its first load.
template <class Kind>
auto *openList(const Kind &kind)
{
    auto *list = kind.make();
    list->bindFormVariable(kind.variable());
    kind.variable() = list;
    if constexpr (requires { kind.tag; })
        list->Tag = kind.tag;
    return showLoaded(list) ? list : nullptr;
}

// "退出", then the window is gone and its form variable cleared.
template <class Kind>
void closeAndWait(const Kind &kind, RegisterListBase *list)
{
    QPointer<RegisterListBase> guard(list);
    list->frTBButton2->click();
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(kind.variable(), nullptr);
}

// The first column of every row the grid shows.
QStringList keysShown(RegisterListBase *list);

} // namespace formtest

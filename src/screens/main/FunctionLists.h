#pragma once
// The main screen's function lists: the screen's tasks as sentences. The
// navigator selects their items by index and the lists' handlers dispatch on
// the texts, so both the order and the texts are fixed.
#include <QString>
#include <QStringList>
#include <optional>

enum class FunctionList { DB, PL, EX, OP, UN, Setup };

// Of six things in the lists' order, the one of the list.
template <class T>
T pickByList(FunctionList list, T db, T pl, T ex, T op, T un, T setup) {
    switch (list) {
        case FunctionList::DB:
            return db;
        case FunctionList::PL:
            return pl;
        case FunctionList::EX:
            return ex;
        case FunctionList::OP:
            return op;
        case FunctionList::UN:
            return un;
        case FunctionList::Setup:
            break;
    }
    return setup;
}

// The items of a list, in order.
const QStringList& functionListItems(FunctionList list);

// The table row whose worksheet a Process Uncertainty Components item opens
// (1 to 12); 0 for a text that is none of them.
int processItemRow(const QString& item);

// Why a sample item cannot be chosen under the measurement configuration:
// the configuration has no such sample.
struct ListRefusal {
    QString text;
    QString title;
};
std::optional<ListRefusal> sampleItemRefusal(const QString& item, const QString& configuration);

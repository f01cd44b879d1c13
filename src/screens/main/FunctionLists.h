#pragma once
// The main screen's function lists: the screen's tasks as sentences. The
// navigator selects their items by index and the lists' handlers dispatch on
// the texts, so both the order and the texts are fixed.
#include <QString>
#include <QStringList>
#include <optional>

enum class FunctionList { DB, PL, EX, OP, UN, Setup };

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

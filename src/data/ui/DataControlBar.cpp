#include "data/ui/DataControlBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "data/RecordSet.h"

DataControlBar buildDataControlBar(QWidget* parent, RecordSet& set, const QString& widestCaption) {
    DataControlBar bar;
    bar.frame = new QFrame(parent);
    bar.frame->setObjectName(QStringLiteral("pnl_Data1"));
    auto* moves = new QHBoxLayout(bar.frame);
    moves->setContentsMargins(0, 0, 0, 0);
    moves->setSpacing(2);
    const auto moveButton = [&](const QString& name, const QString& text, auto target) {
        auto* b = new QToolButton(bar.frame);
        b->setObjectName(name);
        b->setText(text);
        b->setAutoRaise(true);
        QObject::connect(b, &QToolButton::clicked, bar.frame, [&set, target] {
            if (set.recordCount() > 0)
                set.setCurrentRow(std::clamp(target(set.currentRow(), set.recordCount()), 0,
                                             set.recordCount() - 1));
        });
        moves->addWidget(b);
    };
    moveButton(QStringLiteral("Data1_First"), QStringLiteral("|<"), [](int, int) { return 0; });
    moveButton(QStringLiteral("Data1_Previous"), QStringLiteral("<"),
               [](int row, int) { return row - 1; });
    bar.caption = new QLabel(bar.frame);
    bar.caption->setObjectName(QStringLiteral("Data1"));
    bar.caption->setAlignment(Qt::AlignCenter);
    bar.caption->setMinimumWidth(bar.caption->fontMetrics().horizontalAdvance(widestCaption) + 16);
    moves->addWidget(bar.caption, 1);
    moveButton(QStringLiteral("Data1_Next"), QStringLiteral(">"),
               [](int row, int) { return row + 1; });
    moveButton(QStringLiteral("Data1_Last"), QStringLiteral(">|"),
               [](int, int count) { return count - 1; });
    return bar;
}

QLineEdit* addFindField(QFrame* panel, int margin) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, margin, 4, margin);
    auto* field = new QLineEdit(panel);
    field->setObjectName(QStringLiteral("txt_Find"));
    field->setEnabled(false);
    row->addWidget(field);
    return field;
}

// The Ordane worksheet's fonts, the variable grid's columns, whole rows and
// colours, and the equation section's tab stops.
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextOption>
#include <QToolBar>
#include <algorithm>

#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/OrdaneLayout.h"
#include "tools/OrdaneWorksheet.h"
#include "ui/Fonts.h"

namespace {

const QString kControlFontName = QStringLiteral("Arial");
const QColor kHeaderColour(240, 220, 160);
const QColor kOddRows(255, 250, 230);
const QColor kEvenRows(245, 240, 210);

}  // namespace

void OrdaneWorksheet::applyLayout() {
    // Every control in the worksheet's face, none larger than its size; the
    // equation section keeps the equation font.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == txt_eqn || w->objectName().isEmpty() || qobject_cast<QToolBar*>(w))
            continue;
        QFont f = w->font();
        f.setFamily(kControlFontName);
        if (f.pointSize() > 0)
            f.setPointSize(ordaneControlFontSize(f.pointSize()));
        w->setFont(f);
    }
    for (int i = 0; i <= 10; ++i)
        if (auto* l = findChild<QLabel*>(QStringLiteral("pnl_Label_%1").arg(i))) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); "
                       "font-weight: bold; }")
            .arg(kHeaderColour.red())
            .arg(kHeaderColour.green())
            .arg(kHeaderColour.blue()));
    SS->SetOddEvenRowColor(kOddRows, Qt::black, kEvenRows, Qt::black);
}

void OrdaneWorksheet::FocusEquation() {
    SuppressEquationEvents = true;
    // The section is flush left: no paragraph keeps an indent. Only a block
    // that has one is touched, so a plain focus changes nothing.
    const int caret = txt_eqn->textCursor().position();
    for (QTextBlock b = txt_eqn->document()->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        if (f.indent() == 0 && f.leftMargin() == 0.0 && f.textIndent() == 0.0)
            continue;
        f.setIndent(0);
        f.setLeftMargin(0.0);
        f.setTextIndent(0.0);
        QTextCursor c(b);
        c.setBlockFormat(f);
    }
    QTextCursor back = txt_eqn->textCursor();
    back.setPosition(std::min(caret, txt_eqn->document()->characterCount() - 1));
    txt_eqn->setTextCursor(back);
    // Tab stops every half inch across the section's width.
    const double twipsPerPixel = 1440.0 / std::max(txt_eqn->logicalDpiX(), 1);
    QList<QTextOption::Tab> tabs;
    for (int stop : ordaneTabStops(int(txt_eqn->viewport()->width() * twipsPerPixel)))
        tabs << QTextOption::Tab(stop / twipsPerPixel, QTextOption::LeftTab);
    QTextOption option = txt_eqn->document()->defaultTextOption();
    option.setTabs(tabs);
    txt_eqn->document()->setDefaultTextOption(option);
    SuppressEquationEvents = false;
}

void OrdaneWorksheet::fitToScreen() {
    services_.fitting.fitToScreen(this);
    if (p_.screenScaleY < 0.95)
        ScaleFormToScreen(ScreenFit{p_.screenScaleX, p_.screenScaleY, p_.twipsPerPixelX,
                                    p_.twipsPerPixelY, p_.smallFonts},
                          this);
    // No larger than the screen leaves it, and centred on it.
    resize(sizeWithinScreen(this, QSize(1180, 760)));
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(width() / 2, height() / 2));
    }
}

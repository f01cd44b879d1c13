/*
 * Builds and colours the small labels, boxes and headed columns that the main screen's panels are
 * made of. Colours are set through the palette and fonts by altering a copy of the widget's own
 * font, so each helper changes only what it names and can be combined with the others. The widgets
 * are created with the given parent, which owns them, and most get an object name by which they
 * can be found.
 */
#include "screens/main/MainScreenStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/WindowHelpers.h"

namespace {

const QColor kLabelGrey(210, 210, 210);
const QColor kHeaderBack(0, 0, 128);
const QColor kValueBack(255, 255, 255);

}  // namespace

void setPanelBack(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Without this a plain widget doesn't paint its Window colour. Switching it off again, as the
    // procedure panel does, removes the colour but keeps it in the palette.
    w->setAutoFillBackground(true);
}

QLabel* headerLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    setPanelBack(l, kHeaderBack);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(2, 2, 2, 2);
    return l;
}

// The new layout installs itself on the panel, so the panel must not have one already. The header
// is returned through the reference and the column as the result, ready for more rows.
QVBoxLayout* headedColumn(QWidget* panel, const QMargins& margins, QLabel*& header,
                          const QString& name, const QString& caption) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(margins);
    column->setSpacing(2);
    header = headerLabel(panel, name, caption);
    column->addWidget(header);
    return column;
}

QLabel* valuePanel(QWidget* parent, const QString& name, const QString& caption) {
    QLabel* l = SunkenLabel(parent, name);
    l->setText(caption);
    setPanelBack(l, kValueBack);
    l->setMinimumWidth(40);
    return l;
}

QLineEdit* boxIn(QFrame* holder, const QString& name, bool readOnly) {
    auto* e = new QLineEdit(holder);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    // The holder supplies the border, so the box drops its own.
    e->setFrame(false);
    auto* l = new QHBoxLayout(holder);
    l->setContentsMargins(2, 1, 2, 1);
    l->addWidget(e);
    return e;
}

QLabel* captionLabel(QWidget* parent, int index, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QStringLiteral("pnl_Lbl(%1)").arg(index));
    setPanelBack(l, kLabelGrey);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(3, 1, 3, 1);
    return l;
}

void styleCaptionLabel(QLabel* l, int panelFontSize) {
    // 0xD2 is 210, the same grey as kLabelGrey.
    setPanelBack(l, QColor(0xD2, 0xD2, 0xD2));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    styleFont(l, QStringLiteral("Arial"), panelFontSize, true);
}

// Each part is optional: an empty family, a size of 0 or less, or no bold value leaves that part
// of the font alone. Passing false for bold is different from leaving it out, as it turns bold
// off.
void styleFont(QWidget* w, const QString& family, int size, std::optional<bool> bold) {
    QFont f = w->font();
    if (!family.isEmpty())
        f.setFamily(family);
    if (size > 0)
        f.setPointSize(size);
    if (bold)
        f.setBold(*bold);
    w->setFont(f);
}

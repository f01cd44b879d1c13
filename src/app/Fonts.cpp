#include "app/Fonts.h"

#include <QWidget>

#include "model/State.h"

void AdaptFormFonts(QWidget* form) {
    // Qt's layouts size our windows; the font rules for short screens arrive
    // with the screen-fitting helpers.
    (void)form;
}

void SetArialFonts() {
    for (ReportFont& f : ReportFonts) {
        if (f.name.isEmpty())
            f.name = QStringLiteral("Arial");
    }
    ReportTextFont = QStringLiteral("Arial");
}

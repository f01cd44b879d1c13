#include "ui/DialogSetUp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "model/State.h"
#include "ui/Fonts.h"

void setUpOptionDialog(QWidget* dialog) {
    AdaptFormFonts(dialog);
    if (BoldFontsOption != 0)
        SetControlsBold(dialog, true);
    dialog->adjustSize();
    // SmallFontsFlag is set under large system fonts.
    if (SmallFontsFlag)
        FitFormToScreen(dialog);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

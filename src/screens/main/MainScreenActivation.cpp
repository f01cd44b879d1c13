// The main screen's activation: each time the screen becomes the active
// window it lays itself out and restyles from the screen metrics again,
// whatever a worksheet or dialog left behind. It refreshes no values.
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QHeaderView>
#include <algorithm>
#include <optional>

#include "core/MainScreenLogic.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/FunctionListsPanel.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenStyle.h"

namespace {

QColor fromBgr(int bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

const QString kArial = QStringLiteral("Arial");

}  // namespace

void Velmoran::changeEvent(QEvent* event) {
    MainScreenPage::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Velmoran::Form_Activate() {
    if (FormLoading)
        return;
    if (session_.SkipNextActivate) {
        session_.SkipNextActivate = false;
        return;
    }
    // The pair that the correlation worksheet preselects.
    session_.CorrelationPairIndex = {0, 1};
    styleForActivation();
}

void Velmoran::styleForActivation() {
    PanelFontSize = mainPanelFontSize(session_.ScreenScaleY);

    // Procedure steps: the captions in the panel's size, the step panels in
    // the panel's colour.
    const QColor back = pnl_Procedure->palette().color(QPalette::Window);
    for (int i = 0; i < 8; ++i) {
        styleFont(pnl_StepLabel[i], {}, PanelFontSize, false);
        pnl_Step[i]->setAutoFillBackground(false);
        setPanelBack(pnl_Step_Check[i], back);
        pnl_Step_Check[i]->setAutoFillBackground(false);
    }
    styleFont(pnl_Procedure_Hdr, {}, PanelFontSize, true);
    for (QWidget* w : {static_cast<QWidget*>(ControlsPanel), static_cast<QWidget*>(pnl_SUInfoHdr)})
        styleFont(w, {}, -1, true);
    styleFont(pnl_SUInfoHdr, {}, PanelFontSize);

    // Label panels: grey, black, bold Arial in the panel size.
    info_->styleForActivation(PanelFontSize, session_.ScreenScaleX > 1.0);
    setPanelBack(ControlsPanel, fromBgr(0xFAFAFA));
    setPanelBack(pnl_SUInfoHdr, fromBgr(0xFAFAFA));
    // On the panel's white the heading is drawn in the other headings' blue,
    // or its white text would vanish.
    QPalette title = pnl_SUInfoHdr->palette();
    title.setColor(QPalette::WindowText, fromBgr(0x800000));
    pnl_SUInfoHdr->setPalette(title);

    // The grid keeps the colours of its design (the Type text of an excluded
    // row is drawn in its cell's colour); the headings and the buttons'
    // captions follow the horizontal scale.
    QFont heading = SS->horizontalHeader()->font();
    heading.setFamily(kArial);
    if (session_.ScreenScaleX > 1.25)
        heading.setPointSize(8);
    heading.setBold(true);
    SS->horizontalHeader()->setFont(heading);
    for (int r = 1; r <= 12; ++r)
        if (QPushButton* b = table_->rowButton(r))
            styleFont(b, kArial, PanelFontSize, session_.ScreenScaleX >= 1.0);
    SS->setUpdatesEnabled(true);

    growth_->styleForActivation(PanelFontSize);

    functionLists_->layOut(PanelFontSize, MenuBar ? MenuBar->geometry().bottom() + 1 : 0);
    StepCheckLeft = pnl_Step_Check[4]->x();
    StepCheckTop = pnl_Step_Check[4]->y();
}

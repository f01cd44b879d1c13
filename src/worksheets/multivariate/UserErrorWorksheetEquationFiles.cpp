// The equation boxes' arrangement as their expand buttons leave it.
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

#include "model/RootVariableTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EquationFiles.h"
#include "ui/EquationHighlighter.h"
#include "worksheets/multivariate/EquationFileButtons.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"


// Shows or hides the equation boxes, the header, the grid and the results from each box's
// "expanded" property. An expanded box hides the other box and the rest of the worksheet. The
// equation buttons are told last, with the same two values that set the visibility.
void UserErrorWorksheet::arrangeEquationPanels() {
    const bool shown = mnu_CoefficientEq->isChecked();
    // The property would outlast the hiding, and the box would come back expanded when its menu
    // item is checked again.
    if (!shown)
        pnl_eqn_Coefficient->setProperty("expanded", false);
    const bool param = pnl_eqn_text->property("expanded").toBool();
    const bool coeff = shown && pnl_eqn_Coefficient->property("expanded").toBool();
    pnl_eqn_text->setVisible(!coeff);
    pnl_CfHeader->setVisible(shown && !param);
    pnl_eqn_Coefficient->setVisible(shown && !param);
    for (QWidget* w : {static_cast<QWidget*>(pnl_Header), static_cast<QWidget*>(SS),
                       static_cast<QWidget*>(pnl_Results)})
        w->setVisible(!param && !coeff);
    equationFiles_->showExpanded(param, coeff);
}

// The main screen's procedure panel: eight steps with their marks, the
// sub-list of the ten process error sources, and three small handlers of the
// growth panel (the in-tolerance reference, the "Reliability Model" label
// and the reliability model of the subject parameter).
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <array>
#include <functional>

#include "core/MainScreenSteps.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/ReportOptions.h"
#include "screens/ScreenFunctions.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenStyle.h"
#include "ui/FrontWindows.h"
#include "ui/ProcedurePanel.h"

namespace {

// Changes only the text colour: the palette is copied, altered and set back, so a background given
// by setPanelBack stays as it is.
void setFore(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}

// Text colour for an error source that has no value yet; sources with a value are black.
const QColor kUnvaluedSource(128, 0, 0);
const QChar kCheckedBox(0x2611);
const QChar kEmptyBox(0x2610);

// The marks drawn for the blue panel: an empty circle not done, a
// half-filled one partly done, a tick done; -1 done, 1 partly done.
const QPixmap& stepMark(int state) {
    // The three pixmaps are drawn on the first call and then shared. They have to wait for that
    // call because a QPixmap needs the application object, which does not exist yet when
    // namespace-level constants are built.
    static const std::array<QPixmap, 3> marks = [] {
        std::array<QPixmap, 3> m;
        for (int i = 0; i < 3; ++i) {
            QPixmap p(14, 14);
            // A new pixmap has undefined contents, so it is cleared before the circle is drawn;
            // the corners then let the panel colour through.
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(QPen(QColor(40, 40, 40), 1));
            g.setBrush(Qt::white);
            // This white circle is the base of all three marks. It is inset by one pixel so that
            // the outline is not cut off at the edge.
            g.drawEllipse(QRectF(1, 1, 12, 12));
            if (i == 1) {
                g.setBrush(QColor(230, 160, 0));
                // Angles are in sixteenths of a degree and run anticlockwise. Starting at 90
                // degrees, the top, and spanning 180 fills the left half.
                g.drawPie(QRectF(1, 1, 12, 12), 90 * 16, 180 * 16);
            } else if (i == 2) {
                g.setBrush(QColor(0, 140, 40));
                g.drawEllipse(QRectF(1, 1, 12, 12));
                g.setPen(QPen(Qt::white, 2));
                g.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(6, 10), QPointF(10, 4)}));
            }
            m[std::size_t(i)] = p;
        }
        return m;
    }();
    // Maps a state to a picture: -1 gives marks[2], the tick, 1 gives marks[1], and any other
    // value, 0 included, falls back to the empty circle, so the index can't leave the array.
    return marks[state == -1 ? 2 : state == 1 ? 1 : 0];
}

}  // namespace

// Creates the widgets first and attaches the mouse watchers afterwards. The marks and boxes stay
// blank until RefreshStepCheckMarks fills them.
void Velmoran::buildProcedurePanel() {
    pnl_Procedure = new QFrame(this);
    pnl_Procedure->setObjectName(QStringLiteral("pnl_Procedure"));
    pnl_Procedure->setFixedWidth(180);
    setPanelBack(pnl_Procedure, QColor(130, 170, 210));
    // The header label is created inside this call and handed back through pnl_Procedure_Hdr, so
    // the call must come before the alignment is set.
    QVBoxLayout* v = headedColumn(pnl_Procedure, {8, 4, 0, 4}, pnl_Procedure_Hdr,
                                  QStringLiteral("pnl_Procedure_Hdr"), QStringLiteral("Procedure"));
    pnl_Procedure_Hdr->setAlignment(Qt::AlignCenter);
    v->addSpacing(4);
    for (int i = 0; i < 8; ++i) {
        auto* step = new QFrame(pnl_Procedure);
        step->setObjectName(QStringLiteral("pnl_Step(%1)").arg(i));
        auto* h = new QHBoxLayout(step);
        h->setContentsMargins(2, 2, 2, 2);
        pnl_Step_Check[i] = new QLabel(step);
        pnl_Step_Check[i]->setObjectName(QStringLiteral("pnl_Step_Check(%1)").arg(i));
        // Room for the 14-pixel mark; the fixed width keeps the captions aligned even while no
        // mark is set.
        pnl_Step_Check[i]->setFixedWidth(16);
        pnl_StepLabel[i] = new QLabel(step);
        pnl_StepLabel[i]->setObjectName(QStringLiteral("pnl_StepLabel(%1)").arg(i));
        pnl_StepLabel[i]->setWordWrap(true);
        h->addWidget(pnl_Step_Check[i], 0, Qt::AlignVCenter);
        h->addWidget(pnl_StepLabel[i], 1);
        pnl_Step[i] = step;
        v->addWidget(step);
        // The sub-list is added to the same column right after the fourth step, so it opens
        // beneath that step and pushes the later ones down.
        if (i == 3) {
            static const char* const kSubSteps[] = {"SU Random",       "MTE Random",
                                                    "SU Resolution",   "MTE Resolution",
                                                    "Operator Bias",   "Digital Sampling",
                                                    "Computation",     "Environmental",
                                                    "Stress Response", "Other"};
            for (int d = 0; d < 10; ++d) {
                auto* row = new QHBoxLayout;
                row->setContentsMargins(24, 0, 0, 0);
                pnl_Process_Check[d] = new QLabel(pnl_Procedure);
                pnl_Process_Check[d]->setObjectName(QStringLiteral("pnl_Process_Check(%1)").arg(d));
                pnl_Process_Step[d] = new QLabel(QString::fromLatin1(kSubSteps[d]), pnl_Procedure);
                pnl_Process_Step[d]->setObjectName(QStringLiteral("pnl_Process_Step(%1)").arg(d));
                row->addWidget(pnl_Process_Check[d]);
                row->addWidget(pnl_Process_Step[d], 1);
                // Hidden explicitly, not just unseen because the panel isn't shown yet:
                // pnl_Step_Click reads isHidden() to decide whether the first click opens the
                // list.
                pnl_Process_Check[d]->hide();
                pnl_Process_Step[d]->hide();
                v->addLayout(row);
            }
        }
    }
    // Takes up the spare height, so the steps stay together at the top when the sub-list is
    // closed.
    v->addStretch(1);

    // The pointer over a step lights it; leaving it, or a click, clears it.
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the handlers run long after the loop variable has
        // gone.
        const auto click = [this, i] { pnl_Step_Click(i); };
        // All steps are cleared before this one is lit, so at most one is lit even if the
        // pointer's leaving another went unnoticed.
        const auto highlight = [this, i] {
            for (QFrame* step : pnl_Step)
                step->setAutoFillBackground(false);
            setPanelBack(pnl_Step[i], QColor(200, 210, 240));
        };
        const auto plain = [this, i] { pnl_Step[i]->setAutoFillBackground(false); };
        new ClickWatcher(pnl_Step[i], click, highlight, plain);
        // The labels cover most of the step, so they react to clicks as well. Lighting is left to
        // the frame that surrounds both.
        new ClickWatcher(pnl_StepLabel[i], click);
        new ClickWatcher(pnl_Step_Check[i], click);
    }
    for (int d = 0; d < 10; ++d) {
        const auto click = [this, d] { pnl_Process_Step_Click(d); };
        // Resets all ten rows to the light grey before darkening this one, for the same reason as
        // with the steps. The rows have no frame of their own, so the label and the box are
        // coloured as a pair.
        const auto over = [this, d] {
            for (int k = 0; k < 10; ++k) {
                setPanelBack(pnl_Process_Step[k], QColor(235, 235, 235));
                setPanelBack(pnl_Process_Check[k], QColor(235, 235, 235));
            }
            setPanelBack(pnl_Process_Step[d], QColor(220, 220, 220));
            setPanelBack(pnl_Process_Check[d], QColor(220, 220, 220));
        };
        const auto out = [this, d] {
            setPanelBack(pnl_Process_Step[d], QColor(235, 235, 235));
            setPanelBack(pnl_Process_Check[d], QColor(235, 235, 235));
        };
        new ClickWatcher(pnl_Process_Step[d], click, over, out);
        new ClickWatcher(pnl_Process_Check[d], click, over, out);
        QFont f = pnl_Process_Check[d]->font();
        f.setPointSize(f.pointSize() + 2);
        pnl_Process_Check[d]->setFont(f);
    }
}

// Brings the marks, boxes and colours in line with the analysis. The sigma is read from the text
// now shown in the growth panel, so the growth panel, the table and the procedure labels must all
// exist before this is called.
void Velmoran::RefreshStepCheckMarks() {
    const ProcessSubSteps sub = RefreshMainStepDone(
        analysis_, session_,
        {ControlNumber(growth_->sigmaText()), table_->NotesGrowthSigma, ReportGrowthSigma});
    for (int d = 0; d < kProcessSubStepCount; ++d) {
        // Colour and box tell two separate things: a source that has a value but is left out of
        // the total shows in black with an empty box.
        const QColor fore = sub[d].valued ? QColor(Qt::black) : kUnvaluedSource;
        setFore(pnl_Process_Check[d], fore);
        setFore(pnl_Process_Step[d], fore);
        pnl_Process_Check[d]->setText(QString(sub[d].included ? kCheckedBox : kEmptyBox));
    }
    for (int i = 0; i < kMainStepCount; ++i) {
        pnl_Step_Check[i]->setPixmap(stepMark(session_.MainStepDone[i]));
        // The state is also kept as a number on the label, where it can be read back without
        // examining the picture.
        pnl_Step_Check[i]->setProperty("mark", session_.MainStepDone[i]);
    }
    // The last sub-step starts out as "Other" and takes the user's own label here, so a changed
    // label shows at the next refresh.
    pnl_Process_Step[9]->setText(analysis_.root.UserWorksheetLabels[1]);
}

void Velmoran::pnl_Step_Click(int index) {
    // Whatever is still being typed in the table is committed first, so the step that opens next
    // works with it.
    table_->commitTypedCell();
    // The report steps take the growth sigma shown and report from this screen.
    auto prepareReport = [this] {
        session_.ErrorFlag = false;
        ReportGrowthSigma = ControlNumber(growth_->sigmaText());
        session_.CurrentScreen = Screen::MainScreen;
    };
    switch (index) {
        case 0:
            ChangeMeasurementConfiguration();
            break;
        case 1:
        case 2:
            // The step number doubles as the table row: step 1 presses the button of row 1 and
            // step 2 that of row 2.
            table_->SS_ButtonClicked(1, index);
            break;
        case 3: {
            // The first sub-step stands for all ten, since they are only ever shown or hidden
            // together here.
            const bool show = pnl_Process_Step[0]->isHidden();
            for (int d = 0; d < 10; ++d) {
                pnl_Process_Step[d]->setVisible(show);
                pnl_Process_Check[d]->setVisible(show);
            }
            RefreshStepCheckMarks();
            break;
        }
        case 4:
            mnu_Correlations_Click();
            break;
        case 5:
            mnu_Notes_Click();
            break;
        case 6:
            prepareReport();
            if (!ShowReportOptions(analysis_, session_, settings_, services(), this,
                                   table_->reportOptionsReceiver()))
                break;
            // The sigma may have changed while the options were open, so it is read again before
            // the marks are redrawn. A false result from the options skips both.
            ReportGrowthSigma = ControlNumber(growth_->sigmaText());
            RefreshStepCheckMarks();
            break;
        case 7:
            prepareReport();
            // The same command as "&Print Summary Report" in the File menu.
            mnu_Print_Click(1);
            break;
        default:
            break;
    }
    // Every case leaves the switch with a break and ends up here, so the lighting is cleared once
    // the step's work is over, including when the user backed out of it.
    for (int i = 0; i < 8; ++i)
        pnl_Step[i]->setAutoFillBackground(false);
}

void Velmoran::pnl_Process_Step_Click(int index) {
    table_->commitTypedCell();
    // The process sources follow three places further down in the table: sub-step 0 presses the
    // button of row 3, and "Operator Bias", number 4, that of row 7. Other indexes are ignored.
    if (index >= 0 && index < kProcessSubStepCount)
        table_->SS_ButtonClicked(1, index + 3);
}

/*
 * Runs the modal table in which each row describes one environment parameter, and keeps the
 * combined uncertainty below it current. When a numeric cell gains the focus, its text and the
 * row's flags are remembered; key presses mark an edit; leaving the cell or pressing Enter checks
 * the entry, stores it, derives the value that depends on it and usually combines the rows again.
 * Names and units skip this path and are stored as they are typed. Widgets count rows from 0 while
 * the environment arrays count from 1, so row i of the table is element i + 1 of the arrays.
 */
#include "worksheets/environment/AncillaryErrorWorksheet.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/CombinedUncertainty.h"
#include "core/InfinityWords.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateIdentification.h"
#include "core/TypeBDegreesOfFreedom.h"
#include "model/analysis/EnvironmentFactors.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/ReportNotes.h"
#include "ui/ContextHelp.h"
#include "ui/SubWorksheetParts.h"
#include "ui/WindowHelpers.h"
#include "worksheets/correlation/CorrelationOpening.h"

using environment::kParameters;

namespace {

const QString kCaption = QStringLiteral("Environmental Factors Uncertainty Worksheet");
const QString kEnvironmentInvalidText = QStringLiteral(
    "The correlation coefficients of the environment parameters are not consistent: "
    "together they give a negative combined variance.\n\n"
    "No environmental uncertainty can be computed until the correlations are corrected.");

QLabel* headerLabel(QWidget* parent, int index, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Lbl(%1)").arg(index));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    return l;
}

// The sunken result panel, centred and a little taller.
QLabel* resultPanel(QWidget* parent, const QString& name) {
    QLabel* l = ResultPanel(parent, name, 110);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(24);
    return l;
}

// Both name tables are indexed by column number, so their order must follow the column order of
// the cells and of the headers. Column 4 of row 0, for example, becomes SampleSizeBox(0) inside
// pnl_DegFreedom(0).
const char* const kCellNames[] = {"AncillaryMeasAreaBox",    "AncillaryOffsetBox",
                                  "AncillaryUnitsBox",       "AncillaryPctInTolBox",
                                  "SampleSizeBox",           "AncillaryCoefficientBox",
                                  "AncillaryUnitSigmaBox"};
const char* const kPanelNames[] = {"pnl_Name",       "pnl_Limits",      "pnl_Units",
                                   "pnl_Confidence", "pnl_DegFreedom", "pnl_Coefficient",
                                   "pnl_Sigma"};

}  // namespace

AncillaryErrorWorksheet::AncillaryErrorWorksheet(const AncillaryErrorWorksheetParts& parts,
                                                 const Services& services, QWidget* parent,
                                                 ResultReceiver<EnvironmentResult> receiver)
    : QDialog(parent), parts_(parts), services_(services), receiver_(std::move(receiver)) {
    setHelpPage(this, 148);
    setObjectName(QStringLiteral("AncillaryErrorWorksheet"));
    setWindowTitle(kCaption);
    setModal(true);
    // The widgets must exist before the load step, which fills labels, menu items and cells
    // through their pointers.
    buildWindow();
    Form_Load();
}

void AncillaryErrorWorksheet::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 0, 8, 8);
    outer->setSpacing(4);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    outer->setMenuBar(menuBar);
    buildMenus();
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    buildToolbar();
    outer->addWidget(tb);

    // Takes the focus first and hands it to row 1's name.
    auto* focus = new QLineEdit(this);
    focus->setObjectName(QStringLiteral("txt_Focus"));
    focus->setGeometry(-5000, 0, 10, 10);
    focus->setFocusPolicy(Qt::NoFocus);

    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("TableGrid"));
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    Lbl[0] = headerLabel(this, 0, QStringLiteral("Error\nSource"));
    Lbl[1] = headerLabel(this, 1, QStringLiteral("Parameter\nName"));
    Lbl[2] = headerLabel(this, 2, QStringLiteral("\n\u00B1 Limit"));
    Lbl[3] = headerLabel(this, 3, QStringLiteral("\nUnits"));
    Lbl[4] = headerLabel(this, 4, QStringLiteral("Percent\nConfidence"));
    Lbl[5] = headerLabel(this, 5, QStringLiteral("Deg. of\nFreedom"));
    Lbl[6] = headerLabel(this, 6, QStringLiteral("Interaction\nCoefficient *"));
    Lbl[7] = headerLabel(this, 7, QStringLiteral("Standard\nUncertainty"));
    for (int c = 0; c <= 7; ++c)
        grid->addWidget(Lbl[std::size_t(c)], 0, c);
    for (int i = 0; i < kRows; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), this);
        b->setObjectName(QStringLiteral("IDNumber(%1)").arg(i));
        b->setFixedWidth(44);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QStringLiteral("Work up environment parameter %1 (right button: comment)")
                          .arg(i + 1));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then
        // press a row button instead of only ending an entry.
        b->setAutoDefault(false);
        // The clicked signal reports the left button only; the right button reaches the comment
        // through the event filter.
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { IDNumber_Click(i); });
        IDNumber[std::size_t(i)] = b;
        grid->addWidget(b, i + 1, 0);
        for (int c = 0; c < kColumns; ++c) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(kCellNames[c])).arg(i));
            // Text columns stay left-aligned and numbers are set to the right.
            if (c != Name && c != Units)
                e->setAlignment(Qt::AlignRight);
            e->installEventFilter(this);
            cells[std::size_t(c)][std::size_t(i)] = e;
            // Grid row 0 holds the headers and grid column 0 the buttons, so each cell sits one
            // further on both ways: the limit of the first parameter, column 1 of row 0, lands at
            // grid row 1, column 2.
            grid->addWidget(
                PanelWith(this, QStringLiteral("%1(%2)").arg(QLatin1String(kPanelNames[c])).arg(i),
                          e),
                i + 1, c + 1);
        }
        // The textEdited signal comes from the user's typing and not from setText, so filling the
        // rows does not write back into the environment. Because each keystroke is stored here,
        // commitCell has nothing to do for names and units.
        connect(cell(Name, i), &QLineEdit::textEdited, this,
                [this, i](const QString& t) { parts_.environment.EnvParamName[i + 1] = t; });
        connect(cell(Units, i), &QLineEdit::textEdited, this, [this, i](const QString& t) {
            parts_.environment.EnvParamReadingUnits[i + 1] = t;
        });
    }
    // Spare width is shared in these proportions: the name column gets 4 parts of 16, each numeric
    // or units column 2, and the button column none.
    const int stretch[] = {0, 4, 2, 2, 2, 2, 2, 2};
    for (int c = 0; c <= 7; ++c)
        grid->setColumnStretch(c, stretch[c]);
    outer->addSpacing(10);
    outer->addLayout(grid);

    Lbl[13] = new QLabel(
        QStringLiteral("* Subject Parameter Tolerance Units / Environment Parameter Units"), this);
    Lbl[13]->setObjectName(QStringLiteral("Lbl(13)"));
    Lbl[13]->setAlignment(Qt::AlignRight);
    outer->addWidget(Lbl[13]);

    auto* results = new QFrame(this);
    results->setObjectName(QStringLiteral("pnl_Results"));
    results->setFrameShape(QFrame::StyledPanel);
    results->setFrameShadow(QFrame::Raised);
    auto* rl = new QGridLayout(results);
    rl->setHorizontalSpacing(8);
    const char* const labels[] = {"Standard Uncertainty", "Units", "Degrees\nof Freedom"};
    for (int k = 0; k < 3; ++k) {
        auto* l = new QLabel(QString::fromLatin1(labels[k]), results);
        l->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        l->setAlignment(Qt::AlignCenter | Qt::AlignBottom);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        rl->addWidget(l, 0, k);
    }
    AncillarySigmaBox = resultPanel(results, QStringLiteral("AncillarySigmaBox"));
    AncillarySigmaUnitsLabel = resultPanel(results, QStringLiteral("AncillarySigmaUnitsLabel"));
    SampleSizePanel = resultPanel(results, QStringLiteral("SampleSizePanel"));
    rl->addWidget(AncillarySigmaBox, 1, 0);
    rl->addWidget(AncillarySigmaUnitsLabel, 1, 1);
    rl->addWidget(SampleSizePanel, 1, 2);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(results);
    centre->addStretch(1);
    outer->addSpacing(5);
    outer->addLayout(centre);

    // Row by row: the button, then its cells from left to right.
    QWidget* previous = nullptr;
    for (int i = 0; i < kRows; ++i) {
        QWidget* chain[] = {IDNumber[std::size_t(i)], cell(Name, i), cell(Limit, i),
                            cell(Units, i),           cell(Confidence, i),
                            cell(DegFreedom, i),      cell(Coefficient, i),
                            cell(Sigma, i)};
        // The last widget carries over from row to row, so the standard uncertainty of one row
        // leads to the button of the next. Enter in a cell moves along this same chain through
        // focusNextChild.
        for (QWidget* w : chain) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }
    resize(980, 520);
}

// Brings the window into its opening state. The loading flag spans the whole fill, so correlations
// that are already inconsistent on opening raise no message box; the result panel's tool tip still
// tells of them.
void AncillaryErrorWorksheet::Form_Load() {
    loading_ = true;
    parts_.userEdited = false;
    CorrelationsEdited = false;
    CurrentParameterRow = 0;
    showNotesState();
    showDegFreedomOption();
    // Taken before the rows are filled, because the fill also combines them and can change stored
    // values; keepRowsInSnapshot then takes those changes in.
    TakeWorksheetSnapshot();
    mnu_Edit_Undo->setEnabled(false);
    FillParameterRows();
    // What the first combination brought up to date is no change of the user's.
    keepRowsInSnapshot();
    // Copied only after the first combination, so that the copy already holds the values derived
    // on opening.
    opened_ = parts_.environment;
    loading_ = false;
    // The window's own centre is laid on the screen's. At 980 by 520 on a free area of 1920 by
    // 1040 starting at 0, 0, the top left corner goes to 959 - 489 = 470 and 519 - 259 = 260.
    if (const QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    // Runs once the event loop gets control again, so the focus is set after the constructor has
    // finished.
    QTimer::singleShot(0, this, [this] {
        if (QLineEdit* first = cell(Name, 0))
            first->setFocus();
    });
}

// Brings the header, the menu text and the two check marks in line with the chosen option. The
// numbers in the cells are not touched; mnu_Options_DegFreedom_Click converts those itself.
void AncillaryErrorWorksheet::showDegFreedomOption() {
    const bool dof = parts_.degreesOfFreedomShown;
    Lbl[5]->setText(dof ? QStringLiteral("Deg. of\nFreedom") : QStringLiteral("Sample\nSize"));
    mnu_DegFreedom->setText(dof ? QStringLiteral("&Deg Freedom") : QStringLiteral("&Sample Size"));
    mnu_Options_DegFreedom[1]->setChecked(dof);
    mnu_Options_DegFreedom[0]->setChecked(!dof);
}

// Enables the notes entry of the output menu only when there is text. Its check mark follows the
// stored choice only then, and is otherwise left as it was.
void AncillaryErrorWorksheet::showNotesState() {
    const bool notes = NotesHaveText(parts_.notes);
    mnu_Output_Action[2]->setEnabled(notes);
    if (notes)
        mnu_Output_Action[2]->setChecked(parts_.notesSelected);
    mnu[1]->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
}

// ---- the table ----

void AncillaryErrorWorksheet::showRowCells(int row) {
    const int r = row + 1;
    // Values within 1e-13 of zero appear as an empty cell, so a parameter not yet filled in shows
    // blanks rather than zeros.
    const auto shown = [](double v, const QString& f) {
        return std::abs(v) > 1e-13 ? formatNumber(v, f) : QString();
    };
    cell(Name, row)->setText(parts_.environment.EnvParamName[r]);
    cell(Name, row)->setToolTip(parts_.environment.EnvParamMeasurementArea[r]);
    cell(Units, row)->setText(parts_.environment.EnvParamReadingUnits[r]);
    cell(Limit, row)
        ->setText(
            shown(parts_.environment.EnvParamLimit[r], parts_.environment.EnvParamLimitFormat[r]));
    cell(Confidence, row)
        ->setText(shown(parts_.environment.EnvParamConfidence[r],
                        parts_.environment.EnvParamConfidenceFormat[r]));
    cell(Coefficient, row)
        ->setText(shown(parts_.environment.EnvParamCoefficient[r],
                        parts_.environment.EnvParamCoefficientFormat[r]));
    cell(Sigma, row)
        ->setText(shown(parts_.environment.EnvParamStdUncertainty[r],
                        parts_.environment.EnvParamStdUncertaintyFormat[r]));
    parts_.sessionSlots.EnvParamDegFreedomFormat[r] = QStringLiteral("#,##0");
    // The stored number is a sample size, so the text depends on whether the column currently
    // shows degrees of freedom.
    cell(DegFreedom, row)
        ->setText(environment::sampleSizeCellText(parts_.environment.EnvParamDegFreedom[r],
                                                  parts_.degreesOfFreedomShown));
}

void AncillaryErrorWorksheet::FillParameterRows() {
    ui().processEvents();
    for (int i = 0; i < kRows; ++i)
        showRowCells(i);
    AncillarySigmaUnitsLabel->setText(parts_.subjectUnits);
    AncillarySigmaBox->setText(
        formatNumber(parts_.environment.EnvTotalVariance, parts_.environment.EnvTotalFormat));
    // Comes after the rows are shown, because it rewrites the uncertainty cells, some of the limit
    // cells and the result panel set just above.
    ComputeEnvironmentTotal();
    ui().setHourglass(false);
}

// Combines all rows and shows what follows from them: each row's standard uncertainty, the limits
// that depend on a typed uncertainty, and the results below the table. Each entry that can move
// the total ends here.
void AncillaryErrorWorksheet::ComputeEnvironmentTotal() {
    // Read before the call, which is handed the same flag. Comparing old and new state lets the
    // message appear when the correlations turn inconsistent and not again at each later entry
    // while they stay so.
    const bool wasInvalid = parts_.totalInvalid;
    // The main table's row is the receiver's to write: -1 leaves it alone.
    const environment::EnvironmentTotal t = environment::ComputeEnvironmentRecords(
        parts_.environment, parts_.sessionSlots.EnvParamDegFreedomFormat, parts_.totalInvalid);
    storedDegreesOfFreedom_ = t.storedDegreesOfFreedom;
    for (int i = 0; i < kRows; ++i) {
        const int r = i + 1;
        const double u = parts_.environment.EnvParamStdUncertainty[r];
        cell(Sigma, i)->setText(
            u > 0.0 ? formatNumber(u, parts_.environment.EnvParamStdUncertaintyFormat[r])
                    : QString());
        // Only a row whose limit follows from its uncertainty gets its limit cell rewritten, and
        // only when coefficient and confidence allow a limit to be worked out. In other rows the
        // limit is the user's own entry and its text must stay.
        if (parts_.environment.EnvParamRecompute[r] &&
            parts_.environment.EnvParamCoefficient[r] != 0.0 &&
            parts_.environment.EnvParamConfidence[r] > 0.0)
            cell(Limit, i)->setText(u == 0.0
                                        ? QString()
                                        : formatNumber(parts_.environment.EnvParamLimit[r],
                                                       parts_.environment.EnvParamLimitFormat[r]));
    }
    AncillarySigmaBox->setText(t.uncertaintyText);
    SampleSizePanel->setText(t.degreesOfFreedomText);
    AncillarySigmaBox->setToolTip(t.invalid ? kInvalidCorrelationTitle : QString());
    // While the window loads, the message is held back.
    if (t.invalid && !wasInvalid && !loading_)
        MsgBox(kEnvironmentInvalidText, MsgButtons::OK, MsgIcon::Exclamation,
               kInvalidCorrelationTitle);
}

// Replaces the typed text by the infinity sign at the ends of the range: 0 and 5000 turn into the
// sign, while 4999 stays as typed. Only the cell changes; the stored number has been set by the
// caller.
void AncillaryErrorWorksheet::showDegFreedomCell(int row, double typed) {
    if (typed <= 0.0 || typed >= 5000.0)
        cell(DegFreedom, row)->setText(infinityWord(InfinityWord::Sign));
}

bool AncillaryErrorWorksheet::refuse(QLineEdit* box, const QString& message,
                                     const QString& title) {
    // The text goes back and the edit mark is cleared before the message opens. The message takes
    // the focus from the cell, and the focus-out event would otherwise commit the same entry a
    // second time.
    box->setText(enteredText_);
    parts_.userEdited = false;
    parts_.errorFlag = true;
    refused_ = true;
    MsgBox(message, MsgButtons::OK, MsgIcon::Information, title);
    // A window that is closing must not pull the focus back into a cell.
    if (!closing_)
        box->setFocus();
    return false;
}

// Works out the confidence that fits the row's limit, uncertainty, coefficient and sample size.
// When no value comes back, both the stored confidence and the cell keep what they had.
void AncillaryErrorWorksheet::deriveConfidence(int row) {
    const int r = row + 1;
    if (const auto p = environment::confidenceFromLimit(
            parts_.environment.EnvParamLimit[r], parts_.environment.EnvParamStdUncertainty[r],
            parts_.environment.EnvParamCoefficient[r], parts_.environment.EnvParamDegFreedom[r])) {
        parts_.environment.EnvParamConfidence[r] = *p;
        cell(Confidence, row)
            ->setText(formatNumber(*p, parts_.environment.EnvParamConfidenceFormat[r]));
    }
}

// The counterpart of deriveConfidence for rows where the uncertainty is the entry and the limit
// follows. When no limit can be derived, the row stays as it is.
void AncillaryErrorWorksheet::deriveLimit(int row) {
    const int r = row + 1;
    const double u = parts_.environment.EnvParamStdUncertainty[r];
    if (const auto L = environment::limitFromUncertainty(
            u, parts_.environment.EnvParamConfidence[r], parts_.environment.EnvParamCoefficient[r],
            parts_.environment.EnvParamDegFreedom[r])) {
        // A zero uncertainty gives a limit of exactly 0, shown as an empty cell rather than a
        // formatted zero.
        parts_.environment.EnvParamLimit[r] = u == 0.0 ? 0.0 : *L;
        cell(Limit, row)
            ->setText(u == 0.0 ? QString()
                               : formatNumber(parts_.environment.EnvParamLimit[r],
                                              parts_.environment.EnvParamLimitFormat[r]));
    }
}

// Tries the row with the new value in place of the stored one and tells whether a term computed
// from it would overflow. It works on local copies, so commitCell can still refuse the entry with
// nothing to take back.
bool AncillaryErrorWorksheet::derivedTermOverflows(Column c, int r, double v) const {
    const EnvironmentFactors& e = parts_.environment;
    double L = e.EnvParamLimit[r], p = e.EnvParamConfidence[r], cf = e.EnvParamCoefficient[r];
    double n = e.EnvParamDegFreedom[r], u = e.EnvParamStdUncertainty[r];
    bool fromU = e.EnvParamRecompute[r];
    switch (c) {
        case Limit:
            L = v;
            // A typed limit ends its dependence on the uncertainty, so the trial must treat it as
            // an entry, just as commitCell will.
            fromU = false;
            break;
        case Confidence:
            p = v;
            break;
        case DegFreedom:
            // The same conversion as in commitCell, and the two must agree: 9 typed as degrees of
            // freedom is tried as sample size 10, 10 typed as a sample size stays 10, and 0 stays
            // 0.
            n = v <= 0.0 ? 0.0 : (parts_.degreesOfFreedomShown ? v + 1.0 : v);
            break;
        case Coefficient:
            cf = v;
            break;
        case Sigma:
            u = v;
            break;
        default:
            return false;
    }
    return environment::rowEntriesOverflow(e, r, L, p, cf, n, u, fromU);
}

// Takes a numeric entry into the row: reads it, refuses what cannot be used, stores the value with
// its format, then derives whichever of limit, confidence and uncertainty now depends on it. The
// checks that can refuse an entry come before the value is written, since a refusal restores only
// the text and the two flags.
void AncillaryErrorWorksheet::commitCell(Column c, int row) {
    if (c == Name || c == Units || !parts_.userEdited)
        return;
    // Cleared at once, so the focus-out that follows Enter finds no edit left to commit.
    parts_.userEdited = false;
    QLineEdit* box = cell(c, row);
    const int r = row + 1;
    if (box->text() == enteredText_) {
        // The text the cell had, typed again: no entry. A shown, rounded
        // number read back would replace the value it shows; what the keys
        // switched goes back.
        parts_.environment.EnvParamRecompute[r] = recomputeAtFocus_;
        parts_.environment.EnvTypeBFlag[r] = typeBAtFocus_;
        return;
    }
    // A refused entry leaves the row as it was, with what its keys switched.
    const auto refuseEntry = [&](const QString& message, const QString& title) {
        parts_.environment.EnvParamRecompute[r] = recomputeAtFocus_;
        parts_.environment.EnvTypeBFlag[r] = typeBAtFocus_;
        refuse(box, message, title);
    };
    const QString typed = box->text().trimmed();
    double v = 0.0;
    if (c == DegFreedom && isInfinitySignText(typed)) {
        // The infinity sign is stored as 0, the same as a typed 0.
        v = 0.0;
    } else {
        const TypedNumber n = ReadTypedNumber(typed);
        if (!n.isNumber()) {
            refuseEntry(TypedNumberRefusal(typed), kTypedNumberRefusalTitle);
            return;
        }
        // A number can be readable and still too large to square: 1e200 fits a double, but its
        // square, 1e400, is beyond the largest one, about 1.8e308.
        if (SquareOverflows(n.value)) {
            refuseEntry(TooLargeNumberRefusal(typed), kTypedNumberRefusalTitle);
            return;
        }
        v = n.value;
    }
    // Even a number that passes alone can overflow together with the row's other values, so the
    // whole row is tried before anything is stored.
    if (derivedTermOverflows(c, r, v)) {
        refuseEntry(TooLargeTermRefusal(typed), kTypedNumberRefusalTitle);
        return;
    }
    // An emptied cell keeps its format; a typed number gives its own.
    const auto format = [&](const QString& old) {
        return typed.isEmpty() ? old : FormatLike(box->text());
    };
    // These are references into the stored row, so an assignment below takes effect at once and is
    // what the derivations and the total read.
    double& L = parts_.environment.EnvParamLimit[r];
    double& p = parts_.environment.EnvParamConfidence[r];
    double& cf = parts_.environment.EnvParamCoefficient[r];
    double& u = parts_.environment.EnvParamStdUncertainty[r];
    switch (c) {
        case Limit:
            L = v;
            parts_.environment.EnvParamLimitFormat[r] =
                format(parts_.environment.EnvParamLimitFormat[r]);
            parts_.environment.EnvParamRecompute[r] = false;
            // With a confidence given, or the limit set to 0, the rows are simply combined again.
            // A limit without a confidence, say limit 2 with uncertainty 1 and coefficient 1, is
            // used to find the confidence instead.
            if (L == 0.0 || p > 0.0)
                ComputeEnvironmentTotal();
            else if (u > 0.0 && cf > 0.0)
                deriveConfidence(row);
            break;
        case Confidence:
            if (!environment::confidenceAccepted(v)) {
                refuseEntry(QStringLiteral("The percent confidence must lie between 0 and 100."),
                       QStringLiteral("Invalid Input"));
                return;
            }
            p = v;
            parts_.environment.EnvParamConfidenceFormat[r] =
                format(parts_.environment.EnvParamConfidenceFormat[r]);
            if (p <= 0.0)
                break;
            // In a row led by its uncertainty, the uncertainty stays and the limit follows the new
            // confidence; this has to happen before the total, which shows that limit. In other
            // rows the limit stays as entered.
            if (parts_.environment.EnvParamRecompute[r])
                deriveLimit(row);
            ComputeEnvironmentTotal();
            break;
        case DegFreedom: {
            // As a sample size the cell holds the degrees of freedom plus one.
            const bool dofShown = parts_.degreesOfFreedomShown;
            // Zero means infinite in both modes. Between 0 and 1 the modes differ: 0.5 is accepted
            // as degrees of freedom and stored as 1.5, but refused as a sample size.
            if (v < 0.0 || (!dofShown && v > 0.0 && v < 1.0)) {
                refuseEntry(dofShown ? kNegativeDofText : kSmallSampleSizeText,
                       dofShown ? kNegativeDofTitle : kSmallSampleSizeTitle);
                return;
            }
            // What is stored is a sample size whichever way the column reads: degrees of freedom
            // of 9 and a sample size of 10 both become 10.
            const double n = v <= 0.0 ? 0.0 : (parts_.degreesOfFreedomShown ? v + 1.0 : v);
            parts_.environment.EnvParamDegFreedom[r] = n;
            parts_.sessionSlots.EnvParamDegFreedomFormat[r] = QStringLiteral("#,##0");
            showDegFreedomCell(row, v);
            if (parts_.environment.EnvParamRecompute[r] && p != 0.0) {
                parts_.environment.EnvTypeBFlag[r] = 0;
            } else if (parts_.environment.EnvParamRecompute[r] && u > 0.0 && L > 0.0 && cf > 0.0) {
                deriveConfidence(row);
                if (n > 1.0 && n < 5000.0)
                    parts_.environment.EnvTypeBFlag[r] = 0;
            }
            // The degrees of freedom of the result follow every row's.
            ComputeEnvironmentTotal();
            break;
        }
        case Coefficient:
            cf = v;
            parts_.environment.EnvParamCoefficientFormat[r] =
                format(parts_.environment.EnvParamCoefficientFormat[r]);
            ComputeEnvironmentTotal();
            break;
        case Sigma:
            if (v < 0.0) {
                refuseEntry(kNegativeSigmaText, kNegativeSigmaTitle);
                return;
            }
            u = v;
            parts_.environment.EnvParamStdUncertaintyFormat[r] =
                format(parts_.environment.EnvParamStdUncertaintyFormat[r]);
            // A typed digit or a paste has already made the row uncertainty-led in cellKeyPressed,
            // so the limit follows here. The other branches serve edits that do not switch it,
            // such as shortening 0.25 to 0.2 with Backspace.
            if (parts_.environment.EnvParamRecompute[r]) {
                deriveLimit(row);
                ComputeEnvironmentTotal();
            } else if (p > 0.0) {
                ComputeEnvironmentTotal();
            } else if (u > 0.0 && L > 0.0 && cf > 0.0) {
                // With neither a confidence nor an uncertainty-led row, the limit and the
                // uncertainty together fix the confidence.
                deriveConfidence(row);
            }
            break;
        default:
            break;
    }
    // The cell may keep the focus after Enter, and a derivation may have rewritten it. The text
    // now shown becomes the one that the next commit compares with and that a refusal restores.
    enteredText_ = box->text();
}

// Notes an edit before the line edit has handled the key. The row's flags switch here already,
// ahead of any check; commitCell puts them back if the text turns out unchanged or is refused.
void AncillaryErrorWorksheet::cellKeyPressed(Column c, int row, int key,
                                             Qt::KeyboardModifiers mods) {
    const int r = row + 1;
    const bool paste = (key == Qt::Key_V && (mods & (Qt::ControlModifier | Qt::ShiftModifier |
                                                     Qt::AltModifier))) ||
                       (key == Qt::Key_Insert && (mods & Qt::ShiftModifier));
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if (c == Limit && paste) {
        // A pasted limit becomes the row's entry and is no longer derived from the uncertainty.
        // For typed digits commitCell does this when the limit is stored.
        parts_.environment.EnvParamRecompute[r] = false;
        parts_.environment.EnvTypeBFlag[r] = 0;
    }
    if (c == Sigma && (digit || paste)) {
        // The limit now follows from the typed standard uncertainty.
        parts_.environment.EnvParamRecompute[r] = true;
        parts_.environment.EnvTypeBFlag[r] = 0;
    }
    // A key that leaves the text as it was also sets this mark; commitCell finds the text equal to
    // the remembered one and stores nothing.
    parts_.userEdited = true;
}

// Stores an entry still being typed before a menu command reads the row, as choosing from a menu
// need not end the edit. With the focus outside the table no cell matches, and with no edit marked
// commitCell returns at once.
void AncillaryErrorWorksheet::commitFocusedCell() {
    QWidget* f = QApplication::focusWidget();
    for (int c = 0; c < kColumns; ++c) {
        for (int i = 0; i < kRows; ++i) {
            if (cells[std::size_t(c)][std::size_t(i)] == f)
                commitCell(Column(c), i);
        }
    }
}

// Serves all row buttons and cells through one filter: it first looks for a right click on a
// button, then finds the watched cell by its pointer, and leaves everything else to the dialog.
bool AncillaryErrorWorksheet::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < kRows; ++i) {
        if (watched == IDNumber[std::size_t(i)] && event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            IDNumber_RightClick(i, static_cast<QMouseEvent*>(event)->position().toPoint());
            // Swallows the press, so the button itself does not react to it.
            return true;
        }
    }
    int column = -1, row = -1;
    for (int c = 0; c < kColumns && column < 0; ++c) {
        for (int i = 0; i < kRows; ++i) {
            if (watched == cells[std::size_t(c)][std::size_t(i)]) {
                column = c;
                row = i;
                break;
            }
        }
    }
    if (column < 0)
        return QDialog::eventFilter(watched, event);
    // The pointer matched one of the cells, so it is known to be a line edit.
    auto* box = static_cast<QLineEdit*>(watched);
    const Column c = Column(column);
    switch (event->type()) {
        case QEvent::FocusIn:
            CurrentParameterRow = row;
            // This is the baseline of the edit: the text and both flags as they were before any
            // key. It must be taken on entering the cell, because cellKeyPressed changes the flags
            // while the user types.
            enteredText_ = box->text();
            recomputeAtFocus_ = parts_.environment.EnvParamRecompute[row + 1];
            typeBAtFocus_ = parts_.environment.EnvTypeBFlag[row + 1];
            // The filter runs before the line edit handles the event, so selecting now could be
            // undone by the handling still to come; the delay lets that finish. With the box as
            // context, the call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
            break;
        case QEvent::FocusOut:
            // On closing, the loss of focus must not commit the cell or raise a refusal message.
            if (!closing_)
                commitCell(c, row);
            break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                commitCell(c, row);
                // The standard uncertainty keeps the focus; the others move on.
                if (c != Sigma)
                    focusNextChild();
                // Enter is used up here, so it does not reach the dialog and press a default
                // button.
                return true;
            }
            // A key that produces text counts as an edit. The branch below catches Delete,
            // Backspace and paste shortcuts that arrive without text, and hands any standard paste
            // shortcut on as Ctrl+V, so cellKeyPressed recognises it as a paste.
            if (c != Name && c != Units && !k->text().isEmpty())
                cellKeyPressed(c, row, k->key(), k->modifiers());
            else if (c != Name && c != Units &&
                     (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace ||
                      k->matches(QKeySequence::Paste)))
                cellKeyPressed(c, row, k->matches(QKeySequence::Paste) ? Qt::Key_V : k->key(),
                               k->matches(QKeySequence::Paste) ? Qt::ControlModifier
                                                               : k->modifiers());
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void AncillaryErrorWorksheet::mnu_Options_DegFreedom_Click(int index) {
    const bool toDof = index == 1;
    // Choosing the option already in force must do nothing, or the cells would be converted a
    // second time.
    if (toDof == parts_.degreesOfFreedomShown)
        return;
    // Set before the labels are refreshed, because showDegFreedomOption reads it.
    parts_.degreesOfFreedomShown = toDof;
    showDegFreedomOption();
    // Only what the cells show changes; the stored sample sizes stay.
    for (int i = 0; i < kRows; ++i) {
        QLineEdit* box = cell(DegFreedom, i);
        const QString t = box->text().trimmed();
        // Empty cells and the infinity sign read the same in both modes.
        if (t.isEmpty() || isInfinitySignText(t))
            continue;
        // The conversion starts from the shown text and keeps its number format: a sample size of
        // 10 becomes 9 degrees of freedom, and back. A result that comes back empty is shown as
        // the infinity sign.
        const QString shown = SwitchedSampleSizeText(ControlNumber(t), toDof, FormatLike(t));
        box->setText(shown.isEmpty() ? infinityWord(InfinityWord::Sign) : shown);
    }
}

// Hands the row last entered to the sample size calculator and, if the user accepts, takes back
// its limit, confidence, sample size and settings. The pending entry is committed first, so that
// the calculator starts from the stored row.
void AncillaryErrorWorksheet::mnu_DegFreedom_Click() {
    commitFocusedCell();
    const int i = std::clamp(CurrentParameterRow, 0, kRows - 1);
    const int r = i + 1;
    DofCalcExchange calc;
    calc.settings.Method = parts_.environment.EnvDofCalcMethod[r];
    calc.settings.CountTotal = parts_.environment.EnvDofCalcCountTotal[r];
    calc.settings.CountWithin = parts_.environment.EnvDofCalcCountWithin[r];
    calc.limitText = cell(Limit, i)->text();
    calc.units = parts_.sessionSlots.EnvParamLimitUnits[r];
    calc.equivalentSampleSize = parts_.environment.EnvParamDegFreedom[r];
    // Rounds to a whole number; under the default rounding mode halves go to the even neighbour,
    // so 12.5 becomes 12.
    calc.settings.SampleSize = std::nearbyint(parts_.environment.EnvDofCalcSampleSize[r]);
    calc.confidence = parts_.environment.EnvParamConfidence[r];
    calc.confidenceFormat = parts_.environment.EnvParamConfidenceFormat[r];
    calc.settings.DeltaConfidence = parts_.environment.EnvDofCalcDeltaConfidence[r];
    calc.settings.DeltaLimits = parts_.environment.EnvDofCalcDeltaLimits[r];
    // On a refusal or cancel the exchange is dropped, and the row keeps all its values.
    if (!services_.tools.runSampleSizeCalculator(parts_.currentScreen, calc)) {
        ui().setHourglass(false);
        return;
    }
    const TypedNumber limit = ReadTypedNumber(calc.limitText);
    // The limit travels as text, so it is read again here. Text that is no number leaves the
    // stored limit alone, and an empty text does not supply a new format.
    if (limit.isNumber()) {
        parts_.environment.EnvParamLimit[r] = limit.value;
        if (!calc.limitText.trimmed().isEmpty())
            parts_.environment.EnvParamLimitFormat[r] = FormatLike(calc.limitText);
    }
    cell(Limit, i)->setText(calc.limitText);
    parts_.environment.EnvParamConfidence[r] = calc.confidence;
    parts_.environment.EnvParamConfidenceFormat[r] = calc.confidenceFormat.value_or(QString());
    parts_.environment.EnvParamDegFreedom[r] = calc.equivalentSampleSize;
    parts_.sessionSlots.EnvParamDegFreedomFormat[r] = QStringLiteral("#,##0");
    // The calculator's limit is now the row's entry, so it must no longer be derived from the
    // uncertainty. The flag set below stays until a later entry, such as a typed uncertainty,
    // resets it to 0.
    parts_.environment.EnvParamRecompute[r] = false;
    parts_.environment.EnvTypeBFlag[r] = -1;
    parts_.environment.EnvDofCalcMethod[r] = calc.settings.Method;
    parts_.environment.EnvDofCalcCountTotal[r] = calc.settings.CountTotal;
    parts_.environment.EnvDofCalcCountWithin[r] = calc.settings.CountWithin;
    parts_.environment.EnvDofCalcSampleSize[r] = calc.settings.SampleSize;
    parts_.environment.EnvDofCalcDeltaConfidence[r] = calc.settings.DeltaConfidence;
    parts_.environment.EnvDofCalcDeltaLimits[r] = calc.settings.DeltaLimits;
    // The calculator's block keeps no uncertainty changes once they are taken.
    parts_.calculatorDeltaConfidence = parts_.calculatorDeltaLimits = 0.0;
    const double n = parts_.environment.EnvParamDegFreedom[r];
    cell(DegFreedom, i)->setText(environment::sampleSizeCellText(n, parts_.degreesOfFreedomShown));
    cell(Confidence, i)
        ->setText(std::abs(parts_.environment.EnvParamConfidence[r]) > 1e-13
                      ? formatNumber(parts_.environment.EnvParamConfidence[r],
                                     parts_.environment.EnvParamConfidenceFormat[r])
                      : QString());
    // Comes last, because it combines the values just taken over and shows the row's new
    // uncertainty.
    ComputeEnvironmentTotal();
}

void AncillaryErrorWorksheet::mnu_Correlations_Click() {
    commitFocusedCell();
    // Counted after the pending entry is stored, so an uncertainty just typed is included.
    if (!EnoughSourcesToCorrelate(environment::rowsWithUncertainty(parts_.environment)))
        return;
    // The correlation window starts at the first two parameters, whatever row is current.
    parts_.correlationPair = {1, 2};
    parts_.correlationFirstSource = parts_.environment.EnvParamName[1];
    parts_.correlationSecondSource = parts_.environment.EnvParamName[2];
    parts_.errorFlag = false;
    if (!services_.navigation.editCorrelations(QStringLiteral("Environment"), this)) {
        parts_.errorFlag = false;
        return;
    }
    // This worksheet's Cancel cannot undo what the correlations keep.
    CorrelationsEdited = true;
    // Changed correlations alter the total without any cell changing, so it is combined again;
    // this is also where inconsistent coefficients raise their message.
    ComputeEnvironmentTotal();
}

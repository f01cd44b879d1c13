/*
 * Runs the modal window in which the uncertainty of a sampled value is built from its error rows.
 * Edits go straight into slot m_ of the analysis: a box commits when it loses focus or on Enter,
 * the number is checked and stored, and ShowSamplingResults computes the total again. If the total
 * overflows, refuseOverflow puts back the state that entryState took just before. A snapshot taken
 * before loading lets Cancel restore the analysis, while OK hands the total to the receiver. The
 * flags loading_, closing_ and userEdited keep events raised by the program from counting as
 * entries.
 */
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ComputedTotalRow.h"
#include "core/MathLibrary.h"
#include "core/ModuleTables.h"
#include "core/SamplingReportTable.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/HelpTopics.h"
#include "ui/NumberEntryBox.h"
#include "ui/RetainChangesPrompt.h"
#include "ui/SubWorksheetParts.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"

using namespace sampling;

// The analysis as it was before the opening wrote into it, which Cancel puts
// back whole, and what the change check compares: the fields as loading
// showed them.
struct DataAcquisitionWorksheet::Snapshot {
    // Copies what loading is about to write into. The shown texts and the opened slots are left
    // empty here, since they exist only once Form_Load has finished; takeSnapshot fills them.
    explicit Snapshot(const DataAcquisitionWorksheetParts& p)
        : sampling(p.sampling),
          system(p.system),
          frequencyUnitMultipliers(p.frequencyUnitMultipliers),
          notesSelected(p.notesSelected) {}
    Sampling sampling;
    // The opening mirrors the subject into slots 0 and 11; OK names slot 12.
    SystemChain system;
    // Form_Load refills these multipliers and showStoredValues may replace a 0 among them, so they
    // need restoring as well.
    std::array<double, 6> frequencyUnitMultipliers;
    qint16 notesSelected = 0;
    // Indexed by row number, so element 0 stays empty. Rows 1 to 7 have an entry, but only rows 1
    // to 6 have a coefficient: row 7 is the full scale and adds no term of its own.
    std::array<QString, 8> entryText, entryFormat;
    std::array<QString, 7> coefficientText;
    QString rateUnits, fullScaleUnits, apertureUnits;
    QString nominalText, nominalFormat;
    // The slots and the chain as the opening's computations left them: OK
    // with them unchanged is OK without an edit.
    Sampling openedSampling;
    SystemChain openedSystem;
};

// What a single commit, unit choice or sub-worksheet can change, held until the new total is known
// to fit. entryState fills it and refuseOverflow puts it back. It covers the one slot m_, whereas
// the snapshot covers the whole array.
struct DataAcquisitionWorksheet::EntryState {
    SamplingSlot slot;
    // The number that last passed the checks, as entered in its unit, with the format to show it
    // again.
    Accepted rate, aperture;
    QString rateUnits, apertureUnits, fullScaleUnits;
    // These hold the converted value together with the unit it was entered in, so that going to
    // another unit and back returns the same value without reading rounded text.
    EnteredInUnits rateKept, apertureKept, fullScaleKept;
    double fullScaleUnitFactor = 1.0;
    std::array<QString, 8> entryText;
    std::array<QString, 7> coefficientText;
};

namespace {

const QString kReference = QStringLiteral("#,##0.0000");
// The help page of each row, the one its label's info button opens.
constexpr int kRowHelpPages[8] = {0, 609, 612, 613, 614, 616, 619, 610};

// The sunken result panel, its text to the left and set in from the frame.
QLabel* valuePanel(QWidget* parent, const QString& name) {
    QLabel* l = ResultPanel(parent, name, 0);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMargin(2);
    return l;
}

// A slot takes its input from the output of the slot before it, so slot 12 reads element 11. m
// must be at least 1: for 0 the cast would give a huge index.
QString inputArea(const SystemChain& system, int m) {
    return system[std::size_t(m - 1)].ModuleOutputParameter;
}

// The aperture check as the worksheet tells it: a refusal sets ErrorFlag.
bool apertureFits(bool& errorFlag, double apertureSeconds, double rateHz) {
    // When the aperture fits, errorFlag is left alone, not cleared. Callers in this file that need
    // a fresh answer clear it themselves first.
    const std::optional<Refusal> refusal = CheckApertureWidth(apertureSeconds, rateHz);
    if (!refusal)
        return true;
    ShowRefusal(*refusal);
    errorFlag = true;
    return false;
}

// With a comma and a point in use the pattern takes 1,024.5, .5 and an empty text, but refuses -3
// and 1e3 while they are typed. Both separators are escaped, since a point left bare would match
// any character.
void AcceptUnsignedDecimals(QLineEdit* box) {
    const QString group = QRegularExpression::escape(thousandsSeparatorInUse());
    const QString point = QRegularExpression::escape(decimalSeparatorInUse());
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9%1]*(%2[0-9]*)?").arg(group, point)), box));
}

// Shows the refusal, if there is one, and leaves the result in the slot. Row 1 does not get it
// from here: callers copy SignalSamplingUncertainty into the row afterwards.
void computeSignalSampling(Sampling& sampling, int m) {
    const Refusable<bool> applied = ComputeSignalSamplingUncertainty(sampling, m);
    if (applied.refusal)
        ShowRefusal(*applied.refusal);
}

}  // namespace

UnitsListServices samplingUnitsLists(const QString& measurementArea,
                                     const QString& unitsDatabasePath) {
    // Both lambdas refer to the strings passed in and do not copy them. The strings must live as
    // long as the returned services, and a later change of the measurement area is seen by the
    // second one.
    return {[&unitsDatabasePath](double value, const QString& unitsA, const QString& unitsB,
                                 double& result, const QString& area) {
                ApplyUnitsSelection(unitsDatabasePath, value, unitsA, unitsB, result, area);
            },
            [&measurementArea](qint16& digits, double nominal) {
                UnitsDigitsFromCombo(measurementArea, digits, nominal);
            }};
}

DataAcquisitionWorksheet::DataAcquisitionWorksheet(const DataAcquisitionWorksheetParts& parts,
                                                   const Services& services, QWidget* parent)
    : QDialog(parent), p_(parts), services_(services) {
    setHelpPage(this, 146);
    setObjectName(Screen::DataAcquisitionWorksheet);
    setWindowTitle(QStringLiteral("Digital Sampling Uncertainty Worksheet"));
    // m_ serves as an index throughout, and m_ - 1 as the index of the input, so the number goes
    // through validSlot once here and is written back for the session to agree.
    m_ = validSlot(p_.currentModule);
    p_.currentModule = m_;
    restoreName_ = p_.currentScreen;
    // The order matters: the snapshot must come before Form_Load, which writes defaults and
    // computed values into the analysis, and the window must be built before Form_Load can fill
    // it.
    snapshot_ = new Snapshot(p_);
    buildWindow();
    Form_Load();
}

DataAcquisitionWorksheet::~DataAcquisitionWorksheet() {
    // The snapshot is a plain pointer owned by this window.
    delete snapshot_;
}

// Creates and connects the widgets but puts no analysis values into them; Form_Load does that. The
// boxes report through textEdited and the lists through activated, signals that follow the user's
// actions only, so filling them later starts no commit.
void DataAcquisitionWorksheet::buildWindow() {
    auto* top = new QVBoxLayout(this);
    top->setSpacing(4);
    buildMenus();
    top->setMenuBar(menuBar);
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    buildToolbar();
    top->addWidget(tb);
    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    top->addLayout(body, 1);
    body->addWidget(buildProcedurePanel());
    auto* outer = new QVBoxLayout;
    outer->setSpacing(4);
    body->addLayout(outer, 1);

    txt_GotFocus = new QLineEdit(this);
    txt_GotFocus->setObjectName(QStringLiteral("txt_GotFocus"));
    // Placed outside the visible area. It takes the first focus, which eventFilter passes on to
    // the input value, and commitFocused moves the focus here to take it off the box being edited.
    txt_GotFocus->setGeometry(-5000, 0, 10, 10);
    txt_GotFocus->installEventFilter(this);

    // The header: who the worksheet is for and its input.
    auto* header = new QGridLayout;
    // showHeader looks up this grid and the ModuleCell layout by name to lay the header out again
    // for slot 12. A name changed here alone would leave the header as built, without an error.
    header->setObjectName(QStringLiteral("HeaderGrid"));
    header->setHorizontalSpacing(3);
    header->setVerticalSpacing(1);
    pnl_SystemLbl =
        CaptionPanel(this, QStringLiteral("pnl_SystemLbl"), QStringLiteral(" System Name"));
    pnl_ModuleLbl =
        CaptionPanel(this, QStringLiteral("pnl_ModuleLbl"), QStringLiteral(" Module Name"));
    pnl_NumberLbl = CaptionPanel(this, QStringLiteral("pnl_NumberLbl"), QStringLiteral(" Number"));
    SystemNameBox = valuePanel(this, QStringLiteral("SystemNameBox"));
    ModuleNameBox = valuePanel(this, QStringLiteral("ModuleNameBox"));
    ModuleNumberBox = valuePanel(this, QStringLiteral("ModuleNumberBox"));
    txt_Description = new QLineEdit(this);
    txt_Description->setObjectName(QStringLiteral("txt_Description"));
    txt_Description->installEventFilter(this);
    auto* moduleCell = new QHBoxLayout;
    moduleCell->setObjectName(QStringLiteral("ModuleCell"));
    moduleCell->setContentsMargins(0, 0, 0, 0);
    moduleCell->addWidget(ModuleNameBox, 1);
    moduleCell->addWidget(txt_Description, 1);
    header->addWidget(pnl_SystemLbl, 0, 0, 1, 2);
    header->addWidget(pnl_ModuleLbl, 0, 2, 1, 1);
    header->addWidget(pnl_NumberLbl, 0, 3);
    header->addWidget(SystemNameBox, 1, 0, 1, 2);
    header->addLayout(moduleCell, 1, 2, 1, 1);
    header->addWidget(ModuleNumberBox, 1, 3);
    header->addWidget(
        CaptionPanel(this, QStringLiteral("LowerOffsetLabel"), QStringLiteral(" Measurement Area")),
        2, 0);
    header->addWidget(
        CaptionPanel(this, QStringLiteral("Panel3D3"), QStringLiteral(" Input Value")), 2, 1);
    header->addWidget(
        CaptionPanel(this, QStringLiteral("UpperOffsetLabel(0)"), QStringLiteral("Nominal Units")),
        2, 2);
    header->addWidget(
        CaptionPanel(this, QStringLiteral("OutputUnitsLabel"), QStringLiteral("Tolerance Units")),
        2, 3);
    InputMeasAreaBox = valuePanel(this, QStringLiteral("InputMeasAreaBox"));
    NominalValueBox = NumberEntryBox(this, QStringLiteral("NominalValueBox"));
    NominalValueBox->installEventFilter(this);
    // Only the user's typing overrides the module's input: a key that changes
    // no text (Tab, an arrow) and the texts the program shows do not.
    connect(NominalValueBox, &QLineEdit::textEdited, this, [this] {
        p_.sampling[std::size_t(m_)].SamplingInputValueEntered = -1;
        // The flag must be set before the call, as nominalChanged returns at once without it and
        // clears it again.
        p_.userEdited = true;
        nominalChanged();
    });
    NominalUnitsBox = valuePanel(this, QStringLiteral("NominalUnitsBox"));
    OffsetUnitsBox = valuePanel(this, QStringLiteral("OffsetUnitsBox"));
    header->addWidget(InputMeasAreaBox, 3, 0);
    header->addWidget(PanelWith(this, QStringLiteral("NominalValuePanel"), NominalValueBox), 3, 1);
    header->addWidget(NominalUnitsBox, 3, 2);
    header->addWidget(OffsetUnitsBox, 3, 3);
    for (int c = 0; c < 4; ++c)
        header->setColumnStretch(c, 1);
    outer->addLayout(header);

    auto* title = new QLabel(QStringLiteral("Digital Sampling Specifications"), this);
    title->setObjectName(QStringLiteral("pnlHeader"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    outer->addSpacing(6);
    {
        // The help button that stands alone opens no topic.
        auto* titleRow = new QHBoxLayout;
        titleRow->setContentsMargins(0, 0, 0, 0);
        infoBtn[0] = new QToolButton(this);
        infoBtn[0]->setObjectName(QStringLiteral("infoBtn(0)"));
        infoBtn[0]->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
        infoBtn[0]->setIconSize(QSize(14, 14));
        infoBtn[0]->setAutoRaise(true);
        connect(infoBtn[0], &QToolButton::clicked, this, [this] { infoBtn_Click(0); });
        titleRow->addWidget(infoBtn[0]);
        titleRow->addWidget(title, 1);
        titleRow->addSpacing(infoBtn[0]->sizeHint().width());
        outer->addLayout(titleRow);
    }

    // The rows.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    const char* headers[] = {"Description", "Value / Limit", "Units", "Uncertainty", "Coefficient"};
    for (int c = 0; c < 5; ++c) {
        QLabel* h = CaptionPanel(this, QStringLiteral("pnl_ErrorHeader(%1)").arg(c),
                                 QString::fromLatin1(headers[c]));
        h->setAlignment(Qt::AlignCenter);
        h->setStyleSheet(QStringLiteral("font-weight: bold"));
        // Description spans the label and button columns, so the other headers stand one column
        // further right: header 1 goes to grid column 2 and header 4 to column 5.
        grid->addWidget(h, 0, c == 0 ? 0 : c + 1, 1, c == 0 ? 2 : 1);
    }
    // Order on screen, not row numbers: the full scale, row 7, is shown second, next to the rate
    // and the bits. The slot, the help pages and the object names keep using the row number.
    const int order[] = {1, 7, 2, 3, 4, 5, 6};
    int gridRow = 1;
    // A row's entry box: a cut or a paste from the Edit menu is an edit as
    // typing is.
    const auto rowEntry = [this](const QString& name) {
        QLineEdit* e = NumberEntryBox(this, name);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this] { p_.userEdited = true; });
        return e;
    };
    for (int row : order) {
        grid->addWidget(buildRowLabel(row), gridRow, 0);
        // These are the rows that ShowSamplingRowWorksheet knows a sub-worksheet for; a button on
        // another row would open nothing.
        if (row == 1 || (row >= 4 && row <= 6)) {
            auto* b = new QPushButton(QStringLiteral("..."), this);
            b->setObjectName(QStringLiteral("cmdErrorSource(%1)").arg(row));
            b->setFixedWidth(30);
            // Enter in a box is no press of the first row button: it would
            // open a sub-worksheet over the typing.
            b->setAutoDefault(false);
            b->setToolTip(row == 1 ? QStringLiteral("Define the signal characteristics")
                                   : QStringLiteral("Open the row's worksheet"));
            connect(b, &QPushButton::clicked, this, [this, row] { cmdErrorSource_Click(row); });
            // Rows 2, 3 and 7 leave their pointer null. The help page loop and the access keys
            // below rely on that to tell rows with a button from rows without one.
            cmdErrorSource[std::size_t(row)] = b;
            grid->addWidget(b, gridRow, 1);
        }
        QLineEdit* entry = rowEntry(QStringLiteral("SamplingErrorBox(%1)").arg(row));
        SamplingErrorBox[std::size_t(row)] = entry;
        QFrame* entryPanel = PanelWith(this, QStringLiteral("pnl_Limits(%1)").arg(row), entry);
        grid->addWidget(entryPanel, gridRow, 2);
        // The hidden boxes still carry text: ShowSamplingResults writes the impulse and noise
        // entries into them, and FillReportTable and the change check read them.
        if (row == 4 || row == 5) {
            // These two rows take their values from their worksheets only.
            entry->hide();
        }
        QWidget* units = nullptr;
        if (row == 1) {
            RateUnitsBox = new QComboBox(this);
            RateUnitsBox->setObjectName(QStringLiteral("RateUnitsBox"));
            units = PanelWith(this, QStringLiteral("PnlBox(7)"), RateUnitsBox);
        } else if (row == 7) {
            FullScaleUnitsBox = new QComboBox(this);
            FullScaleUnitsBox->setObjectName(QStringLiteral("FullScaleUnitsBox"));
            units = PanelWith(this, QStringLiteral("PnlBox(0)"), FullScaleUnitsBox);
        } else if (row == 3) {
            ApertureUnitsBox = new QComboBox(this);
            ApertureUnitsBox->setObjectName(QStringLiteral("ApertureUnitsBox"));
            units = PanelWith(this, QStringLiteral("PnlBox(1)"), ApertureUnitsBox);
        } else if (row >= 4) {
            // Row 7 was caught above, so this branch serves rows 4 to 6. Row 2, a count of bits,
            // passes all branches and gets no units.
            SamplingUnitsBox[std::size_t(row)] =
                valuePanel(this, QStringLiteral("SamplingUnitsBox(%1)").arg(row));
            units = SamplingUnitsBox[std::size_t(row)];
        }
        if (units)
            grid->addWidget(units, gridRow, 3);
        // F1 in a row opens the page of its label's info button.
        for (QWidget* w : {static_cast<QWidget*>(entryPanel), units,
                           static_cast<QWidget*>(cmdErrorSource[std::size_t(row)])})
            if (w)
                setHelpPage(w, kRowHelpPages[row]);
        // The full scale has neither an uncertainty nor a coefficient, so its last two columns
        // stay empty.
        if (row <= 6) {
            QLabel* sigma = valuePanel(this, QStringLiteral("SamplingSigmaPanel(%1)").arg(row));
            sigma->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SamplingSigmaPanel[std::size_t(row)] = sigma;
            grid->addWidget(sigma, gridRow, 4);
            QLineEdit* coefficient = rowEntry(QStringLiteral("CoefficientBox(%1)").arg(row));
            CoefficientBox[std::size_t(row)] = coefficient;
            QFrame* coefficientPanel =
                PanelWith(this, QStringLiteral("CoefficientPanel(%1)").arg(row), coefficient);
            setHelpPage(coefficientPanel, kRowHelpPages[row]);
            grid->addWidget(coefficientPanel, gridRow, 5);
        }
        ++gridRow;
    }
    auto* totalLabel = CaptionPanel(this, QStringLiteral("pnl_UncertaintyLabel"),
                                    QStringLiteral("Digital Sampling Uncertainty"));
    totalLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    grid->addWidget(totalLabel, gridRow, 0, 1, 2);
    SamplingErrorTotalPanel = valuePanel(this, QStringLiteral("SamplingErrorTotalPanel"));
    SamplingErrorTotalPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SamplingErrorTotalPanel->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    grid->addWidget(SamplingErrorTotalPanel, gridRow, 4);
    SamplingErrorUnitsPanel = valuePanel(this, QStringLiteral("SamplingErrorUnitsPanel"));
    grid->addWidget(SamplingErrorUnitsPanel, gridRow, 5);
    auto* update = new QCheckBox(QStringLiteral("&Update System Module"), this);
    update->setObjectName(QStringLiteral("ChkBox"));
    grid->addWidget(update, gridRow, 2, 1, 2, Qt::AlignVCenter | Qt::AlignRight);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(4, 2);
    grid->setColumnStretch(5, 1);
    outer->addLayout(grid);
    outer->addStretch(1);
    // A label's access key leads where a click on it does: rows 2, 3 and 7
    // to their fields, the others press their sub-worksheet buttons.
    for (int row = 1; row <= 7; ++row) {
        auto* caption = LblErrorSource[std::size_t(row)]->findChild<QLabel*>(
            QStringLiteral("LblErrorSourceCaption(%1)").arg(row));
        if (!caption)
            continue;
        if (cmdErrorSource[std::size_t(row)])
            caption->setBuddy(cmdErrorSource[std::size_t(row)]);
        else
            caption->setBuddy(SamplingErrorBox[std::size_t(row)]);
    }

    // activated comes when the user picks an item, even the one already shown, and not when the
    // program sets the index. The handlers must therefore cope with a choice that changes nothing.
    connect(RateUnitsBox, &QComboBox::activated, this, [this](int) { RateUnitsBox_Click(); });
    connect(ApertureUnitsBox, &QComboBox::activated, this,
            [this](int) { ApertureUnitsBox_Click(); });
    connect(FullScaleUnitsBox, &QComboBox::activated, this,
            [this](int) { FullScaleUnitsBox_Click(); });

    // The units list of the module input, out of sight.
    InputUnitsBox = new QComboBox(this);
    InputUnitsBox->setObjectName(QStringLiteral("InputUnitsBox"));
    InputUnitsBox->hide();
    ArrangeControls();
}

// Loads slot m_ into the window, computes its results afresh and records what is then shown. The
// steps depend on each other: the chain feeds the context, the context feeds the shown values, and
// the snapshot needs the final texts. loading_ stays set until the results stand, which stops the
// handlers from moving the focus.
void DataAcquisitionWorksheet::Form_Load() {
    p_.userEdited = false;
    loading_ = true;
    const std::size_t s = std::size_t(m_);
    const std::size_t in = std::size_t(m_ - 1);
    // Must come first, since the header, the input area and the nominal value below are read from
    // the chain that this call fills.
    copySubjectInput(p_.system, p_.records);
    showHeader();

    // The area is replaced by that of the module's input a few lines below. OK and Cancel both put
    // this one back.
    areaAtOpening_ = p_.records.MeasurementArea;
    QString area = inputArea(p_.system, m_);
    QString inputUnits = p_.system[in].ModuleOutputUnits;
    UnitsFillScope scope;
    FillUnitsCombo(p_.unitsDatabasePath, InputUnitsBox, area, inputUnits);
    // openSubWorksheet divides the noise total by this ratio, so a 0 is turned into 1 before it
    // can be used.
    inputUnitRatio_ = unitRatioAt(InputUnitsBox, InputUnitsBox->currentIndex());
    if (inputUnitRatio_ == 0.0)
        inputUnitRatio_ = 1.0;

    const auto [nominal, nominalFormat] = nominalInput(p_.system, p_.sampling, m_);
    p_.records.MeasurementArea = inputArea(p_.system, m_);
    InputMeasAreaBox->setText(p_.records.MeasurementArea);
    NominalValueBox->setText(formatNumber(nominal, nominalFormat));
    NominalUnitsBox->setText(p_.system[in].ModuleOutputUnits);
    OffsetUnitsBox->setText(p_.system[in].ModuleUncertaintyUnits);
    context_ = openingContext(p_.system, p_.sampling, m_, nominal,
                              samplingUnitsLists(p_.records.MeasurementArea, p_.unitsDatabasePath));

    {
        const QSignalBlocker a(RateUnitsBox), b(ApertureUnitsBox);
        RateUnitsBox->clear();
        for (const QString& u : frequencyUnitNames())
            RateUnitsBox->addItem(u);
        ApertureUnitsBox->clear();
        for (const QString& u : apertureUnitNames())
            ApertureUnitsBox->addItem(u);
    }
    // A slot that never had full-scale units takes those of its input. The default must be in
    // place before the factor is computed and the list filled, as both use it.
    if (p_.sampling[s].SamplingFullScaleUnits.isEmpty())
        p_.sampling[s].SamplingFullScaleUnits = p_.system[in].ModuleOutputUnits;
    ApplyUnitsSelection(p_.unitsDatabasePath, p_.system.SystemModuleTable.ModuleOutputValue[in],
                        p_.system[in].ModuleOutputUnits, p_.sampling[s].SamplingFullScaleUnits,
                        fullScaleUnitFactor_, inputArea(p_.system, m_));
    {
        const QSignalBlocker block(FullScaleUnitsBox);
        QString fullScaleUnits = p_.sampling[s].SamplingFullScaleUnits;
        area = p_.records.MeasurementArea;
        FillUnitsCombo(p_.unitsDatabasePath, FullScaleUnitsBox, area, fullScaleUnits);
    }
    // showStoredValues looks at these multipliers, so they are filled ahead of it.
    FillFrequencyUnitMultipliers(p_.frequencyUnitMultipliers);
    showStoredValues();

    // The stored entries count as accepted. A later refusal in restoreAccepted returns to them
    // even when the user has entered nothing else yet.
    rate_ = {rowEntry(p_.sampling, m_, 1), QString()};
    aperture_ = {rowEntry(p_.sampling, m_, 3), rowEntryFormat(p_.sampling, m_, 3)};
    rateUnits_ = p_.sampling[s].SamplingRateUnits;
    apertureUnits_ = p_.sampling[s].ApertureTimeUnits;
    fullScaleUnits_ = p_.sampling[s].SamplingFullScaleUnits;
    // The keep functions read the current text of the unit lists, which showStoredValues has just
    // set. Called earlier they would pair the value with the wrong unit.
    keepRate();
    keepAperture();
    keepFullScale();
    // The sensor entry is refreshed before the results, so that the row and the total shown next
    // start from the same limits.
    ComputeSensorLimits();
    ui().processEvents();
    ShowSamplingResults();
    // Taken after the recomputation: taken before it, a text that the program itself changed would
    // look like an edit and raise the question about keeping changes.
    takeSnapshot();
    // The bits take no sign and no letter, but the box must take every text
    // it shows: a stored count may have decimals and a thousands separator.
    AcceptUnsignedDecimals(SamplingErrorBox[2]);
    // The report table is copied from the boxes, so it can be filled only now that they show their
    // final texts.
    if (p_.loadingForReport) {
        FillReportTable();
        ui().processEvents();
    }
    loading_ = false;
    // The context carries a loading flag of its own, which has to end together with that of the
    // window.
    context_.loading = false;
    RefreshStepCheckMarks();
    ShowNotesCaption();
    // A disabled option is shown unchecked, whatever choice is stored.
    mnu_Print_Option[2]->setChecked(mnu_Print_Option[2]->isEnabled() && p_.notesSelected != 0);
    // The call is queued because Form_Load runs inside the constructor: the sub-worksheet opens
    // once events are handled again, when this window can be its parent on screen. Loading for a
    // report opens nothing.
    if (p_.navigatorOpen && !p_.loadingForReport) {
        // Opened beside the navigator: the signal comes first.
        QMetaObject::invokeMethod(
            this, [this] { cmdErrorSource_Click(1); }, Qt::QueuedConnection);
    }
}

// Slot 12 stands for the main analysis, so its header names a parameter and offers an editable
// description. Any other slot shows the system name, the module name and the module number.
void DataAcquisitionWorksheet::showHeader() {
    if (m_ == 12) {
        QString name, caption = QStringLiteral(" Parameter Name");
        // The configuration decides whose name is shown. If it names neither side, the first name
        // that is not empty is taken, the measuring parameter before the subject.
        if (p_.mainTable.MeasurementConfiguration == QLatin1String("MTE")) {
            name = p_.records.MTEParameter.ParameterName;
            caption = QStringLiteral("Measuring  Parameter Name");
        } else if (p_.mainTable.MeasurementConfiguration == QLatin1String("SU")) {
            name = p_.records.SUParameter.ParameterName;
            caption = QStringLiteral("Subject  Parameter Name");
        } else if (!p_.records.MTEParameter.ParameterName.isEmpty()) {
            name = p_.records.MTEParameter.ParameterName;
            caption = QStringLiteral("Measuring  Parameter Name");
        } else if (!p_.records.SUParameter.ParameterName.isEmpty()) {
            name = p_.records.SUParameter.ParameterName;
            caption = QStringLiteral("Subject  Parameter Name");
        }
        pnl_SystemLbl->setText(caption);
        SystemNameBox->setText(name);
        pnl_NumberLbl->hide();
        ModuleNumberBox->hide();
        ModuleNameBox->hide();
        pnl_ModuleLbl->setText(QStringLiteral(" Description"));
        // The description reaches to the end of the uncertainty units.
        if (auto* grid = findChild<QGridLayout*>(QStringLiteral("HeaderGrid"))) {
            // A widget has to leave the grid before it is added with another span. The label then
            // covers columns 2 and 3, the latter freed by the hidden number label.
            grid->removeWidget(pnl_ModuleLbl);
            grid->addWidget(pnl_ModuleLbl, 0, 2, 1, 2);
            if (auto* cell = findChild<QHBoxLayout*>(QStringLiteral("ModuleCell"))) {
                // removeItem gives the layout back without deleting it, so the same cell can be
                // added again two columns wide.
                grid->removeItem(cell);
                grid->addLayout(cell, 1, 2, 1, 2);
            }
        }
        txt_Description->setText(p_.system.SystemModuleTable.ModuleName[12]);
        txt_Description->show();
    } else {
        SystemNameBox->setText(p_.system.SystemName);
        ModuleNameBox->setText(p_.system.SystemModuleTable.ModuleName[std::size_t(m_)]);
        ModuleNumberBox->setText(QString::number(m_));
        txt_Description->hide();
    }
}

void DataAcquisitionWorksheet::showStoredValues() {
    const std::size_t s = std::size_t(m_);
    // A multiplier of 0 would turn the rate into 0 Hz and would be a divisor in openSubWorksheet,
    // so the one in use becomes 1. The stored index is clamped to 0..5 to stay inside the array.
    if (p_.frequencyUnitMultipliers[std::size_t(
            std::clamp<int>(p_.sampling[s].SamplingRateUnitsIndex, 0, 5))] == 0.0)
        p_.frequencyUnitMultipliers[std::size_t(
            std::clamp<int>(p_.sampling[s].SamplingRateUnitsIndex, 0, 5))] = 1.0;
    for (int row = 1; row <= 7; ++row)
        SamplingErrorBox[std::size_t(row)]->setText(EntryText(p_.sampling, m_, row));
    for (int row = 2; row <= 6; ++row) {
        // Row uncertainties are stored without the unit factor and multiplied by it for display:
        // 0.005 at a factor of 1000 is shown as 5. Row 1 is not filled here; ShowSamplingResults
        // does it later.
        const double u = rowUncertainty(p_.sampling, m_, row) * context_.unitFactor;
        SamplingSigmaPanel[std::size_t(row)]->setText(
            u == 0.0 ? QString()
                     : formatNumber(u, entryOr(entryOr(p_.sampling.bySlot, m_).rows, row)
                                           .SamplingRowUncertaintyFormat));
    }
    for (int row = 1; row <= 6; ++row)
        CoefficientBox[std::size_t(row)]->setText(CoefficientText(p_.sampling, m_, row));
    const QString uncertaintyUnits = p_.system[std::size_t(m_ - 1)].ModuleUncertaintyUnits;
    for (int row = 4; row <= 6; ++row)
        SamplingUnitsBox[std::size_t(row)]->setText(uncertaintyUnits);
    SamplingErrorUnitsPanel->setText(uncertaintyUnits);
    SamplingErrorTotalPanel->setText(
        p_.sampling[s].SamplingTotalUncertainty == 0.0
            ? QString()
            : formatNumber(p_.sampling[s].SamplingTotalUncertainty * context_.unitFactor,
                           p_.sampling[s].SamplingTotalFormat));
    if (p_.sampling[s].SignalFrequencyUnits.isEmpty())
        p_.sampling[s].SignalFrequencyUnits = QStringLiteral("Hz");
    RateUnitsBox->setCurrentIndex(std::clamp<int>(p_.sampling[s].SamplingRateUnitsIndex, 0, 4));
    if (p_.sampling[s].ApertureTimeUnits.isEmpty())
        p_.sampling[s].ApertureTimeUnits = QStringLiteral("Sec");
    // A unit name that the list does not have falls back to the first item. The full-scale list
    // below instead stays where it is.
    const int aperture = ApertureUnitsBox->findText(p_.sampling[s].ApertureTimeUnits);
    ApertureUnitsBox->setCurrentIndex(aperture >= 0 ? aperture : 0);
    const int fullScale = FullScaleUnitsBox->findText(p_.sampling[s].SamplingFullScaleUnits);
    if (fullScale >= 0)
        FullScaleUnitsBox->setCurrentIndex(fullScale);
}

// Computes the sensing row through the function of the same name and shows its text in box 6. The
// sampling:: prefix is needed, because inside the class the plain name finds this method.
void DataAcquisitionWorksheet::ComputeSensorLimits() {
    const QString shown = sampling::ComputeSensorLimits(p_.sampling, m_, context_);
    SamplingErrorBox[6]->setText(shown);
    ui().processEvents();
}

// Computes the rows and the total from the slot and shows them. When the total overflows it
// returns false with the panels unchanged, and the caller has to undo its change with
// refuseOverflow.
bool DataAcquisitionWorksheet::ShowSamplingResults() {
    // The decimals come from the text on screen, so a new aperture text must be in its box before
    // this call.
    context_.apertureEntryDecimals = ControlDecimalPlaces(SamplingErrorBox[3]->text());
    const SamplingResultTexts t = sampling::ShowSamplingResults(p_.sampling, m_, context_);
    // Kept in a member as well as returned, for cmdErrorSource_Click: openSubWorksheet makes
    // several of these calls and passes no result back.
    totalOverflowed_ = t.totalOverflows;
    if (t.totalOverflows)
        return false;
    for (int row = 1; row <= 6; ++row)
        SamplingSigmaPanel[std::size_t(row)]->setText(t.uncertainty[std::size_t(row)]);
    SamplingErrorBox[4]->setText(t.impulseEntry);
    SamplingErrorBox[5]->setText(t.noiseEntry);
    SamplingErrorTotalPanel->setText(t.total);
    if (t.unitFactorRefused)
        tellUnitFactorRefused();
    return true;
}

DataAcquisitionWorksheet::EntryState DataAcquisitionWorksheet::entryState() const {
    // The values follow the declaration order of EntryState, and the two empty braces are its text
    // arrays, filled below. A field added there needs its place here and in refuseOverflow.
    EntryState e{p_.sampling[std::size_t(m_)], rate_, aperture_, rateUnits_, apertureUnits_,
                 fullScaleUnits_, rateKept_, apertureKept_, fullScaleKept_, fullScaleUnitFactor_,
                 {}, {}};
    // A box being committed shows its typed text; its refusal puts back the
    // one it had at the focus.
    for (int row = 1; row <= 7; ++row)
        e.entryText[std::size_t(row)] = SamplingErrorBox[std::size_t(row)]->text();
    for (int row = 1; row <= 6; ++row)
        e.coefficientText[std::size_t(row)] = CoefficientBox[std::size_t(row)]->text();
    return e;
}

// Undoes a change whose total is too large. The slot and the kept values go back first, then the
// texts and lists, and the results are computed from them again. box is null when a unit choice or
// a sub-worksheet caused it, and then the message is shown with no entry to return to.
void DataAcquisitionWorksheet::refuseOverflow(const EntryState& before, QLineEdit* box,
                                              const QString& named) {
    p_.sampling[std::size_t(m_)] = before.slot;
    rate_ = before.rate;
    aperture_ = before.aperture;
    rateUnits_ = before.rateUnits;
    apertureUnits_ = before.apertureUnits;
    fullScaleUnits_ = before.fullScaleUnits;
    rateKept_ = before.rateKept;
    apertureKept_ = before.apertureKept;
    fullScaleKept_ = before.fullScaleKept;
    fullScaleUnitFactor_ = before.fullScaleUnitFactor;
    for (int row = 1; row <= 7; ++row)
        SamplingErrorBox[std::size_t(row)]->setText(before.entryText[std::size_t(row)]);
    for (int row = 1; row <= 6; ++row)
        CoefficientBox[std::size_t(row)]->setText(before.coefficientText[std::size_t(row)]);
    // A list picked last may show another unit than the one accepted.
    for (const auto& [list, units] : {std::pair{RateUnitsBox, &rateUnits_},
                                      std::pair{ApertureUnitsBox, &apertureUnits_},
                                      std::pair{FullScaleUnitsBox, &fullScaleUnits_}}) {
        // The list is moved back by the program, and its signals are held so that nothing takes
        // this for a new choice.
        const QSignalBlocker block(list);
        SetListIndexByText(list, *units);
    }
    // The rows and the total shown again from what was there.
    ShowSamplingResults();
    // The message comes last: the window already shows a consistent state while the user reads it,
    // and refuseEntry puts the earlier text into the box.
    const QString message = TooLargeTermRefusal(named);
    if (box)
        refuseEntry(box, message);
    else
        MsgBox(message, MsgButtons::OK, MsgIcon::Information, kTypedNumberRefusalTitle);
}

// Finds the row whose coefficient times uncertainty is largest and returns its uncertainty, not
// the product, as text. Callers pass it as an argument to refuseOverflow, so it is evaluated while
// the slot still holds the values that overflowed.
QString DataAcquisitionWorksheet::largestTermText() const {
    int largest = 1;
    double term = 0.0;
    for (int r = 1; r <= 6; ++r) {
        const double cu =
            std::fabs(rowCoefficient(p_.sampling, m_, r) * rowUncertainty(p_.sampling, m_, r));
        // The negated comparison is also true for NaN, which a plain greater-than would pass over.
        if (!(cu <= term)) {
            term = cu;
            largest = r;
        }
    }
    const double u = rowUncertainty(p_.sampling, m_, largest) * context_.unitFactor;
    return formatNumber(u, QStringLiteral("Scientific"));
}

void DataAcquisitionWorksheet::tellUnitFactorRefused() {
    // Told once per window, since ShowSamplingResults would otherwise repeat it after each entry.
    // A report being loaded is not interrupted.
    if (unitFactorTold_ || p_.loadingForReport)
        return;
    unitFactorTold_ = true;
    MsgBox(unitFactorRefusalText(), MsgButtons::OK, MsgIcon::Exclamation, unitFactorRefusalTitle());
}

void DataAcquisitionWorksheet::FillReportTable() {
    // The table is copied from the texts on screen and not formatted again from the slot, so the
    // report shows the same digits as the window.
    SamplingReportInputs in;
    in.rateEntry = SamplingErrorBox[1]->text();
    in.rateUnits = RateUnitsBox->currentText();
    in.fullScaleEntry = SamplingErrorBox[7]->text();
    in.fullScaleUnits = FullScaleUnitsBox->currentText();
    in.bitsEntry = SamplingErrorBox[2]->text();
    in.apertureEntry = SamplingErrorBox[3]->text();
    in.apertureUnits = ApertureUnitsBox->currentText();
    in.sensingEntry = SamplingErrorBox[6]->text();
    // Rows 4 to 6 are given the same uncertainty units, so the box of row 4 can speak for them.
    in.uncertaintyUnits = SamplingUnitsBox[4]->text();
    SamplingResultTexts shown;
    for (int row = 1; row <= 6; ++row) {
        in.coefficient[std::size_t(row)] = CoefficientBox[std::size_t(row)]->text();
        shown.uncertainty[std::size_t(row)] = SamplingSigmaPanel[std::size_t(row)]->text();
    }
    shown.impulseEntry = SamplingErrorBox[4]->text();
    shown.noiseEntry = SamplingErrorBox[5]->text();
    shown.total = SamplingErrorTotalPanel->text();
    sampling::FillReportTable(p_.reportTable, in, shown);
}

// ---- entry fields ----

double DataAcquisitionWorksheet::apertureShown() const {
    // In seconds, and from the text on screen rather than the slot, so that commitRow can test a
    // number just typed. A 20 with a multiplier of 0.001 gives 0.02 s.
    return ControlNumber(SamplingErrorBox[3]->text()) *
           apertureMultiplier(ApertureUnitsBox->currentText());
}

double DataAcquisitionWorksheet::rateShown() const {
    // The counterpart of apertureShown, in hertz: a 48 with a multiplier of 1000 gives 48000.
    return ControlNumber(SamplingErrorBox[1]->text()) *
           frequencyMultiplier(p_.frequencyUnitMultipliers, RateUnitsBox->currentIndex());
}

bool DataAcquisitionWorksheet::refuseEntry(QLineEdit* box, const QString& message,
                                           const QString& title, MsgIcon icon) {
    // Text and flag are put right before the message opens. The message takes the focus from the
    // box, and with userEdited still set that loss of focus would commit the same entry again.
    box->setText(enteredText_);
    p_.userEdited = false;
    MsgBox(message, MsgButtons::OK, icon, title.isEmpty() ? kTypedNumberRefusalTitle : title);
    if (!loading_)
        box->setFocus();
    return true;
}

// Shows the last accepted number again after an aperture that does not fit the rate. It knows two
// rows, 1 for the rate and otherwise the aperture, and is called for rows 1 and 3. An accepted 0
// is shown as an empty box.
void DataAcquisitionWorksheet::restoreAccepted(int row) {
    p_.errorFlag = false;
    ui().processEvents();
    const Accepted& a = row == 1 ? rate_ : aperture_;
    SamplingErrorBox[std::size_t(row)]->setText(a.value == 0.0 ? QString()
                                                               : formatNumber(a.value, a.format));
    if (!loading_)
        SamplingErrorBox[std::size_t(row)]->setFocus();
}

// Tells whether the box holds a new, usable number and gives it in value. On false, value is
// untouched and the caller has nothing to do, because a refusal has been shown here already.
bool DataAcquisitionWorksheet::editedNumber(QLineEdit* box, double& value) {
    if (!p_.userEdited)
        return false;
    // The flag is used up here, before any message, so one edit is handled once even if the focus
    // moves meanwhile.
    p_.userEdited = false;
    // The text it showed, typed again, is no new value: it may be the rounded
    // text of a value kept exactly.
    if (box->text() == enteredText_)
        return false;
    const QString typed = box->text().trimmed();
    const TypedNumber n = ReadTypedNumber(typed);
    if (!n.isNumber()) {
        refuseEntry(box, TypedNumberRefusal(typed));
        return false;
    }
    // The total sums the rows' squares: no square may be beyond the largest number.
    if (SquareOverflows(n.value)) {
        // A double ends near 1.8e308, so 1e200 is a valid number whose square, 1e400, is not.
        refuseEntry(box, TooLargeNumberRefusal(typed));
        return false;
    }
    value = n.value;
    return true;
}

// Takes a finished entry of rows 1 to 7 into the slot. It reads the number, refuses what the row
// cannot take, stores the value with what follows from it, and computes the total, whose overflow
// undoes the whole step.
void DataAcquisitionWorksheet::commitRow(int row) {
    QLineEdit* box = SamplingErrorBox[std::size_t(row)];
    double v = 0.0;
    if (!editedNumber(box, v))
        return;
    // Must be taken before anything is stored, as it is what refuseOverflow returns to.
    const EntryState before = entryState();
    const QString typed = box->text().trimmed();
    if (v < 0.0 && row <= 3) {
        // Indexed by row, hence the null in front. The condition above lets only rows 1 to 3 in
        // here, so the null is not read.
        const char* what[] = {nullptr, "The sampling rate", "The number of significant bits",
                              "The aperture time"};
        refuseEntry(box, QString::fromLatin1(what[row]) +
                             QStringLiteral(" cannot be negative.\nPlease Try Again."));
        return;
    }
    // Typed limits are in the uncertainty units: without their factor they
    // cannot become an uncertainty.
    if (row == 6 && !UsableUnitFactor(context_.unitFactor)) {
        // Counts as told, so that ShowSamplingResults does not show the same message a second
        // time.
        unitFactorTold_ = true;
        refuseEntry(box, unitFactorRefusalText(), unitFactorRefusalTitle(), MsgIcon::Exclamation);
        return;
    }
    const QString format = FormatLike(box->text());
    setRowEntry(p_.sampling, m_, row, v, format);
    const std::size_t s = std::size_t(m_);
    switch (row) {
        case 1:
            p_.errorFlag = false;
            ui().processEvents();
            // Both values come from the boxes, so the new rate is tested against the aperture as
            // shown. An aperture of 2 ms does not fit 1000 Hz, whose sample period is 1 ms.
            if (!apertureFits(p_.errorFlag, apertureShown(), rateShown())) {
                restoreAccepted(1);
                return;
            }
            p_.sampling[s].SamplingRate =
                v * frequencyMultiplier(p_.frequencyUnitMultipliers,
                                        p_.sampling[s].SamplingRateUnitsIndex);
            computeSignalSampling(p_.sampling, m_);
            // The signal computation writes its result to a field of the slot. Without this copy
            // row 1, and with it the total, would keep the uncertainty of the former rate.
            setRowUncertainty(p_.sampling, m_, 1, p_.sampling[s].SignalSamplingUncertainty);
            // Only a rate that has passed the aperture check becomes the accepted one that
            // restoreAccepted returns to.
            rate_ = {v, format};
            keepRate();
            ComputeImpulseResponseUncertainty(p_.sampling, m_);
            break;
        case 2:
            p_.sampling[s].SignificantBits = v;
            ui().processEvents();
            break;
        case 3: {
            if (ApertureUnitsBox->currentIndex() < 0)
                return;
            p_.errorFlag = false;
            if (!apertureFits(p_.errorFlag, apertureShown(), rateShown())) {
                restoreAccepted(3);
                return;
            }
            // The list position selects the multiplier; clamping to 0..7 keeps it within the eight
            // units.
            const double multiplier = apertureTimeMultipliers()[std::size_t(
                std::clamp(ApertureUnitsBox->currentIndex(), 0, 7))];
            p_.sampling[s].ApertureTime = v * multiplier;
            // The factor is the inverse of the multiplier, from seconds back to the shown unit:
            // 0.001 gives 1000.
            p_.sampling[s].TimeUnitFactor = 1.0 / multiplier;
            aperture_ = {v, format};
            keepAperture();
            ComputeImpulseResponseUncertainty(p_.sampling, m_);
            break;
        }
        case 6:
            p_.sampling[s].SensorErrorLimits = v;
            // The limits are typed with the unit factor in them, while the row is stored without
            // it, so it is divided out. At a factor of 1000 a typed 5 is stored as 0.005 and shown
            // as 5 again.
            setRowUncertainty(p_.sampling, m_, 6, v / context_.unitFactor);
            setRowEntry(p_.sampling, m_, 6, v, format);
            break;
        case 7:
            // Converts from the listed units to those of the input: 5000 at a factor of 1000 is
            // stored as 5. Without a factor the number is stored as typed.
            p_.sampling[s].SamplingFullScale =
                fullScaleUnitFactor_ != 0.0 ? v / fullScaleUnitFactor_ : v;
            keepFullScale();
            break;
        default:
            break;
    }
    // Whether the total fits is known only after the new value is stored, so this test comes last
    // and takes the change back if needed.
    if (!ShowSamplingResults())
        refuseOverflow(before, box, typed);
}

// The counterpart of commitRow for coefficients. A negative coefficient is accepted, since nothing
// here tests the sign; what is refused is text that is no number, a number whose square is too
// large, or one that makes the total overflow.
void DataAcquisitionWorksheet::commitCoefficient(int row) {
    QLineEdit* box = CoefficientBox[std::size_t(row)];
    double v = 0.0;
    if (!editedNumber(box, v))
        return;
    const EntryState before = entryState();
    // A row outside the slot's array stores nothing, yet the results are still shown again.
    if (row >= 0 && std::size_t(row) < SamplingSlot{}.rows.size()) {
        SamplingRow& r = p_.sampling[m_].rows[std::size_t(row)];
        r.SamplingRowCoefficient = v;
        r.SamplingRowCoefficientFormat = FormatLike(box->text());
    }
    if (!ShowSamplingResults())
        refuseOverflow(before, box, box->text().trimmed());
}

// ---- the nominal input value ----

void DataAcquisitionWorksheet::nominalChanged() {
    // Runs at each change of the text and stores what is a number so far: typing 12 stores 1 and
    // then 12. No result is recomputed here, and nominalLeft settles the entry at its end.
    if (loading_ || !p_.userEdited)
        return;
    // Cleared so that this typing is not taken for an edit of the row box that gets the focus
    // next.
    p_.userEdited = false;
    const TypedNumber n = ReadTypedNumber(NominalValueBox->text().trimmed());
    // What is not a number yet waits for the field's end.
    if (!n.isNumber() || NominalValueBox->text().trimmed().isEmpty())
        return;
    SamplingSlot& slot = p_.sampling[std::size_t(m_)];
    context_.nominalInput = n.value;
    slot.SamplingInputValue = n.value;
    slot.SamplingInputValueFormat = FormatLike(NominalValueBox->text());
}

// Ends an entry of the input value. Unchanged text puts back what was there at the focus, an empty
// text returns to the module's own value, and text that is no number is undone with a message. A
// valid number needs nothing more.
void DataAcquisitionWorksheet::nominalLeft() {
    const std::size_t in = std::size_t(m_ - 1);
    SamplingSlot& slot = p_.sampling[std::size_t(m_)];
    if (NominalValueBox->text() == nominalAtFocus_.text) {
        // The shown text typed again: the input stays what it was, not the
        // rounded number it shows.
        slot.SamplingInputValueEntered = nominalAtFocus_.overridden;
        slot.SamplingInputValue = nominalAtFocus_.value;
        slot.SamplingInputValueFormat = nominalAtFocus_.format;
        context_.nominalInput = nominalAtFocus_.nominal;
        p_.userEdited = false;
        return;
    }
    const QString typed = NominalValueBox->text().trimmed();
    if (typed.isEmpty()) {
        // An emptied field brings back the module's value.
        slot.SamplingInputValueEntered = 0;
        // The value comes from the chain, where the preceding module's output is this slot's
        // input.
        const double v = p_.system.SystemModuleTable.ModuleOutputValue[in];
        QString format = p_.system[in].ModuleOutputValueFormat;
        FormatSignificant(v, QStringLiteral("#,##0.0000"), format);
        context_.nominalInput = v;
        const QSignalBlocker block(NominalValueBox);
        NominalValueBox->setText(formatNumber(v, format));
        return;
    }
    // nominalChanged has stored this number already, while it was being typed.
    if (ReadTypedNumber(typed).isNumber())
        return;
    slot.SamplingInputValueEntered = nominalAtFocus_.overridden;
    slot.SamplingInputValue = nominalAtFocus_.value;
    slot.SamplingInputValueFormat = nominalAtFocus_.format;
    context_.nominalInput = nominalAtFocus_.nominal;
    p_.userEdited = false;
    {
        const QSignalBlocker block(NominalValueBox);
        // The old text is back before the message opens, so the loss of focus this causes finds
        // the text unchanged and ends quietly.
        NominalValueBox->setText(nominalAtFocus_.text);
    }
    MsgBox(TypedNumberRefusal(typed), MsgButtons::OK, MsgIcon::Information,
           kTypedNumberRefusalTitle);
}

// Handles the events of several widgets in turn: the procedure pane, the focus catcher, the
// description, the input value, and then the row boxes, where commits begin. Apart from Enter,
// events are passed on to QDialog, so the boxes still do their normal work.
bool DataAcquisitionWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == pnl_Procedure || watched == this) && event->type() == QEvent::MouseMove) {
        // Over the panel's or the window's background nothing stays lit.
        plainProcedure();
        return QDialog::eventFilter(watched, event);
    }
    if (watched == txt_GotFocus && event->type() == QEvent::FocusIn) {
        // The first focus of the shown window goes on to the input value.
        if (!loading_ && !closing_ && txt_GotFocus->focusPolicy() != Qt::NoFocus) {
            // Without a focus policy the condition above fails from now on, so the first focus is
            // passed on once only.
            txt_GotFocus->setFocusPolicy(Qt::NoFocus);
            ui().processEvents();
            // Tested again because processEvents may have handled a close in the meantime.
            if (!closing_)
                NominalValueBox->setFocus();
            ui().setHourglass(false);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (watched == txt_Description && event->type() == QEvent::FocusIn) {
        SelectAllText(txt_Description);
        return QDialog::eventFilter(watched, event);
    }
    if (watched == NominalValueBox) {
        // Records text, flag, value, format and nominal input together. nominalLeft needs the
        // whole set, as the first key typed already changes the slot.
        const auto keepAtFocus = [this] {
            const SamplingSlot& slot = p_.sampling[std::size_t(m_)];
            nominalAtFocus_ = {NominalValueBox->text(), slot.SamplingInputValueEntered,
                               slot.SamplingInputValue, slot.SamplingInputValueFormat,
                               context_.nominalInput};
        };
        switch (event->type()) {
            case QEvent::FocusIn:
                keepAtFocus();
                SelectAllText(NominalValueBox);
                break;
            case QEvent::FocusOut:
                if (!closing_)
                    nominalLeft();
                break;
            case QEvent::KeyPress: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    // Enter ends the typing as leaving the box does.
                    if (!closing_)
                        nominalLeft();
                    // The entry just ended becomes the new starting point, so leaving the box
                    // later compares with it and not with the older text.
                    keepAtFocus();
                    // Taking the key here keeps Enter from reaching the dialog, where it could
                    // press a default button.
                    return true;
                }
                break;
            }
            default:
                break;
        }
        return QDialog::eventFilter(watched, event);
    }
    // Rows start at 1, so 0 means that the watched object is not a box of that kind. At most one
    // of the two numbers is set.
    int entryRow = 0, coefficientRow = 0;
    for (int r = 1; r <= 7; ++r) {
        if (watched == SamplingErrorBox[std::size_t(r)])
            entryRow = r;
        if (r <= 6 && watched == CoefficientBox[std::size_t(r)])
            coefficientRow = r;
    }
    if (!entryRow && !coefficientRow)
        return QDialog::eventFilter(watched, event);
    auto* box = static_cast<QLineEdit*>(watched);
    const auto commit = [&] {
        // Once the window is closing, a box that loses its focus must not commit again after
        // commitFocused has done so.
        if (closing_)
            return;
        if (entryRow)
            commitRow(entryRow);
        else
            commitCoefficient(coefficientRow);
    };
    switch (event->type()) {
        case QEvent::FocusIn:
            // One text serves all row boxes, because one of them has the focus at a time.
            // editedNumber compares with it and refuseEntry restores it, so it has to be set
            // before any typing.
            enteredText_ = box->text();
            box->selectAll();
            break;
        case QEvent::FocusOut:
            commit();
            if (!closing_)
                RefreshStepCheckMarks();
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commit();
                RefreshStepCheckMarks();
                // After Enter the focus stays, so the text now shown becomes the one to compare
                // with and to return to.
                enteredText_ = box->text();
                return true;
            }
            // Typing marks the box edited (textEdited); a key that changes
            // no text, as Tab, leaves it as it was.
            break;
        }
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

// Keeps the accepted number and reads it in the chosen unit. The aperture is tested before
// anything is stored, so a refusal only has to move the list back.
void DataAcquisitionWorksheet::ApertureUnitsBox_Click() {
    const int position = ApertureUnitsBox->currentIndex();
    if (position < 0)
        return;
    const EntryState before = entryState();
    const std::size_t s = std::size_t(m_);
    const double multiplier = apertureTimeMultipliers()[std::size_t(std::min(position, 7))];
    // The number accepted last stays and is read in the new unit; back in the
    // unit it was entered in, the aperture is the one entered, not its text
    // read again.
    const bool back = ApertureUnitsBox->currentText() == apertureKept_.units;
    // A 5 entered at a multiplier of 0.001 is 0.005 s. Choosing a unit of 0.000001 makes it
    // 0.000005 s, and choosing the first unit again brings back the kept 0.005 s.
    const double seconds = back ? apertureKept_.value : aperture_.value * multiplier;
    p_.errorFlag = false;
    if (!apertureFits(p_.errorFlag, seconds, p_.sampling[s].SamplingRate)) {
        p_.errorFlag = false;
        SetListIndexByText(ApertureUnitsBox, apertureUnits_);
        if (!loading_)
            ApertureUnitsBox->setFocus();
        return;
    }
    // The kept aperture is not renewed here: it belongs to the unit in which the number was
    // entered, and this was only a change of unit.
    apertureUnits_ = ApertureUnitsBox->currentText();
    p_.sampling[s].ApertureTimeUnits = apertureUnits_;
    p_.sampling[s].ApertureTime = seconds;
    p_.sampling[s].TimeUnitFactor = back ? apertureKept_.factor : 1.0 / multiplier;
    ComputeImpulseResponseUncertainty(p_.sampling, m_);
    if (!ShowSamplingResults())
        refuseOverflow(before, nullptr, largestTermText());
}

// The same procedure for the rate, tested against the stored aperture. Choosing the unit already
// in use returns at once and recomputes nothing.
void DataAcquisitionWorksheet::RateUnitsBox_Click() {
    const int position = RateUnitsBox->currentIndex();
    const std::size_t s = std::size_t(m_);
    if (position < 0 || position == p_.sampling[s].SamplingRateUnitsIndex)
        return;
    const EntryState before = entryState();
    // As for the aperture: the accepted number read in the new unit, and the
    // rate entered back in its own unit.
    const bool back = RateUnitsBox->currentText() == rateKept_.units;
    // An accepted 48 becomes 48000 Hz at a multiplier of 1000 and 48 Hz at a multiplier of 1.
    const double hertz =
        back ? rateKept_.value
             : rate_.value * frequencyMultiplier(p_.frequencyUnitMultipliers, position);
    p_.errorFlag = false;
    if (!apertureFits(p_.errorFlag, p_.sampling[s].ApertureTime, hertz)) {
        p_.errorFlag = false;
        ui().processEvents();
        SetListIndexByText(RateUnitsBox, rateUnits_);
        if (!loading_)
            RateUnitsBox->setFocus();
        return;
    }
    p_.sampling[s].SamplingRateUnitsIndex = qint16(position);
    p_.sampling[s].SamplingRateUnits = rateUnits_ = RateUnitsBox->currentText();
    p_.sampling[s].SamplingRate = hertz;
    // Row 1 depends on the rate, so its uncertainty is computed and copied into the row before the
    // total is formed.
    computeSignalSampling(p_.sampling, m_);
    setRowUncertainty(p_.sampling, m_, 1, p_.sampling[s].SignalSamplingUncertainty);
    if (!ShowSamplingResults())
        refuseOverflow(before, nullptr, largestTermText());
}

// The number in the box stays and its meaning changes with the unit. No aperture check is needed,
// as the full scale has no part in it.
void DataAcquisitionWorksheet::FullScaleUnitsBox_Click() {
    const EntryState before = entryState();
    const std::size_t s = std::size_t(m_);
    const std::size_t in = std::size_t(m_ - 1);
    p_.sampling[s].SamplingFullScaleUnits = fullScaleUnits_ = FullScaleUnitsBox->currentText();
    // The factor belongs to the chosen units and must be renewed before the division below uses
    // it.
    ApplyUnitsSelection(p_.unitsDatabasePath, p_.system.SystemModuleTable.ModuleOutputValue[in],
                        p_.system[in].ModuleOutputUnits, fullScaleUnits_, fullScaleUnitFactor_,
                        p_.system[in].ModuleOutputParameter);
    // Back in the unit of entry, the kept value is taken whole. In another unit an entry of 5 at a
    // factor of 1000 is stored as 0.005.
    if (fullScaleUnits_ == fullScaleKept_.units) {
        p_.sampling[s].SamplingFullScale = fullScaleKept_.value;
    } else {
        const double v = rowEntry(p_.sampling, m_, 7);
        p_.sampling[s].SamplingFullScale =
            fullScaleUnitFactor_ != 0.0 ? v / fullScaleUnitFactor_ : v;
    }
    if (!ShowSamplingResults())
        refuseOverflow(before, nullptr, largestTermText());
}

void DataAcquisitionWorksheet::keepRate() {
    // The last field is a unit factor, which only the aperture reads back; for the rate it is 0.
    // Call this after the slot and the list agree.
    rateKept_ = {RateUnitsBox->currentText(), p_.sampling[std::size_t(m_)].SamplingRate, 0.0};
}

void DataAcquisitionWorksheet::keepAperture() {
    const SamplingSlot& slot = p_.sampling[std::size_t(m_)];
    // The time factor is kept along with the seconds, so that both come back together when the
    // unit does.
    apertureKept_ = {ApertureUnitsBox->currentText(), slot.ApertureTime, slot.TimeUnitFactor};
}

void DataAcquisitionWorksheet::keepFullScale() {
    fullScaleKept_ = {FullScaleUnitsBox->currentText(),
                      p_.sampling[std::size_t(m_)].SamplingFullScale, 0.0};
}

// ---- sub-worksheets ----

void DataAcquisitionWorksheet::cmdErrorSource_Click(int row) {
    // Taken before the sub-worksheet opens, because that one works on the same analysis. If its
    // values make the total too large, the slot returns to this state.
    const EntryState before = entryState();
    // Cleared first, so that an overflow left from an earlier entry is not blamed on this
    // sub-worksheet.
    totalOverflowed_ = false;
    openSubWorksheet(row);
    if (totalOverflowed_)
        refuseOverflow(before, nullptr, largestTermText());
    // A key pressed in the sub-worksheet is no entry of this worksheet's
    // boxes: left set, the box given the focus on return would commit when
    // the next click takes the focus from it, and that click would be lost.
    p_.userEdited = false;
    RefreshStepCheckMarks();
}

// Opens the sub-worksheet of a row and takes its result into the slot and the window. Rows 4, 5
// and 6 return from their own branches; the rest of the method is for row 1, whose result can
// change the rate itself.
void DataAcquisitionWorksheet::openSubWorksheet(int row) {
    p_.errorFlag = false;
    const std::size_t s = std::size_t(m_);
    // Each sub-worksheet's own result tells its OK from its Cancel: a flag
    // left over from a format or a factor never passes for a Cancel.
    const auto closedByOk = [this](int row) {
        const bool ok = services_.systemModel.editSamplingRow(row, this);
        ui().processEvents();
        if (ok)
            p_.errorFlag = false;
        return ok;
    };
    if (row == 4) {
        if (closedByOk(4))
            ShowSamplingResults();
        return;
    }
    if (row == 5) {
        closedByOk(5);
        p_.errorFlag = false;
        if (inputUnitRatio_ == 0.0)
            inputUnitRatio_ = 1.0;
        // The noise total is converted with the ratio of the input units: 10 at a ratio of 2 gives
        // 5 for the row.
        setRowUncertainty(p_.sampling, m_, 5,
                          p_.sampling[s].NoiseTotalUncertainty / inputUnitRatio_);
        ShowSamplingResults();
        return;
    }
    if (row == 6) {
        if (!closedByOk(6))
            return;
        // The sensor limits must be computed again first, since the results shown next include
        // that row.
        ComputeSensorLimits();
        ShowSamplingResults();
        if (!loading_)
            SamplingErrorBox[6]->setFocus();
        return;
    }
    // The signal worksheet is opened with the measurement area of this slot's input.
    p_.records.MeasurementArea = inputArea(p_.system, m_);
    if (!services_.systemModel.editSamplingRow(1, this))
        return;
    p_.errorFlag = false;
    ui().processEvents();
    if (p_.sampling[s].SignalFrequencyUnits.isEmpty()) {
        p_.sampling[s].SignalFrequencyUnits = QStringLiteral("Hz");
        p_.sampling[s].SignalFrequencyUnitFactor = 1.0;
    }
    // The signal worksheet may have chosen another rate unit. A name the list lacks leaves the
    // list as it is, and the index stored below is then taken from the list, with 0 for no
    // selection.
    const int position = RateUnitsBox->findText(p_.sampling[s].SamplingRateUnits);
    if (position >= 0 && position != RateUnitsBox->currentIndex())
        RateUnitsBox->setCurrentIndex(position);
    p_.sampling[s].SamplingRateUnitsIndex = qint16(std::max(0, RateUnitsBox->currentIndex()));
    const double multiplier =
        frequencyMultiplier(p_.frequencyUnitMultipliers, p_.sampling[s].SamplingRateUnitsIndex);
    if (apertureFits(p_.errorFlag, apertureShown(), p_.sampling[s].SamplingRate)) {
        // The slot holds the rate in hertz and the box shows it in the listed unit: 48000 at a
        // multiplier of 1000 is shown as 48.
        const double shownRate = p_.sampling[s].SamplingRate / multiplier;
        SamplingErrorBox[1]->setText(shownRate == 0.0 ? QString()
                                                      : formatNumber(shownRate, QString()));
        setRowEntry(p_.sampling, m_, 1, shownRate, QString());
        setRowUncertainty(p_.sampling, m_, 1, p_.sampling[s].SignalSamplingUncertainty);
        ComputeImpulseResponseUncertainty(p_.sampling, m_);
        ComputeSensorLimits();
        // The returned rate is now the accepted one, as if it had been typed, so later refusals
        // and unit changes start from it.
        rate_ = {shownRate, QString()};
        rateUnits_ = RateUnitsBox->currentText();
        keepRate();
        ShowSamplingResults();
        ui().processEvents();
        if (!loading_)
            SamplingErrorBox[1]->setFocus();
        return;
    }
    // The returned rate makes the aperture wider than the sample period:
    // the rate accepted last comes back, with its uncertainty.
    p_.errorFlag = false;
    ui().processEvents();
    SamplingErrorBox[1]->setText(rate_.value == 0.0 ? QString()
                                                    : formatNumber(rate_.value, rate_.format));
    // The list must be back before the index is read from it, and the index before the multiplier
    // is looked up for the rate below.
    SetListIndexByText(RateUnitsBox, rateUnits_);
    p_.sampling[s].SamplingRateUnitsIndex = qint16(std::max(0, RateUnitsBox->currentIndex()));
    p_.sampling[s].SamplingRateUnits = RateUnitsBox->currentText();
    p_.sampling[s].SamplingRate =
        ControlNumber(SamplingErrorBox[1]->text()) *
        frequencyMultiplier(p_.frequencyUnitMultipliers, p_.sampling[s].SamplingRateUnitsIndex);
    computeSignalSampling(p_.sampling, m_);
    setRowUncertainty(p_.sampling, m_, 1, p_.sampling[s].SignalSamplingUncertainty);
    ShowSamplingResults();
}

// ---- closing ----

void DataAcquisitionWorksheet::takeSnapshot() {
    // Records the texts at the end of loading, against which shownDiffers compares. Formats are
    // derived from the text, so the comparison needs no access to the slot.
    for (int row = 1; row <= 7; ++row) {
        snapshot_->entryText[std::size_t(row)] = SamplingErrorBox[std::size_t(row)]->text();
        snapshot_->entryFormat[std::size_t(row)] =
            FormatLike(SamplingErrorBox[std::size_t(row)]->text());
    }
    for (int row = 1; row <= 6; ++row)
        snapshot_->coefficientText[std::size_t(row)] = CoefficientBox[std::size_t(row)]->text();
    snapshot_->rateUnits = RateUnitsBox->currentText();
    snapshot_->fullScaleUnits = FullScaleUnitsBox->currentText();
    snapshot_->apertureUnits = ApertureUnitsBox->currentText();
    snapshot_->nominalText = NominalValueBox->text();
    snapshot_->nominalFormat = FormatLike(NominalValueBox->text());
    // These copies show later whether the slots or the chain changed without a visible change of
    // text, as a value hidden by rounding would.
    snapshot_->openedSampling = p_.sampling;
    snapshot_->openedSystem = p_.system;
}

// Compares what is shown with what loading showed. An entry typed over and then typed back as it
// was therefore counts as no change.
bool DataAcquisitionWorksheet::shownDiffers() const {
    if (!snapshot_)
        return false;
    const Snapshot& o = *snapshot_;
    for (int row = 1; row <= 7; ++row) {
        const QString t = SamplingErrorBox[std::size_t(row)]->text();
        if (t != o.entryText[std::size_t(row)] || FormatLike(t) != o.entryFormat[std::size_t(row)])
            return true;
    }
    for (int row = 1; row <= 6; ++row) {
        if (CoefficientBox[std::size_t(row)]->text() != o.coefficientText[std::size_t(row)])
            return true;
    }
    return RateUnitsBox->currentText() != o.rateUnits ||
           FullScaleUnitsBox->currentText() != o.fullScaleUnits ||
           ApertureUnitsBox->currentText() != o.apertureUnits ||
           NominalValueBox->text() != o.nominalText ||
           FormatLike(NominalValueBox->text()) != o.nominalFormat;
}

// analysisChanged is only ever set here, not cleared, because other edits may have set it before.
void DataAcquisitionWorksheet::DetectWorksheetChanges() {
    WorksheetChanged = shownDiffers();
    if (WorksheetChanged)
        p_.analysisChanged = true;
}

// Puts back the whole sampling array and chain, not just slot m_. The measurement area is not part
// of the snapshot, so OK and Cancel restore it on their own.
void DataAcquisitionWorksheet::RestoreOpeningValues() {
    if (!snapshot_)
        return;
    p_.sampling = snapshot_->sampling;
    p_.system = snapshot_->system;
    p_.frequencyUnitMultipliers = snapshot_->frequencyUnitMultipliers;
    p_.notesSelected = snapshot_->notesSelected;
}

void DataAcquisitionWorksheet::commitFocused() {
    // The entry being edited is stored and recomputed first.
    QWidget* f = focusWidget();
    if (f == NominalValueBox) {
        nominalLeft();
    } else {
        for (int r = 1; r <= 7; ++r) {
            if (f == SamplingErrorBox[std::size_t(r)])
                commitRow(r);
            if (r <= 6 && f == CoefficientBox[std::size_t(r)])
                commitCoefficient(r);
        }
    }
    // Set before the focus moves, so that the FocusOut which follows does not commit a second
    // time. A caller that keeps the window open afterwards has to clear it.
    closing_ = true;
    txt_GotFocus->setFocus();
    ui().processEvents();
}

// The last step of both OK and Cancel. restoreName_ must hold the right screen by now, and
// closing_ lets closeEvent accept a close event without asking.
void DataAcquisitionWorksheet::closeWindow(int result) {
    closing_ = true;
    p_.currentScreen = restoreName_;
    done(result);
}

// Stores the entry in progress, decides whether anything was edited, and passes the total on. The
// steps are ordered so that the total is read before an unedited slot is put back as it was found.
void DataAcquisitionWorksheet::cmd_OK() {
    const int r = p_.currentErrorSource;
    const std::size_t s = std::size_t(m_);
    // Outside the main analysis the notes choice made in this window is not kept.
    if (m_ != 12 && snapshot_)
        p_.notesSelected = snapshot_->notesSelected;
    commitFocused();
    p_.records.MeasurementArea = areaAtOpening_;
    // Each entry was stored as it was committed: a shown text read back here
    // would round the values that were not edited.
    p_.samplingWorksheetUpdated = true;
    // Must follow commitFocused, as an entry still being typed would otherwise be missed.
    DetectWorksheetChanges();
    // Equal texts are not enough: the slots and the chain must also equal those at the end of
    // loading, which catches values that look the same when rounded.
    const bool untouched = snapshot_ && !WorksheetChanged &&
                           p_.sampling == snapshot_->openedSampling &&
                           p_.system == snapshot_->openedSystem;
    // Nothing edited: the slots and the chain stay as the opening found them,
    // not as its computations filled them in. The report's notes choice stays
    // as made. A file may hold a total its entries do not give: when the row
    // takes the total shown in its place, the slot keeps that total too, so
    // that the two agree.
    const auto keepAsFound = [this, untouched, s](bool rowTakesTotal) {
        if (!untouched)
            return;
        // Read before RestoreOpeningValues, which overwrites the slot. The same holds for the
        // format and the notes choice.
        const double total = p_.sampling[s].SamplingTotalUncertainty;
        const QString format = p_.sampling[s].SamplingTotalFormat;
        const qint16 notes = p_.notesSelected;
        RestoreOpeningValues();
        p_.notesSelected = notes;
        if (rowTakesTotal && p_.sampling[s].SamplingTotalUncertainty != total) {
            p_.sampling[s].SamplingTotalUncertainty = total;
            p_.sampling[s].SamplingTotalFormat = format;
        }
    };
    if (m_ == 12) {
        p_.system.SystemModuleTable.ModuleName[12] = txt_Description->text().trimmed();
        if (p_.records.SUParameter.ToleranceUnitFactor == 0.0)
            p_.records.SUParameter.ToleranceUnitFactor = 1.0;
        // The total is converted to the subject's tolerance units for the main row: 0.002 at a
        // factor of 1000 is passed on as 2. A factor of 0 has been made 1 just above.
        const double u =
            p_.records.SUParameter.ToleranceUnitFactor * p_.sampling[s].SamplingTotalUncertainty;
        CountUsedEntries(p_.system);
        ui().processEvents();
        // Built before keepAsFound, because that can put an older total into the slot, while the
        // row has to carry the one shown.
        const std::optional<SourceRowResult> row = ComputedTotalAsRow(p_.mainTable, 12, r, u);
        // A row that holds the total already takes nothing new.
        keepAsFound(row && receiver_ &&
                    p_.mainTable.rows[std::size_t(r)].ErrorSourceStdUncertainty != u);
        if (row) {
            // Emptying the receiver while taking it means the result is delivered once at most,
            // even if the call leads back here.
            if (auto deliver = std::exchange(receiver_, {}))
                deliver(*row);
        }
        ui().processEvents();
        restoreName_ = Screen::MainScreen;
    } else {
        // The System Model's panel that opened it takes the total into the
        // module row.
        const std::optional<SourceRowResult> row =
            ComputedTotalAsRow(p_.mainTable, m_, r, p_.sampling[s].SamplingTotalUncertainty);
        // With no row or nobody to receive it, the total goes nowhere, so an unedited slot can go
        // back entirely to what was found.
        keepAsFound(row && receiver_);
        if (auto deliver = std::exchange(receiver_, {}); deliver && row)
            deliver(*row);
        ui().processEvents();
        // The screen to return to is the module list if that is the current one, and otherwise the
        // system diagram screen named here. closeWindow then sets it.
        restoreName_ =
            p_.currentScreen == Screen::SystemModules ? Screen::SystemModules : Screen::SystemGUI;
    }
    closeWindow(QDialog::Accepted);
}

// Restores the analysis from the snapshot, which also takes back what loading itself wrote. An
// entry still in a box is not committed.
void DataAcquisitionWorksheet::cmd_Cancel() {
    closing_ = true;
    if (m_ != 12 && snapshot_)
        p_.notesSelected = snapshot_->notesSelected;
    p_.records.MeasurementArea = areaAtOpening_;
    RestoreOpeningValues();
    if (m_ == 12) {
        restoreName_ = Screen::MainScreen;
        // Only the main analysis is told of a Cancel. The receiver is emptied as it is taken, so
        // it is called once at most.
        if (auto tell = std::exchange(cancelReceiver_, {}))
            tell();
    } else {
        restoreName_ =
            p_.currentScreen == Screen::SystemModules ? Screen::SystemModules : Screen::SystemGUI;
    }
    closeWindow(QDialog::Rejected);
}

void DataAcquisitionWorksheet::reject() {
    // Escape is the close box.
    QCloseEvent e;
    // The inherited reject would close the window without asking. Going through closeEvent gives
    // Escape the same question and the same restoring.
    closeEvent(&e);
}

// Closing by the close box or Escape. Without changes it is a Cancel; with changes the user
// decides between OK, Cancel and staying in the window.
void DataAcquisitionWorksheet::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Refused at first, so that the window stays if the user keeps working. cmd_OK and cmd_Cancel
    // close it themselves through closeWindow.
    event->ignore();
    commitFocused();
    // commitFocused has set this flag. Left set, it would stop the boxes from committing if the
    // window stays open.
    closing_ = false;
    // Only the answer that keeps the changes marks the analysis as changed.
    if (!shownDiffers()) {
        // Even without an edit the analysis has to be restored, because loading wrote defaults and
        // computed values into it.
        cmd_Cancel();
        return;
    }
    const RetainAnswer a =
        AskRetainChanges(QStringLiteral("Do you want to retain digital sampling changes?"),
                         QStringLiteral("Save Changes"));
    // Any other answer does neither and leaves the window open, with its entries as committed.
    if (a == RetainAnswer::Keep)
        cmd_OK();
    else if (a == RetainAnswer::Drop)
        cmd_Cancel();
}

// Gathers the parts of the analysis, session and settings that the window works on. It writes its
// results through them, so the groups have to outlive the window.
DataAcquisitionWorksheetParts DataAcquisitionWorksheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.sampling = a.sampling,
            .system = a.system,
            .records = a.records,
            .mainTable = a.mainTable,
            .notes = a.notes.SamplingNotes,
            .unitsDatabasePath = groups.settings.UnitsDatabasePath,
            .currentModule = s.CurrentModule,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .currentErrorSource = s.CurrentErrorSource,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .samplingWorksheetUpdated = s.SamplingWorksheetUpdated,
            .loadingForReport = s.LoadingForReport,
            .navigatorOpen = s.NavigatorOpen,
            .frequencyUnitMultipliers = s.FrequencyUnitMultipliers,
            .notesSelected = s.ReportNotesSelected[7],
            .reportKind = s.ReportKind,
            .reportTable = s.ReportTable};
}

void ShowDataAcquisitionWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                  QWidget* parent, ResultReceiver<SourceRowResult> onResult,
                                  CancelReceiver onCancel, std::function<void()> onGuideClose) {
    // Copied and not referred to, since the window changes CurrentScreen while it closes.
    const QString caller = groups.session.CurrentScreen;
    {
        // The inner block destroys the window before the screen name is set and the navigator
        // comes back.
        DataAcquisitionWorksheet w(DataAcquisitionWorksheet::partsOf(groups), services, parent);
        w.setResultReceiver(std::move(onResult));
        w.setCancelReceiver(std::move(onCancel));
        w.setGuideCloseReceiver(std::move(onGuideClose));
        ui().setHourglass(false);
        w.exec();
    }
    // Replaces the name that closeWindow set, so the caller finds the screen it started from,
    // whichever way the window was closed.
    groups.session.CurrentScreen = caller;
    // Closing the worksheet brings the navigator back.
    NavigatorComeBack(groups.session);
}

// The environment error source worksheet's set-up from the parameter, its
// change detection, OK (the parameter written back and the table told),
// Cancel (nothing written) and the close box.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>

#include "core/EnvironmentTable.h"
#include "core/InfinityWords.h"
#include "core/TemplateIdentification.h"
#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/RunExternal.h"
#include "ui/EntryHelpers.h"
#include "ui/FullFormDisplay.h"
#include "ui/WindowHelpers.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"

using namespace environment;

namespace {

const QString kNotNegativeText =
    QStringLiteral("Must be greater than or equal to zero.") + QLatin1Char('\n') +
    QStringLiteral("Try again.");

// The list's "None" entry stands for no area and comes back as an empty string, which is what
// copyToStore tests before it takes list positions.
QString areaOf(const QComboBox* box) {
    const QString t = box->currentText();
    return t == QLatin1String("None") ? QString() : t;
}

}  // namespace

// Fills the window from a copy of the parameter. The order matters: the subject value is settled
// before the engineering coefficient is derived from it, and the reference state for change
// detection (loaded_, appliedAtLoad_, textsAtLoad_) is taken only after the boxes are filled.
// SettingUp stays true throughout.
void AncillaryOffsetCalc::Form_Load() {
    SettingUp = true;
    // The parameter number is 1-based, so a number outside the table is brought to its nearest
    // end, for instance 0 to 1.
    ParamIndex = std::clamp(parts_.parameter, 1, int(kParameters));
    const int k = ParamIndex;
    parts_.worksheetOpen = true;
    // From here on p_ is what the worksheet edits. The records are written again only by
    // storeParameter in mnu_OK_Click, which is why Cancel has nothing to undo there.
    p_ = takeParameter(parts_.environment, parts_.sessionSlots, k);

    // Without the full display the guide panel is hidden, and printing and preview go with it
    // because both print the procedure.
    if (!FullFormDisplayShown(QStringLiteral("Environment"))) {
        mnu_ViewProcedure->setText(QStringLiteral("&View Procedure"));
        pnl_Procedure->hide();
        mnu_Print->setEnabled(false);
        mnu_Preview->setEnabled(false);
    }
    // A conversion of 0 would make the interaction coefficient 0 and would be a divisor in
    // loadedEngineeringCoefficient, so 1 takes its place. This happens before loaded_ is taken and
    // so does not count as an edit.
    if (p_.EnvCoefficientUnitsConversion == 0.0)
        p_.EnvCoefficientUnitsConversion = 1.0;
    // The element number is the role: 1 for the measuring parameter, 2 for the subject.
    // copyToStore and DetectWorksheetChanges use the same numbering.
    AppliedCorrection[1] = p_.EnvCorrectionValues[1];
    AppliedCorrection[2] = p_.EnvCorrectionValues[2];

    // The measuring parameter's sample is role 1, the subject's role 2.
    const auto roleControls = [this](int role, int chk, int add, int subtract, bool disabled) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 chk_ApplyCorrection[std::size_t(chk)], opt_IncludeCorrection[std::size_t(add)],
                 opt_IncludeCorrection[std::size_t(subtract)]})
            w->setEnabled(!disabled);
        // A stored correction is shown even where its controls are disabled, so the configuration
        // decides only whether the user can change it.
        if (p_.EnvCorrectionApplied[std::size_t(role)]) {
            chk_ApplyCorrection[std::size_t(chk)]->setChecked(true);
            opt_IncludeCorrection[std::size_t(p_.EnvCorrectionOption[std::size_t(role)] ? add
                                                                                     : subtract)]
                ->setChecked(true);
        }
    };
    // With "SU" the controls of role 1 are disabled, and with "MTE" those of role 2. Role 1 uses
    // check box 1 with buttons 2 and 3, role 2 uses check box 0 with buttons 0 and 1.
    roleControls(1, 1, 2, 3, parts_.mainTable.MeasurementConfiguration == QLatin1String("SU"));
    roleControls(2, 0, 0, 1, parts_.mainTable.MeasurementConfiguration == QLatin1String("MTE"));

    // Both shared values are kept so that Cancel can put them back.
    analysisChangedAtLoad_ = parts_.analysisChanged;
    degFreedomOptionAtLoad_ = parts_.degreesOfFreedomShown;
    LimitFormat = p_.EnvParamLimitFormat;

    parts_.templateUpdateInProgress = false;
    txt_ParameterName->setText(p_.EnvParamName);

    // Area and units; MeasurementArea is borrowed meanwhile.
    const QString keptArea = parts_.measurementArea;
    // The session's area holds this parameter's area only until keptArea is put back after the
    // lists are filled. A return between the two would leave the session with the wrong area.
    parts_.measurementArea = p_.EnvParamMeasurementArea;
    {
        const UnitsFillScope scope;
        FillMeasurementAreaList(parts_.errorFlag, parts_.unitsDatabasePath, MeasAreaBox);
        ui().processEvents();
        QString area = p_.EnvParamMeasurementArea;
        SelectComboText(parts_.errorFlag, MeasAreaBox, area);
        ui().processEvents();
        LastAreaIndex = MeasAreaBox->currentIndex();
        RefillUnitLists();
        // The area is read back from the box, so the units lists are filled for the area actually
        // shown, which need not be the stored one.
        QString shownArea = areaOf(MeasAreaBox);
        LastModeUnitsIndex = p_.EnvParamReadingUnitsIndex;
        QString units = p_.EnvParamReadingUnits;
        FillUnitsCombo(parts_.unitsDatabasePath, ModeUnitsBox, shownArea, units);
        LastOffsetUnitsIndex = p_.EnvParamOffsetUnitsIndex;
        units = p_.EnvParamUnits;
        FillUnitsCombo(parts_.unitsDatabasePath, OffsetUnitsBox, shownArea, units);
    }
    parts_.measurementArea = keptArea;
    parts_.errorFlag = false;
    listedArea_ = areaOf(MeasAreaBox);
    // The positions are taken after the lists are filled. copyToStore compares them with the
    // current ones to tell whether the user chose another area or unit.
    areaAtLoad_ = MeasAreaBox->currentIndex();
    modeUnitsAtLoad_ = ModeUnitsBox->currentIndex();
    offsetUnitsAtLoad_ = OffsetUnitsBox->currentIndex();
    // With ppm as the reading unit no separate offset unit can be chosen.
    OffsetUnitsBox->setEnabled(ModeUnitsBox->currentText().trimmed() != kPpm);

    ReadingUnits = readingUnitsText().trimmed();
    pnl_UncertaintyUnits->setText(QStringLiteral(" ") + ReadingUnits);
    parts_.userEdited = false;
    setWindowTitle(QStringLiteral("Tolerance Worksheet for Environment Parameter ") +
                   QString::number(k));

    // The reading and the limit terms are restored from their stored texts, so they appear as they
    // were typed and not as reformatted numbers.
    ModeBox->setText(p_.EnvParamReadingText);
    RangeBox->setText(p_.EnvSpecRangeText);
    ScaleBox->setText(p_.EnvSpecFullScaleText);
    FixedBox->setText(p_.EnvSpecFixedText);
    PctReadingBox->setText(p_.EnvSpecPctReadingText);
    PctScaleBox->setText(p_.EnvSpecPctScaleText);
    PctRangeBox->setText(p_.EnvSpecPctRangeText);
    // This runs after the limit boxes are filled and before textsAtLoad_ is taken, so a fixed part
    // put in here belongs to the opening state and is not seen as a change.
    takeRowLimitAsFixedPart();
    ReadingValue = ControlNumber(ModeBox->text());

    // A confidence of practically 0 is shown as an empty box.
    setWorkup(5, std::abs(p_.EnvParamConfidence) > 1e-13
                     ? formatNumber(p_.EnvParamConfidence, p_.EnvParamConfidenceFormat)
                     : QString());
    // The stored number is a sample size, whichever way the box shows it. A stored 10 appears as 9
    // when degrees of freedom are shown and as 10 otherwise; a stored 0 or 1 leaves the box empty.
    // copyToStore reverses this.
    if (std::abs(p_.EnvParamDegFreedom) > 1.0000000000001) {
        p_.EnvParamDegFreedomFormat = QStringLiteral("#,##0");
        const double shown = p_.EnvParamDegFreedom - (parts_.degreesOfFreedomShown ? 1.0 : 0.0);
        // The test is made on the number as it would be shown, after the subtraction, and an
        // infinite one appears as the infinity sign.
        setWorkup(7, sampleSizeBoxIsInfinite(QString::number(shown))
                         ? infinityWord(InfinityWord::Sign)
                         : formatNumber(shown, p_.EnvParamDegFreedomFormat));
    } else {
        setWorkup(7, QString());
    }
    mnu_External[0]->setText(parts_.degreesOfFreedomShown ? QStringLiteral("Deg &Freedom")
                                                          : QStringLiteral("&Sample Size"));

    // Any option other than 0 is taken as variation mode, so from here on the mode is 0 or 1 and
    // can index shownInMode_.
    VariationMode = p_.EnvParamOption != 0 ? 1 : 0;
    modeAtLoad_ = VariationMode;
    if (VariationMode != 0)
        ShowVariationLabels();
    else
        ShowToleranceLabels();

    const char* const meanCaptions[] = {"Use MTE Sample Mean", "Use SU Sample Mean",
                                        "Use Estimated True Value", "User User Defined Value"};
    // The options count from 1 while the captions count from 0. An option outside 1 to 4 leaves
    // the button's caption as it was built.
    if (parts_.mainTable.MeanOption[0] >= 1 && parts_.mainTable.MeanOption[0] <= 4)
        opt_ParamValue[1]->setText(
            QString::fromLatin1(meanCaptions[parts_.mainTable.MeanOption[0] - 1]));

    // The subject value, written into the copy (Cancel leaves the records alone).
    SubjectValueSource = std::clamp(int(p_.EnvSubjectValueSource), 0, 2);
    opt_ParamValue[std::size_t(SubjectValueSource)]->setChecked(true);
    // The stored value's text is kept before p_.EnvSubjectValue is replaced below for sources 0
    // and 1.
    OtherSubjectValueText = formatNumber(p_.EnvSubjectValue, p_.EnvSubjectValueFormat);
    // Source 0 is the subject's nominal value, 1 the value taken from the samples and 2 the value
    // typed by the user.
    if (SubjectValueSource == 0)
        setWorkup(3, formatNumber(parts_.subjectParameter.NominalValue,
                                  parts_.subjectParameter.NominalValueFormat));
    else if (SubjectValueSource == 1)
        setWorkup(3, sampleSubjectValueText(parts_.subjectValue));
    else
        setWorkup(3, OtherSubjectValueText);
    // The format is taken from the text just shown, so it goes with the chosen source and not with
    // the value stored earlier.
    p_.EnvSubjectValueFormat = FormatLike(txt_Workup[3]->text());
    // The value itself, not its shown rounding: a typed one as stored, the
    // nominal value as the subject parameter has it.
    if (SubjectValueSource == 0)
        p_.EnvSubjectValue = parts_.subjectParameter.NominalValue;
    else if (SubjectValueSource == 1)
        p_.EnvSubjectValue = ControlNumber(txt_Workup[3]->text());

    DegreesOfFreedomShown = parts_.degreesOfFreedomShown;
    Lbl_DegFreedom->setText(DegreesOfFreedomShown ? QStringLiteral("Degrees of Freedom")
                                                  : QStringLiteral("Sample Size"));
    optionsClicked();

    // The derivation divides by p_.EnvSubjectValue, so it has to come after the subject value has
    // been settled above.
    QString engineeringFormat;
    const QString engineering = loadedEngineeringCoefficient(engineeringFormat);
    setWorkup(1, engineering);
    // A stored coefficient stays as stored, whatever its format rounds it to;
    // one derived from the interaction coefficient is what the box shows.
    if (p_.EnvEngineeringCoefficient == 0.0)
        p_.EnvEngineeringCoefficient = ControlNumber(engineering);
    p_.EnvEngineeringCoefficientFormat = engineeringFormat;
    setWorkup(2, formatNumber(p_.EnvCoefficientUnitsConversion,
                              p_.EnvCoefficientUnitsConversionFormat));

    runWorkupChange(0, formatNumber(p_.EnvDeviationFromReference,
                                    p_.EnvDeviationFromReferenceFormat));

    pnl_Units[2]->setText(QStringLiteral("  ") + parts_.subjectParameter.OffsetUnits);
    Lbl[4]->setText(VariationMode != 0 ? QStringLiteral("Uncertainty Units")
                                       : QStringLiteral("Tolerance Units"));
    // The interaction coefficient is an offset per unit of reading, hence the subject's offset
    // units over the reading units. If the subject has no offset units, the label is left alone.
    if (!parts_.subjectParameter.OffsetUnits.trimmed().isEmpty())
        pnl_Units[3]->setText(QStringLiteral("  ") + parts_.subjectParameter.OffsetUnits +
                              QStringLiteral(" / ") + readingUnitsText());
    Lbl_Coefficient->setText(QStringLiteral("Engineering\nCoefficient"));
    Lbl_UnitsAdjustment->setText(QStringLiteral("Coefficient\nUnits\nConversion"));
    pnl_Units[0]->setText(QStringLiteral("  ") + readingUnitsText());
    const QString su = parts_.subjectParameter.NominalUnits.trimmed();
    Lbl_MeasuredValue->setText(QStringLiteral("Subject\nParameter Value\n") +
                               (su.isEmpty() ? QStringLiteral("(Nominal Units)")
                                             : QStringLiteral("(") + su + QLatin1Char(')')));
    pnl_CorrHeader[0]->setText(p_.EnvWorkupText);
    Lbl[2]->setText(QStringLiteral("% of\nScale"));
    Lbl[3]->setText(QStringLiteral("% of\nRange"));
    Lbl[11]->setText(QStringLiteral("Full\nScale"));
    Lbl[12]->setText(QStringLiteral("\nRange"));

    // Of confidence and coverage factor, the one entered last is the source and the other is
    // computed from it. The confidence box was filled further up, whereas the coverage box has to
    // be filled here before ConfidenceFromCoverageEntry can use it.
    CoverageEnteredLast = p_.EnvCoverageFactorEntered;
    if (CoverageEnteredLast) {
        setWorkup(10, formatNumber(p_.EnvCoverageFactor, p_.EnvCoverageFactorFormat));
        ConfidenceFromCoverageEntry();
    } else {
        CoverageFromConfidenceEntry();
    }
    runWorkupChange(4, txt_Workup[4]->text());
    Lbl[4]->setText(VariationMode != 0 ? QStringLiteral("Uncertainty Units")
                                       : QStringLiteral("Tolerance Units"));
    SetWindowStyle(txt_Workup[7]);
    RememberMode();
    mnu_Notes->setText(IsRichTextNotEmpty(p_.EnvironmentParameterNotes)
                           ? QStringLiteral("* &Notes *")
                           : QStringLiteral("&Notes"));
    // Gives each box a first earlier text, so that a refused entry has something to go back to.
    for (QLineEdit* box : {ModeBox, RangeBox, ScaleBox, FixedBox, PctReadingBox, PctScaleBox,
                           PctRangeBox})
        remember(box);
    for (QLineEdit* box : txt_Workup)
        remember(box);
    // Taken after the set-up has adjusted p_ (conversion, subject value, engineering coefficient),
    // so DetectWorksheetChanges sees only what happens later.
    loaded_ = p_;
    // The corrections as the opening shows them, for the change check.
    ComputeAppliedCorrections();
    // Computed by the same method that DetectWorksheetChanges calls, so an exact comparison of the
    // two results is meaningful.
    appliedAtLoad_ = AppliedCorrection;
    // Work-up boxes 6 and 8 are not in this list, so a change of their text alone neither counts
    // as an edit nor matters to copyToStore. A box added to the window needs an entry here if its
    // text is to be checked.
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{
             txt_ParameterName, ModeBox, RangeBox, ScaleBox, FixedBox, PctReadingBox, PctScaleBox,
             PctRangeBox, txt_Workup[0], txt_Workup[1], txt_Workup[2], txt_Workup[3],
             txt_Workup[4], txt_Workup[5], txt_Workup[7], txt_Workup[9], txt_Workup[10]})
        textsAtLoad_[box] = box->text();
    ShowProcedureText(-1);
    HighlightProcedureButton(0);
    SettingUp = false;
    // Cleared a second time so that filling the boxes does not pass for an entry by the user.
    parts_.userEdited = false;
}

// The engineering coefficient, derived from the interaction coefficient when
// only that one is known: shown with decimals enough to give the row's
// coefficient back. With a subject value of 0 nothing gives it, and the row
// keeps its coefficient.
QString AncillaryOffsetCalc::loadedEngineeringCoefficient(QString& format) {
    // Set again at each call; it becomes true only when the row has a coefficient that the work-up
    // cannot reproduce.
    coefficientKept_ = false;
    format = p_.EnvEngineeringCoefficientFormat;
    // A stored engineering coefficient takes precedence and is shown in its own format, without
    // any derivation.
    if (p_.EnvEngineeringCoefficient != 0.0)
        return formatNumber(p_.EnvEngineeringCoefficient, format);
    const double coefficient = p_.EnvParamCoefficient;
    // A zero subject value would be a divisor below. The box shows 0, and coefficientKept_ keeps
    // copyToStore from replacing the row's coefficient with the resulting product of 0.
    if (p_.EnvSubjectValue == 0.0) {
        coefficientKept_ = coefficient != 0.0;
        format = QStringLiteral("#,##0");
        return formatNumber(0.0, format);
    }
    const double F = usableToleranceUnitFactor(parts_.subjectParameter.ToleranceUnitFactor);
    const double V = p_.EnvCoefficientUnitsConversion, S = p_.EnvSubjectValue;
    // Inverts the product used in copyToStore, coefficient = engineering x conversion x subject
    // value x unit factor. With a coefficient of 0.05, a subject value of 30 and the other two at
    // 1, this gives 0.001667.
    const double e = coefficient / V / S / F;
    // Only a starting guess from the decimals of the values involved; the loop below adds to it
    // where it is too small.
    int digits = std::abs(DecimalPlacesOf(p_.EnvParamCoefficientFormat) +
                          int(parts_.subjectParameter.UnitsDigits) -
                          DecimalPlacesOf(p_.EnvCoefficientUnitsConversionFormat));
    const QString shownCoefficient = formatNumber(coefficient, p_.EnvParamCoefficientFormat);
    // Rounds to d decimals, reads the text back as the box will be read, multiplies forward again
    // and compares the result as displayed text, so only the digits the row shows have to agree.
    const auto givesRowBack = [&](int d) {
        const double shown = ControlNumber(formatNumber(e, DecimalFormatQuiet(d)));
        return formatNumber(shown * V * S * F, p_.EnvParamCoefficientFormat) == shownCoefficient;
    };
    // For 0.05 from a subject value of 30, 2 decimals give 0.00 and 3 give 0.002 x 30 = 0.06, but
    // 4 give 0.0017 x 30 = 0.051, which shows as 0.05, so the loop stops at 4. The bound of 15
    // ends it when no number of decimals fits, and a coefficient of 0 skips it.
    while (coefficient != 0.0 && digits < 15 && !givesRowBack(digits))
        ++digits;
    format = DecimalFormatQuiet(digits);
    return formatNumber(e, format);
}

QString AncillaryOffsetCalc::readingUnitsText() const {
    // Without units lists the parameter keeps the units the table gave it.
    return ModeUnitsBox->count() == 0 ? p_.EnvParamReadingUnits : ModeUnitsBox->currentText();
}

void AncillaryOffsetCalc::RememberMode() {
    // Trimmed because DetectWorksheetChanges trims the current reading text before comparing.
    InitialReadingText = ModeBox->text().trimmed();
}

// The parameter as OK stores it.
ParameterCopy AncillaryOffsetCalc::copyToStore() {
    // Starting from p_ carries over what has no box here, such as the notes. The boxes are read
    // first, then entries left untouched get their stored values back, and the coefficient is
    // computed last from the values finally kept. p_ itself is not altered.
    ParameterCopy c = p_;
    c.EnvParamName = txt_ParameterName->text();
    const QString area = areaOf(MeasAreaBox);
    // Without an area the list positions mean nothing, so the parameter's stored indexes stay. The
    // unit names are set further down whatever the area.
    if (!area.isEmpty()) {
        c.EnvParamReadingUnits = ModeUnitsBox->currentText();
        c.EnvParamReadingUnitsIndex = qint16(ModeUnitsBox->currentIndex());
        c.EnvParamUnits = OffsetUnitsBox->currentText();
        c.EnvParamOffsetUnitsIndex = qint16(OffsetUnitsBox->currentIndex());
    }
    c.EnvParamReadingValue = ControlNumber(ModeBox->text());
    c.EnvParamLimitUnits = readingUnitsText();
    // The limit as computed is stored, not the rounded number on the label.
    c.EnvParamLimit = limitValue_;
    c.EnvSpecFixed = ControlNumber(FixedBox->text());
    c.EnvSpecPctReading = ControlNumber(PctReadingBox->text());
    c.EnvSpecPctScale = ControlNumber(PctScaleBox->text());
    c.EnvSpecPctRange = ControlNumber(PctRangeBox->text());
    c.EnvParamConfidence = boxNumber(5);
    c.EnvParamConfidenceFormat = FormatLike(txt_Workup[5]->text());
    c.EnvCoverageFactor = boxNumber(10);
    c.EnvCoverageFactorFormat = FormatLike(txt_Workup[10]->text());
    c.EnvCoverageFactorEntered = CoverageEnteredLast;
    c.EnvEngineeringCoefficient = boxNumber(1);
    c.EnvEngineeringCoefficientFormat = FormatLike(txt_Workup[1]->text());
    c.EnvCoefficientUnitsConversion = boxNumber(2);
    c.EnvCoefficientUnitsConversionFormat = FormatLike(txt_Workup[2]->text());
    c.EnvSubjectValueSource = qint16(SubjectValueSource);
    c.EnvSubjectValue = boxNumber(3);
    c.EnvSubjectValueFormat = FormatLike(txt_Workup[3]->text());
    // While coefficientKept_ is set, the row's coefficient stays as the copy from p_ has it.
    if (!coefficientKept_)
        c.EnvParamCoefficient =
            c.EnvEngineeringCoefficient * c.EnvCoefficientUnitsConversion * c.EnvSubjectValue *
            usableToleranceUnitFactor(parts_.subjectParameter.ToleranceUnitFactor);
    c.EnvParamCoefficientFormat = FormatLike(txt_Workup[9]->text());
    c.EnvDeviationFromReference = boxNumber(0);
    c.EnvDeviationFromReferenceFormat = FormatLike(txt_Workup[0]->text());
    // Turns the box back into a sample size: 9 degrees of freedom are stored as 10, and a sample
    // size of 10 as 10. Zero degrees of freedom, or a sample size of 1 or less, is stored as 0.
    const double v = boxNumber(7);
    if (!DegreesOfFreedomShown)
        c.EnvParamDegFreedom = v > 1.0 ? v : 0.0;
    else
        c.EnvParamDegFreedom = v > 0.0 ? v + 1.0 : 0.0;
    c.EnvParamLimitFormat = LimitFormat;
    c.EnvParamMeasurementArea = area;
    c.EnvParamReadingUnits = readingUnitsText();
    c.EnvParamReadingText = ModeBox->text();
    c.EnvSpecRangeText = RangeBox->text();
    c.EnvSpecFullScaleText = ScaleBox->text();
    c.EnvSpecFixedText = FixedBox->text();
    c.EnvSpecPctReadingText = PctReadingBox->text();
    c.EnvSpecPctScaleText = PctScaleBox->text();
    c.EnvSpecPctRangeText = PctRangeBox->text();
    // An empty list has no text to give, so the parameter's own offset units stay.
    if (OffsetUnitsBox->count() > 0)
        c.EnvParamUnits = OffsetUnitsBox->currentText();
    c.EnvWorkupText = pnl_CorrHeader[0]->text();
    c.EnvParamOption = qint16(VariationMode);
    // A box showing what it showed at the opening gives back the value and
    // format it was shown from, not the number its rounded text reads as.
    const auto asLoaded = [this](const QLineEdit* box) {
        // A box that is not in textsAtLoad_ counts as changed, so its number is read from the
        // text.
        const auto t = textsAtLoad_.find(box);
        return t != textsAtLoad_.end() && box->text() == t->second;
    };
    const ParameterCopy& s = loaded_;
    // A stored 95.4499 shown as 95.45 would otherwise be stored as 95.45 although nobody touched
    // it.
    if (asLoaded(txt_Workup[5])) {
        c.EnvParamConfidence = s.EnvParamConfidence;
        c.EnvParamConfidenceFormat = s.EnvParamConfidenceFormat;
    }
    if (asLoaded(txt_Workup[10])) {
        c.EnvCoverageFactor = s.EnvCoverageFactor;
        c.EnvCoverageFactorFormat = s.EnvCoverageFactorFormat;
    }
    // The subject value counts as untouched only if its source is the same too, since two sources
    // can show the same text for different values.
    const bool engineering = asLoaded(txt_Workup[1]), conversion = asLoaded(txt_Workup[2]),
               subject = asLoaded(txt_Workup[3]) && SubjectValueSource == s.EnvSubjectValueSource;
    if (engineering) {
        c.EnvEngineeringCoefficient = s.EnvEngineeringCoefficient;
        c.EnvEngineeringCoefficientFormat = s.EnvEngineeringCoefficientFormat;
    }
    if (conversion) {
        c.EnvCoefficientUnitsConversion = s.EnvCoefficientUnitsConversion;
        c.EnvCoefficientUnitsConversionFormat = s.EnvCoefficientUnitsConversionFormat;
    }
    if (subject) {
        c.EnvSubjectValue = s.EnvSubjectValue;
        c.EnvSubjectValueFormat = s.EnvSubjectValueFormat;
    }
    // The interaction coefficient follows from the three, as they are kept.
    if (!coefficientKept_)
        c.EnvParamCoefficient =
            c.EnvEngineeringCoefficient * c.EnvCoefficientUnitsConversion * c.EnvSubjectValue *
            usableToleranceUnitFactor(parts_.subjectParameter.ToleranceUnitFactor);
    // If one of the three was changed, the format comes from the text of the coefficient box, as
    // set above.
    if (engineering && conversion && subject)
        c.EnvParamCoefficientFormat = s.EnvParamCoefficientFormat;
    if (asLoaded(txt_Workup[0])) {
        c.EnvDeviationFromReference = s.EnvDeviationFromReference;
        c.EnvDeviationFromReferenceFormat = s.EnvDeviationFromReferenceFormat;
    }
    // The same text means different numbers under the two displays: 9 stands for a sample size of
    // 10 as degrees of freedom but for 9 as a sample size. The display must therefore be unchanged
    // as well.
    if (asLoaded(txt_Workup[7]) && DegreesOfFreedomShown == degFreedomOptionAtLoad_)
        c.EnvParamDegFreedom = s.EnvParamDegFreedom;
    // Has to follow the assignments from the lists above, because it overrides them.
    if (MeasAreaBox->currentIndex() == areaAtLoad_ &&
        ModeUnitsBox->currentIndex() == modeUnitsAtLoad_ &&
        OffsetUnitsBox->currentIndex() == offsetUnitsAtLoad_) {
        // No other area or unit chosen: the units stay the parameter's, also
        // where the lists lack them and show another.
        c.EnvParamReadingUnits = p_.EnvParamReadingUnits;
        c.EnvParamReadingUnitsIndex = p_.EnvParamReadingUnitsIndex;
        c.EnvParamUnits = p_.EnvParamUnits;
        c.EnvParamOffsetUnitsIndex = p_.EnvParamOffsetUnitsIndex;
        c.EnvParamLimitUnits = p_.EnvParamReadingUnits;
    }
    const qint16 d = ControlDecimalPlaces(pnl_Correction->text());
    // A correction that is not applied is stored with value 0 and 0 digits, while its add or
    // subtract choice is kept. AppliedCorrection must be up to date by now, so mnu_OK_Click calls
    // ComputeAppliedCorrections first.
    const auto role = [&](int r, int chk, int add) {
        const auto i = std::size_t(r);
        c.EnvCorrectionApplied[i] = chk_ApplyCorrection[std::size_t(chk)]->isChecked();
        c.EnvCorrectionOption[i] = opt_IncludeCorrection[std::size_t(add)]->isChecked();
        c.EnvCorrectionValues[i] = c.EnvCorrectionApplied[i] ? AppliedCorrection[i] : 0.0;
        c.EnvCorrectionDigits[i] = c.EnvCorrectionApplied[i] ? d : qint16(0);
    };
    role(1, 1, 2);
    role(2, 0, 0);
    return c;
}

namespace {

// The fields of the parameter whose change counts as a change of the analysis.
bool parameterDiffers(const ParameterCopy& c, const ParameterCopy& s) {
    // The limit terms are compared as texts, so 0.5 changed to 0.50 counts as a change. The
    // subject value, coverage factor and deviation are not compared here; DetectWorksheetChanges
    // covers them through the box texts.
    return c.EnvParamUnits != s.EnvParamUnits || c.EnvParamLimitFormat != s.EnvParamLimitFormat ||
           c.EnvSpecRangeText != s.EnvSpecRangeText ||
           c.EnvSpecFullScaleText != s.EnvSpecFullScaleText ||
           c.EnvSpecFixedText != s.EnvSpecFixedText ||
           c.EnvSpecPctReadingText != s.EnvSpecPctReadingText ||
           c.EnvSpecPctScaleText != s.EnvSpecPctScaleText ||
           c.EnvSpecPctRangeText != s.EnvSpecPctRangeText ||
           c.EnvParamReadingUnits != s.EnvParamReadingUnits ||
           c.EnvParamMeasurementArea != s.EnvParamMeasurementArea ||
           c.EnvParamConfidence != s.EnvParamConfidence ||
           c.EnvParamConfidenceFormat != s.EnvParamConfidenceFormat ||
           c.EnvCoefficientUnitsConversion != s.EnvCoefficientUnitsConversion ||
           c.EnvCoefficientUnitsConversionFormat != s.EnvCoefficientUnitsConversionFormat ||
           c.EnvEngineeringCoefficient != s.EnvEngineeringCoefficient ||
           c.EnvEngineeringCoefficientFormat != s.EnvEngineeringCoefficientFormat ||
           c.EnvParamDegFreedom != s.EnvParamDegFreedom ||
           c.EnvParamDegFreedomFormat != s.EnvParamDegFreedomFormat;
}

}  // namespace

bool AncillaryOffsetCalc::DetectWorksheetChanges() {
    // Refreshes AppliedCorrection before it is compared below, so corrections that moved because
    // of another entry are noticed.
    ComputeAppliedCorrections();
    const ParameterCopy& s = loaded_;
    // p_ holds only what the entry handlers have already written, so this comparison alone would
    // miss text still standing in a box. The comparison of box texts that follows closes that gap.
    bool changed = txt_ParameterName->text() != s.EnvParamName || parameterDiffers(p_, s) ||
                   p_.EnvironmentParameterNotes != s.EnvironmentParameterNotes ||
                   p_.EnvParamReadingText.trimmed() != InitialReadingText ||
                   DegreesOfFreedomShown != degFreedomOptionAtLoad_ ||
                   p_.EnvWorkupText != pnl_CorrHeader[0]->text();
    // Every entry box against its text at load, so that no typed entry is
    // lost without a question.
    for (const auto& [box, text] : textsAtLoad_)
        changed = changed || box->text() != text;
    changed = changed || VariationMode != modeAtLoad_ || AppliedCorrection[1] != appliedAtLoad_[1] ||
              AppliedCorrection[2] != appliedAtLoad_[2];
    // The add or subtract choice counts only while the correction is applied; switching it with
    // the box unchecked is no change.
    for (int r = 1; r <= 2; ++r) {
        const auto i = std::size_t(r);
        const int chk = r == 1 ? 1 : 0, add = r == 1 ? 2 : 0;
        const bool applied = chk_ApplyCorrection[std::size_t(chk)]->isChecked();
        changed = changed || applied != s.EnvCorrectionApplied[i] ||
                  (applied && opt_IncludeCorrection[std::size_t(add)]->isChecked() !=
                                  s.EnvCorrectionOption[i]);
    }
    changed = changed || SubjectValueSource != s.EnvSubjectValueSource;
    if (SubjectValueSource == 2)
        changed = changed || boxNumber(3) != s.EnvSubjectValue ||
                  FormatLike(txt_Workup[3]->text()) != s.EnvSubjectValueFormat;
    return changed;
}

// Settles the entry still being edited when a command is chosen. False means that it was refused
// and the command must stop; with no box being edited there is nothing to settle and the answer is
// true.
bool AncillaryOffsetCalc::commitFocusedEntry() {
    QLineEdit* box = focusBox_;
    if (!box)
        return true;
    if (isSpecBox(box)) {
        // The number check comes first, so that specBoxLostFocus is not run on a text that has
        // just been refused.
        if (refuseNotNumber(box))
            return false;
        specBoxLostFocus(box);
    } else if (workupIndex(box) >= 0 && refuseNotNumber(box)) {
        return false;
    }
    return true;
}

// Stops at the first entry out of range, tells the user and puts the focus in that box, so several
// bad entries are reported one at a time.
bool AncillaryOffsetCalc::validateForOK() {
    struct Check {
        QLineEdit* box;
        const char* title;
    };
    // The titles go through fromUtf8 because the first one contains a plus-minus sign.
    const Check checks[] = {{FixedBox, "Ancillary Unit Fixed \u00B1 Limit"},
                            {PctReadingBox, "Ancillary Unit Percent of Reading Spec"},
                            {PctScaleBox, "Ancillary Unit Percent of Scale Spec"},
                            {PctRangeBox, "Ancillary Unit Percent of Range Spec"}};
    for (const Check& c : checks) {
        if (ControlNumber(c.box->text()) < 0.0) {
            MsgBox(kNotNegativeText, MsgButtons::OK, MsgIcon::Critical,
                   QString::fromUtf8(c.title));
            c.box->setFocus();
            return false;
        }
    }
    // Both ends are allowed: 0 and 100 pass, while -1 and 100.5 are refused.
    const double confidence = boxNumber(5);
    if (confidence < 0.0 || confidence > 100.0) {
        MsgBox(QStringLiteral("The in-tolerance probability or confidence level must lie between "
                              "0 and 100 %.") +
                   QLatin1Char('\n') + QStringLiteral("Try again."),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Ancillary Unit Confidence Level"));
        txt_Workup[5]->setFocus();
        return false;
    }
    return true;
}

// The sequence is commit, validate, compare, store, tell the table, close. A refusal in the first
// two steps returns with nothing stored and closing_ still false, which closeEvent relies on to
// keep the window open.
void AncillaryOffsetCalc::mnu_OK_Click() {
    parts_.errorFlag = false;
    if (!commitFocusedEntry() || !validateForOK())
        return;
    // The area entry is settled before the change check and copyToStore read the lists.
    MeasAreaBox_LostFocus();
    ui().processEvents();
    const int k = ParamIndex;
    ComputeAppliedCorrections();
    if (!DetectWorksheetChanges()) {
        // Nothing edited: the parameter stays as stored, not as its boxes'
        // texts and the lists would give it again; only the display option
        // is kept.
        parts_.templateUpdateInProgress = false;
        parts_.analysisChanged = analysisChangedAtLoad_;
        parts_.degreesOfFreedomShown = DegreesOfFreedomShown;
        parts_.userEdited = false;
        // An OK without edits is reported as a cancel, since no record was written and the table
        // has no new row to show.
        if (cancelled_)
            cancelled_();
        UnloadRunExternal();
        parts_.errorFlag = false;
        parts_.worksheetOpen = false;
        closeWindow();
        return;
    }
    p_ = copyToStore();
    parts_.degreesOfFreedomShown = DegreesOfFreedomShown;
    // The table redraws the row from the records when it receives the result.
    storeParameter(parts_.environment, parts_.sessionSlots, p_, k);
    // Set whatever the flag was at the opening, because the stored parameter now differs.
    parts_.analysisChanged = true;
    parts_.userEdited = false;
    ui().processEvents();
    // The result carries only the parameter number. The receiver has to read the values from the
    // records, so storing must come before this call.
    if (receiver_)
        receiver_(EnvironmentParameterResult{k});
    parts_.errorFlag = false;
    parts_.worksheetOpen = false;
    closeWindow();
}

void AncillaryOffsetCalc::mnu_Cancel_Click() {
    parts_.templateUpdateInProgress = false;
    // The records were never written: only the shared values go back.
    parts_.analysisChanged = analysisChangedAtLoad_;
    // The display option may have been switched while the window was open, so the value from the
    // opening goes back.
    parts_.degreesOfFreedomShown = degFreedomOptionAtLoad_;
    if (cancelled_)
        cancelled_();
    UnloadRunExternal();
    parts_.worksheetOpen = false;
    closeWindow();
}

// The result code is Accepted for OK and Cancel alike, so a caller cannot tell them apart by it;
// the outcome goes through receiver_ and cancelled_. closing_ is set first so that closeEvent and
// reject let the window go without asking.
void AncillaryOffsetCalc::closeWindow() {
    closing_ = true;
    done(QDialog::Accepted);
}

void AncillaryOffsetCalc::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // On this path neither receiver_ nor cancelled_ is called; only the open flag is cleared.
    if (!DetectWorksheetChanges()) {
        // Nothing stored, nothing restored; the table may open a worksheet again.
        parts_.worksheetOpen = false;
        closing_ = true;
        event->accept();
        return;
    }
    const MsgAnswer a =
        MsgBox(QStringLiteral("The environmental correction uncertainty data have changed.  "
                              "Do you want to keep the changes?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Keep Changes"));
    // Yes does not guarantee closing, because mnu_OK_Click returns early when an entry is refused.
    if (a == MsgAnswer::Yes)
        mnu_OK_Click();
    else if (a == MsgAnswer::No)
        mnu_Cancel_Click();
    // closing_ is true only if OK or Cancel ran through to closeWindow. After a refused OK or the
    // answer Cancel it is still false, and the event is ignored so the user can go on editing.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

// QDialog calls this for the Escape key. Sending it through close() puts the same question about
// unsaved changes as the close box, and once closing_ is set the dialog's own handling applies.
void AncillaryOffsetCalc::reject() {
    if (closing_)
        QDialog::reject();
    else
        close();
}

/*
 * Builds and fills the block of the main screen that names the subject parameter and shows its
 * nominal value, mean and deviation. showSubjectParameter reads the shared analysis and session
 * itself, while the other show and set methods display what the caller hands in. Of the user's
 * choices, the deviation units are written to the analysis here and then announced; a click on a
 * sample source is just passed on as a signal, so the receiver has to store it.
 */
#include "screens/main/SubjectParameterPanel.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/main/MainScreenStyle.h"
#include "ui/ContextHelp.h"
#include "ui/WindowHelpers.h"

// The panel keeps references to the analysis, session and settings, so these must outlive it.
SubjectParameterPanel::SubjectParameterPanel(const StateGroups& groups, QWidget* parent)
    : QWidget(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings) {
    QWidget* w = this;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);
    // Creates a caption and files it under its own number, which later methods use to find it: 2
    // is the mean's caption, 3 the deviation's. Numbers 4 to 7 are not created, so those elements
    // of pnl_Lbl stay null.
    const auto label = [&](int index, const QString& caption) {
        pnl_Lbl[index] = captionLabel(w, index, caption);
        return pnl_Lbl[index];
    };
    pnl_Manufacturer = valuePanel(w, QStringLiteral("pnl_Manufacturer"));
    pnl_Model = valuePanel(w, QStringLiteral("pnl_Model"));
    pnl_Option = valuePanel(w, QStringLiteral("pnl_Option"));
    ParameterNameBox = valuePanel(w, QStringLiteral("ParameterNameBox"));
    pnl_Qualifier[0] = valuePanel(w, QStringLiteral("pnl_Qualifier(0)"));
    pnl_Qualifier[1] = valuePanel(w, QStringLiteral("pnl_Qualifier(1)"));
    SUNominalBox = valuePanel(w, QStringLiteral("SUNominalBox"));
    SUNominalUnitsBox = valuePanel(w, QStringLiteral("SUNominalUnitsBox"));
    ComputedMeanBox = valuePanel(w, QStringLiteral("ComputedMeanBox"));
    ComputedMeanUnitsBox = valuePanel(w, QStringLiteral("ComputedMeanUnitsBox"));
    ComputedMeanDeviationBox = valuePanel(w, QStringLiteral("ComputedMeanDeviationBox"));
    MeanDevUnitsBox = valuePanel(w, QStringLiteral("MeanDevUnitsBox"));
    for (QLabel* l : {SUNominalBox, ComputedMeanBox, ComputedMeanDeviationBox})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    g->addWidget(label(8, QStringLiteral("Manufacturer")), 0, 0);
    g->addWidget(pnl_Manufacturer, 0, 1);
    g->addWidget(label(9, QStringLiteral("Model")), 0, 2);
    g->addWidget(pnl_Model, 0, 3);
    g->addWidget(label(10, QStringLiteral("Option")), 0, 4);
    g->addWidget(pnl_Option, 0, 5, 1, 2);
    g->addWidget(label(11, QStringLiteral("Parameter")), 1, 0);
    g->addWidget(ParameterNameBox, 1, 1);
    g->addWidget(label(12, QStringLiteral("Qualifiers")), 1, 2);
    g->addWidget(pnl_Qualifier[0], 1, 3);
    g->addWidget(pnl_Qualifier[1], 1, 4, 1, 3);
    g->addWidget(label(0, QStringLiteral("Nominal Value")), 2, 0);
    g->addWidget(SUNominalBox, 2, 1);
    g->addWidget(SUNominalUnitsBox, 2, 2);
    g->addWidget(label(2, QStringLiteral("Computed Mean Value")), 3, 0);
    g->addWidget(ComputedMeanBox, 3, 1);
    g->addWidget(ComputedMeanUnitsBox, 3, 2);
    g->addWidget(label(3, QStringLiteral("Deviation from Nominal")), 4, 0);
    g->addWidget(ComputedMeanDeviationBox, 4, 1);
    g->addWidget(MeanDevUnitsBox, 4, 2);
    // This caption gets no grid cell and is therefore hidden, but it still fills element 1 of
    // pnl_Lbl.
    label(1, QStringLiteral("Units"))->hide();

    pnl_UnitsOptions = SunkenPanel(w, QStringLiteral("pnl_UnitsOptions"));
    auto* units = new QVBoxLayout(pnl_UnitsOptions);
    units->setContentsMargins(3, 1, 3, 1);
    units->addWidget(new QLabel(QStringLiteral("  Mean Deviation Units"), pnl_UnitsOptions));
    const char* const kUnitCaptions[] = {"Nominal Units", "Tolerance Units"};
    // The button's index is the value kept in deviationUnitsIndex_: 0 nominal, 1 tolerance. Radio
    // buttons with the same parent exclude each other, so the units and the sample sources need
    // separate panels to be chosen independently.
    for (int i = 0; i < 2; ++i) {
        DevUnitsOptionButton[i] =
            new QRadioButton(QString::fromLatin1(kUnitCaptions[i]), pnl_UnitsOptions);
        DevUnitsOptionButton[i]->setObjectName(QStringLiteral("DevUnitsOptionButton(%1)").arg(i));
        units->addWidget(DevUnitsOptionButton[i]);
    }
    g->addWidget(pnl_UnitsOptions, 2, 3, 3, 2);

    MeanOptionsPanel = SunkenPanel(w, QStringLiteral("MeanOptionsPanel"));
    setHelpPage(MeanOptionsPanel, 599);
    auto* means = new QGridLayout(MeanOptionsPanel);
    means->setContentsMargins(3, 1, 3, 1);
    means->addWidget(new QLabel(QStringLiteral("  Sample Source"), MeanOptionsPanel), 0, 0, 1, 2);
    const char* const kSources[] = {"", "MTE", "SU", "SMPC", "User"};
    // Options are numbered from 1 and element 0 of the array stays null. They fill two columns
    // below the heading: option 1 goes to row 1, column 0, option 2 to row 1, column 1, and option
    // 4 to row 2, column 1.
    for (int i = 1; i <= 4; ++i) {
        MeanOptionButton[i] = new QRadioButton(QString::fromLatin1(kSources[i]), MeanOptionsPanel);
        MeanOptionButton[i]->setObjectName(QStringLiteral("MeanOptionButton(%1)").arg(i));
        means->addWidget(MeanOptionButton[i], 1 + (i - 1) / 2, (i - 1) % 2);
    }
    g->addWidget(MeanOptionsPanel, 2, 5, 3, 2);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    // Qt emits clicked for the user's action but not for setChecked. Showing stored state through
    // showSubjectParameter or checkSampleSource therefore does not come back as a choice.
    for (int i = 0; i < 2; ++i)
        connect(DevUnitsOptionButton[i], &QRadioButton::clicked, this,
                [this, i] { DevUnitsOptionButton_Click(i); });
    for (int i = 1; i <= 4; ++i)
        connect(MeanOptionButton[i], &QRadioButton::clicked, this,
                [this, i] { emit sampleSourceClicked(i); });
}

void SubjectParameterPanel::showSubjectParameter() {
    // The names get two trailing spaces here; showNames puts its texts in as they are.
    const QString gap = QStringLiteral("  ");
    pnl_Manufacturer->setText(session_.ParameterItem[ParameterSide::Subject].Manufacturer + gap);
    pnl_Model->setText(session_.ParameterItem[ParameterSide::Subject].ModelNumber + gap);
    pnl_Option->setText(session_.ParameterItem[ParameterSide::Subject].Option + gap);
    ParameterNameBox->setText(analysis_.records.SUParameter.ParameterName + gap);
    pnl_Qualifier[0]->setText(analysis_.records.SUParameter.Qualifier1 + gap);
    pnl_Qualifier[1]->setText(analysis_.records.SUParameter.Qualifier2 + gap);
    ComputedMeanUnitsBox->setText(analysis_.records.SUParameter.NominalUnits);
    // Every computation takes any text but "Nominal" as tolerance units, so the
    // checked option says the same.
    if (analysis_.mainTable.DeviationUnits == QLatin1String("Nominal")) {
        // The index is set along with the checked button, so that a later click on that same
        // button counts as no change in DevUnitsOptionButton_Click.
        deviationUnitsIndex_ = 0;
        MeanDevUnitsBox->setText(analysis_.records.SUParameter.NominalUnits);
    } else {
        deviationUnitsIndex_ = 1;
        MeanDevUnitsBox->setText(analysis_.records.SUParameter.OffsetUnits);
    }
    DevUnitsOptionButton[deviationUnitsIndex_]->setChecked(true);
    SUNominalBox->setText(formatNumber(analysis_.records.SUParameter.NominalValue,
                                       analysis_.records.SUParameter.NominalValueFormat));
    SUNominalUnitsBox->setText(analysis_.records.SUParameter.NominalUnits);
}

void SubjectParameterPanel::showNames(const QString& name, const QString& qualifier1,
                                      const QString& qualifier2) {
    ParameterNameBox->setText(name);
    pnl_Qualifier[0]->setText(qualifier1);
    pnl_Qualifier[1]->setText(qualifier2);
}

// Changes the text beside the deviation alone; the checked option, deviationUnitsIndex_ and the
// analysis stay as they are.
void SubjectParameterPanel::setDeviationUnits(const QString& units) {
    MeanDevUnitsBox->setText(units);
}

void SubjectParameterPanel::setDeviationCaption(const QString& caption) {
    pnl_Lbl[3]->setText(caption);
}

void SubjectParameterPanel::setMeanCaptions(const QString& mean, const QString& deviation) {
    pnl_Lbl[2]->setText(mean);
    pnl_Lbl[3]->setText(deviation);
}

void SubjectParameterPanel::showMean(const QString& mean, const QString& deviation) {
    ComputedMeanBox->setText(mean);
    ComputedMeanDeviationBox->setText(deviation);
}

// Returns the text as displayed, so it carries the rounding of its format and is empty when no
// mean is shown.
QString SubjectParameterPanel::meanText() const {
    return ComputedMeanBox->text();
}

void SubjectParameterPanel::checkSampleSource(int index) {
    // Any other index is ignored and the earlier choice stays checked. The lower bound matters,
    // because element 0 is a null pointer.
    if (index >= 1 && index <= 4)
        MeanOptionButton[index]->setChecked(true);
}

bool SubjectParameterPanel::isSampleSource(int index) const {
    return index >= 1 && index <= 4 && MeanOptionButton[index]->isChecked();
}

// Disabling a radio button does not uncheck it, so a stored source that the configuration no
// longer offers remains visible as the choice. Element 0 of enabled is not read.
void SubjectParameterPanel::enableSampleSources(const std::array<bool, 5>& enabled) {
    for (int i = 1; i <= 4; ++i)
        MeanOptionButton[i]->setEnabled(enabled[i]);
}

void SubjectParameterPanel::showValueFonts(bool bold) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             SUNominalUnitsBox, ComputedMeanUnitsBox, MeanDevUnitsBox, pnl_Manufacturer, pnl_Model,
             pnl_Option, ParameterNameBox, pnl_Qualifier[0], pnl_Qualifier[1], SUNominalBox,
             ComputedMeanBox, ComputedMeanDeviationBox})
        styleFont(w, {}, -1, bold);
}

void SubjectParameterPanel::styleForActivation(int panelFontSize, bool wideScreen) {
    for (QWidget* w : {static_cast<QWidget*>(MeanOptionsPanel),
                       static_cast<QWidget*>(pnl_UnitsOptions)})
        styleFont(w, {}, panelFontSize);
    // The unused caption numbers are null and have to be skipped.
    for (QLabel* l : pnl_Lbl) {
        if (l)
            styleCaptionLabel(l, panelFontSize);
    }
    // This follows the sizing above, so on a wide screen the two option panels end up bold as
    // well.
    if (wideScreen)
        for (QWidget* w : {static_cast<QWidget*>(MeanOptionsPanel),
                           static_cast<QWidget*>(pnl_UnitsOptions)})
            styleFont(w, {}, -1, true);
}

// Kept apart from the constructor because Qt's default tab order follows the order of creation: a
// button made later comes later in the focus chain. Every call adds another button, so one call
// per panel is enough.
void SubjectParameterPanel::addInfoButton() {
    auto* btnInfo1 = new QPushButton(QStringLiteral("?"), MeanOptionsPanel);
    btnInfo1->setObjectName(QStringLiteral("btnInfo(1)"));
    btnInfo1->setFixedWidth(24);
    if (auto* grid = qobject_cast<QGridLayout*>(MeanOptionsPanel->layout()))
        grid->addWidget(btnInfo1, 0, 2);
    btnInfo1->setCursor(Qt::PointingHandCursor);
    connect(btnInfo1, &QPushButton::clicked, this, [this] { emit infoRequested(); });
}

void SubjectParameterPanel::DevUnitsOptionButton_Click(int index) {
    // The signal goes out before the units change, so a value still being typed into the table is
    // taken under the old units. It is sent even when the click changes nothing.
    emit entering();
    if (index == deviationUnitsIndex_)
        return;
    deviationUnitsIndex_ = index;
    // The tolerance units are stored as "Offset". MeanDevUnitsBox is not touched here; the handler
    // of deviationUnitsChanged can set it through setDeviationUnits.
    analysis_.mainTable.DeviationUnits =
        index == 1 ? QStringLiteral("Offset") : QStringLiteral("Nominal");
    emit deviationUnitsChanged();
}

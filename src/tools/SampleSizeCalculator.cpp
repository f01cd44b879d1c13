#include "tools/SampleSizeCalculator.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabBar>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include "model/Screens.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/NominalShown.h"
#include "ui/ContextHelp.h"
#include "ui/DialogFrame.h"
#include "ui/EntryFocus.h"
#include "ui/EntryHelpers.h"
#include "ui/GroupSeam.h"
#include "ui/HelpTopics.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"

namespace {

constexpr int kHelpContext = 56;

bool runCalculator(const StateGroups& groups, const WorksheetServices& services) {
    // Whatever ends the window, only OK clears the flag.
    groups.session.ErrorFlag = true;
    SampleSizeCalculator dialog(SampleSizeCalculator::partsOf(groups.session), services.fitting,
                                QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

GroupServicesSeam<bool()>& seam() {
    static GroupServicesSeam<bool()> s(runCalculator);
    return s;
}

// The box index of each tab's boxes: tabs 0 and 1 hold boxes 1 and 0.
constexpr int kBoxIndex[] = {1, 0, 2, 3};

struct Sentence {
    const char* num;
    const char* numUnits;
    const char* deltaNum;
    const char* deltaNumUnits;
};
constexpr Sentence kSentences[] = {
    {"Approximately", "%", "\u00B1", "%"},
    {"Between", "%", "and", "%"},
    {"Approximately", "", "out of", ""},
    {"Approximately", "%", "of", ""},
};
constexpr const char* kTabCaptions[] = {"% of &Values", " % &Range ", "X out of &N", "% of &Cases"};

const QString kMissingLimits =
    QStringLiteral("The \u00B1 limits must be set on the screen, template or worksheet that ") +
    QStringLiteral("the Type B Degrees of Freedom Calculator was activated from.") +
    QStringLiteral("\n\nClick Cancel to return.  Enter the appropriate limits and try again.");
const QString kDeleteWarning =
    QStringLiteral("Warning!  Changing the \u00B1 Limits will delete the % of reading entry ") +
    QStringLiteral("on the Operator Bias Uncertainty Worksheet.") +
    QStringLiteral("\nDo you want to do this?");
const QString kCountAboveTotal =
    QStringLiteral("Must not be greater than the number of measured values.");

QLabel* sentenceLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* entryBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setMinimumWidth(90);
    return box;
}

// The nominal value and units that the bias worksheet shows for its parameter.
QString biasWorksheetNominal() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != Screen::ToleranceOffsetWorksheet)
            continue;
        if (const auto* worksheet = dynamic_cast<const NominalShown*>(w)) {
            if (const std::optional<QString> nominal = worksheet->shownNominal())
                return *nominal;
        }
    }
    return {};
}

bool isTypingKey(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return e.matches(QKeySequence::Paste) || e.matches(QKeySequence::Cut);
    return e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete ||
           (!e.text().isEmpty() && e.text().at(0).isPrint());
}

bool isEnter(const QKeyEvent& e) {
    return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

}  // namespace

bool ShowSampleSizeCalculator(const StateGroups& groups, const WorksheetServices& services) {
    return seam().open(groups, services);
}

SampleSizeCalculatorRunner setSampleSizeCalculator(SampleSizeCalculatorRunner runner) {
    return seam().replace(std::move(runner));
}

SampleSizeCalculatorParts SampleSizeCalculator::partsOf(Session& session) {
    return {.block = dofCalcBlockOf(session),
            .callerScreen = session.CurrentScreen,
            .limitsText = session.SampleSizeLimitsText,
            .errorFlag = session.ErrorFlag,
            .analysisChanged = session.AnalysisChanged};
}

SampleSizeCalculator::SampleSizeCalculator(const SampleSizeCalculatorParts& parts,
                                           WindowFitting& fitting, QWidget* parent)
    : SubWorksheetDialog(parent), p_(parts) {
    SetUpModalWindow(this, QStringLiteral("SampleSizeCalculator"),
                     QStringLiteral("Type B Degrees of Freedom Calculator"));
    setHelpPage(this, kHelpContext);
    caller_ = p_.callerScreen;

    auto* outer = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    addMenuCommand(bar, QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), this,
                   [this] { mnu_Exit_Click(0); });
    addMenuCommand(bar, QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"), this,
                   [this] { mnu_Exit_Click(1); });
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [] { ShowHelpTopic(kHelpContext); });
    outer->setMenuBar(bar);

    pnlHeader =
        LabelPanel(this, QStringLiteral("pnlHeader"),
                   QStringLiteral("Choose how the estimate is known, then enter its values"));
    pnlHeader->setAlignment(Qt::AlignCenter);
    outer->addWidget(pnlHeader);

    tabOptions = new QTabBar(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    tabOptions->setExpanding(false);
    tabOptions->setDrawBase(true);
    for (const char* caption : kTabCaptions)
        tabOptions->addTab(QString::fromUtf8(caption));
    outer->addWidget(tabOptions);

    Panel3D21 = NamedFrame(this, QStringLiteral("Panel3D21"), QFrame::StyledPanel);
    auto* content = new QVBoxLayout(Panel3D21);
    auto* pages = new QStackedLayout;
    for (int tab = 0; tab < 4; ++tab) {
        auto* page = new QWidget(Panel3D21);
        page->setObjectName(QStringLiteral("tabPage(%1)").arg(tab));
        buildTab(tab, page);
        pages->addWidget(page);
    }
    content->addLayout(pages);

    auto* result = new QHBoxLayout;
    result->addStretch(1);
    result->addWidget(sentenceLabel(Panel3D21, QStringLiteral("lbl_Result"),
                                    QStringLiteral("Degrees of Freedom:")));
    SampleSizeBox = LabelPanel(Panel3D21, QStringLiteral("SampleSizeBox"), QString());
    SampleSizeBox->setFrameShadow(QFrame::Sunken);
    SampleSizeBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SampleSizeBox->setMinimumWidth(90);
    result->addWidget(SampleSizeBox);
    result->addStretch(1);
    content->addLayout(result);
    outer->addWidget(Panel3D21);

    // A tab shows its own sentence only.
    connect(tabOptions, &QTabBar::currentChanged, this, [this, pages](int tab) {
        pages->setCurrentIndex(tab);
        tabOptions_Click(tab);
    });

    load();
    fitting.setUpDialog(this);
}

SampleSizeCalculator::~SampleSizeCalculator() {
    DetachControlsBeforeDestruction(this);
}

void SampleSizeCalculator::buildTab(int tab, QWidget* page) {
    const int b = kBoxIndex[tab];
    const Sentence& s = kSentences[tab];
    const auto label = [&](const char* name, const QString& caption) {
        return sentenceLabel(page, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(tab),
                             caption);
    };
    const auto panel = [&](const char* name, QLineEdit* box) {
        return PanelWith(page, QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(tab), box);
    };
    TabBoxes& t = boxes_[tab];
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    if (tab == 2) {
        first = t.within = entryBox(QStringLiteral("xBox"));
        second = t.total = entryBox(QStringLiteral("nBox(2)"));
        SetWindowStyle(t.within);
        SetWindowStyle(t.total);
    } else {
        first = t.conf = entryBox(QStringLiteral("ConfBox(%1)").arg(b));
        if (tab == 3) {
            second = t.total = entryBox(QStringLiteral("nBox(3)"));
            SetWindowStyle(t.total);
        } else {
            second = t.deltaConf = entryBox(QStringLiteral("DeltaConfBox(%1)").arg(b));
        }
    }
    t.limits = entryBox(QStringLiteral("LimitsBox(%1)").arg(b));
    t.deltaLimits = entryBox(QStringLiteral("DeltaLimitsBox(%1)").arg(b));

    auto* grid = new QGridLayout(page);
    grid->addWidget(label("Lbl_Num", QString::fromUtf8(s.num)), 0, 0, Qt::AlignRight);
    grid->addWidget(panel("pnl_Conf", first), 0, 1);
    grid->addWidget(label("Lbl_NumUnits", QString::fromUtf8(s.numUnits)), 0, 2);
    grid->addWidget(label("Lbl_DeltaNum", QString::fromUtf8(s.deltaNum)), 0, 3, Qt::AlignRight);
    grid->addWidget(panel("pnl_DeltaConf", second), 0, 4);
    grid->addWidget(label("Lbl_DeltaNumUnits", QString::fromUtf8(s.deltaNumUnits)), 0, 5);
    grid->addWidget(label("Lbl_Description",
                          QStringLiteral("of measured values have been observed to lie within the "
                                         "limits ")),
                    1, 0, 1, 6, Qt::AlignHCenter);
    Lbl_Reference[std::size_t(tab)] = label("Lbl_Reference", QStringLiteral("\u00B1"));
    grid->addWidget(Lbl_Reference[std::size_t(tab)], 2, 0, Qt::AlignRight);
    grid->addWidget(panel("pnl_Limits", t.limits), 2, 1);
    grid->addWidget(label("Lbl_DeltaLim", QStringLiteral("\u00B1")), 2, 3, Qt::AlignRight);
    grid->addWidget(panel("pnl_DeltaLim", t.deltaLimits), 2, 4);
    grid->setColumnStretch(6, 1);

    for (QLineEdit* box : {t.conf, t.deltaConf, t.limits, t.deltaLimits, t.within, t.total}) {
        if (!box)
            continue;
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, box] { boxChanged(box); });
    }
    if (caller_ == Screen::UserSpreadsheetCalculator || caller_ == Screen::AncillaryOffsetCalc)
        t.limits->setReadOnly(true);
}

int SampleSizeCalculator::activeTab() const {
    return tabOptions->currentIndex();
}

QLineEdit* SampleSizeCalculator::boxOf(int tab, DofBox box) const {
    const TabBoxes& t = boxes_[std::size_t(tab)];
    switch (box) {
        case DofBox::Conf:
            return t.conf;
        case DofBox::DeltaConf:
            return t.deltaConf;
        case DofBox::Limits:
            return t.limits;
        case DofBox::DeltaLimits:
            return t.deltaLimits;
        case DofBox::Within:
            return t.within;
        case DofBox::Total:
            return t.total;
    }
    return nullptr;
}

SampleSizeCalculator::BoxRole SampleSizeCalculator::roleOf(const QLineEdit* box) const {
    for (const TabBoxes& t : boxes_) {
        if (box == t.conf)
            return BoxRole::Conf;
        if (box == t.deltaConf)
            return BoxRole::DeltaConf;
        if (box == t.limits)
            return BoxRole::Limits;
        if (box == t.deltaLimits)
            return BoxRole::DeltaLimits;
        if (box == t.within)
            return BoxRole::Within;
    }
    return BoxRole::Total;
}

DofTabEntries SampleSizeCalculator::entriesOf(int tab) const {
    const TabBoxes& t = boxes_[std::size_t(tab)];
    const auto text = [](const QLineEdit* box) { return box ? box->text() : QString(); };
    return {text(t.conf),        text(t.deltaConf), text(t.limits),
            text(t.deltaLimits), text(t.within),    text(t.total)};
}

void SampleSizeCalculator::setBoxText(QLineEdit* box, const QString& text) {
    box->setText(text);
    if (QString* kept = focusTextOf(box))
        *kept = text;
}

QString* SampleSizeCalculator::focusTextOf(const QLineEdit* box) {
    for (std::size_t tab = 0; tab < 4; ++tab) {
        for (int role = 0; role < 6; ++role) {
            if (boxOf(int(tab), DofBox(role)) == box)
                return &focusTexts_[tab][std::size_t(role)];
        }
    }
    return nullptr;
}

void SampleSizeCalculator::load() {
    Loading = true;
    const DofLoadedTexts t = dofLoadedTexts(p_.block);
    for (int tab = 0; tab < 4; ++tab) {
        TabBoxes& b = boxes_[std::size_t(tab)];
        setBoxText(b.limits, t.limits);
        setBoxText(b.deltaLimits, t.deltaLimits);
    }
    setBoxText(boxes_[0].conf, t.conf[1]);
    setBoxText(boxes_[0].deltaConf, t.deltaConf[1]);
    setBoxText(boxes_[1].conf, t.conf[0]);
    setBoxText(boxes_[1].deltaConf, t.deltaConf[0]);
    setBoxText(boxes_[2].within, t.within);
    setBoxText(boxes_[2].total, t.total[0]);
    setBoxText(boxes_[3].conf, t.conf[3]);
    setBoxText(boxes_[3].total, t.total[1]);
    enableTab(t.tab);
    tabOptions->setCurrentIndex(t.tab);
    if (caller_ == Screen::ToleranceOffsetWorksheet) {
        const QString nominal = biasWorksheetNominal();
        for (QLabel* l : Lbl_Reference)
            l->setText(nominal + QStringLiteral(" \u00B1"));
    }
    ValuesAtLoad = dofValuesOf(readingOf(p_.block));
    LimitWarningPending = true;
    Loading = false;
    ComputeDegreesOfFreedom();
}

void SampleSizeCalculator::enableTab(int tab) {
    for (std::size_t i = 0; i < 4; ++i) {
        const TabBoxes& t = boxes_[i];
        for (QLineEdit* box : {t.conf, t.deltaConf, t.limits, t.deltaLimits, t.within, t.total}) {
            if (box)
                box->setEnabled(int(i) == tab);
        }
    }
}

void SampleSizeCalculator::tabOptions_Click(int tab) {
    if (Loading)
        return;
    enableTab(tab);
    ComputeDegreesOfFreedom();
}

void SampleSizeCalculator::ComputeDegreesOfFreedom() {
    const int tab = activeTab();
    const DofComputation c = ::ComputeDegreesOfFreedom(p_.block, tab, entriesOf(tab));
    if (c.refusal) {
        // A text kept from focus time that is refused too leaves the result as it was.
        if (restoring_)
            return;
        QLineEdit* box = boxOf(tab, c.refusedBox);
        const QString kept = focusTexts_[std::size_t(tab)][std::size_t(c.refusedBox)];
        MsgBox(c.refusal->text, MsgButtons::OK, c.refusal->icon, c.refusal->title);
        const bool wasEdited = Edited;
        Edited = false;
        box->setText(kept);
        // The result follows the entries as they stand again, not a keystroke
        // that came before the refused one.
        restoring_ = true;
        ComputeDegreesOfFreedom();
        restoring_ = false;
        Edited = wasEdited && roleOf(box) == BoxRole::Conf;
        return;
    }
    result_ = *c.result;
    SampleSizeBox->setText(dofResultCaption(result_));
}

bool SampleSizeCalculator::countExceedsTotal() const {
    const DofTabEntries e = entriesOf(2);
    return ControlNumber(e.within) > ControlNumber(e.total);
}

void SampleSizeCalculator::boxChanged(QLineEdit* box) {
    if (Loading)
        return;
    switch (roleOf(box)) {
        case BoxRole::Conf:
            if (Edited)
                ComputeDegreesOfFreedom();
            break;
        case BoxRole::Total:
            if (!(activeTab() == 2 && countExceedsTotal()))
                ComputeDegreesOfFreedom();
            break;
        default:
            if (Edited) {
                Edited = false;
                ComputeDegreesOfFreedom();
            }
            break;
    }
}

void SampleSizeCalculator::boxLeft(QLineEdit* box) {
    if (Loading || !box->isEnabled())
        return;
    switch (roleOf(box)) {
        case BoxRole::Conf:
            if (!Edited)
                return;
            Edited = false;
            if (activeTab() == 3) {
                if (const auto snapped = snappedCasesPercentage(p_.block, box->text()))
                    box->setText(*snapped);
            }
            ComputeDegreesOfFreedom();
            break;
        case BoxRole::DeltaLimits: {
            const QString units = p_.block.units.trimmed();
            QString number = box->text().trimmed();
            if (!units.isEmpty() && number.endsWith(units))
                number = number.left(number.size() - units.size());
            const bool wasEdited = Edited;
            Edited = false;
            box->setText(plainNumberText(ControlNumber(number)) + QLatin1Char(' ') +
                         p_.block.units);
            Edited = wasEdited;
            break;
        }
        case BoxRole::Within:
            // The count edits recompute at each key, so the check does not wait for Edited.
            if (activeTab() == 2 && countExceedsTotal()) {
                MsgBox(kCountAboveTotal, MsgButtons::OK, MsgIcon::Information,
                       QStringLiteral("Invalid Sample Size"));
                Edited = true;
                box->setText(focusTexts_[2][std::size_t(DofBox::Within)]);
                Edited = false;
            }
            break;
        case BoxRole::Total:
            if (!Edited)
                return;
            Edited = false;
            if (activeTab() == 2 && countExceedsTotal()) {
                MsgBox(QStringLiteral("Must be greater than number observed within the limits."),
                       MsgButtons::OK, MsgIcon::Information, QStringLiteral("Invalid Sample Size"));
                box->setText(focusTexts_[2][std::size_t(DofBox::Total)]);
            }
            break;
        default:
            break;
    }
}

bool SampleSizeCalculator::limitsKeyRefused(QLineEdit* box) {
    if (caller_ == Screen::UserSpreadsheetCalculator || caller_ == Screen::AncillaryOffsetCalc) {
        MsgBox(kMissingLimits, MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Missing Limits"));
        return true;
    }
    if (caller_ == Screen::OperatorAnalysisWorksheet && !p_.limitsText.isEmpty() &&
        LimitWarningPending) {
        LimitWarningPending = false;
        if (MsgBox(kDeleteWarning, MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Delete Warning")) == MsgAnswer::No) {
            box->setText(focusTexts_[std::size_t(activeTab())][std::size_t(DofBox::Limits)]);
            return true;
        }
    }
    Edited = true;
    return false;
}

bool SampleSizeCalculator::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return SubWorksheetDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn &&
        movesBetweenControls(static_cast<const QFocusEvent&>(*event))) {
        if (QString* kept = focusTextOf(box))
            *kept = box->text();
        QMetaObject::invokeMethod(
            box, [box] { SelectAllText(box); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
        if (movesBetweenControls(static_cast<const QFocusEvent&>(*event)))
            boxLeft(box);
    } else if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const BoxRole role = roleOf(box);
        if (role == BoxRole::Limits) {
            if (isTypingKey(key) && limitsKeyRefused(box))
                return true;
            return SubWorksheetDialog::eventFilter(watched, event);
        }
        if (isEnter(key)) {
            if (role == BoxRole::Conf || role == BoxRole::DeltaLimits || role == BoxRole::Total ||
                role == BoxRole::Within)
                boxLeft(box);
            if (role == BoxRole::Conf || role == BoxRole::Total)
                Edited = false;
            return true;
        }
        if (isTypingKey(key))
            Edited = true;
    }
    return SubWorksheetDialog::eventFilter(watched, event);
}

void SampleSizeCalculator::commitEquivalentSampleSize() {
    p_.block.equivalentSampleSize = committedEquivalentSampleSize(result_);
}

bool SampleSizeCalculator::changedSince(const DofValues& values) const {
    return dofValuesDiffer(dofValuesOf(readingOf(p_.block)), values);
}

void SampleSizeCalculator::mnu_Exit_Click(int index) {
    if (closing_)
        return;
    if (index == 0 && activeTab() == 2 && countExceedsTotal()) {
        // OK from the menu leaves no box: a count above the total is refused here too.
        MsgBox(kCountAboveTotal, MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Invalid Sample Size"));
        KeepOpen = true;
        return;
    }
    commitEquivalentSampleSize();
    if (index == 0) {
        commitDofTab(p_.block, activeTab(), entriesOf(activeTab()));
        p_.errorFlag = false;
        Changed = changedSince(ValuesAtLoad);
        if (Changed)
            p_.analysisChanged = true;
        closing_ = true;
        accept();
        return;
    }
    Changed = false;
    KeepOpen = false;
    if (changedSince(ValuesAtLoad)) {
        Changed = true;
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain changes to the degrees of freedom "
                                  "estimate?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            mnu_Exit_Click(0);
            return;
        }
        if (a == MsgAnswer::Cancel) {
            KeepOpen = true;
            return;
        }
    }
    p_.errorFlag = true;
    closing_ = true;
    QDialog::reject();
}

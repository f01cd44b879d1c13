// The windows that an opener once told what to show through a field of the
// session, and that left their answer there (their cancel in ErrorFlag too):
// each now takes it as an argument and returns it. Every row opens its window
// twice, first with another argument, so a window that shows what the earlier
// opening left behind fails.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <array>
#include <functional>
#include <memory>

#include "app/Startup.h"
#include "data/ui/DataImport.h"
#include "data/ui/DataImportWindow.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UserSystemList.h"
#include "document/AnalysisDefaults.h"
#include "model/ParameterSide.h"
#include "model/Screens.h"
#include "model/WorksheetResults.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/Profile.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParameterPlot.h"
#include "reports/RandomSampleReport.h"
#include "reports/ReportDocumentStart.h"
#include "reports/ReportOptions.h"
#include "reports/ReportRebuild.h"
#include "reports/TemplateReport.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/FixtureDatabase.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/FindReplace.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/NotesEditorWindow.h"
#include "tools/OrdaneWorksheet.h"
#include "tools/SampleSizeCalculator.h"
#include "tools/SampleSizeEvaluator.h"
#include "tools/Scratchpad.h"
#include "tools/SubjectTemplate.h"
#include "ui/BiasCalcOption.h"
#include "ui/BiasComputations.h"
#include "ui/CommentWindow.h"
#include "ui/SharedResources.h"
#include "ui/ToolWindows.h"
#include "ui/WarningMessages.h"
#include "ui/WarningWindow.h"
#include "ui/WorksheetNavigation.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/ViewStats.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"

namespace {

// "a|b" as its two parts.
std::pair<QString, QString> split(const QString& argument) {
    const qsizetype bar = argument.indexOf(QLatin1Char('|'));
    return {argument.left(bar), argument.mid(bar + 1)};
}

// The units editor: "area|units" it opens on; shows the area and unit it
// selected at the opening.
QString unitsEditor(const WorksheetServices& services, const StateGroups&,
                    const QString& argument) {
    const auto [area, units] = split(argument);
    QString shown;
    whenModalOpens<UnitsRevision>([&shown](UnitsRevision* d) {
        const auto* areas = d->findChild<QListWidget*>("List0");
        const auto* unitList = d->findChild<QListWidget*>("List1");
        shown = (areas->currentItem() ? areas->currentItem()->text() : QString()) + "|" +
                (unitList->currentItem() ? unitList->currentItem()->text() : QString());
        d->mnu_Return_Click();
    });
    const std::optional<UnitsSelection> changed =
        services.databases.editUnitsDatabase(area, units, nullptr);
    // Nothing changed in the database: no selection for the opener to take.
    return changed ? QStringLiteral("changed") : shown;
}

// The warning window: "key|button" (a button of the window, else its close
// box); shows whether its message is the key's and the answer it returned.
QString warningWindow(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    const auto [key, button] = split(argument);
    QString message;
    whenModalOpens<msgForm>([&message, button](msgForm* f) {
        message = f->findChild<QLabel*>("LblMessage")->text();
        if (button.isEmpty())
            f->close();
        else
            f->findChild<QPushButton*>(button)->click();
    });
    const WarningAnswer answer = services.tools.showWarningWindow(key, nullptr);
    return (message == WarningText(key) ? key : message) + "|" +
           QString::number(static_cast<int>(answer));
}

// The comment window: "context|parameter" it is opened for (the environment
// parameter for "Environment"); shows the comment.
QString commentWindow(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    const auto [context, parameter] = split(argument);
    QString shown;
    whenModalOpens<CommentForm>([&shown](CommentForm* f) {
        shown = f->findChild<QPlainTextEdit*>("txtComment")->toPlainText();
        f->close();
    });
    services.tools.showCommentWindow({context, parameter.toInt()}, nullptr);
    return shown;
}

// The environment error source worksheet: the parameter it is opened on;
// shows its caption.
QString environmentParameterWorksheet(const WorksheetServices& services, const StateGroups&,
                                      const QString& argument) {
    QString shown;
    whenModalOpens<AncillaryOffsetCalc>([&shown](AncillaryOffsetCalc* w) {
        shown = w->windowTitle();
        w->mnu_Cancel_Click();
    });
    services.navigation.editEnvironmentParameter(
        argument.toInt(), nullptr, [](const EnvironmentParameterResult&) {}, [] {});
    return shown;
}

// The caption of the notes editor that open shows, left with Cancel.
QString notesCaption(const std::function<void()>& open) {
    QString shown;
    whenModalOpens<form_Notes>([&shown](form_Notes* w) {
        shown = w->windowTitle();
        w->mnu_Exit_Click(1);
    });
    open();
    return shown;
}

// The notes editor on an environment parameter's notes: the parameter; shows
// the editor's caption.
QString environmentParameterNotes(const WorksheetServices& services, const StateGroups&,
                                  const QString& argument) {
    return notesCaption(
        [&] { services.tools.editEnvironmentParameterNotes(argument.toInt(), nullptr); });
}

// The notes editor on the tolerance notes of the side "SU" or "MTE"; shows
// the editor's caption.
QString parameterNotes(const WorksheetServices& services, const StateGroups&,
                       const QString& argument) {
    return notesCaption(
        [&] { services.tools.editParameterNotes(*parameterSideOf(argument), nullptr); });
}

// The notes editor on a context key; shows the editor's caption.
QString notesEditor(const WorksheetServices& services, const StateGroups&,
                    const QString& argument) {
    return notesCaption([&] { services.tools.editNotes(argument, nullptr); });
}

// The scratch pad: the place it is opened for, as its opening receives it.
QString scratchpad(const WorksheetServices& services, const StateGroups&, const QString& argument) {
    SeamSpy spy(setScratchpad);
    QString place;
    spy.whenOpened = [&place](const QString& context, QWidget*) { place = context; };
    services.tools.showScratchpad(argument, nullptr);
    return place;
}

// The groups of the running test: the windows below leave their ErrorFlag
// there, which their openings must not read.
const StateGroups* groupsNow = nullptr;

// The windows left with a cancel mark of their own. The argument is
// "how|flag": "accept" (Select, OK) or "cancel" (Return, Cancel), and the
// ErrorFlag left behind once the window is left ("set" or "clear"); shows
// what the opening returned, "accepted" or "cancelled".
template <typename W>
QString leftWith(const QString& argument, const std::function<void(W*, bool accept)>& leave,
                 const std::function<bool()>& open) {
    const auto [how, flag] = split(argument);
    Session& session = groupsNow->session;
    whenModalOpens<W>([leave, accept = how == "accept", set = flag == "set", &session](W* w) {
        leave(w, accept);
        session.ErrorFlag = set;
    });
    return open() ? QStringLiteral("accepted") : QStringLiteral("cancelled");
}

// The instrument database, for the equipment list.
QString instrumentDatabase(const WorksheetServices& services, const StateGroups&,
                           const QString& argument) {
    Session& session = groupsNow->session;
    session.CurrentScreen = session.CallerScreen = Screen::SystemList;
    session.ListItemRequest = true;
    session.SelectedItemIndex = {1, 0};
    return leftWith<InstrumentDataBase>(
        argument, [](InstrumentDataBase* w, bool accept) { w->mnu_Click(accept ? 1 : 0); },
        [&services] { return services.databases.browseInstrumentDatabase(ParameterSide::Subject, nullptr); });
}

// The item worksheet of the subject parameter's template.
QString itemWorksheet(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    const StateGroups& g = *groupsNow;
    g.session.CurrentScreen = g.session.CallerScreen = Screen::SUParameterTemplate;
    g.session.TransferItem.ItemIndex = 1;
    return leftWith<ItemUpdateWorksheet>(
        argument, [](ItemUpdateWorksheet* w, bool accept) { w->mnu_Exit_Click(accept ? 1 : 0); },
        [&] {
            return ShowItemUpdateWorksheet(g.analysis, g.session, g.settings, services,
                                           ParameterSide::Subject, g.session.TransferItem,
                                           g.session.TransferParameter, nullptr);
        });
}

// The records a window was once opened on through the session's transfer
// copy: the fixture's item of the index, with a parameter of that name or
// index.
struct OpenedOn {
    ItemRecord item;
    ParameterRecord parameter;
};
OpenedOn fixtureRecords(int itemIndex) {
    struct Item {
        const char *manufacturer, *model, *serial, *control;
    };
    static const Item items[] = {{"Fluke", "5720A", "S1", "C-10"},
                                 {"O'Neil", "ON-1", "S2", "C-05"}};
    const Item& i = items[itemIndex - 1];
    OpenedOn r;
    r.item.ItemIndex = itemIndex;
    r.item.Manufacturer = QString::fromUtf8(i.manufacturer);
    r.item.ModelNumber = QString::fromUtf8(i.model);
    r.item.SerialNumber = QString::fromUtf8(i.serial);
    r.item.ControlNumber = QString::fromUtf8(i.control);
    return r;
}

QString currentText(const RecordSet& set, const char* field) {
    return set.value(set.currentRow(), QLatin1String(field)).toString();
}

// What an opening left in the records stays in the session's transfer copy,
// where the next opening once found it.
void leaveInTransferCopy(Session& session, const OpenedOn& records) {
    session.TransferItem = records.item;
    session.TransferParameter = records.parameter;
}

// The instrument database of the subject parameter's template: "item|name"
// (the fixture's item index and a parameter name); shows the item and the
// parameter that its Return puts back into the template.
QString instrumentDatabaseRecords(const WorksheetServices& services, const StateGroups&,
                                  const QString& argument) {
    const StateGroups& g = *groupsNow;
    const auto [index, name] = split(argument);
    g.session.CurrentScreen = g.session.CallerScreen = Screen::SUParameterTemplate;
    OpenedOn on = fixtureRecords(index.toInt());
    on.parameter.ParameterName = name;
    whenModalOpens<InstrumentDataBase>([](InstrumentDataBase* w) { w->mnu_Click(0); });
    ShowInstrumentDataBase(g.analysis, g.session, g.settings, services, ParameterSide::Subject,
                           on.item, on.parameter, nullptr);
    leaveInTransferCopy(g.session, on);
    return g.session.TemplateItem.Manufacturer + "|" + g.session.TemplateParameter.ParameterName;
}

// The item worksheet of the subject parameter's template: the fixture's item
// index; shows the item it opens at.
QString itemWorksheetItem(const WorksheetServices& services, const StateGroups&,
                          const QString& argument) {
    const StateGroups& g = *groupsNow;
    g.session.CurrentScreen = g.session.CallerScreen = Screen::SUParameterTemplate;
    OpenedOn on = fixtureRecords(argument.toInt());
    QString shown;
    whenModalOpens<ItemUpdateWorksheet>([&shown](ItemUpdateWorksheet* w) {
        shown = currentText(w->Data1, "Manufacturer");
        w->mnu_Exit_Click(0);
    });
    ShowItemUpdateWorksheet(g.analysis, g.session, g.settings, services, ParameterSide::Subject,
                            on.item, on.parameter, nullptr);
    leaveInTransferCopy(g.session, on);
    return shown;
}

// The instrument database opened from the reliability worksheet on records
// of the opener's, in either form ("database", or "items" with a receiver):
// "form|item" (the fixture's item index, which its Select takes); shows the
// item that the Select put into the opener's records.
QString instrumentDatabaseOpenedOn(const WorksheetServices& services, const StateGroups&,
                                   const QString& argument) {
    const StateGroups& g = *groupsNow;
    const auto [form, index] = split(argument);
    g.session.CurrentScreen = g.session.CallerScreen = Screen::ReliabilityModelWorksheet;
    OpenedOn on;
    whenModalOpens<InstrumentDataBase>([index](InstrumentDataBase* w) {
        w->Data1.setCurrentRow(w->Data1.rowOfKey(index.toInt()));
        w->mnu_Click(1);
    });
    if (form == "items")
        services.databases.browseInstrumentItems(ParameterSide::Subject, on.item, on.parameter,
                                                 nullptr, [](const InstrumentBrowserResult&) {});
    else
        services.databases.browseInstrumentDatabase(ParameterSide::Subject, on.item, on.parameter,
                                                    nullptr);
    leaveInTransferCopy(g.session, on);
    return on.item.Manufacturer;
}

// The parameter update worksheet of the subject parameter's template:
// "item|parameter" (the fixture's indexes); shows the parameter it opens at
// and the item its Import hands to the data import.
QString parameterWorksheetRecords(const WorksheetServices& services, const StateGroups&,
                                  const QString& argument) {
    const StateGroups& g = *groupsNow;
    const auto [item, parameter] = split(argument);
    g.session.CurrentScreen = g.session.CallerScreen = Screen::SUParameterTemplate;
    OpenedOn on = fixtureRecords(item.toInt());
    on.parameter.ParameterIndex = parameter.toInt();
    SeamSpy dataImport(setDataImport);
    QString imported;
    dataImport.whenOpened = [&imported](Analysis&, Session&, Settings&, const ItemRecord& i,
                                        const QString&, QWidget*) { imported = i.Manufacturer; };
    QString shown;
    whenModalOpens<ParameterUpdateWorksheet>([&shown](ParameterUpdateWorksheet* w) {
        shown = currentText(w->Data1, "Parameter Name");
        w->mnu_Click(8);
        w->mnu_Click(1);
    });
    ShowParameterUpdateWorksheet(g.analysis, g.session, g.settings, services,
                                 ParameterSide::Subject, on.item, on.parameter, nullptr);
    leaveInTransferCopy(g.session, on);
    return shown + "|" + imported;
}

// The bias reference of the measuring parameter.
QString biasReference(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    return leftWith<BiasCalcOption>(
        argument, [](BiasCalcOption* d, bool accept) { d->mnu_Click(accept ? 1 : 2); },
        [&services] { return services.bias.editBiasReference(ParameterSide::Measuring, nullptr); });
}

// The report options of the subject parameter's template.
QString reportOptions(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    const StateGroups& g = *groupsNow;
    ResetAnalysis(g.analysis, g.session, g.settings);
    loadReportWords(g.settings);
    g.session.CurrentScreen = Screen::SUParameterTemplate;
    return leftWith<PrintOpt>(
        argument, [](PrintOpt* d, bool accept) { d->mnu_Exit_Click(accept ? 0 : 1); },
        [&] { return ShowReportOptions(g.analysis, g.session, g.settings, services, nullptr); });
}

// The correlation worksheet of the main screen.
QString correlations(const WorksheetServices& services, const StateGroups&,
                     const QString& argument) {
    Session& session = groupsNow->session;
    session.CorrelationPairIndex = {0, 1};
    session.CorrelationFirstSource = QStringLiteral("SU bias");
    session.CorrelationSecondSource = QStringLiteral("MTE bias");
    return leftWith<CorrelationWorksheet>(
        argument, [](CorrelationWorksheet* w, bool accept) { w->mnu_Exit_Click(accept ? 0 : 1); },
        [&services] {
            return services.navigation.editCorrelations(QStringLiteral("Main"), nullptr);
        });
}

// The degrees-of-freedom calculator of the bias worksheet.
QString sampleSizeCalculator(const WorksheetServices& services, const StateGroups&,
                             const QString& argument) {
    DofCalcExchange exchange;
    exchange.limitText = exchange.limitsPartText = QStringLiteral("0.010");
    return leftWith<SampleSizeCalculator>(
        argument, [](SampleSizeCalculator* d, bool accept) { d->mnu_Exit_Click(accept ? 0 : 1); },
        [&] {
            return services.tools.runSampleSizeCalculator(Screen::ToleranceOffsetWorksheet,
                                                          exchange);
        });
}

// The Ordane worksheet on the subject parameter's limits.
QString ordaneWorksheet(const WorksheetServices& services, const StateGroups&,
                        const QString& argument) {
    Session& session = groupsNow->session;
    session.OrdaneLimitEquations[1] = QStringLiteral("L2 = 0.01");
    session.OrdaneLimitEquations[2] = QStringLiteral("L1 = 0.01");
    return leftWith<OrdaneWorksheet>(
        argument,
        [](OrdaneWorksheet* w, bool accept) {
            w->mnu_Exit_Click(accept ? 0 : 1);
            if (w->isVisible())
                static_cast<QDialog*>(w)->reject();  // a refused OK fails, not hangs
        },
        [&services] { return services.bias.showOrdaneWorksheet(ParameterSide::Subject, nullptr); });
}

// The parameter update worksheet on Fluke's rows, from the browser: "how|flag"
// as above, with "refused" for a Return while a refusal of its own commands
// stands (as a units edit given up leaves it); shows whether the opener goes
// on with what it handed back.
QString parameterWorksheet(const WorksheetServices& services, const StateGroups&,
                           const QString& argument) {
    const StateGroups& g = *groupsNow;
    g.session.CurrentScreen = g.session.CallerScreen = Screen::InstrumentDataBase;
    g.session.TransferItem.ItemIndex = 1;
    const bool refused = argument.startsWith(QLatin1String("refused"));
    return leftWith<ParameterUpdateWorksheet>(
        refused ? QStringLiteral("cancel") + argument.mid(7) : argument,
        [refused, &g](ParameterUpdateWorksheet* w, bool accept) {
            if (refused)
                g.session.ErrorFlag = true;
            w->mnu_Click(accept ? 2 : 1);
            if (w->isVisible())
                static_cast<QDialog*>(w)->reject();  // a Select that stays fails, not hangs
        },
        [&] {
            return ShowParameterUpdateWorksheet(g.analysis, g.session, g.settings, services,
                                                ParameterSide::Measuring, g.session.TransferItem,
                                                g.session.TransferParameter, nullptr);
        });
}

// What the two sides hold of the instrument windows' Select: each side's item
// manufacturer and the side named active.
QString sidesTaken(const Session& s) {
    return "SU " + s.ParameterItem[ParameterSide::Subject].Manufacturer + "|MTE " +
           s.ParameterItem[ParameterSide::Measuring].Manufacturer + "|active " +
           QString::number(s.ActiveParameterIndex);
}

// Neither side holds an item, and the opener on screen names the fixture's
// item of the index (none for 0); the session opened on.
Session& openedFromScreen(const QString& screen, int itemIndex = 0) {
    Session& s = groupsNow->session;
    s.CurrentScreen = s.CallerScreen = screen;
    for (const ParameterSide side : kParameterSides)
        s.ParameterItem[side] = ItemRecord{};
    s.TransferItem = ItemRecord{};
    s.TransferItem.ItemIndex = itemIndex;
    s.TransferParameter = ParameterRecord{};
    s.ActiveParameterIndex = -1;
    return s;
}

// The instrument database of the main screen for the side "SU" or "MTE",
// each side at its own item (Fluke, O'Neil); shows the item it opens at.
QString instrumentDatabaseSide(const WorksheetServices& services, const StateGroups&,
                               const QString& argument) {
    const StateGroups& g = *groupsNow;
    Session& s = openedFromScreen(Screen::MainScreen);
    s.ListItemRequest = false;
    s.SelectedItemIndex = {1, 2};
    QString shown;
    whenModalOpens<InstrumentDataBase>([&shown](InstrumentDataBase* w) {
        shown = currentText(w->Data1, "Manufacturer");
        w->mnu_Click(0);
    });
    ShowInstrumentDataBase(g.analysis, s, g.settings, services, *parameterSideOf(argument),
                           s.TransferItem, s.TransferParameter, nullptr);
    return shown;
}

// The item worksheet on O'Neil for the side "SU" or "MTE"; shows what its
// Select took.
QString itemWorksheetSide(const WorksheetServices& services, const StateGroups&,
                          const QString& argument) {
    const StateGroups& g = *groupsNow;
    Session& s = openedFromScreen(Screen::MainScreen, 2);
    whenModalOpens<ItemUpdateWorksheet>([](ItemUpdateWorksheet* w) {
        w->mnu_Exit_Click(1);
        if (w->isVisible())
            w->mnu_Exit_Click(0);  // a Select that stays fails, not hangs
    });
    ShowItemUpdateWorksheet(g.analysis, s, g.settings, services, *parameterSideOf(argument),
                            s.TransferItem, s.TransferParameter, nullptr);
    return sidesTaken(s);
}

// The parameter update worksheet on Fluke's rows, from the browser, for the
// side "SU" or "MTE"; shows the side its Select names active.
QString parameterWorksheetSide(const WorksheetServices& services, const StateGroups&,
                               const QString& argument) {
    const StateGroups& g = *groupsNow;
    Session& s = openedFromScreen(Screen::InstrumentDataBase, 1);
    whenModalOpens<ParameterUpdateWorksheet>([](ParameterUpdateWorksheet* w) {
        w->mnu_Click(2);
        if (w->isVisible())
            static_cast<QDialog*>(w)->reject();
    });
    ShowParameterUpdateWorksheet(g.analysis, s, g.settings, services, *parameterSideOf(argument),
                                 s.TransferItem, s.TransferParameter, nullptr);
    return QStringLiteral("active ") + QString::number(s.ActiveParameterIndex);
}

// The reliability model worksheet of the side "SU" or "MTE", opened from the
// main screen; shows its caption and its toolbar's browse button.
QString reliabilityWorksheetSide(const WorksheetServices& services, const StateGroups& groups,
                                 const QString& argument) {
    groups.session.CurrentScreen = Screen::MainScreen;
    QString shown = QStringLiteral("not opened");
    whenModalOpens<ReliabilityModelCoefficients>([&shown](ReliabilityModelCoefficients* w) {
        const auto* browse = w->findChild<QAction*>(QStringLiteral("tb_getSU"));
        shown = w->windowTitle() + (browse ? "|getSU" : "|getMTE");
        w->cmd_Cancel();
    });
    ShowReliabilityModelWorksheet(groups, services, nullptr,
                                  *parameterSideOf(argument) == ParameterSide::Subject, {});
    return shown;
}

// A window's stand-in for an opener that acts on its answer: "how|flag" as
// above, the stand-in making its edit, answering how and leaving ErrorFlag.
template <typename... Args>
void answerAs(SeamSpy<bool(Args...)>& spy, const QString& argument,
              const std::function<void()>& edit) {
    const auto [how, flag] = split(argument);
    spy.whenOpened = [edit, accept = how == "accept", set = flag == "set"](Args...) {
        edit();
        groupsNow->session.ErrorFlag = set;
        return accept;
    };
}

// The Ordane worksheet answering an opener that works on the subject
// parameter's limits: its stand-in edits the first equation.
void answerOrdaneAs(SeamSpy<bool(ParameterSide, QWidget*)>& spy, const QString& argument) {
    const StateGroups& g = *groupsNow;
    g.analysis.records.SUParameter.SpecOption = 2;
    g.analysis.records.SUOrdaneLimitEquations[1] = QStringLiteral("0.01 * Reading");
    answerAs(spy, argument,
             [&g] { g.session.OrdaneLimitEquations[1] = QStringLiteral("0.02 * Reading"); });
}

// The subject template's limits by equations; shows the stored first equation.
QString templateOrdane(const WorksheetServices&, const StateGroups&, const QString& argument) {
    SeamSpy ordane(setOrdaneWorksheet);
    answerOrdaneAs(ordane, argument);
    const auto w = openSubjectTemplate(*groupsNow);
    w->findChild<QPushButton*>(QStringLiteral("cmd_SpecCombo"))->click();
    return groupsNow->analysis.records.SUOrdaneLimitEquations[1];
}

// The same from the subject's bias worksheet.
QString biasWorksheetOrdane(const WorksheetServices& services, const StateGroups&,
                            const QString& argument) {
    SeamSpy ordane(setOrdaneWorksheet);
    answerOrdaneAs(ordane, argument);
    Session& session = groupsNow->session;
    session.CurrentScreen = Screen::MainScreen;
    const std::unique_ptr<ToleranceOffsetWorksheet> w(
        ShowToleranceOffsetWorksheet(*groupsNow, services, ParameterSide::Subject));
    w->cmd_SpecCombo_Click();
    return groupsNow->analysis.records.SUOrdaneLimitEquations[1];
}

// The subject template's Enter /Update Parameter, the worksheet's stand-in
// handing back another parameter; shows the template's parameter.
QString templateParameterWorksheet(const WorksheetServices&, const StateGroups&,
                                   const QString& argument) {
    const StateGroups& g = *groupsNow;
    g.analysis.records.SUParameter.ParameterName = QStringLiteral("DC Voltage");
    g.session.SelectedItemIndex = {1, 0};
    SeamSpy worksheet(setParameterUpdateWorksheet);
    answerAs(worksheet, argument,
             [&g] { g.session.TransferParameter.ParameterName = QStringLiteral("AC Voltage"); });
    const auto w = openSubjectTemplate(g);
    w->mnu_File_Click(8);
    return g.session.TemplateParameter.ParameterName;
}

// The main screen back from the measuring parameter's template: "load|flag",
// load "failed" (a search of the screen's load found no value) or "ok", and
// the ErrorFlag left behind; shows the resolution row's uncertainty.
QString templateReportBack(const WorksheetServices& services, const StateGroups&,
                           const QString& argument) {
    const auto [load, flag] = split(argument);
    const StateGroups& g = *groupsNow;
    Velmoran screen(*mainScreenByNumber(3), g, services);
    ErrorSourceRow& resolution = g.analysis.mainTable.rows[5];
    resolution.ErrorSourceLimits = 3;
    resolution.ErrorSourceConfidence = 100;
    resolution.ErrorSourceStdUncertainty = 0;
    g.session.ErrorFlag = flag == QLatin1String("set");
    screen.receiveParameterTemplate(g, 1, load == QLatin1String("failed"));
    return QString::number(resolution.ErrorSourceStdUncertainty, 'f', 6);
}

// The subject template's degrees-of-freedom estimate; shows its sample size.
QString templateSampleSize(const WorksheetServices&, const StateGroups&, const QString& argument) {
    const StateGroups& g = *groupsNow;
    const auto w = openSubjectTemplate(g);
    w->findChild<QLineEdit*>(QStringLiteral("SampleSizeBox"))->setText(QStringLiteral("9"));
    SeamSpy calculator(setSampleSizeCalculator);
    answerAs(calculator, argument, [&g] { g.session.DofCalcEquivalentSampleSize = 20; });
    w->findChild<QPushButton*>(QStringLiteral("CmdSampleSize"))->click();
    return w->findChild<QLineEdit*>(QStringLiteral("SampleSizeBox"))->text();
}

// The equipment used list: the grid row its Select takes ("cancel": the list
// is cancelled); shows the instrument of the row it handed back.
QString equipmentList(const WorksheetServices& services, const StateGroups&,
                      const QString& argument) {
    whenModalOpens<UserSystemList>([argument](UserSystemList* list) {
        if (argument == QLatin1String("cancel")) {
            list->mnu_Exit_Click(1);
            return;
        }
        list->SS->SetActiveCell(2, argument.toInt());
        list->mnu_Exit_Click(2);
    });
    const std::optional<EquipmentRowCells> row = services.navigation.showEquipmentList(nullptr);
    return row ? (*row)[2] : QStringLiteral("nothing");
}

// The statistics window: a sample of that many readings; shows its count.
QString statisticsWindow(const WorksheetServices& services, const StateGroups&,
                         const QString& argument) {
    const int n = argument.toInt();
    StatsViewInputs sample;
    sample.StatsViewValue1 = n;
    sample.StatsViewTotalCount = n;
    sample.StatsViewCenter = 10.0;
    sample.StatsViewValue4 = 0.1;
    sample.StatsViewNominal = 10.0;
    sample.StatsViewNominalUnits = QStringLiteral("V");
    sample.StatsViewDeviationUnits = QStringLiteral("V");
    sample.StatsViewData = {0.0};
    for (int i = 0; i < n; ++i)
        sample.StatsViewData.append(10.0 + 0.01 * i);
    QString shown;
    whenModalOpens<ViewStats>([&shown](ViewStats* w) {
        shown = w->findChild<QLabel*>("pnl_DistrStats_0")->text();
        w->mnu_Click(0);
    });
    services.bias.showDistributionStatistics(sample, nullptr);
    return shown;
}

// The sample size evaluator: the sample's standard deviation; shows it.
QString sampleSizeEvaluator(const WorksheetServices& services, const StateGroups&,
                            const QString& argument) {
    StatsViewInputs inputs;
    inputs.SampleSizeEvalInput1 = argument;
    inputs.SampleSizeEvalInput2 = QStringLiteral("V");
    inputs.SampleSizeEvalInput3 = QStringLiteral("mV");
    inputs.SampleSizeEvalInput4 = 20;
    inputs.StatsViewUnitFactor = 1;
    QString shown;
    whenModalOpens<nEvalForm>([&shown](nEvalForm* f) {
        shown = f->findChild<QLineEdit*>("txt(1)")->text();
        f->close();
    });
    services.tools.showSampleSizeEvaluator(inputs, nullptr, QStringLiteral("Sample Size"));
    return shown;
}

// The data import into a data entry grid: the grid's layout; shows the
// fields the import offers for it.
QString dataImport(const WorksheetServices& services, const StateGroups&, const QString& argument) {
    QString shown;
    whenModalOpens<Data_Import>([&shown](Data_Import* w) {
        for (int r = 1; r <= 3; ++r)
            shown += w->ss_FieldsXref->cellText(r, 1) + QLatin1Char('|');
        w->mnu_Exit_Click(0);
    });
    services.navigation.importSampledValues(argument, nullptr);
    return shown;
}

// The range of side's plot curve.
QString curveRange(const Session& session, ParameterSide side) {
    const DistributionCurve& c = side == ParameterSide::Subject
                                     ? session.ParameterCurve[ParameterSide::Subject]
                                     : session.ParameterCurve[ParameterSide::Measuring];
    return QString::number(c.XMin) + ".." + QString::number(c.XMax);
}

// The plot curve of the side "SU" or "MTE"; shows the range of that side's
// curve.
QString parameterCurve(const WorksheetServices& services, const StateGroups& groups,
                       const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    services.bias.computeParameterCurve(side);
    return curveRange(groups.session, side);
}

// The parameter plot of the side "SU" or "MTE"; shows its title, the range of
// its curve and whether the upper limit of that side is labelled.
QString parameterPlot(const WorksheetServices& services, const StateGroups& groups,
                      const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    const ParameterRecord& p = side == ParameterSide::Subject
                                   ? groups.analysis.records.SUParameter
                                   : groups.analysis.records.MTEParameter;
    groups.session.CurrentScreen = Screen::MainScreen;
    QString shown;
    whenModalOpens<ParameterPlot>([&shown, &p](ParameterPlot* plot) {
        const bool labelled = plot->lastLayout().hasText(QString::number(p.UpperLimit, 'f', 1));
        shown = plot->windowTitle() + (labelled ? "|labelled" : "|unlabelled");
        plot->CtrlReturn_Click();
    });
    services.bias.showParameterPlot(side, nullptr);
    return shown + "|" + curveRange(groups.session, side);
}

// The random sample report of the side "SU" or "MTE"; shows its page header.
QString randomSampleReport(const WorksheetServices&, const StateGroups& groups,
                           const QString& argument) {
    ReportDocument doc;
    StartReportDocument(groups.session, groups.settings, doc);
    PrintRandomSampleReport(groups.analysis, groups.session, groups.settings, doc,
                            parameterSideOf(argument).value(), 4, 2, 1);
    doc.EndDoc();
    return doc.pageHeader(1);
}

// The template report of the side "SU" or "MTE", then the preview's export
// that writes it again; shows both page headers.
QString templateReport(const WorksheetServices&, const StateGroups& groups,
                       const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    Session& s = groups.session;
    ReportDocument doc;
    StartReportDocument(s, groups.settings, doc);
    PrintItemIdentification(groups.analysis, s, groups.settings, side, s.TransferItem,
                            s.TransferParameter);
    PrintTemplateReport(groups.analysis, s, groups.settings, doc, side);
    doc.EndDoc();
    s.ReportKind = QStringLiteral("Template");
    ReportDocument again;
    StartReportDocument(s, groups.settings, again);
    RebuildReport(groups.analysis, s, groups.settings, again);
    again.EndDoc();
    return doc.pageHeader(1) + " then " + again.pageHeader(1);
}

// The subject's template report of an item of that manufacturer, then, with
// another item left where the transfer copy was, the preview's export that
// writes it again; shows the item line written again.
QString templateReportItem(const WorksheetServices&, const StateGroups& groups,
                           const QString& argument) {
    Session& s = groups.session;
    OpenedOn on;
    on.item.Manufacturer = argument;
    ReportDocument doc;
    StartReportDocument(s, groups.settings, doc);
    PrintItemIdentification(groups.analysis, s, groups.settings, ParameterSide::Subject, on.item,
                            on.parameter);
    PrintTemplateReport(groups.analysis, s, groups.settings, doc, ParameterSide::Subject);
    doc.EndDoc();
    OpenedOn other;
    other.item.Manufacturer = QStringLiteral("Another");
    leaveInTransferCopy(s, other);
    s.ReportKind = QStringLiteral("Template");
    ReportDocument again;
    StartReportDocument(s, groups.settings, again);
    RebuildReport(groups.analysis, s, groups.settings, again);
    again.EndDoc();
    for (const QString& line : again.plainText().split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("Manufacturer:")))
            return line.section(QLatin1Char('\t'), 0, 0).trimmed();
    return QStringLiteral("no item line");
}

// The data entry worksheet on the sample of the side "SU" or "MTE"; shows the
// page header of the report its preview writes.
QString dataEntryReport(const WorksheetServices& services, const StateGroups& groups,
                        const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    groups.session.DataEntryParameter = side == ParameterSide::Subject ? 2 : 1;
    groups.session.CurrentScreen = Screen::MainScreen;
    const auto w =
        std::make_unique<DataEntryTemplate>(DataEntryTemplate::partsOf(groups), services);
    w->Form_Load();
    QString shown = QStringLiteral("not previewed");
    setPreviewHandler([&shown](const ReportDocument& d) { shown = d.pageHeader(1); });
    w->findChild<QAction*>("mnu_Print_1")->trigger();
    setPreviewHandler({});
    return shown;
}

// The bias of the side "SU" or "MTE" from its stored limits, loaded into the
// working copy as its callers load it, computed by compute; shows that side's
// standard uncertainty.
QString biasOfSide(const StateGroups& groups, const QString& argument,
                   const std::function<bool(ParameterSide)>& compute) {
    const ParameterSide side = parameterSideOf(argument).value();
    const bool subject = side == ParameterSide::Subject;
    Session& s = groups.session;
    s.TemplateParameter =
        subject ? groups.analysis.records.SUParameter : groups.analysis.records.MTEParameter;
    s.BiasOutdated[ParameterSide::Subject] = s.BiasOutdated[ParameterSide::Measuring] = true;
    s.ToleranceRecomputeNeeded = false;
    // Neither side's figure from an earlier computation.
    s.BiasStdUncertainty[ParameterSide::Subject] = s.BiasStdUncertainty[ParameterSide::Measuring] =
        0.0;
    const bool failed = compute(side);
    return failed ? QStringLiteral("failed")
                  : QString::number(subject ? s.BiasStdUncertainty[ParameterSide::Subject]
                                            : s.BiasStdUncertainty[ParameterSide::Measuring],
                                    'f', 6);
}

QString parameterBias(const WorksheetServices& services, const StateGroups& groups,
                      const QString& argument) {
    return biasOfSide(groups, argument, [&services](ParameterSide side) {
        return services.bias.computeParameterBias(side);
    });
}

// The bias check a plot window runs before it draws, on the side "SU" or "MTE".
QString plotBiasCheck(const WorksheetServices&, const StateGroups& groups,
                      const QString& argument) {
    const std::unique_ptr<ParameterPlotHost> host = ParameterPlot::hostOver(groups);
    return biasOfSide(groups, argument,
                      [&host](ParameterSide side) { return host->parameterBiasRefused(side); });
}

// The bias worksheet of the side "SU" or "MTE", opened from the main table;
// shows the % in tolerance it loaded (95 for the subject, 99 for the
// measuring parameter).
QString biasWorksheet(const WorksheetServices& services, const StateGroups& groups,
                      const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    groups.analysis.records.MTEParameter.PctInTolerance = 99;
    groups.session.CurrentScreen = Screen::MainScreen;
    const std::unique_ptr<ToleranceOffsetWorksheet> w(
        ShowToleranceOffsetWorksheet(groups, services, side));
    const QString shown = w->findChild<QLineEdit*>("txt_PctInTol")->text();
    w->mnu_Cancel_Click();
    return shown;
}

// The Ordane worksheet opened from the bias worksheet of the side "SU" or
// "MTE"; shows the parameter its header names.
QString ordaneFromBiasWorksheet(const WorksheetServices& services, const StateGroups& groups,
                                const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    groups.session.CurrentScreen = Screen::MainScreen;
    const std::unique_ptr<ToleranceOffsetWorksheet> w(
        ShowToleranceOffsetWorksheet(groups, services, side));
    QString shown = QStringLiteral("not opened");
    whenModalOpens<OrdaneWorksheet>([&shown](OrdaneWorksheet* o) {
        shown = o->findChild<QLabel*>("pnlHeader")->text();
        static_cast<QDialog*>(o)->reject();
    });
    w->cmd_SpecCombo_Click();
    w->mnu_Cancel_Click();
    return shown;
}

// The bias reference dialog of the side "SU" or "MTE"; shows its caption.
QString biasReferenceSide(const WorksheetServices& services, const StateGroups&,
                          const QString& argument) {
    const ParameterSide side = parameterSideOf(argument).value();
    QString shown;
    whenModalOpens<BiasCalcOption>([&shown](BiasCalcOption* d) {
        shown = d->windowTitle();
        d->mnu_Click(2);
    });
    services.bias.editBiasReference(side, nullptr);
    return shown;
}

// Two rich-text boxes, both holding "beta", that live through a row's two
// openings: a tool kept on the first box works on it again.
std::array<std::unique_ptr<RichTextBox>, 2> editBoxes;

RichTextBox* editBox(const QString& name) {
    const int i = name == QLatin1String("second") ? 1 : 0;
    if (!editBoxes[i]) {
        editBoxes[i] = std::make_unique<RichTextBox>();
        editBoxes[i]->setObjectName(name);
        editBoxes[i]->setPlainText(i == 0 ? "alpha beta" : "beta gamma");
    }
    for (auto& box : editBoxes)
        if (box)
            box->setTextCursor(QTextCursor(box->document()));
    return editBoxes[i].get();
}

// Find and Replace on the box "first" or "second", looking for "beta"; shows
// the box with a selection and where it starts.
QString findInBox(const WorksheetServices& services, const StateGroups&, const QString& argument) {
    RichTextBox* box = editBox(argument);
    whenModalOpens<FindReplaceDialog>([](FindReplaceDialog* d) {
        d->txt_What->setText("beta");
        d->cmd[0]->click();
        d->cmd[1]->click();
    });
    services.tools.showFindReplace(box, nullptr);
    for (const auto& b : editBoxes)
        if (b && b->textCursor().hasSelection())
            return b->objectName() + "|" + QString::number(b->textCursor().selectionStart());
    return QStringLiteral("nothing found");
}

// The paragraph format dialog on the box "first" or "second"; shows the box
// it formats.
QString formatBox(const WorksheetServices&, const StateGroups& groups, const QString& argument) {
    RichTextBox* box = editBox(argument);
    groups.session.FormatDialogMode = QStringLiteral("Paragraph");
    QString shown = QStringLiteral("not opened");
    whenModalOpens<form_Paragraph>([&shown](form_Paragraph* d) {
        shown = d->target() ? d->target()->objectName() : QStringLiteral("no box");
        d->cmd_ParaExit_Click(1);
    });
    ShowFormatDialog(box, groups.session, groups.settings, nullptr);
    return shown;
}

struct FormerMailbox {
    const char* name;
    QString (*call)(const WorksheetServices&, const StateGroups&, const QString& argument);
    // The argument of the opening before, which the session field then kept.
    const char* earlier;
    const char* argument;
    const char* shown;
};

const FormerMailbox kCalls[] = {
    {"UnitsEditorAreaAndUnits", unitsEditor, "Mass|kg", "Length|m", "Length|m"},
    {"MessageFormKeyAndResult", warningWindow, "User Insert Warning|cmd(1)", "User Delete Warning|",
     "User Delete Warning|-1"},
    {"CommentContext", commentWindow, "Environment|3", "User|", "Read at the bath."},
    {"EnvironmentParameterComment", commentWindow, "Environment|3", "Environment|5",
     "Pump off during readings."},
    {"EnvironmentParameterWorksheet", environmentParameterWorksheet, "2", "4",
     "Tolerance Worksheet for Environment Parameter 4"},
    {"EnvironmentParameterNotes", environmentParameterNotes, "2", "4",
     "Pressure - Environment Parameter Notes"},
    {"ParameterNotesSide", parameterNotes, "MTE", "SU", "Subject Parameter Notes"},
    {"NotesEditorContextKey", notesEditor, "MainScreen", "SMPC", "SMPC Analysis Notes"},
    {"ScratchpadContext", scratchpad, "Main Screen", "User Defined Error Worksheet",
     "User Defined Error Worksheet"},
    {"InstrumentDatabaseReturn", instrumentDatabase, "accept|set", "cancel|clear", "cancelled"},
    {"InstrumentDatabaseSelect", instrumentDatabase, "cancel|clear", "accept|set", "accepted"},
    {"ItemWorksheetReturn", itemWorksheet, "accept|set", "cancel|clear", "cancelled"},
    {"ItemWorksheetSelect", itemWorksheet, "cancel|clear", "accept|set", "accepted"},
    {"InstrumentDatabaseRecords", instrumentDatabaseRecords, "2|Resistance", "1|AC Voltage",
     "Fluke|AC Voltage"},
    {"ItemWorksheetItem", itemWorksheetItem, "1", "2", "O'Neil"},
    {"InstrumentDatabaseOpenedOnRecords", instrumentDatabaseOpenedOn, "database|1", "database|2",
     "O'Neil"},
    {"InstrumentItemsOpenedOnRecords", instrumentDatabaseOpenedOn, "items|2", "items|1", "Fluke"},
    {"ParameterWorksheetRecords", parameterWorksheetRecords, "1|12", "2|21", "Resistance|O'Neil"},
    {"InstrumentDatabaseSide", instrumentDatabaseSide, "SU", "MTE", "O'Neil"},
    {"ItemWorksheetSide", itemWorksheetSide, "SU", "MTE", "SU |MTE O'Neil|active -1"},
    {"ParameterWorksheetSide", parameterWorksheetSide, "SU", "MTE", "active 1"},
    {"ReliabilityWorksheetSide", reliabilityWorksheetSide, "SU", "MTE",
     "Measuring Parameter Reliability Model Worksheet|getMTE"},
    {"BiasReferenceCancel", biasReference, "accept|set", "cancel|clear", "cancelled"},
    {"BiasReferenceOk", biasReference, "cancel|clear", "accept|set", "accepted"},
    {"ReportOptionsCancel", reportOptions, "accept|set", "cancel|clear", "cancelled"},
    {"ReportOptionsOk", reportOptions, "cancel|clear", "accept|set", "accepted"},
    {"CorrelationsCancel", correlations, "accept|set", "cancel|clear", "cancelled"},
    {"CorrelationsOk", correlations, "cancel|clear", "accept|set", "accepted"},
    {"SampleSizeCalculatorCancel", sampleSizeCalculator, "accept|set", "cancel|clear", "cancelled"},
    {"SampleSizeCalculatorOk", sampleSizeCalculator, "cancel|clear", "accept|set", "accepted"},
    {"OrdaneWorksheetCancel", ordaneWorksheet, "accept|set", "cancel|clear", "cancelled"},
    {"OrdaneWorksheetOk", ordaneWorksheet, "cancel|clear", "accept|set", "accepted"},
    {"TemplateOrdaneCancel", templateOrdane, "accept|set", "cancel|clear", "0.01 * Reading"},
    {"TemplateOrdaneOk", templateOrdane, "cancel|clear", "accept|set", "0.02 * Reading"},
    {"BiasWorksheetOrdaneCancel", biasWorksheetOrdane, "accept|set", "cancel|clear",
     "0.01 * Reading"},
    {"BiasWorksheetOrdaneOk", biasWorksheetOrdane, "cancel|clear", "accept|set", "0.02 * Reading"},
    {"ParameterWorksheetSelect", parameterWorksheet, "refused|clear", "accept|set", "accepted"},
    // Return hands back the row's index and names, which the opener takes.
    {"ParameterWorksheetReturn", parameterWorksheet, "refused|clear", "cancel|set", "accepted"},
    {"ParameterWorksheetRefusedReturn", parameterWorksheet, "cancel|set", "refused|clear",
     "cancelled"},
    {"TemplateParameterWorksheetCancel", templateParameterWorksheet, "accept|set", "cancel|clear",
     "DC Voltage"},
    {"TemplateParameterWorksheetOk", templateParameterWorksheet, "cancel|clear", "accept|set",
     "AC Voltage"},
    // 3 at 100 % is rectangular: u = 3 / sqrt 3.
    {"TemplateReportBackLoadOk", templateReportBack, "failed|clear", "ok|set", "1.732051"},
    {"TemplateReportBackLoadFailed", templateReportBack, "ok|set", "failed|clear", "0.000000"},
    {"TemplateSampleSizeCancel", templateSampleSize, "accept|set", "cancel|clear", "9"},
    {"TemplateSampleSizeOk", templateSampleSize, "cancel|clear", "accept|set", "20"},
    {"EquipmentListSelect", equipmentList, "1", "3", "Varno"},
    {"EquipmentListCancelled", equipmentList, "2", "cancel", "nothing"},
    {"StatsViewStatistics", statisticsWindow, "12", "15", "15"},
    {"StatsViewSampleSizeEvaluator", sampleSizeEvaluator, "0.5", "2", "2"},
    {"DataEntryLayout", dataImport, "Data", "Cells",
     "Sampled Value|Mean Deviation|Number Sampled|"},
    // Normal about 10 with u = 0.25: 4 u either side.
    {"PlotParameter", parameterCurve, "SU", "MTE", "9..11"},
    {"ParameterPlotSide", parameterPlot, "SU", "MTE",
     "Measurement Bias Distribution|labelled|9..11"},
    {"RandomSampleReportSide", randomSampleReport, "MTE", "SU",
     "Uncertainty Analysis Report||Subject Parameter Random Uncertainty"},
    {"DataEntryReportSide", dataEntryReport, "MTE", "SU",
     "Uncertainty Analysis Report||Subject Parameter Random Uncertainty"},
    {"TemplateReportSide", templateReport, "MTE", "SU",
     "Uncertainty Analysis Report||Subject Parameter Data then "
     "Uncertainty Analysis Report||Subject Parameter Data"},
    // Normal 10 +- 0.3 at 95 %: u = 0.3 / z(0.975) = 0.3 / 1.959964.
    {"TemplateReportRebuiltItem", templateReportItem, "Keithley", "Fluke", "Manufacturer: Fluke"},
    {"ParameterBiasSide", parameterBias, "SU", "MTE", "0.153064"},
    // Normal 10 +- 0.5 at 95 %: u = 0.5 / 1.959964.
    {"PlotBiasCheckSide", plotBiasCheck, "MTE", "SU", "0.255107"},
    {"BiasWorksheetSide", biasWorksheet, "MTE", "SU", "95.00"},
    {"OrdaneWorksheetSide", ordaneFromBiasWorksheet, "MTE", "SU", "Subject Parameter Description"},
    {"BiasReferenceSide", biasReferenceSide, "MTE", "SU",
     "Subject Parameter Bias Uncertainty Reference"},
    {"EditTargetFind", findInBox, "first", "second", "second|0"},
    {"EditTargetFormat", formatBox, "first", "second", "second"},
};

class OpenerArgumentsTest : public ShellTest,
                            protected WindowGroupsUnderTest,
                            public ::testing::WithParamInterface<FormerMailbox> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        const QString units = scratch("units.mdb");
        ASSERT_TRUE(makeUnitsFixture(units, {"units_editor.sql"}));
        WriteProfileString("Units Database", "Database Name", units);
        SharedResources::instance();
        analysis.root.RootVariableNames = {"", "Temperature", "Pressure"};
        analysis.root.RootVariableComments = {"", "Read at the bath.", "Gauge 7"};
        analysis.root.CurrentRootVariable = 1;
        analysis.environment.EnvParamComments[3] = "Humidity logged hourly.";
        settings.InstrumentDatabasePath = scratch("instruments.mdb");
        ASSERT_TRUE(runFixtureStatements(settings.InstrumentDatabasePath,
                                         fixtureStatements("instruments_browser.sql")));
        WriteProfileString("Instrument Database", "Database Name", settings.InstrumentDatabasePath);
        groupsNow = &groups_;
        analysis.environment.EnvParamComments[5] = "Pump off during readings.";
        analysis.environment.EnvParamName[2] = "Humidity";
        analysis.environment.EnvParamName[4] = "Pressure";
        session.CurrentScreen = Screen::DataEntryTemplate;
        const char* instruments[] = {"Fluke", "Keithley", "Varno"};
        analysis.mainTable.EquipmentList.redim(25, 3);
        for (int r = 1; r <= 3; ++r)
            analysis.mainTable.EquipmentList.at(2, r) = QString::fromUtf8(instruments[r - 1]);
        analysis.mainTable.EquipmentListCount = {3, 0};
        loadReportWords(settings);
        analysis.records.SUParameter.NominalValue = 10.0;
        analysis.records.SUParameter.Distribution = analysis.records.MTEParameter.Distribution =
            session.TemplateParameter.Distribution = QStringLiteral("Normal");
        session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
        session.BiasStdUncertainty[ParameterSide::Measuring] = 0.25;
        // 10 +- 0.5 and 10 +- 0.3.
        for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
            const double half = p == &analysis.records.SUParameter ? 0.5 : 0.3;
            p->NominalValue = 10.0;
            p->TwoSided = true;
            p->UpperToleranceOffset = half;
            p->LowerToleranceOffset = -half;
            p->UpperLimit = 10.0 + half;
            p->LowerLimit = 10.0 - half;
            p->UpperLimitFormat = p->LowerLimitFormat = QStringLiteral("0.0");
            p->PctInTolerance = 95;
        }
    }
    void TearDown() override {
        groupsNow = nullptr;
        for (auto& box : editBoxes)
            box.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
};

TEST_P(OpenerArgumentsTest, TheWindowShowsItsArgumentNotWhatTheOpeningBeforeLeft) {
    const FormerMailbox& c = GetParam();
    const WorksheetServices& services = servicesOver(groups_);
    c.call(services, groups_, QString::fromUtf8(c.earlier));
    EXPECT_EQ(c.call(services, groups_, QString::fromUtf8(c.argument)), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(FormerSessionFields, OpenerArgumentsTest, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<FormerMailbox>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

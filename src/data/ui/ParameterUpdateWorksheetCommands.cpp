// The parameter worksheet's menus, toolbar and commands, and its opening.
#include <QAction>
#include <QCursor>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "data/DatabaseToolbars.h"
#include "data/ParameterSortKeys.h"
#include "data/ui/DatabaseToolbar.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DataGrid.h"
#include "tools/RunCommands.h"
#include "ui/HelpTopics.h"
#include "ui/WindowSeam.h"
#include "ui/WorksheetMenus.h"

namespace {

// The commands still to come, by their caption: each says so and changes nothing.
WindowSeam<ParameterUpdateWorksheet*, const QString&>& laterCommands() {
    static WindowSeam<ParameterUpdateWorksheet*, const QString&> s(
        [](ParameterUpdateWorksheet*, const QString& caption) {
            QString name = caption;
            name.remove(QLatin1Char('&'));
            MsgBox(QStringLiteral("The parameter worksheet's \"%1\" command is not available yet.")
                       .arg(name),
                   MsgButtons::OK, MsgIcon::Information);
        });
    return s;
}

std::function<void(QWidget*)>& standIn() {
    static std::function<void(QWidget*)> f;
    return f;
}

}  // namespace

void ShowParameterUpdateWorksheet(Analysis& analysis, Session& session, Settings& settings,
                                  QWidget* opener) {
    if (standIn()) {
        standIn()(opener);
        return;
    }
    ParameterUpdateWorksheet worksheet(analysis, session, settings,
                                       opener ? opener->window() : nullptr);
    worksheet.exec();
}

std::function<void(QWidget*)> setParameterUpdateWorksheet(std::function<void(QWidget*)> worksheet) {
    return std::exchange(standIn(), std::move(worksheet));
}

std::function<void(ParameterUpdateWorksheet*, const QString&)> setParameterWorksheetCommands(
    std::function<void(ParameterUpdateWorksheet*, const QString&)> commands) {
    return laterCommands().replace(std::move(commands));
}

void ParameterUpdateWorksheet::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnu_Bar"));
    layout()->setMenuBar(bar);
    for (int i = 0; i <= 8; ++i)
        mnu << nullptr;
    const auto command = [&](int i, const QString& caption) {
        QAction* a = bar->addAction(caption);
        a->setObjectName(QStringLiteral("mnu(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Click(i); });
        mnu[i] = a;
    };
    command(1, QStringLiteral("Re&turn"));
    command(2, QStringLiteral("Se&lect"));
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    mnu[3] = edit->menuAction();
    mnu[3]->setObjectName(QStringLiteral("mnu(3)"));
    const char* captions[] = {"&Add to Database",
                              "&Delete from Database",
                              "Update &Parameter in Database",
                              "-",
                              "&Enter Parameter Data from Analysis",
                              "-",
                              "&Clear All Worksheet Entries",
                              "&Reset Worksheet to Database Entries",
                              "-",
                              "&Update Units"};
    for (int i = 0; i < 10; ++i) {
        const QString caption = QLatin1String(captions[i]);
        QAction* a =
            caption == QLatin1String("-") ? edit->addSeparator() : edit->addAction(caption);
        a->setObjectName(QStringLiteral("mnu_Edit(%1)").arg(i));
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, i] { mnu_Edit_Click(i); });
        mnu_Edit << a;
    }
    sortMenu_ = bar->addMenu(QStringLiteral("&Sort"));
    mnu[7] = sortMenu_->menuAction();
    mnu[7]->setObjectName(QStringLiteral("mnu(7)"));
    for (int i = 0; i < kParameterSortEntryCount; ++i) {
        const ParameterSortEntry& e = parameterSortEntry(i);
        QAction* a =
            e.caption ? sortMenu_->addAction(QLatin1String(e.caption)) : sortMenu_->addSeparator();
        a->setObjectName(QStringLiteral("mnu_Sort(%1)").arg(i));
        a->setVisible(e.shown);
        if (e.caption) {
            a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, i] { mnu_Sort_Click(i); });
        }
        mnu_Sort << a;
    }
    command(8, QStringLiteral("&Import"));
    addRunMenu(bar,
               {.item = QStringLiteral("mnu_RunOptions(%1)"),
                .separator = 3,
                .externalCaption = QStringLiteral("E&xternal Application")},
               this, [this](int k) { mnu_RunOptions_Click(k); })
        ->menuAction()
        ->setObjectName(QStringLiteral("mnu_Run"));
    addMenuCommand(bar, QStringLiteral("mnu_Help"), QStringLiteral("&Help"), this,
                   [this] { mnu_Help_Click(); });
}

void ParameterUpdateWorksheet::BuildToolbar() {
    fillDatabaseToolbar(tb, parameterWorksheetToolbarButtons(mnu_Edit[4]->isVisible()),
                        [this](const QString& key) { tb_ButtonClick(key); });
}

void ParameterUpdateWorksheet::tb_ButtonClick(const QString& key) {
    const DatabaseMenuCommand c = parameterWorksheetToolbarCommand(key);
    switch (c.menu) {
        case DatabaseMenu::Exit:
            mnu_Click(c.index);
            break;
        case DatabaseMenu::Edit:
            mnu_Edit_Click(c.index);
            break;
        case DatabaseMenu::SortPopup:
            sortMenu_->popup(QCursor::pos());
            break;
        case DatabaseMenu::Import:
            mnu_Click(8);
            break;
        case DatabaseMenu::Run:
            mnu_RunOptions_Click(c.index);
            break;
        case DatabaseMenu::Help:
            mnu_Help_Click();
            break;
        default:
            break;
    }
}

void ParameterUpdateWorksheet::commandNotAvailable(const QString& caption) {
    laterCommands().open(this, caption);
}

void ParameterUpdateWorksheet::mnu_Click(int index) {
    Session& session = session_;
    switch (index) {
        case 1: {
            // The row in front goes back to the opener by its index and names.
            if (const int row = Data1.currentRow(); row >= 0 && Data1.recordCount() > 0) {
                const auto text = [&](const char* field) {
                    const QVariant v = Data1.value(row, QLatin1String(field));
                    return v.isNull() || !v.isValid() ? QString() : v.toString();
                };
                session.TransferParameter.ParameterIndex = Data1.keyAt(row);
                session.TemplateParameter.ParameterName = text("Parameter Name");
                session.TemplateParameter.Qualifier1 = text("Qualifier 1");
                session.TemplateParameter.Qualifier2 = text("Qualifier 2");
            }
            if (!settings_.HomeFolder.isEmpty())
                ParameterTable->saveLayout(LayoutFileName, QStringLiteral("TolParamUpdate"));
            closing_ = true;
            done(QDialog::Rejected);
            return;
        }
        case 2:
            commandNotAvailable(QStringLiteral("Select"));
            return;
        case 8:
            commandNotAvailable(QStringLiteral("Import"));
            return;
        default:
            return;
    }
}

void ParameterUpdateWorksheet::mnu_Edit_Click(int index) {
    if (index >= 0 && index < mnu_Edit.size() && !mnu_Edit[index]->isSeparator())
        commandNotAvailable(mnu_Edit[index]->text());
}

void ParameterUpdateWorksheet::mnu_Sort_Click(int index) {
    if (index >= 0 && index < mnu_Sort.size())
        mnu_Sort[index]->setChecked(false);
    commandNotAvailable(QStringLiteral("Sort"));
}

void ParameterUpdateWorksheet::mnu_RunOptions_Click(int index) {
    runMenuCommand(index);
}

void ParameterUpdateWorksheet::mnu_Help_Click() {
    ShowHelpTopic(347);
}

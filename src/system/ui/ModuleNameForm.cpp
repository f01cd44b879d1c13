#include "system/ui/ModuleNameForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "core/ModuleTables.h"
#include "ui/DialogSetUp.h"
#include "ui/WindowHelpers.h"

ModuleNameForm::ModuleNameForm(Analysis& analysis, Session& session, const Settings& settings,
                               QWidget* parent)
    : QDialog(parent), analysis_(analysis), session_(session), settings_(settings) {
    setObjectName(QStringLiteral("ModuleNameForm"));
    setWindowTitle(QStringLiteral("Change Module Name"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* captions[] = {"Current Name", "New Name"};
    for (int i = 0; i < 2; ++i) {
        LblName[std::size_t(i)] = LabelPanel(this, QStringLiteral("LblName(%1)").arg(i),
                                             QString::fromLatin1(captions[i]));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtName(%1)").arg(i));
        box->setMinimumWidth(320);
        txtName[std::size_t(i)] = box;
        pnlName[std::size_t(i)] = PanelWith(this, QStringLiteral("pnlName(%1)").arg(i), box);
        grid->addWidget(LblName[std::size_t(i)], i, 0);
        grid->addWidget(pnlName[std::size_t(i)], i, 1);
    }
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* texts[] = {"&Accept", "&Cancel"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(texts[i]), this);
        b->setObjectName(QStringLiteral("btnClose(%1)").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { btnClose_Click(i); });
        btnClose[std::size_t(i)] = b;
        buttons->addWidget(b);
    }
    btnClose[0]->setDefault(true);
    outer->addLayout(buttons);

    if (ModuleSlotRefusal(session_.CurrentModule) == std::nullopt)
        txtName[0]->setText(
            analysis_.system.SystemModuleTable.ModuleName[std::size_t(session_.CurrentModule)]);
    // The present name is shown, not edited.
    txtName[0]->setReadOnly(true);
    txtName[1]->setFocus();
    setUpOptionDialog(session_, settings_, this);
}

void ModuleNameForm::btnClose_Click(int index) {
    if (index == 0 && ModuleSlotRefusal(session_.CurrentModule) == std::nullopt) {
        QString& name =
            analysis_.system.SystemModuleTable.ModuleName[std::size_t(session_.CurrentModule)];
        const QString typed = txtName[1]->text().trimmed();
        if (typed != name) {
            name = typed;
            // A rename is a change an exit must ask about.
            session_.AnalysisChanged = true;
        }
    }
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void ShowModuleNameForm(Analysis& analysis, Session& session, const Settings& settings,
                        QWidget* owner) {
    ModuleNameForm w(analysis, session, settings, owner);
    w.exec();
}

/*
 * Builds the rename dialog in code and, on Accept, writes the typed name straight into the
 * analysis through references. partsOf binds a ModuleNameParts to the groups' name table, current
 * module number and changed mark, so nothing is copied back when the dialog ends. The constructor
 * shows the present name, and btnClose_Click does the storing and closes. ShowModuleNameForm runs
 * these steps in order and returns after exec.
 */
#include "system/ui/ModuleNameForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ModuleTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"

ModuleNameForm::ModuleNameForm(const ModuleNameParts& parts, const Services& services,
                               QWidget* parent)
    : QDialog(parent), p_(parts), services_(services) {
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
        // The index is captured by value, so each button keeps its own number: 0 for Accept, 1 for
        // Cancel.
        connect(b, &QPushButton::clicked, this, [this, i] { btnClose_Click(i); });
        btnClose[std::size_t(i)] = b;
        buttons->addWidget(b);
    }
    // With autoDefault off on both buttons, Enter goes to Accept even while Cancel has the focus.
    btnClose[0]->setDefault(true);
    outer->addLayout(buttons);

    // The module number indexes the names array, so it is checked first; for a refused number the
    // Current Name box stays blank.
    if (ModuleSlotRefusal(p_.currentModule) == std::nullopt)
        txtName[0]->setText(p_.names[std::size_t(p_.currentModule)]);
    // The present name is shown, not edited.
    txtName[0]->setReadOnly(true);
    txtName[1]->setFocus();
    services_.fitting.setUpDialog(this);
}

ModuleNameForm::~ModuleNameForm() = default;

ModuleNameParts ModuleNameForm::partsOf(const StateGroups& groups) {
    // The members are references into `groups`, which must therefore outlive the dialog.
    return {.names = groups.analysis.system.SystemModuleTable.ModuleName,
            .currentModule = groups.session.CurrentModule,
            .analysisChanged = groups.session.AnalysisChanged};
}

void ModuleNameForm::btnClose_Click(int index) {
    // The slot is checked again before indexing. With a refused number Accept still closes the
    // dialog but stores nothing.
    if (index == 0 && ModuleSlotRefusal(p_.currentModule) == std::nullopt) {
        QString& name = p_.names[std::size_t(p_.currentModule)];
        const QString typed = txtName[1]->text().trimmed();
        // The box starts empty: left so, it holds no new name.
        if (!typed.isEmpty() && typed != name) {
            // `name` is a reference to the table's entry, so this assignment is the store itself.
            // Typing " Probe " over "Sensor" stores "Probe"; typing "Sensor" again changes
            // nothing.
            name = typed;
            // A rename is a change an exit must ask about.
            p_.analysisChanged = true;
        }
    }
    done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void ShowModuleNameForm(const StateGroups& groups, const WorksheetServices& services,
                        QWidget* owner) {
    ModuleNameForm w(ModuleNameForm::partsOf(groups), services, owner);
    w.exec();
}

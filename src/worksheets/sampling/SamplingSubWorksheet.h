#pragma once
// A sampling sub-worksheet: a modal window over the digital sampling
// worksheet that edits the slot CurrentModule (12 where none is in range).
// Its OK and Cancel end it; Cancel may ask about the changes and stay open.
#include <QString>

#include "core/GroupMembers.h"
#include "ui/SubWorksheetDialog.h"

class SamplingSubWorksheet : public SubWorksheetDialog, protected GroupMembers {
    Q_OBJECT
public:
    virtual void cmd_OK() = 0;
    virtual void cmd_Cancel() = 0;

    bool stayOpen() const { return stayOpen_; }

protected:
    SamplingSubWorksheet(const StateGroups& groups, const QString& name, QWidget* parent);

    void cancelCommand() override { cmd_Cancel(); }
    bool closingItself() const override { return closing_; }
    bool keptOpen() const override { return stayOpen_; }

    // "Sampling <what> Worksheet" where no module is current, else "Sampling
    // <what> Uncertainty for" the module's name.
    void setModuleTitle(const QString& what);
    // Ends the window with result, the external programs unloaded first.
    void closeWindow(int result);
    // Cancel's question about the changes: Yes ends the window by OK, Cancel
    // keeps it open. True for No: the caller then drops the changes.
    bool dropChanges(const QString& question);

    int m_ = 12;
    bool closing_ = false;
    bool stayOpen_ = false;
};

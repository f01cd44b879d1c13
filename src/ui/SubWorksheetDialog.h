#pragma once
// A modal sub-worksheet whose Esc key and close box run its Cancel command.
// The close is refused when Cancel's question kept the window open; a close
// while the window is closing itself (its OK or Cancel ending it) goes through.
#include <QDialog>

class QCloseEvent;

class SubWorksheetDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // The window's Cancel: it may ask about the changes and end the window.
    virtual void cancelCommand() = 0;
    // True once the window ends itself.
    virtual bool closingItself() const = 0;
    // True when Cancel's question kept the window open.
    virtual bool keptOpen() const = 0;

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
};

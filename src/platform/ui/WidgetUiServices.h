#pragma once
#include "platform/UiServices.h"

// The user-interface services over Qt Widgets: QMessageBox, QFileDialog,
// QInputDialog and the application's override cursor.
class WidgetUiServices final : public UiServices {
public:
    // Every dialog closed gives the focus back to the widget that had it.
    WidgetUiServices();
    MsgAnswer messageBox(const MessageRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request,
                                        int& chosenFilter) override;
    std::optional<FontChoice> chooseFont(const FontChoice& initial) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    void setHourglass(bool busy) override;
    bool hourglass() const override { return busy_; }
    void processEvents() override;

private:
    bool busy_ = false;
};

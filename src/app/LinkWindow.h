#pragma once
// The hidden link window: the four texts over which requests are exchanged
// with the sibling program Brevant.
#include <QString>

class LinkWindow {
public:
    static LinkWindow& instance();
    static bool isLoaded();
    static void unload();

    QString txt_SendRequest;
    QString txt_RequestAcknowledged;
    QString txt_ReceiveRequest;
    QString txt_Response;

private:
    LinkWindow() = default;
};

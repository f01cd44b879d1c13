#pragma once
// The hidden link window: the four texts over which requests are exchanged
// with the sibling program Brevant. The partner pokes its texts over the local
// socket of LinkServer (app/LinkTransport.h).
#include <QString>
#include <functional>
#include <memory>

#include "model/analysis/StateGroups.h"

class LinkClient;
class LinkServer;

class LinkWindow {
public:
    // Loads the window over the groups a partner's request reads and edits;
    // the window already loaded stays as it is.
    static LinkWindow& load(const StateGroups& groups);
    // The loaded window.
    static LinkWindow& instance();
    static bool isLoaded();
    static void unload();
    ~LinkWindow();

    QString txt_SendRequest;
    QString txt_RequestAcknowledged;
    QString txt_ReceiveRequest;
    QString txt_Response;

    // The partner sets one of its texts; the change handler of the box runs.
    // The empty text when the poke is taken, else why it was refused: a text
    // that is not ours to set, a folder that is not an existing directory of
    // the current user, or a request whose data file could not be written.
    QString poke(const QString& item, const QString& text);
    // False when the request could not be answered.
    bool txt_ReceiveRequest_Change();

    // Sends a text into the partner's item over the connection being served;
    // false when no partner is connected.
    bool pokePartner(const QString& item, const QString& text);

    // The socket the partner finds us at, in the settings folder.
    static QString socketPath();
    bool isListening() const;

    // The conversation of txt_SendRequest, our requests to the partner.
    LinkClient& sendRequestLink();

    // What the link reads and edits: the partner's folder, our home folder
    // and the analysis the link data file is written from.
    const StateGroups& groups() const { return groups_; }

private:
    explicit LinkWindow(const StateGroups& groups);
    StateGroups groups_;
    std::unique_ptr<LinkServer> server_;
    std::unique_ptr<LinkClient> sendRequest_;
};

// Writes this program's link data file, pokes HomeFolder into the partner's
// acknowledgement text through the link's txt_Response, and empties its
// txt_ReceiveRequest. False, with nothing poked, when the file could not be
// written.
bool AcknowledgeSiblingLink(LinkWindow& link);
// The link data file's writer (WriteSiblingLinkFile over the link's groups
// unless a test sets another; an empty function restores it). It answers
// whether it wrote.
void setSiblingHandoffWriter(std::function<bool()> writer);

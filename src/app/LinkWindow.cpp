#include "app/LinkWindow.h"

#include <QDir>
#include <QFileInfo>

#include "app/LinkTransport.h"
#include "document/exchange/PartnerFolder.h"
#include "document/exchange/SiblingLinkFile.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"

namespace {
std::unique_ptr<LinkWindow>& slot() {
    static std::unique_ptr<LinkWindow> instance;
    return instance;
}

// A test's writer in place of the link data file; none writes the file.
std::function<bool()>& handoffWriter() {
    static std::function<bool()> writer;
    return writer;
}

const QString kReceiveRequest = QStringLiteral("txt_ReceiveRequest");
const QString kRequestAcknowledged = QStringLiteral("txt_RequestAcknowledged");

// A folder named by the partner is used as a path to read from, so it must
// be an existing folder of the current user; the empty text clears a box.
bool isAcceptedFolder(const QString& text) {
    return text.isEmpty() || isPartnerFolder(text);
}
}  // namespace

LinkWindow::LinkWindow(const StateGroups& groups) : groups_(groups) {
    // Loading empties the four texts; then the partner can reach us.
    server_ = std::make_unique<LinkServer>(
        [this](const QString& item, const QString& text) { return poke(item, text); });
    QDir().mkpath(windowsFolder());
    server_->listen(socketPath());
}

LinkWindow::~LinkWindow() {
    sendRequest_.reset();
}

LinkWindow& LinkWindow::load(const StateGroups& groups) {
    if (!slot())
        slot().reset(new LinkWindow(groups));
    return *slot();
}

LinkWindow& LinkWindow::instance() {
    Q_ASSERT(slot());
    return *slot();
}

bool LinkWindow::isLoaded() {
    return slot() != nullptr;
}

void LinkWindow::unload() {
    slot().reset();
}

QString LinkWindow::socketPath() {
    return windowsFolder() + QStringLiteral("/velmoran.link");
}

bool LinkWindow::isListening() const {
    return server_ && server_->isListening();
}

QString LinkWindow::poke(const QString& item, const QString& text) {
    QString* box = item == kReceiveRequest        ? &txt_ReceiveRequest
                   : item == kRequestAcknowledged ? &txt_RequestAcknowledged
                                                  : nullptr;
    if (!box)
        return QStringLiteral("Unknown item: ") + item;
    if (!isAcceptedFolder(text))
        return QStringLiteral("Not an existing folder of this user: ") + text;
    const bool changed = *box != text;
    *box = text;
    if (changed && box == &txt_ReceiveRequest && !txt_ReceiveRequest_Change())
        return QStringLiteral("The link data file could not be written.");
    return {};
}

bool LinkWindow::txt_ReceiveRequest_Change() {
    if (txt_ReceiveRequest.isEmpty())
        return true;
    groups_.session.LinkPartnerDirectory = txt_ReceiveRequest;
    return AcknowledgeSiblingLink(*this);
}

LinkClient& LinkWindow::sendRequestLink() {
    if (!sendRequest_) {
        sendRequest_ = std::make_unique<LinkClient>(
            [this](const QString& item, const QString& text) { return poke(item, text); });
    }
    return *sendRequest_;
}

bool LinkWindow::pokePartner(const QString& item, const QString& text) {
    return server_ && server_->poke(item, text);
}

void setSiblingHandoffWriter(std::function<bool()> writer) {
    handoffWriter() = std::move(writer);
}

bool AcknowledgeSiblingLink(LinkWindow& link) {
    const StateGroups& groups = link.groups();
    // The partner is told our folder only when the file there is current.
    const bool written =
        handoffWriter() ? handoffWriter()()
                        : WriteSiblingLinkFile(groups.analysis, groups.session, groups.settings);
    if (written) {
        link.txt_Response = groups.settings.HomeFolder;
        link.pokePartner(kRequestAcknowledged, link.txt_Response);
    }
    link.txt_ReceiveRequest.clear();
    return written;
}

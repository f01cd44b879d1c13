#include "app/LinkWindow.h"

#include <QDir>
#include <QFileInfo>

#include "app/LinkTransport.h"
#include "model/State.h"
#include "platform/Profile.h"

namespace {
std::unique_ptr<LinkWindow>& slot() {
    static std::unique_ptr<LinkWindow> instance;
    return instance;
}

std::function<void()>& handoffWriter() {
    static std::function<void()> writer;
    return writer;
}

const QString kReceiveRequest = QStringLiteral("txt_ReceiveRequest");
const QString kRequestAcknowledged = QStringLiteral("txt_RequestAcknowledged");

// A folder named by the partner is used as a path to read from and write to,
// so it must be one that exists.
bool isPartnerFolder(const QString& text) {
    if (text.isEmpty())
        return true;
    const QFileInfo info(text);
    return info.isAbsolute() && info.isDir();
}
}  // namespace

LinkWindow::LinkWindow() {
    // Loading empties the four texts; then the partner can reach us.
    server_ = std::make_unique<LinkServer>(
        [this](const QString& item, const QString& text) { return poke(item, text); });
    QDir().mkpath(windowsFolder());
    server_->listen(socketPath());
}

LinkWindow::~LinkWindow() = default;

LinkWindow& LinkWindow::instance() {
    if (!slot())
        slot().reset(new LinkWindow());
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
    if (!isPartnerFolder(text))
        return QStringLiteral("Not an existing folder: ") + text;
    const bool changed = *box != text;
    *box = text;
    if (changed && box == &txt_ReceiveRequest)
        txt_ReceiveRequest_Change();
    return {};
}

void LinkWindow::txt_ReceiveRequest_Change() {
    if (txt_ReceiveRequest.isEmpty())
        return;
    LinkPartnerDirectory = txt_ReceiveRequest;
    AcknowledgeSiblingLink();
}

bool LinkWindow::pokePartner(const QString& item, const QString& text) {
    return server_ && server_->poke(item, text);
}

void setSiblingHandoffWriter(std::function<void()> writer) {
    handoffWriter() = std::move(writer);
}

// The least of the link acknowledgement; the analysis exchange takes its place
// with the hand-off file it writes.
void AcknowledgeSiblingLink() {
    if (handoffWriter())
        handoffWriter()();
    LinkWindow& link = LinkWindow::instance();
    link.txt_Response = HomeFolder;
    link.pokePartner(kRequestAcknowledged, link.txt_Response);
    link.txt_ReceiveRequest.clear();
}

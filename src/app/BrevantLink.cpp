#include "app/BrevantLink.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/LinkTransport.h"
#include "app/LinkWindow.h"
#include "document/exchange/BrevantImport.h"
#include "document/exchange/PartnerFolder.h"
#include "document/exchange/TresvikFile.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/ExternalPrograms.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

int gTimeoutMs = kLinkTimeoutMs;

const QString kReceiveRequest = QStringLiteral("txt_ReceiveRequest");

enum class LinkError { None, TimedOut, Other };

LinkError errorOf(LinkClient::Result r) {
    switch (r) {
        case LinkClient::Result::Acknowledged:
            return LinkError::None;
        case LinkClient::Result::TimedOut:
            return LinkError::TimedOut;
        default:
            return LinkError::Other;
    }
}

QString partnerSocket() {
    return linkSocketPath(kBrevantLinkTopic.section(QLatin1Char('|'), 0, 0));
}

// One conversation on txt_SendRequest: closes the earlier one, connects and
// pokes each text in turn; the first failure ends it.
LinkError sendRequest(LinkWindow& w, const QStringList& texts) {
    LinkClient& c = w.sendRequestLink();
    if (!c.open(partnerSocket()))
        return LinkError::Other;
    for (const QString& t : texts) {
        w.txt_SendRequest = t;
        const LinkError e = errorOf(c.poke(kReceiveRequest, t, gTimeoutMs));
        if (e != LinkError::None)
            return e;
    }
    return LinkError::None;
}

}  // namespace

void setLinkTimeoutForTests(int ms) {
    gTimeoutMs = ms > 0 ? ms : kLinkTimeoutMs;
}

void RequestSiblingLink(const StateGroups& groups) {
    Session& session = groups.session;
    const QString& home = groups.settings.HomeFolder;
    LinkWindow& w = LinkWindow::load(groups);
    const LinkError error = sendRequest(w, {QString(), home});
    ui().processEvents();
    if (error != LinkError::None) {
        session.LinkPartnerDirectory.clear();
        const QString text =
            error == LinkError::TimedOut
                ? QStringLiteral("The system timed out while wating for a response.")
                : QStringLiteral(
                      "For the link to be successful, both Brevant and\r\n"
                      "Velmoran need to be running on the same computer.");
        MsgBox(text, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Link Failed"));
        return;
    }
    session.LinkPartnerDirectory = w.txt_RequestAcknowledged;
    if (!session.LinkPartnerDirectory.isEmpty()) {
        ImportFromBrevant(groups.analysis, session, groups.settings);
        w.txt_RequestAcknowledged.clear();
        return;
    }
    // The partner took the request but named no folder: once more, silently.
    sendRequest(w, {home});
    ui().processEvents();
    session.LinkPartnerDirectory = w.txt_RequestAcknowledged;
    if (!session.LinkPartnerDirectory.isEmpty())
        ImportFromBrevant(groups.analysis, session, groups.settings);
}

void mnu_BRLink_Click(const StateGroups& groups, int index) {
    Session& session = groups.session;
    if (index == 1) {
        RequestSiblingLink(groups);
        return;
    }
    if (index != 2)
        return;
    ui().setHourglass(true);
    RequestSiblingLink(groups);
    if (session.LinkPartnerDirectory.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("Open Brevant Analysis");
        request.filter = QStringLiteral("Brevant Files (*.brv)|*.brv| (*.dat)|*.dat");
        request.fileName = QStringLiteral("*.brv");
        request.mustExist = true;
        ui().setHourglass(false);
        const std::optional<QString> chosen = ui().openFileName(request);
        if (!chosen || chosen->trimmed().isEmpty())
            return;
        QString path = chosen->trimmed();
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".brv");
        session.LinkPartnerDirectory = partnerFolderPath(QFileInfo(path).absolutePath());
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            MsgBox(QStringLiteral("Please associate the 'dat' file extension with brevant.exe"));
            return;
        }
        RequestSiblingLink(groups);
    }
    ui().setHourglass(false);
}

#include "app/LinkTransport.h"

#include "platform/TextEscape.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

QByteArray encodeLinkMessage(const LinkMessage& message) {
    QStringList parts{message.kind};
    for (const QString& f : message.fields)
        parts << escapeTabsAndLines(f);
    return parts.join(QLatin1Char('\t')).toUtf8() + '\n';
}

bool takeLinkMessages(QByteArray& buffer, QList<LinkMessage>& messages) {
    for (;;) {
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0)
            return buffer.size() <= kMaxLinkLine;
        if (end > kMaxLinkLine)
            return false;
        QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList parts = QString::fromUtf8(line).split(QLatin1Char('\t'));
        LinkMessage m{parts.first(), {}};
        for (qsizetype i = 1; i < parts.size(); ++i)
            m.fields << unescapeTabsAndLines(parts[i]);
        messages << m;
    }
}

LinkServer::LinkServer(PokeHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &LinkServer::onNewConnection);
}

LinkServer::~LinkServer() {
    server_->close();
}

bool LinkServer::listen(const QString& path) {
    if (server_->listen(path))
        return true;
    if (server_->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // A socket file that no one answers on is what a program that ended left behind.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(200)) {
        probe.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(path);
    return server_->listen(path);
}

bool LinkServer::isListening() const {
    return server_->isListening();
}

QString LinkServer::socketPath() const {
    return server_->fullServerName();
}

bool LinkServer::poke(const QString& item, const QString& text) {
    if (!serving_)
        return false;
    serving_->write(encodeLinkMessage({QStringLiteral("POKE"), {item, text}}));
    serving_->flush();
    return true;
}

void LinkServer::onNewConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] { onReadyRead(s); });
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
}

void LinkServer::onReadyRead(QLocalSocket* socket) {
    QByteArray buffer = socket->property("linkBuffer").toByteArray() + socket->readAll();
    QList<LinkMessage> messages;
    const bool ok = takeLinkMessages(buffer, messages);
    socket->setProperty("linkBuffer", buffer);
    for (const LinkMessage& m : messages) {
        if (m.kind != QLatin1String("POKE")) {
            continue;  // answers to our own pokes need nothing more
        }
        QString refusal;
        if (m.fields.size() != 2) {
            refusal = QStringLiteral("A poke names an item and its text.");
        } else {
            serving_ = socket;
            refusal = handler_ ? handler_(m.fields[0], m.fields[1]) : QStringLiteral("No handler.");
            serving_ = nullptr;
        }
        socket->write(refusal.isEmpty() ? encodeLinkMessage({QStringLiteral("ACK"), {}})
                                        : encodeLinkMessage({QStringLiteral("NAK"), {refusal}}));
        socket->flush();
    }
    if (!ok) {
        socket->write(
            encodeLinkMessage({QStringLiteral("NAK"), {QStringLiteral("Line too long.")}}));
        socket->flush();
        socket->disconnectFromServer();
    }
}

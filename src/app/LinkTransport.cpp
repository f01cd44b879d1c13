#include "app/LinkTransport.h"

#include "platform/TextEscape.h"

#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include "platform/Profile.h"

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

QString linkSocketPath(const QString& service) {
    return windowsFolder() + QLatin1Char('/') + service.toLower() + QStringLiteral(".link");
}

LinkClient::LinkClient(LinkServer::PokeHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

LinkClient::~LinkClient() {
    close();
}

bool LinkClient::open(const QString& path) {
    close();
    socket_ = new QLocalSocket(this);
    socket_->connectToServer(path);
    if (socket_->waitForConnected(1000))
        return true;
    close();
    return false;
}

void LinkClient::close() {
    if (!socket_)
        return;
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    buffer_.clear();
}

bool LinkClient::isOpen() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

LinkClient::Result LinkClient::poke(const QString& item, const QString& text, int timeoutMs) {
    if (!isOpen())
        return Result::NoPartner;
    QLocalSocket* socket = socket_;
    QEventLoop loop;
    Result result = Result::TimedOut;
    bool done = false;
    const auto finish = [&](Result r) {
        if (done)
            return;
        done = true;
        result = r;
        loop.quit();
    };
    const auto readMessages = [&] {
        buffer_ += socket->readAll();
        QList<LinkMessage> messages;
        if (!takeLinkMessages(buffer_, messages)) {
            finish(Result::Refused);
            return;
        }
        for (const LinkMessage& m : messages) {
            if (m.kind == QLatin1String("POKE")) {
                const QString refusal = m.fields.size() != 2
                                            ? QStringLiteral("A poke names an item and its text.")
                                        : handler_ ? handler_(m.fields[0], m.fields[1])
                                                   : QStringLiteral("No handler.");
                socket->write(refusal.isEmpty()
                                  ? encodeLinkMessage({QStringLiteral("ACK"), {}})
                                  : encodeLinkMessage({QStringLiteral("NAK"), {refusal}}));
                socket->flush();
            } else if (m.kind == QLatin1String("ACK")) {
                finish(Result::Acknowledged);
            } else if (m.kind == QLatin1String("NAK")) {
                finish(Result::Refused);
            }
        }
    };
    const QMetaObject::Connection ready =
        connect(socket, &QLocalSocket::readyRead, &loop, readMessages);
    const QMetaObject::Connection gone =
        connect(socket, &QLocalSocket::disconnected, &loop, [&] { finish(Result::NoPartner); });
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&] { finish(Result::TimedOut); });

    socket->write(encodeLinkMessage({QStringLiteral("POKE"), {item, text}}));
    socket->flush();
    timer.start(timeoutMs);
    if (socket->bytesAvailable() > 0)
        readMessages();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(ready);
    disconnect(gone);
    return result;
}

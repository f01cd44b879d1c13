#pragma once
// The link with the sibling program over a local socket. A message is one
// line of UTF-8 text, its fields separated by tabs (a backslash, tab or line
// break inside a field is written \\, \t, \n or \r):
//   POKE <tab> item <tab> text     set the partner's item (a text box) to text
//   ACK                            the poke was taken
//   NAK <tab> reason               the poke was refused
// While it handles a poke a side may poke back on the same connection before
// it answers, as the acknowledgement of a link request does.
// The socket file lives in the user's own settings folder and is open to the
// current user only.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

struct LinkMessage {
    QString kind;  // "POKE", "ACK", "NAK"
    QStringList fields;
    bool operator==(const LinkMessage&) const = default;
};

// One line, with its line feed.
QByteArray encodeLinkMessage(const LinkMessage& message);
// Takes the complete lines off the front of buffer; false when the buffer holds
// a line longer than the limit (the connection should then be dropped).
bool takeLinkMessages(QByteArray& buffer, QList<LinkMessage>& messages);
constexpr qsizetype kMaxLinkLine = 64 * 1024;

// Our end of the link: a server on the local socket. Each poke is handed to
// the handler, which answers with an empty text to accept it or a reason to
// refuse it; during the handler, poke() sends on the poking connection.
class LinkServer : public QObject {
    Q_OBJECT
public:
    using PokeHandler = std::function<QString(const QString& item, const QString& text)>;
    explicit LinkServer(PokeHandler handler, QObject* parent = nullptr);
    ~LinkServer() override;

    // Listens at a socket path; a stale socket file left by a program that
    // ended is replaced, a live one is not.
    bool listen(const QString& path);
    bool isListening() const;
    QString socketPath() const;
    // Sends a poke on the connection whose poke is being handled; false when there is none.
    bool poke(const QString& item, const QString& text);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    PokeHandler handler_;
    QLocalServer* server_;
    QPointer<QLocalSocket> serving_;
};

// The socket at which the program with that service name (its executable's
// name, as "velmoran" or "BREVANT") serves its link: in the settings folder,
// which the user's programs share.
QString linkSocketPath(const QString& service);

// Our end of a conversation with a partner's server: a poke waits for the
// partner's answer at most the time-out; pokes the partner sends back on the
// same connection meanwhile go to the handler and are answered. Only the
// program's own requests run inside the wait, no user input.
class LinkClient : public QObject {
    Q_OBJECT
public:
    enum class Result { Acknowledged, Refused, TimedOut, NoPartner };
    explicit LinkClient(LinkServer::PokeHandler handler, QObject* parent = nullptr);
    ~LinkClient() override;

    // Closes any earlier conversation and connects to the partner's socket.
    bool open(const QString& path);
    void close();
    bool isOpen() const;
    Result poke(const QString& item, const QString& text, int timeoutMs);

private:
    LinkServer::PokeHandler handler_;
    QLocalSocket* socket_ = nullptr;
    QByteArray buffer_;
};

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

#include "fake_store/fake_store_connection.h"

#include <QTcpSocket>
#include <QUrl>

#include <optional>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace {

// Large bodies are read and queued piece by piece, so serving one costs little memory.
constexpr qint64 CHUNK_SIZE = 64 * 1024;
constexpr qint64 SEND_WINDOW = 256 * 1024;
constexpr qsizetype REQUEST_HEAD_LIMIT = 64 * 1024;

QByteArray reason_phrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

std::optional<StoreRequest> parse_request_head(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> request_line = lines.first().trimmed().split(' ');
    if (request_line.size() != 3)
        return std::nullopt;

    StoreRequest request;
    request.method = request_line[0];
    QByteArray target = request_line[1];
    if (const qsizetype query = target.indexOf('?'); query >= 0)
        target.truncate(query);
    request.path = QUrl::fromPercentEncoding(target);
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QByteArray &line = lines[index];
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(),
                                   line.mid(colon + 1).trimmed());
    }
    return request;
}

} // namespace

FakeStoreConnection::FakeStoreConnection(QTcpSocket *socket, FakeStoreState &state, QObject *parent)
    : QObject(parent)
    , socket(socket)
    , state(state)
{
    socket->setParent(this);
    stall_timer.setSingleShot(true);
    stall_timer.setInterval(state.options().stall_limit);
    connect(&stall_timer, &QTimer::timeout, this, &FakeStoreConnection::end_connection);
    connect(socket, &QTcpSocket::readyRead, this, &FakeStoreConnection::read_request);
    connect(socket, &QTcpSocket::bytesWritten, this, &FakeStoreConnection::send_body);
    connect(socket, &QTcpSocket::errorOccurred, this, &FakeStoreConnection::end_connection);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // A TLS connection arrives only after its handshake, perhaps with the request already in.
    read_request();
}

void FakeStoreConnection::read_request()
{
    // The connection is kept alive, as the real store's is: a request that arrives while the
    // one before is answered waits its turn.
    request_head.append(socket->readAll());
    if (answering)
        return;
    const qsizetype head_end = request_head.indexOf("\r\n\r\n");
    if (head_end < 0) {
        if (request_head.size() > REQUEST_HEAD_LIMIT)
            end_connection();
        return;
    }
    // The program's requests carry no body, so the next request starts right after the head.
    const std::optional<StoreRequest> request = parse_request_head(request_head.left(head_end));
    request_head.remove(0, head_end + 4);
    if (!request) {
        end_connection();
        return;
    }
    answering = true;
    body_done = false;
    answer = state.respond_to(*request);
    begin_answer();
}

void FakeStoreConnection::begin_answer()
{
    if (answer.delivery == StoreFault::Delivery::StallBeforeHead) {
        stall_timer.start();
        return;
    }
    const qint64 size = answer.body->size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' +
                      reason_phrase(answer.status) + "\r\n";
    head += "Content-Type: " + answer.content_type + "\r\n";
    const QByteArray content_length = answer.content_length.value_or(QByteArray::number(size));
    if (!content_length.isEmpty())
        head += "Content-Length: " + content_length + "\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    if (!answer.content_encoding.isEmpty())
        head += "Content-Encoding: " + answer.content_encoding + "\r\n";
    if (answer.status == 200)
        head += "Accept-Ranges: bytes\r\nCache-Control: max-age=3600\r\n";
    // A body cut short ends its connection, which is how the client can tell.
    head += keeps_alive() ? "Connection: keep-alive\r\nKeep-Alive: timeout=61\r\n\r\n"
                          : "Connection: close\r\n\r\n";
    socket->write(head);
    body_left = answer.delivery == StoreFault::Delivery::Whole ? size : size / 2;
    send_body();
}

void FakeStoreConnection::send_body()
{
    if (!answer.body || body_done)
        return;
    while (body_left > 0 && socket->bytesToWrite() < SEND_WINDOW) {
        const QByteArray chunk = answer.body->read(qMin(CHUNK_SIZE, body_left));
        if (chunk.isEmpty()) {
            // The file on disk shrank while being served.
            end_connection();
            return;
        }
        socket->write(chunk);
        body_left -= chunk.size();
    }
    if (body_left > 0)
        return;

    switch (answer.delivery) {
    case StoreFault::Delivery::Whole:
        if (!keeps_alive()) {
            body_done = true;
            socket->disconnectFromHost();
            break;
        }
        body_done = true;
        answering = false;
        // The next request may already be waiting.
        read_request();
        break;
    case StoreFault::Delivery::ShortBody:
        body_done = true;
        // Sends what is still queued, then ends the stream cleanly.
        socket->disconnectFromHost();
        break;
    case StoreFault::Delivery::StallMidBody:
        body_done = true;
        stall_timer.start();
        break;
    case StoreFault::Delivery::CloseMidBody:
        // Reset only once the first half has left, so the client sees the break mid-body.
        if (socket->bytesToWrite() == 0) {
            body_done = true;
            reset_connection();
        }
        break;
    case StoreFault::Delivery::StallBeforeHead:
        break;
    }
}

bool FakeStoreConnection::keeps_alive() const
{
    // A body cut short, or one of a length not announced truly, ends with its connection, which
    // is how the client can tell where it ends.
    return answer.delivery == StoreFault::Delivery::Whole && !answer.content_length;
}

void FakeStoreConnection::reset_connection()
{
    // With a zero linger time, closing sends a reset instead of a clean end of stream.
    const linger no_linger{1, 0};
    ::setsockopt(socket->socketDescriptor(), SOL_SOCKET, SO_LINGER,
                 reinterpret_cast<const char *>(&no_linger), sizeof no_linger);
    end_connection();
}

void FakeStoreConnection::end_connection()
{
    socket->abort();
    deleteLater();
}

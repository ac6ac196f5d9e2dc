#pragma once

#include <QObject>

class FakeStoreState;
class QTcpServer;

// The listening side of the stand-in store; it and its connections live in the store's thread.
class FakeStoreServer : public QObject {
    Q_OBJECT

public:
    explicit FakeStoreServer(FakeStoreState &state);

    // Listens on 127.0.0.1 only (0 picks a free port); returns the port, or 0 when it cannot.
    quint16 listen(quint16 port);

private:
    QTcpServer *create_listener();
    void accept_connections();

    FakeStoreState &state;
    QTcpServer *listener = nullptr;
};

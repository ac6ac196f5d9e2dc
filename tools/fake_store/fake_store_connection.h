#pragma once

#include "fake_store/fake_store_state.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// One client connection of the stand-in store: reads one request, answers it the way the
// requested object's fault says, and closes. Deletes itself when the connection is over.
class FakeStoreConnection : public QObject {
    Q_OBJECT

public:
    FakeStoreConnection(QTcpSocket *socket, FakeStoreState &state, QObject *parent);

private:
    void read_request();
    void begin_answer();
    void send_body();
    void reset_connection();
    void end_connection();

    QTcpSocket *socket;
    FakeStoreState &state;
    QByteArray request_head;
    bool answering = false;
    StoreAnswer answer;
    qint64 body_left = 0;
    bool body_done = false;
    QTimer stall_timer;
};

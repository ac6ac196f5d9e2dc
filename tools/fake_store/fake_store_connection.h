#pragma once

#include "fake_store/fake_store_state.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// One client connection of the stand-in store: reads requests one after the other and answers
// each the way the requested object's fault says, keeping the connection open after a whole
// answer as the real store does. Deletes itself when the connection is over.
class FakeStoreConnection : public QObject {
    Q_OBJECT

public:
    FakeStoreConnection(QTcpSocket *socket, FakeStoreState &state, QObject *parent);

private:
    void read_request();
    void begin_answer();
    void send_body();
    bool keeps_alive() const;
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

#pragma once

#include "support/dialog_closer.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Answers every message dialog the program opens, for as long as it lives, the way a user
// would, and keeps what each one showed. Unlike a single DialogCloser it also answers a dialog
// that follows the expected one, so that an extra dialog is counted instead of blocking the
// program for good.
class DialogAnswers : public QObject {
public:
    // `inspect` runs while each dialog is open, before it is answered.
    explicit DialogAnswers(std::function<void(QWidget *dialog)> inspect);
    ~DialogAnswers();

    // The dialogs opened since the last forget(), each with what it showed, in order.
    const std::vector<std::unique_ptr<DialogCloser>> &dialogs() const { return closers; }
    void forget() { closers.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QWidget *)> inspect;
    std::vector<std::unique_ptr<DialogCloser>> closers;
};

#include "soak/dialog_answers.h"

#include "app/message_dialog.h"

#include <QCoreApplication>
#include <QEvent>

DialogAnswers::DialogAnswers(std::function<void(QWidget *dialog)> inspect)
    : inspect(std::move(inspect))
{
    QCoreApplication::instance()->installEventFilter(this);
}

DialogAnswers::~DialogAnswers()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool DialogAnswers::eventFilter(QObject *watched, QEvent *event)
{
    // Each closer answers the next modal dialog it finds, which is the one just shown.
    if (event->type() == QEvent::Show && qobject_cast<MessageDialog *>(watched) != nullptr)
        closers.push_back(std::make_unique<DialogCloser>(inspect));
    return false;
}

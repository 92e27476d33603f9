/*
 * Key presses with Alt and a character are swallowed by an event filter owned by the field it
 * watches, before the field can type them; IsAltLetter decides which presses those are.
 */
#include "core/AltLetters.h"

#include <QKeyEvent>
#include <QWidget>

namespace zor {

namespace {

class AltLettersOut : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && IsAltLetter(*static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool IsAltLetter(const QKeyEvent& key)
{
    return (key.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == Qt::AltModifier && !key.text().isEmpty();
}

void KeepAltLettersOut(QWidget& field)
{
    // The filter is a child of the field, so it is deleted along with the field.
    field.installEventFilter(new AltLettersOut(&field));
}

} // namespace zor

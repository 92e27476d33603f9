/*
 * A password prompt with a label, a password field and OK and Cancel buttons in a grid, placed
 * over the session window it is given. OK accepts and leaves the typed text in Text1. Cancel, Esc
 * and closing the window all clear the field before the dialog ends, so the next showing starts
 * empty. When a session window is given, the dialog is centred over it at construction, at each
 * show and at each activation.
 */
#include "settings/fPropLock.h"

#include "core/WindowUtils.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zor {

fPropLock::fPropLock(QWidget* sessionWindow)
    : QDialog(sessionWindow), Label1(new QLabel(QStringLiteral("Password"), this)), Text1(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("&OK"), this)),
      Command2(new QPushButton(QStringLiteral("&Cancel"), this)), sessionWindow_(sessionWindow)
{
    setObjectName(QStringLiteral("fPropLock"));
    setWindowTitle(QStringLiteral("Password required"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1->setObjectName(QStringLiteral("Text1"));
    MakePasswordBox(*Text1);
    Command1->setObjectName(QStringLiteral("Command1"));
    // OK is the default button, so Enter in the password field answers like OK.
    Command1->setDefault(true);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Text1, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons, 1, 0, 1, 2);

    connect(Command1, &QPushButton::clicked, this, &fPropLock::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fPropLock::Command2_Click);
    // Sizing comes before CenterForm so the dialog is centred at its final size.
    FitCaption(*this);
    adjustSize();
    CenterForm(*this);
    // The hook re-centres the dialog over the session window each time it is activated, keeping it
    // whole on the screen (see the placement tests).
    if (sessionWindow)
        CenterOverWindowOnActivation(*this, *sessionWindow);
}

void fPropLock::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred again at each show, because the session window may have moved since
    // construction.
    if (sessionWindow_)
        CenterOverWindow(*this, *sessionWindow_);
    // Focus goes to the password field so typing can begin at once.
    Text1->setFocus();
}

void fPropLock::closeEvent(QCloseEvent* event)
{
    // Closing by the title bar clears the field the same way Cancel does.
    Text1->clear();
    QDialog::closeEvent(event);
}

// Esc answers like Cancel.
void fPropLock::reject()
{
    Text1->clear();
    QDialog::reject();
}

void fPropLock::Command1_Click()
{
    accept();
}

void fPropLock::Command2_Click()
{
    reject();
}

} // namespace zor

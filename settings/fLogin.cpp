/*
 * Runs the modal log-on dialog, which collects a user ID, a password and, when two or more
 * accounts are listed, an account. A single instance, parented to the session window, is created
 * on first use. The constructor lays out the fixed rows, links the automatic replies to the boxes
 * and runs Form_Load once. Form_Activate runs on each program-driven show to size the form around
 * the account list and clear the password. Log On stores the values and saves the configuration,
 * and Cancel flags the log-on as cancelled; Escape and the close box do nothing.
 */
#include "settings/fLogin.h"

#include "core/AltLetters.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Twips.h"
#include "core/WindowUtils.h"
#include "session/AutoReplies.h"
#include "session/fConnection.h"
#include "settings/ConfigFile.h"
#include "settings/Properties.h"
#include "settings/ReplyLists.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>

namespace zor {

namespace {

// The layout in twips: the account list is shown from two accounts on.
constexpr int FormWidth = 4575;
// The extra 500 twips with the list make room for the 555-twip account list at 1200, which ends at
// 1755, above the buttons at 1845.
constexpr int HeightWithoutList = 2335;
constexpr int HeightWithList = 2835;
constexpr int ButtonTopWithoutList = 1245;
constexpr int ButtonTopWithList = 1845;
constexpr int ButtonWidth = 1335;
constexpr int ButtonHeight = 375;
constexpr int LabelLeft = 240;
constexpr int BoxLeft = 1320;
constexpr int BoxWidth = 3000;
constexpr int RowHeight = 315;

// Positions are given in twips; each of the four values is converted to pixels separately.
void Place(QWidget& control, int left, int top, int width, int height)
{
    control.setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// QListWidget has no setText, so the text step is compiled out for it.
template <typename Control> Control* Make(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    if constexpr (!std::is_same_v<Control, QListWidget>)
        control->setText(text);
    return control;
}

} // namespace

fLogin& fLogin::instance()
{
    // Created on the first call and never deleted. Its parent is the session window, so
    // fConnection::instance() is called first.
    static fLogin* dialog = new fLogin();
    return *dialog;
}

fLogin::fLogin() : QDialog(&fConnection::instance())
{
    setObjectName(QStringLiteral("fLogin"));
    setWindowTitle(QStringLiteral("Log On"));
    setModal(true);

    Label1 = Make<QLabel>(this, "Label1", QStringLiteral("User ID:"));
    // "POS" stays as the user ID unless Form_Load finds a stored one.
    Text1 = Make<QLineEdit>(this, "Text1", QStringLiteral("POS"));
    Label2 = Make<QLabel>(this, "Label2", QStringLiteral("Password:"));
    Text2 = Make<QLineEdit>(this, "Text2");
    MakePasswordBox(*Text2);
    for (QLineEdit* box : {Text1, Text2})
        KeepAltLettersOut(*box);
    Label3 = Make<QLabel>(this, "Label3", QStringLiteral("Account:"));
    lbAccountList = Make<QListWidget>(this, "lbAccountList");
    Command1 = Make<QPushButton>(this, "Command1", QStringLiteral("&Log On"));
    Command2 = Make<QPushButton>(this, "Command2", QStringLiteral("&Cancel"));
    Command1->setDefault(true);

    Place(*Label1, LabelLeft, 240, BoxLeft - LabelLeft, RowHeight);
    Place(*Text1, BoxLeft, 240, BoxWidth, RowHeight);
    Place(*Label2, LabelLeft, 720, BoxLeft - LabelLeft, RowHeight);
    Place(*Text2, BoxLeft, 720, BoxWidth, RowHeight);
    Place(*Label3, LabelLeft, 1200, BoxLeft - LabelLeft, RowHeight);
    Place(*lbAccountList, BoxLeft, 1200, BoxWidth, 555);

    connect(Command1, &QPushButton::clicked, this, &fLogin::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &fLogin::Command2_Click);

    // The automatic replies' placeholders read the boxes at match time.
    ReplyLink().UserId = [this] { return Text1->text(); };
    ReplyLink().Password = [this] { return Text2->text(); };
    ReplyLink().Account = [this] {
        // With no current item, the Account placeholder reads as empty.
        const QListWidgetItem* item = lbAccountList->currentItem();
        return item ? item->text() : QString();
    };
    // Runs once here, not on each show.
    Form_Load();
}

void fLogin::Form_Load()
{
    // LastUser is stored at a fixed width; trimming blanks and NULs recovers the typed name.
    const QString user = TrimBlanksAndNuls(LastUser);
    if (!user.isEmpty())
        Text1->setText(user);
    resize(TwipsToPixels(FormWidth), TwipsToPixels(HeightWithoutList));
    fConnection& session = fConnection::instance();
    PlaceUnderToolbar(*this, session, session.Toolbar ? session.Toolbar->height() : 0);
    // Selected so that typing replaces the shown ID.
    Text1->selectAll();
}

void fLogin::Form_Activate()
{
    const int accounts = lbAccountList->count();
    // A single account is selected but hidden; two or more show the list.
    const bool listShown = accounts >= 2;
    if (accounts >= 1)
        lbAccountList->setCurrentRow(0);
    lbAccountList->setVisible(listShown);
    Label3->setVisible(listShown);
    resize(TwipsToPixels(FormWidth), TwipsToPixels(listShown ? HeightWithList : HeightWithoutList));
    const int buttonTop = listShown ? ButtonTopWithList : ButtonTopWithoutList;
    Place(*Command1, BoxLeft, buttonTop, ButtonWidth, ButtonHeight);
    // The second button's left edge is 1320 + 1335 + 330 = 2985 twips, so its right edge is 4320,
    // level with the boxes' right edge (1320 + 3000).
    Place(*Command2, BoxLeft + ButtonWidth + 330, buttonTop, ButtonWidth, ButtonHeight);

    const fConnection& session = fConnection::instance();
    // Centred over the session window, whatever its current size.
    move(session.x() + (session.width() - width()) / 2, session.y() + (session.height() - height()) / 2);
    // Cleared on every show, so the password box never carries a value into the next log-on.
    Text2->clear();
}

void fLogin::Command1_Click()
{
    // An empty user ID keeps the dialog open with nothing stored.
    if (Text1->text().isEmpty())
        return;
    LastUser = FixedWidth(Text1->text(), ConfigLastUserWidth);
    LoginPassword = FixedWidth(Text2->text(), LoginPasswordWidth);
    // The configuration is saved before SetTempList runs and before the dialog closes.
    Properties::instance().SaveINI();
    SetTempList();
    Text1->setFocus();
    // Clears any earlier failure before the dialog is accepted.
    LogonFailed = VbFalse;
    done(Accepted);
}

void fLogin::Command2_Click()
{
    Text1->clear();
    Text1->setFocus();
    done(Rejected);
    LoginCancelled = VbTrue;
}

// Escape, which QDialog routes to reject, does nothing; only the two buttons end the dialog.
void fLogin::reject() {}

void fLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring from minimised. Only shows
    // the program asks for rerun the sizing and the password clear.
    if (!event->spontaneous())
        Form_Activate();
}

void fLogin::closeEvent(QCloseEvent* event)
{
    // The close box is ignored too.
    event->ignore();
}

} // namespace zor

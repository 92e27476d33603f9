/*
 * Tests of Dialogs: a prompt is shown as plain text, never as rich text. Each box is parented to
 * the window it was raised from, or to the session window given to SetParentWindow when no window
 * of the program is active. The tests drive the real dialogs with zero-delay timers and
 * test::WhenModal callbacks, which inspect the open modal widget and close it so the blocking call
 * returns.
 */
#include "core/Dialogs.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace zor;

namespace {

// Looks at the dialog that opens next, then closes it with Esc's answer.
template <typename D> Qt::TextFormat FormatOfNextDialog(const std::function<void()>& open)
{
    // AutoText stays the result if no dialog of type D opens or no label holds the prompt.
    Qt::TextFormat format = Qt::AutoText;
    // A zero-delay timer runs inside the dialog's own event loop, after open() has started
    // blocking.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const QLabel* label : dialog->template findChildren<QLabel*>()) {
            // Only the label showing this prompt, found by its "<B>", is checked; the dialog's
            // other labels are ignored.
            if (label->text().contains(QLatin1String("<B>")))
                format = label->textFormat();
        }
        dialog->reject();
    });
    open();
    return format;
}

} // namespace

TEST(Dialogs, HostPromptsAreNeverReadAsMarkup)
{
    Dialogs::ClearAnswerer();
    // Read as rich text, the prompt would show bold type and try to load an image; as plain text
    // its tags appear literally.
    const QString prompt = QStringLiteral("<B>ack orders <img src=\"/etc/hosts\">");
    EXPECT_EQ(FormatOfNextDialog<QInputDialog>([&] { Dialogs::InputBox(prompt, QStringLiteral("Title"), {}); }),
              Qt::PlainText);
    EXPECT_EQ(FormatOfNextDialog<QMessageBox>([&] { Dialogs::MsgBox(prompt, 0, QStringLiteral("Title")); }),
              Qt::PlainText);
}

TEST(Dialogs, EveryBoxStaysOverTheWindowItWasRaisedFrom)
{
    Dialogs::ClearAnswerer();
    QWidget session;
    session.resize(640, 480);
    session.show();
    Dialogs::SetParentWindow(&session);
    QDialog settings;
    settings.resize(300, 200);
    settings.move(120, 90);

    // Boxes raised from the modal settings window, as a refused field's
    // message, a reply list's new entry or a swatch's colour are.
    const std::pair<const char*, std::function<void()>> boxes[] = {
        {"message", [] { Dialogs::MsgBox(QStringLiteral("Port must be 1 to 65535"), Dialogs::Critical); }},
        {"input", [] { Dialogs::InputBox(QStringLiteral("Enter the account name."), QStringLiteral("Responses")); }},
        {"colour", [] { Dialogs::ChooseColour(Qt::red); }},
        {"font", [] { Dialogs::ChooseFont(QApplication::font()); }},
        {"open", [] { Dialogs::GetOpenFileName(QStringLiteral("Open Report"), "Text|*.txt", QDir::tempPath()); }},
        {"save", [] { Dialogs::GetSaveFileName(QStringLiteral("Save Report"), "Text|*.txt", QDir::tempPath()); }},
        {"folder", [] { Dialogs::GetFolder(QStringLiteral("Trace Folder"), QDir::tempPath()); }},
        {"printer",
         [] {
             Dialogs::ChoosePrinter({QStringLiteral("receipts"), QStringLiteral("labels")}, {});
         }},
    };
    const QWidget* owner = nullptr;
    for (const auto& entry : boxes) {
        SCOPED_TRACE(entry.first);
        const std::function<void()>& raise = entry.second;
        owner = nullptr;
        // The timer is tied to settings and fires once settings.exec() is running, so each box is
        // raised while settings is the active modal window.
        QTimer::singleShot(0, &settings, [&] {
            test::WhenModal([&](QWidget& box) {
                owner = box.parentWidget();
                box.close();
            });
            raise();
            // Accepting ends settings.exec(), so the loop can move on to the next box.
            settings.accept();
        });
        settings.exec();
        EXPECT_EQ(owner, &settings);
        // Raising a box must not move the window it was raised from.
        EXPECT_EQ(settings.pos(), QPoint(120, 90));
    }

    // Raised from no window of the program's own: over the session window.
    QApplication::setActiveWindow(nullptr);
    owner = nullptr;
    test::WhenModal([&](QWidget& box) {
        owner = box.parentWidget();
        static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    Dialogs::MsgBox(QStringLiteral("Connection closed"));
    EXPECT_EQ(owner, &session);
    // The parent is reset so later tests start without it.
    Dialogs::SetParentWindow(nullptr);
}

#include "core/Dialogs.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zor;

namespace {

// Looks at the dialog that opens next, then closes it with Esc's answer.
template <typename D> Qt::TextFormat FormatOfNextDialog(const std::function<void()>& open)
{
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (const QLabel* label : dialog->template findChildren<QLabel*>()) {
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
    const QString prompt = QStringLiteral("<B>ack orders <img src=\"/etc/hosts\">");
    EXPECT_EQ(FormatOfNextDialog<QInputDialog>([&] { Dialogs::InputBox(prompt, QStringLiteral("Title"), {}); }),
              Qt::PlainText);
    EXPECT_EQ(FormatOfNextDialog<QMessageBox>([&] { Dialogs::MsgBox(prompt, 0, QStringLiteral("Title")); }),
              Qt::PlainText);
}

TEST(Dialogs, AMessageBoxStaysOverTheWindowItWasRaisedFrom)
{
    Dialogs::ClearAnswerer();
    QWidget session;
    session.resize(640, 480);
    session.show();
    Dialogs::SetParentWindow(&session);
    QDialog settings;
    settings.resize(300, 200);
    settings.move(120, 90);

    // A box raised from the modal settings window, as a refused field's is.
    const QWidget* owner = nullptr;
    QTimer::singleShot(0, &settings, [&] {
        test::WhenModal([&](QWidget& box) {
            owner = box.parentWidget();
            static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
        });
        Dialogs::MsgBox(QStringLiteral("Port must be 1 to 65535"), Dialogs::Critical, QStringLiteral("Error"));
        settings.accept();
    });
    settings.exec();
    EXPECT_EQ(owner, &settings);
    EXPECT_EQ(settings.pos(), QPoint(120, 90));

    // Raised from no window of the program's own: over the session window.
    QApplication::setActiveWindow(nullptr);
    owner = nullptr;
    test::WhenModal([&](QWidget& box) {
        owner = box.parentWidget();
        static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    Dialogs::MsgBox(QStringLiteral("Connection closed"));
    EXPECT_EQ(owner, &session);
    Dialogs::SetParentWindow(nullptr);
}

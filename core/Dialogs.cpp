/*
 * Each dialog first asks the answerer a test may have set, and if there is one its reply is
 * returned and no window opens. Otherwise a modal Qt dialog is shown, owned by the window Owner()
 * picks. Message boxes read their icon, buttons and default button from the style bits and map the
 * clicked button back to an Answer. File dialogs translate the callers' "name|patterns" filters
 * with ToQtFilter. The answerer and the fallback parent are function-local statics shared by every
 * call here.
 */
#include "core/Dialogs.h"

#include "core/Fields.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace zor::Dialogs {

namespace {

// This stays empty until SetAnswerer is called, and ClearAnswerer empties it again.
Answerer& CurrentAnswerer()
{
    static Answerer answerer;
    return answerer;
}

// A QPointer reads as null once its widget is deleted, so a session window that has gone leaves no
// dangling owner.
QPointer<QWidget>& ParentWindow()
{
    static QPointer<QWidget> parent;
    return parent;
}

// A dialog belongs over the window it was raised from: the modal one the
// user works in (the settings window, a prompt), else the active one (the
// report viewer). Owned by the session window instead, a message box or a
// colour, font or file dialog raised from the settings window would bring
// the session window up over it until answered.
QWidget* Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // A popup is passed over. With neither a modal nor an active window, the owner is the window
    // set by SetParentWindow, or none.
    if (QWidget* active = QApplication::activeWindow(); active && active->windowType() != Qt::Popup)
        return active;
    return ParentWindow();
}

std::optional<QVariant> Answered(const Request& request)
{
    // A null optional tells the caller to show the real dialog.
    if (!CurrentAnswerer())
        return std::nullopt;
    return CurrentAnswerer()(request);
}

QMessageBox::Icon IconOf(int style)
{
    // Bits 0x70 pick the icon. For style 52 (YesNo 4 + Exclamation 48), 52 & 0x70 = 48 gives a
    // warning icon. 80, 96 and 112 give no icon.
    switch (style & 0x70) {
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Pairs a Qt button with the Answer that MsgBox returns for it.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    Answer answer;
};

QList<ButtonSpec> ButtonsOf(int style)
{
    // The low three bits pick the buttons. For style 52, 52 & 7 = 4 gives Yes and No, while 6 and
    // 7 fall back to OK alone.
    switch (style & 7) {
    case OKCancel:
        return {{QMessageBox::Ok, OK}, {QMessageBox::Cancel, Cancel}};
    case AbortRetryIgnore:
        return {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
    case YesNoCancel:
        return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
    case YesNo:
        return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}};
    case RetryCancel:
        return {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}};
    default:
        return {{QMessageBox::Ok, OK}};
    }
}

} // namespace

void SetAnswerer(Answerer answerer)
{
    CurrentAnswerer() = std::move(answerer);
}
void ClearAnswerer()
{
    CurrentAnswerer() = nullptr;
}
void SetParentWindow(QWidget* parent)
{
    ParentWindow() = parent;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    if (auto answer = Answered({Request::MessageBox, prompt, title, {}, {}, style}))
        return answer->toInt();
    QMessageBox box(IconOf(style), title, prompt, QMessageBox::NoButton, Owner());
    box.setTextFormat(Qt::PlainText);
    const QList<ButtonSpec> buttons = ButtonsOf(style);
    for (const ButtonSpec& spec : buttons)
        box.addButton(spec.button);
    // DefaultButton3 is tested first, so it wins when both bits are set. Style 259 (YesNoCancel +
    // DefaultButton2) gives index 1, which is No. An index past the last button leaves the default
    // to Qt.
    const int defaultIndex = (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].button);
    box.exec();
    // A box closed without a button matches no entry here, so the loops below decide the answer.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const ButtonSpec& spec : buttons)
        if (spec.button == clicked)
            return spec.answer;
    // Closed by Esc or the frame: the box's cancel answer, else its only one.
    for (const ButtonSpec& spec : buttons)
        if (spec.answer == Cancel || spec.answer == No)
            return spec.answer;
    // Only OK-only and Abort/Retry/Ignore get this far, giving OK or Abort. For Yes/No/Cancel, the
    // loop above meets No before Cancel and returns No.
    return buttons.front().answer;
}

QString InputBox(const QString& prompt, const QString& title, const QString& initial)
{
    if (auto answer = Answered({Request::InputBox, prompt, title, initial, {}, 0}))
        return answer->toString();
    QInputDialog dialog(Owner());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    // The prompt comes from the host: never let it be read as markup.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // A cancel and an accepted empty entry both give an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString ToQtFilter(const QString& filter)
{
    // Pairs of "name|patterns"; the file dialog reads the patterns from the
    // parentheses of each entry.
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList entries;
    // Parts are taken two at a time, and a trailing name without patterns is dropped.
    // "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

QString GetOpenFileName(const QString& title, const QString& filter, const QString& initialFolder)
{
    if (auto answer = Answered({Request::OpenFile, {}, title, initialFolder, filter, 0}))
        return answer->toString();
    return QFileDialog::getOpenFileName(Owner(), title, initialFolder, ToQtFilter(filter));
}

QString GetSaveFileName(const QString& title, const QString& filter, const QString& initialFolder,
                        QString* chosenFilter)
{
    // The entries' names stand at the even places of "name|patterns|...".
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QString path;
    QString chosen;
    if (auto answer = Answered({Request::SaveFile, {}, title, initialFolder, filter, 0})) {
        const QStringList given = answer->toStringList();
        // A plain string answer converts to a one-element list, giving the path and the first
        // entry's name.
        path = given.value(0);
        chosen = given.size() > 1 ? given[1] : parts.value(0);
    } else {
        const QString entries = ToQtFilter(filter);
        QString selected;
        path = QFileDialog::getSaveFileName(Owner(), title, initialFolder, entries, &selected);
        // Entry k of the Qt list comes from the name at part 2k. "All (*.*)" at index 1 gives
        // parts[2], "All". An unmatched filter (-1) gives the first name.
        const qsizetype index = entries.split(QStringLiteral(";;")).indexOf(selected);
        chosen = parts.value(2 * std::max<qsizetype>(0, index));
    }
    if (chosenFilter)
        *chosenFilter = chosen;
    return path;
}

QString GetFolder(const QString& title, const QString& initialFolder)
{
    if (auto answer = Answered({Request::Folder, {}, title, initialFolder, {}, 0}))
        return answer->toString();
    return QFileDialog::getExistingDirectory(Owner(), title, initialFolder);
}

std::optional<QColor> ChooseColour(const QColor& initial)
{
    // The test sees the colour as its name string; an invalid QVariant means cancelled.
    if (auto answer = Answered({Request::Colour, {}, {}, initial.name(), {}, 0})) {
        if (!answer->isValid())
            return std::nullopt;
        return answer->value<QColor>();
    }
    const QColor colour = QColorDialog::getColor(initial, Owner());
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<QFont> ChooseFont(const QFont& initial)
{
    // The font reaches the test as its toString() form; an invalid QVariant means cancelled.
    if (auto answer = Answered({Request::Font, {}, {}, initial.toString(), {}, 0})) {
        if (!answer->isValid())
            return std::nullopt;
        return answer->value<QFont>();
    }
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, Owner());
    if (!ok)
        return std::nullopt;
    return font;
}

QString ChoosePrinter(const QStringList& printers, const QString& current)
{
    if (auto answer = Answered({Request::Printer, printers.join(QLatin1Char('\n')), PrintTitle, current, {}, 0}))
        return answer->toString();
    // With no printers, no dialog is shown and the result is empty.
    if (printers.isEmpty())
        return QString();
    bool ok = false;
    // A current printer missing from the list gives indexOf -1, which is clamped so the first
    // printer is preselected. The list cannot be edited.
    const QString chosen =
        QInputDialog::getItem(Owner(), PrintTitle, QStringLiteral("Printer:"), printers,
                              std::max<int>(0, static_cast<int>(printers.indexOf(current))), false, &ok);
    return ok ? chosen : QString();
}

} // namespace zor::Dialogs

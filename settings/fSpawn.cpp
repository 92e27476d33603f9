/*
 * A launcher that lists the program folder's *.ntt configurations and lets the user launch, copy,
 * create or remove one; Choose runs it modally and returns the name picked. Names typed or picked
 * pass through ConfigNameRule before any file is touched. Copy, New and Remove turn their request
 * into a list of FileChange entries: the configuration plus its "_printers.dat" and "_comm.dat"
 * companions. ApplyAll then writes or removes every entry, or puts back what each file held if one
 * step fails. DefaultConfigBytes produces default.ntt's contents by briefly switching the shared
 * session state to the defaults and restoring it afterwards.
 */
#include "settings/fSpawn.h"

#include "core/Appearance.h"
#include "core/Dialogs.h"
#include "core/FileSave.h"
#include "core/ProgramFolder.h"
#include "core/SessionLink.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Twips.h"
#include "core/WindowUtils.h"
#include "settings/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <vector>

namespace zor {

namespace {

// default.ntt is the template that New copies and the one configuration that Remove refuses.
const QString DefaultConfig = QStringLiteral("default.ntt");
const QString Caption = QStringLiteral("Launch ZOR GUI Connection");
const QLatin1String CompanionEndings[] = {QLatin1String("_printers.dat"), QLatin1String("_comm.dat")};

// An empty optional means the file could not be opened; an existing empty file gives an empty but
// present array.
std::optional<QByteArray> ReadWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// One file of a set: its new bytes, or nothing to remove it.
struct FileChange {
    QString path;
    std::optional<QByteArray> bytes;
};

// Makes every change or none: what each file held is kept and put back when
// a later change fails, so no half-copied or half-removed set is left.
bool ApplyAll(const std::vector<FileChange>& changes)
{
    // The entries hold the original state of each file already changed, in order, so the undo
    // below runs newest first.
    std::vector<FileChange> before;
    for (const FileChange& change : changes) {
        const bool existed = QFile::exists(change.path);
        // A file that did not exist is recorded with no bytes, so undoing it removes the file
        // instead of writing it.
        FileChange old{change.path, existed ? ReadWhole(change.path) : std::nullopt};
        // A file that exists but cannot be read could not be restored, so it is left untouched and
        // the earlier changes are undone.
        if (existed && !old.bytes) {
            Dialogs::MsgBox(QStringLiteral("Unable to read ") + change.path, Dialogs::Critical,
                            QStringLiteral("ERROR"));
        } else if (change.bytes ? SaveFileWhole(change.path, *change.bytes) : !existed || RemoveFile(change.path)) {
            before.push_back(std::move(old));
            continue;
        }
        // Only changes already made are undone; the failing change was never added to before.
        for (auto undo = before.rbegin(); undo != before.rend(); ++undo) {
            if (undo->bytes)
                SaveFileWhole(undo->path, *undo->bytes);
            else
                QFile::remove(undo->path);
        }
        return false;
    }
    return true;
}

// The companions of the destination follow the source's: a copy, or none,
// so a new configuration never takes another's printers or serial port.
void AddCompanions(std::vector<FileChange>& changes, const QString& source, const QString& destination)
{
    // For each ending the destination's companion is its base name plus that ending; for example,
    // shop.ntt's serial file is shop_comm.dat.
    for (QLatin1String ending : CompanionEndings) {
        const QString to = ProgramFile(CompanionBaseName(destination) + ending);
        // An empty source, or a source with no such companion, gives no bytes, which ApplyAll
        // treats as a removal.
        const std::optional<QByteArray> bytes =
            source.isEmpty() ? std::nullopt : ReadWhole(ProgramFile(CompanionBaseName(source) + ending));
        // An entry is added only when there is something to copy or an existing file to remove, so
        // a companion absent on both sides adds nothing.
        if (bytes || QFile::exists(to))
            changes.push_back({to, bytes});
    }
}

// A name of the list or typed into Text1 that names a configuration file of
// the program folder; otherwise the user is told why not.
bool IsConfigName(const QString& name)
{
    // A name is accepted only when ConfigNameRule returns that exact name. A name the rule would
    // turn into a different file name is refused rather than silently changed.
    const ConfigName rule = ConfigNameRule(name);
    if (!rule.file.isEmpty() && rule.file == name)
        return true;
    // The rule's own refusal is shown when it gives one; otherwise a generic message names the
    // text.
    Dialogs::MsgBox(rule.refusal.isEmpty()
                        ? QStringLiteral("\"") + name + QStringLiteral("\" is not the name of a configuration file.")
                        : rule.refusal,
                    Dialogs::Exclamation, QStringLiteral("Warning"));
    return false;
}

bool Exists(const QString& name)
{
    // The name is looked up in the program folder, not the working directory.
    if (QFile::exists(ProgramFile(name)))
        return true;
    Dialogs::MsgBox(QStringLiteral("There is no configuration ") + name + QLatin1Char('.'), Dialogs::Exclamation,
                    QStringLiteral("Warning"));
    return false;
}

} // namespace

QByteArray DefaultConfigBytes()
{
    // The defaults are set on the shared state, written, and the session's
    // own values put back, with the session window told of nothing.
    const SessionSettings settings = Settings;
    const auto attrs = EntityAttrs;
    const qint16 secure = SecureConnection, suppressLF = SuppressLF, exitOnDisconnect = ExitOnDisconnect;
    const qint32 fore = InputForeColor, back = InputBackColor;
    const std::optional<float> savedWidth = SavedWindowWidth;
    const qint16 savedHeight = SavedWindowHeight;
    SessionLink& link = Link();
    // std::exchange leaves nullptr in both callbacks while the defaults are applied and written,
    // and the old callbacks are put back afterwards.
    const auto resize = std::exchange(link.ResizeWindow, nullptr);
    const auto colours = std::exchange(link.ApplyInputColours, nullptr);

    SetDefaultAppearance();
    // The saved window size is fixed at 640 by 480 pixels, stored in twips.
    SavedWindowWidth = static_cast<float>(PixelsToTwips(640));
    SavedWindowHeight = static_cast<qint16>(PixelsToTwips(480));
    const QByteArray bytes =
        WriteConfig({FixedWidth(QStringLiteral("MS Sans Serif"), ConfigFontNameWidth), 0, 0, 0, 0});

    link.ResizeWindow = resize;
    link.ApplyInputColours = colours;
    Settings = settings;
    EntityAttrs = attrs;
    SecureConnection = secure;
    SuppressLF = suppressLF;
    ExitOnDisconnect = exitOnDisconnect;
    InputForeColor = fore;
    InputBackColor = back;
    SavedWindowWidth = savedWidth;
    SavedWindowHeight = savedHeight;
    return bytes;
}

fSpawn::fSpawn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fSpawn"));
    setWindowTitle(Caption);
    setModal(true);
    Label1 = new QLabel(QStringLiteral("Available Configurations"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    Label2 = new QLabel(QStringLiteral("Configuration to Launch"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    auto* buttons = new QVBoxLayout;
    const QString captions[] = {QStringLiteral("&Launch"), QStringLiteral("C&opy"), QStringLiteral("&Remove"),
                                QStringLiteral("&Close"), QStringLiteral("&New")};
    // Button i gets captions[i] and is handled by case i of SpawnButt_Click, so the five captions,
    // the array and the switch must stay in the same order.
    for (int i = 0; i < static_cast<int>(SpawnButt.size()); ++i) {
        auto* button = new QPushButton(captions[i], this);
        button->setObjectName(QStringLiteral("SpawnButt_%1").arg(i));
        // No button is auto-default, so Enter in the name field presses none of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { SpawnButt_Click(i); });
        buttons->addWidget(button);
        SpawnButt[static_cast<size_t>(i)] = button;
    }
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(File1, 1);
    left->addWidget(Label2);
    left->addWidget(Text1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(400, 300);
    CenterForm(*this);

    connect(File1, &QListWidget::itemClicked, this, &fSpawn::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &fSpawn::File1_DblClick);
    // The list is filled before Text1 is seeded from its first entry, so an empty folder leaves
    // Text1 empty.
    Refresh();
    if (File1->count() > 0)
        Text1->setText(File1->item(0)->text());
}

// The result is whatever Chosen holds when exec returns: set by Launch or by New's template path,
// and cleared by Close.
QString fSpawn::Choose(QWidget* parent)
{
    fSpawn launcher(parent);
    launcher.exec();
    return launcher.Chosen;
}

void fSpawn::Refresh()
{
    // Only *.ntt files are listed, sorted without regard to case, so alpha.ntt comes before
    // shop.ntt.
    File1->clear();
    File1->addItems(
        QDir(ProgramFolder()).entryList({QStringLiteral("*.ntt")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void fSpawn::File1_Click(QListWidgetItem* item)
{
    if (item)
        Text1->setText(item->text());
}

void fSpawn::File1_DblClick(QListWidgetItem* item)
{
    // A double-click selects and launches in one step.
    File1_Click(item);
    Launch();
}

void fSpawn::SpawnButt_Click(int index)
{
    switch (index) {
    case 0:
        Launch();
        break;
    case 1:
        Copy();
        break;
    case 2:
        Remove();
        break;
    case 3:
        // Close clears Chosen, so Choose returns an empty name.
        Chosen.clear();
        reject();
        break;
    case 4:
        New();
        break;
    default:
        break;
    }
}

void fSpawn::Launch()
{
    const QString name = Text1->text();
    // An empty name is ignored silently. Any other name must pass IsConfigName but need not exist
    // yet.
    if (name.isEmpty() || !IsConfigName(name))
        return;
    Chosen = name;
    accept();
}

QString fSpawn::AskNewName()
{
    const QString typed = Dialogs::InputBox(QStringLiteral("Enter the name of the new configuration:"));
    if (typed.isEmpty())
        return QString();
    // Unlike IsConfigName, this accepts a name the rule alters; rule.file is the name that gets
    // created.
    const ConfigName rule = ConfigNameRule(typed);
    if (rule.file.isEmpty()) {
        Dialogs::MsgBox(rule.refusal, Dialogs::Exclamation, QStringLiteral("Warning"));
        return QString();
    }
    // An existing file is overwritten only after the user answers Yes.
    if (QFile::exists(ProgramFile(rule.file)) &&
        Dialogs::MsgBox(QStringLiteral("This configuration file already exists.  Overwrite?"),
                        Dialogs::YesNo + Dialogs::Question, QStringLiteral("New Spawn")) != Dialogs::Yes)
        return QString();
    return rule.file;
}

void fSpawn::Copy()
{
    const QString source = Text1->text();
    if (source.isEmpty()) {
        Dialogs::MsgBox(QStringLiteral("You must first select a configuration from the list\r\nto be copied to the "
                                       "new configuration."),
                        Dialogs::Information, QStringLiteral("Warning"));
        return;
    }
    if (!IsConfigName(source) || !Exists(source))
        return;
    const QString destination = AskNewName();
    if (destination.isEmpty())
        return;
    // The source is passed twice, so both the configuration and its companions are copied from it.
    CopyConfiguration(source, source, destination);
}

void fSpawn::CopyConfiguration(const QString& source, const QString& companionsOf, const QString& destination)
{
    // Both names are already in ConfigNameRule's form, so copying shop.ntt onto shop.ntt is
    // refused here, before anything is read.
    if (destination == source) {
        Dialogs::MsgBox(QStringLiteral("A configuration cannot be copied onto itself."), Dialogs::Exclamation,
                        QStringLiteral("Warning"));
        return;
    }
    const std::optional<QByteArray> bytes = ReadWhole(ProgramFile(source));
    if (!bytes) {
        Dialogs::MsgBox(QStringLiteral("Unable to read ") + ProgramFile(source), Dialogs::Critical,
                        QStringLiteral("ERROR"));
        return;
    }
    // The configuration comes first and its companions after it; a failed companion write also
    // undoes the configuration copy.
    std::vector<FileChange> changes = {{ProgramFile(destination), bytes}};
    AddCompanions(changes, companionsOf, destination);
    if (!ApplyAll(changes))
        return;
    // The new name is put in Text1, so Launch starts it directly.
    Text1->setText(destination);
    Refresh();
}

void fSpawn::New()
{
    const QString destination = AskNewName();
    if (destination.isEmpty())
        return;
    const QString templateFile = ProgramFile(DefaultConfig);
    if (!QFile::exists(templateFile)) {
        // Without the template the new session is the template itself, made
        // from the default appearance.
        if (!SaveFileWhole(templateFile, DefaultConfigBytes()))
            return;
        // In this case the session chosen is default.ntt, and the dialog closes as a launch would.
        Chosen = DefaultConfig;
        accept();
        return;
    }
    // A new configuration takes no companions: it starts with none of its own.
    CopyConfiguration(DefaultConfig, QString(), destination);
}

void fSpawn::Remove()
{
    const QString name = Text1->text();
    if (name.isEmpty())
        return;
    // This is an exact string comparison, made before the name is checked.
    if (name == DefaultConfig) {
        Dialogs::MsgBox(QStringLiteral("You may not remove default.ntt."), Dialogs::Information,
                        QStringLiteral("Error"));
        return;
    }
    if (!IsConfigName(name) || !Exists(name))
        return;
    if (Dialogs::MsgBox(QStringLiteral("Are you sure you want to remove this configuration? (") + name +
                            QLatin1Char(')'),
                        Dialogs::YesNo + Dialogs::Question, QStringLiteral("Remove")) != Dialogs::Yes)
        return;
    // The configuration and each of its existing companions are removed together, or none of them.
    std::vector<FileChange> changes = {{ProgramFile(name), std::nullopt}};
    AddCompanions(changes, QString(), name);
    if (!ApplyAll(changes))
        return;
    // Text1 is emptied so the next button press cannot act on the removed name.
    Text1->clear();
    Refresh();
}

} // namespace zor

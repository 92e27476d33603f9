/*
 * Drives the configuration launcher through simulated clicks on a scratch program folder, then
 * checks the folder's files, the selected name, the list and the chosen configuration after each
 * action. DialogScript answers each prompt in order from its queue and records every request, so a
 * test can check both what was asked and what changed on disk. Each test writes its files before
 * it constructs fSpawn, because the launcher lists the folder when it is built. The last two tests
 * cover New when no template exists, and the default picture name when the program folder path is
 * long.
 */
#include "core/Dialogs.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "settings/ConfigFile.h"
#include "settings/fSpawn.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Unremovable.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace zor;
using zor::test::DialogScript;
using zor::test::ProgramFolderScope;
using zor::test::Unremovable;

namespace {

using Files = std::map<QString, QByteArray>;

// Indices into launcher.SpawnButt. The tests click the launcher's buttons only through these
// values.
enum Button { Launch = 0, Copy = 1, Remove = 2, Close = 3, New = 4 };

// Maps each plain file in the scratch folder to its bytes. QDir::Files leaves folders out, and the
// sorted map lets the result be compared with an expected set whatever order the listing comes in.
Files FilesIn(const ProgramFolderScope& home)
{
    Files files;
    for (const QString& name : QDir(home.path()).entryList(QDir::Files))
        files[name] = home.read(name);
    return files;
}

} // namespace

TEST(LauncherTest, CopyNewAndRemoveChangeExactlyTheirFiles)
{
    // b.dat has no underscore after its stem. Unlike b_comm.dat and b_printers.dat, it is expected
    // to survive every action taken on b.ntt.
    const Files start = {{"a.ntt", "A"},           {"a_printers.dat", "AP"}, {"b.ntt", "B"},      {"b_comm.dat", "BC"},
                         {"b_printers.dat", "BP"}, {"default.ntt", "D"},     {"b.dat", "replies"}};
    // One click scenario: the text typed into Text1, the button clicked, the answers queued for
    // the prompts, the folder expected afterwards, and the text Text1 should then show.
    struct Case {
        const char* name;
        QString selected;
        Button button;
        QVariantList answers;
        Files after;
        QString text1;
    };
    // Copying a.ntt to "c" also brings a_printers.dat along as c_printers.dat. The answer has no
    // extension, so ".ntt" is added to it.
    Files copied = start;
    copied["c.ntt"] = "A";
    copied["c_printers.dat"] = "AP";
    // The "copy over another" case below answers "b.cfg" yet changes b.ntt, so a typed extension
    // is replaced. b_comm.dat is deleted because a.ntt has no comm companion to put in its place.
    Files overwritten = start;
    overwritten["b.ntt"] = "A";
    overwritten["b_printers.dat"] = "AP";
    overwritten.erase("b_comm.dat");
    // New copies default.ntt's bytes ("D") to the typed name. No default_ companions exist here to
    // come along.
    Files made = start;
    made["shop.ntt"] = "D";
    // Removal takes b.ntt together with both of its underscore companions. Text1 is expected to be
    // emptied afterwards.
    Files removed = start;
    removed.erase("b.ntt");
    removed.erase("b_comm.dat");
    removed.erase("b_printers.dat");
    // Answers are used in prompt order: the name first, then the overwrite or remove confirmation.
    // In every refused case the folder and Text1 are expected to stay as they were, including
    // copying onto the same name, a path or empty name, a missing or empty selection, and the
    // template.
    const Case cases[] = {
        {"copy with companions", "a.ntt", Copy, {"c"}, copied, "c.ntt"},
        // The overwritten configuration keeps none of its own companions.
        {"copy over another", "a.ntt", Copy, {"b.cfg", int(Dialogs::Yes)}, overwritten, "b.ntt"},
        {"overwrite refused", "a.ntt", Copy, {"b", int(Dialogs::No)}, start, "a.ntt"},
        {"copy onto itself", "a.ntt", Copy, {"a", int(Dialogs::Yes)}, start, "a.ntt"},
        {"copy to no name", "a.ntt", Copy, {""}, start, "a.ntt"},
        {"copy to a path", "a.ntt", Copy, {"../x"}, start, "a.ntt"},
        {"copy of nothing chosen", "", Copy, {}, start, ""},
        {"copy of a missing file", "gone.ntt", Copy, {}, start, "gone.ntt"},
        {"new from the template", "a.ntt", New, {"shop"}, made, "shop.ntt"},
        {"new onto the template", "a.ntt", New, {"default", int(Dialogs::Yes)}, start, "a.ntt"},
        {"remove with companions", "b.ntt", Remove, {int(Dialogs::Yes)}, removed, ""},
        {"remove not confirmed", "b.ntt", Remove, {int(Dialogs::No)}, start, "b.ntt"},
        {"the template stays", "default.ntt", Remove, {}, start, "default.ntt"},
        {"remove a path", "../b.ntt", Remove, {}, start, "../b.ntt"},
    };
    // Each case gets a fresh folder and dialog script, so files or unused answers from one case
    // cannot carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolderScope home;
        for (const auto& [name, bytes] : start)
            home.write(name, bytes);
        DialogScript dialogs;
        for (const QVariant& answer : c.answers)
            dialogs.answer(answer);
        // Built after the files are written, so its list shows them.
        fSpawn launcher;
        EXPECT_EQ(launcher.windowTitle(), QStringLiteral("Launch ZOR GUI Connection"));
        launcher.Text1->setText(c.selected);
        QTest::mouseClick(launcher.SpawnButt[c.button], Qt::LeftButton);
        EXPECT_EQ(FilesIn(home), c.after);
        EXPECT_EQ(launcher.Text1->text(), c.text1);
        // The list is expected to be rebuilt from the folder afterwards. Its count must equal the
        // .ntt files in the expected set, for example 4 after "copy with companions" (a, b, c,
        // default).
        EXPECT_EQ(launcher.File1->count(), static_cast<int>(std::count_if(c.after.begin(), c.after.end(), [](auto& f) {
                      return f.first.endsWith(QLatin1String(".ntt"));
                  })));
        // None of these buttons launches anything, so no configuration is chosen.
        EXPECT_TRUE(launcher.Chosen.isEmpty());
    }
}

TEST(LauncherTest, TheMessagesOfCopyAndRemove)
{
    ProgramFolderScope home;
    home.write(QStringLiteral("a.ntt"), "A");
    home.write(QStringLiteral("b.ntt"), "B");
    DialogScript dialogs;
    fSpawn launcher;
    // On opening, the launcher selects the first .ntt in its list.
    EXPECT_EQ(launcher.Text1->text(), QStringLiteral("a.ntt"));
    // With the selection empty, Copy is expected to warn and ask nothing further.
    launcher.Text1->clear();
    QTest::mouseClick(launcher.SpawnButt[Copy], Qt::LeftButton);
    launcher.Text1->setText(QStringLiteral("a.ntt"));
    // The name, then a refusal of the overwrite: these produce two requests.
    dialogs.answer(QStringLiteral("b"));
    dialogs.answer(int(Dialogs::No));
    QTest::mouseClick(launcher.SpawnButt[Copy], Qt::LeftButton);
    // default.ntt cannot be removed whatever the answer, so no answer is queued for it.
    launcher.Text1->setText(QStringLiteral("default.ntt"));
    QTest::mouseClick(launcher.SpawnButt[Remove], Qt::LeftButton);
    launcher.Text1->setText(QStringLiteral("b.ntt"));
    dialogs.answer(int(Dialogs::No));
    QTest::mouseClick(launcher.SpawnButt[Remove], Qt::LeftButton);

    struct Asked {
        QString prompt;
        int style;
        QString title;
    };
    // The five requests in order: the warning, the name input, the overwrite question, the refusal
    // to remove the template, and the remove confirmation naming the file.
    const Asked expected[] = {
        {"You must first select a configuration from the list\r\nto be copied to the new configuration.", 64,
         "Warning"},
        {"Enter the name of the new configuration:", 0, ""},
        {"This configuration file already exists.  Overwrite?", 36, "New Spawn"},
        {"You may not remove default.ntt.", 64, "Error"},
        {"Are you sure you want to remove this configuration? (b.ntt)", 36, "Remove"},
    };
    // Asserted first, so the indexed loop below never reads past what was recorded.
    ASSERT_EQ(dialogs.asked.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(dialogs.asked[static_cast<qsizetype>(i)].prompt, expected[i].prompt);
        EXPECT_EQ(dialogs.asked[static_cast<qsizetype>(i)].title, expected[i].title);
        // Only message boxes have their style compared; the 0 given for the name input is not
        // checked.
        if (dialogs.asked[static_cast<qsizetype>(i)].kind == Dialogs::Request::MessageBox) {
            EXPECT_EQ(dialogs.asked[static_cast<qsizetype>(i)].style, expected[i].style);
        }
    }
}

TEST(LauncherTest, ACopyThatFailsLeavesNoPartOfTheNewSet)
{
    ProgramFolderScope home;
    home.write(QStringLiteral("a.ntt"), "A");
    home.write(QStringLiteral("a_printers.dat"), "AP");
    home.write(QStringLiteral("c.ntt"), "old C");
    // A folder where the new printer map would go: that file cannot be written.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("c_printers.dat/inside")));
    DialogScript dialogs;
    dialogs.answer(QStringLiteral("c"));
    dialogs.answer(int(Dialogs::Yes));
    // No name is typed here. The launcher opens with a.ntt selected and copies from it.
    fSpawn launcher;
    QTest::mouseClick(launcher.SpawnButt[Copy], Qt::LeftButton);
    // c.ntt keeps its old contents even though the overwrite was confirmed. When a companion
    // cannot be written, the copy is expected to leave the destination as it was.
    EXPECT_EQ(home.read(QStringLiteral("c.ntt")), QByteArray("old C"));
    EXPECT_EQ(home.read(QStringLiteral("a.ntt")), QByteArray("A"));
    EXPECT_EQ(home.read(QStringLiteral("a_printers.dat")), QByteArray("AP"));
    EXPECT_EQ(launcher.Text1->text(), QStringLiteral("a.ntt"));
    // At least the name prompt, the overwrite question and one report of the failure; the exact
    // count is left open.
    EXPECT_GE(dialogs.asked.size(), 3);
}

TEST(LauncherTest, ARemovalTheSystemRefusesNamesTheReasonAndKeepsTheSet)
{
    ProgramFolderScope home;
    home.write(QStringLiteral("b.ntt"), "B");
    home.write(QStringLiteral("b_comm.dat"), "BC");
    DialogScript dialogs;
    dialogs.answer(int(Dialogs::Yes));
    fSpawn launcher;
    launcher.Text1->setText(QStringLiteral("b.ntt"));
    // Made after the launcher has listed the folder, so b.ntt is still listed and selected. Where
    // the file system cannot hold the file against removal, the test is skipped.
    const Unremovable locked(home.file(QStringLiteral("b.ntt")));
    if (!locked.made())
        GTEST_SKIP() << "this file system cannot refuse a removal";
    QTest::mouseClick(launcher.SpawnButt[Remove], Qt::LeftButton);

    ASSERT_EQ(dialogs.asked.size(), 2);
    // The second request reports the full path together with the reason the system gave.
    EXPECT_EQ(dialogs.asked[1].prompt, "Unable to remove " + home.file("b.ntt") + ": " + locked.reason());
    EXPECT_EQ(dialogs.asked[1].style, int(Dialogs::Critical));
    // b_comm.dat stays, so no companion is expected to go while the main file cannot be removed.
    EXPECT_EQ(home.read(QStringLiteral("b_comm.dat")), QByteArray("BC"));
    EXPECT_EQ(launcher.Text1->text(), QStringLiteral("b.ntt"));
}

TEST(LauncherTest, LaunchingAndClosingGiveTheChoice)
{
    ProgramFolderScope home;
    home.write(QStringLiteral("b.ntt"), "B");
    home.write(QStringLiteral("a.ntt"), "A");
    DialogScript dialogs;
    {
        fSpawn launcher;
        launcher.show();
        // b.ntt was written first yet sits at row 1, so the list is expected in sorted order.
        QListWidgetItem* b = launcher.File1->item(1);
        ASSERT_EQ(b->text(), QStringLiteral("b.ntt"));
        const QPoint place = launcher.File1->visualItemRect(b).center();
        QTest::mouseClick(launcher.File1->viewport(), Qt::LeftButton, Qt::NoModifier, place);
        EXPECT_EQ(launcher.Text1->text(), QStringLiteral("b.ntt"));
        // A double-click launches: the name becomes Chosen and the window hides.
        QTest::mouseDClick(launcher.File1->viewport(), Qt::LeftButton, Qt::NoModifier, place);
        EXPECT_EQ(launcher.Chosen, QStringLiteral("b.ntt"));
        EXPECT_FALSE(launcher.isVisible());
    }
    {
        fSpawn launcher;
        launcher.show();
        // A path outside the folder is not launched, and the window stays open.
        launcher.Text1->setText(QStringLiteral("/etc/passwd"));
        QTest::mouseClick(launcher.SpawnButt[Launch], Qt::LeftButton);
        EXPECT_TRUE(launcher.Chosen.isEmpty());
        EXPECT_TRUE(launcher.isVisible());
        QTest::mouseClick(launcher.SpawnButt[Close], Qt::LeftButton);
        EXPECT_TRUE(launcher.Chosen.isEmpty());
        EXPECT_FALSE(launcher.isVisible());
    }
    // One request is expected across both windows; its content is not checked.
    EXPECT_EQ(dialogs.asked.size(), 1);
}

TEST(LauncherTest, NewWithoutTheTemplateMakesItFromTheDefaultsAndLeavesTheSessionAlone)
{
    ProgramFolderScope home;
    home.write(QStringLiteral("a.ntt"), "A");
    // Session values set away from their defaults, to show that New leaves them as they are.
    Settings.Port = 2323;
    EntityAttrs[1].FrameWidth = 9;
    InputBackColor = 0x123456;
    DialogScript dialogs;
    dialogs.answer(QStringLiteral("shop"));
    fSpawn launcher;
    launcher.show();
    QTest::mouseClick(launcher.SpawnButt[New], Qt::LeftButton);
    // With no default.ntt in the folder, New writes the template and chooses it instead of the
    // typed name, so shop.ntt is never created.
    EXPECT_EQ(launcher.Chosen, QStringLiteral("default.ntt"));
    EXPECT_FALSE(launcher.isVisible());
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("shop.ntt"))));
    const QByteArray written = home.read(QStringLiteral("default.ntt"));
    EXPECT_EQ(written.size(), ConfigSizeWithWidth);
    EXPECT_EQ(Settings.Port, 2323);
    EXPECT_EQ(EntityAttrs[1].FrameWidth, 9);
    EXPECT_EQ(InputBackColor, 0x123456);
    // What was written reads back as the default appearance.
    ConfigWindowItems window;
    // ReadConfig loads into the shared settings. Afterwards Port and InputBackColor hold what the
    // file holds, the defaults 23 and 0xFFFFFF.
    EXPECT_EQ(ReadConfig(written, window), ConfigItemCount);
    EXPECT_EQ(Settings.Port, 23);
    EXPECT_EQ(InputBackColor, 0xFFFFFF);
}

TEST(LauncherTest, NewInAProgramFolderTooLongForThePathStoresTheDefaultPictureByName)
{
    ProgramFolderScope home;
    // A folder with a 120-character name inside the scratch folder, made the program folder
    // through ZOR_HOME.
    const QString folder = home.file(QString(120, QLatin1Char('f')));
    ASSERT_TRUE(QDir().mkpath(folder));
    qputenv("ZOR_HOME", folder.toLocal8Bit());
    // ReadConfig overwrites the shared Settings, and this copy restores them at the end.
    const SessionSettings session = Settings;
    ConfigWindowItems window;
    ASSERT_EQ(ReadConfig(DefaultConfigBytes(), window), ConfigItemCount);
    // The picture is expected as a bare name, not joined to the long folder path.
    EXPECT_EQ(Trim(Settings.BackImageFile), QStringLiteral("back3.bmp"));
    Settings = session;
}

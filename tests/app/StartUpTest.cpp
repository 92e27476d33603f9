/*
 * Tests of start-up: how the command line becomes a configuration name, the cache value, the start
 * values, and Main's choice between a named configuration and the splash-and-launcher path, plus
 * when tips appear. Each test works in a fresh folder from test::ProgramFolderScope.
 * StartUpWindowsScope swaps Shell's splash, launcher and tips hooks for counters, returns a preset
 * choice from the launcher, and puts the previous hooks back when it goes out of scope.
 */
#include "app/StartUp.h"
#include "core/SharedState.h"
#include "core/WindowUtils.h"
#include "session/ShellLink.h"
#include "session/fConnection.h"
#include "settings/ConfigFile.h"
#include "settings/fSpawn.h"
#include "tests/support/TestSupport.h"

#include <QListWidget>
#include <gtest/gtest.h>

using namespace zor;

TEST(StartUp, CommandLineBlanksOnlyIsEmptyOtherwiseUntrimmed)
{
    // The arguments after the program name are joined with single spaces. A line of blanks only
    // means no name; any other line keeps its spaces as given.
    EXPECT_EQ(CommandLineConfig({"zor"}), QString());
    EXPECT_EQ(CommandLineConfig({"zor", "   "}), QString());
    EXPECT_EQ(CommandLineConfig({"zor", " default.ntt "}), QStringLiteral(" default.ntt "));
    EXPECT_EQ(CommandLineConfig({"zor", "my", "shop.ntt"}), QStringLiteral("my shop.ntt"));
    // After "--" the name is the program's whatever it begins with.
    EXPECT_EQ(CommandLineConfig({"zor", "--", "-style=windows.ntt"}), QStringLiteral("-style=windows.ntt"));
    // Only the first "--" separates; a second one becomes part of the name.
    EXPECT_EQ(CommandLineConfig({"zor", "--", "--", "x.ntt"}), QStringLiteral("-- x.ntt"));
    EXPECT_EQ(CommandLineConfig({"zor", "--"}), QString());
}

TEST(StartUp, CacheValueFromFileElseOn)
{
    test::ProgramFolderScope home;
    // 7 is a value LoadCacheValue must overwrite; with no cacheval.dat it becomes 1.
    UseScreenCache = 7;
    LoadCacheValue();
    EXPECT_EQ(UseScreenCache, 1);
    home.write(QStringLiteral("cacheval.dat"), "0\r\n");
    LoadCacheValue();
    EXPECT_EQ(UseScreenCache, 0);
}

TEST(StartUp, StartValues)
{
    // Each value is set opposite to what SetStartValues gives, so each check proves a reset.
    MsgBoxUp = InputPending = ItemListUp = true;
    ShadowOn = 0;
    TraceMaxLines = 5;
    SetStartValues();
    EXPECT_FALSE(MsgBoxUp || InputPending || ItemListUp);
    EXPECT_EQ(ShadowOn, VbTrue);
    EXPECT_EQ(TraceMaxLines, 30000);
    EXPECT_EQ(DefaultFontScale.raw, 10000);
    EXPECT_EQ(ComPortPrinterName, QStringLiteral("Com Port Printer"));
    EXPECT_EQ(VersionSuffix, QStringLiteral("1"));
}

TEST(StartUp, AMissingConfigurationStartsFromTheDefaults)
{
    test::ProgramFolderScope home;
    Settings = SessionSettings();
    // missing.ntt is not in the fresh folder, yet Main succeeds and the settings hold their
    // defaults.
    ASSERT_TRUE(Main(QStringLiteral("missing.ntt")));
    EXPECT_EQ(ConfigFile, QStringLiteral("missing.ntt"));
    EXPECT_EQ(Settings.Port, 23);
    EXPECT_EQ(Settings.BackTiled, VbTrue);
    EXPECT_EQ(Settings.BackColor, 0xC0C0C0);
}

namespace {

// Stands in for the start-up windows: counts them, and the launcher gives
// the answer set.
struct StartUpWindowsScope {
    // The old hooks are captured before the constructor body replaces them.
    ShellLink previous = Shell();
    int splashes = 0;
    int launchers = 0;
    int tips = 0;
    QString choice;
    StartUpWindowsScope()
    {
        Shell().ShowSplash = [this] { ++splashes; };
        // choice is read only when the launcher runs, so a test may set it after construction.
        Shell().ChooseConfiguration = [this] {
            ++launchers;
            return choice;
        };
        Shell().ShowTips = [this] { ++tips; };
    }
    ~StartUpWindowsScope() { Shell() = previous; }
};

} // namespace

TEST(StartUp, WithoutANameTheSplashAndTheLauncherChoose)
{
    struct Case {
        const char* commandLine;
        const char* choice;
        bool started;
        const char* config;
        int launchers;
    };
    // A blank line counts as no name: the launcher opens once, and an empty choice makes Main
    // return false. A name skips the splash and the launcher and is kept untrimmed.
    const Case cases[] = {
        {"", "", false, "", 1},
        {"   ", "", false, "", 1},
        {"", "shop.ntt", true, "shop.ntt", 1},
        {" default.ntt ", "", true, " default.ntt ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        test::ProgramFolderScope home;
        StartUpWindowsScope windows;
        windows.choice = QString::fromLatin1(c.choice);
        ConfigFile.clear();
        EXPECT_EQ(Main(QString::fromLatin1(c.commandLine)), c.started);
        EXPECT_EQ(ConfigFile, QString::fromLatin1(c.config));
        EXPECT_EQ(windows.launchers, c.launchers);
        // The splash appears exactly when the launcher does.
        EXPECT_EQ(windows.splashes, c.launchers);
    }
}

TEST(StartUp, WithoutANameTheRealLauncherStartsTheConfigurationChosenInIt)
{
    test::ProgramFolderScope home;
    home.write(QStringLiteral("alpha.ntt"), "");
    home.write(QStringLiteral("shop.ntt"), "");
    StartUpWindowsScope windows;
    // The real launcher is restored while the splash and tips stay counted.
    Shell().ChooseConfiguration = windows.previous.ChooseConfiguration;
    QStringList listed;
    // When the launcher opens modally, this records its list and double-clicks the second item,
    // shop.ntt, which fills Text1 and accepts.
    test::WhenModal([&listed](QWidget& modal) {
        auto* launcher = qobject_cast<fSpawn*>(&modal);
        ASSERT_NE(launcher, nullptr);
        listed = ListItems(*launcher->File1);
        launcher->File1_DblClick(launcher->File1->item(1));
    });
    ConfigFile.clear();
    ASSERT_TRUE(Main(QString()));
    EXPECT_EQ(listed, (QStringList{"alpha.ntt", "shop.ntt"}));
    EXPECT_EQ(ConfigFile, QStringLiteral("shop.ntt"));
    EXPECT_EQ(windows.splashes, 1);
    EXPECT_TRUE(fConnection::instance().isVisible());
}

TEST(StartUp, NoConfigurationChosenEndsWithoutTheSessionWindow)
{
    test::ProgramFolderScope home;
    StartUpWindowsScope windows;
    // choice is left empty, so the counted launcher picks nothing.
    EXPECT_FALSE(Main(QString()));
    EXPECT_FALSE(fConnection::instance().isVisible());
}

TEST(StartUp, TipsShowWhenTheirFileIsThereAndTheMarkerIsNot)
{
    struct Case {
        bool tips;
        bool noTips;
        int shown;
    };
    // Only the case with tips.txt present and notips.txt absent shows the tips, once.
    for (const Case c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.tips << c.noTips);
        test::ProgramFolderScope home;
        if (c.tips)
            home.write(QStringLiteral("tips.txt"), "{Tip\r\nText\r\n}\r\n");
        if (c.noTips)
            home.write(QStringLiteral("notips.txt"), "Show Tips\r\n");
        StartUpWindowsScope windows;
        ASSERT_TRUE(Main(QStringLiteral("shop.ntt")));
        EXPECT_EQ(windows.tips, c.shown);
    }
}

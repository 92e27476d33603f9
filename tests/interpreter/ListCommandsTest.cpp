/*
 * Tests how host units build the list panel ("ls", "ld", "le") and the numbered item lists ("is",
 * "id", "ie"), and how every list the host fills line by line keeps its bounds. The ListCommands
 * fixture gives the panel a known size and empties and hides every item list before each test,
 * then clears the screen with "cs" after it. HostLists describes four such lists by the units that
 * start, add to and show them, their limits and a reader of what they hold, so each HostListBounds
 * test runs the same checks over all four. Tests drive the window only through units and then read
 * widgets, globals, the trace and the history.
 */
#include "core/WindowUtils.h"
#include "interpreter/Interpreter.h"
#include "tests/interpreter/ProcessFixture.h"
#include "tests/support/ScreenStateScope.h"
#include "tests/support/SettledMemory.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TypedAnswerScope.h"
#include "tools/MenuTree.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace zor;

namespace {

// The header that an "ls" unit gets when its header field is empty or only blanks, as the "ls^X^
// " case in RowsMaintAndHeaderFields shows.
const QString DefaultHeader = QStringLiteral("##### Description......................");

class ListCommands : public test::ProcessTest {
protected:
    test::TypedAnswerScope typed;
    // Records every dialog the commands raise; LineFieldsAndAnEmptyList reads its prompt, title
    // and style.
    test::DialogScript dialogs;

    void SetUp() override
    {
        ProcessTest::SetUp();
        // A known 400x250 start lets RowsMaintAndHeaderFields tell a height a unit set, such as
        // 100 for four rows, from one the unit left at 250.
        window.ListPic->resize(400, 250);
        // Emptied and hidden so that lines or visibility left by another test cannot satisfy a
        // check.
        for (QListWidget* list : window.ILList) {
            list->clear();
            list->hide();
        }
    }
    void TearDown() override
    {
        // "cs" runs while the base fixture's window still exists; ItemListIsPlacedFilledAndShown
        // shows that it hides the item lists and clears ItemListUp.
        Run({"cs"});
        ProcessTest::TearDown();
    }

    // Callers pass the list number as the units use it, such as 2, 3 or 10.
    QListWidget& List(int n) const { return *window.ILList[static_cast<size_t>(n)]; }
};

// The lists the host fills line by line: the list panel, an item list, the
// system-functions menu and the menu tree, each with the unit that adds a
// line, the unit that shows it (none for the menus, which the user opens),
// its bounds and what it holds.
struct HostList {
    // Shown by SCOPED_TRACE so that a failure names the list it came from.
    const char* name;
    // The unit that opens a fresh, empty list before any line is added.
    QString start;
    // Builds the one unit that appends a line of the given text.
    QString (*add)(const QString& text);
    // Empty for the two menus, so the tests run no show unit for them.
    QString show;
    // The line count and line length the tests expect the list to keep to.
    int mostLines;
    qsizetype mostChars;
    // Reads back the stored lines in order.
    QStringList (*held)(const fConnection& window);
};

const HostList HostLists[] = {
    {"list panel", "ls^Pick^Hdr^10^s", [](const QString& text) { return "ld^x^" + text; }, "le",
     Interpreter::MaxListLines, Interpreter::MaxListLineChars,
     [](const fConnection& window) { return ListItems(*window.LSList); }},
    {"item list", "is^1^10^5^19^4", [](const QString& text) { return "id^1^" + text; }, "ie^1",
     Interpreter::MaxItemListLines, Interpreter::MaxItemListLineChars,
     [](const fConnection& window) { return ListItems(*window.ILList[1]); }},
    {"system-functions menu", "cs", [](const QString& text) { return "tb^" + text + "^REPLY"; }, "",
     Interpreter::MaxToolbarItems, Interpreter::MaxToolbarItemChars,
     [](const fConnection& window) {
         QStringList texts;
         for (const QAction* item : window.SystemFunctionsMenu->actions())
             texts << item->text();
         return texts;
     }},
    // Each entry under the root, its key the line's start.
    {"menu tree", "go^ ^", [](const QString& text) { return "go^" + text + "^" + text.left(12); }, "",
     MenuTree::MaxNodes, MenuTree::MaxTextChars,
     [](const fConnection&) {
         QStringList texts;
         // Only nodes with a parent count, so the root that "go^ ^" starts from is never read as a
         // line.
         for (const MenuTree::Node& node : SessionMenuTree().Nodes())
             if (node.parent >= 0)
                 texts << node.text;
         return texts;
     }},
};

// Uses the connected fixture so that host.sent holds the "vn" reply; TearDown hides the panel and
// empties the menu and the menu tree again.
class HostListBounds : public test::ConnectedProcessTest {
protected:
    test::DialogScript dialogs;

    void TearDown() override
    {
        window.ListPic->hide();
        Run({"cs", "go^ ^"});
        ConnectedProcessTest::TearDown();
    }
};

} // namespace

TEST_F(HostListBounds, LongLinesAreCutToWhatCanBeShownAndTheWindowAnswersAtOnce)
{
    // 1 << 20 gives 1,048,576 characters per line.
    const QString mebibyte(1 << 20, QLatin1Char('W'));
    for (const HostList& list : HostLists) {
        SCOPED_TRACE(list.name);
        // Resident memory before flooding this list, compared after the 200 lines.
        const double before = test::SettledResidentMb();
        // Cleared so that the filter below counts only this list's cut message.
        Trace().Lines.clear();
        // Only the first line is sent with the trace on, so exactly one "Cut to" line is expected.
        Run({list.start, list.add(QStringLiteral("0") + mebibyte)});
        // What is cut is said in the trace.
        EXPECT_EQ(TraceLines().filter(QStringLiteral("Cut to %1 characters").arg(list.mostChars)).size(), 1)
            << TraceLines().join("\n").left(2000).toStdString();
        // Off for the other 199 lines so that the trace itself does not keep them.
        Trace().On = false;
        // With the first line, 200 lines in all, each starting with its own number: "1WWW...",
        // "2WWW" and so on.
        for (int i = 1; i < 200; ++i)
            window.Process(list.add(QString::number(i) + mebibyte));
        if (!list.show.isEmpty())
            Run({list.show});
        // Kept whole as UTF-16, 200 lines of a mebibyte would take about 400 MB, so growth under
        // 64 shows the lines are not held in full.
        EXPECT_LT(test::SettledResidentMb() - before, 64);
        // Cleared so that joined() holds only the version reply, which shows the window still
        // answers after the flood.
        host.sent.clear();
        Run({"vn"});
        EXPECT_TRUE(host.joined().startsWith(QStringLiteral("ZOR GUI User Interface version ")));

        const QStringList held = list.held(window);
        // A list that allows fewer than 200 lines keeps only its first mostLines.
        ASSERT_EQ(held.size(), std::min(200, list.mostLines));
        EXPECT_EQ(held.last().size(), list.mostChars);
        // The last line kept is line held.size() - 1; with 100 allowed lines it starts "99WWW".
        EXPECT_TRUE(held.last().startsWith(QString::number(held.size() - 1) + QStringLiteral("WWW")));
        // Hidden and cleared so that the next list starts from an empty screen.
        window.ListPic->hide();
        Run({"cs"});
        Trace().On = true;
    }
}

TEST_F(HostListBounds, LinesBeyondTheMostAreRefusedAndThoseBeforeStay)
{
    for (const HostList& list : HostLists) {
        SCOPED_TRACE(list.name);
        // Filled to exactly mostLines with the trace off, then one more line is sent with the
        // trace on.
        Run({list.start});
        Trace().On = false;
        for (int i = 0; i < list.mostLines; ++i)
            window.Process(list.add(QStringLiteral("L%1 line").arg(i)));
        Trace().On = true;
        Trace().Lines.clear();
        // A surrogate pair is never cut in two.
        const QString last = QString(list.mostChars - 1, QLatin1Char('x')) + QString::fromUtf8("\U0001F600");
        Run({list.add(last)});
        const QStringList held = list.held(window);
        ASSERT_EQ(held.size(), list.mostLines);
        // The refused line leaves the earlier lines as they were, the last still "L<mostLines-1>
        // line".
        EXPECT_EQ(held.last(), QStringLiteral("L%1 line").arg(list.mostLines - 1));
        EXPECT_TRUE(TraceLines().last().startsWith(QStringLiteral("[Process]Refused, ")))
            << TraceLines().join("\n").toStdString();
        window.ListPic->hide();
        // Sent alone to an empty list, the same line is kept, cut to mostChars - 1 so that the
        // whole pair goes rather than half of it.
        Run({"cs", list.start, list.add(last)});
        ASSERT_EQ(list.held(window).size(), 1);
        EXPECT_EQ(list.held(window).first(), last.left(list.mostChars - 1));
    }
}

TEST_F(HostListBounds, AMenuReplyLongerThanTheMostRefusesItsItem)
{
    // A reply of exactly the limit is taken; one more character is refused, and the trace names
    // the limit as 1024.
    const QString longest(Interpreter::MaxToolbarReplyChars, QLatin1Char('R'));
    Run({"tb^Longest^" + longest, "tb^Longer^" + longest + "R"});
    const QList<QAction*> items = window.SystemFunctionsMenu->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->data().toString(), longest);
    EXPECT_TRUE(TraceLines().last().startsWith(QStringLiteral("[Process]Refused, a reply of more than 1024")));
    // Only the accepted "tb" unit enters the history.
    EXPECT_EQ(History().size(), 1);
}

TEST_F(ListCommands, ListIsBuiltThenShownFittedToItsHeader)
{
    // The empty third field gives the default header; the panel stays hidden until "le".
    Run({"ls^Customers^^10", "ld^x^A100 Smith", "ld^x^B200 Jones"});
    EXPECT_TRUE(window.ListPic->isHidden());
    Run({"le"});
    EXPECT_FALSE(window.ListPic->isHidden());
    EXPECT_EQ(window.LSForm->text(), QStringLiteral("Customers"));
    EXPECT_EQ(window.LSHeader->text(), DefaultHeader);
    EXPECT_EQ(ListHeader, DefaultHeader);
    EXPECT_EQ(ListItems(*window.LSList), QStringList({"A100 Smith", "B200 Jones"}));
    EXPECT_EQ(window.LSList->currentRow(), 0);
    // The fifth field asks for no maintenance, so button 2 stays off.
    EXPECT_FALSE(window.LSCmnd[2]->isEnabled());
    EXPECT_EQ(History(), QStringList({"ls^Customers^^10", "ld^x^A100 Smith", "ld^x^B200 Jones", "le"}));

    // No narrower than its four buttons of 75 and their gaps of 5.
    const int inner = std::max(window.LSHeader->width() + 30, 325);
    // The ten rows give 220, matching 20 a row plus 20, as with 100 for four rows and 140 for six
    // in RowsMaintAndHeaderFields.
    const int h = window.ListPic->height();
    EXPECT_EQ(window.ListPic->size(), QSize(inner, 220));
    EXPECT_EQ(window.LSForm->width(), inner);
    EXPECT_EQ(window.LSList->size(), QSize(inner - 5, h - 70));
    // Buttons 0, 1 and 3 step leftward by 80 (75 wide plus a gap of 5) from the right edge, 30
    // above the bottom; button 2 sits at the left.
    EXPECT_EQ(window.LSCmnd[0]->pos(), QPoint(inner - 80, h - 30));
    EXPECT_EQ(window.LSCmnd[1]->pos(), QPoint(inner - 160, h - 30));
    EXPECT_EQ(window.LSCmnd[3]->pos(), QPoint(inner - 240, h - 30));
    EXPECT_EQ(window.LSCmnd[2]->pos(), QPoint(5, h - 30));
    // The list ends above the buttons.
    EXPECT_LE(window.LSList->geometry().bottom(), h - 31);
    // The panel is centred on MainPic.
    EXPECT_EQ(window.ListPic->pos(),
              QPoint(window.MainPic->width() / 2 - inner / 2, window.MainPic->height() / 2 - h / 2));

    // The same list again gives the same panel.
    const QRect shown = window.ListPic->geometry();
    // The same units again give the same geometry, so the layout does not build on the size from
    // before.
    Run({"ls^Customers^^10", "ld^x^A100 Smith", "ld^x^B200 Jones", "le"});
    EXPECT_EQ(window.ListPic->geometry(), shown);
}

TEST_F(ListCommands, PanelHoldsItsButtonsAndFitsTheScreen)
{
    const QString huge(200000, QLatin1Char('D'));
    // From a narrow header up to a 200,000-character one; the huge header comes last, so the
    // checks after the loop are about it.
    const QString headers[] = {"Code  Description", "C", DefaultHeader, "Code  " + huge};
    for (const QString& header : headers) {
        const std::string row = header.left(20).toStdString();
        Run({"ls^Pick^" + header + "^5", "ld^x^A100 Smith", "le"});
        const QRect panel = window.ListPic->rect();
        EXPECT_LE(panel.width(), window.MainPic->width()) << row;
        EXPECT_LE(window.LSHeader->geometry().right(), panel.right()) << row;
        for (size_t i = 0; i < window.LSCmnd.size(); ++i) {
            const QRect button = window.LSCmnd[i]->geometry();
            EXPECT_TRUE(panel.contains(button)) << row << " button " << i;
            for (size_t j = i + 1; j < window.LSCmnd.size(); ++j)
                EXPECT_FALSE(button.adjusted(-1, 0, 1, 0).intersects(window.LSCmnd[j]->geometry()))
                    << row << " buttons " << i << " and " << j;
        }
    }
    // Cut to what shows, and the whole of it kept.
    EXPECT_LT(window.LSHeader->text().size(), 1000);
    EXPECT_TRUE(window.LSHeader->text().startsWith("Code  DDD"));
    // What shows is cut, while ListHeader keeps the full header.
    EXPECT_EQ(ListHeader, "Code  " + huge);
}

TEST_F(ListCommands, RowsMaintAndHeaderFields)
{
    struct Case {
        QString unit;
        int height; // the panel was 250 high
        bool maint;
        QString header;
    };
    // A row count of 3 or a non-number leaves the 250; "M" or "m" in the fifth field turns on
    // maintenance but "mm" and " m" do not; 99999 rows clamps to the screen's height.
    const Case cases[] = {
        {"ls^X^^3", 250, false, DefaultHeader},   {"ls^X^^4", 100, false, DefaultHeader},
        {"ls^X^^abc", 250, false, DefaultHeader}, {"ls^X^^^M", 250, true, DefaultHeader},
        {"ls^X^^^m", 250, true, DefaultHeader},   {"ls^X^^^mm", 250, false, DefaultHeader},
        {"ls^X^^^ m", 250, false, DefaultHeader}, {"ls^X^Code Name^99999", -1, false, "Code Name"},
        {"ls^X^   ", 250, false, DefaultHeader},
    };
    for (const Case& c : cases) {
        // Each case starts again from 250 so that no case inherits the height of the last.
        window.ListPic->resize(400, 250);
        Run({c.unit});
        // -1: as high as the screen.
        EXPECT_EQ(window.ListPic->height(), c.height < 0 ? window.MainPic->height() : c.height) << c.unit.toStdString();
        EXPECT_EQ(window.LSCmnd[2]->isEnabled(), c.maint) << c.unit.toStdString();
        EXPECT_EQ(ListHeader, c.header) << c.unit.toStdString();
    }
    // A height once set stays for a list that asks for three rows or fewer.
    Run({"ls^X^^6", "ls^Y^^2"});
    EXPECT_EQ(window.ListPic->height(), 140);
}

TEST_F(ListCommands, LineFieldsAndAnEmptyList)
{
    // The second field of "ld" is not read; "ld^x" adds an empty line; "ld" with no caret adds
    // nothing and is not kept in the history.
    Run({"ls^T", "ld^anything^Line", "ld^x", "ld"});
    EXPECT_EQ(ListItems(*window.LSList), QStringList({"Line", ""}));
    EXPECT_EQ(History(), QStringList({"ls^T", "ld^anything^Line", "ld^x"}));

    // Clearing the stack empties History(), so only the units below are checked.
    window.stack.clear();
    // An empty list shows a dialog instead of the panel.
    Run({"ls^Empty^^5", "le"});
    EXPECT_TRUE(window.ListPic->isHidden());
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].prompt, QStringLiteral("There are no items to display."));
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Item Listing"));
    EXPECT_EQ(dialogs.asked[0].style, 48);
    EXPECT_EQ(History(), QStringList({"ls^Empty^^5", "le"}));
}

TEST_F(ListCommands, ItemListIsPlacedFilledAndShown)
{
    // The fields after the list number place the list and are kept in its "Tag" property.
    Run({"is^2^10^5^19^4", "id^2^A100 First line", "id^2^  B200 Second  "});
    QListWidget& list = List(2);
    EXPECT_EQ(list.geometry(), QRect(100, 100, 200, 100));
    EXPECT_EQ(list.property("Tag").toString(), QStringLiteral("10^5^19^4"));
    // The last added line is current, and its value is its first word once leading blanks are
    // gone: "  B200 Second  " gives "B200".
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(ItemListValues[2], QStringLiteral("B200"));
    EXPECT_EQ(list.font().pointSizeF(), 10);
    EXPECT_TRUE(list.isHidden());
    EXPECT_FALSE(ItemListUp);

    Run({"ie^2"});
    EXPECT_FALSE(list.isHidden());
    EXPECT_TRUE(list.isEnabled());
    EXPECT_TRUE(ItemListUp);
    EXPECT_EQ(History(), QStringList({"is^2^10^5^19^4", "id^2^A100 First line", "id^2^  B200 Second  ", "ie^2"}));

    // Set up again: empty, no value. A line without a blank is the value.
    Run({"is^2^1^1^5^2"});
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(ItemListValues[2].isEmpty());
    Run({"id^2^Solo"});
    EXPECT_EQ(ItemListValues[2], QStringLiteral("Solo"));

    // Sizes below nothing are nothing.
    Run({"is^3^1^1^-5^-3"});
    // Negative width and height are clamped to a size of zero.
    EXPECT_EQ(List(3).size(), QSize(0, 0));

    // "cs" hides the list and clears ItemListUp.
    Run({"cs"});
    EXPECT_TRUE(list.isHidden());
    EXPECT_FALSE(ItemListUp);
}

TEST_F(ListCommands, ItemListNumbersRoundAndOutsideTheListsAreRefused)
{
    // 10.5 reaches list 10 while 11.5 below is refused, so halves go to the even number; " 10 " is
    // trimmed and 9.6 rounds to 10.
    Run({"is^10.5^1^1^5^2", "id^ 10 ^Last", "ie^9.6"});
    EXPECT_EQ(ItemListValues[10], QStringLiteral("Last"));
    EXPECT_FALSE(List(10).isHidden());
    EXPECT_EQ(History().size(), 3);

    window.stack.clear();
    Trace().Lines.clear();
    // "1" followed by 400 zeros, far beyond any int.
    const QString huge = QStringLiteral("1") + QString(400, QLatin1Char('0'));
    // Lists 11 and 99 are refused, as are -1 and -0.6, which rounds to -1, so only lists 0 to 10
    // are taken.
    for (const QString& unit : {QStringLiteral("is^11^1^1^5^2"), QStringLiteral("id^-1^x"), QStringLiteral("ie^99"),
                                QStringLiteral("is^11.5"), "id^" + huge + "^x", QStringLiteral("ie^-0.6")})
        Run({unit});
    EXPECT_TRUE(History().isEmpty());
    // Each of the six refusals is traced.
    EXPECT_EQ(TraceLines().filter("Refused, no item list").size(), 6) << TraceLines().join("\n").toStdString();
    // "abc" reads as list 0.
    Run({"is^abc^1^1^5^2", "id^abc^Z9 z"});
    EXPECT_EQ(ItemListValues[0], QStringLiteral("Z9"));
}

TEST_F(ListCommands, ChoiceEnablesTheLinksOfEveryList)
{
    Entities[0] = test::MakeEntity(KindField, 1, 1, 5, 1, "A", 50);
    Entities[1] = test::MakeEntity(KindField, 1, 3, 5, 1, "B", 57);
    Entities[2] = test::MakeEntity(KindField, 1, 5, 5, 1, "C", 49);
    for (Entity& e : Entities)
        e.Active = 0;
    EntityCount = 3;
    // Adding a line activates the entities with 50 and 57 there, not the one with 49.
    Run({"is^4^1^1^5^2", "id^4^Q1 q"});
    EXPECT_NE(Entities[0].Active, 0);
    EXPECT_NE(Entities[1].Active, 0);
    EXPECT_EQ(Entities[2].Active, 0);

    // With no entities nothing is touched.
    Entities[3].Align = 50;
    // With EntityCount at -1, Entities[3] stays inactive despite Align 50, while the line still
    // sets the list's value.
    EntityCount = -1;
    Run({"id^4^Q2 q"});
    EXPECT_EQ(Entities[3].Active, 0);
    EXPECT_EQ(ItemListValues[4], QStringLiteral("Q2"));
}

/*
 * Runs each host unit that reaches the interpreter and keeps the state that lets the next unit of
 * a stream skip work. Process turns TABs into "|", looks up the unit's code, splits the unit into
 * fields and calls the command's handler; text outside a command, and anything but "COM^OFF" in
 * serial pass-through, goes to PlainText. The handlers record what they did in done_ through Drew,
 * Saved and LeftInPlace, but only for streamed units; the next streamed unit reads it from
 * doneBefore_. AddToHistory and ShownField are the handlers' shared limits: one caps the history,
 * the other cuts a field and traces the cut.
 */
#include "interpreter/Interpreter.h"

#include "core/Dialogs.h"
#include "core/Fields.h"
#include "core/NumberConversion.h"
#include "core/SessionLink.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Trace.h"
#include "core/WindowUtils.h"
#include "interpreter/CommandTable.h"
#include "interpreter/CommandUnit.h"
#include "session/fConnection.h"

namespace zor {

namespace {

const QString ProcessTag = QStringLiteral("Process");

} // namespace

Interpreter::Interpreter(fConnection& window) : window_(window)
{
    // The callback captures this, so the link reaches this interpreter whenever it reports a page
    // break.
    Link().ReportPageBreak = [this] { ReportPageBreak(); };
}

void Interpreter::TraceUnit(const QString& unit)
{
    if (ProcMode) {
        WriteTrace(QStringLiteral("PROC"), unit);
        return;
    }
    if (!ReportMode) {
        WriteTrace(ComMode ? QStringLiteral("COMMPORT") : ProcessTag, unit);
        return;
    }
    // In report mode, a unit that is not exactly one character is a printer line; a single
    // character is counted instead, so "a", "a", "a" trace counts 0, 1 and 2.
    if (unit.size() != 1) {
        WriteTrace(QStringLiteral("Printer"), unit);
        return;
    }
    // The count runs whether the trace is on or not, so a trace switched on
    // in the middle of a run shows where the run really is.
    traceRepeatCount_ = unit == traceLastChar_ ? traceRepeatCount_ + 1 : 0;
    traceLastChar_ = unit;
    if (TraceOn())
        WriteTrace(QStringLiteral("Printer"),
                   QStringLiteral("Char = %1 (%2)").arg(unit.at(0).unicode()).arg(traceRepeatCount_));
}

void Interpreter::Process(const QString& received, bool streamed)
{
    // What ran meanwhile may have changed what the last unit left.
    if (LetOwedEventsRun())
        done_ = Done();
    if (IsBlank(received))
        return;
    // Every unit starts done_ empty; only a streamed unit inherits what the previous one left,
    // while an unstreamed one always sees an empty doneBefore_.
    doneBefore_ = std::exchange(done_, Done());
    if (!streamed)
        doneBefore_ = Done();
    streamed_ = streamed;
    TraceUnit(received);

    QString text = received;
    if (text.contains(QLatin1Char('\t')))
        text.replace(QLatin1Char('\t'), QLatin1Char('|'));
    // In serial pass-through only the unit that ends it is a command.
    if (ComMode && text != QLatin1String("COM^OFF")) {
        PlainText(text);
        return;
    }
    const CommandEntry* command = FindCommand(CommandUnit::CodeOf(text));
    if (!command) {
        PlainText(text);
        return;
    }
    CommandUnit unit(text);
    // Split fails past MaxFields, and the unit is refused before any handler runs.
    if (!unit.Split()) {
        Refuse(unit, QStringLiteral("more than %1 fields").arg(CommandUnit::MaxFields));
        return;
    }
    // A unit missing its required caret is dropped without a trace.
    if (command->needsCaret && !unit.HasCaret())
        return;
    if (!command->handler) {
        if (TraceOn())
            WriteTrace(ProcessTag, QStringLiteral("Not handled: ") + text);
        return;
    }
    // A handler that throws ValueDoesNotFit ends part-way; what it already changed stays.
    try {
        (this->*command->handler)(unit);
    } catch (const ValueDoesNotFit&) {
        WriteTrace(ProcessTag, QStringLiteral("Ended, a value does not fit: ") + text);
    }
}

void Interpreter::StreamEnds()
{
    done_ = Done();
    LetOwedEventsRunNow();
}

// Only the next unit of the stream finds things as this one left them.
void Interpreter::Drew(Drawn drawn)
{
    if (streamed_)
        done_.drawn = drawn;
}

void Interpreter::Saved(const QString& unit)
{
    if (streamed_)
        done_.savedBy = unit;
}

void Interpreter::LeftInPlace(const CommandUnit& unit)
{
    if (streamed_)
        done_.inPlaceBy = unit.Text();
}

bool Interpreter::RepeatsTheLastUnit(const CommandUnit& unit) const
{
    return !doneBefore_.inPlaceBy.isEmpty() && doneBefore_.inPlaceBy == unit.Text();
}

void Interpreter::AddToHistory(const CommandUnit& unit)
{
    QStringList& stack = window_.stack;
    // The cached sum is trusted only while the entry count matches; after "cs" empties a stack of
    // 40 entries, the count differs and all entries are summed again.
    if (stack.size() != historyEntries_) {
        historyChars_ = 0;
        for (const QString& entry : stack)
            historyChars_ += entry.size();
    }
    const qsizetype length = unit.Text().size();
    if (stack.size() >= MaxHistoryEntries || historyChars_ + length > MaxHistoryChars) {
        WriteTrace(ProcessTag, QStringLiteral("Not kept in the history, which is full: a unit \"%1\" of %2 characters")
                                   .arg(CommandUnit::CodeOf(unit.Text()))
                                   .arg(length));
        // The count is stored even on a refusal, so the next call does not sum the whole stack
        // again.
        historyEntries_ = stack.size();
        return;
    }
    stack.append(unit.Text());
    historyChars_ += length;
    historyEntries_ = stack.size();
}

void Interpreter::Refuse(const CommandUnit& unit, const QString& reason)
{
    WriteTrace(ProcessTag, QStringLiteral("Refused, ") + reason + QStringLiteral(": ") + unit.Text());
}

QString Interpreter::ShownField(const CommandUnit& unit, int k, qsizetype most)
{
    const QStringView field = unit.Field(k);
    // A field of 600 characters with most 512 keeps its first 512, and the trace reports 512 of
    // 600.
    const QStringView kept = FirstChars(field, most);
    if (kept.size() < field.size())
        WriteTrace(ProcessTag, QStringLiteral("Cut to %1 characters, field %2 of %3 characters of a unit \"%4\"")
                                   .arg(kept.size())
                                   .arg(k)
                                   .arg(field.size())
                                   .arg(CommandUnit::CodeOf(unit.Text())));
    return kept.toString();
}

} // namespace zor

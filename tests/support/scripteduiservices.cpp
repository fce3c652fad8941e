/*
 * Stands in for the UI services in tests. Each call appends a record to m_records, takes its
 * answer from the matching queue or an unattended default (noting a problem where needed), and
 * returns it. RunModal runs a real dialog: it pushes the dialog onto m_running and has PostDriver
 * post the queued driver into the dialog's own event loop. The driver runs only once its dialog is
 * innermost and visible, and the dialog is forced closed if the driver leaves it open. After
 * exec() returns, RunModal writes the result into the dialog's record unless Clear ran meanwhile,
 * then rethrows any driver exception. Watched-program failures wait in m_undelivered until
 * DeliverProgramFailures, and Describe and Transcript turn records into text.
 */
#include "tests/support/scripteduiservices.h"

#include "platform/base/numbers.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// The five known answers get their names; any other value is written as its number, so a stray
// queued value still shows up readably in a problem or transcript.
std::string AnswerName(int answer)
{
    switch (answer) {
    case IDOK:
        return "IDOK";
    case IDCANCEL:
        return "IDCANCEL";
    case IDRETRY:
        return "IDRETRY";
    case IDYES:
        return "IDYES";
    case IDNO:
        return "IDNO";
    default:
        return FormatInt(answer);
    }
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Choice(const std::optional<std::string>& path)
{
    return path ? Quoted(*path) : std::string("cancelled");
}

// Sets scripted to whether the queue held an entry. An empty queue and a queued nullopt both
// return none (a cancel), but only the queued one is marked scripted, so the transcript can tell a
// scripted Cancel from an unscripted one.
template <class T>
std::optional<T> Pop(std::deque<std::optional<T>>& queue, bool& scripted)
{
    scripted = !queue.empty();
    if (queue.empty())
        return std::nullopt;
    std::optional<T> value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

// Shared by RunModal and the timer lambdas through a shared_ptr, so a lambda still has valid state
// after RunModal has returned. QPointer turns null if the dialog is destroyed, which every step
// checks before touching it.
struct CScriptedUiServices::CDriveState {
    QPointer<QDialog> dialog;
    DialogDriver driver;
    std::exception_ptr failure;
    bool ran = false;
    bool finished = false;  // exec() has returned; a late timer does nothing
    bool leftOpen = false;
    bool closedWhileOpening = false;
};

// The returned reference points into m_records and stays valid only until the next record is
// appended, so callers fill it in before anything else can record.
CUiExchangeRecord& CScriptedUiServices::Record(EUiExchange kind, std::string text)
{
    CUiExchangeRecord& record = m_records.emplace_back();
    record.kind = kind;
    record.text = std::move(text);
    return record;
}

void CScriptedUiServices::Problem(std::string problem)
{
    m_problems.push_back(std::move(problem));
}

// An unqueued result is true: the services succeed unless the test queued a failure.
bool CScriptedUiServices::PopResult(std::deque<bool>& queue)
{
    if (queue.empty())
        return true;
    const bool result = queue.front();
    queue.pop_front();
    return result;
}

// Three cases. A queued answer is used even when the box lacks that button, with a problem noted.
// A box offering a single button gets it unscripted but without a problem. Any other box gets
// UnattendedMessageBoxAnswer, is counted as unanswered, and is listed as a problem.
int CScriptedUiServices::MessageBox(const std::string& text, UINT type, const std::string& caption)
{
    CUiExchangeRecord& record = Record(EUiExchange::MessageBox, text);
    record.caption = caption;
    record.type = type;

    const std::vector<int> offered = MessageBoxAnswers(type);
    if (!m_answers.empty()) {
        record.answer = m_answers.front();
        record.scripted = true;
        m_answers.pop_front();
        if (std::find(offered.begin(), offered.end(), record.answer) == offered.end())
            Problem("answer " + AnswerName(record.answer) + " was queued for " + Quoted(text) +
                    ", a box without that button");
    } else if (offered.size() == 1) {
        record.answer = offered.front();
    } else {
        record.answer = UnattendedMessageBoxAnswer(type);
        ++m_nUnansweredQuestions;
        Problem("no answer was queued for the question " + Quoted(text) + "; answered " + AnswerName(record.answer));
    }
    // A copy: the watch may add records of its own.
    const CUiExchangeRecord shown = record;
    if (m_messageWatch)
        m_messageWatch(shown);
    // Returning the copy's answer matters: if the watch appended records, m_records may have
    // reallocated and `record` may dangle.
    return shown.answer;
}

std::optional<std::string> CScriptedUiServices::GetOpenFileName(const CFileDialogOptions& options)
{
    CUiExchangeRecord& record = Record(EUiExchange::OpenFile, options.title);
    record.fileOptions = options;
    // An unscripted picker is simply cancelled; unlike a message box, no problem is noted.
    record.path = Pop(m_openFiles, record.scripted);
    return record.path;
}

std::optional<std::string> CScriptedUiServices::GetSaveFileName(const CFileDialogOptions& options)
{
    CUiExchangeRecord& record = Record(EUiExchange::SaveFile, options.title);
    record.fileOptions = options;
    record.path = Pop(m_saveFiles, record.scripted);
    return record.path;
}

std::optional<std::string> CScriptedUiServices::BrowseForFolder(const std::string& title, const std::string& initialFolder)
{
    CUiExchangeRecord& record = Record(EUiExchange::BrowseFolder, title);
    record.initialFolder = initialFolder;
    record.path = Pop(m_folders, record.scripted);
    return record.path;
}

std::optional<COLORREF> CScriptedUiServices::ChooseColor(COLORREF initial)
{
    // A colour picker has no title, so its record's text stays empty.
    CUiExchangeRecord& record = Record(EUiExchange::ChooseColor, {});
    record.initialColor = initial;
    record.color = Pop(m_colors, record.scripted);
    return record.color;
}

bool CScriptedUiServices::ShellOpen(const std::string& target)
{
    CUiExchangeRecord& record = Record(EUiExchange::ShellOpen, target);
    // Read before PopResult, which consumes the entry.
    record.scripted = !m_shellResults.empty();
    record.result = PopResult(m_shellResults);
    return record.result;
}

bool CScriptedUiServices::StartProgram(const std::string& program, const std::vector<std::string>& arguments)
{
    CUiExchangeRecord& record = Record(EUiExchange::StartProgram, program);
    record.arguments = arguments;
    record.scripted = !m_startResults.empty();
    record.result = PopResult(m_startResults);
    return record.result;
}

bool CScriptedUiServices::StartWatchedProgram(const std::string& program, const std::vector<std::string>& arguments,
                                              ProgramFailureReport report)
{
    // The index is taken before StartProgram so the record it appends can be found again. The
    // bounds check covers a StartProgram that appended nothing.
    const std::size_t index = m_records.size();
    const bool started = StartProgram(program, arguments);
    std::optional<CProgramFailure> failure;
    // A queued failure is consumed by every watched start, even one that failed to start. It is
    // held for delivery only when the start succeeded and a report callback was given.
    if (!m_programFailures.empty()) {
        failure = std::move(m_programFailures.front());
        m_programFailures.pop_front();
    }
    if (index < m_records.size()) {
        m_records[index].watched = true;
        m_records[index].failure = failure;
    }
    if (started && failure && report)
        m_undelivered.emplace_back(std::move(report), *failure);
    return started;
}

bool CScriptedUiServices::ShowHelp(EHelpCommand command, DWORD data, const std::string& keyword)
{
    CUiExchangeRecord& record = Record(EUiExchange::Help, keyword);
    record.helpCommand = command;
    record.helpData = data;
    record.scripted = !m_helpResults.empty();
    record.result = PopResult(m_helpResults);
    return record.result;
}

bool CScriptedUiServices::SetClipboardText(const std::string& text)
{
    CUiExchangeRecord& record = Record(EUiExchange::SetClipboard, text);
    // Setting the clipboard always succeeds; reads return the last text set, and the clipboard
    // survives Clear.
    m_strClipboard = text;
    record.result = true;
    return true;
}

std::string CScriptedUiServices::GetClipboardText()
{
    Record(EUiExchange::GetClipboard, m_strClipboard);
    return m_strClipboard;
}

void CScriptedUiServices::PostDriver(std::shared_ptr<CDriveState> state)
{
    if (!state->dialog)
        return;
    // A zero-delay timer whose context is the dialog, so Qt drops it if the dialog is destroyed
    // first; it fires from inside the dialog's exec() loop.
    QTimer::singleShot(0, state->dialog.data(), [this, state] {
        if (state->finished || !state->dialog)
            return;
        // A dialog that opened another one (from its own start-up code) waits
        // until that one is closed, as a user would.
        if (m_running.empty() || m_running.back() != state->dialog.data()) {
            // Re-posting repeats on every pass of the nested loop until the inner dialog closes
            // and this one is innermost again.
            PostDriver(state);
            return;
        }
        if (!state->dialog->isVisible()) {
            // The dialog closed itself while it was being shown, before its
            // loop ran. Qt's loop does not notice such a close and would
            // wait for ever; showing and closing it again ends it with the
            // result the dialog chose. Its driver has nothing to work.
            state->closedWhileOpening = true;
            // The result the dialog chose is read before show() so that done() hands exactly that
            // back to exec().
            const int result = state->dialog->result();
            state->dialog->show();
            // Checked again because show() runs the dialog's own code, which may close or destroy
            // it.
            if (state->dialog && state->dialog->isVisible())
                state->dialog->QDialog::done(result);
            return;
        }
        state->ran = true;
        try {
            state->driver(*state->dialog);
        } catch (...) {
            // Nothing may leave through Qt's event loop; RunModal throws it
            // again once the dialog is closed.
            state->failure = std::current_exception();
        }
        if (state->dialog && state->dialog->isVisible()) {
            state->leftOpen = true;
            // reject() comes first so the dialog's own Cancel handling runs; the qualified
            // QDialog::done bypasses any override of done that might keep it open.
            state->dialog->reject();
            // A dialog whose Cancel handling keeps it open is closed anyway:
            // the test must not hang in its event loop.
            if (state->dialog && state->dialog->isVisible())
                state->dialog->QDialog::done(QDialog::Rejected);
        }
    });
}

// The record block is scoped because its reference may dangle once the dialog runs and records
// more. The answer starts as Rejected, which is what an undriven dialog reports.
int CScriptedUiServices::RunModal(QDialog& dialog)
{
    const std::string title = dialog.windowTitle().toStdString();
    const std::string name = dialog.objectName().toStdString();
    {
        CUiExchangeRecord& record = Record(EUiExchange::Dialog, title);
        record.name = name;
        record.scripted = !m_drivers.empty();
        record.answer = QDialog::Rejected;
    }
    if (m_drivers.empty()) {
        ++m_nUnexpectedDialogs;
        Problem("no driver was queued for the dialog " + Quoted(title) + " (" + name + "); rejected");
        // Without a driver the dialog is never shown; its result is set so that code reading
        // result() agrees with the return value.
        dialog.setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // Records made while the dialog runs go after this one; the index (and
    // the Clear count) find it again when it is done.
    const std::size_t index = m_records.size() - 1;
    // If Clear runs during exec(), the index would name some other record, so the result is
    // written back only when the clear count is unchanged.
    const unsigned clears = m_nClears;

    auto state = std::make_shared<CDriveState>();
    state->dialog = &dialog;
    state->driver = std::move(m_drivers.front());
    m_drivers.pop_front();

    m_running.push_back(&dialog);
    PostDriver(state);
    const int result = dialog.exec();
    // A re-posted timer still pending for a dialog that survives exec() sees this flag and does
    // nothing.
    state->finished = true;
    // Removed by search rather than pop_back, so a dialog that is not last is still taken out.
    if (auto it = std::find(m_running.begin(), m_running.end(), &dialog); it != m_running.end())
        m_running.erase(it);

    if (clears == m_nClears && index < m_records.size()) {
        m_records[index].answer = result;
        m_records[index].leftOpen = state->leftOpen;
    }
    if (state->closedWhileOpening)
        Problem("the dialog " + Quoted(title) + " (" + name +
                ") closed itself while it was being shown; Qt's dialog loop does not end for that (the double "
                "ended it), and its driver did not run");
    else if (!state->ran)
        Problem("the dialog " + Quoted(title) + " (" + name + ") closed before its driver ran");
    // Rethrown only after m_running and the record are settled, so an exception leaves the double
    // consistent.
    if (state->failure)
        std::rethrow_exception(state->failure);
    return result;
}

void CScriptedUiServices::QueueAnswer(int answer)
{
    m_answers.push_back(answer);
}

void CScriptedUiServices::QueueOpenFile(std::optional<std::string> path)
{
    m_openFiles.push_back(std::move(path));
}

void CScriptedUiServices::QueueSaveFile(std::optional<std::string> path)
{
    m_saveFiles.push_back(std::move(path));
}

void CScriptedUiServices::QueueFolder(std::optional<std::string> folder)
{
    m_folders.push_back(std::move(folder));
}

void CScriptedUiServices::QueueColor(std::optional<COLORREF> color)
{
    m_colors.push_back(color);
}

void CScriptedUiServices::QueueShellOpenResult(bool result)
{
    m_shellResults.push_back(result);
}

void CScriptedUiServices::QueueStartProgramResult(bool result)
{
    m_startResults.push_back(result);
}

void CScriptedUiServices::QueueHelpResult(bool result)
{
    m_helpResults.push_back(result);
}

void CScriptedUiServices::QueueProgramFailure(std::optional<CProgramFailure> failure)
{
    m_programFailures.push_back(std::move(failure));
}

size_t CScriptedUiServices::DeliverProgramFailures()
{
    // Taken first: a report shows a message, and a message may start more.
    const auto due = std::exchange(m_undelivered, {});
    for (const auto& [report, failure] : due)
        report(failure);
    return due.size();
}

void CScriptedUiServices::QueueDialog(DialogDriver driver)
{
    m_drivers.push_back(std::move(driver));
}

void CScriptedUiServices::QueueDialogAccept()
{
    // Closes with accept() as soon as the driver runs; the dialog's own accept handling may still
    // refuse and keep it open, in which case PostDriver rejects it.
    QueueDialog([](QDialog& dialog) { dialog.accept(); });
}

void CScriptedUiServices::QueueDialogReject()
{
    QueueDialog([](QDialog& dialog) { dialog.reject(); });
}

std::vector<CUiExchangeRecord> CScriptedUiServices::RecordsOf(EUiExchange kind) const
{
    std::vector<CUiExchangeRecord> records;
    for (const CUiExchangeRecord& record : m_records)
        if (record.kind == kind)
            records.push_back(record);
    return records;
}

std::vector<std::string> CScriptedUiServices::Messages() const
{
    std::vector<std::string> texts;
    for (const CUiExchangeRecord& record : m_records)
        if (record.kind == EUiExchange::MessageBox)
            texts.push_back(record.text);
    return texts;
}

std::string CScriptedUiServices::LastMessage() const
{
    // Searches from the end, so the newest message box wins even after later records of other
    // kinds.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        if (it->kind == EUiExchange::MessageBox)
            return it->text;
    return {};
}

std::vector<std::string> CScriptedUiServices::Dialogs() const
{
    std::vector<std::string> titles;
    for (const CUiExchangeRecord& record : m_records)
        if (record.kind == EUiExchange::Dialog)
            titles.push_back(record.text);
    return titles;
}

bool CScriptedUiServices::HasPendingScript() const
{
    // Undelivered failures count as pending; the clipboard and the message watch do not.
    return !m_answers.empty() || !m_openFiles.empty() || !m_saveFiles.empty() || !m_folders.empty() ||
           !m_colors.empty() || !m_shellResults.empty() || !m_startResults.empty() || !m_helpResults.empty() ||
           !m_programFailures.empty() || !m_undelivered.empty() || !m_drivers.empty();
}

void CScriptedUiServices::Clear()
{
    m_records.clear();
    m_problems.clear();
    m_nUnansweredQuestions = 0;
    m_nUnexpectedDialogs = 0;
    // Bumping the count tells any RunModal still inside exec() not to write into the record that
    // its index now names.
    ++m_nClears;
}

std::string CScriptedUiServices::Describe(const CUiExchangeRecord& record)
{
    // The " (unscripted)" suffix is appended only for the kinds below that use `how`; shell, help
    // and clipboard lines never carry it.
    const std::string how = record.scripted ? "" : " (unscripted)";
    switch (record.kind) {
    case EUiExchange::MessageBox:
        return "message box " + Quoted(record.text) + " type " + FormatInt(record.type) +
               (record.caption.empty() ? "" : " caption " + Quoted(record.caption)) + " -> " +
               AnswerName(record.answer) + how;
    case EUiExchange::OpenFile:
        return "open file " + Quoted(record.text) + " -> " + Choice(record.path) + how;
    case EUiExchange::SaveFile:
        return "save file " + Quoted(record.text) + " -> " + Choice(record.path) + how;
    case EUiExchange::BrowseFolder:
        return "browse folder " + Quoted(record.text) + " from " + Quoted(record.initialFolder) + " -> " +
               Choice(record.path) + how;
    case EUiExchange::ChooseColor:
        return "choose colour from " + FormatInt(record.initialColor) + " -> " +
               (record.color ? FormatInt(*record.color) : std::string("cancelled")) + how;
    case EUiExchange::ShellOpen:
        return "shell open " + Quoted(record.text) + " -> " + (record.result ? "TRUE" : "FALSE");
    case EUiExchange::StartProgram: {
        std::string line = std::string(record.watched ? "start watched program " : "start program ") + Quoted(record.text);
        for (const std::string& argument : record.arguments)
            line += " " + Quoted(argument);
        line += std::string(" -> ") + (record.result ? "TRUE" : "FALSE");
        if (record.failure)
            line += ", ending at once with status " + FormatInt(record.failure->exitStatus) + " signal " +
                    FormatInt(record.failure->signal) + " saying " + Quoted(record.failure->firstErrorLine);
        return line;
    }
    case EUiExchange::Help:
        return "help command " + FormatInt(static_cast<int>(record.helpCommand)) + " data " +
               FormatInt(record.helpData) + " keyword " + Quoted(record.text);
    case EUiExchange::SetClipboard:
        return "clipboard set to " + Quoted(record.text);
    case EUiExchange::GetClipboard:
        return "clipboard read " + Quoted(record.text);
    case EUiExchange::Dialog:
        return "dialog " + Quoted(record.text) + " (" + record.name + ") -> " + FormatInt(record.answer) +
               (record.leftOpen ? " (left open by its driver)" : "") + how;
    }
    // Reached only for a value outside the enum.
    return {};
}

std::string CScriptedUiServices::Transcript() const
{
    std::string transcript;
    for (const CUiExchangeRecord& record : m_records)
        transcript += Describe(record) + "\n";
    return transcript;
}

QString CScriptedUiServices::ControlName(int id)
{
    // A control is found by the object name written as its decimal id, e.g. 1 becomes "1".
    return QString::fromStdString(FormatInt(id));
}

bool CScriptedUiServices::Click(QWidget& dialog, int id)
{
    QAbstractButton* button = Control<QAbstractButton>(dialog, id);
    // A missing or disabled button returns false without clicking; visibility is not checked.
    if (button == nullptr || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// The test double every later area scripts its user with: it must write
// down what happened faithfully and answer exactly as scripted.

#include "tests/support/scripteduiservices.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Fixture that installs `ui` for each test through CScopedUiServices, so free calls such as
// AfxMessageBox and UiServices() reach the double. `ui` is declared first, so it is built before
// the scope installs it and destroyed only after the scope has put back what was installed before.
class ScriptedUi : public ::testing::Test {
protected:
    CScriptedUiServices ui;
    CScopedUiServices install{&ui};
};

// One exchange of each kind goes through the double, and the records keep call order. Kinds with a
// queued reply take it. StartProgram and ShowHelp have nothing queued and report success.
// BrowseForFolder has nothing queued and cancels.
TEST_F(ScriptedUi, RecordsEveryExchangeInOrderWithItsAnswer)
{
    CFileDialogOptions save;
    save.filters = {{"HTML Files(*.htm;*.html) ", "*.htm;*.html"}};
    save.defaultExtension = "htm";

    ui.QueueSaveFile("/site/index.htm");
    ui.QueueAnswer(IDYES);
    ui.QueueColor(RGB(1, 2, 3));
    ui.QueueShellOpenResult(false);

    // The save queue holds one path, so this call takes it; the record keeps a copy of the options
    // passed in.
    EXPECT_EQ(ui.GetSaveFileName(save), "/site/index.htm");
    // The type combines three flags; the record's Buttons(), Icon() and DefaultButton() split them
    // back into their parts.
    EXPECT_EQ(ui.MessageBox("Replace?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "Glintra"), IDYES);
    EXPECT_EQ(ui.ChooseColor(RGB(13, 47, 109)), RGB(1, 2, 3));
    EXPECT_FALSE(ui.ShellOpen("http://www.example.org/"));
    EXPECT_TRUE(ui.StartProgram("Pallima.exe", {"\"/site/index.htm\""}));
    EXPECT_TRUE(ui.ShowHelp(EHelpCommand::Context, 43));
    // With no folder queued the picker cancels, and its record is marked as not scripted.
    EXPECT_EQ(ui.BrowseForFolder("Folder", "/site"), std::nullopt);
    // Goes through the installed services with the default type, so it becomes the eighth record,
    // an MB_OK box.
    AfxMessageBox("You have saved Glintra into /site/index.htm successfully!");

    const auto& r = ui.Records();
    // If the count is wrong, the transcript is printed so the actual exchanges can be read.
    ASSERT_THAT(r, SizeIs(8)) << ui.Transcript();
    EXPECT_EQ(r[0].kind, EUiExchange::SaveFile);
    EXPECT_EQ(r[0].fileOptions.defaultExtension, "htm");
    EXPECT_EQ(r[0].fileOptions.filters.at(0).patterns, "*.htm;*.html");
    EXPECT_EQ(r[0].path, "/site/index.htm");

    EXPECT_EQ(r[1].kind, EUiExchange::MessageBox);
    EXPECT_EQ(r[1].text, "Replace?");
    EXPECT_EQ(r[1].caption, "Glintra");
    EXPECT_EQ(r[1].Buttons(), MB_YESNO);
    EXPECT_EQ(r[1].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(r[1].DefaultButton(), MB_DEFBUTTON2);
    EXPECT_EQ(r[1].answer, IDYES);
    EXPECT_TRUE(r[1].scripted);

    EXPECT_EQ(r[2].kind, EUiExchange::ChooseColor);
    EXPECT_EQ(r[2].initialColor, RGB(13, 47, 109));
    EXPECT_EQ(r[2].color, RGB(1, 2, 3));

    EXPECT_EQ(r[3].kind, EUiExchange::ShellOpen);
    EXPECT_EQ(r[3].text, "http://www.example.org/");
    EXPECT_FALSE(r[3].result);

    EXPECT_EQ(r[4].kind, EUiExchange::StartProgram);
    EXPECT_EQ(r[4].text, "Pallima.exe");
    EXPECT_THAT(r[4].arguments, ElementsAre("\"/site/index.htm\""));

    EXPECT_EQ(r[5].kind, EUiExchange::Help);
    EXPECT_EQ(r[5].helpCommand, EHelpCommand::Context);
    EXPECT_EQ(r[5].helpData, 43u);

    EXPECT_EQ(r[6].kind, EUiExchange::BrowseFolder);
    EXPECT_EQ(r[6].initialFolder, "/site");
    EXPECT_FALSE(r[6].scripted);

    EXPECT_EQ(r[7].Buttons(), MB_OK);
    // Messages() holds only message-box texts, in call order; the picker, shell, program and help
    // exchanges in between add nothing.
    EXPECT_THAT(ui.Messages(), ElementsAre("Replace?", "You have saved Glintra into /site/index.htm successfully!"));
    EXPECT_EQ(ui.LastMessage(), "You have saved Glintra into /site/index.htm successfully!");
    // No problems, because every box got a queued answer. Nothing is pending, because every queued
    // item was used.
    EXPECT_THAT(ui.Problems(), IsEmpty());
    EXPECT_FALSE(ui.HasPendingScript());
}

// One row for a box asked with nothing queued. `answer` is what the double must return, and
// `unanswered` is how many questions it must count as open (0 or 1).
struct CDefaultCase {
    const char* name;
    UINT type;
    int answer;
    int unanswered;
};

// Tests are listed by the case's name, not its bytes.
inline void PrintTo(const CDefaultCase& c, std::ostream* os) { *os << c.name; }

// A plain OK box answers IDOK and leaves no question open. Each box that offers a choice declines
// (IDCANCEL, or IDNO for yes/no) and counts one unanswered question.
const CDefaultCase kDefaultCases[] = {
    {"Ok", MB_OK | MB_ICONEXCLAMATION, IDOK, 0},
    {"OkCancel", MB_OKCANCEL, IDCANCEL, 1},
    {"YesNo", MB_YESNO | MB_ICONQUESTION, IDNO, 1},
    {"YesNoCancel", MB_YESNOCANCEL, IDCANCEL, 1},
    {"RetryCancel", MB_RETRYCANCEL, IDCANCEL, 1},
};

class ScriptedUnqueuedAnswer : public ::testing::TestWithParam<CDefaultCase> {};

// Uses a local double that is not installed, calling MessageBox on it directly. The problem count
// must equal the unanswered count.
TEST_P(ScriptedUnqueuedAnswer, DeclinesAndCountsQuestions)
{
    CScriptedUiServices ui;
    EXPECT_EQ(ui.MessageBox("Question?", GetParam().type), GetParam().answer);
    EXPECT_EQ(ui.UnansweredQuestions(), GetParam().unanswered);
    EXPECT_THAT(ui.Problems(), SizeIs(GetParam().unanswered));
    // The answer came from the default rather than a queue, so the record is not scripted.
    EXPECT_FALSE(ui.Records().at(0).scripted);
}

// Names each instance after the row's name, e.g.
// BoxTypes/ScriptedUnqueuedAnswer.DeclinesAndCountsQuestions/YesNo.
INSTANTIATE_TEST_SUITE_P(BoxTypes, ScriptedUnqueuedAnswer, ::testing::ValuesIn(kDefaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Queued answers are used first in, first out, whatever the box type, including an OK-only note.
// Once the queue is empty, "Third?" as MB_YESNO gets the default IDNO, and that open question is
// reported with its text.
TEST_F(ScriptedUi, QueuedAnswersAreUsedInOrderThenTheDefaultsAgain)
{
    ui.QueueAnswer(IDYES);
    ui.QueueAnswer(IDOK);
    ui.QueueAnswer(IDCANCEL);
    EXPECT_EQ(AfxMessageBox("First?", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(AfxMessageBox("Note."), IDOK) << "an OK box takes its queued answer too";
    EXPECT_EQ(AfxMessageBox("Second?", MB_OKCANCEL), IDCANCEL);
    EXPECT_FALSE(ui.HasPendingScript());
    EXPECT_EQ(ui.UnansweredQuestions(), 0);
    EXPECT_EQ(AfxMessageBox("Third?", MB_YESNO), IDNO);
    EXPECT_EQ(ui.UnansweredQuestions(), 1);
    EXPECT_THAT(ui.Problems(), ElementsAre(HasSubstr("Third?")));
}

// A queued IDYES given to an OK-only box is still returned. It counts as a problem naming the
// text, but not as an unanswered question.
TEST_F(ScriptedUi, AnAnswerTheBoxCannotGiveIsAProblem)
{
    ui.QueueAnswer(IDYES);
    EXPECT_EQ(AfxMessageBox("Create HTML File Failure!"), IDYES) << "answered as scripted";
    EXPECT_EQ(ui.UnansweredQuestions(), 0);
    EXPECT_THAT(ui.Problems(), ElementsAre(HasSubstr("Create HTML File Failure!")));
}

// Each picker kind has its own queue, so the save call consumes the save entry even though an open
// entry was queued first. A queued nullopt is a scripted cancel; an empty queue also cancels.
// Neither case is a problem.
TEST_F(ScriptedUi, PickersTakeTheirOwnQueuesAndCancelWhenEmpty)
{
    ui.QueueOpenFile("/site/a.htm");
    ui.QueueOpenFile(std::nullopt);
    ui.QueueSaveFile("/site/b.htm");
    ui.QueueFolder("/site");
    ui.QueueColor(std::nullopt);

    EXPECT_EQ(ui.GetSaveFileName({}), "/site/b.htm");
    EXPECT_EQ(ui.GetOpenFileName({}), "/site/a.htm");
    EXPECT_EQ(ui.GetOpenFileName({}), std::nullopt);
    EXPECT_EQ(ui.GetOpenFileName({}), std::nullopt);
    EXPECT_EQ(ui.GetSaveFileName({}), std::nullopt);
    EXPECT_EQ(ui.BrowseForFolder("", ""), "/site");
    EXPECT_EQ(ui.BrowseForFolder("", ""), std::nullopt);
    EXPECT_EQ(ui.ChooseColor(0), std::nullopt);
    EXPECT_EQ(ui.ChooseColor(0), std::nullopt);

    const auto opens = ui.RecordsOf(EUiExchange::OpenFile);
    ASSERT_THAT(opens, SizeIs(3));
    EXPECT_TRUE(opens[1].scripted) << "a queued Cancel is scripted";
    EXPECT_FALSE(opens[2].scripted);
    EXPECT_THAT(ui.Problems(), IsEmpty()) << "a cancelled picker is no question left open";
    EXPECT_FALSE(ui.HasPendingScript());
}

// A queued false is used once, by the next call of that kind only. Later calls fall back to
// success, and ShellOpen, with nothing queued, succeeds.
TEST_F(ScriptedUi, ShellProgramAndHelpSucceedUnlessToldOtherwise)
{
    ui.QueueStartProgramResult(false);
    ui.QueueHelpResult(false);
    EXPECT_TRUE(ui.ShellOpen("/site/index.htm"));
    EXPECT_FALSE(ui.StartProgram("Pallima.exe", {}));
    EXPECT_TRUE(ui.StartProgram("Pallima.exe", {}));
    EXPECT_FALSE(ui.ShowHelp(EHelpCommand::Keyword));
    EXPECT_TRUE(ui.ShowHelp(EHelpCommand::Keyword));
}

// The clipboard text is kept in memory. Get, set and get make three records, with SetClipboard in
// the middle; ClipboardText() reads it without adding a record.
TEST_F(ScriptedUi, ClipboardKeepsTheText)
{
    EXPECT_EQ(ui.GetClipboardText(), "");
    ui.SetClipboardText("<APPLET>\r\n");
    EXPECT_EQ(ui.GetClipboardText(), "<APPLET>\r\n");
    EXPECT_EQ(ui.ClipboardText(), "<APPLET>\r\n");
    EXPECT_THAT(ui.Records(), SizeIs(3));
    EXPECT_EQ(ui.Records()[1].kind, EUiExchange::SetClipboard);
}

// An unanswered yes/no box and an undriven dialog leave a problem and two counts behind. Clear
// drops these together with the records. The queued IDYES and the clipboard text survive, as the
// next box and the last check show.
TEST_F(ScriptedUi, ClearForgetsWhatHappenedButKeepsTheScript)
{
    ui.SetClipboardText("code");
    AfxMessageBox("Unanswered?", MB_YESNO);
    QDialog unexpected;
    ui.RunModal(unexpected);
    ui.QueueAnswer(IDYES);
    ui.Clear();
    EXPECT_THAT(ui.Records(), IsEmpty());
    EXPECT_THAT(ui.Problems(), IsEmpty());
    EXPECT_EQ(ui.UnansweredQuestions(), 0);
    EXPECT_EQ(ui.UnexpectedDialogs(), 0);
    EXPECT_TRUE(ui.HasPendingScript());
    EXPECT_EQ(AfxMessageBox("Now?", MB_YESNO), IDYES);
    EXPECT_EQ(ui.ClipboardText(), "code");
}

// The transcript gives one line per exchange with its text in quotes, so two exchanges give
// exactly two newlines.
TEST_F(ScriptedUi, TranscriptShowsEachExchange)
{
    AfxMessageBox("Open /x.pgt Error!");
    ui.ShellOpen("/x.htm");
    const std::string transcript = ui.Transcript();
    EXPECT_THAT(transcript, HasSubstr("\"Open /x.pgt Error!\""));
    EXPECT_THAT(transcript, HasSubstr("\"/x.htm\""));
    EXPECT_EQ(std::count(transcript.begin(), transcript.end(), '\n'), 2);
}

// A dialog in the manner of ours: a number as its object name, controls
// named by their numbers, and an OK that refuses an empty name.
class CBrowserDialog : public QDialog {
public:
    // Its object name is a number ("134" by default), and each control's object name is its
    // number: the name field 1012, OK 1, "..." 1010, and a disabled Delete 1049.
    explicit CBrowserDialog(const char* title, const char* number = "134")
    {
        setObjectName(number);
        setWindowTitle(title);
        auto* layout = new QVBoxLayout(this);
        m_pName = new QLineEdit(this);
        m_pName->setObjectName("1012");
        layout->addWidget(m_pName);
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("1");
        layout->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* more = new QPushButton("...", this);
        more->setObjectName("1010");
        layout->addWidget(more);
        // "..." opens dialog "135" modally from inside this one through the installed services. It
        // keeps the nested result and name for the test to read.
        connect(more, &QPushButton::clicked, this, [this] {
            CBrowserDialog nested("Nested", "135");
            m_nNestedResult = UiServices().RunModal(nested);
            m_strNestedName = nested.m_strName;
        });
        auto* disabled = new QPushButton("Delete", this);
        disabled->setObjectName("1049");
        disabled->setEnabled(false);
        layout->addWidget(disabled);
    }

    // With an empty name the dialog shows a message box and stays open. Otherwise it copies the
    // name and closes as accepted, so m_strName is set only on acceptance.
    void accept() override
    {
        if (m_pName->text().isEmpty()) {
            AfxMessageBox("You must input the name and execute file's path for the specified web browser.");
            return;
        }
        m_strName = m_pName->text();
        QDialog::accept();
    }

    QString m_strName;
    // -1 means the nested dialog was never run.
    int m_nNestedResult = -1;
    QString m_strNestedName;

private:
    QLineEdit* m_pName;
};

// The queued driver runs while the dialog is shown and is the active modal widget. Click returns
// false for an unknown id or a disabled control, and true for an enabled one even when the dialog
// refuses to close. The first OK, with an empty name, raises the message box recorded as r[1].
TEST_F(ScriptedUi, DriverWorksTheRealDialogFromInsideItsLoop)
{
    CBrowserDialog dialog("Web Browser");
    bool wasShownModal = false;
    ui.QueueDialog([&](QDialog& d) {
        wasShownModal = d.isVisible() && QApplication::activeModalWidget() == &d;
        EXPECT_FALSE(CScriptedUiServices::Click(d, 9999)) << "no such control";
        EXPECT_FALSE(CScriptedUiServices::Click(d, 1049)) << "disabled";
        EXPECT_TRUE(CScriptedUiServices::Click(d, 1));
        EXPECT_TRUE(d.isVisible()) << "refused while the name is empty";
        CScriptedUiServices::Control<QLineEdit>(d, 1012)->setText("Mozilla");
        EXPECT_TRUE(CScriptedUiServices::Click(d, 1));
    });
    EXPECT_EQ(UiServices().RunModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(wasShownModal);
    EXPECT_EQ(dialog.m_strName, "Mozilla");
    EXPECT_FALSE(dialog.isVisible());

    const auto& r = ui.Records();
    ASSERT_THAT(r, SizeIs(2)) << ui.Transcript();
    // The dialog's record comes before the message box raised while it was open, and it is
    // completed with the result once the dialog closes.
    EXPECT_EQ(r[0].kind, EUiExchange::Dialog);
    EXPECT_EQ(r[0].name, "134");
    EXPECT_EQ(r[0].text, "Web Browser");
    EXPECT_EQ(r[0].answer, QDialog::Accepted);
    EXPECT_FALSE(r[0].leftOpen);
    EXPECT_EQ(r[1].kind, EUiExchange::MessageBox) << "messages of the dialog come after it";
    EXPECT_THAT(ui.Problems(), IsEmpty());
    EXPECT_THAT(ui.Dialogs(), ElementsAre("Web Browser"));
}

// The driver returns without closing the dialog, so the double rejects it and marks the record
// leftOpen. This is not a problem. accept never ran, so the typed name is not taken over.
TEST_F(ScriptedUi, ADialogLeftOpenIsRejected)
{
    CBrowserDialog dialog("Web Browser");
    ui.QueueDialog([](QDialog& d) { CScriptedUiServices::Control<QLineEdit>(d, 1012)->setText("typed"); });
    EXPECT_EQ(UiServices().RunModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.m_strName, "") << "Cancel takes nothing over";
    EXPECT_TRUE(ui.Records().at(0).leftOpen);
    EXPECT_THAT(ui.Problems(), IsEmpty());
}

// Any code passed to done() comes back unchanged from RunModal and is stored in the record.
TEST_F(ScriptedUi, ResultCodesOfDoneAreKept)
{
    CBrowserDialog dialog("Web Browser");
    ui.QueueDialog([](QDialog& d) { d.done(57603); });
    EXPECT_EQ(UiServices().RunModal(dialog), 57603);
    EXPECT_EQ(ui.Records().at(0).answer, 57603);
}

// Drivers are used in the order dialogs open. Clicking "..." runs the nested dialog, together with
// its driver, before Click returns, which gives the order outer, nested, outer again.
TEST_F(ScriptedUi, ADialogOpensAnotherFromItsDriver)
{
    CBrowserDialog outer("Web Browser");
    std::vector<std::string> order;
    ui.QueueDialog([&](QDialog& d) {
        order.push_back("outer");
        EXPECT_TRUE(CScriptedUiServices::Click(d, 1010));
        order.push_back("outer again");
        CScriptedUiServices::Control<QLineEdit>(d, 1012)->setText("Outer");
        CScriptedUiServices::Click(d, 1);
    });
    ui.QueueDialog([&](QDialog& d) {
        order.push_back("nested");
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        CScriptedUiServices::Control<QLineEdit>(d, 1012)->setText("Inner");
        CScriptedUiServices::Click(d, 1);
    });
    EXPECT_EQ(UiServices().RunModal(outer), QDialog::Accepted);
    EXPECT_THAT(order, ElementsAre("outer", "nested", "outer again"));
    EXPECT_EQ(outer.m_nNestedResult, QDialog::Accepted);
    EXPECT_EQ(outer.m_strNestedName, "Inner");
    EXPECT_EQ(outer.m_strName, "Outer");

    const auto dialogs = ui.RecordsOf(EUiExchange::Dialog);
    ASSERT_THAT(dialogs, SizeIs(2));
    EXPECT_EQ(dialogs[0].name, "134");
    EXPECT_EQ(dialogs[0].answer, QDialog::Accepted) << "the outer record is completed after the nested one";
    EXPECT_EQ(dialogs[1].name, "135");
    EXPECT_EQ(dialogs[1].answer, QDialog::Accepted);
}

// Opens a dialog of its own while it is being shown, before its user can
// do anything.
class COpeningDialog : public QDialog {
public:
    // Must be set before the dialog is shown, because showEvent writes to it without a null check.
    std::vector<std::string>* order = nullptr;

protected:
    // Opens "First" modally while this dialog is still being shown. The flag makes a second show
    // skip this step.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (m_bOpened)
            return;
        m_bOpened = true;
        CBrowserDialog first("First");
        UiServices().RunModal(first);
        order->push_back("first closed");
    }

private:
    bool m_bOpened = false;
};

// The opening dialog takes the first queued driver because its RunModal starts first. That driver
// waits until "First", driven by the second one, has closed, so "first closed" comes before
// "opening dialog driven".
TEST_F(ScriptedUi, ADriverWaitsWhileItsDialogHasAnotherOpen)
{
    std::vector<std::string> order;
    COpeningDialog dialog;
    dialog.order = &order;
    ui.QueueDialog([&](QDialog& d) {
        order.push_back("opening dialog driven");
        d.accept();
    });
    ui.QueueDialog([&](QDialog& d) {
        order.push_back("first driven");
        d.reject();
    });
    EXPECT_EQ(UiServices().RunModal(dialog), QDialog::Accepted);
    EXPECT_THAT(order, ElementsAre("first driven", "first closed", "opening dialog driven"));
    EXPECT_THAT(ui.Problems(), IsEmpty());
}

// Counts show events, to prove a dialog was never shown.
class CShowCountingDialog : public QDialog {
public:
    int shows = 0;

protected:
    void showEvent(QShowEvent* event) override
    {
        ++shows;
        QDialog::showEvent(event);
    }
};

// With no driver queued, the dialog is rejected without ever being shown. It is counted as
// unexpected, and the problem names its title.
TEST_F(ScriptedUi, WithoutADriverTheDialogIsRejectedUnseen)
{
    CShowCountingDialog dialog;
    dialog.setObjectName("147");
    dialog.setWindowTitle("Insert Glintra into Page");
    EXPECT_EQ(UiServices().RunModal(dialog), QDialog::Rejected);
    EXPECT_EQ(dialog.shows, 0);
    EXPECT_EQ(ui.UnexpectedDialogs(), 1);
    EXPECT_THAT(ui.Problems(), ElementsAre(HasSubstr("Insert Glintra into Page")));
    EXPECT_EQ(ui.Records().at(0).answer, QDialog::Rejected);
}

// The exception leaves RunModal only after the dialog is closed and no modal widget is left.
TEST_F(ScriptedUi, ADriversExceptionLeavesAfterTheDialogIsClosed)
{
    CBrowserDialog dialog("Web Browser");
    ui.QueueDialog([](QDialog&) { throw std::runtime_error("driver failed"); });
    EXPECT_THROW(UiServices().RunModal(dialog), std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The double goes on working after it.
    ui.QueueDialogAccept();
    // The name must be filled in, because accept refuses an empty name and would keep the dialog
    // open.
    CScriptedUiServices::Control<QLineEdit>(dialog, 1012)->setText("again");
    EXPECT_EQ(UiServices().RunModal(dialog), QDialog::Accepted);
}

// Here the dialog rejects itself inside showEvent, before its driver can start. RunModal returns
// Rejected, the driver is never run, and a problem is recorded. processEvents checks that no
// deferred run of the driver fires later.
TEST_F(ScriptedUi, ADialogThatClosesItselfWhileOpeningDoesNotHangTheTest)
{
    class CClosingDialog : public QDialog {
    protected:
        void showEvent(QShowEvent* event) override
        {
            QDialog::showEvent(event);
            // DirectConnection calls reject at once, inside showEvent.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::DirectConnection);
        }
    } dialog;
    dialog.setWindowTitle("Closing");
    bool driven = false;
    ui.QueueDialog([&](QDialog&) { driven = true; });
    EXPECT_EQ(UiServices().RunModal(dialog), QDialog::Rejected);
    QApplication::processEvents();
    EXPECT_FALSE(driven);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(ui.Problems(), ElementsAre(HasSubstr("closed itself while it was being shown")));
}

} // namespace

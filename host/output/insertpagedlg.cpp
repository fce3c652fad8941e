#include "host/output/insertpagedlg.h"

#include "platform/ui/dialogresource.h"
#include "platform/ui/qtconversions.h"
#include "host/client/pagelet.h"
#include "host/client/pageoutput.h"
#include "platform/base/codepage.h"
#include "platform/ui/uiservices.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The control shows lines ended by LF; the page keeps CR LF.
QString Shown(const std::u16string& text)
{
    QString shown = QString::fromUtf16(text.data(), qsizetype(text.size()));
    shown.replace("\r\n", "\n");
    return shown;
}

std::u16string Kept(QString shown)
{
    shown.replace('\n', "\r\n");
    return std::u16string(reinterpret_cast<const char16_t*>(shown.utf16()), size_t(shown.size()));
}

// The control's text with its line breaks as LF and every other character
// as it holds it. toPlainText() would make a no-break space a blank and a
// line separator a line break, so a page written back from it would lose
// them; the raw text keeps them and gives each line break as U+2029.
QString Held(const QPlainTextEdit& edit)
{
    QString held = edit.document()->toRawText();
    held.replace(QChar::ParagraphSeparator, u'\n');
    return held;
}

// Where the control changed the text it was given: which character (the
// control makes a line break of a paragraph separator, a lone CR and a few
// characters of its own), on which line. Empty when it kept it all.
std::string WhatWasNotKept(const QString& given, const QString& held)
{
    qsizetype at = 0;
    while (at < given.size() && at < held.size() && given[at] == held[at])
        ++at;
    if (at == given.size() && at == held.size())
        return {};
    if (at == given.size())
        return "The editor would add to the end of the page.";
    char32_t code = given[at].unicode();
    if (given[at].isHighSurrogate() && at + 1 < given.size() && given[at + 1].isLowSurrogate())
        code = QChar::surrogateToUcs4(given[at], given[at + 1]);
    const qsizetype line = given.left(at).count(u'\n') + 1;
    std::string character = QString::asprintf("U+%04X", unsigned(code)).toStdString();
    if (code == QChar::ParagraphSeparator)
        character += " (paragraph separator)";
    else if (code == u'\r')
        character += " (carriage return without a line feed)";
    const bool broken = at < held.size() && held[at] == u'\n';
    return "Line " + std::to_string(line) + " holds " + character + ", which the editor would " +
           (broken ? "turn into a line break." : "change.");
}

} // namespace

CInsertPageDlg::CInsertPageDlg(const CPagelet& pagelet, std::string path, QWidget* parent,
                               const CPublishOptions& options)
    : QDialog(parent), m_pPagelet(&pagelet), m_strPath(std::move(path)), m_options(options)
{
    setObjectName(ControlIdName(IDD));
    auto* hint = new QLabel("Locate the insert point using caret:", this);
    m_pPage = WithControlId(new QPlainTextEdit(this), IDC_PAGE);
    m_pPage->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus as in every dialog; Ctrl+Tab types a tab.
    m_pPage->setTabChangesFocus(true);
    m_pPage->installEventFilter(this);
    auto* ok = WithControlId(new QPushButton("OK", this), 1);
    auto* cancel = WithControlId(new QPushButton("Cancel", this), 2);
    auto* insert = WithControlId(new QPushButton("Insert", this), IDC_INSERT);
    m_pUndo = WithControlId(new QPushButton("Undo", this), IDC_UNDO);
    m_pCopyFiles = WithControlId(
        new QCheckBox("Copy class,image and audio files into same directory automatically", this), IDC_COPY_FILES);
    // The caret's place matters more than the buttons' focus.
    for (QPushButton* button : {ok, cancel, insert, m_pUndo})
        button->setAutoDefault(false);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(insert, &QPushButton::clicked, this, &CInsertPageDlg::OnInsert);
    connect(m_pUndo, &QPushButton::clicked, this, &CInsertPageDlg::OnUndo);

    auto* grid = new QGridLayout;
    grid->addWidget(hint, 0, 0);
    grid->addWidget(m_pPage, 1, 0, 6, 1);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 2, 1);
    grid->addItem(new QSpacerItem(0, 20), 3, 1);
    grid->addWidget(insert, 4, 1);
    grid->addWidget(m_pUndo, 5, 1);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(m_pCopyFiles);
    resize(DialogUnitsToPixels(336, 244));
}

bool CInsertPageDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pPage && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            m_pPage->insertPlainText("\t");
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CInsertPageDlg::InitDialog()
{
    std::string raw;
    const EPageRead read = ReadPageBytes(m_strPath, raw);
    bool whole = read == EPageRead::Read;
    std::u16string text;
    std::string notKept;
    if (whole) {
        // The page is read in its own encoding and must come back exactly as
        // it was read (its line ends aside): text the control would change
        // is not shown at all.
        std::string declared;
        const std::optional<CPageEncoding> found = DetectPageEncoding(raw, &declared);
        std::string again;
        whole = found && DecodePage(raw, found->encoding, text) && EncodePage(text, found->encoding, again) &&
                again == raw;
        if (whole) {
            m_encoding = found->encoding;
            text = ToCrLfLines(text);
            const QString shown = Shown(text);
            m_pPage->setPlainText(shown);
            notKept = WhatWasNotKept(shown, Held(*m_pPage));
            whole = notKept.empty() && Kept(shown) == text;
        }
        if (!whole) {
            m_pPage->clear();
            if (!found)
                AfxMessageBox("The page " + m_strPath + " is written in " + declared +
                                  ", which Pallima Glintra cannot write back; it is left as it is.",
                              MB_OK | MB_ICONEXCLAMATION);
            else
                AfxMessageBox("Can't read content from " + m_strPath + (notKept.empty() ? "" : "\n" + notKept));
        }
    } else if (read == EPageRead::ReadFailed) {
        AfxMessageBox("Can't read content from " + m_strPath);
    } else {
        AfxMessageBox("Open " + m_strPath + " Failure!");
    }
    // A page that is there but was not read whole is never written back;
    // a name without a file may still become a page.
    m_bCanWriteBack = whole || read == EPageRead::NotFound;
    if (!whole) {
        m_strPageText.clear();
        setWindowTitle(QString());
        m_pCopyFiles->setChecked(false);
        m_pUndo->setEnabled(true);
        return;
    }
    EncodePage(text, m_encoding, m_strPageText);
    setWindowTitle(ToQt("Insert into " + m_strPath));
    m_pCopyFiles->setChecked(true);
    m_pUndo->setEnabled(false);
    m_pPage->document()->clearUndoRedoStacks();
    m_pPage->moveCursor(QTextCursor::Start);
}

void CInsertPageDlg::OnInsert()
{
    const std::u16string html =
        MultiByteToWide(InsertionBlock(Utf8WithWindows1252Bytes(m_pPagelet->GetHTMLBody(0, PublishedOutputMode(m_options)))));
    std::string encoded;
    if (!EncodePage(html, m_encoding, encoded)) {
        AfxMessageBox("The widget's text cannot be written in the page's encoding (" + PageEncodingName(m_encoding) +
                          "), so it is not inserted.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (const std::string leftOut = LeftOutWebPathsMessage(*m_pPagelet); !leftOut.empty())
        AfxMessageBox(leftOut, MB_OK | MB_ICONEXCLAMATION);
    const QString block = Shown(html);
    QTextCursor cursor = m_pPage->textCursor();
    // One step to undo: the selection replaced by the block.
    cursor.beginEditBlock();
    cursor.insertText(block);
    cursor.endEditBlock();
    m_pPage->setTextCursor(cursor);
    m_pUndo->setEnabled(true);
    m_pPage->setFocus();
}

void CInsertPageDlg::OnUndo()
{
    m_pPage->undo();
    m_pUndo->setEnabled(false);
    m_pPage->setFocus();
}

void CInsertPageDlg::accept()
{
    if (!m_bCanWriteBack) {
        AfxMessageBox("The page " + m_strPath +
                          " could not be read whole, so it is not written back. Cancel leaves it as it is.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::string page;
    if (!EncodePage(Kept(Held(*m_pPage)), m_encoding, page)) {
        AfxMessageBox("The page " + m_strPath + " now holds characters that cannot be written in its encoding (" +
                          PageEncodingName(m_encoding) + "), so it is not written.",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_strPageText = std::move(page);
    m_bCopyFiles = m_pCopyFiles->isChecked();
    QDialog::accept();
}

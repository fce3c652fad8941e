#include "host/help/helpwindow.h"

#include "common/focusring.h"
#include "platform/base/files.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The index is small; anything much larger is not ours.
constexpr qint64 kMaxIndexSize = 1 << 20;

// The page. Tab leaves it for the window's other controls, as Tab does
// everywhere else; Ctrl+Tab and Ctrl+Shift+Tab step through its links, and
// Enter follows the link that has the focus.
class CHelpPageView : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

protected:
    bool focusNextPrevChild(bool next) override
    {
        // The browser's own stepping goes from link to link and leaves
        // only after the last; ours leaves at once.
        return QTextEdit::focusNextPrevChild(next);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && (event->modifiers() & Qt::ControlModifier)) {
            const bool next = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
            StepLink(next);
            event->accept();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }

private:
    // The next (or previous) link gets the focus, round to the first (or
    // last) past the end; a page without links keeps the focus as it is.
    void StepLink(bool next)
    {
        const QTextCursor at = textCursor();
        const int from = at.hasSelection() ? (next ? at.selectionEnd() : at.selectionStart()) : -1;
        bool any = false, ahead = false;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || fragment.charFormat().anchorHref().isEmpty())
                    continue;
                any = true;
                if (from < 0 || (next ? fragment.position() >= from
                                      : fragment.position() + fragment.length() <= from))
                    ahead = true;
            }
        }
        if (!any)
            return;
        if (!ahead) {
            // The browser starts from the top (or the bottom) when no link
            // has the focus.
            QTextCursor start = at;
            start.clearSelection();
            setTextCursor(start);
        }
        QTextBrowser::focusNextPrevChild(next);
    }
};

} // namespace

// The keyword search's results. A search that finds nothing says so where
// the topics would be, rather than leaving an empty list without a word;
// the list itself stays empty, so nothing there can be opened.
class CHelpResults : public QListWidget {
public:
    using QListWidget::QListWidget;

    void SetEmptyText(const QString& text)
    {
        m_strEmpty = text;
        setAccessibleDescription(text);
        viewport()->update();
    }
    const QString& EmptyText() const { return m_strEmpty; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QListWidget::paintEvent(event);
        if (count() > 0 || m_strEmpty.isEmpty())
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Text));
        const QRect room = viewport()->rect().adjusted(6, 6, -6, -6);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_strEmpty);
    }

private:
    QString m_strEmpty;
};

CHelpWindow::CHelpWindow(std::string folder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_strFolder(std::move(folder))
{
    setObjectName("help");
    setWindowTitle("Pallima Glintra Help");

    m_pContents = new QListWidget;
    m_pContents->setObjectName("contents");
    m_pSearch = new QLineEdit;
    m_pSearch->setObjectName("keyword");
    m_pSearch->setPlaceholderText("Type a keyword");
    m_pSearch->setClearButtonEnabled(true);
    m_pResults = new CHelpResults;
    m_pResults->setObjectName("results");
    for (QListWidget* list : {m_pContents, static_cast<QListWidget*>(m_pResults)})
        ShowFocusedLine(list);

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    searchLayout->addWidget(m_pSearch);
    searchLayout->addWidget(m_pResults);

    m_pTabs = new QTabWidget;
    m_pTabs->addTab(m_pContents, "Contents");
    m_pTabs->addTab(searchPage, "Search");

    m_pBrowser = new CHelpPageView;
    m_pBrowser->setObjectName("page");
    m_pBrowser->setOpenLinks(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(m_pTabs);
    splitter->addWidget(m_pBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({250, 510});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(760, 560);

    // A page opens from either list by a click or by Enter.
    for (QListWidget* list : {m_pContents, static_cast<QListWidget*>(m_pResults)}) {
        const auto open = [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toString().toStdString()); };
        connect(list, &QListWidget::itemActivated, this, open);
        connect(list, &QListWidget::itemClicked, this, open);
    }
    connect(m_pSearch, &QLineEdit::textChanged, this, &CHelpWindow::FillResults);
    connect(m_pSearch, &QLineEdit::returnPressed, this, [this] {
        if (m_pResults->count() > 0)
            ShowPage(m_pResults->item(0)->data(Qt::UserRole).toString().toStdString());
    });
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Links between our pages stay here; anything else goes to the
        // desktop (a web address, say). The browser hands a link on a page
        // over as a file address in the help folder, resolved against the
        // page it is on.
        std::string page;
        if (url.isRelative())
            page = url.path().toStdString();
        else if (url.isLocalFile() && QFileInfo(url.toLocalFile()).absolutePath() ==
                                          QFileInfo(QString::fromStdString(m_strFolder + "/")).absolutePath())
            page = url.fileName().toStdString();
        if (IsHelpPageName(page))
            ShowPage(page);
        else
            QDesktopServices::openUrl(url);
    });
}

QListWidget* CHelpWindow::SearchResults() const
{
    return m_pResults;
}

void CHelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape that no control wanted closes the window, as it closes a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CHelpWindow::Load()
{
    if (m_bLoaded)
        return !m_index.Empty();
    m_bLoaded = true;
    QFile file(QString::fromStdString(m_strFolder + "/help.idx"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIndexSize)
        return false;
    const QByteArray text = file.readAll();
    m_index = CHelpIndex::Parse(std::string_view(text.constData(), size_t(text.size())));
    for (const CHelpPage& page : m_index.Contents()) {
        auto* item = new QListWidgetItem(QString::fromStdString(page.title), m_pContents);
        item->setData(Qt::UserRole, QString::fromStdString(page.file));
    }
    m_pBrowser->setSearchPaths({QString::fromStdString(m_strFolder)});
    FillResults(QString());
    return !m_index.Empty();
}

bool CHelpWindow::ShowPage(const std::string& file)
{
    if (!IsHelpPageName(file) || !FileExists(m_strFolder + "/" + file))
        return false;
    m_pBrowser->setSource(QUrl::fromLocalFile(QString::fromStdString(m_strFolder + "/" + file)));
    m_strCurrentPage = file;
    for (int i = 0; i < m_pContents->count(); ++i)
        if (m_pContents->item(i)->data(Qt::UserRole).toString().toStdString() == file)
            m_pContents->setCurrentRow(i);
    setWindowTitle(QString::fromStdString(m_index.TitleOf(file) + " - Pallima Glintra Help"));
    return true;
}

void CHelpWindow::FillResults(const QString& text)
{
    m_pResults->clear();
    const QString keyword = text.trimmed();
    for (const CHelpKeyword& entry : m_index.FindKeywords(keyword.toStdString())) {
        auto* item = new QListWidgetItem(
            QString::fromStdString(entry.keyword + "  (" + m_index.TitleOf(entry.file) + ")"), m_pResults);
        item->setData(Qt::UserRole, QString::fromStdString(entry.file));
    }
    m_pResults->SetEmptyText(m_pResults->count() == 0 && !keyword.isEmpty()
                                 ? QString("No topic matches \"%1\".").arg(keyword)
                                 : QString());
}

void CHelpWindow::Present()
{
    show();
    raise();
    activateWindow();
}

bool CHelpWindow::ShowHelp(EHelpCommand command, DWORD data, const std::string& keyword)
{
    if (command == EHelpCommand::Quit) {
        close();
        return true;
    }
    if (!Load())
        return false;
    const std::string first = m_index.Contents().front().file;
    bool shown = false;
    switch (command) {
    case EHelpCommand::Context:
    case EHelpCommand::ContextPopup: {
        // A topic the index does not know opens the contents.
        const std::string page = m_index.PageOfTopic(data);
        shown = ShowPage(page.empty() ? first : page);
        m_pTabs->setCurrentIndex(0);
        break;
    }
    case EHelpCommand::Contents:
        shown = ShowPage(m_strCurrentPage.empty() ? first : m_strCurrentPage);
        m_pTabs->setCurrentIndex(0);
        break;
    case EHelpCommand::Keyword:
        if (m_strCurrentPage.empty())
            ShowPage(first);
        m_pSearch->setText(QString::fromStdString(keyword));
        m_pTabs->setCurrentIndex(1);
        m_pSearch->setFocus();
        shown = true;
        break;
    case EHelpCommand::Quit:
        break;
    }
    if (shown)
        Present();
    return shown;
}

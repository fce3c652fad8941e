/*
 * Parses a tab-separated help index into contents pages, topic numbers and keywords, each tied to
 * a page file. Blank lines and lines starting with # are skipped. A line without exactly three
 * fields is ignored, as is any entry whose page fails IsHelpPageName. Lookups never fail: an
 * unknown topic gives an empty string, and an unknown page gives its own file name as title.
 */
#include "host/help/helpindex.h"

#include "platform/base/asciicase.h"
#include "platform/base/lines.h"

#include <charconv>

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        // "page\ta.html\tIntro" gives three fields, "a\t\tb" gives "a", "", "b", and an empty line
        // gives one empty field.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

} // namespace

bool IsHelpPageName(std::string_view file)
{
    constexpr std::string_view kSuffix = ".html";
    // ".html" alone is refused, since the name must be longer than the suffix.
    if (file.size() <= kSuffix.size() || file.substr(file.size() - kSuffix.size()) != kSuffix)
        return false;
    // Keeps the value a single file name, without folder separators, "..", or a leading dot.
    if (file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos ||
        file.find("..") != std::string_view::npos || file.front() == '.')
        return false;
    for (char c : file)
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

CHelpIndex CHelpIndex::Parse(std::string_view text)
{
    CHelpIndex index;
    CLines lines(text);
    for (std::string_view line; lines.Next(line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string_view> fields = SplitTabs(line);
        if (fields.size() != 3)
            continue;
        // Duplicate page lines are all kept. TitleOf returns the first one's title.
        if (fields[0] == "page" && IsHelpPageName(fields[1]) && !fields[2].empty()) {
            index.m_contents.push_back({std::string(fields[1]), std::string(fields[2])});
        } else if (fields[0] == "topic" && IsHelpPageName(fields[2])) {
            std::uint32_t number = 0;
            const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), number);
            // The whole field must be digits that fit 32 bits. "12a", "-3" and "" are dropped, and
            // a repeated number takes the later line's page.
            if (error == std::errc() && end == fields[1].data() + fields[1].size() && !fields[1].empty())
                index.m_topics[number] = std::string(fields[2]);
        } else if (fields[0] == "keyword" && !fields[1].empty() && IsHelpPageName(fields[2])) {
            index.m_keywords.push_back({std::string(fields[1]), std::string(fields[2])});
        }
    }
    return index;
}

std::string CHelpIndex::PageOfTopic(std::uint32_t topic) const
{
    const auto found = m_topics.find(topic);
    return found == m_topics.end() ? std::string() : found->second;
}

std::string CHelpIndex::TitleOf(const std::string& file) const
{
    for (const CHelpPage& page : m_contents)
        if (page.file == file)
            return page.title;
    return file;
}

std::vector<CHelpKeyword> CHelpIndex::FindKeywords(std::string_view text) const
{
    // Both sides are ASCII case-folded and matched as substrings. An empty text matches every
    // keyword.
    const std::string wanted = FoldAscii(text);
    std::vector<CHelpKeyword> found;
    for (const CHelpKeyword& entry : m_keywords)
        if (FoldAscii(entry.keyword).find(wanted) != std::string::npos)
            found.push_back(entry);
    return found;
}

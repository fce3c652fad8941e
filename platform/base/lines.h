#pragma once
// The lines of a text in memory, each without its line end: LF or CR LF
// ends a line, and a last line needs no end. (The widget file's reader has a
// rule of its own, where a lone CR ends a line too, and reads its file in
// pieces: model/pageletconfigfile.)

#include <cstddef>
#include <string_view>

class CLines {
public:
    explicit CLines(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The line at hand, without taking it.
    std::string_view Peek() const
    {
        std::string_view line = m_text.substr(m_pos, End() - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }
    void Skip() { m_pos = AtEnd() ? m_pos : End() + 1; }
    // The line at hand, taken ("" at the end).
    std::string_view Take()
    {
        const std::string_view line = Peek();
        Skip();
        return line;
    }
    // The next line; FALSE at the end of the text.
    bool Next(std::string_view& line)
    {
        if (AtEnd())
            return false;
        line = Peek();
        Skip();
        return true;
    }

private:
    size_t End() const
    {
        const size_t end = m_text.find('\n', m_pos);
        return end == std::string_view::npos ? m_text.size() : end;
    }

    std::string_view m_text;
    size_t m_pos = 0;
};

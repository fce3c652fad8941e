/*
 * Writes the HTML of an applet block through CHtmlWriter, a sink that appends to one string. Head
 * opens the paragraph and the applet element, each Param adds a param line, and Still adds the
 * fallback image. Finish, which must come last, closes both elements and adds the player's script
 * line. FormatAppletHtml replays a block that was built before into the writer. MakeAppletHtml has
 * MakeAppletBlock drive it directly, so no block list is made.
 */
#include "applet/applethtml.h"

#include "applet/appletcodes.h"

#include <charconv>

namespace {

constexpr const char* kLineEnd = "\r\n";

void AppendAttribute(std::string& out, std::string_view value)
{
    size_t start = 0;
    // Copies the runs between special characters in whole; for example a"b&c becomes
    // a&#34;b&#38;c.
    for (size_t found; (found = value.find_first_of("&\"", start)) != std::string_view::npos; start = found + 1) {
        out.append(value.substr(start, found - start));
        out += value[found] == '&' ? "&#38;" : "&#34;";
    }
    out.append(value.substr(start));
}

void AppendInt(std::string& out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, size_t(end - digits));
}

class CHtmlWriter : public IAppletBlockSink {
public:
    explicit CHtmlWriter(std::string& out) : m_out(out) {}

    void Head(const CAppletHead& head) override
    {
        // Kept for Finish, which writes the script only after the paragraph is closed.
        m_playerSource = head.playerSource;
        m_out += "<p align=\"";
        m_out += head.align;
        m_out += "\">";
        m_out += kLineEnd;
        m_out += "<applet ";
        // With an empty codebase the attribute is left out and the browser resolves the class file
        // against the page itself.
        if (!head.codebase.empty()) {
            m_out += "codebase=\"";
            AppendAttribute(m_out, head.codebase);
            m_out += "\"";
        }
        m_out += " code=\"";
        m_out += kAppletClassFile;
        m_out += "\" align=\"baseline\" width=\"";
        AppendInt(m_out, head.width);
        m_out += "\" height=\"";
        AppendInt(m_out, head.height);
        m_out += "\">";
        m_out += kLineEnd;
    }

    void Param(std::string_view stem, int banner, std::string_view value) override
    {
        m_out += "\t<param name=\"";
        // The name is written without escaping; only the value goes through AppendAttribute.
        m_out += stem;
        if (banner >= 0)
            AppendInt(m_out, banner);
        m_out += "\" value=\"";
        AppendAttribute(m_out, value);
        m_out += "\">\r\n";
    }

    void Still(const CAppletStill& still) override
    {
        // The applet element's content: what a browser that runs no player
        // shows in its place. The player takes it away.
        m_out += "\t<img src=\"";
        AppendAttribute(m_out, still.source);
        m_out += "\" width=\"";
        AppendInt(m_out, still.width);
        m_out += "\" height=\"";
        AppendInt(m_out, still.height);
        m_out += "\" alt=\"";
        AppendAttribute(m_out, still.alt);
        // Carries the index of the shown banner the picture shows.
        m_out += "\" data-glntfx-still=\"";
        AppendInt(m_out, still.banner);
        m_out += "\">";
        m_out += kLineEnd;
    }

    void Finish()
    {
        m_out += "</applet>";
        m_out += kLineEnd;
        m_out += "</P>";
        m_out += kLineEnd;
        // Without the player the head's source is empty, and no script line is written.
        if (!m_playerSource.empty()) {
            // After the paragraph, so the paragraph holds the applet alone
            // and the player's canvas takes its place there.
            m_out += "<script src=\"";
            AppendAttribute(m_out, m_playerSource);
            m_out += "\" defer></script>";
            m_out += kLineEnd;
        }
    }

private:
    std::string& m_out;
    std::string m_playerSource;
};

} // namespace

std::string FormatAppletHtml(const CAppletBlock& block)
{
    // Sizes the output from the block: 256 for the fixed markup, 32 per param line plus its name
    // and value, and a sixteenth more for escapes.
    size_t size = 256;
    for (const CAppletParam& param : block.params)
        size += 32 + param.stem.size() + param.value.size();
    std::string out;
    out.reserve(size + size / 16);
    CHtmlWriter writer(out);
    writer.Head(block.head);
    for (const CAppletParam& param : block.params)
        writer.Param(param.stem, param.banner, param.value);
    if (block.still)
        writer.Still(*block.still);
    writer.Finish();
    return out;
}

std::string MakeAppletHtml(const CGlintraAppletParams& design, const CAppletOptions& options,
                           const CMissingPictures& missing)
{
    std::string out;
    // About what a banner takes, so that a large block grows a few times only.
    out.reserve(1024 + size_t(design.GetTotalPages()) * 512);
    CHtmlWriter writer(out);
    MakeAppletBlock(design, options, writer, missing);
    writer.Finish();
    return out;
}

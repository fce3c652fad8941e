#include "host/document/widgetshow.h"

#include "interface/pageletinterface.h"
#include "show/showstill.h"

#include "platform/base/files.h"
#include "platform/base/codepage.h"

#include <QImage>
#include <QString>

#include <memory>
#include <unordered_map>

std::optional<CWidgetShow> WidgetShowOf(const CPagelet& pagelet, short outputMode)
{
    if (!pagelet.IsCreated())
        return std::nullopt;
    // The block is in whichever segment holds the applet element.
    std::optional<CShowInput> input;
    const short segments = pagelet.GetHTMLSegmentNumber();
    for (short i = 0; i < segments && !input; ++i)
        input = ShowInputFromHtml(pagelet.GetHTMLBody(i, outputMode));
    if (!input)
        return std::nullopt;
    // Text of an older widget that is no UTF-8 is read as the Windows-1252
    // it was written in, value by value: a large block is not copied whole.
    for (auto& [name, value] : input->params)
        value = Utf8WithWindows1252Bytes(std::move(value));
    if (input->still)
        input->still->source = Utf8WithWindows1252Bytes(std::move(input->still->source));
    // Each support file by its name, from the folder the resource list has
    // for it.
    auto files = std::make_shared<std::unordered_map<std::string, std::string>>();
    const short resources = pagelet.GetResourceNumber();
    for (short i = 0; i < resources; ++i) {
        const std::string name = pagelet.GetResourceName(i);
        if (!name.empty())
            files->try_emplace(name, WithTrailingSlash(pagelet.GetResourceLocalPath(i)) + name);
    }
    CShowPictureLoader pictures = [files](const std::string& path) {
        const auto found = files->find(PathFileName(path));
        if (found == files->end() || !FileLiesInItsFolder(found->second))
            return QImage();
        return QImage(QString::fromStdString(found->second));
    };
    return CWidgetShow{std::move(*input), std::move(pictures)};
}

namespace {

// The file name of the still picture a show's block names: the last part of
// its src, and only a plain PNG name (the block comes from another module).
std::string StillFileName(const CShowInput& input)
{
    if (!input.still)
        return {};
    const std::string name = PathFileName(input.still->source);
    const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
    if (!png || name.find_first_of("/\\?#\n\r") != std::string::npos || name[0] == '.')
        return {};
    return name;
}

} // namespace

std::optional<CSupportFile> StillSupportFile(const CPagelet& pagelet, const CPublishOptions& options)
{
    if (!options.withPlayer)
        return std::nullopt;
    const std::optional<CWidgetShow> show = WidgetShowOf(pagelet, PublishedOutputMode(options));
    const std::string name = show ? StillFileName(show->input) : std::string();
    if (name.empty())
        return std::nullopt;
    const std::string& source = show->input.still->source;
    return CSupportFile{name, std::string(), source.substr(0, source.size() - name.size())};
}

std::string WriteStillPictureInto(const CPagelet& pagelet, const CPublishOptions& options, const std::string& folder)
{
    if (!options.withPlayer)
        return {};
    const std::optional<CWidgetShow> show = WidgetShowOf(pagelet, PublishedOutputMode(options));
    const std::string name = show ? StillFileName(show->input) : std::string();
    if (name.empty())
        return {};
    return WriteStillPicture(show->input, show->pictures, WithTrailingSlash(folder) + name);
}

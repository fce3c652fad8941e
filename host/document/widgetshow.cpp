#include "host/document/widgetshow.h"

#include "interface/pageletinterface.h"

#include "platform/base/files.h"
#include "platform/base/codepage.h"

#include <QImage>
#include <QString>

#include <memory>
#include <unordered_map>

std::optional<CWidgetShow> WidgetShowOf(const CPagelet& pagelet)
{
    if (!pagelet.IsCreated())
        return std::nullopt;
    // The block is in whichever segment holds the applet element.
    std::optional<CShowInput> input;
    const short segments = pagelet.GetHTMLSegmentNumber();
    for (short i = 0; i < segments && !input; ++i)
        input = ShowInputFromHtml(Utf8WithWindows1252Bytes(pagelet.GetHTMLBody(i, kOutputBesideFile)));
    if (!input)
        return std::nullopt;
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

/*
 * Collects an ad package's sources from a pagelet: its HTML block, style and script, gathered in
 * beside-file-with-player mode, plus the files to copy. The preview path is cleared for the
 * gathering and put back afterwards, including when gathering throws. Every named resource except
 * the applet class file is added with its local path, and the player's support file is added when
 * there is one.
 */
#include "host/client/adpackagesource.h"

#include "host/client/pagelet.h"
#include "host/client/pageoutput.h"
#include "interface/pageletinterface.h"
#include "platform/base/files.h"

CAdPackageSource AdPackageSourceOf(CPagelet& pagelet)
{
    CAdPackageSource source;
    const std::string previewPath = pagelet.GetPreviewPath();
    if (!previewPath.empty())
        pagelet.SetPreviewPath("");
    CHtmlSegmentTexts segments;
    try {
        segments = GatherSegmentsInMode(pagelet, kOutputBesideFileWithPlayer);
    } catch (...) {
        if (!previewPath.empty())
            pagelet.SetPreviewPath(previewPath);
        throw;
    }
    if (!previewPath.empty())
        pagelet.SetPreviewPath(previewPath);
    source.block = std::move(segments.cursor);
    source.style = std::move(segments.style);
    source.script = std::move(segments.script);

    // Resources with an empty name are skipped, and so is the applet class file.
    const short count = pagelet.GetResourceNumber();
    for (short i = 0; i < count; ++i) {
        const std::string name = pagelet.GetResourceName(i);
        if (name.empty() || name == kAppletClassFile)
            continue;
        source.files.push_back({name, WithTrailingSlash(pagelet.GetResourceLocalPath(i)) + name});
    }
    if (const std::optional<CSupportFile> player = PlayerSupportFile(pagelet))
        source.files.push_back({player->name, player->localFolder + player->name});
    return source;
}

#include "show/showinput.h"

#include "applet/appletblock.h"

CShowInput ShowInputOf(const CAppletBlock& block, std::string pictureFolder)
{
    CShowInput input;
    input.width = block.head.width;
    input.height = block.head.height;
    input.params.reserve(block.params.size());
    for (const CAppletParam& param : block.params)
        input.params.emplace_back(param.Name(), param.value);
    input.pictureFolder = std::move(pictureFolder);
    return input;
}

std::optional<CShowInput> ShowInputFromHtml(std::string_view, std::string)
{
    return std::nullopt;  // to be written: the block read as a browser reads it
}

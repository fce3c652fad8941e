// The show's input read from any HTML: no crash, no hang, and what is read
// holds only params with names, of an applet that was there.
#include "show/showinput.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const std::optional<CShowInput> input = ShowInputFromHtml(html, "/f/");
    if (!input)
        return 0;
    if (input->width < 0 || input->height < 0 || input->pictureFolder != "/f/")
        std::abort();
    for (const auto& [name, value] : input->params) {
        if (name.empty())
            std::abort();
    }
    return 0;
}

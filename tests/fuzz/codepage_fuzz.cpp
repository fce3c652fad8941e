// Any bytes survive the trip through the automation layer's 16-bit
// strings, and a page read in its encoding is written back as the same
// bytes: what the insert dialog relies on to change nothing but its block.
#include "host/client/pageencoding.h"
#include "platform/base/codepage.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::u16string wide = MultiByteToWide(bytes);
    if (WideToMultiByte(wide) != bytes)
        std::abort();
    std::vector<char16_t> buffer(bytes.size() + 1);
    const size_t units = MultiByteToWideBuffer(bytes, buffer.data());
    if (std::u16string(buffer.data(), units) != wide)
        std::abort();

    for (EPageEncoding encoding : {EPageEncoding::Utf8, EPageEncoding::Utf8WithBom, EPageEncoding::Utf16Le,
                                   EPageEncoding::Utf16Be, EPageEncoding::Windows1252}) {
        std::u16string text;
        if (!DecodePage(bytes, encoding, text)) {
            if (encoding == EPageEncoding::Windows1252)
                std::abort();  // every byte is a character there
            continue;
        }
        std::string again;
        if (!EncodePage(text, encoding, again))
            std::abort();
        // The byte-order mark is the encoding's own: a page without one
        // gets it, so compare past it.
        const size_t mark = encoding == EPageEncoding::Utf8WithBom ? 3
                            : encoding == EPageEncoding::Utf16Le || encoding == EPageEncoding::Utf16Be ? 2
                                                                                                    : 0;
        if (again.substr(mark) != bytes.substr(std::min(mark, bytes.size())))
            std::abort();
    }
    std::string declared;
    if (const auto found = DetectPageEncoding(bytes, &declared)) {
        std::u16string text;
        std::string again;
        if (found->encoding == EPageEncoding::Windows1252 &&
            (!DecodePage(bytes, found->encoding, text) || !EncodePage(text, found->encoding, again) || again != bytes))
            std::abort();
    }
    return 0;
}

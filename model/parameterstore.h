#pragma once
// The parameter store: a banner design as the text keys and values of a
// widget file's Parameter part. One table of fields (key, member, kind)
// drives writing and reading; what a file leaves out reads as a fresh
// design has it.

#include "model/glintraappletparams.h"
#include "model/texttable.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Sets every key of the design (the caller empties the table first): the
// version, the general settings, the banner count, then each banner's keys
// ("m_PgDelay-0", ...).
void WriteDesignParameters(const CGlintraAppletParams& design, CTextTable& table);
// The same keys and values in the same order, handed to emit(key, value)
// one by one (a writer that streams them to a file).
void WriteDesignParameters(const CGlintraAppletParams& design,
                           const std::function<void(std::string_view key, std::string_view value)>& emit);

// Reads a design from a file's parameter lines as they come, in the file's
// order; a later line of a key replaces an earlier one, as in the table.
// Lines of keys the design does not use cost nothing, and banners are made
// only as the lines describe them, so a large or padded file stands in
// memory once, as the design.
class CDesignReader {
public:
    // imageFolder (ending in '/') goes in front of the file name of each
    // stored image (see StoredFileName: a folder part in the file is dropped).
    // inputBytes: at most how many bytes the lines to come hold (a file's
    // size), which bounds the banners they can describe.
    CDesignReader(std::string imageFolder, size_t inputBytes);
    ~CDesignReader();
    CDesignReader(const CDesignReader&) = delete;
    CDesignReader& operator=(const CDesignReader&) = delete;

    void Take(std::string_view key, std::string_view value);
    // Sets the design from what was taken, with a default for every missing
    // key. Fields that are never stored (the class file's folder, the current
    // banner) stay, but the current banner goes back to 0.
    void Finish(CGlintraAppletParams& design);

private:
    struct CState;
    std::unique_ptr<CState> m_state;
};

// The same from a table of keys and values.
BOOL ReadDesignParameters(CGlintraAppletParams& design, const CTextTable& table, const std::string& imageFolder);

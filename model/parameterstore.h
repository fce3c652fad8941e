#pragma once
// The parameter store: a banner design as the text keys and values of a
// widget file's Parameter part. One table of fields (key, member, kind)
// drives writing and reading; what a file leaves out reads as a fresh
// design has it.

#include "model/glintraappletparams.h"
#include "model/texttable.h"

#include <functional>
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

// Whether the reader below takes any notice of the key: a general setting
// or a banner's field with a banner number written as the writer writes it.
bool IsDesignParameterKey(std::string_view key);

// Sets the design from the table, with a default for every missing key, and
// puts imageFolder (ending in '/') in front of the file name of each stored
// image (see StoredFileName: a folder part in the file is dropped). Fields
// that are never stored (the class file's folder, the current banner) stay.
BOOL ReadDesignParameters(CGlintraAppletParams& design, const CTextTable& table, const std::string& imageFolder);

#pragma once
// The page the wizard's Preview shows: preview.htm in the wizard's tmp
// folder, holding the design's applet block beside copies of the class
// file, the script player and every picture the design names, so that it
// plays in any browser as it stands.

#include "model/glintraappletparams.h"
#include "platform/resources/moduleresources.h"

#include <string>

// Makes the folder, copies the support files over what is there, writes the
// page (every file named bare, beside it) and gives its full path; "" when
// the page could not be written. The design is only read.
std::string WritePreviewPage(const CGlintraAppletParams& design, HMODULE32 resources, const std::string& tempFolder);

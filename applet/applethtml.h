#pragma once
// The HTML block that places the banner show on a page: a paragraph holding
// the applet element, one param element per parameter of the block
// (applet/appletblock.h), and with the player one line more after it that
// loads the script from where the class file is. CR LF line ends. An
// ampersand and a double quote in a value are written as character
// references, so that a browser hands the applet exactly the value.

#include "applet/appletblock.h"

#include <string>

// The HTML of a block made before.
std::string FormatAppletHtml(const CAppletBlock& block);

// The HTML of the design's block, written as the block is made.
std::string MakeAppletHtml(const CGlintraAppletParams& design, const CAppletOptions& options,
                           const CMissingPictures& missing = {});

#pragma once
// Texts the applet block and the applet share: its class file and the
// script player, the codes that stand for a line break in a banner text and
// for a comma in the loading message, and the notice the applet checks.

#include "interface/pageletinterface.h"
#include "model/bannercodes.h"

// kAppletClassFile and kPlayerScriptFile: interface/pageletinterface.h.

// kLineBreakCode and kCommaCode: model/bannercodes.h.

// The applet shows its banners only when its Notice parameter holds this text.
inline constexpr const char* kAppletNotice = "Glintra banner applet. Banners designed with Pallima Glintra 1.5.";

#pragma once
// The banner show of a widget, as a host sees it: the block GetHTMLBody
// gives, read as a browser reads it, and its pictures found through the
// pagelet's resource list (the folder each is copied from when a page is
// made), so nothing is written to show it.

#include "host/client/pagelet.h"
#include "show/showrenderer.h"

#include <optional>

struct CWidgetShow {
    CShowInput input;
    CShowPictureLoader pictures;
};

// None when the pagelet gives no block the show can play.
std::optional<CWidgetShow> WidgetShowOf(const CPagelet& pagelet);

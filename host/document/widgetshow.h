#pragma once
// The banner show of a widget, as a host sees it: the block GetHTMLBody
// gives, read as a browser reads it, and its pictures found through the
// pagelet's resource list (the folder each is copied from when a page is
// made), so nothing is written to show it.

#include "host/client/pagelet.h"
#include "host/client/pageoutput.h"
#include "host/client/publishoptions.h"
#include "show/showrenderer.h"

#include <optional>
#include <string>

struct CWidgetShow {
    CShowInput input;
    CShowPictureLoader pictures;
};

// None when the pagelet gives no block the show can play. outputMode: the
// GetHTMLBody mode whose block is read (the show is the same in every mode;
// a player mode's block also names its still picture).
std::optional<CWidgetShow> WidgetShowOf(const CPagelet& pagelet, short outputMode = 0);

// The still picture that the published block names for browsers without a
// player, as the Support Files list shows it: it is drawn from the banners
// when it is written, so its local folder is empty. None when the block
// names none (no player), or names a file that is no PNG in the folder.
std::optional<CSupportFile> StillSupportFile(const CPagelet& pagelet, const CPublishOptions& options);

// The still picture written into folder. Empty when it was written or the
// block names none; otherwise what went wrong, in a sentence for the user.
std::string WriteStillPictureInto(const CPagelet& pagelet, const CPublishOptions& options, const std::string& folder);

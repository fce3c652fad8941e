#pragma once
// The web paths a widget supplies (where the applet class file, the border
// picture and the banner pictures are on the web) go in front of a file
// name in the page's HTML. A widget from a stranger could make one a
// "data:text/javascript,…//" address, and the page would then load the
// stranger's script from it. A web path is therefore either a path relative
// to the page or an http: or https: address; any other scheme, however
// disguised (character references, %-escapes, blanks, controls and
// invisible characters, letter case), is no web path.

#include <string_view>

// Whether the web path may be written into a page: empty, relative (also
// "/site/" and "//host/"), or an http: or https: address.
bool IsSafeWebPath(std::string_view webPath);

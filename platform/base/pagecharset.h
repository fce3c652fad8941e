#pragma once
// The pages the programs write themselves (a new page, the wizard's
// preview) are UTF-8. A page holding text beyond ASCII (a banner's "Grüße")
// has to say so: without a word about it browsers read it in their old
// default and show "GrÃ¼ÃŸe".

#include <string>

// Makes the page UTF-8 and says so: bytes that are not UTF-8 (the text of a
// widget made on an older system) become the Windows-1252 characters they
// stand for, and a <meta charset="utf-8"> line goes after the page's first
// "</TITLE>" line when any byte is above 127. A page of ASCII alone is left
// as it is.
void MakeUtf8Page(std::string& page);

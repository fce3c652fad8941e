#pragma once
// The pages the programs write themselves (a new page, the wizard's
// preview) are UTF-8. A page holding text beyond ASCII (a banner's "Grüße")
// has to say so: without a word about it browsers read it in their old
// default and show "GrÃ¼ÃŸe".

#include <string>

// Puts a <meta charset="utf-8"> line after the page's first "</TITLE>"
// line when any byte is above 127; a page of ASCII alone is left as it is.
void DeclareUtf8WhenNeeded(std::string& page);

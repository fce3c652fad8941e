#pragma once
// The support files a page of the design needs beside it: the applet class
// file, then the border picture, then each banner's background picture.

#include "applet/missingpictures.h"
#include "model/glintraappletparams.h"
#include "model/pageletconfigfile.h"

// Refills the resource list of config from the design and returns its
// length. Pictures in `missing` are left out; nothing here looks at the disk.
int BuildResourceList(const CGlintraAppletParams& design, const CMissingPictures& missing, CPageletConfigFile& config);

#pragma once
// The host's pictures from its resource table, as Qt shows them. They come
// decoded when the program was built (HostDecodedPictures), so the main
// window shows them at start without decoding PNG; the same pictures as
// decoding the table's PNG gives.

#include "platform/base/types.h"

#include <QIcon>
#include <QPixmap>

// The picture of that number; a null pixmap when there is none.
QPixmap HostPicture(UINT id);
// The program's icon, every size it comes in.
QIcon HostIcon();

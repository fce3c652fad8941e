#pragma once
// The still picture of a show that stands in for it where no player runs
// (the <img> a player block carries, CShowInput::still): one banner with its
// text at rest, at the applet's size, as a PNG.

#include "show/showrenderer.h"

#include <QByteArray>
#include <QImage>

#include <string>

// A picture as PNG bytes at its size in pixels (its device pixel ratio
// ignored); empty when it cannot be made.
QByteArray PngBytesOf(QImage picture);

// The show's banner (by its place among the shown banners) with its text at
// rest (CShowRenderer::RestMoment), at scale 1.
QImage StillPictureOf(const CShowInput& input, const CShowPictureLoader& pictures, int banner);

// The input's still picture written to `path`, whole or not at all; a link
// there is replaced, never written through. Empty when it was written,
// otherwise what went wrong, in a sentence for the user.
std::string WriteStillPicture(const CShowInput& input, const CShowPictureLoader& pictures, const std::string& path);

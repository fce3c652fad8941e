#pragma once
// A picture of the host's resources decoded when the program was built
// (tools/pictures): QImage's own description of the PNG it was read from.
// The main window shows its pictures without decoding PNG at start.

struct CDecodedPicture {
    int width;
    int height;
    int bytesPerLine;
    int format;  // a QImage::Format
    int dotsPerMeterX;
    int dotsPerMeterY;
    const unsigned int* colors;  // the colour table (QRgb) of an indexed picture
    int colorCount;
    const unsigned char* bits;  // height rows of bytesPerLine bytes
};

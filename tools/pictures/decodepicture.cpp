// Decodes a PNG picture when the program is built, as the program itself
// would decode it at run time, and writes the result as C++ data:
//   glintra_decode_picture <picture.png> <output.cpp> <symbol>
// The output defines `extern const CDecodedPicture <symbol>` (see
// resources/host/decodedpicture.h): the image's size, format, colour table,
// resolution and rows exactly as QImage holds them after reading the file,
// so the program builds the same QImage from it without decoding.
#include "resources/host/decodedpicture.h"

#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: glintra_decode_picture <picture.png> <output.cpp> <symbol>\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "PNG");
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "glintra_decode_picture: cannot read %s: %s\n", argv[1],
                     reader.errorString().toLocal8Bit().constData());
        return 1;
    }
    const std::string symbol = argv[3];
    std::ostringstream out;
    out << "// Generated from " << argv[1] << " by glintra_decode_picture; do not edit.\n"
        << "#include \"resources/host/decodedpicture.h\"\n\nnamespace {\n\n";
    out << "const unsigned int colors[] = {";
    for (int i = 0; i < image.colorCount(); ++i)
        out << (i % 8 == 0 ? "\n    " : " ") << "0x" << std::hex << image.color(i) << std::dec << "u,";
    out << (image.colorCount() == 0 ? "0u};\n\n" : "\n};\n\n");
    // The rows as a string literal, which the compiler reads far faster than
    // a list of numbers; octal escapes of three digits never run on.
    out << "alignas(16) const char bits[] =";
    const auto* bytes = image.constBits();
    const qsizetype size = image.sizeInBytes();
    for (qsizetype i = 0; i < size; ++i) {
        if (i % 32 == 0)
            out << "\n    \"";
        char escaped[5];
        std::snprintf(escaped, sizeof escaped, "\\%03o", unsigned(bytes[i]));
        out << escaped;
        if (i % 32 == 31 || i + 1 == size)
            out << '"';
    }
    out << ";\n\n} // namespace\n\n"
        << "extern const CDecodedPicture " << symbol << " = {" << image.width() << ", " << image.height() << ", "
        << image.bytesPerLine() << ", " << int(image.format()) << ", " << image.dotsPerMeterX() << ", "
        << image.dotsPerMeterY() << ", colors, " << image.colorCount()
        << ", reinterpret_cast<const unsigned char*>(bits)};\n";
    std::ofstream file(argv[2], std::ios::binary);
    file << out.str();
    return file.good() ? 0 : 1;
}

#pragma once
// Exported files read back by programs that did not write them: ffprobe for
// what a file holds, ffmpeg for its pictures.
#include "tests/support/testsupport.h"

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// What a shell command prints, and its exit code.
struct CToolOutput {
    int exitCode = -1;
    std::string out;
};

inline CToolOutput RunTool(const std::string& command)
{
    CToolOutput result;
    std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

inline bool HaveProgram(const char* name)
{
    return RunTool(std::string("command -v ") + name).exitCode == 0;
}

// The lines of a text, without their ends.
inline std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The video stream as ffprobe reads it: its size, the frames it decodes
// and each packet's start and length in the stream's time base.
struct CProbe {
    bool ok = false;
    int width = 0, height = 0, frames = 0;
    std::string codec, pixelFormat;
    long long timeBaseNum = 0, timeBaseDen = 1;
    std::vector<long long> pts, durations;
    long long TotalMs() const
    {
        long long sum = 0;
        for (long long d : durations)
            sum += d;
        return sum * 1000 * timeBaseNum / timeBaseDen;
    }
};

inline CProbe Probe(const std::string& file)
{
    CProbe probe;
    const CToolOutput stream =
        RunTool("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                "stream=codec_name,width,height,pix_fmt,nb_read_frames,time_base -of default=nw=1 " +
                ShellQuote(file));
    if (stream.exitCode != 0)
        return probe;
    for (const std::string& line : Lines(stream.out)) {
        const size_t eq = line.find('=');
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "codec_name")
            probe.codec = value;
        else if (key == "pix_fmt")
            probe.pixelFormat = value;
        else if (key == "width")
            probe.width = std::atoi(value.c_str());
        else if (key == "height")
            probe.height = std::atoi(value.c_str());
        else if (key == "nb_read_frames")
            probe.frames = std::atoi(value.c_str());
        else if (key == "time_base")
            std::sscanf(value.c_str(), "%lld/%lld", &probe.timeBaseNum, &probe.timeBaseDen);
    }
    const CToolOutput packets = RunTool("ffprobe -v error -select_streams v:0 -show_entries packet=pts,duration "
                                        "-of csv=p=0 " + ShellQuote(file));
    for (const std::string& line : Lines(packets.out)) {
        long long pts = 0, duration = 0;
        if (std::sscanf(line.c_str(), "%lld,%lld", &pts, &duration) == 2) {
            probe.pts.push_back(pts);
            probe.durations.push_back(duration);
        }
    }
    probe.ok = packets.exitCode == 0;
    return probe;
}

// Frame `index` of the file as ffmpeg decodes it (GIF frames put together
// over the ones before), as RGB32; null when it cannot.
inline QImage DecodeFrame(const std::string& file, int index, const CTempDir& scratch)
{
    const std::string png = scratch / ("decoded-" + std::to_string(index) + ".png");
    const CToolOutput run = RunTool("ffmpeg -v error -y -i " + ShellQuote(file) + " -vf " +
                                    ShellQuote("select=eq(n\\," + std::to_string(index) + ")") +
                                    " -fps_mode passthrough -frames:v 1 " + ShellQuote(png));
    if (run.exitCode != 0)
        return {};
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

// The mean absolute difference of two pictures of one size, per channel
// (0 to 255); a large number when the sizes differ.
inline double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1e9;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

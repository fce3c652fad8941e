// MP4 (H.264) and WebM (VP9) by the ffmpeg program: the frames go to it raw
// (BGRA, at the exact frame rate) through a pipe, one at a time, and it
// writes into the temporary file beside the target that is renamed into
// place when it has finished well.
//
// A program and not its libraries: Debian's ffmpeg is built with x264 under
// the GPL, which a separate program keeps out of our binaries; its command
// line changes far less than its libraries' interfaces; and the formats are
// there wherever the ffmpeg package is installed, and only there.
//
// H.264 and VP9 in 4:2:0 need an even width and height: an odd one is made
// even by repeating the last column or row, so that nothing of the banner
// is cut and no border of another colour is added.
#include "export/exportencoders.h"

#include "platform/base/files.h"

#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {

// Writes to the pipe with SIGPIPE held back in this thread, so that an
// ffmpeg that has stopped gives EPIPE here instead of ending the program.
class CPipeWriter {
public:
    explicit CPipeWriter(int fd) : m_fd(fd)
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, &m_before);
    }
    ~CPipeWriter()
    {
        if (m_sawPipe) {
            // The SIGPIPE the failed write raised is taken before the mask goes.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec none{0, 0};
            while (sigtimedwait(&pipe, nullptr, &none) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    bool Write(const void* data, size_t size)
    {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = ::write(m_fd, p, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_sawPipe = m_sawPipe || errno == EPIPE;
                return false;
            }
            p += n;
            size -= size_t(n);
        }
        return true;
    }

private:
    int m_fd;
    sigset_t m_before;
    bool m_sawPipe = false;
};

// The first line of what ffmpeg said, for a message.
std::string FirstLine(int fd)
{
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[1024];
    ssize_t n;
    while (text.size() < 4096 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    const size_t end = text.find('\n');
    if (end != std::string::npos)
        text.resize(end);
    return text.size() > 300 ? text.substr(0, 300) : text;
}

} // namespace

std::string FfmpegProgram()
{
    const char* path = std::getenv("PATH");
    std::string folders = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string program = folder + "/ffmpeg";
            struct stat st{};
            if (::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(program.c_str(), X_OK) == 0)
                return program;
        }
        start = end + 1;
    }
    return {};
}

CExportResult WriteWithFfmpeg(CShowRenderer& show, const CExportSettings& settings, const CExportPlan& plan,
                              const std::string& out, const CExportProgress& progress)
{
    const bool mp4 = settings.format == EExportFormat::Mp4;
    const std::string program = FfmpegProgram();
    if (program.empty())
        return Failed("cannot write " + out + ": the ffmpeg program is not installed; install the ffmpeg package");

    // ffmpeg writes into the temporary through a descriptor of its own
    // (fd 3, reopened by its path in /dev/fd, so that MP4's index can be
    // moved to the front afterwards).
    CAtomicFile file;
    ClearLastFileError();
    if (!file.Open(out))
        return Failed("cannot write " + out + FileErrorSuffix());
    const int target = fileno(file.Stream());

    // Quality 1-100 to each encoder's constant-quality scale (lower is
    // better): 80 gives H.264's CRF 19 and VP9's CRF 27.
    const int q = std::clamp(settings.quality, 1, 100);
    const int crf = mp4 ? int(std::lround(51 - 0.4 * q)) : int(std::lround(63 - 0.45 * q));
    const std::string size = std::to_string(plan.width) + "x" + std::to_string(plan.height);
    const std::string rate = std::to_string(settings.fps);
    std::vector<std::string> args = {program, "-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                                     "-f", "rawvideo", "-pix_fmt", "bgra", "-s", size, "-framerate", rate,
                                     "-i", "pipe:0", "-an", "-r", rate, "-pix_fmt", "yuv420p"};
    if (mp4) {
        args.insert(args.end(), {"-c:v", "libx264", "-preset", "medium", "-crf", std::to_string(crf),
                                 "-movflags", "+faststart", "-f", "mp4"});
    } else {
        args.insert(args.end(), {"-c:v", "libvpx-vp9", "-crf", std::to_string(crf), "-b:v", "0", "-row-mt", "1",
                                 "-deadline", "good", "-cpu-used", "4", "-f", "webm"});
    }
    args.push_back("file:/dev/fd/3");

    int input[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return Failed("cannot start ffmpeg for " + out + ": " + std::strerror(errno));
    std::FILE* errors = std::tmpfile();
    if (!errors) {
        ::close(input[0]);
        ::close(input[1]);
        return Failed("cannot start ffmpeg for " + out + ": " + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors), 2);
    posix_spawn_file_actions_adddup2(&actions, target, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(input[0]);
    if (spawned != 0) {
        ::close(input[1]);
        std::fclose(errors);
        return Failed("cannot start ffmpeg for " + out + ": " + std::strerror(spawned));
    }
    const auto wait = [&] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    };

    bool cancelled = false, fed = true;
    {
        CPipeWriter pipe(input[1]);
        QImage frame;
        std::vector<std::uint32_t> even;
        for (int k = 0; k < plan.frames && fed; ++k) {
            show.Render(frame, ExportFrameMoment(k, settings.fps), settings.scale);
            const int w = frame.width(), h = frame.height();
            if (w == plan.width && h == plan.height && frame.bytesPerLine() == w * 4) {
                fed = pipe.Write(frame.constBits(), size_t(w) * size_t(h) * 4);
            } else if (w <= plan.width && h <= plan.height && w > 0 && h > 0) {
                // Made even: the last column and row repeated.
                even.resize(size_t(plan.width) * size_t(plan.height));
                for (int y = 0; y < plan.height; ++y) {
                    const auto* line = reinterpret_cast<const std::uint32_t*>(frame.constScanLine(std::min(y, h - 1)));
                    std::uint32_t* to = even.data() + size_t(y) * size_t(plan.width);
                    std::copy(line, line + w, to);
                    std::fill(to + w, to + plan.width, line[w - 1]);
                }
                fed = pipe.Write(even.data(), even.size() * 4);
            } else {
                fed = false;
            }
            if (fed && progress && !progress(k + 1, plan.frames)) {
                cancelled = true;
                break;
            }
        }
    }
    if (cancelled)
        ::kill(pid, SIGKILL);
    ::close(input[1]);
    const int status = wait();
    const std::string said = FirstLine(fileno(errors));
    std::fclose(errors);
    if (cancelled) {
        file.Abandon();
        CExportResult result;
        result.cancelled = true;
        return result;
    }
    // At this log level ffmpeg says nothing unless something went wrong, and
    // it may still exit with 0 when writing the file failed at its end.
    if (!fed || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !said.empty()) {
        file.Abandon();
        std::string reason = said.empty() ? std::string("it stopped") : said;
        if (said.find("File too large") != std::string::npos || said.find("No space") != std::string::npos)
            reason = "the disk is full (" + said + ")";
        return Failed("cannot write " + out + ": ffmpeg failed: " + reason);
    }
    struct stat st{};
    const std::uint64_t bytes = ::fstat(target, &st) == 0 ? std::uint64_t(st.st_size) : 0;
    ClearLastFileError();
    if (!file.Commit())
        return Failed("cannot write " + out + FileErrorSuffix());
    CExportResult result;
    result.ok = true;
    result.frames = plan.frames;
    result.bytes = bytes;
    return result;
}
